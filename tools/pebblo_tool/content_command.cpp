// pebblo-tool content: builds every scene and template, and resolves every name that content and
// code use. Exits 1 on any miss, naming each.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <unistd.h>

#include "app/task_manager.h"
#include "commands.h"
#include "desktop/desktop_platform.h"
#include "runtime/assets/content_names.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/runtime.h"
#include "runtime/store/prefs.h"

namespace tool {
namespace {

namespace fs = std::filesystem;

// Template names below templates/, found recursively ("parts/button").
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

bool Resolves(const rt::ContentName& n) {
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
      return true;  // checked by the localization tables' own check
  }
  return false;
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
  auto scenes = rt::SceneLoader::SceneNames();
  for (const auto& name : scenes) {
    rt::Engine::Reset();
    rt::SceneLoader::Load(name);
    rt::Engine::Steps(2);  // Awake, Start and a first frame of everything in it
    validate("scenes/" + name + ".yaml");
  }
  auto templates = TemplateNames();
  for (const auto& name : templates) {
    rt::Engine::Reset();
    rt::SceneLoader::Instantiate(name);
    rt::Engine::Steps(2);
    validate("templates/" + name + ".yaml");
  }

  for (const auto& n : rt::ContentNames::All())
    if (!Resolves(n))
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
