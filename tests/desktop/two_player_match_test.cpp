// Two real players of the match protocol, each over its own client of the desktop's rooms hub:
// a whole match with a rematch, the other leaving in every state, and what a peer must not get
// away with.
#include <gtest/gtest.h>

#include "desktop/local_rooms.h"
#include "meta/multiplayer/match_rooms101.h"
#include "support/engine_fixture.h"
#include "support/expect_errors.h"

namespace {

using Kestrune::MultiPlayer::MatchImplBase;
using Kestrune::MultiPlayer::PACKET;
using Kestrune::MultiPlayer::Nrbf::MakeRecord;
using Kestrune::MultiPlayer::Nrbf::MemberKind;
using Kestrune::MultiPlayer::Nrbf::Value;
using Kestrune::MultiPlayer::Rooms::MatchRooms101;
using STATE = MatchImplBase::STATE;

// Name under which both players register the move record; a move is written and read by this name.
constexpr const char* kMove = "Duel.Move";
constexpr int kVariant = 2;
constexpr int kSettle = 30;  // frames: well past the hub's delay

// One player: its side of the protocol and what it heard.
struct Player {
  // Joins the hub as a client and builds the match on top of it. The handlers capture this, so a
  // Player must stay where it was constructed.
  Player(LocalRooms& hub, const std::string& id)
      : match(MatchRooms101::Create(hub.Join(id, "player " + id))) {
    match->RegisterMessage(
        {kMove, MatchImplBase::kLibrary, {{"cell", MemberKind::Int32}, {"word", MemberKind::String}}});
    recv = match->OnRecv.Subscribe([this](const Value& v) { cells.push_back(Cell(v)); });
    fin = match->OnFin.Subscribe([this](const Value& v) { finals.push_back(Cell(v)); });
    close = match->OnClose.Subscribe([this](bool opponent) { closes.push_back(opponent); });
  }
  // Expects a record with an Int32 "cell"; another type held in the value makes std::get throw.
  static int Cell(const Value& v) {
    return std::get<std::int32_t>(
        *std::get<std::shared_ptr<const Kestrune::MultiPlayer::Nrbf::Record>>(v)->Find("cell"));
  }
  void Open() {
    // Forgets the answer of an earlier room, so an old true cannot pass for the new one.
    opened.reset();
    match->Open(kVariant, [this](bool ok) { opened = ok; });
  }
  void Ready(const std::string& name) {
    // The callback runs when the other side's READY is known, which may be inside this call if
    // that message has already arrived.
    match->Ready(name, std::string("ready " + name),
                 [this](const MatchImplBase::User& other, const Value& msg) {
                   opponentName = std::get<std::string>(other.userData);
                   opponentReady = std::get<std::string>(msg);
                 });
  }
  void Rematch(bool yes) {
    again.reset();
    match->ReMatch(yes, [this](bool both) { again = both; });
  }
  STATE State() const { return match->State(); }

  std::shared_ptr<MatchRooms101> match;
  // Empty means no answer yet, which the tests tell apart from an answer of false.
  std::optional<bool> opened, again;
  std::string opponentName, opponentReady;
  std::vector<int> cells, finals;
  // One entry per close heard: true when the opponent went, false when this side did.
  std::vector<bool> closes;
  // Declared after the lists their handlers write to, and so destroyed before them.
  rt::Event<const Value&>::Subscription recv, fin;
  rt::Event<bool>::Subscription close;
};

// The fields must match the ones registered in Player. Only the cell varies, as the mark by which
// a test recognises a move.
Value Move(int cell) { return MakeRecord(kMove, {{"cell", cell}, {"word", std::string("swap")}}); }

class TwoPlayerMatchTest : public test::EngineTest {
 protected:
  void Settle() { Step(kSettle); }
  // A opens first and therefore becomes the master, which tests rely on when they treat a as the
  // master and b as the other.
  void OpenBoth() {
    a.Open();
    b.Open();
    Settle();
    ASSERT_EQ(a.opened, true);
    ASSERT_EQ(b.opened, true);
  }
  void PlayBoth() {
    OpenBoth();
    a.Ready("ann");
    b.Ready("bob");
    Settle();
    ASSERT_EQ(a.State(), STATE::PLAY);
    ASSERT_EQ(b.State(), STATE::PLAY);
  }
  // The request comes from b, which is not the master, so it travels to a and back before both are
  // in FIN. The 81 ends up in the finals of both.
  void FinishBoth() {
    PlayBoth();
    b.match->Fin(Move(81));
    Settle();
    ASSERT_EQ(a.State(), STATE::FIN);
    ASSERT_EQ(b.State(), STATE::FIN);
  }

  // Declared before the players because their initialisers join it, and so destroyed after them.
  std::shared_ptr<LocalRooms> hub = LocalRooms::Create();
  Player a{*hub, "A"}, b{*hub, "B"};
};

TEST_F(TwoPlayerMatchTest, TwoPlayersOpenPlayFinishAndAgreeOnARematch) {
  OpenBoth();
  EXPECT_TRUE(a.match->IsMaster());  // asked first, so first in the room
  EXPECT_FALSE(b.match->IsMaster());

  a.Ready("ann");
  Settle();
  // Hearing that the opponent is ready does not move b out of OPENED; only its own Ready does.
  EXPECT_EQ(a.State(), STATE::READY);
  EXPECT_EQ(b.State(), STATE::OPENED);
  b.Ready("bob");
  // A's READY has already arrived, so b starts within its own call, while a has to wait for b's
  // message to cross the hub.
  EXPECT_EQ(b.State(), STATE::PLAY);
  Settle();
  EXPECT_EQ(a.opponentName, "bob");
  EXPECT_EQ(a.opponentReady, "ready bob");
  EXPECT_EQ(b.opponentName, "ann");
  EXPECT_EQ(b.opponentReady, "ready ann");
  EXPECT_EQ(a.State(), STATE::PLAY);

  a.match->SendPlay(Move(3));
  b.match->SendPlay(Move(4));
  a.match->SendPlay(Move(5));
  Settle();
  // A player hears only the other's moves, in the order sent; its own are not echoed back.
  EXPECT_EQ(b.cells, (std::vector<int>{3, 5}));
  EXPECT_EQ(a.cells, std::vector<int>{4});

  // The other side asks the master to finish; both finish on the master's word.
  b.match->Fin(Move(70));
  // Asking changes nothing on b's side until the master's answer arrives.
  EXPECT_EQ(b.State(), STATE::PLAY);
  Settle();
  EXPECT_EQ(a.finals, std::vector<int>{70});
  EXPECT_EQ(b.finals, std::vector<int>{70});
  EXPECT_EQ(a.State(), STATE::FIN);
  EXPECT_EQ(b.State(), STATE::FIN);

  a.Rematch(true);
  Settle();
  // One yes decides nothing, so a has no answer at all yet. B's yes is the second and settles it
  // for b at once; a learns of it after the hub's delay.
  EXPECT_FALSE(a.again);
  b.Rematch(true);
  EXPECT_EQ(b.again, true);
  Settle();
  EXPECT_EQ(a.again, true);
  EXPECT_EQ(a.State(), STATE::OPENED);
  EXPECT_EQ(b.State(), STATE::OPENED);

  // And again, the master finishing this time.
  a.Ready("ann");
  b.Ready("bob");
  Settle();
  ASSERT_EQ(a.State(), STATE::PLAY);
  ASSERT_EQ(b.State(), STATE::PLAY);
  a.match->Fin(Move(9));
  // The master needs nobody's word and is in FIN before b has heard of it.
  EXPECT_EQ(a.State(), STATE::FIN);
  Settle();
  EXPECT_EQ(b.finals, (std::vector<int>{70, 9}));
  EXPECT_EQ(a.finals, (std::vector<int>{70, 9}));
  EXPECT_TRUE(a.closes.empty());
  EXPECT_TRUE(b.closes.empty());
}

TEST_F(TwoPlayerMatchTest, AYesAgainstANoEndsTheRematchForBoth) {
  FinishBoth();
  a.Rematch(true);
  b.Rematch(false);
  Settle();
  EXPECT_EQ(a.again, false);
  EXPECT_EQ(b.again, false);
  for (Player* p : {&a, &b}) {
    EXPECT_EQ(p->State(), STATE::OPENED);
    // The answers and the ready flag are cleared, so the next round does not start with leftovers
    // of this one.
    EXPECT_EQ(p->match->Me()->rematchAnswer, 0);
    EXPECT_EQ(p->match->Opponent()->rematchAnswer, 0);
    EXPECT_FALSE(p->match->Opponent()->ready);
  }
}

TEST_F(TwoPlayerMatchTest, BothFinishingAtOnceOnlyWarnsTheMaster) {
  PlayBoth();
  test::ExpectErrors log;
  // A finishes at once with 1. B has not heard of it and sends its request with 2, which reaches a
  // master already in FIN: the 2 is discarded with one warning and b finishes with 1.
  a.match->Fin(Move(1));
  b.match->Fin(Move(2));
  Settle();
  EXPECT_EQ(a.State(), STATE::FIN);
  EXPECT_EQ(b.State(), STATE::FIN);
  EXPECT_EQ(b.finals, std::vector<int>{1});
  EXPECT_TRUE(log.Errors().empty());
  ASSERT_EQ(log.Warnings().size(), 1U);
  // The spelling has to match the logged text letter for letter.
  EXPECT_NE(log.Warnings()[0].find("reqfin dupplicated"), std::string::npos);
}

// How far the survivor has got when the other goes.
enum class Stage {
  // LeavingName uses these values as indexes into its table of names, so the order here and there
  // must stay the same.
  Opening,
  Opened,
  SurvivorReady,
  LeaverReady,
  Playing,
  NonMasterAskedToFinish,
  Finished,
  SurvivorAnswered,
  LeaverAnswered
};
// Closes means the leaver calls Close itself; Disconnects means the hub cuts its client off.
enum class How { Closes, Disconnects };

struct Leaving {
  Stage stage;
  bool masterLeaves;
  How how;
};

class LeavingTest : public TwoPlayerMatchTest, public testing::WithParamInterface<Leaving> {
 protected:
  // Takes the shared path and returns as soon as the wanted stage is reached. Opening, Playing and
  // NonMasterAskedToFinish return without settling, so messages are still in flight when the
  // leaver goes.
  void DriveTo(Stage stage, Player& leaver, Player& survivor) {
    if (stage == Stage::Opening) {
      a.Open();
      b.Open();
      return;  // the room's answers are still on their way
    }
    OpenBoth();
    if (stage == Stage::Opened) return;
    if (stage == Stage::SurvivorReady || stage == Stage::LeaverReady) {
      (stage == Stage::SurvivorReady ? survivor : leaver).Ready("x");
      Settle();
      return;
    }
    a.Ready("ann");
    b.Ready("bob");
    Settle();
    if (stage == Stage::Playing) {
      leaver.match->SendPlay(Move(1));  // still on its way when the leaver goes
      return;
    }
    if (stage == Stage::NonMasterAskedToFinish) {
      (a.match->IsMaster() ? b : a).match->Fin(Move(2));
      return;
    }
    // From here on the stages need a finished match, and a, as the master, can end it directly.
    a.match->Fin(Move(3));
    Settle();
    if (stage == Stage::Finished) return;
    (stage == Stage::SurvivorAnswered ? survivor : leaver).Rematch(true);
    Settle();
  }
};

TEST_P(LeavingTest, TheOtherSurvivesAndCanPlayAgain) {
  auto [stage, masterLeaves, how] = GetParam();
  Player& leaver = masterLeaves ? a : b;
  Player& survivor = masterLeaves ? b : a;
  DriveTo(stage, leaver, survivor);
  if (how == How::Closes)
    leaver.match->Close(false);
  else
    hub->Disconnect(masterLeaves ? "A" : "B");
  Settle();

  EXPECT_EQ(leaver.State(), STATE::NONE);
  EXPECT_EQ(survivor.State(), STATE::NONE);
  // The leaver hears its own close, marked false, even when the hub cut it off. The survivor hears
  // true instead.
  EXPECT_EQ(leaver.closes, std::vector<bool>{false});
  if (stage == Stage::Opening) {
    EXPECT_EQ(survivor.opened, false);  // the room never came up whole
  } else {
    EXPECT_EQ(survivor.closes, std::vector<bool>{true});
  }
  // Checks that no answer came, not that the answer was no: a yes given before the other left
  // stays unanswered.
  EXPECT_FALSE(survivor.again);

  // Both are free to meet again and play.
  leaver.closes.clear();
  survivor.closes.clear();
  // A opens first again and so is the master of the new room, whoever was left behind in the old
  // one.
  PlayBoth();
  a.match->SendPlay(Move(42));
  Settle();
  // Looks at the last cell only, since the Playing stage may already have delivered a move to b.
  EXPECT_EQ(b.cells.back(), 42);
}

// Crosses nine stages with who leaves and how, 9 x 2 x 2 = 36 cases.
std::vector<Leaving> EveryLeaving() {
  std::vector<Leaving> all;
  for (Stage s :
       {Stage::Opening, Stage::Opened, Stage::SurvivorReady, Stage::LeaverReady, Stage::Playing,
        Stage::NonMasterAskedToFinish, Stage::Finished, Stage::SurvivorAnswered, Stage::LeaverAnswered})
    for (bool master : {true, false})
      for (How how : {How::Closes, How::Disconnects}) all.push_back({s, master, how});
  return all;
}

// Builds names such as Opening_MasterLeaves_Closing. The test framework needs them unique and made
// of letters, digits and underscores.
std::string LeavingName(const testing::TestParamInfo<Leaving>& info) {
  static const char* kStages[] = {"Opening",     "Opened",           "SurvivorReady",
                                  "LeaverReady", "Playing",          "NonMasterAskedToFinish",
                                  "Finished",    "SurvivorAnswered", "LeaverAnswered"};
  return std::string(kStages[static_cast<int>(info.param.stage)]) +
         (info.param.masterLeaves ? "_MasterLeaves" : "_OtherLeaves") +
         (info.param.how == How::Closes ? "_Closing" : "_Disconnected");
}

INSTANTIATE_TEST_SUITE_P(EveryState, LeavingTest, testing::ValuesIn(EveryLeaving()), LeavingName);

// A peer's bad messages are logged and dropped; the match goes on as if they never came.
TEST_F(TwoPlayerMatchTest, BadMessagesAreDroppedAndTheMatchGoesOn) {
  PlayBoth();
  struct Case {
    const char* what;
    std::string sender;
    std::string bytes;
  };
  // Builds a message as it travels: one command byte, then the written value. The result of Write
  // is dereferenced, so the value must be one the registry can write.
  auto wire = [&](PACKET cmd, const Value& v) {
    Kestrune::MultiPlayer::Nrbf::Registry r = a.match->Registry();
    return std::string(1, static_cast<char>(cmd)) + *Kestrune::MultiPlayer::Nrbf::Write(v, r);
  };
  std::string play = wire(PACKET::PLAY, Move(5));
  // Each entry has one thing wrong: a sender who is not in the room, missing or cut-off bytes, a
  // value of the wrong kind for its command, or a rematch answer outside the accepted ones. Zero
  // is also refused, being the value that stands for no answer.
  std::vector<Case> cases = {
      {"a stranger", "Z", play},
      {"empty", "A", ""},
      {"command alone", "A", std::string(1, static_cast<char>(PACKET::PLAY))},
      {"truncated", "A", play.substr(0, play.size() - 3)},
      {"PLAY with an integer", "A", wire(PACKET::PLAY, std::int32_t{1})},
      {"PLAY with the ready record", "A",
       wire(PACKET::PLAY, MakeRecord(MatchImplBase::kReadyPacketClass, {{"userData", 1}, {"message", 2}}))},
      {"READY with a move", "A", wire(PACKET::READY, Move(1))},
      {"FIN with a text", "A", wire(PACKET::FIN, std::string("over"))},
      {"REMATCH of 3", "A", wire(PACKET::REMATCH, std::int32_t{3})},
      {"REMATCH of 0", "A", wire(PACKET::REMATCH, std::int32_t{0})},
  };
  test::ExpectErrors log;
  // Hands the bytes to B under the given sender's name without passing through a's side of the
  // protocol, so a's own state stays as it was.
  for (auto& c : cases) hub->Forge("B", c.sender, c.bytes);
  Settle();
  EXPECT_TRUE(log.Errors().empty());
  // One warning for each of the ten cases, so none is dropped silently or reported twice.
  EXPECT_EQ(log.Warnings().size(), cases.size());
  EXPECT_TRUE(b.cells.empty());
  EXPECT_EQ(b.State(), STATE::PLAY);
  // The READY carrying a move did not overwrite the name learned from the real one.
  EXPECT_EQ(b.opponentName, "ann");

  a.match->SendPlay(Move(6));
  Settle();
  EXPECT_EQ(b.cells, std::vector<int>{6});
}

// A lost READY leaves the other waiting; closing is the way out, and a new room plays.
TEST_F(TwoPlayerMatchTest, ALostMessageIsWaitedOutAndClosingRecovers) {
  OpenBoth();
  // Swallows the next message only, which is a's READY because a is the first to send.
  hub->DropMessages(1);
  a.Ready("ann");
  b.Ready("bob");
  // Set after both READY messages were sent. With the longer delay a message needs more frames to
  // arrive, hence three times the usual settling.
  hub->SetDelay(0.5);
  Step(3 * kSettle);
  EXPECT_EQ(hub->Dropped(), 1);
  // B's READY got through, so a plays; b never heard a's and stays in READY.
  EXPECT_EQ(a.State(), STATE::PLAY);
  EXPECT_EQ(b.State(), STATE::READY);
  b.match->Close(false);
  Step(3 * kSettle);
  EXPECT_EQ(a.closes, std::vector<bool>{true});
  // Back to the usual delay, since PlayBoth settles for only kSettle frames at each step.
  hub->SetDelay(LocalRooms::kDefaultDelaySeconds);
  PlayBoth();
}

}  // namespace
