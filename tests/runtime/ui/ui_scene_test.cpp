/*
 * Writes a scene file with a toggle group, an input field and a scroll area, loads it, and then
 * works each control by pointer, text and wheel. The fixture points the global resource root at a
 * temporary folder for the length of a test and puts the old root back afterwards. Behaviour is
 * checked as well as loading, so a property that was read but not applied also shows up.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/scene.h"
#include "runtime/draw/mask.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_fixture.h"
#include "runtime/ui/ui_input_field.h"
#include "runtime/ui/ui_scroll_area.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"

namespace fs = std::filesystem;
using rt::Object;

namespace {

class UiScene : public test::PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("pebblo-ui-scene-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "scenes");
    // Has to be read before SetRoot replaces it, as TearDown restores this value.
    oldRoot_ = rt::Resources::Root();
    rt::Resources::SetRoot(root_);
    // Taking the count drops errors left by earlier tests, so the zero expected after loading
    // concerns this scene alone.
    rt::SceneLoader::TakeErrorCount();
  }
  void TearDown() override {
    rt::Resources::SetRoot(oldRoot_);
    fs::remove_all(root_);
    PointerTest::TearDown();
  }
  fs::path root_, oldRoot_;
};

TEST_F(UiScene, EveryControlIsSetUpByASceneFile) {
  // The stream is a temporary that closes at the end of this statement, so the file is complete on
  // disk before Load reads it. Paths that begin with "./" start at the object itself, while
  // "Menu/Sound" names the root first.
  std::ofstream(root_ / "scenes/menu.yaml") << R"(
objects:
  - name: Menu
    components:
      - { type: UiToggleGroup, allowNone: true }
    children:
      - name: Sound
        position: [-1, 2]
        components:
          - { type: BoxCollider, size: [1, 1] }
          - { type: UiToggle, isOn: true, group: Menu, onGraphic: ./Mark, transition: None }
        children:
          - { name: Mark }
      - name: Music
        position: [1, 2]
        components:
          - { type: CircleCollider, radius: 0.5 }
          - { type: UiToggle, group: Menu, onGraphic: ./Mark, clickMessage: Clicked, messageTarget: Menu/Sound }
        children:
          - { name: Mark }
      - name: Name
        position: [0, 0]
        components:
          - { type: BoxCollider, size: [4, 1] }
          - { type: UiInputField, maxLength: 3, placeholder: "Name", label: ./Caption, interactable: true }
        children:
          - name: Caption
            components:
              - { type: Label }
      - name: List
        position: [0, -2]
        components:
          - { type: ClipMask }
          - { type: BoxCollider }
          - { type: UiScrollArea, content: ./Rows, viewSize: [4, 2], contentSize: [4, 6], horizontal: false,
              vertical: true, inertia: false, elastic: false, wheelStep: 1, decelerationRate: 0.2, elasticity: 0.2 }
        children:
          - name: Rows
            position: [-2, 1]
)";
  rt::Scene* scene = rt::SceneLoader::Load("menu");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(rt::SceneLoader::TakeErrorCount(), 0);
  Object* menu = scene->FindRoot("Menu");
  auto* sound = menu->Find("Sound")->Get<rt::UiToggle>();
  auto* music = menu->Find("Music")->Get<rt::UiToggle>();
  // Sound is the message target of Music in the file. The listener is added in code, before the
  // tap that sends "Clicked".
  sound->Obj().Add<test::Listener>();
  Step();
  EXPECT_TRUE(menu->Find("Sound/Mark")->ActiveSelf());
  EXPECT_FALSE(menu->Find("Music/Mark")->ActiveSelf());
  // Taps Music. It comes on and the group turns Sound off; only Music has a click message, so the
  // log gets one entry.
  Down(1, 2);
  Up(1, 2);
  EXPECT_TRUE(music->IsOn());
  EXPECT_FALSE(sound->IsOn()) << "the group was read from the file";
  EXPECT_EQ(test::Heard(), std::vector<std::string>{"Music>Clicked"});

  EXPECT_EQ(menu->Find("Name/Caption")->Get<rt::Label>()->Text(), "Name");
  Down(0, 0);
  Up(0, 0);
  // Seven letters against a maxLength of 3 leave "Peb".
  rt::Input::PushText("Pebbles");
  Step();
  EXPECT_EQ(menu->Find("Name")->Get<rt::UiInputField>()->Text(), "Peb");

  auto* list = menu->Find("List")->Get<rt::UiScrollArea>();
  EXPECT_EQ(list->Content(), menu->Find("List/Rows"));
  // The file gives the mask no size; it takes the 4 by 2 of the scroll area's viewSize.
  EXPECT_EQ(menu->Find("List")->Get<rt::ClipMask>()->Size(), glm::vec2(4, 2));
  // The wheel acts on the area under the pointer, so the pointer goes over the list first. Content
  // 6 tall in a view of 2 leaves 4 units to scroll, and two notches of 1 cover half.
  Move(0, -2);
  rt::Input::PushWheel({{0, -2}});
  Step();
  EXPECT_FLOAT_EQ(list->Position().y, 0.5f) << "two notches of one unit, of four to scroll";
}

}  // namespace
