// The two-player match on its loopback, driven through the facade as a game would.
#include "meta/multiplayer/match_editor101.h"

#include <gtest/gtest.h>

#include <string>

#include "meta/multiplayer/match.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace Kestrune::MultiPlayer {
namespace {

using STATE = MatchImplBase::STATE;
// Step counts frames, and sixty of them make the second that the loopback takes to answer.
constexpr int kSecond = 60;
constexpr const char* kMove = "Duel.Move";

// Gives each test a fresh loopback as the active transport behind the static Match facade. The
// tests act through the facade and use impl only to read the state.
class MatchEditorTest : public test::EngineTest {
 protected:
  // The engine comes up first and the facade is reset before the new transport goes in. The move
  // has to be registered, because a payload of an unknown class is not sent.
  void SetUp() override {
    EngineTest::SetUp();
    Match::Reset();
    impl = std::make_shared<Editor::MatchEditor101>();
    impl->RegisterMessage({kMove, MatchImplBase::kLibrary, {{"cell", Nrbf::MemberKind::Int32}}});
    Match::SetActive(impl);
  }
  void TearDown() override {
    // Taken down in the reverse order: the match goes while the engine is still there.
    Match::Reset();
    EngineTest::TearDown();
  }
  static Nrbf::Value Move(int cell) { return Nrbf::MakeRecord(kMove, {{"cell", cell}}); }
  // Brings the match to PLAY, with one second for each echo. An ASSERT returns only from this
  // helper, so a failure here is recorded but the calling test runs on.
  void OpenAndReady() {
    Match::Open(3, [](bool) {});
    Step(kSecond);
    Match::Ready(std::string("me"), std::string("hello"), [](auto&, auto&) {});
    Step(kSecond);
    ASSERT_EQ(impl->State(), STATE::PLAY);
  }

  std::shared_ptr<Editor::MatchEditor101> impl;
};

TEST_F(MatchEditorTest, OpensAfterASecondAndTheEchoIsTheOpponent) {
  // The optional tells "not answered yet" from "answered no", which a plain bool could not.
  std::optional<bool> opened;
  Match::Open(7, [&](bool ok) { opened = ok; });
  EXPECT_EQ(Match::GameVariant(), 7);
  // After 58 frames the answer is still out, and two more complete the 60. Both sides of the limit
  // are checked, so an answer that comes early fails as well.
  Step(kSecond - 2);
  EXPECT_FALSE(opened);
  EXPECT_FALSE(Match::IsOpen());
  Step(2);
  EXPECT_EQ(opened, true);
  EXPECT_TRUE(Match::IsOpen());
  EXPECT_TRUE(Match::IsMaster());

  std::optional<std::string> opponentData, readyMessage;
  // The loopback hands the player's own data and message back as the opponent's, which is why the
  // same two texts are expected in the callback.
  Match::Ready(std::string("pebblo"), std::string("go"),
               [&](const Match::User& opponent, const Nrbf::Value& msg) {
                 opponentData = std::get<std::string>(opponent.userData);
                 readyMessage = std::get<std::string>(msg);
               });
  EXPECT_EQ(impl->State(), STATE::READY);
  Step(kSecond);
  EXPECT_EQ(opponentData, "pebblo");
  EXPECT_EQ(readyMessage, "go");
  EXPECT_EQ(impl->State(), STATE::PLAY);
}

TEST_F(MatchEditorTest, PlayComesBackFinDoesNotAndTheRematchAgrees) {
  OpenAndReady();
  std::vector<int> sent, received, finished;
  // The sixth element of each event is the payload record. Find returns a pointer to the member,
  // and the cell number tells which move an event belongs to.
  auto s = Match::OnSend().Subscribe(
      [&](auto& v) { sent.push_back(std::get<std::int32_t>(*std::get<5>(v)->Find("cell"))); });
  auto r = Match::OnRecv().Subscribe(
      [&](auto& v) { received.push_back(std::get<std::int32_t>(*std::get<5>(v)->Find("cell"))); });
  auto f = Match::OnFin().Subscribe(
      [&](auto& v) { finished.push_back(std::get<std::int32_t>(*std::get<5>(v)->Find("cell"))); });
  Match::Send(Move(12));
  // Sending is reported within the call itself, while the echo arrives a second later.
  EXPECT_EQ(sent, std::vector<int>{12});
  EXPECT_TRUE(received.empty());
  Step(kSecond);
  EXPECT_EQ(received, std::vector<int>{12});

  Match::Fin(Move(99));
  EXPECT_EQ(finished, std::vector<int>{99});
  EXPECT_EQ(impl->State(), STATE::FIN);
  // Two seconds are well past the echo's delay, so a final move that did come back would show up
  // in one of the two lists.
  Step(2 * kSecond);
  EXPECT_EQ(finished.size(), 1U);
  EXPECT_EQ(received.size(), 1U);

  std::optional<bool> again;
  Match::ReMatch(true, [&](bool yes) { again = yes; });
  EXPECT_EQ(impl->State(), STATE::REMATCH);
  Step(kSecond);
  EXPECT_EQ(again, true);
  EXPECT_EQ(impl->State(), STATE::OPENED);
  // A rematch goes back to OPENED and not to PLAY: the ready flag and the opponent's answer are
  // cleared, so both sides have to get ready again.
  EXPECT_FALSE((*Match::Me())->ready);
  EXPECT_EQ((*Match::Opponent())->rematchAnswer, 0);
}

// The echo of the open, due a second later, must not reopen a match that was closed meanwhile.
TEST_F(MatchEditorTest, AnswersOfAClosedMatchAreDropped) {
  std::vector<bool> answers;
  std::vector<bool> closes;
  auto c = Match::OnClose().Subscribe([&](bool opponent) { closes.push_back(opponent); });
  Match::Open(1, [&](bool ok) { answers.push_back(ok); });
  Step(10);
  Match::Close(false);
  // Closing answers the waiting open with false at once, so its caller is not left hanging. The
  // later echo must not add a second answer.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(closes, std::vector<bool>{false});
  Step(2 * kSecond);
  EXPECT_EQ(impl->State(), STATE::NONE);
  EXPECT_EQ(answers.size(), 1U);

  // The same transport opens again after a close. The close subscription from the first match is
  // still in place and collects this match's close too.
  OpenAndReady();
  int received = 0;
  auto r = Match::OnRecv().Subscribe([&](auto&) { ++received; });
  Match::Send(Move(1));
  Match::Close(true);
  Step(2 * kSecond);
  EXPECT_EQ(received, 0);
  Match::Close(true);  // closing a closed match changes nothing
  // Three calls to Close leave two entries, each carrying the argument of the call that really
  // closed a match.
  EXPECT_EQ(closes, (std::vector<bool>{false, true}));
}

TEST_F(MatchEditorTest, WhatCannotBeWrittenIsNotSent) {
  OpenAndReady();
  int sent = 0;
  auto s = Match::OnSend().Subscribe([&](auto&) { ++sent; });
  // This class was never registered, so the write fails, the error names the class, and OnSend
  // stays silent.
  Nrbf::Value secret = Nrbf::MakeRecord("Duel.Secret", {});
  {
    test::ExpectErrors errors;
    Match::Send(secret);
    EXPECT_TRUE(errors.Saw("Duel.Secret"));
  }
  EXPECT_EQ(sent, 0);
}

TEST_F(MatchEditorTest, WithNoTransportEveryOperationAsserts) {
  Match::SetActive(nullptr);
  test::ExpectErrors errors;
  Match::Open(1, [](bool) {});
  Match::Send(Move(1));
  Match::Close(false);
  // One error for each of the three operations. The two queries below come after the count, and
  // without a transport they answer with false and an empty name.
  EXPECT_EQ(errors.Errors().size(), 3U);
  EXPECT_FALSE(Match::IsOpen());
  EXPECT_EQ(Match::TypeName(), "");
}

TEST_F(MatchEditorTest, ResettingUsersThatAreNotThereReportsBothWithTheProtocolsOneText) {
  test::ExpectErrors errors;
  Match::InitUser();  // before any room: neither user exists
  // The count is asserted first because the loop would pass on an empty list without checking
  // anything.
  ASSERT_EQ(errors.Errors().size(), 2U);
  // Assertions are written with their spaces as underscores.
  for (const std::string& line : errors.Errors())
    EXPECT_NE(line.find("Match101.InitUser_::_Me._is_null"), std::string::npos) << line;
}

}  // namespace
}  // namespace Kestrune::MultiPlayer
