// pebblo-tool content: builds every scene and template, and resolves every name that content and
// code use: every popup that code opens is in each scene that can open it, every button message a
// component declares is bound by some button (or named below with the reason none is), and every
// text key that a scene or template shows is in each localization file. Exits 1 on any miss,
// naming each.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include <unistd.h>

#include "app/scene/scene.h"
#include "app/task_manager.h"
#include "app/text/localization_text.h"
#include "commands.h"
#include "desktop/desktop_platform.h"
#include "runtime/assets/content_names.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/runtime.h"
#include "runtime/store/prefs.h"
#include "runtime/ui/ui_item.h"

namespace tool {
namespace {

namespace fs = std::filesystem;

// Template names below templates/, found recursively ("ui/button").
std::vector<std::string> TemplateNames() {
  std::vector<std::string> out;
  fs::path root = rt::Resources::Root() / "templates";
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".yaml") continue;
    fs::path rel = fs::relative(it->path(), root);
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The keys of each localization file, by file name ("localization_en").
using LocalizationKeys = std::map<std::string, std::set<std::string>>;

LocalizationKeys ReadLocalizationKeys() {
  static constexpr std::string_view kPrefix = "localization_";
  LocalizationKeys out;
  for (const std::string& file : rt::Resources::List("Localization", ".json")) {
    if (file.rfind(kPrefix, 0) != 0) continue;
    std::set<std::string>& keys = out[file];
    const rt::Value* doc = rt::Resources::LoadValue("Localization/" + file + ".json");
    if (!doc || !doc->AsList()) continue;
    for (const rt::Value& entry : *doc->AsList())
      if (const rt::Value* key = entry.Find("key"))
        if (std::optional<std::string> k = key->AsString()) keys.insert(*k);
  }
  return out;
}

// What is wrong with a text key ("" when every localization file holds it): a player would read
// the lookup's stand-in text in place of the missing one.
std::string TextKeyProblem(const LocalizationKeys& localizations, const std::string& key) {
  std::vector<std::string> lacking;
  for (const auto& [file, keys] : localizations)
    if (!keys.count(key)) lacking.push_back(file);
  if (lacking.empty() && !localizations.empty()) return "";
  if (lacking.size() == localizations.size())
    return fmt::format("text key '{}' is in no localization file", key);
  return fmt::format("text key '{}' is missing from {}", key, fmt::join(lacking, ", "));
}

bool Resolves(const rt::ContentName& n, const LocalizationKeys& localizations) {
  switch (n.kind) {
    case rt::ContentKind::Sprite:
      return rt::Sprites::Find(n.name) != nullptr;
    case rt::ContentKind::Sound:
      return rt::Resources::Exists("sounds/" + n.name + ".ogg") ||
             rt::Resources::Exists("sounds/" + n.name + ".wav");
    case rt::ContentKind::Template:
      return rt::SceneLoader::HasTemplate(n.name);
    case rt::ContentKind::Scene:
      return rt::SceneLoader::HasScene(n.name);
    case rt::ContentKind::Text:
      return TextKeyProblem(localizations, n.name).empty();
    case rt::ContentKind::Popup:
      return rt::SceneLoader::HasTemplate("popups/" + n.name) && rt::ComponentType::Find(n.declaredBy);
  }
  return false;
}

// Every registered class among an object tree's components, with their base classes.
using ClassSet = std::set<const rt::ComponentType*>;

void ForEachComponent(const std::function<void(rt::Component&)>& visit) {
  for (rt::Object* root : rt::Engine::Roots())
    root->Walk(true, [&](rt::Object& o) {
      for (size_t i = 0; i < o.ComponentCount(); ++i) visit(*o.ComponentAt(i));
      return true;
    });
}

ClassSet ClassesBuilt() {
  ClassSet out;
  ForEachComponent([&](rt::Component& c) {
    for (const rt::ComponentType* t = &c.Type(); t; t = t->Base()) out.insert(t);
  });
  return out;
}

// The popups of a loaded scene: the children of its popup root.
std::set<std::string> PopupsHeld() {
  std::set<std::string> out;
  for (rt::Object* root : rt::Engine::Roots())
    if (root->Name() == Scene::kPopupWndName)
      for (size_t i = 0; i < root->ChildCount(); ++i) out.insert(root->Child(i)->Name());
  return out;
}

// A popup that code opens by name must be in every scene that holds the component whose code
// opens it, or the player's press would fail there.
void CheckScenePopups(const std::string& scene, std::vector<std::string>& problems) {
  const ClassSet built = ClassesBuilt();
  const std::set<std::string> held = PopupsHeld();
  for (const rt::ContentName& n : rt::ContentNames::All()) {
    if (n.kind != rt::ContentKind::Popup || held.count(n.name)) continue;
    const rt::ComponentType* opener = rt::ComponentType::Find(n.declaredBy);
    if (opener && built.count(opener))
      problems.push_back(fmt::format("scenes/{}.yaml: {} opens the popup '{}', which the scene does not hold",
                                     scene, n.declaredBy, n.name));
  }
}

// The messages that a built tree's buttons send, with the class of each component on the object
// they are sent to ("WorldOverlayHandler.OnClickSetting").
void CollectBoundMessages(std::set<std::string>& bound) {
  static constexpr const char* kSentOn[] = {"clickMessage", "downMessage", "upMessage", "releaseMessage",
                                            "changeMessage"};
  ForEachComponent([&](rt::Component& c) {
    auto* item = dynamic_cast<rt::UiItem*>(&c);
    rt::Object* target = item ? item->MessageTarget() : nullptr;
    if (!target) return;
    for (const char* field : kSentOn) {
      const rt::FieldInfo* info = c.Type().FindField(field);
      const std::optional<std::string> message = info ? info->write(c).AsString() : std::nullopt;
      if (!message || message->empty()) continue;
      for (size_t i = 0; i < target->ComponentCount(); ++i)
        for (const rt::ComponentType* t = &target->ComponentAt(i)->Type(); t; t = t->Base())
          bound.insert(t->Name() + "." + *message);
    }
  });
}

// The "OnClick..." messages that no button of the content sends, each with its reason. Every other
// one that no button sends is a finding, and so is an entry here that a button does send or that no
// component declares any more.
constexpr const char* kUnsentClicks[] = {
    // Sent by code: a level-select button's own code sends it to the lobby by name (that panel is
    // placed nowhere, see below), and the tutorial overlay makes the clickable item over a cell.
    "WorldMapSceneHandler.OnClick_SpeedMapBtn",
    "TutorialOverlayHandler.OnClickTarget",
    // Operations that do nothing: a button bound to one would answer a press with nothing. A
    // chest is open as its popup enters, not by a press on it.
    "ChestPopupHandler.OnClickOpen",
    "QuestBossRewardPopup.OnClickOpen",
    "PlayOverlayHandler.OnClickCount",
    "PlayOverlayHandler.OnClickEdit",
    // The title has one start button, and it goes to the lobby ("OnClickStart"); the variant that
    // sends a new player straight into the first level has no control on the title.
    "MainSceneHandler.OnClickStart_Pass",
    // The menu screen that this handler belongs to is no scene of this game, which starts at the
    // title; its button would only write a log line.
    "MenuSceneHandler.OnClickStart",
    // The buttons of the level-select panel: nothing in the game says when to show that panel, so
    // the lobby holds none (its `SpeedLevelBtnObj` stays unset).
    "worldmapspeedbtn.OnClickBtn",
    // The pre-level popup's play button sends "OnClickRePlay", which equips and closes; this one
    // would hide the popup's camera and leave the popup open and unseen.
    "LevelReadyPopupHandler.OnClickPlay",
    // The same free-booster video as "OnClickAd", which the video button sends.
    "LevelReadyPopupHandler.OnClickRewardVideoButton",
};

// Every "OnClick..." message a component declares is bound by some button of the content (on an
// object holding that component or one derived from it), or is named above.
void CheckClickMessages(const std::set<std::string>& bound, std::vector<std::string>& problems) {
  const std::set<std::string> unsent(std::begin(kUnsentClicks), std::end(kUnsentClicks));
  std::set<std::string> declared;
  for (const rt::ComponentType* type : rt::ComponentType::All()) {
    for (const std::string& message : type->MessageNames()) {
      if (message.rfind("OnClick", 0) != 0) continue;
      const std::string name = type->Name() + "." + message;
      declared.insert(name);
      if (bound.count(name)) continue;
      if (unsent.count(name)) continue;
      // A message inherited from a base class counts where the base class declares it.
      const rt::ComponentType* base = type->Base();
      if (base && base->FindMessage(message)) continue;
      bool viaDerived = false;
      for (const rt::ComponentType* other : rt::ComponentType::All())
        if (other != type && other->Is(*type) && bound.count(other->Name() + "." + message))
          viaDerived = true;
      if (!viaDerived)
        problems.push_back(fmt::format("{}: no button sends '{}' to it", type->Name(), message));
    }
  }
  for (const std::string& name : unsent) {
    if (!declared.count(name))
      problems.push_back(
          fmt::format("'{}' is listed as sent by no button, but no component declares it", name));
    else if (bound.count(name))
      problems.push_back(fmt::format("'{}' is listed as sent by no button, but a button sends it", name));
  }
}

// Every text key that a built tree shows is in each localization file. A key is reported once,
// with the first file that shows it.
void CheckTextKeys(const std::string& file, const LocalizationKeys& localizations,
                   std::set<std::string>& seen, std::vector<std::string>& problems) {
  ForEachComponent([&](rt::Component& c) {
    auto* text = dynamic_cast<LocalizationText*>(&c);
    if (!text || !seen.insert(text->key).second) return;
    const std::string problem = TextKeyProblem(localizations, text->key);
    if (!problem.empty()) problems.push_back(file + ": " + problem);
  });
}

int RunContent() {
  std::vector<std::string> problems;
  int sink = rt::log::AddSink([&](rt::log::Level level, std::string_view text) {
    if (level == rt::log::Level::Error) problems.emplace_back(text);
  });
  rt::log::SetEchoToStderr(false);
  rt::RuntimeOptions options;
  options.headless = true;
  options.seed = 1;
  rt::Runtime::Start(options);
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
  // What is built starts as in the game, so the outside services it asks for must be there: the
  // desktop's stand-ins, on a profile of their own that goes afterwards.
  std::error_code ec;
  const std::filesystem::path profile =
      std::filesystem::temp_directory_path() / fmt::format("pebblo-content-{}", getpid());
  std::filesystem::create_directories(profile, ec);
  rt::Prefs::OpenInMemory();
  DesktopPlatform::Install({.profileDir = profile, .country = "US", .versionName = PEBBLO_VERSION});
  TaskManager::EnsureRunner();

  // Every component of what was built checks the names it will use.
  auto validate = [&](const std::string& file) {
    std::vector<std::string> found;
    for (rt::Object* root : rt::Engine::Roots())
      root->Walk(true, [&](rt::Object& o) {
        for (size_t i = 0; i < o.ComponentCount(); ++i) o.ComponentAt(i)->Validate(found);
        return true;
      });
    for (auto& f : found) problems.push_back(file + ": " + f);
  };
  const LocalizationKeys localizations = ReadLocalizationKeys();
  std::set<std::string> bound, textKeysSeen;
  auto scenes = rt::SceneLoader::SceneNames();
  for (const auto& name : scenes) {
    rt::Engine::Reset();
    rt::SceneLoader::Load(name);
    rt::Engine::Steps(2);  // Awake, Start and a first frame of everything in it
    validate("scenes/" + name + ".yaml");
    CheckScenePopups(name, problems);
    CollectBoundMessages(bound);
    CheckTextKeys("scenes/" + name + ".yaml", localizations, textKeysSeen, problems);
  }
  auto templates = TemplateNames();
  for (const auto& name : templates) {
    rt::Engine::Reset();
    rt::SceneLoader::Instantiate(name);
    rt::Engine::Steps(2);
    validate("templates/" + name + ".yaml");
    CollectBoundMessages(bound);
    CheckTextKeys("templates/" + name + ".yaml", localizations, textKeysSeen, problems);
  }
  CheckClickMessages(bound, problems);

  for (const auto& n : rt::ContentNames::All())
    if (!Resolves(n, localizations))
      problems.push_back(fmt::format("{} '{}' (needed by {}) does not exist",
                                     rt::ContentNames::KindName(n.kind), n.name, n.declaredBy));
  rt::Engine::Reset();
  DesktopPlatform::Uninstall();
  rt::Runtime::Stop();
  std::filesystem::remove_all(profile, ec);
  rt::log::RemoveSink(sink);
  rt::log::SetEchoToStderr(true);

  for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  std::printf("content: %zu scenes, %zu templates, %zu names: %s\n", scenes.size(), templates.size(),
              rt::ContentNames::All().size(),
              problems.empty() ? "ok" : fmt::format("{} problems", problems.size()).c_str());
  return problems.empty() ? 0 : 1;
}

}  // namespace

Command AddContentCommand(CLI::App& app) {
  auto* sub = app.add_subcommand("content",
                                 "Build every scene and template and resolve every name; exit 1 on a miss");
  return {sub, [] { return RunContent(); }};
}

}  // namespace tool
