#pragma once
/// The statics that a fresh game starts the play screen with and that a game leaves behind, for the
/// tests of this floor and of the floors above it that play on the real screen.
#include "app/director_statics.h"
#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "app/scene/scene_hooks.h"
#include "app/sound/kx_sound_helper.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/heart_system.h"
#include "economy/wallet.h"
#include "match/board/qrv_relay.h"
#include "match/engine/play_hooks.h"
#include "platform/analytics/zepta_helper.h"
#include "platform/context.h"
#include "play/play_scene_handler.h"
#include "play/score_reports.h"
#include "play/tutorial_hooks.h"
#include "runtime/store/prefs.h"

namespace play_test {

/// An empty wallet and fresh lives, the play screen's and the director's statics, no hooks plugged
/// (rules, tutorials, score reports, scene framework), the pool emptied, the scene framework reset,
/// and the sound off.
inline void ResetPlayStatics() {
  Kestrune::Wallet::Reset();
  HeartSystem::ResetStatics();
  DirectorStatics::ResetStatics();
  PlaySceneHandler::ResetStatics();
  TutorialHooks::Reset();
  ScoreReports::Reset();
  MatchHooks::Reset();
  QRVRelay::Reset();
  KXPool::Clear();
  Scene::Reset();
  SetSceneHooks({});
  KXSoundHelper::SetEnableSFX(false);
  KXSoundHelper::SetEnableBGM(false);
}

/// What a game on the play screen leaves behind, cleared once the engine has been reset: the hooks,
/// the play screen's statics, the level set, the wallet, the platform's context and analytics, and
/// the store closed.
inline void ClearPlayStatics() {
  MatchHooks::Reset();
  QRVRelay::Reset();
  TutorialHooks::Reset();
  ScoreReports::Reset();
  PlaySceneHandler::ResetStatics();
  DataContainer<Data::Root>::Reset();
  Kestrune::Wallet::Reset();
  Kestrune::Context::Reset();
  ZEPTAHelper::ResetStatics();
  rt::Prefs::Close();
}

}  // namespace play_test
