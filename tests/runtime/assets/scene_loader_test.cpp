/*
 * Writes small YAML scenes and templates into a temporary folder, loads them through SceneLoader
 * and checks what was built. The fixture points the Resources root at that folder for the length
 * of a test, so names given to the loader resolve against files the test has just written. Results
 * are read from three places: the object tree, the shared Journal that Recorder components write
 * to, and the errors that were counted or logged. The last test needs no files and checks the rule
 * for resource names directly.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/recorder.h"
#include "runtime/core/scene.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

using rt::Object;
using rt::Resources;
using rt::SceneLoader;
using test::Journal;
using test::Recorder;

namespace {

namespace fs = std::filesystem;

class Scenes : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The journal is shared by all tests in the process, and tests compare it as a whole list, so
    // entries left by an earlier test would fail them.
    Journal().clear();
    // The process id keeps test processes that run side by side apart. Tests within one process
    // share the folder, which is why it is removed before use as well as after.
    root_ = fs::temp_directory_path() / ("pebblo-scenes-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    oldRoot_ = Resources::Root();
    Resources::SetRoot(root_);
    // The count is dropped here on purpose: the call is made to start from zero, which the later
    // checks for 0 rely on.
    SceneLoader::TakeErrorCount();
  }
  void TearDown() override {
    // The old root goes back before the folder is deleted, so Resources is not left pointing at a
    // folder that is gone.
    Resources::SetRoot(oldRoot_);
    fs::remove_all(root_);
    EngineTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) {
    // Names may hold folders, as in templates/parts/button.yaml, and an ofstream does not create
    // them.
    fs::create_directories((root_ / name).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a loader can open the file.
    std::ofstream(root_ / name) << text;
  }
  fs::path root_, oldRoot_;
};

}  // namespace

TEST_F(Scenes, FieldsAreSetBeforeAwakeAndReferencesResolveAcrossTheFile) {
  Write("scenes/title.yaml", R"(
objects:
  - name: GameScene
    components:
      - { type: Recorder, label: game, other: PopupWnd/frame }
    children:
      - name: cam
        position: [1, 2]
  - name: PopupWnd
    active: false
    children:
      - name: frame
        components:
          - { type: Recorder, label: frame, other: . }
)");
  rt::Scene* scene = SceneLoader::Load("title");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(SceneLoader::TakeErrorCount(), 0);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"game:awake", "game:enable"}))
      << "the inactive root wakes nothing";
  Object* game = scene->FindRoot("GameScene");
  Object* frame = scene->FindRoot("PopupWnd")->Find("frame");
  // The path starts with a root's name, and that root stands later in the file than the component
  // that refers to it. References can therefore be resolved only once the objects they name exist.
  EXPECT_EQ(game->Get<Recorder>()->other.Get(), frame);
  // A path of "." means the object that holds the component.
  EXPECT_EQ(frame->Get<Recorder>()->other.Get(), frame);
  // A position of two items leaves z at 0.
  EXPECT_EQ(game->Find("cam")->LocalPosition(), glm::vec3(1, 2, 0));
}

TEST_F(Scenes, AnEntryThatUsesATemplateModifiesWhatTheTemplateMade) {
  Write("templates/parts/button.yaml", R"(
object:
  name: Button
  components:
    - { type: Recorder, label: button, other: Label }
  children:
    - name: Label
      components:
        - { type: Recorder, label: text }
)");
  Write("templates/dialog.yaml", R"(
object:
  name: Dialog
  children:
    - use: parts/button
      name: Ok
      position: [0, -2, 0]
      components:
        - { type: Recorder, label: ok }
      children:
        - name: Label
          components:
            - { type: Recorder, label: ok-text }
        - name: Icon
)");
  Object* dialog = SceneLoader::Instantiate("dialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(SceneLoader::TakeErrorCount(), 0);
  Object* ok = dialog->Find("Ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->GetAll<Recorder>().size(), 1u) << "modified, not added";
  EXPECT_EQ(ok->Get<Recorder>()->label, "ok");
  // The path "Label" was written in the button template. It still leads to the child after the
  // entry renamed the object from Button to Ok, because it is taken relative to that object.
  EXPECT_EQ(ok->Get<Recorder>()->other.Get(), ok->Find("Label")) << "resolved inside the template";
  EXPECT_EQ(ok->Find("Label")->Get<Recorder>()->label, "ok-text");
  EXPECT_NE(ok->Find("Icon"), nullptr);
  // Label matches the template's child by name and is modified, while Icon matches none and is
  // added: two children, not three.
  EXPECT_EQ(ok->ChildCount(), 2u);
  EXPECT_EQ(ok->LocalPosition().y, -2);
  EXPECT_TRUE(ok->ActiveInHierarchy());
}

TEST_F(Scenes, ATemplateMayStartFromAnotherTemplate) {
  Write("templates/parts/button.yaml",
        "object:\n  name: Button\n  components:\n    - { type: Recorder, label: base }\n");
  Write("templates/big_button.yaml", "object:\n  use: parts/button\n  scale: [2, 2, 1]\n");
  Object* big = SceneLoader::Instantiate("big_button");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(SceneLoader::TakeErrorCount(), 0);
  // The outer template gives no name, so the one from the inner template stays; what it does give,
  // the scale, is applied on top.
  EXPECT_EQ(big->Name(), "Button");
  ASSERT_NE(big->Get<Recorder>(), nullptr);
  EXPECT_EQ(big->Get<Recorder>()->label, "base");
  EXPECT_EQ(big->LocalScale().x, 2);
  EXPECT_TRUE(big->ActiveInHierarchy());
}

TEST_F(Scenes, EveryProblemNamesItsFileAndLineAndTheRestIsBuilt) {
  Write("templates/loop.yaml", "object:\n  children:\n    - use: loop\n");
  Write("scenes/bad.yaml", R"(objects:
  - name: A
    colour: red
    components:
      - type: Sprocket
      - { type: Recorder, labl: x }
      - { type: Recorder, other: Nowhere/at/all }
    children:
      - use: missing
      - use: loop
      - use: ../../etc/passwd
  - name: B
    position: [1, two]
)");
  test::ExpectErrors expect;
  rt::Scene* scene = SceneLoader::Load("bad");
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(expect.Saw("scenes/bad.yaml:3: unknown key 'colour' in an object"));
  EXPECT_TRUE(expect.Saw("scenes/bad.yaml:5: unknown component 'Sprocket'"));
  EXPECT_TRUE(expect.Saw("scenes/bad.yaml:6: unknown field 'labl' of Recorder"));
  EXPECT_TRUE(expect.Saw("scenes/bad.yaml:7: Recorder.other: no object at 'Nowhere/at/all'"));
  EXPECT_TRUE(expect.Saw("scenes/bad.yaml:9: template 'missing' could not be loaded"));
  EXPECT_TRUE(expect.Saw("templates/loop.yaml:3: template 'loop' uses itself"));
  EXPECT_TRUE(expect.Saw("scenes/bad.yaml:11: '../../etc/passwd' is not a template name"));
  // Items are counted from 0, so "two" is item 1.
  EXPECT_TRUE(expect.Saw("scenes/bad.yaml:13: position: item 1 is not a number"));
  EXPECT_NE(scene->FindRoot("B"), nullptr) << "the rest of the file is still built";
  // A bad field or an unresolved reference costs that field alone: both Recorder entries still
  // yield a component.
  EXPECT_EQ(scene->FindRoot("A")->GetAll<Recorder>().size(), 2u);
}

TEST_F(Scenes, AnAsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  Write("scenes/map.yaml",
        "objects:\n  - name: Map\n    components:\n      - { type: Recorder, label: map }\n");
  auto load = SceneLoader::LoadAsync("map");
  ASSERT_NE(load, nullptr);
  load->SetAllowActivation(false);
  // Several steps are run so that the load gets as far as it can while it is held.
  Step(5);
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_TRUE(Journal().empty()) << "nothing of the scene runs while it is held";
  EXPECT_EQ(rt::Engine::FindScene("map"), nullptr);
  load->SetAllowActivation(true);
  Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 1);
  ASSERT_NE(load->GetScene(), nullptr);
  EXPECT_EQ(rt::Engine::FindScene("map"), load->GetScene());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"map:awake", "map:enable", "map:late"}))
      << "activated in the task phase, so its first late update is in the same step";
}

TEST_F(Scenes, SceneNamesAreLookedUpNeverUsedAsPaths) {
  Write("scenes/title.yaml", "objects: []\n");
  // This file exists one folder above scenes/, where both bad names below would lead if they were
  // joined as paths. A null answer thus shows that the name was refused, not that a file was
  // missing.
  Write("secret.yaml", "objects: []\n");
  test::ExpectErrors expect;
  EXPECT_EQ(SceneLoader::Load("../secret"), nullptr);
  EXPECT_EQ(SceneLoader::LoadAsync("title/../../secret"), nullptr);
  EXPECT_NE(SceneLoader::Load("title"), nullptr);
  // One error for each refused name, and none for the load of "title".
  EXPECT_EQ(expect.Errors().size(), 2u);
}

TEST(ResourceNames, OnlyPlainPathsBelowTheRootAreAllowed) {
  struct Case {
    const char* name;
    bool safe;
  };
  // A name such as "a/../b" would stay below the root and is refused all the same: the rule looks
  // at the parts of the name, not at where it ends up.
  for (auto [name, safe] :
       {Case{"templates/button.yaml", true}, Case{"a", true}, Case{"", false}, Case{"/etc/passwd", false},
        Case{"../x", false}, Case{"a/../b", false}, Case{"a//b", false}, Case{"a/./b", false},
        Case{"a\\b", false}, Case{"a/", false}}) {
    EXPECT_EQ(Resources::IsSafeName(name), safe) << name;
  }
}
