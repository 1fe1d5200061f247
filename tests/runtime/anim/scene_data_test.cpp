/*
 * Checks the animation components from the side of scene data: fields written and read back, rigs
 * copied, and whole templates built by rt::SceneLoader. The path is YAML to rt::Value, through a
 * field's read() into a component, and from write() back to a value. The later tests then step the
 * game to see that loaded or copied data really drives the object it belongs to.
 */
#include <gtest/gtest.h>

#include "runtime/anim/anim_support.h"
#include "runtime/anim/animator.h"
#include "runtime/anim/mesh_renderer.h"
#include "runtime/anim/particle_system.h"
#include "runtime/anim/sprite_animator.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/object.h"
#include "support/expect_errors.h"

using rt::Object;

namespace {

class AnimSceneData : public test::AnimTest {};

}  // namespace

// Automation writes fields and copies read them back; what is written must read as it was.
TEST_F(AnimSceneData, WhatIsWrittenReadsBackTheSame) {
  // A case added here needs data unlike the field's default, because the last check below compares
  // it with an untouched component.
  struct Case {
    const char* component;
    const char* field;
    const char* yaml;
  } cases[] = {
      {"SpriteAnimator", "clips",
       "[{name: blink, frames: [a, b], fps: 8, loop: once, events: [{frame: 1, name: Pop}]}, {name: fly, "
       "frames: [c]}]"},
      {"Animator", "states", R"(
walk:
  loop: true
  length: 1.5
  tracks:
    - {path: Body/Head, property: rotation.z, interp: smooth, keys: [[0, -10], [0.5, 10]]}
    - {path: Body, property: color.rgb, keys: [[0, [1, 0.5, 0.25]]]}
    - {property: sprite, keys: [[0, a], [1, b]]}
    - {path: Body, property: active, keys: [[0, true], [1, false]]}
  events: [[0.5, Footstep]]
idle: {}
)"},
      {"MeshRenderer", "vertices", "[{position: [0, 1, 2], uv: [0.5, 1], color: '#ff000080'}]"},
      {"ParticleSystem", "startLifetime", "[0.2, 0.8]"},
      {"ParticleSystem", "startSpeed", "3"},
      {"ParticleSystem", "startColor", "['#ffffff', '#102030']"},
      {"ParticleSystem", "sizeOverLifetime", "[[0, 1], [0.5, 2], [1, 0]]"},
      {"ParticleSystem", "colorOverLifetime", "[[0, '#ffffff'], [1, '#ffffff00']]"},
      {"ParticleSystem", "bursts", "[{time: 0.1, count: 5}]"},
      {"ParticleSystem", "shape", "cone"},
      {"ParticleSystem", "simulationSpace", "world"},
      {"ParticleSystem", "blend", "additive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + "." + c.field);
    // Types and fields are found by name, as scene data names them.
    const rt::ComponentType* type = rt::ComponentType::Find(c.component);
    ASSERT_NE(type, nullptr);
    Object* o = Object::Create("O");
    rt::Component* first = o->Add(*type);
    rt::Component* second = o->Add(*type);
    const rt::FieldInfo* f = type->FindField(c.field);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->read(*first, test::Yaml(c.yaml), {}), "");
    // The written form may differ from the YAML above, in layout or in how a colour is spelt. So
    // the test compares one written form with another after a second trip, not with the source
    // text.
    rt::Value written = f->write(*first);
    ASSERT_EQ(f->read(*second, written, {}), "") << written.ToString();
    EXPECT_EQ(f->write(*second).ToString(), written.ToString());
    // A reader that ignored its input would pass the comparison above, with two equal but empty
    // components. Differing from a blank one rules that out.
    rt::Value blank = f->write(*o->Add(*type));
    EXPECT_NE(written.ToString(), blank.ToString()) << "the data was read at all";
  }
}

// Tracks name parts by path, and a copy must look them up beneath itself. If it kept the
// original's Body, the original would move and the copy would stand still.
TEST_F(AnimSceneData, ACopiedRigAnimatesItsOwnParts) {
  Object* rig = Object::Create("Rig");
  Object* body = Object::Create("Body", rig);
  auto* animator = rig->Add<rt::Animator>();
  ASSERT_EQ(test::ReadField(*animator, "states",
                            "bob: {tracks: [{path: Body, property: position.y, keys: [[0, 0], [1, 1]]}]}"),
            "");
  ASSERT_EQ(test::ReadField(*animator, "autoPlay", "bob"), "");
  // The copy is enabled with its states and autoPlay already in place, so it starts by itself.
  // After 30 steps it is half way from 0 to 1.
  Object* copy = Object::Instantiate(*rig);
  Step(30);
  EXPECT_NEAR(copy->Find("Body")->LocalPosition().y, 0.5f, 1e-4f) << "the copy plays on enable";
  EXPECT_FLOAT_EQ(body->LocalPosition().y, 0)
      << "the original (enabled before it had a state to play) is not moved by the copy";
}

TEST_F(AnimSceneData, ACharacterTemplateLoadsAndPlaysAsWritten) {
  // Registered before the object is built, because Head starts its clip by itself.
  for (auto name : {"cat_head", "cat_blink", "cat_body"}) sprites.Add(name);
  Object* cat = rt::SceneLoader::BuildObject(test::Yaml(R"(
name: Cat
components:
  - type: Animator
    autoPlay: idle
    states:
      idle:
        loop: true
        tracks:
          - {path: Body, property: scale.y, interp: smooth, keys: [[0, 1], [0.5, 1.05], [1, 1]]}
      cheer:
        tracks:
          - {path: Body/Head, property: position.y, keys: [[0, 1], [0.25, 1.4], [0.5, 1]]}
children:
  - name: Body
    children:
      - name: Head
        position: [0, 1, 0]
        components:
          - type: SpriteAnimator
            autoPlay: blink
            clips:
              - {name: blink, frames: [cat_head, cat_blink], fps: 2}
)"));
  ASSERT_NE(cat, nullptr);
  // Nothing may be pending here, so that the count of 1 further down belongs to the second
  // template alone.
  EXPECT_EQ(rt::SceneLoader::TakeErrorCount(), 0);
  auto* animator = cat->Get<rt::Animator>();
  // Half a second is the peak of idle's smooth curve, 1.05, and at 2 frames a second also the
  // moment the head changes to its second frame. Two animators on different levels run side by
  // side.
  Step(30);
  EXPECT_EQ(animator->CurrentState(), "idle");
  EXPECT_NEAR(cat->Find("Body")->LocalScale().y, 1.05f, 1e-4f);
  EXPECT_EQ(sprites.ShownOn(*cat->Find("Body/Head")), "cat_blink");
  // The length of a state that is not playing, taken from its last key.
  EXPECT_FLOAT_EQ(animator->StateLength("cheer").value_or(-1), 0.5f);

  // From here on errors are expected and collected instead of failing the test.
  test::ExpectErrors errors;
  rt::SceneLoader::BuildObject(test::Yaml(R"(
name: Dog
components:
  - type: Animator
    states:
      wag:
        tracks:
          - {path: Tail, property: rotation.q, keys: []}
)"));
  // The key list is empty but valid, so the bad property is the one error.
  EXPECT_EQ(rt::SceneLoader::TakeErrorCount(), 1);
  EXPECT_TRUE(errors.Saw("Animator.states: state 'wag': tracks: item 0: 'rotation.q' names components"))
      << errors.Errors()[0];
  EXPECT_TRUE(errors.Saw("test.yaml:8")) << "the line of the track";
}
