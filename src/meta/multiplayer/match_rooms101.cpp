// The two-player match over the platform's real-time rooms.
#include "meta/multiplayer/match_rooms101.h"

#include <fmt/format.h>

#include "app/debugger.h"

namespace Kestrune::MultiPlayer::Rooms {

using Kestrune::Diagnostics::Debugger;

namespace {
constexpr bool kReliable = true;
// Counts both players, while kOpponents leaves this one out.
constexpr int kParticipants = 2;
}  // namespace

std::shared_ptr<MatchRooms101> MatchRooms101::Create(std::shared_ptr<RealTimeClient> client) {
  // The constructor is private so that each instance is owned by a shared_ptr; without that,
  // weak_from_this in CreateQuickGame would yield an empty listener.
  return std::shared_ptr<MatchRooms101>(new MatchRooms101(std::move(client)));
}

void MatchRooms101::CreateQuickGame() {
  // The listener is passed weakly because this object already owns the client, and a strong
  // reference back could keep both alive.
  client_->CreateQuickGame(kOpponents, kOpponents, gameVariant_, weak_from_this());
}

void MatchRooms101::OpenImpl(int gameVariant) {
  // Kept because OnAuthenticated can make the quick game later, without being given a variant.
  gameVariant_ = gameVariant;
  if (client_->IsRoomConnected()) client_->LeaveRoom();
  CreateQuickGame();
}

void MatchRooms101::OnAuthenticated(bool success) {
  Debugger::Log(fmt::format("MatchRooms101.OnAuthenticated : {}", success));
  Debugger::Assert(State() == STATE::OPEN, "MatchRooms101.OnAuthenticated state: " + StateName(State()));
  if (!success)
    OnOpenInternal(false);
  else
    CreateQuickGame();
}

void MatchRooms101::OnRoomSetupProgress(float percent) {
  Debugger::Log(fmt::format("MatchRooms101.OnRoomSetupProgress : {}", percent));
}

void MatchRooms101::OnRoomConnected(bool success) {
  Debugger::Log(fmt::format("MatchRooms101.OnRoomConnected : {}", success));
  // A result that arrives after a close, or once the match is already open, is ignored.
  if (State() != STATE::OPEN) return;
  if (success) {
    Me().emplace();
    Opponent().emplace();
    auto participants = client_->GetConnectedParticipants();
    auto self = client_->GetSelf();
    Debugger::Assert(
        participants.size() == kParticipants,
        fmt::format("MatchRooms101.OnRoomConencted participant length not 2: {}", participants.size()));
    // Missing entries become empty strings, and the own.empty() tests below keep a missing self
    // from matching a missing participant.
    std::string own = self ? self->participantId : std::string();
    std::string first = participants.size() > 0 ? participants[0].participantId : std::string();
    std::string second = participants.size() > 1 ? participants[1].participantId : std::string();
    // Each side finds itself in the participant list. With the list a, b, player a becomes master
    // with opponent b, and player b is not master and has opponent a.
    if (!own.empty() && own == first) {
      SetIsMaster(true);
      opponentId_ = second;
    } else if (!own.empty() && own == second) {
      SetIsMaster(false);
      opponentId_ = first;
    } else {
      Debugger::Assert(false, "MatchRooms101.OnRoomConencted any match " + own + "," + first + "," + second);
      opponentId_.clear();
    }
    Debugger::Log(fmt::format("MatchRooms101.OnRoomConencted IsMaster set : {}", IsMaster()));
  }
  OnOpenInternal(success);
}

void MatchRooms101::OnLeftRoom() {
  Debugger::Log("MatchRooms101.OnLeftRoom");
  // Close sets NONE before CloseImpl leaves the room, so the notice of that leave does nothing
  // here.
  if (State() != STATE::NONE) Close(false);
}

void MatchRooms101::OnParticipantLeft(const Participant& participant) {
  Debugger::Log("MatchRooms101.OnParticipantLeft : " + participant.displayName);
  Close(true);
}

void MatchRooms101::OnPeersConnected(const std::vector<std::string>& participantIds) {
  Debugger::Log(fmt::format("MatchRooms101.OnPeersConnected : {}", participantIds.size()));
}

void MatchRooms101::OnPeersDisconnected(const std::vector<std::string>& participantIds) {
  Debugger::Log(fmt::format("MatchRooms101.OnPeersDisconnected : {}", participantIds.size()));
  // One departure may be reported both here and in OnParticipantLeft; the second Close finds NONE
  // and returns.
  Close(true);
}

void MatchRooms101::SendInternalImpl(PACKET cmd, const Value& msg) {
  auto bytes = Encode(cmd, msg);
  if (!bytes) return;
  client_->SendMessageToAll(kReliable, *bytes);
}

void MatchRooms101::OnRealTimeMessageReceived(bool isReliable, const std::string& senderId,
                                              std::string_view data) {
  // The -1 is only for the log; an empty message from the opponent is dropped later by
  // OnWireMessage.
  int cmd = data.empty() ? -1 : static_cast<std::uint8_t>(data[0]);
  Debugger::Log(
      fmt::format("MatchRooms101.OnRealTimeMessageReceived : cmd({}) isReliable({}) senderId({}) dateLen({})",
                  cmd, isReliable, senderId, data.size()));
  // The empty test matters because an empty sender id would otherwise equal an opponent id that is
  // not set.
  if (State() == STATE::NONE || opponentId_.empty() || senderId != opponentId_) {
    Debugger::LogWarning("MatchRooms101.OnRealTimeMessageReceived : dropped a message from " + senderId +
                         ", who is not the opponent");
    return;
  }
  OnWireMessage(data);
}

void MatchRooms101::CloseImpl(bool) {
  Debugger::Log("MatchRooms101.CloseImpl called");
  // With the id cleared first, messages delivered while the room is being left match no opponent.
  opponentId_.clear();
  client_->LeaveRoom();
}

}  // namespace Kestrune::MultiPlayer::Rooms
