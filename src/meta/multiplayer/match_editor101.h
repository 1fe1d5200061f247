#pragma once
/// `Kestrune::MultiPlayer::Editor::MatchEditor101`: the two-player match without a network. The
/// opponent is this side's own echo: the room opens after one second, and one second after each
/// message but FIN, the same message comes back as the opponent's (a READY making both users'
/// data the sent data). This side is always the master. Echoes of a match that was closed
/// meanwhile are dropped.
#include "meta/multiplayer/match_impl_base.h"

namespace Kestrune::MultiPlayer::Editor {

class MatchEditor101 : public MatchImplBase {
 public:
  static constexpr float kAnswerSeconds = 1.0F;

  std::string TypeName() const override { return "Kestrune.MultiPlayer.Editor.MatchEditor101"; }

 protected:
  void OpenImpl(int gameVariant) override;
  void CloseImpl(bool opponent) override;
  void SendInternalImpl(PACKET cmd, const Value& msg) override;
};

}  // namespace Kestrune::MultiPlayer::Editor
