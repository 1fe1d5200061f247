#pragma once
/// `Kestrune::MultiPlayer::MatchImplBase`: one side of the two-player match protocol, over a
/// transport that the derived class supplies.
///
/// A match goes NONE -> `Open` -> OPEN -> a room with one opponent -> OPENED (else back to NONE)
/// -> `Ready` -> READY -> both ready -> PLAY (game messages both ways) -> `Fin` -> FIN ->
/// `ReMatch` -> REMATCH -> both answered -> OPENED with the users reset, from where a yes from both
/// plays again with `Ready`. `Close` returns any state to NONE.
///
/// Each message is one command byte and a payload in the binary object format (nrbf.h). READY
/// carries the ready record, REMATCH a 32-bit 1 (yes) or 2 (no), and PLAY, FIN and REQFIN a record
/// of a class that the game registered with `RegisterMessage`. A message that is empty, does not
/// decode, or carries the wrong payload for its command is logged and dropped. A step taken in the
/// wrong state or on the wrong side is reported as an assertion and then taken anyway, as the
/// protocol's peers expect. Each `Open` and each `Close` starts a new generation; answers that a
/// transport holds back (timers, queued replies) belong to one generation and are dropped when it
/// is over, so a closed match never reopens by itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "meta/multiplayer/nrbf.h"
#include "runtime/core/event.h"

namespace Kestrune::MultiPlayer {

enum class PACKET : std::uint8_t { READY = 1, PLAY = 2, FIN = 3, REQFIN = 4, REMATCH = 5 };

/// The command's name as logged ("READY"), or its number for a byte that names none.
std::string PacketName(std::uint8_t cmd);

/// One player of a match: its user data, whether it is ready, its rematch answer.
struct MatchUser {
  Nrbf::Value userData;
  bool ready = false;
  int rematchAnswer = 0;  // 0 not answered, 1 yes, 2 no
};

class MatchImplBase {
 public:
  enum class STATE { NONE = 0, OPEN = 1, OPENED = 2, READY = 3, PLAY = 4, FIN = 5, REMATCH = 6 };
  using Value = Nrbf::Value;

  using User = MatchUser;

  using OpenCallback = std::function<void(bool opened)>;
  using ReadyCallback = std::function<void(const User& opponent, const Value& message)>;
  using RematchCallback = std::function<void(bool again)>;

  /// The ready record's class and the library that the protocol's own classes live in.
  static constexpr const char* kReadyPacketClass = "Kestrune.MultiPlayer.MatchImplBase+ReadyPacket";
  static constexpr const char* kLibrary =
      "PebbloMatch, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr int kAnswerYes = 1;
  static constexpr int kAnswerNo = 2;

  MatchImplBase();
  virtual ~MatchImplBase() = default;
  MatchImplBase(const MatchImplBase&) = delete;
  MatchImplBase& operator=(const MatchImplBase&) = delete;

  /// The transport's full type name, as logged.
  virtual std::string TypeName() const = 0;

  /// Lets records of `shape`'s class travel as PLAY, FIN and REQFIN payloads.
  void RegisterMessage(Nrbf::ClassShape shape);
  const Nrbf::Registry& Registry() const { return registry_; }

  STATE State() const { return state_; }
  bool IsMaster() const { return isMaster_; }
  void SetIsMaster(bool master) { isMaster_ = master; }
  std::optional<User>& Me() { return me_; }
  std::optional<User>& Opponent() { return opponent_; }
  const Value& OpponentReadyMessage() const { return opponentReadyMessage_; }

  /// Opens a room with one opponent; `callback` tells whether it opened. Asserts state NONE.
  void Open(int gameVariant, OpenCallback callback);
  /// Announces this side ready with `userData` and the ready message `pkt`; `callback` gets the
  /// opponent and its ready message once both are ready. Asserts a state above OPEN.
  void Ready(Value userData, Value pkt, ReadyCallback callback);
  /// Sends a game message as PLAY; false when it could not be written (an unregistered class).
  bool SendPlay(const Value& msg);
  /// Finishes the game: the master sends FIN and finishes, the other side sends REQFIN and waits
  /// for the master's FIN. Asserts state PLAY.
  void Fin(const Value& pkt);
  /// Answers the rematch; `callback` tells whether both said yes. Asserts state FIN.
  void ReMatch(bool answer, RematchCallback callback);
  /// Closes the match; `opponent` true means the opponent left. Nothing happens in state NONE.
  void Close(bool opponent);
  /// Asserts that both users exist and clears their ready marks and rematch answers.
  void InitUser();

  rt::Event<const Value&> OnRecv;
  rt::Event<const Value&> OnFin;
  rt::Event<bool> OnClose;

 protected:
  virtual void OpenImpl(int gameVariant);
  virtual void CloseImpl(bool opponent);
  virtual void SendInternalImpl(PACKET cmd, const Value& msg);

  /// The room opened (or not).
  void OnOpenInternal(bool success);
  /// One decoded message from the opponent, already checked against its command.
  void OnRecvInternal(PACKET cmd, const Value& msg);
  /// One message as it came off the wire: decodes and checks it, then `OnRecvInternal`; a bad
  /// one is logged and dropped.
  void OnWireMessage(std::string_view bytes);
  /// The wire form of a message; none (logged) when the payload cannot be written.
  std::optional<std::string> Encode(PACKET cmd, const Value& msg) const;
  /// Whether `msg` is a payload that `cmd` may carry; logs and answers false when not.
  bool PayloadFits(PACKET cmd, const Value& msg) const;

  /// The generation of the match now running; see the class comment.
  std::uint64_t Generation() const { return generation_; }
  void SetState(STATE state);
  /// Runs `act` after `frames` frames or `seconds` of game time, unless this side is destroyed or
  /// its match generation has moved on by then.
  void AfterFrames(int frames, std::function<void()> act);
  void AfterSeconds(float seconds, std::function<void()> act);

 private:
  void Send(PACKET cmd, const Value& msg);
  void FinInternal(const Value& msg);
  void FinishRematch();

  Nrbf::Registry registry_;
  STATE state_ = STATE::NONE;
  bool isMaster_ = false;
  std::optional<User> me_, opponent_;
  Value opponentReadyMessage_;
  OpenCallback openCallback_;
  ReadyCallback readyCallback_;
  RematchCallback rematchCallback_;
  std::uint64_t generation_ = 1;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

std::string StateName(MatchImplBase::STATE state);

}  // namespace Kestrune::MultiPlayer
