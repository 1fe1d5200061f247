// The two-player match protocol: states, the ready handshake, finishing and the rematch.
#include "meta/multiplayer/match_impl_base.h"

#include "app/debugger.h"
#include "app/task_manager.h"

namespace Kestrune::MultiPlayer {

using Kestrune::Diagnostics::Debugger;

namespace {

// A ready callback deferred to the next frame waits this many frames.
constexpr int kNextFrame = 1;

}  // namespace

std::string PacketName(std::uint8_t cmd) {
  switch (static_cast<PACKET>(cmd)) {
    case PACKET::READY:
      return "READY";
    case PACKET::PLAY:
      return "PLAY";
    case PACKET::FIN:
      return "FIN";
    case PACKET::REQFIN:
      return "REQFIN";
    case PACKET::REMATCH:
      return "REMATCH";
  }
  // The switch has no default, so a byte outside the enum ends up here; 9 gives "9".
  return std::to_string(cmd);
}

std::string StateName(MatchImplBase::STATE state) {
  // The state's numeric value is the index, so the names must stay in the order of STATE, from
  // NONE at 0 to REMATCH at 6.
  static constexpr const char* kNames[] = {"NONE", "OPEN", "OPENED", "READY", "PLAY", "FIN", "REMATCH"};
  return kNames[static_cast<int>(state)];
}

MatchImplBase::MatchImplBase() {
  // The member names must match those that Ready writes and OnRecvInternal looks up. Both are
  // Object, so the game can put a value of any kind in either.
  registry_.Register({kReadyPacketClass,
                      kLibrary,
                      {{"userData", Nrbf::MemberKind::Object}, {"message", Nrbf::MemberKind::Object}}});
}

void MatchImplBase::RegisterMessage(Nrbf::ClassShape shape) {
  Debugger::Assert(shape.name != kReadyPacketClass,
                   "MatchImplBase.RegisterMessage : the ready record is no game message");
  // Registering a name again replaces its shape, so letting this one through would overwrite the
  // layout that the handshake depends on.
  if (shape.name != kReadyPacketClass) registry_.Register(std::move(shape));
}

void MatchImplBase::SetState(STATE state) {
  rt::log::Info("Match101.Set state called : {}->{}", StateName(state_), StateName(state));
  state_ = state;
}

void MatchImplBase::Open(int gameVariant, OpenCallback callback) {
  Debugger::Assert(state_ == STATE::NONE, "Match101.Open state:" + StateName(state_));
  Debugger::Assert(static_cast<bool>(callback), "Match101.Open callback is null");
  // The generation moves on before OpenImpl runs, so timers set there belong to the new match and
  // those left from an earlier one are dropped.
  ++generation_;
  openCallback_ = std::move(callback);
  // The callback and the OPEN state are in place before the transport starts, because
  // OnOpenInternal checks both and a transport may answer from inside OpenImpl.
  SetState(STATE::OPEN);
  OpenImpl(gameVariant);
}

void MatchImplBase::OnOpenInternal(bool success) {
  Debugger::Assert(state_ == STATE::OPEN, "Match101.OnOpenInternal state: " + StateName(state_));
  Debugger::Assert(static_cast<bool>(openCallback_), "MatchImplBase.OnOpenInternal : openCallback is null");
  if (state_ != STATE::OPENED) SetState(success ? STATE::OPENED : STATE::NONE);
  // The callback is taken out before it is called, so it runs once and may store a new one by
  // calling back into the match.
  auto callback = std::exchange(openCallback_, nullptr);
  if (callback) callback(success);
}

void MatchImplBase::Ready(Value userData, Value pkt, ReadyCallback callback) {
  Debugger::Assert(state_ > STATE::OPEN, "Match101.Ready state:" + StateName(state_));
  Debugger::Log("Match101.Ready called " + StateName(state_));
  if (!me_) me_.emplace();
  me_->userData = userData;
  me_->ready = true;
  Send(PACKET::READY,
       Nrbf::MakeRecord(kReadyPacketClass, {{"userData", std::move(userData)}, {"message", std::move(pkt)}}));
  SetState(STATE::READY);
  readyCallback_ = std::move(callback);
  // The side that becomes ready second starts play here, because the opponent's READY has already
  // been handled. If this side is first, OnRecvInternal starts play when that READY arrives. The
  // state becomes PLAY at once, but the callback waits a frame and so never runs inside Ready.
  if (opponent_ && opponent_->ready) {
    SetState(STATE::PLAY);
    AfterFrames(kNextFrame, [this] {
      // Another READY arriving during the waiting frame can already have taken the callback in
      // OnRecvInternal.
      if (!readyCallback_ || !opponent_) return;
      auto callback = std::exchange(readyCallback_, nullptr);
      callback(*opponent_, opponentReadyMessage_);
    });
  }
}

bool MatchImplBase::SendPlay(const Value& msg) {
  // The encoded bytes serve only as a test and are discarded. An unregistered class is thus
  // refused even over a transport that does not encode, such as the loopback.
  if (!Encode(PACKET::PLAY, msg)) return false;
  Send(PACKET::PLAY, msg);
  return true;
}

void MatchImplBase::Send(PACKET cmd, const Value& msg) {
  Debugger::Log("Match101.Send : cmd(" + PacketName(static_cast<std::uint8_t>(cmd)) + "), msg type" +
                Nrbf::TypeName(msg));
  SendInternalImpl(cmd, msg);
}

void MatchImplBase::Fin(const Value& pkt) {
  Debugger::Assert(state_ == STATE::PLAY, "Match101.Fin state is not PLAY : " + StateName(state_));
  Debugger::Log("Match101.Fin isMaster(" + std::string(isMaster_ ? "True" : "False") + "), pkt(" +
                Nrbf::TypeName(pkt) + ")");
  // Only the master ends the game. The other side stays in PLAY after its REQFIN until the
  // master's FIN comes back with the same payload. If both finish at once, the master is already
  // in FIN when the REQFIN arrives, and OnRecvInternal only logs it.
  if (isMaster_) {
    // FIN goes out before the local finish, since an OnFin listener may call ReMatch at once and
    // its REMATCH must not overtake the FIN.
    Send(PACKET::FIN, pkt);
    FinInternal(pkt);
  } else {
    Send(PACKET::REQFIN, pkt);
  }
}

void MatchImplBase::FinInternal(const Value& msg) {
  Debugger::Assert(state_ == STATE::PLAY, "Match101.FinInternal state is not PLAY : " + StateName(state_));
  // The state changes before the event is raised, so a listener can call ReMatch, which expects
  // FIN.
  SetState(STATE::FIN);
  OnFin.Raise(msg);
}

void MatchImplBase::ReMatch(bool answer, RematchCallback callback) {
  Debugger::Assert(state_ == STATE::FIN, "Match101.ReMatch state is not FIN : " + StateName(state_));
  Debugger::Log("Match101.ReMatch , state " + StateName(state_));
  SetState(STATE::REMATCH);
  int mine = answer ? kAnswerYes : kAnswerNo;
  if (!me_) me_.emplace();
  me_->rematchAnswer = mine;
  rematchCallback_ = std::move(callback);
  // The payload has to be exactly a 32-bit integer, the only type that PayloadFits accepts for
  // REMATCH.
  Send(PACKET::REMATCH, std::int32_t{mine});
  // The opponent may have answered first, while this side was still in FIN. Otherwise the rematch
  // is finished by OnRecvInternal when the answer arrives.
  if (opponent_ && (opponent_->rematchAnswer == kAnswerYes || opponent_->rematchAnswer == kAnswerNo))
    FinishRematch();
}

void MatchImplBase::FinishRematch() {
  // This must be worked out before InitUser sets the answers back to 0. Answers 1 and 1 give true,
  // 1 and 2 give false; the state returns to OPENED either way.
  bool again = me_ && opponent_ && me_->rematchAnswer == kAnswerYes && opponent_->rematchAnswer == kAnswerYes;
  SetState(STATE::OPENED);
  // The marks are cleared before the callback runs, because a callback that calls Ready would
  // otherwise have its new ready mark wiped.
  InitUser();
  auto callback = std::exchange(rematchCallback_, nullptr);
  if (callback) callback(again);
}

void MatchImplBase::Close(bool opponent) {
  Debugger::Log("Match101.Close called " + StateName(state_));
  // A transport's notice that the room was left can lead back here during a close; the state is
  // NONE by then, so OnClose is not raised twice.
  if (state_ == STATE::NONE) return;
  ++generation_;
  SetState(STATE::NONE);
  // A pending open is answered with false below, while pending ready and rematch callbacks are
  // dropped without a call.
  auto open = std::exchange(openCallback_, nullptr);
  readyCallback_ = nullptr;
  rematchCallback_ = nullptr;
  if (open) open(false);
  OnClose.Raise(opponent);
  CloseImpl(opponent);
}

void MatchImplBase::InitUser() {
  Debugger::Assert(me_.has_value(), "Match101.InitUser :: Me. is null");
  // The protocol reports a missing opponent with the same text as a missing self.
  Debugger::Assert(opponent_.has_value(), "Match101.InitUser :: Me. is null");
  // Only the handshake marks are cleared; user data and the opponent's last ready message stay.
  for (auto* user : {&me_, &opponent_}) {
    if (!*user) continue;
    (*user)->ready = false;
    (*user)->rematchAnswer = 0;
  }
}

void MatchImplBase::AfterFrames(int frames, std::function<void()> act) {
  TaskManager::DoNextFrame(
      [this, life = std::weak_ptr<int>(life_), generation = generation_, act = std::move(act)] {
        // The life check must come first, because generation_ is read through this, which dangles
        // once the object is destroyed. Work scheduled in generation 2 is dropped after a Close
        // has made it 3.
        if (!life.expired() && generation == generation_) act();
      },
      frames);
}

void MatchImplBase::AfterSeconds(float seconds, std::function<void()> act) {
  TaskManager::DoSecondsAfter(
      [this, life = std::weak_ptr<int>(life_), generation = generation_, act = std::move(act)] {
        if (!life.expired() && generation == generation_) act();
      },
      seconds);
}

void MatchImplBase::OpenImpl(int) { Debugger::Assert(false, "MatchImplBase.OpenImpl called"); }
void MatchImplBase::CloseImpl(bool) { Debugger::Assert(false, "MatchImplBase.CloseImpl called"); }
void MatchImplBase::SendInternalImpl(PACKET, const Value&) {
  Debugger::Assert(false, "MatchImplBase.SendInternalImpl called");
}

// OnRecvInternal unpacks payloads with std::get and dereferences the ready record's members
// unchecked, so a message off the wire must pass here first.
bool MatchImplBase::PayloadFits(PACKET cmd, const Value& msg) const {
  auto* record = std::get_if<std::shared_ptr<const Nrbf::Record>>(&msg);
  bool fits = false;
  switch (cmd) {
    case PACKET::READY:
      fits = record && *record && (*record)->className == kReadyPacketClass;
      break;
    case PACKET::PLAY:
    case PACKET::FIN:
    case PACKET::REQFIN:
      fits = record && *record && (*record)->className != kReadyPacketClass &&
             registry_.Find((*record)->className);
      break;
    case PACKET::REMATCH: {
      auto* answer = std::get_if<std::int32_t>(&msg);
      fits = answer && (*answer == kAnswerYes || *answer == kAnswerNo);
      break;
    }
  }
  if (!fits)
    Debugger::LogWarning("MatchImplBase.OnRecv : dropped " + PacketName(static_cast<std::uint8_t>(cmd)) +
                         " carrying " + Nrbf::TypeName(msg));
  return fits;
}

std::optional<std::string> MatchImplBase::Encode(PACKET cmd, const Value& msg) const {
  auto payload = Nrbf::Write(msg, registry_);
  if (!payload) return std::nullopt;
  // The command byte leads and the payload follows, so a REMATCH starts with byte 5. OnWireMessage
  // splits it the same way.
  std::string bytes(1, static_cast<char>(cmd));
  bytes += *payload;
  return bytes;
}

void MatchImplBase::OnWireMessage(std::string_view bytes) {
  if (bytes.empty()) {
    Debugger::LogWarning("MatchImplBase.OnRecv : dropped an empty message");
    return;
  }
  auto cmd = static_cast<std::uint8_t>(bytes[0]);
  // The range test relies on the commands being contiguous from 1 to 5; 0 and 6 are both refused
  // before the payload is decoded.
  if (cmd < static_cast<std::uint8_t>(PACKET::READY) || cmd > static_cast<std::uint8_t>(PACKET::REMATCH)) {
    Debugger::Assert(false, "Match101.OnReceive Unknown command : " + std::to_string(cmd));
    return;
  }
  std::string why;
  auto msg = Nrbf::Read(bytes.substr(1), registry_, &why);
  if (!msg) {
    Debugger::LogWarning("MatchImplBase.OnRecv : dropped " + PacketName(cmd) + " that does not read: " + why);
    return;
  }
  if (!PayloadFits(static_cast<PACKET>(cmd), *msg)) return;
  OnRecvInternal(static_cast<PACKET>(cmd), *msg);
}

void MatchImplBase::OnRecvInternal(PACKET cmd, const Value& msg) {
  Debugger::Log("Match101.OnRecvInternal : " + PacketName(static_cast<std::uint8_t>(cmd)));
  switch (cmd) {
    case PACKET::READY: {
      auto& packet = std::get<std::shared_ptr<const Nrbf::Record>>(msg);
      Debugger::Assert(me_.has_value(), "OnRealTimeMessageReceived.PACKET.READY me null");
      Debugger::Assert(opponent_.has_value(), "OnRealTimeMessageReceived.PACKET.READY opponent null");
      Debugger::Assert(state_ == STATE::OPENED || state_ == STATE::READY,
                       "OnRealTimeMessageReceived opened nor ready" + StateName(state_));
      if (!opponent_) opponent_.emplace();
      opponent_->ready = true;
      opponent_->userData = *packet->Find("userData");
      opponentReadyMessage_ = *packet->Find("message");
      // This side was ready first and its callback is waiting, so play starts now. Otherwise the
      // stored data and message wait for Ready to pick them up.
      if (me_ && me_->ready) {
        Debugger::Assert(static_cast<bool>(readyCallback_),
                         "OnRealTimeMessageReceived.readycallback is null");
        SetState(STATE::PLAY);
        auto callback = std::exchange(readyCallback_, nullptr);
        if (callback) callback(*opponent_, opponentReadyMessage_);
      }
      break;
    }
    case PACKET::PLAY:
      OnRecv.Raise(msg);
      break;
    case PACKET::FIN:
      Debugger::Assert(!isMaster_, "Match101.OnRealTimeMessageReceived : FIN received by the master");
      FinInternal(msg);
      break;
    case PACKET::REQFIN:
      Debugger::Assert(isMaster_, "Match101.OnRealTimeMessageReceived : REQFIN received by the other side");
      // A request that arrives after the master has finished is only logged; in PLAY, Fin sends
      // the requester's payload back as FIN.
      if (state_ == STATE::PLAY)
        Fin(msg);
      else
        rt::log::Warning("Match101.OnRealTimeMessageReceived : packet.reqfin dupplicated{}",
                         StateName(state_));
      break;
    case PACKET::REMATCH: {
      Debugger::Assert(state_ == STATE::FIN || state_ == STATE::REMATCH,
                       "Match101.OnRecv[Packet.REMATCH] state : " + StateName(state_));
      int answer = std::get<std::int32_t>(msg);
      if (!opponent_) opponent_.emplace();
      opponent_->rematchAnswer = answer;
      // An answer of 0 means this side has not answered yet, and ReMatch will finish later. A no
      // is 2, so it counts as answered.
      if (me_ && me_->rematchAnswer != 0) FinishRematch();
      break;
    }
  }
}

}  // namespace Kestrune::MultiPlayer
