// The desktop's real-time rooms: a hub in this process with a delay, losses and cut connections.
#include "desktop/local_rooms.h"

#include <algorithm>

#include "app/task_manager.h"

using Kestrune::MultiPlayer::Rooms::Participant;
using Kestrune::MultiPlayer::Rooms::RealTimeClient;
using Kestrune::MultiPlayer::Rooms::RealTimeListener;

namespace {
constexpr float kSetupPercent = 50.0F;
constexpr std::size_t kPlayersInARoom = 2;
}  // namespace

// A player's handle on the hub. It holds the hub weakly and looks the player up by id on each
// call, so once the hub is gone the queries answer as if in no room and the commands do nothing.
class LocalRoomsClient : public RealTimeClient {
 public:
  LocalRoomsClient(std::weak_ptr<LocalRooms> hub, std::string id)
      : hub_(std::move(hub)), id_(std::move(id)) {}

  bool IsRoomConnected() const override {
    auto hub = hub_.lock();
    const LocalRooms::Player* p = hub ? hub->Find(id_) : nullptr;
    // Having a room is not enough: `connected` turns true only when the `OnRoomConnected` letter
    // is delivered. Between the match and that letter this answers false while `GetSelf` already
    // answers with the player.
    return p && p->room != 0 && p->connected;
  }
  void LeaveRoom() override {
    if (auto hub = hub_.lock()) hub->Leave(id_);
  }
  void CreateQuickGame(int, int, int variant, std::weak_ptr<RealTimeListener> listener) override {
    if (auto hub = hub_.lock()) hub->Quick(id_, variant, std::move(listener));
  }
  void SendMessageToAll(bool reliable, std::string_view data) override {
    if (auto hub = hub_.lock()) hub->SendAll(id_, reliable, std::string(data));
  }
  std::vector<Participant> GetConnectedParticipants() const override {
    auto hub = hub_.lock();
    const LocalRooms::Player* p = hub ? hub->Find(id_) : nullptr;
    return p && p->room ? hub->Participants(p->room) : std::vector<Participant>{};
  }
  std::optional<Participant> GetSelf() const override {
    auto hub = hub_.lock();
    const LocalRooms::Player* p = hub ? hub->Find(id_) : nullptr;
    if (!p || !p->room) return std::nullopt;
    return Participant{p->id, p->name};
  }

 private:
  std::weak_ptr<LocalRooms> hub_;
  std::string id_;
};

// The constructor is private, which rules out `make_shared`; the hub must still be owned by a
// shared pointer, or `weak_from_this` in `Join` and `Tell` would give out empty pointers.
std::shared_ptr<LocalRooms> LocalRooms::Create() { return std::shared_ptr<LocalRooms>(new LocalRooms()); }

std::shared_ptr<RealTimeClient> LocalRooms::Join(std::string participantId, std::string displayName) {
  // Creates the entry or reuses it: joining again under the same id changes the name but keeps the
  // room and the listener.
  Player& p = players_[participantId];
  p.id = participantId;
  p.name = std::move(displayName);
  return std::make_shared<LocalRoomsClient>(weak_from_this(), std::move(participantId));
}

LocalRooms::Player* LocalRooms::Find(const std::string& id) {
  auto it = players_.find(id);
  return it == players_.end() ? nullptr : &it->second;
}

const LocalRooms::Player* LocalRooms::Find(const std::string& id) const {
  auto it = players_.find(id);
  return it == players_.end() ? nullptr : &it->second;
}

std::vector<Participant> LocalRooms::Participants(int room) const {
  std::vector<Participant> out;
  auto it = rooms_.find(room);
  if (it == rooms_.end()) return out;
  for (auto& id : it->second)
    if (const Player* p = Find(id)) out.push_back({p->id, p->name});
  return out;
}

void LocalRooms::Tell(const std::string& id, int room, bool always,
                      std::function<void(RealTimeListener&)> what) {
  // One letter, one timer. The timer carries only the player's id, and holds the hub weakly so
  // that a pending one does not keep it alive.
  inboxes_[id].push_back({room, always, std::move(what)});
  TaskManager::DoSecondsAfter(
      [hub = weak_from_this(), id] {
        if (auto h = hub.lock()) h->Deliver(id);
      },
      static_cast<float>(delay_));
}

// Each timer hears the oldest letter, so the order holds even when the delay changed meanwhile.
void LocalRooms::Deliver(const std::string& id) {
  auto& inbox = inboxes_[id];
  if (inbox.empty()) return;
  // Taken out of the inbox before it is heard, because a listener may call back into the hub and
  // queue new letters for the same player.
  Letter letter = std::move(inbox.front());
  inbox.pop_front();
  Player* p = Find(id);
  // A letter that is no longer wanted is still used up, which keeps timers and letters in step. A
  // player who moved from room 1 to room 2 hears nothing more of room 1, as room numbers are not
  // reused.
  if (!p || (!letter.always && p->room != letter.room)) return;
  if (auto listener = p->listener.lock()) letter.what(*listener);
}

void LocalRooms::Quick(const std::string& id, int variant, std::weak_ptr<RealTimeListener> listener) {
  Player* me = Find(id);
  if (!me) return;
  // A player still sitting in a room that never came up whole leaves it without being told.
  if (me->room || me->waiting) Out(id, true, false);
  // Set after `Out`, so the new listener takes over for letters still in the inbox too: `Deliver`
  // looks the listener up only when a letter is due.
  me->listener = std::move(listener);
  me->waiting = true;
  me->variant = variant;
  askedAt_[id] = ++askOrder_;
  Player* other = nullptr;
  for (auto& [otherId, p] : players_)
    if (otherId != id && p.waiting && p.variant == variant &&
        (!other || askedAt_[otherId] < askedAt_[other->id]))
      other = &p;
  // Nobody else wants this variant yet. The player stays marked as waiting, and the next one to
  // ask for the variant finds it here.
  if (!other) return;
  int room = nextRoom_++;
  rooms_[room] = {other->id, me->id};
  for (Player* p : {other, me}) {
    p->waiting = false;
    p->room = room;
    p->connected = false;
  }
  // Each player gets the same three letters in this order: progress, the peer, the outcome. Ids
  // are copied into them because they run long after this function has returned.
  for (Player* p : {other, me}) {
    std::string peer = p == me ? other->id : me->id;
    Tell(p->id, room, false, [](RealTimeListener& l) { l.OnRoomSetupProgress(kSetupPercent); });
    Tell(p->id, room, false, [peer](RealTimeListener& l) { l.OnPeersConnected({peer}); });
    // The room is up only if nobody left it during the set-up.
    Tell(p->id, room, false, [this, id = p->id, room](RealTimeListener& l) {
      // If one player leaves before this letter is due, the room has one member left, so the other
      // hears `OnRoomConnected(false)` and stays in the room unconnected. `count` comes first
      // because `[]` alone would create a missing room. The captured `this` holds because the
      // timer locks the hub around `Deliver`.
      bool whole = rooms_.count(room) && rooms_[room].size() == kPlayersInARoom;
      if (Player* q = Find(id)) q->connected = whole;
      l.OnRoomConnected(whole);
    });
  }
}

// Takes a player out of the queue or out of its room. `left` tells a departure from a cut
// connection: the others hear `OnParticipantLeft` and then `OnPeersDisconnected`, or only the
// second. `Quick` passes `tellSelf` as false because the player is about to search again.
void LocalRooms::Out(const std::string& id, bool left, bool tellSelf) {
  Player* me = Find(id);
  if (!me) return;
  // A waiting player has no room, since `Quick` clears the old one before it sets `waiting`; there
  // is nobody else to tell.
  if (me->waiting) {
    me->waiting = false;
    if (tellSelf) Tell(id, 0, true, [](RealTimeListener& l) { l.OnLeftRoom(); });
    return;
  }
  int room = me->room;
  if (!room) return;
  // From here on, letters of the old room still in this player's inbox will be discarded.
  me->room = 0;
  me->connected = false;
  auto& members = rooms_[room];
  std::erase(members, id);
  Participant gone{me->id, me->name};
  // Marked `always` so that it is heard even if the player has been matched into a new room before
  // the delay is over.
  if (tellSelf) Tell(id, 0, true, [](RealTimeListener& l) { l.OnLeftRoom(); });
  for (auto& other : members) {
    if (left) Tell(other, room, false, [gone](RealTimeListener& l) { l.OnParticipantLeft(gone); });
    Tell(other, room, false, [gone](RealTimeListener& l) { l.OnPeersDisconnected({gone.participantId}); });
  }
  // `members` refers into `rooms_`, so the erase has to come after its last use. A room with one
  // player left stays until that player goes too.
  if (members.empty()) rooms_.erase(room);
}

void LocalRooms::Leave(const std::string& id) { Out(id, true, true); }
void LocalRooms::Disconnect(const std::string& participantId) { Out(participantId, false, true); }

void LocalRooms::SendAll(const std::string& id, bool reliable, std::string data) {
  Player* me = Find(id);
  if (!me || !me->room) return;
  // Counts calls, not receivers, and includes lost messages: after `DropMessages(2)`, three sends
  // give `Sent()` 3 and `Dropped()` 2, and one message goes out. Reliable messages are dropped
  // like the others.
  ++sent_;
  if (dropping_ > 0) {
    --dropping_;
    ++dropped_;
    return;
  }
  int room = me->room;
  for (auto& other : rooms_[room]) {
    if (other == id) continue;
    Tell(other, room, false,
         [reliable, id, data](RealTimeListener& l) { l.OnRealTimeMessageReceived(reliable, id, data); });
  }
}

void LocalRooms::Forge(const std::string& toParticipantId, const std::string& senderId, std::string data) {
  Player* to = Find(toParticipantId);
  if (!to) return;
  // Bound to the receiver's room of this moment, so it is discarded if that changes before
  // delivery. The sender id is passed on unchecked, and the counters are not touched.
  Tell(toParticipantId, to->room, false, [senderId, data = std::move(data)](RealTimeListener& l) {
    l.OnRealTimeMessageReceived(true, senderId, data);
  });
}
