#pragma once
/// `Kestrune::MultiPlayer::Match`: the game's door to the two-player match, a static facade over
/// one active transport (a `MatchImplBase`: the rooms of the game-services platform, or the
/// loopback for working without a network).
///
/// Every operation forwards to the active transport, which holds the match's state, both users
/// and the master mark; with none active an operation asserts and does nothing. The facade's own
/// events follow the active transport: `SetActive` moves them from the old one to the new one.
/// `Reset` forgets the transport and every listener, for a fresh game in the same process.
#include <memory>
#include <string>

#include "meta/multiplayer/match_impl_base.h"

namespace Kestrune::MultiPlayer {

class Match {
 public:
  using Value = Nrbf::Value;
  using User = MatchImplBase::User;

  /// Makes `impl` the active transport and hooks the facade's events onto it.
  static void SetActive(std::shared_ptr<MatchImplBase> impl);
  static MatchImplBase* Active();
  /// The active transport's full type name; empty with none.
  static std::string TypeName();

  static bool IsMaster();
  static void SetIsMaster(bool master);
  /// A state above OPEN.
  static bool IsOpen();
  static int GameVariant() { return gameVariant_; }
  static std::optional<User>* Me();
  static std::optional<User>* Opponent();

  static void Open(int gameVariant, MatchImplBase::OpenCallback callback);
  static void Ready(Value userData, Value pkt, MatchImplBase::ReadyCallback callback);
  /// Sends `msg` as PLAY, then raises `OnSend(msg)`; a message that cannot be written is logged
  /// and neither sent nor raised.
  static void Send(const Value& msg);
  static void Fin(const Value& pkt);
  static void ReMatch(bool answer, MatchImplBase::RematchCallback callback);
  static void Close(bool opponent);
  static void InitUser();

  static rt::Event<const Value&>& OnSend();
  static rt::Event<const Value&>& OnRecv();
  static rt::Event<const Value&>& OnFin();
  static rt::Event<bool>& OnClose();

  static void FireOnRecv(const Value& msg) { OnRecv().Raise(msg); }
  static void FireOnFin(const Value& msg) { OnFin().Raise(msg); }
  static void FireOnClose(bool opponent) { OnClose().Raise(opponent); }

  static void Reset();

 private:
  static MatchImplBase* Require(const char* operation);
  static inline int gameVariant_ = 0;
};

}  // namespace Kestrune::MultiPlayer
