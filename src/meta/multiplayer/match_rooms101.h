#pragma once
/// `Kestrune::MultiPlayer::Rooms::MatchRooms101`: the two-player match over real-time rooms. The
/// first participant of the room is the master. Messages are taken only from the opponent's
/// participant; one from anyone else is logged and dropped. The opponent leaving or losing its
/// connection closes the match with `OnClose(true)`; this player leaving closes it with false.
#include <memory>

#include "meta/multiplayer/match_impl_base.h"
#include "meta/multiplayer/realtime_rooms.h"

namespace Kestrune::MultiPlayer::Rooms {

class MatchRooms101 : public MatchImplBase,
                      public RealTimeListener,
                      public std::enable_shared_from_this<MatchRooms101> {
 public:
  static constexpr int kOpponents = 1;

  /// `client` is this player's door to the rooms; it must outlive nothing but its own use here.
  static std::shared_ptr<MatchRooms101> Create(std::shared_ptr<RealTimeClient> client);

  std::string TypeName() const override { return "Kestrune.MultiPlayer.Rooms.MatchRooms101"; }
  int GameVariant() const { return gameVariant_; }
  void SetGameVariant(int variant) { gameVariant_ = variant; }

  /// The sign-in result: on success makes the quick game with its own variant; asserts state OPEN.
  void OnAuthenticated(bool success);

  void OnRoomSetupProgress(float percent) override;
  void OnRoomConnected(bool success) override;
  void OnLeftRoom() override;
  void OnParticipantLeft(const Participant& participant) override;
  void OnPeersConnected(const std::vector<std::string>& participantIds) override;
  void OnPeersDisconnected(const std::vector<std::string>& participantIds) override;
  void OnRealTimeMessageReceived(bool isReliable, const std::string& senderId,
                                 std::string_view data) override;

 protected:
  void OpenImpl(int gameVariant) override;
  void CloseImpl(bool opponent) override;
  void SendInternalImpl(PACKET cmd, const Value& msg) override;

 private:
  explicit MatchRooms101(std::shared_ptr<RealTimeClient> client) : client_(std::move(client)) {}
  void CreateQuickGame();

  std::shared_ptr<RealTimeClient> client_;
  int gameVariant_ = 0;
  std::string opponentId_;
};

}  // namespace Kestrune::MultiPlayer::Rooms
