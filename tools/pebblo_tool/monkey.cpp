#include "monkey.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/scene/scene.h"
#include "boot/options.h"
#include "boot/platform_wiring.h"
#include "boot/title_entry.h"
#include "bot_error_watch.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/wallet.h"
#include "platform/native/native_interface.h"
#include "platform/platform.h"
#include "runtime/assets/resources.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/input/collider.h"
#include "runtime/input/input.h"
#include "runtime/runtime.h"
#include "runtime/services/clock.h"
#include "runtime/services/random.h"
#include "runtime/store/prefs.h"
#include "runtime/ui/ui_item.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"
#include "tutorial/tutorial_wiring.h"

namespace tool::monkey {
namespace {

using Clock = std::chrono::system_clock;

constexpr int kFramesPerSecond = 60;
constexpr const char* kLobby = "WorldMapScene";
constexpr const char* kQuitPopup = "QuitPopup";
/// The wall clock the game starts on: a fixed day, so that a seed gives the same game every time.
constexpr auto kStartDay = std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} + std::chrono::hours{9};
/// The portrait sizes the window is resized between, and a few that are off the game's aspect.
constexpr glm::ivec2 kSizes[] = {{540, 960}, {360, 640}, {720, 1280}, {1080, 1920}, {600, 1000}, {480, 960}};
/// Buttons that close what is open, by name, in the order a player who wants the lobby tries them
/// (a level's pause offers its quit beside the close that goes back to play). A ready popup that has
/// shown a booster's lesson is left only by its play, and the level then by its pause's quit.
constexpr const char* kClosers[] = {"Quit", "Close", "Exit", "No",   "Cancel", "OK",  "Ok",
                                    "Back", "Skip",  "Done", "Next", "Mask",   "Play"};
/// A trip back to the lobby gives up after this many tries, one every `kHomeTrySeconds`.
constexpr int kHomeTries = 40;
constexpr double kHomeTrySeconds = 1.5;
constexpr int kMiddleLevels = 30;
constexpr int kDeepLevels = 600;
constexpr const char* kBoosters[] = {"extra_move", "bomb_lollipop", "hammer", "honey_brush",
                                     "change_lollipop"};

std::string Name(rt::Object* o) { return o ? o->Name() : std::string(); }

std::string Where() {
  std::string where = Name(Scene::CurrentScene());
  if (rt::Object* popup = Scene::CurrentPopup()) where += "/" + popup->Name();
  return where.empty() ? "(none)" : where;
}

/// What takes a touch now: active UI items and colliders, with the camera that draws them.
struct Target {
  rt::Object* object;
  rt::Camera* camera;
};

std::vector<Target> Targets() {
  std::vector<Target> out;
  auto add = [&out](rt::Object& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
    if (rt::Camera* cam = Scene::FindCameraForObject(&o)) out.push_back({&o, cam});
  };
  for (rt::UiItem* item : rt::Engine::FindAll<rt::UiItem>())
    if (item->Interactable()) add(item->Obj());
  for (rt::Collider* c : rt::Engine::FindAll<rt::Collider>()) add(c->Obj());
  return out;
}

glm::vec2 PixelOf(const Target& t) { return t.camera->WorldToScreen(t.object->Position()); }

class Monkey {
 public:
  Monkey(const Options& options) : options_(options), random_(options.seed) {}

  Report Run() {
    Boot();
    if (!report_.failure.empty()) return report_;
    if (!Home()) return report_;
    Prepare();
    if (!report_.failure.empty()) return report_;
    double nextHome = options_.homeEvery;
    while (report_.failure.empty() && Seconds() < options_.gameSeconds) {
      Act();
      if (report_.failure.empty() && Seconds() >= nextHome) {
        if (Home()) ++report_.homes;
        nextHome = Seconds() + options_.homeEvery;
      }
    }
    if (report_.failure.empty() && Home()) ++report_.homes;
    report_.gameSeconds = Seconds();
    return report_;
  }

  ~Monkey() {
    boot::UninstallPlatform();
    std::error_code ec;
    std::filesystem::remove_all(profile_, ec);
  }

 private:
  double Seconds() const { return static_cast<double>(frames_) / kFramesPerSecond; }

  void Boot() {
    profile_ = options_.workDir / fmt::format("pebblo-monkey-{}-{}", getpid(), options_.seed);
    std::filesystem::remove_all(profile_);
    std::filesystem::create_directories(profile_ / "bin");
    // The help and privacy pages open in the browser: here the "browser" opens nothing.
    const std::filesystem::path opener = profile_ / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    setenv("PATH", ((profile_ / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);

    rt::log::SetEchoToStderr(options_.trace);
    rt::RuntimeOptions runtime;
    runtime.headless = true;
    runtime.seed = options_.seed;
    rt::Runtime::Start(runtime);
    rt::Clocks::UseFake(kStartDay);
    rt::Clocks::SetUtcOffset(std::chrono::seconds{0});
    rt::Random::SeedAll(options_.seed);
    rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
    rt::Prefs::OpenInMemory();
    rt::Screen::SetSize(kSizes[0].x, kSizes[0].y);
    boot::Options options;
    options.country = "US";
    boot::InstallPlatform(options, profile_ / "profile");
    boot::PlugDirectorAds();
    tutorial::PlugTutorials();
    Kestrune::NativeInterface::Reset();
    Kestrune::Platform::SetCheckAndFixedServices(true);
    Kestrune::Platform::SetFinishedCheckServices(true);
    if (!boot::EnterTitle(std::nullopt)) report_.failure = "the title does not load";
    For(1.0);
  }

  /// The stage's progress, written as the game writes it, while the title shows; the lobby reads it
  /// when it is entered.
  void Prepare() {
    if (options_.stage == Stage::Fresh) return;
    Data::Root* set = DataContainer<Data::Root>::Data();
    Data::Theme* theme = set ? set->currentTheme : nullptr;
    if (!theme) {
      report_.failure = "no level set to prepare the stage on";
      return;
    }
    const int cleared =
        std::min(options_.stage == Stage::Middle ? kMiddleLevels : kDeepLevels, theme->LevelCount() - 3);
    for (int i = 0; i < cleared; ++i) {
      Data::Level* level = theme->LevelAt(i);
      level->record().Cleared = true;
      level->record().Grade = 1 + static_cast<int>(random_() % 3);
      level->SaveContext();
      if (Data::Episode* episode = set->GetEpisode(theme, level)) {
        episode->record().IsOpened = true;
        episode->SaveContext();
      }
    }
    const int rich = options_.stage == Stage::Middle ? 1 : 10;
    Kestrune::Wallet::Gain("coin", 3000 * rich, "monkey");
    for (const char* id : kBoosters) Kestrune::Wallet::Gain(id, 3 * rich, "monkey");
    Kestrune::Wallet::Save();
  }

  // One frame of the game, with the fake clocks moved on as the frame loop moves them.
  void Step() {
    rt::Engine::Step();
    rt::Clocks::AdvanceRealTime(rt::time::kStep);
    ++frames_;
    if (rt::Runtime::QuitRequested() && report_.failure.empty())
      report_.failure = "the game asked to quit, though the monkey never presses quit (at " + Where() + ")";
    if (watch_.Errors() > report_.errors) {
      report_.errors = watch_.Errors();
      if (report_.failure.empty()) report_.failure = fmt::format("{} (at {})", watch_.First(), Where());
    }
  }
  void For(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond + 0.5) && report_.failure.empty(); ++i)
      Step();
  }

  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }
  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }
  glm::vec2 RandomPixel() {
    return {static_cast<float>(Uniform(0, rt::Screen::Width())),
            static_cast<float>(Uniform(0, rt::Screen::Height()))};
  }

  void Press(glm::vec2 at) { rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at}); }
  void Release(glm::vec2 at) { rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at}); }
  void Tap(glm::vec2 at) {
    Press(at);
    For(0.05);
    Release(at);
  }
  void BackKey() {
    rt::Input::PushKey({rt::Key::Escape, true});
    Step();
    rt::Input::PushKey({rt::Key::Escape, false});
  }
  void Drag(glm::vec2 from, glm::vec2 to, int frames) {
    Press(from);
    for (int i = 1; i <= frames; ++i) {
      rt::Input::PushPointer({rt::PointerAction::Move, rt::PointerButton::Left,
                              from + (to - from) * (static_cast<float>(i) / frames)});
      Step();
    }
    Release(to);
  }

  /// What a tap would press: skips the quit popup's quit, which would end the game.
  std::vector<Target> Pressable() {
    std::vector<Target> all = Targets();
    if (Name(Scene::CurrentPopup()) == kQuitPopup)
      std::erase_if(all,
                    [](const Target& t) { return t.object->Name() == "Quit" || t.object->Name() == "OK"; });
    return all;
  }

  void Act() {
    const std::string where = Where();
    ++report_.screens[where];
    const bool quitOpen = Name(Scene::CurrentPopup()) == kQuitPopup;
    // Over the quit question nothing is pressed (a tap or a drag could land on its quit): it is
    // answered with the back key, or the window is paused, resized, left waiting.
    const int roll = quitOpen ? 70 + Pick(30) : Pick(100);
    std::string kind;
    if (roll < 40) {
      kind = "tap";
      std::vector<Target> targets = Pressable();
      if (!targets.empty()) {
        const Target& t = targets[Pick(static_cast<int>(targets.size()))];
        if (options_.trace) std::fprintf(stderr, "tapping %s\n", t.object->Path().c_str());
        Tap(PixelOf(t));
      }
    } else if (roll < 52) {
      kind = "tap-anywhere";
      Tap(RandomPixel());
    } else if (roll < 70) {
      kind = "drag";
      const glm::vec2 from = RandomPixel();
      // Mostly a short swipe, as onto a neighbouring piece; sometimes across the screen.
      const float reach = Pick(4) == 0 ? 600.0f : 140.0f;
      const glm::vec2 to = from + glm::vec2(Uniform(-reach, reach), Uniform(-reach, reach));
      Drag(from, to, 1 + Pick(12));
    } else if (roll < 79) {
      kind = "back";
      BackKey();
    } else if (roll < 83) {
      kind = "pause";
      rt::Engine::BroadcastPause(true);
      // A minimised game is not stepped; the wall clock goes on meanwhile.
      rt::Clocks::AdvanceRealTime(Uniform(1, 600));
      rt::Engine::BroadcastPause(false);
    } else if (roll < 86) {
      kind = "focus";
      rt::Engine::BroadcastFocus(false);
      For(Uniform(0, 2));
      rt::Engine::BroadcastFocus(true);
    } else if (roll < 89) {
      kind = "resize";
      const glm::ivec2 size = kSizes[Pick(static_cast<int>(std::size(kSizes)))];
      rt::Screen::SetSize(size.x, size.y);
    } else if (roll < 92) {
      kind = "clock-jump";
      // Forward by up to two days, or back by up to a day, as a player who changes the date.
      const auto jump = std::chrono::seconds{static_cast<int64_t>(Uniform(-86400, 2 * 86400))};
      rt::Clocks::SetFakeNow(rt::Clocks::UtcNow() + jump);
    } else {
      kind = "wait";
      For(Uniform(0.5, 8));
    }
    if (options_.trace) std::fprintf(stderr, "%8.2f %-12s %s\n", Seconds(), kind.c_str(), where.c_str());
    ++report_.actionsByKind[kind];
    ++report_.actions;
    For(Uniform(0, 0.5));
  }

  /// Answers the consent form as a player does: its toggles on, then its start.
  bool AnswerConsent(rt::Object* popup) {
    rt::Object* start = popup->Find("Panel/Start");
    if (!start) return false;
    for (const char* name : {"Panel/Terms", "Panel/Privacy"})
      if (rt::Object* t = popup->Find(name))
        if (auto* toggle = t->Get<rt::UiToggle>(); toggle && !toggle->IsOn())
          if (rt::Camera* cam = Scene::FindCameraForObject(t)) Tap(cam->WorldToScreen(t->Position()));
    if (rt::Camera* cam = Scene::FindCameraForObject(start)) Tap(cam->WorldToScreen(start->Position()));
    return true;
  }

  /// The buttons of `root` (all that is shown, for none) named as ones that close, in the order of
  /// `kClosers`.
  std::vector<Target> Closers(rt::Object* root) {
    std::vector<Target> targets = Pressable(), out;
    for (const char* name : kClosers)
      for (const Target& t : targets)
        if (t.object->Name() == name && (!root || t.object->Path().starts_with(root->Path())))
          out.push_back(t);
    return out;
  }

  /// Back to the lobby with no popup open, by the back key and close buttons; false (and the run
  /// failed) when that cannot be done.
  bool Home() {
    std::string last;
    for (int i = 0; i < kHomeTries && report_.failure.empty(); ++i) {
      rt::Object* scene = Scene::CurrentScene();
      rt::Object* popup = Scene::CurrentPopup();
      last = Where();
      if (Name(scene) == kLobby && !popup && !Scene::IsChangingEngineScene()) return true;
      if (Scene::IsChangingEngineScene() || Scene::IsPopupShowing()) {
        For(kHomeTrySeconds);
        continue;
      }
      if (popup && popup->Name().starts_with("Consent") && AnswerConsent(popup)) {
      } else if (!popup && Name(scene) == "Title") {
        if (rt::Object* start = scene->Find("Form/Start"))
          if (rt::Camera* cam = Scene::FindCameraForObject(start)) Tap(cam->WorldToScreen(start->Position()));
      } else {
        // The close buttons in turn, then the back key, and round again: one that a lesson holds
        // does nothing until the lesson's own button or mask has been pressed.
        std::vector<Target> closers = Name(popup) == kQuitPopup ? std::vector<Target>{} : Closers(popup);
        const size_t pick = static_cast<size_t>(i) % (closers.size() + 1);
        if (pick < closers.size())
          Tap(PixelOf(closers[pick]));
        else
          BackKey();
      }
      For(kHomeTrySeconds);
    }
    if (report_.failure.empty()) {
      std::string shown;
      for (const Target& t : Pressable()) shown += " " + t.object->Path();
      report_.failure = fmt::format(
          "the lobby could not be reached by back keys and close buttons (stuck at {}{}{}; taking "
          "touches:{})",
          last, Scene::IsLocked() ? ", the screens locked" : "",
          rt::Input::IsLocked() ? ", input locked" : "", shown);
    }
    return false;
  }

  Options options_;
  std::mt19937_64 random_;
  std::filesystem::path profile_;
  bot::ErrorWatch watch_;
  Report report_;
  int64_t frames_ = 0;
};

}  // namespace

bool ParseStage(const std::string& name, Stage& stage) {
  for (Stage s : {Stage::Fresh, Stage::Middle, Stage::Deep})
    if (name == StageName(s)) {
      stage = s;
      return true;
    }
  return false;
}

const char* StageName(Stage stage) {
  switch (stage) {
    case Stage::Fresh:
      return "fresh";
    case Stage::Middle:
      return "middle";
    case Stage::Deep:
      return "deep";
  }
  return "fresh";
}

Report Run(const Options& options) {
  Monkey monkey(options);
  return monkey.Run();
}

}  // namespace tool::monkey
