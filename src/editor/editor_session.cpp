/*
 * Keeps the single editing session and routes the designer's actions through the level document,
 * the inspector and the grid helper. Open either loads a level and runs Loaded, or parks a
 * question that Answer later resolves. Edits and saves end by refreshing the findings, and
 * outcomes land in the status text. The folder tools report through Ran, and two of them first
 * check that the converted folder is not the open one.
 */
#include "editor/editor_session.h"

#include <fmt/format.h>

#include <algorithm>

#include "runtime/core/log.h"

namespace Editor {
namespace {

std::unique_ptr<EditorSession>& Instance() {
  static std::unique_ptr<EditorSession> session;
  return session;
}

}  // namespace

EditorSession* EditorSession::Get() { return Instance().get(); }

EditorSession& EditorSession::Start(std::filesystem::path folder, std::filesystem::path settings,
                                    std::filesystem::path presets) {
  // The new session is fully built before reset destroys the old one; pointers from an earlier Get
  // or Start dangle afterwards.
  Instance().reset(new EditorSession(std::move(folder), std::move(settings), std::move(presets)));
  return *Instance();
}

void EditorSession::Reset() { Instance().reset(); }

// Members are initialised in the order the class declares them: doc must exist before helper and
// toolFileCount use it. The folder parameter has been moved into doc by the time toolPaths is
// built, hence this->folder. With 41 as the next free number, toolFileCount starts at 40. The
// lambdas and the pointers to inspector tie the object to its address, so it must not be moved.
EditorSession::EditorSession(std::filesystem::path folder, std::filesystem::path settings,
                             std::filesystem::path presets)
    : folder(folder),
      doc(std::move(folder)),
      inspector(std::move(settings), std::move(presets)),
      helper(doc.Cells()),
      palette(BuildPalette()),
      toolPaths(DefaultFolderToolPaths(this->folder)),
      toolFileCount(doc.NextFreeNumber() - 1) {
  doc.SetInspector(&inspector);
  helper.preset = &inspector.Preset();
  helper.Repaint = [this] { conditions.Repaint(); };
  conditions.OnLevelLoad = [this](int number) { Open(number); };
  conditions.OnSaveLevel = [this](int) { Save(); };
  conditions.OnSaveNewLevel = [this](int number) { SaveAsNew(number); };
}

void EditorSession::SetLevelIdx(int number) {
  conditions.levelIndex = number;
  rt::log::Info("LevelIdx : {}", number);
}

void EditorSession::Open(int number, bool discard) {
  // Previous from level 1, or with no numbered level open, arrives here as 0.
  if (number < 1) {
    status = "there is no level before 1";
    return;
  }
  switch (doc.Open(number, discard)) {
    case LevelDocument::Outcome::Unsaved:
      // The request is only remembered here; Answer(true) repeats it with discard set.
      question = {Pending::Open, number};
      break;
    case LevelDocument::Outcome::Failed:
      status = doc.Error();
      break;
    case LevelDocument::Outcome::Done:
      // Set before Loaded, which may append a note on dropped records to it.
      status = fmt::format("opened {}", doc.Title());
      Loaded();
      break;
  }
}

void EditorSession::Loaded() {
  bossStatus.clear();
  SetLevelIdx(doc.Number().value_or(0));
  conditions.author = inspector.author;
  for (const std::string& line : UnshownValues(doc.Level())) rt::log::Warning("{}: {}", doc.Title(), line);
  // Records dropped on load are a change the designer must see: the next save writes the level
  // without them.
  if (const int dropped = helper.UpdateForLoadedLevelData(); dropped > 0) {
    doc.MarkModified();
    status += fmt::format("; {} record(s) on panels that take none dropped (not yet saved)", dropped);
  }
  inspector.UpdatePresetIdx();
  // Checked last, so that the findings describe the level after records were dropped.
  findings = doc.Check();
}

void EditorSession::Save() {
  status = doc.Save() == LevelDocument::Outcome::Done ? fmt::format("saved {}", doc.Title())
                                                      : fmt::format("NOT saved: {}", doc.Error());
  findings = doc.Check();
}

void EditorSession::SaveAsNew(int number) {
  if (doc.SaveAsNew(number) == LevelDocument::Outcome::Done) {
    status = fmt::format("saved as {}", doc.Title());
    SetLevelIdx(number);
    // Saving as 45 with a count of 40 raises it to 45; saving as 12 leaves it at 40.
    toolFileCount = std::max(toolFileCount, number);
  } else {
    status = fmt::format("NOT saved: {}", doc.Error());
  }
  findings = doc.Check();
}

void EditorSession::Changed() {
  doc.MarkModified();
  findings = doc.Check();
}

bool EditorSession::RequestQuit() {
  if (!doc.Modified() || quitAgreed_) return true;
  question = {Pending::Quit, 0};
  return false;
}

void EditorSession::Answer(bool discard) {
  // Copied and cleared before acting, so that a question raised by the Open below is not wiped.
  const Question asked = question;
  question = {};
  if (!discard) return;
  if (asked.action == Pending::Open) Open(asked.number, true);
  // The document stays modified; this flag is what lets the next RequestQuit return true.
  if (asked.action == Pending::Quit) quitAgreed_ = true;
}

Data::Level& EditorSession::TrialLevel() {
  // Replaces the previous trial, so references returned earlier become invalid. The composed
  // parameters are assigned first, so they cannot overwrite the key and index set below.
  trial = std::make_unique<Data::Level>();
  static_cast<Data::LevelParams&>(*trial) = doc.Composed();
  // A record of its own, so that trying it touches no record of a shipped level.
  trial->key = "editor_trial";
  // The level keeps its number, so that the play screen dresses it as the game will (its label, the
  // boosters open by then); it still belongs to no theme.
  trial->Index = doc.Number().value_or(1) - 1;
  return *trial;
}

void EditorSession::Ran(std::string name, ToolReport report) {
  toolName = std::move(name);
  toolReport = std::move(report);
  // Reads the members, since the parameters have been moved from. The report's last line becomes
  // the status; a report without lines leaves the tool's name.
  status = toolReport.lines.empty() ? toolName : toolReport.lines.back();
}

LevelDataFinder EditorSession::Finder() const {
  return LevelDataFinder(toolPaths.setA, toolPaths.convert, toolFileCount);
}

// Callers must stop on true: the refusal is already stored through Ran, and running the tool would
// replace it.
bool EditorSession::WritesIntoOpenFolder(const std::string& tool) {
  if (!SameFolder(toolPaths.convert, folder)) return false;
  ToolReport refused;
  refused.Refuse(tool, fmt::format("the converted folder ({}) is the open level folder; choose another",
                                   toolPaths.convert.string()));
  Ran(tool, std::move(refused));
  return true;
}

void EditorSession::RunDataMigration() {
  Ran("DataMigration", DataMigration(toolPaths.setA, toolPaths.setB, folder));
}
void EditorSession::RunConvertor() {
  if (!WritesIntoOpenFolder(kConvertorLabel)) Ran(kConvertorLabel, Finder().Convertor());
}
void EditorSession::RunFinderIndexNum() {
  if (!WritesIntoOpenFolder(kFinderIndexLabel)) Ran(kFinderIndexLabel, Finder().Finder_IndexNum());
}
void EditorSession::RunFinderHardProbability() {
  Ran(kFinderHardProbabilityLabel, Finder().Finder_SetEmptyHardProbability());
}

void EditorSession::SetBossAttack(bool angry, BOSS_ATTACK_TYPE type) {
  CustomSerialize convert;
  convert.CustomLevelLoad(&inspector.values);
  const bool done = angry ? convert.IntergrationBossAngryAttackProbabilityProbabiltyIndex(0, type)
                          : convert.IntergrationBossAttackProbabiltyIndex(0, type);
  const char* table = angry ? "angry attack" : "attack";
  if (done) {
    status = fmt::format("the boss's first {} throws {} ({})", table, BossAttackName(type),
                         CustomSerialize::BossAttackValue(type));
    // The attack presets shown are those the changed table now matches.
    inspector.UpdatePresetIdx();
    Changed();
  } else {
    status = fmt::format("NOT changed: the boss's {} table has no first row", table);
  }
  // A copy that outlasts later changes to status; Loaded clears it when another level is opened.
  bossStatus = status;
}

}  // namespace Editor
