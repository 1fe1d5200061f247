#pragma once
/// `LevelReadyTitleFSizeControl`: shrinks a title label's font as its text grows, so that a long
/// goal-type title still fits its box. The numbers are set on the object.
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
}

class LevelReadyTitleFSizeControl : public rt::Component {
  RT_COMPONENT(LevelReadyTitleFSizeControl)
 public:
  rt::Ref<rt::Label> titleText;
  int maxLetterInOneLine = 0;
  int maxLineWithMaxFSize = 1;
  float startFontSize = 1.0f;
  float deltaFontSize = 0.0f;

  /// lines = ceil(length / maxLetterInOneLine) (a non-empty text is one line when that is 0); the
  /// size is `startFontSize` less `deltaFontSize` for every line beyond `maxLineWithMaxFSize`.
  void Refresh();

 protected:
  void OnEnable() override;
  /// Refreshes when the text's length changed since the last refresh.
  void Update() override;

 private:
  int prevTextLength = 0;
};
