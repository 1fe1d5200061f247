// What the content check asks of components once a scene is built.
#include <gtest/gtest.h>

#include "runtime/anim/sprite_animator.h"
#include "runtime/core/recorder.h"
#include "runtime/ui/ui_item.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {
class Validate : public test::EngineTest {};
}  // namespace

TEST_F(Validate, MessagesNeedAReceiverAndClipsNeedTheirSprites) {
  rt::Object* panel = rt::Object::Create("Panel");
  panel->Add<test::Recorder>();  // receives "Ping"
  auto* item = rt::Object::Create("Button")->Add<rt::UiItem>();
  item->SetMessageTarget(panel);
  item->SetClickMessage("Ping");
  item->SetDownMessage("Pong");
  auto* lonely = rt::Object::Create("Lonely")->Add<rt::UiItem>();
  lonely->SetClickMessage("Ping");
  auto* clips = rt::Object::Create("Gem")->Add<rt::SpriteAnimator>();
  test::ExpectErrors expect;  // a clip of unknown frames is still taken; the check reports it
  clips->AddClip({"shine", {"no_such_sprite"}, 8});

  std::vector<std::string> problems;
  item->Validate(problems);
  lonely->Validate(problems);
  clips->Validate(problems);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "UiItem on Button: nothing on Panel receives 'Pong'");
  EXPECT_EQ(problems[1], "UiItem on Lonely: sends 'Ping' but has no message target");
  EXPECT_EQ(problems[2], "SpriteAnimator on Gem: clip 'shine' shows 'no_such_sprite', no such sprite");
}
