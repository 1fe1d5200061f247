#pragma once
/// `Kestrune::MultiPlayer::Rooms::RealTimeClient`: the outside game-services platform's real-time
/// multiplayer rooms, as the two-player match uses them. The start-up plugs in one client per
/// player (the desktop's stand-in joins two players of this process through a local hub); a
/// listener hears about its room on the main thread, later, in the order things happened.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune::MultiPlayer::Rooms {

struct Participant {
  std::string participantId;
  std::string displayName;
};

class RealTimeListener {
 public:
  virtual ~RealTimeListener() = default;
  virtual void OnRoomSetupProgress(float percent) = 0;
  /// The room with all its players is up (or could not be made).
  virtual void OnRoomConnected(bool success) = 0;
  /// This player is out of the room: it left, or the connection was lost.
  virtual void OnLeftRoom() = 0;
  virtual void OnParticipantLeft(const Participant& participant) = 0;
  virtual void OnPeersConnected(const std::vector<std::string>& participantIds) = 0;
  virtual void OnPeersDisconnected(const std::vector<std::string>& participantIds) = 0;
  virtual void OnRealTimeMessageReceived(bool isReliable, const std::string& senderId,
                                         std::string_view data) = 0;
};

class RealTimeClient {
 public:
  virtual ~RealTimeClient() = default;
  virtual bool IsRoomConnected() const = 0;
  /// Leaves the room (or the wait for one); the listener hears `OnLeftRoom` later.
  virtual void LeaveRoom() = 0;
  /// Asks for a room with `minOpponents` to `maxOpponents` other players of `variant`.
  virtual void CreateQuickGame(int minOpponents, int maxOpponents, int variant,
                               std::weak_ptr<RealTimeListener> listener) = 0;
  /// Sends `data` to every other participant of the room.
  virtual void SendMessageToAll(bool reliable, std::string_view data) = 0;
  /// The room's participants, in the room's order; empty outside a room.
  virtual std::vector<Participant> GetConnectedParticipants() const = 0;
  /// This player's own participant; none outside a room.
  virtual std::optional<Participant> GetSelf() const = 0;
};

}  // namespace Kestrune::MultiPlayer::Rooms
