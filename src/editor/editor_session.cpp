#include "editor/editor_session.h"

#include <fmt/format.h>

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
  Instance().reset(new EditorSession(std::move(folder), std::move(settings), std::move(presets)));
  return *Instance();
}

void EditorSession::Reset() { Instance().reset(); }

EditorSession::EditorSession(std::filesystem::path folder, std::filesystem::path settings,
                             std::filesystem::path presets)
    : doc(std::move(folder)),
      inspector(std::move(settings), std::move(presets)),
      helper(doc.Cells()),
      palette(BuildPalette()) {
  doc.SetInspector(&inspector);
  helper.preset = &inspector.Preset();
}

void EditorSession::Open(int number, bool discard) {
  if (number < 1) {
    status = "there is no level before 1";
    return;
  }
  switch (doc.Open(number, discard)) {
    case LevelDocument::Outcome::Unsaved:
      question = {Pending::Open, number};
      break;
    case LevelDocument::Outcome::Failed:
      status = doc.Error();
      break;
    case LevelDocument::Outcome::Done:
      status = fmt::format("opened {}", doc.Title());
      Loaded();
      break;
  }
}

void EditorSession::Loaded() {
  helper.UpdateForLoadedLevelData();
  inspector.UpdatePresetIdx();
  findings = doc.Check();
}

void EditorSession::Save() {
  status = doc.Save() == LevelDocument::Outcome::Done ? fmt::format("saved {}", doc.Title())
                                                      : fmt::format("NOT saved: {}", doc.Error());
  findings = doc.Check();
}

void EditorSession::SaveAsNew(int number) {
  status = doc.SaveAsNew(number) == LevelDocument::Outcome::Done ? fmt::format("saved as {}", doc.Title())
                                                                 : fmt::format("NOT saved: {}", doc.Error());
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
  const Question asked = question;
  question = {};
  if (!discard) return;
  if (asked.action == Pending::Open) Open(asked.number, true);
  if (asked.action == Pending::Quit) quitAgreed_ = true;
}

Data::Level& EditorSession::TrialLevel() {
  trial = std::make_unique<Data::Level>();
  static_cast<Data::LevelParams&>(*trial) = doc.Composed();
  // A record of its own, so that trying it touches no record of a shipped level.
  trial->key = "editor_trial";
  return *trial;
}

}  // namespace Editor
