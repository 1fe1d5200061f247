#include "monkey.h"

#include <SDL.h>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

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
#include "runtime/input/sdl_events.h"
#include "runtime/runtime.h"
#include "runtime/services/clock.h"
#include "runtime/services/random.h"
#include "runtime/store/prefs.h"
#include "runtime/ui/ui_item.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"
#include "runtime/window/letterbox.h"
#include "runtime/window/window.h"
#include "tutorial/tutorial_wiring.h"

namespace tool::monkey {
namespace {

using Json = nlohmann::json;

constexpr int kFramesPerSecond = 60;
constexpr const char* kGameTitle = "Pebblo Match";
constexpr const char* kLobby = "WorldMapScene";
constexpr const char* kQuitPopup = "QuitPopup";
/// The quit question's answers: quit ends the game, the others stay in it.
constexpr const char* kQuitAnswer = "Quit";
constexpr const char* kStayAnswers[] = {"Stay", "Close"};
/// The wall clock the first launch starts on: a fixed day, so that a seed gives the same game every
/// time. Later launches go on from where the last one left it.
constexpr auto kStartDay = std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} + std::chrono::hours{9};
/// The window sizes resized between: portrait ones of the game's shape, and ones off it (wide, square,
/// narrow), which the window letterboxes.
constexpr glm::ivec2 kWindowSizes[] = {{540, 960}, {360, 640},  {720, 1280}, {1080, 1920}, {600, 1000},
                                       {480, 960}, {1280, 800}, {900, 900},  {1920, 1080}, {320, 1000}};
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
/// The line a planted error writes.
constexpr const char* kPlantedError = "a planted fault: an error line the monkey must stop at";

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

void Merge(std::map<std::string, int64_t>& into, const std::map<std::string, int64_t>& from) {
  for (const auto& [key, count] : from) into[key] += count;
}

Report FromJson(const Json& j) {
  Report r;
  r.gameSeconds = j.value("game_seconds", 0.0);
  r.actions = j.value("actions", int64_t{0});
  r.homes = j.value("homes", 0);
  r.errors = j.value("errors", 0);
  r.launches = j.value("launches", 0);
  r.quits = j.value("quits", 0);
  r.stays = j.value("stays", 0);
  r.failure = j.value("failure", std::string());
  r.actionsByKind = j.value("actions_by_kind", std::map<std::string, int64_t>{});
  r.screens = j.value("screens", std::map<std::string, int64_t>{});
  r.steps = j.value("steps", std::vector<std::string>{});
  return r;
}

/// What one launch hands the next: where game time and the wall clock stand.
struct Carry {
  int64_t frames = 0;
  std::chrono::system_clock::time_point wall = kStartDay;
};

/// One launch of the game, in the process that runs it: boots, gets to the lobby, and either writes
/// the stage's progress or plays until the run's time is up or the quit question is answered quit.
class Launch {
 public:
  Launch(const Options& options, std::filesystem::path profile, int index, Carry carry)
      : options_(options),
        profile_(std::move(profile)),
        index_(index),
        random_(options.seed * 1000003 + static_cast<uint64_t>(index)),
        frames_(carry.frames),
        wall_(carry.wall) {}

  /// Writes the stage's progress as the game writes it, from the lobby of a first launch, and quits.
  void Prepare() {
    Boot();
    if (Failed() || !Home()) return;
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
      level->record().Grade = 1 + Pick(3);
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
    For(1.0);
    Quit();
  }

  /// Plays until the run's game time is over, a failure, or the quit question answered quit.
  void Play() {
    Boot();
    if (Failed() || !Home()) return;
    PlantAtHome();
    double nextHome = Seconds() + options_.homeEvery;
    while (!Failed() && !quit_ && Seconds() < options_.gameSeconds) {
      Act();
      if (options_.plant == Plant::ErrorLine && !planted_ && Seconds() >= options_.plantAt) {
        planted_ = true;
        rt::log::Error("{}", kPlantedError);
        Step();
      }
      if (!Failed() && !quit_ && Seconds() >= nextHome) {
        if (Home()) ++report_.homes;
        PlantAtHome();
        nextHome = Seconds() + options_.homeEvery;
      }
    }
    if (quit_) {
      ++report_.quits;
      Quit();
      return;
    }
    if (!Failed() && Home()) ++report_.homes;
  }

  bool QuitAnswered() const { return quit_; }
  Report& Result() {
    report_.gameSeconds = Seconds();
    report_.launches = 1;
    return report_;
  }
  Carry Next() const { return {frames_, wall_}; }

 private:
  bool Failed() const { return !report_.failure.empty(); }
  double Seconds() const { return static_cast<double>(frames_) / kFramesPerSecond; }
  void Fail(std::string why) {
    if (!Failed()) report_.failure = std::move(why);
  }

  void Boot() {
    rt::log::SetEchoToStderr(options_.trace);
    rt::RuntimeOptions runtime;
    runtime.headless = true;
    const uint64_t seed = options_.seed + static_cast<uint64_t>(index_);
    runtime.seed = seed;
    rt::Runtime::Start(runtime);
    rt::Clocks::UseFake(wall_);
    rt::Clocks::SetUtcOffset(std::chrono::seconds{0});
    rt::Random::SeedAll(seed);
    rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
    if (auto error = rt::Prefs::Open(profile_ / "profile", kGameTitle))
      return Fail("the store: " + error->message);
    Resize(kWindowSizes[0]);
    boot::Options options;
    options.country = "US";
    boot::InstallPlatform(options, profile_ / "profile");
    boot::PlugDirectorAds();
    tutorial::PlugTutorials();
    Kestrune::NativeInterface::Reset();
    Kestrune::Platform::SetCheckAndFixedServices(true);
    Kestrune::Platform::SetFinishedCheckServices(true);
    if (!boot::EnterTitle(std::nullopt)) Fail("the title does not load");
    For(1.0);
  }

  /// Ends the game as closing its window does, with everything saved.
  void Quit() {
    rt::Engine::BroadcastQuit();
    rt::Prefs::Close();
  }

  // One frame of the game, with the fake clocks moved on as the frame loop moves them.
  void Step() {
    rt::Engine::Step();
    rt::Clocks::AdvanceRealTime(rt::time::kStep);
    ++frames_;
    wall_ = rt::Clocks::UtcNow();
    if (rt::Runtime::QuitRequested() && !quit_) {
      // Only the quit question may end the game, when it was on top at the last press.
      if (pressedOver_ == kQuitPopup)
        quit_ = true;
      else
        Fail("the game asked to quit, though no quit question was answered (at " + Where() + ")");
    }
    if (watch_.Errors() > report_.errors) {
      report_.errors = watch_.Errors();
      Fail(fmt::format("{} (at {})", watch_.First(), Where()));
    }
  }
  void For(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond + 0.5) && !Failed() && !quit_; ++i)
      Step();
  }

  int Pick(int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); }
  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }

  // The window: its size, and the game area the window fits into it, as the window does.
  void Resize(glm::ivec2 window) {
    window_ = window;
    area_ = rt::Letterbox::Fit(window);
    rt::Screen::SetSize(area_.width, area_.height);
  }
  glm::ivec2 WindowPixelOf(glm::vec2 game) const {
    return {area_.x + static_cast<int>(std::lround(game.x)), area_.y + static_cast<int>(std::lround(game.y))};
  }
  glm::ivec2 RandomWindowPixel() { return {Pick(window_.x), Pick(window_.y)}; }
  /// A mouse event at a point of the window, through the window's door into input.
  void Mouse(Uint32 type, glm::ivec2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = at.x;
      e.motion.y = at.y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = at.x;
      e.button.y = at.y;
    }
    rt::PushSdlEvent(e, [this](glm::vec2 p) { return rt::Letterbox::ToGame(p, window_, window_); });
  }
  void Key(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = SDLK_ESCAPE;
    rt::PushSdlEvent(e, {});
  }
  void Send(rt::WindowEvent event) { rt::ApplyToEngine(event); }

  void Tap(glm::ivec2 at) {
    pressedOver_ = Name(Scene::CurrentPopup());
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    For(0.05);
    Mouse(SDL_MOUSEBUTTONUP, at);
  }
  void TapTarget(const Target& t) { Tap(WindowPixelOf(PixelOf(t))); }
  void BackKey() {
    pressedOver_ = Name(Scene::CurrentPopup());
    Key(SDL_KEYDOWN);
    Step();
    Key(SDL_KEYUP);
  }
  void Drag(glm::ivec2 from, glm::ivec2 to, int frames) {
    pressedOver_ = Name(Scene::CurrentPopup());
    Mouse(SDL_MOUSEBUTTONDOWN, from);
    for (int i = 1; i <= frames; ++i) {
      const float f = static_cast<float>(i) / frames;
      Mouse(SDL_MOUSEMOTION,
            {from.x + static_cast<int>((to.x - from.x) * f), from.y + static_cast<int>((to.y - from.y) * f)});
      Step();
    }
    Mouse(SDL_MOUSEBUTTONUP, to);
  }

  void Record(const std::string& kind, const std::string& where, const std::string& what) {
    ++report_.actionsByKind[kind];
    ++report_.actions;
    if (options_.keepSteps || options_.trace) {
      std::string line = fmt::format("{} {} {} {}", frames_, kind, where, what);
      if (options_.trace) std::fprintf(stderr, "%s\n", line.c_str());
      if (options_.keepSteps) report_.steps.push_back(std::move(line));
    }
  }

  /// The quit question's own buttons.
  std::vector<Target> QuitAnswers() {
    std::vector<Target> out;
    rt::Object* popup = Scene::CurrentPopup();
    if (Name(popup) != kQuitPopup) return out;
    for (const Target& t : Targets())
      if (t.object->Path().starts_with(popup->Path() + "/")) out.push_back(t);
    return out;
  }

  void Act() {
    const std::string where = Where();
    ++report_.screens[where];
    std::string kind, what;
    const std::vector<Target> answers = QuitAnswers();
    // Over the quit question, half the time it is answered, one time in six with quit (the game
    // then ends, and is launched again).
    const int roll = !answers.empty() && Pick(2) == 0 ? -1 : Pick(100);
    if (roll < 0) {
      kind = "answer";
      const bool quit = Pick(6) == 0;
      for (const Target& t : answers) {
        const std::string& name = t.object->Name();
        const bool stays =
            std::find(std::begin(kStayAnswers), std::end(kStayAnswers), name) != std::end(kStayAnswers);
        if (quit ? name == kQuitAnswer : stays) {
          what = t.object->Path();
          if (!quit) ++report_.stays;
          TapTarget(t);
          break;
        }
      }
    } else if (roll < 40) {
      kind = "tap";
      std::vector<Target> targets = Targets();
      if (!targets.empty()) {
        const Target& t = targets[Pick(static_cast<int>(targets.size()))];
        const glm::ivec2 at = WindowPixelOf(PixelOf(t));
        what = fmt::format("{} ({},{})", t.object->Path(), at.x, at.y);
        Tap(at);
      }
    } else if (roll < 52) {
      kind = "tap-anywhere";
      const glm::ivec2 at = RandomWindowPixel();
      what = fmt::format("({},{})", at.x, at.y);
      Tap(at);
    } else if (roll < 70) {
      kind = "drag";
      const glm::ivec2 from = RandomWindowPixel();
      // Mostly a short swipe, as onto a neighbouring piece; sometimes across the window.
      const double reach = Pick(4) == 0 ? 600.0 : 140.0;
      const glm::ivec2 to = from + glm::ivec2(static_cast<int>(Uniform(-reach, reach)),
                                              static_cast<int>(Uniform(-reach, reach)));
      const int frames = 1 + Pick(12);
      what = fmt::format("({},{}) to ({},{}) in {}", from.x, from.y, to.x, to.y, frames);
      Drag(from, to, frames);
    } else if (roll < 79) {
      kind = "back";
      BackKey();
    } else if (roll < 83) {
      kind = "pause";
      // A minimised game is not stepped; the wall clock goes on meanwhile.
      const double away = Uniform(1, 600);
      what = fmt::format("{:.1f} s", away);
      Send(rt::WindowEvent::Minimized);
      rt::Clocks::AdvanceRealTime(away);
      Send(rt::WindowEvent::Restored);
    } else if (roll < 86) {
      kind = "focus";
      const double away = Uniform(0, 2);
      what = fmt::format("{:.2f} s", away);
      Send(rt::WindowEvent::FocusLost);
      For(away);
      Send(rt::WindowEvent::FocusGained);
    } else if (roll < 89) {
      kind = "resize";
      Resize(kWindowSizes[Pick(static_cast<int>(std::size(kWindowSizes)))]);
      what = fmt::format("{}x{} shows {}x{}", window_.x, window_.y, area_.width, area_.height);
    } else if (roll < 92) {
      kind = "clock-jump";
      // Forward by up to two days, or back by up to a day, as a player who changes the date.
      const auto jump = std::chrono::seconds{static_cast<int64_t>(Uniform(-86400, 2 * 86400))};
      what = fmt::format("{} s", jump.count());
      rt::Clocks::SetFakeNow(rt::Clocks::UtcNow() + jump);
    } else {
      kind = "wait";
      const double seconds = Uniform(0.5, 8);
      what = fmt::format("{:.2f} s", seconds);
      For(seconds);
    }
    Record(kind, where, what);
    For(Uniform(0, 0.5));
  }

  /// The stuck screen is planted in the lobby: a popup over it, and the screens and the input locked,
  /// as a start that never ends would leave them.
  void PlantAtHome() {
    if (options_.plant != Plant::Stuck || planted_ || Failed() || Seconds() < options_.plantAt) return;
    planted_ = true;
    Scene::ShowPopup(kQuitPopup);
    For(1.0);
    Scene::Lock();
    lock_ = rt::Input::Lock();
  }

  /// Answers the consent form as a player does: its toggles on, then its start.
  bool AnswerConsent(rt::Object* popup) {
    rt::Object* start = popup->Find("Panel/Start");
    if (!start) return false;
    for (const char* name : {"Panel/Terms", "Panel/Privacy"})
      if (rt::Object* t = popup->Find(name))
        if (auto* toggle = t->Get<rt::UiToggle>(); toggle && !toggle->IsOn())
          if (rt::Camera* cam = Scene::FindCameraForObject(t))
            Tap(WindowPixelOf(cam->WorldToScreen(t->Position())));
    if (rt::Camera* cam = Scene::FindCameraForObject(start))
      Tap(WindowPixelOf(cam->WorldToScreen(start->Position())));
    return true;
  }

  /// The buttons of `root` (all that is shown, for none) named as ones that close, in the order of
  /// `kClosers`.
  std::vector<Target> Closers(rt::Object* root) {
    std::vector<Target> targets = Targets(), out;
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
    for (int i = 0; i < kHomeTries && !Failed() && !quit_; ++i) {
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
          if (rt::Camera* cam = Scene::FindCameraForObject(start))
            Tap(WindowPixelOf(cam->WorldToScreen(start->Position())));
      } else {
        // The close buttons in turn, then the back key, and round again: one that a lesson holds
        // does nothing until the lesson's own button or mask has been pressed. The quit question
        // is answered with the back key, which stays.
        std::vector<Target> closers = Name(popup) == kQuitPopup ? std::vector<Target>{} : Closers(popup);
        const size_t pick = static_cast<size_t>(i) % (closers.size() + 1);
        if (pick < closers.size())
          TapTarget(closers[pick]);
        else
          BackKey();
      }
      For(kHomeTrySeconds);
    }
    if (!Failed() && !quit_) {
      std::string shown;
      for (const Target& t : Targets()) shown += " " + t.object->Path();
      Fail(fmt::format(
          "the lobby could not be reached by back keys and close buttons (stuck at {}{}{}; taking "
          "touches:{})",
          last, Scene::IsLocked() ? ", the screens locked" : "",
          rt::Input::IsLocked() ? ", input locked" : "", shown));
    }
    return false;
  }

  Options options_;
  std::filesystem::path profile_;
  int index_;
  std::mt19937_64 random_;
  bot::ErrorWatch watch_;
  Report report_;
  int64_t frames_;
  std::chrono::system_clock::time_point wall_;
  glm::ivec2 window_{0, 0};
  rt::PixelRect area_;
  /// The popup on top at the last press or key, for telling an answered quit question.
  std::string pressedOver_;
  bool quit_ = false;
  bool planted_ = false;
  rt::InputLock lock_;
};

/// What a launch hands back to the run through its pipe.
Json LaunchJson(Launch& launch) {
  Json out;
  out["report"] = ToJson(launch.Result());
  out["quit"] = launch.QuitAnswered();
  const Carry next = launch.Next();
  out["frames"] = next.frames;
  out["wall"] = std::chrono::duration_cast<std::chrono::seconds>(next.wall.time_since_epoch()).count();
  return out;
}

/// Runs one launch in a child process of its own and reads what it hands back. A child that dies
/// without answering fails the run.
std::optional<Json> RunLaunch(const Options& options, const std::filesystem::path& profile, int index,
                              Carry carry, bool prepare, std::string& failure) {
  std::fflush(nullptr);
  int fds[2];
  if (pipe(fds) != 0) {
    failure = "no pipe for a launch";
    return std::nullopt;
  }
  const pid_t child = fork();
  if (child < 0) {
    failure = "no process for a launch";
    return std::nullopt;
  }
  if (child == 0) {
    close(fds[0]);
    std::string text;
    {
      Launch launch(options, profile, index, carry);
      if (prepare)
        launch.Prepare();
      else
        launch.Play();
      text = LaunchJson(launch).dump();
    }
    for (size_t done = 0; done < text.size();) {
      const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    close(fds[1]);
    std::fflush(nullptr);
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buffer[65536];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  Json answer = Json::parse(text, nullptr, false);
  if (answer.is_object()) return answer;
  failure = WIFSIGNALED(status)
                ? fmt::format("launch {} of the game crashed with signal {}", index, WTERMSIG(status))
                : fmt::format("launch {} of the game ended with exit code {} and no report", index,
                              WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return std::nullopt;
}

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

bool ParsePlant(const std::string& name, Plant& plant) {
  const std::pair<const char*, Plant> names[] = {
      {"none", Plant::None}, {"error", Plant::ErrorLine}, {"stuck", Plant::Stuck}};
  for (const auto& [text, p] : names)
    if (name == text) {
      plant = p;
      return true;
    }
  return false;
}

nlohmann::ordered_json ToJson(const Report& report) {
  nlohmann::ordered_json out;
  out["game_seconds"] = report.gameSeconds;
  out["actions"] = report.actions;
  out["homes"] = report.homes;
  out["errors"] = report.errors;
  out["launches"] = report.launches;
  out["quits"] = report.quits;
  out["stays"] = report.stays;
  out["failure"] = report.failure;
  out["actions_by_kind"] = report.actionsByKind;
  out["screens"] = report.screens;
  if (!report.steps.empty()) out["steps"] = report.steps;
  return out;
}

Report Run(const Options& options) {
  const std::filesystem::path profile =
      options.workDir / fmt::format("pebblo-monkey-{}-{}", getpid(), options.seed);
  std::filesystem::remove_all(profile);
  std::filesystem::create_directories(profile / "bin");
  // The help and privacy pages open in the browser: here the "browser" opens nothing.
  const std::filesystem::path opener = profile / "bin" / "xdg-open";
  std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  setenv("PATH", ((profile / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);

  Report total;
  Carry carry;
  bool prepare = options.stage != Stage::Fresh;
  for (int index = 0; total.failure.empty(); ++index) {
    std::optional<Json> answer = RunLaunch(options, profile, index, carry, prepare, total.failure);
    if (!answer) break;
    const Report r = FromJson((*answer)["report"]);
    total.gameSeconds = r.gameSeconds;
    total.actions += r.actions;
    total.homes += r.homes;
    total.errors += r.errors;
    total.launches += r.launches;
    total.quits += r.quits;
    total.stays += r.stays;
    total.failure = r.failure;
    Merge(total.actionsByKind, r.actionsByKind);
    Merge(total.screens, r.screens);
    total.steps.insert(total.steps.end(), r.steps.begin(), r.steps.end());
    // The stage's own launch is no part of the monkey's time.
    carry.frames = prepare ? 0 : (*answer).value("frames", int64_t{0});
    carry.wall =
        std::chrono::system_clock::time_point{std::chrono::seconds{(*answer).value("wall", int64_t{0})}};
    const bool again = prepare || (*answer).value("quit", false);
    prepare = false;
    if (!again || total.gameSeconds >= options.gameSeconds) break;
  }
  std::error_code ec;
  std::filesystem::remove_all(profile, ec);
  return total;
}

}  // namespace tool::monkey
