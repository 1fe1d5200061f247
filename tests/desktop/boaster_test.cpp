// Posting to the social network over the desktop's stand-in, as a screen would: readiness, the
// share, the upload and the like, and every way that they fail.
#include "meta/social/boaster.h"

#include <gtest/gtest.h>

#include "app/debugger.h"
#include "desktop/desktop_social.h"
#include "runtime/core/log.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace Kestrune::SocialAPI {
namespace {

constexpr int kSettle = 40;  // frames: every answer of a whole post is in

class BoasterTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The marks such as socialInit and socialDone are static and would carry over from the test
    // before.
    Boaster::Reset();
    network = std::make_shared<DesktopSocial>();
    SocialNetwork::Install(network);
    Diagnostics::Debugger::SetEnableLocalLog(true);
    // The sink appends to a member of this fixture, so TearDown has to remove it before the
    // fixture is gone.
    sink = rt::log::AddSink(
        [this](rt::log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
  }
  void TearDown() override {
    rt::log::RemoveSink(sink);
    Diagnostics::Debugger::SetEnableLocalLog(false);
    SocialNetwork::Install(nullptr);
    Boaster::Reset();
    EngineTest::TearDown();
  }
  // Runs `start` with a callback and settles; answers what the callback got, if it was called.
  template <class Start>
  std::optional<bool> Run(Start start) {
    // The callback shares ownership of the answer, so one that comes after this function has
    // returned still writes to living memory. An empty result means that the callback was not
    // called within the settling frames.
    auto answer = std::make_shared<std::optional<bool>>();
    start([answer](bool ok) { *answer = ok; });
    Step(kSettle);
    return *answer;
  }
  std::optional<bool> Ready() {
    return Run([](auto cb) { Boaster::SocialReadyToPublish(cb); });
  }

  std::shared_ptr<DesktopSocial> network;
  std::string logged;
  int sink = 0;
};

TEST_F(BoasterTest, ReadinessSignsInOnceAndThenAnswersAtOnce) {
  EXPECT_FALSE(Boaster::isPermissionExist(Boaster::kPublishPermission));
  EXPECT_EQ(Ready(), true);
  EXPECT_TRUE(Boaster::socialInit);
  EXPECT_TRUE(Boaster::isPermissionExist("publish_actions"));
  EXPECT_TRUE(Boaster::isPermissionExist("public_profile"));
  // Requests and sign-ins are added up, so that one comparison shows that the second call used
  // neither.
  int requests = network->Requests() + network->SignIns();

  std::optional<bool> second;
  Boaster::SocialReadyToPublish([&](bool ok) { second = ok; });
  EXPECT_EQ(second, true);  // inside the call, without the network
  EXPECT_EQ(network->Requests() + network->SignIns(), requests);
}

TEST_F(BoasterTest, TheSignInAnswerWithItsCredentialsIsNeverLogged) {
  EXPECT_EQ(Ready(), true);
  EXPECT_NE(logged.find("Social.Login result:"), std::string::npos);
  EXPECT_EQ(logged.find(DesktopSocial::kToken), std::string::npos);
  // The names of the permissions may be logged and must be there, which also proves that the token
  // is missing from a log that was really written.
  EXPECT_NE(logged.find("permissionList : public_profile, publish_actions"), std::string::npos);
}

TEST_F(BoasterTest, AWithheldPermissionIsAskedForOnceMore) {
  // The first sign-in comes back without the publish permission and the second grants it, which
  // makes two sign-ins and a true answer.
  network->behaviour.withholdPublishSignIns = 1;
  EXPECT_EQ(Ready(), true);
  EXPECT_EQ(network->SignIns(), 2);
  EXPECT_TRUE(Boaster::socialInit);
}

struct Refusal {
  const char* what;
  DesktopSocial::Behaviour behaviour;
  bool assertion;  // the permission list that does not read is reported
};

// Each way of not getting ready answers false, in time, and leaves the ready mark clear.
TEST_F(BoasterTest, EveryRefusalAnswersFalseAndLeavesTheMarkClear) {
  // The 100 withheld sign-ins are more than the code asks for, so that case ends by giving up and
  // not by a late grant.
  const Refusal cases[] = {
      {"refused sign-in", {.refuseSignIn = true}, false},
      {"permission still withheld", {.withholdPublishSignIns = 100}, false},
      {"list without data", {.listWithoutData = true}, true},
  };
  for (auto& c : cases) {
    Boaster::Reset();
    // A new network for each case starts its sign-in count at zero, and the reset above clears the
    // ready mark of the case before.
    network = std::make_shared<DesktopSocial>();
    network->behaviour = c.behaviour;
    SocialNetwork::Install(network);
    test::ExpectErrors errors;
    EXPECT_EQ(Ready(), false) << c.what;
    EXPECT_FALSE(Boaster::socialInit) << c.what;
    EXPECT_EQ(!errors.Errors().empty(), c.assertion) << c.what;
    if (c.assertion)
      EXPECT_EQ(network->SignIns(), 1) << "a list that does not read revokes nothing and asks no more";
    // The plus turns each lambda into a plain function pointer. The three then have one type,
    // which the braced list needs. Since the mark is still clear, every post has to try for
    // readiness again and answers false with it.
    for (auto& start :
         {+[](Boaster::Callback cb) { Boaster::SocialPost("m", "p", cb); },
          +[](Boaster::Callback cb) { Boaster::SocialPostImage(Boaster::Picture{"shot", "png"}, "m", cb); },
          +[](Boaster::Callback cb) { Boaster::SocialLikePage("page", cb); }})
      EXPECT_EQ(Run(start), false) << c.what;
  }
}

TEST_F(BoasterTest, AShareIsPostedUnlessThePlayerCancelsIt) {
  // Nothing signs in beforehand: the post gets itself ready first, which is why Run has to wait
  // for the whole chain of answers.
  EXPECT_EQ(Run([](auto cb) { Boaster::SocialPost("I cleared level 12!", "https://pic/12.png", cb); }), true);
  ASSERT_EQ(network->Posts().size(), 1U);
  EXPECT_EQ(network->Posts()[0], "I cleared level 12! | https://pic/12.png");

  network->behaviour.cancelShare = true;
  EXPECT_EQ(Run([](auto cb) { Boaster::SocialPost("again", "x", cb); }), false);
  // The cancelled share adds nothing to the posts, so the count stays at the one from before.
  EXPECT_EQ(network->Posts().size(), 1U);
}

TEST_F(BoasterTest, APictureIsUploadedOnlyWhenTheAnswerNamesIt) {
  EXPECT_EQ(Run([](auto cb) { Boaster::SocialPostImage(Boaster::Picture{"board", "\x89PNG"}, "look", cb); }),
            true);
  ASSERT_EQ(network->Uploads().size(), 1U);
  // The picture is called "board"; the ending is added on the way to the network.
  EXPECT_EQ(network->Uploads()[0].fileName, "board.png");
  EXPECT_EQ(network->Uploads()[0].contentType, "image/png");
  EXPECT_EQ(network->Uploads()[0].message, "look");
  EXPECT_TRUE(Boaster::socialDone);

  // An answer without an id counts as a failed upload, even though the network did answer, and
  // sets the cancel mark.
  network->behaviour.uploadWithoutId = true;
  EXPECT_EQ(Run([](auto cb) { Boaster::SocialPostImage(Boaster::Picture{"board", "png"}, "look", cb); }),
            false);
  EXPECT_TRUE(Boaster::socialCancel);

  test::ExpectErrors errors;
  std::optional<bool> none;
  // With no picture the callback gets its false inside the call, before any frame has run and with
  // an error in the log.
  Boaster::SocialPostImage(std::nullopt, "look", [&](bool ok) { none = ok; });
  EXPECT_EQ(none, false);
  EXPECT_TRUE(errors.Saw("SocialPostImage Fail : image is null"));
}

TEST_F(BoasterTest, ALikeThatEndsInAnErrorIsNoLike) {
  EXPECT_EQ(Run([](auto cb) { Boaster::SocialLikePage("https://page", cb); }), true);
  EXPECT_EQ(network->Likes(), std::vector<std::string>{"https://page"});
  // The like now ends in an error, and that must reach the caller as false and not as a finished
  // like.
  network->behaviour.failLike = true;
  EXPECT_EQ(Run([](auto cb) { Boaster::SocialLikePage("https://page", cb); }), false);
}

TEST_F(BoasterTest, MicroblogNeverAnswersAndTheOldHooksOnlySetMarks) {
  // An empty answer after the settling frames: the callback is not called at all, so a caller must
  // not wait for it.
  EXPECT_EQ(Run([](auto cb) { Boaster::Microblog("hi", cb); }), std::nullopt);
  Boaster::socialComposerCompleted(false);
  EXPECT_TRUE(Boaster::socialCancel);
  Boaster::socialDialogCompletedWithUrl("u");
  EXPECT_TRUE(Boaster::socialDone);
  Boaster::microblogSheetCompleted(true);
  EXPECT_TRUE(Boaster::blogDone);
  // Sets the cancel mark although the line before has just set the done mark; the two marks are
  // separate fields.
  Boaster::microblogPostFailed("e");
  EXPECT_TRUE(Boaster::blogCancel);
  EXPECT_NE(logged.find("socialComposerCompletedEvent did succeed: False"), std::string::npos);
  EXPECT_NE(logged.find("microblogPostFailed : e"), std::string::npos);
}

}  // namespace
}  // namespace Kestrune::SocialAPI
