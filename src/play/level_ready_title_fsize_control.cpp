/*
 * Fits a label's font size to the length of its text. Refresh works the size out afresh from the
 * configured start size and stores the length it measured. Update compares that length with the
 * current one, which is enough because the size depends on nothing else in the text.
 */
#include "play/level_ready_title_fsize_control.h"

#include "runtime/core/describe.h"
#include "runtime/text/label.h"

RT_DESCRIBE(LevelReadyTitleFSizeControl, rt::Component) {
  d.Field("titleText", &LevelReadyTitleFSizeControl::titleText);
  d.Field("maxLetterInOneLine", &LevelReadyTitleFSizeControl::maxLetterInOneLine);
  d.Field("maxLineWithMaxFSize", &LevelReadyTitleFSizeControl::maxLineWithMaxFSize);
  d.Field("startFontSize", &LevelReadyTitleFSizeControl::startFontSize);
  d.Field("deltaFontSize", &LevelReadyTitleFSizeControl::deltaFontSize);
  d.Message("Refresh", &LevelReadyTitleFSizeControl::Refresh);
}

void LevelReadyTitleFSizeControl::OnEnable() { Refresh(); }

void LevelReadyTitleFSizeControl::Update() {
  if (rt::Label* label = titleText.Get(); label && static_cast<int>(label->Text().size()) != prevTextLength)
    Refresh();
}

void LevelReadyTitleFSizeControl::Refresh() {
  rt::Label* label = titleText.Get();
  if (!label) return;
  int length = static_cast<int>(label->Text().size());
  prevTextLength = length;
  int lines = 0;
  // The division rounds up: with 10 letters to a line, 21 letters give (21 + 9) / 10 = 3 lines.
  // The test also keeps a zero setting out of the divisor.
  if (maxLetterInOneLine > 0)
    lines = (length + maxLetterInOneLine - 1) / maxLetterInOneLine;
  else if (length > 0)
    lines = 1;
  float size = startFontSize;
  if (lines > maxLineWithMaxFSize)
    size = startFontSize - deltaFontSize * static_cast<float>(lines - maxLineWithMaxFSize);
  label->SetFontSize(size);
}
