/*
 * Builds a small game on disk for each test and records what the framework tells its members.
 * SetUp writes scene YAML, a sound and settings into a temporary folder and makes it the resource
 * root; Enter then loads one of those scenes and steps until a member is current. Probe handlers
 * in the scenes pass their messages through Note into one journal shared by the whole process,
 * which tests read back with Messages and FrameOf. TearDown restores the previous root before
 * deleting the folder.
 */
#include "app/scene/scene_fixture.h"

#include <unistd.h>

#include <cmath>
#include <fstream>

#include "app/scene/scene.h"
#include "app/scene/scene_hooks.h"
#include "app/sound/kx_sound_helper.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "runtime/store/prefs.h"
#include "support/framework_member.h"

namespace fs = std::filesystem;

namespace test {

// The journal outlives each test, so SetUp empties it. Callers get the live vector and may clear
// it themselves.
std::vector<Heard>& Journal() {
  static std::vector<Heard> journal;
  return journal;
}

std::vector<std::string> Messages(const std::string& member) {
  std::vector<std::string> out;
  // The dot belongs to the prefix: "A" matches "A.OnEnterScene" but would not match
  // "AB.OnEnterScene".
  for (const Heard& h : Journal())
    if (member.empty() || h.what.rfind(member + ".", 0) == 0) out.push_back(h.what);
  return out;
}

// Compares the whole text, so a bare member name finds nothing. A repeated message gives its
// earliest frame unless the journal is cleared in between.
int64_t FrameOf(const std::string& what) {
  for (const Heard& h : Journal())
    if (h.what == what) return h.frame;
  return -1;
}

namespace {

// Entries are keyed by the object's name, not the handler type, which tells P, Q and R apart
// although all three are ProbePopup.
void Note(const rt::Component& c, const char* message, std::any arg = {}) {
  Journal().push_back({c.Obj().Name() + "." + message, rt::time::Frame(), std::move(arg)});
}

}  // namespace

RT_DESCRIBE(ProbeScene, rt::Component) {
  d.Field("musicOnAwake", &ProbeScene::musicOnAwake);
  d.Message("DoDataExchange", &ProbeScene::DoDataExchange);
  d.Message("OnEnterScene", &ProbeScene::OnEnterScene);
  d.Message("OnLeaveScene", &ProbeScene::OnLeaveScene);
  d.Message("OnDidEnterScene", &ProbeScene::OnDidEnterScene);
  d.Message("OnWillLeaveScene", &ProbeScene::OnWillLeaveScene);
  d.Message("OnEscape", &ProbeScene::OnEscape);
}
void ProbeScene::Awake() {
  if (!musicOnAwake.empty()) KXSoundHelper::PlayBGM(musicOnAwake);
}
void ProbeScene::DoDataExchange() { Note(*this, "DoDataExchange"); }
void ProbeScene::OnEnterScene(const std::any& param) { Note(*this, "OnEnterScene", param); }
void ProbeScene::OnLeaveScene() { Note(*this, "OnLeaveScene"); }
void ProbeScene::OnDidEnterScene() { Note(*this, "OnDidEnterScene"); }
void ProbeScene::OnWillLeaveScene() { Note(*this, "OnWillLeaveScene"); }
void ProbeScene::OnEscape() { Note(*this, "OnEscape"); }

RT_DESCRIBE(ProbePopup, rt::Component) {
  d.Message("DoDataExchange", &ProbePopup::DoDataExchange);
  d.Message("OnEnterPopup", &ProbePopup::OnEnterPopup);
  d.Message("OnLeavePopup", &ProbePopup::OnLeavePopup);
  d.Message("OnDidEnterPopup", &ProbePopup::OnDidEnterPopup);
  d.Message("OnWillLeavePopup", &ProbePopup::OnWillLeavePopup);
  d.Message("OnEscape", &ProbePopup::OnEscape);
}
void ProbePopup::DoDataExchange() { Note(*this, "DoDataExchange"); }
void ProbePopup::OnEnterPopup(const std::any& param) { Note(*this, "OnEnterPopup", param); }
void ProbePopup::OnLeavePopup() { Note(*this, "OnLeavePopup"); }
void ProbePopup::OnDidEnterPopup() { Note(*this, "OnDidEnterPopup"); }
void ProbePopup::OnWillLeavePopup() { Note(*this, "OnWillLeavePopup"); }
void ProbePopup::OnEscape() {
  Note(*this, "OnEscape");
  // Noted before closing, so "OnEscape" precedes whatever messages the close brings.
  Scene::ClosePopup(Obj().Name());
}

RT_DESCRIBE(ProbeOverlay, rt::Component) {
  d.Message("DoDataExchange", &ProbeOverlay::DoDataExchange);
  d.Message("OnEnterUIOveray", &ProbeOverlay::OnEnterUIOveray);
  d.Message("OnLeaveUIOveray", &ProbeOverlay::OnLeaveUIOveray);
}
void ProbeOverlay::DoDataExchange() { Note(*this, "DoDataExchange"); }
void ProbeOverlay::OnEnterUIOveray(const std::any& param) { Note(*this, "OnEnterUIOveray", param); }
void ProbeOverlay::OnLeaveUIOveray() { Note(*this, "OnLeaveUIOveray"); }

std::string Member(const std::string& name, const std::string& handler, float depth,
                   const std::string& extra) {
  // The indentation fits under the "children:" lines of Roots. `extra` lands inside the components
  // list, so it must end in a newline: at twelve spaces it adds a key to the handler, as
  // musicOnAwake does for C, and at ten spaces with a dash it adds another component.
  return "      - name: " + name + "\n        components:\n          - type: " + handler + "\n" + extra +
         "        children:\n"
         "          - name: cam\n            components: [{type: Camera, depth: " +
         std::to_string(depth) +
         "}]\n"
         "          - name: curtain\n            active: false\n            components: [{type: "
         "BoxCollider}]\n"
         "          - name: Body\n";
}

namespace {

constexpr const char* kScale = "          - {type: PopupScaleAnimation, target: ./Body}\n";
constexpr const char* kSlide = "          - {type: PopupAnimation, cam: ./cam, target: ./Body}\n";

// Each argument is a ready-indented block of list items. A root without members needs an explicit
// "[]", as the second scene passes for its overlays.
std::string Roots(const std::string& scenes, const std::string& popups, const std::string& overlays) {
  return "objects:\n  - name: GameScene\n    children:\n" + scenes + "  - name: PopupWnd\n    children:\n" +
         popups + "  - name: UIOverlay\n    children:\n" + overlays;
}

/// A short tone, so that the music the second scene asks for can be played.
void WriteWav(const fs::path& path) {
  constexpr uint32_t kRate = 8000, kFrames = kRate * 2;
  std::ofstream out(path, std::ios::binary);
  // Writes the raw bytes of the value, so the type given at each call fixes the width of that
  // header field.
  auto put = [&out](auto v) { out.write(reinterpret_cast<const char*>(&v), sizeof v); };
  out.write("RIFF", 4);
  // The size of all that follows these first eight bytes: two seconds are 16000 frames of 2 bytes,
  // giving 36 + 32000 = 32036.
  put(uint32_t{36 + kFrames * 2});
  out.write("WAVEfmt ", 8);
  put(uint32_t{16});
  put(uint16_t{1});
  put(uint16_t{1});
  put(kRate);
  put(uint32_t{kRate * 2});
  put(uint16_t{2});
  put(uint16_t{16});
  out.write("data", 4);
  put(uint32_t{kFrames * 2});
  for (uint32_t i = 0; i < kFrames; ++i) put(static_cast<int16_t>(8000 * std::sin(i * 0.3)));
}

}  // namespace

void SceneTest::SetUp() {
  EngineTest::SetUp();
  Journal().clear();
  // The process id keeps test programs running side by side apart. Tests within one process share
  // the path, hence the removal before the folders are made.
  root_ = fs::temp_directory_path() / ("pebblo-scene-" + std::to_string(::getpid()));
  fs::remove_all(root_);
  for (const char* dir : {"scenes", "templates", "settings", "sounds"}) fs::create_directories(root_ / dir);
  WriteWav(root_ / "sounds/intro_bgm.wav");
  Write("settings/KXSoundSettings.yaml", "audioClips: [intro_bgm]\n");
  Write("scenes/first.yaml", Roots(Member("A", "ProbeScene", 1) + Member("B", "ProbeScene", 2),
                                   Member("P", "ProbePopup", 0, kScale) +
                                       Member("Q", "ProbePopup", 0, kSlide) + Member("R", "ProbePopup", 0),
                                   Member("O", "ProbeOverlay", 3)));
  Write("scenes/second.yaml", Roots(Member("C", "ProbeScene", 1, "            musicOnAwake: intro_bgm\n"),
                                    Member("P", "ProbePopup", 0) + Member("Q", "ProbePopup", 0, kScale) +
                                        Member("R", "ProbePopup", 0, kSlide),
                                    "      []\n"));
  Write("scenes/Loading.yaml", "objects:\n  - name: LoadingBar\n");
  Write("templates/IndicatorWithMessage.yaml", test::kIndicatorTemplate);
  // Kept for TearDown, and for tests that copy the game's own templates from it, so it must be
  // read before SetRoot.
  oldRoot_ = rt::Resources::Root();
  rt::Resources::SetRoot(root_);
  rt::Resources::ClearCache();
  rt::Audio::Open({.mode = rt::audio::Mode::Silent}, root_);
  rt::Prefs::OpenInMemory();
  Scene::Reset();
  SetSceneHooks({});
  // Tests count steps from this value: half of it, 0.35 s, is 21 steps at 60 a second, which is
  // what the spotlight test waits.
  Scene::SetSceneChangeTime(0.7f);
  Scene::SetTransitionName("Delay");
}

void SceneTest::TearDown() {
  // The base tear-down runs while the root, preferences and audio are still in place. A test may
  // call TearDown and SetUp again midway, so the two must stay repeatable as a pair.
  EngineTest::TearDown();
  Scene::Reset();
  SetSceneHooks({});
  rt::Input::Reset();
  rt::Prefs::Close();
  rt::Audio::Close();
  rt::Resources::SetRoot(oldRoot_);
  rt::Resources::ClearCache();
  fs::remove_all(root_);
}

// Replaces an existing file but makes no folders, so the parent must exist. The temporary stream
// closes with the statement, leaving the text on disk on return.
void SceneTest::Write(const std::string& name, const std::string& text) {
  std::ofstream(root_ / name) << text;
}

void SceneTest::Enter(const std::string& engineScene, const std::string& member) {
  rt::Scene* scene = rt::SceneLoader::Load(engineScene);
  ASSERT_NE(scene, nullptr);
  rt::Engine::SetActiveScene(*scene);
  Scene::ChangeTo(member);
  // Uses the change time in force now, plus a margin: 0.8 s with the default. A failed ASSERT here
  // leaves only this helper, and the calling test runs on.
  For(Scene::SceneChangeTime() + 0.1);
  ASSERT_EQ(Scene::CurrentScene(), Obj(member));
}

// Rounds up to whole steps, so at 60 a second 0.51 s becomes 31 steps, never less than the time
// asked for.
void SceneTest::For(double seconds) { Step(static_cast<int>(std::ceil(seconds / rt::time::kStep))); }

rt::Object* SceneTest::Obj(const std::string& name) {
  for (rt::Object* o : rt::Engine::FindObjects(name, true))
    if (!o->IsDestroying()) return o;
  return nullptr;
}

// The member must exist. False means either that the curtain is off or that the member has no
// child of that name.
bool SceneTest::CurtainOn(const std::string& member) {
  rt::Object* curtain = Obj(member)->Find("curtain");
  return curtain && curtain->ActiveSelf();
}

// Needs a live member with a "cam" child holding a Camera, as Member builds; none of these steps
// checks for null.
float SceneTest::Depth(const std::string& member) {
  return Obj(member)->Find("cam")->Get<rt::Camera>()->Depth();
}

}  // namespace test
