// The two-player match's loopback.
#include "meta/multiplayer/match_editor101.h"

#include "app/debugger.h"

namespace Kestrune::MultiPlayer::Editor {

using Kestrune::Diagnostics::Debugger;

void MatchEditor101::OpenImpl(int) {
  Debugger::Log("MatchEditor101.OpenImpl");
  Me().emplace();
  Opponent().emplace();
  SetIsMaster(true);
  // Open has already advanced the generation when this timer is set, so a Close within the second
  // drops the answer.
  AfterSeconds(kAnswerSeconds, [this] { OnOpenInternal(true); });
}

void MatchEditor101::SendInternalImpl(PACKET cmd, const Value& msg) {
  Debugger::Log("MatchEditor101.SendInternalImpl : " + PacketName(static_cast<std::uint8_t>(cmd)));
  // The message is captured by value because the caller's reference may be gone when the timer
  // fires.
  AfterSeconds(kAnswerSeconds, [this, cmd, msg] {
    if (cmd == PACKET::READY) {
      auto& packet = std::get<std::shared_ptr<const Nrbf::Record>>(msg);
      for (auto* user : {&Me(), &Opponent()})
        if (*user) (*user)->userData = *packet->Find("userData");
    }
    // This side is the master and has already finished locally in Fin; an echoed FIN would trip
    // the master assertion and finish twice.
    if (cmd != PACKET::FIN) OnRecvInternal(cmd, msg);
  });
}

void MatchEditor101::CloseImpl(bool) { Debugger::Log("MatchEditor101.CloseImpl"); }

}  // namespace Kestrune::MultiPlayer::Editor
