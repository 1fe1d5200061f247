#pragma once
/// `LocalRooms`: the desktop's stand-in for the game-services platform's real-time rooms. It is a
/// hub in this process that players join, each through a client of their own; two players asking
/// for a quick game of the same variant get one room, the first to ask being the room's first
/// participant. Everything a client hears comes on the main thread after the hub's delay, in the
/// order it happened, and only while the client is still in the room that it belongs to.
///
/// A test can make the network misbehave: `SetDelay` changes the delay of what is sent from then
/// on, `DropMessages` loses the next messages sent, and `Disconnect` cuts one player off (it hears
/// that it left the room, the other that its peer disconnected). `Forge` hands a player a message
/// that claims to come from anyone.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "meta/multiplayer/realtime_rooms.h"

class LocalRooms : public std::enable_shared_from_this<LocalRooms> {
 public:
  static constexpr double kDefaultDelaySeconds = 0.1;

  static std::shared_ptr<LocalRooms> Create();

  /// A new player with the given participant id (unique in the hub) and name.
  std::shared_ptr<Kestrune::MultiPlayer::Rooms::RealTimeClient> Join(std::string participantId,
                                                                     std::string displayName);

  void SetDelay(double seconds) { delay_ = seconds; }
  void DropMessages(int count) { dropping_ = count; }
  void Disconnect(const std::string& participantId);
  void Forge(const std::string& toParticipantId, const std::string& senderId, std::string data);
  /// Messages sent through the hub, and those it lost.
  int Sent() const { return sent_; }
  int Dropped() const { return dropped_; }

 private:
  friend class LocalRoomsClient;
  struct Player {
    std::string id, name;
    std::weak_ptr<Kestrune::MultiPlayer::Rooms::RealTimeListener> listener;
    int room = 0;  // 0: in no room
    bool waiting = false;
    int variant = 0;
    bool connected = false;
  };
  struct Letter {
    int room;     // heard only while the player is still in this room
    bool always;  // heard even out of the room (that it left)
    std::function<void(Kestrune::MultiPlayer::Rooms::RealTimeListener&)> what;
  };

  LocalRooms() = default;
  void Quick(const std::string& id, int variant,
             std::weak_ptr<Kestrune::MultiPlayer::Rooms::RealTimeListener> l);
  void Leave(const std::string& id);
  void SendAll(const std::string& id, bool reliable, std::string data);
  std::vector<Kestrune::MultiPlayer::Rooms::Participant> Participants(int room) const;
  /// Queues `what` for the player, to be heard after the delay if it is then still in `room`.
  void Tell(const std::string& id, int room, bool always,
            std::function<void(Kestrune::MultiPlayer::Rooms::RealTimeListener&)> what);
  void Deliver(const std::string& id);
  void Out(const std::string& id, bool left, bool tellSelf);
  Player* Find(const std::string& id);
  const Player* Find(const std::string& id) const;

  std::map<std::string, Player> players_;
  std::map<std::string, std::deque<Letter>> inboxes_;
  std::map<int, std::vector<std::string>> rooms_;  // participants in room order
  int nextRoom_ = 1;
  double delay_ = kDefaultDelaySeconds;
  int dropping_ = 0;
  int sent_ = 0;
  int dropped_ = 0;
  std::uint64_t askOrder_ = 0;
  std::map<std::string, std::uint64_t> askedAt_;
};
