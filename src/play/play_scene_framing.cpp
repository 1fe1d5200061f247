// The look of the play screen around the board: the entry fade, the framing of the board by the
// camera, the backgrounds, the loading tip, the music, and the camera fly-in that a scene may drive.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/debugger.h"
#include "app/director_statics.h"
#include "app/sound/kx_sound_helper.h"
#include "app/tools/kx_screen.h"
#include "data/model.h"
#include "match/board/board.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/banner_anchor.h"
#include "play/play_scene_handler.h"
#include "play/tutorial_hooks.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_renderer.h"

namespace {

/// The preview frames the board a moment after the entry, once the board is set up.
constexpr double kPreviewDelay = 0.01;
constexpr int kLastCell = 8;
/// The overlay's masks move by this much per empty column of imbalance, less on wide windows.
constexpr float kMaskShiftPerColumn = -0.72f;
constexpr float kWideAspect = 0.7f;
constexpr float kWideMaskFactor = 0.75f;
constexpr float kFlyInArrival = 0.2f;
// World units per second when the fly-in moves TOWARD. Under LERF the same speed field acts as a
// share of the remaining distance per second, so the two speeds below are not on one scale.
constexpr float kFlyInSpeed = 20.0f;
constexpr float kBackToLobbySpeed = 1.5f;
constexpr glm::vec3 kLobbyHeading{0.0f, 24.0f, -100.0f};
constexpr glm::vec3 kPlayHeading{0.0f, 0.0f, -100.0f};

void Show(rt::Object* o, bool on) {
  if (o) o->SetActive(on);
}

// Only a cell whose PND is an EmptyPanel counts as empty. A null cell or a null PND returns false,
// and Repositioning then treats that place as occupied.
bool IsEmptyCell(const Board* bd) {
  return bd && bd->PND() && dynamic_cast<const EmptyPanel*>(bd->PND()) != nullptr;
}

}  // namespace

rt::Task PlaySceneHandler::CoFadeIn() {
  if (rt::SpriteRenderer* fade = image_fade.Get()) {
    rt::Color c = fade->GetColor();
    c.a = 0.0f;
    fade->SetColor(c);
  }
  // The alpha has already dropped to 0 in one step; the framing runs in a task of its own.
  StartTask(CoCameraPreview());
  co_return;
}

rt::Task PlaySceneHandler::CoCameraPreview() {
  if (!isStartActSkip) co_await rt::Seconds(kPreviewDelay);
  isinitSceneView = true;
  // Must run before the camera is placed below, because it writes Destination_CAM.x.
  Repositioning();
  bObjLerpStart_PreView = true;
  // Keeps the framed x but puts y back to 0, so the vertical part of the framing reaches the
  // overlay and TutorialHooks but not the camera's final place.
  if (rt::Camera* c = cam.Get()) c->Obj().SetLocalPosition({Destination_CAM.x, 0.0f, camOrgPos.z});
}

void PlaySceneHandler::Repositioning() {
  rt::Camera* c = cam.Get();
  GameManager* gm = Engine();
  if (!c || !gm) return;
  // Starts from the stored origin, not from where the camera is now, so repeated framings do not
  // add up.
  glm::vec3 pos = camOrgPos;
  if (BannerAnchor::BannerActive())
    pos.y += KXCommon::KXTool::ConvertPixelToWorldLength(
                 c, static_cast<float>(AdManager::GetBannerHeightInPixel())) *
             -0.5f;

  auto columnHasPiece = [gm](int x) {
    for (int y = 0; y <= kLastCell; ++y)
      if (!IsEmptyCell(gm->Item(x, y))) return true;
    return false;
  };
  auto rowHasPiece = [gm](int y) {
    for (int x = 0; x <= kLastCell; ++x)
      if (!IsEmptyCell(gm->Item(x, y))) return true;
    return false;
  };
  // The start values are crossed on purpose: a board with no occupied cell keeps them, both shifts
  // come out as 8 + 0 - 8 = 0, and the camera stays centred. The empty counts are then 8 at both
  // ends.
  int left = kLastCell, right = 0, top = 0, bottom = kLastCell;
  for (int x = 0; x <= kLastCell; ++x)
    if (columnHasPiece(x)) {
      left = x;
      break;
    }
  for (int x = kLastCell; x >= 0; --x)
    if (columnHasPiece(x)) {
      right = x;
      break;
    }
  for (int y = kLastCell; y >= 0; --y)
    if (rowHasPiece(y)) {
      top = y;
      break;
    }
  for (int y = 0; y <= kLastCell; ++y)
    if (rowHasPiece(y)) {
      bottom = y;
      break;
    }

  float pitch = gm->Size();
  // Equals the empty columns on the left minus those on the right. With pieces in columns 2 to 8
  // it is 2 + 8 - 8 = 2, and half of that moves the camera one cell to the right, onto column 5
  // instead of 4.
  int columnShift = left + right - kLastCell;
  pos.x += pitch * static_cast<float>(columnShift) * 0.5f;
  pos.y += pitch * static_cast<float>(bottom + top - kLastCell) * 0.5f;
  c->Obj().SetLocalPosition(pos);
  // Only x is handed on; y and z of the heading keep their earlier values.
  Destination_CAM.x = pos.x;

  _emptyColumnCount = columnShift;
  _bottomEmptyCount = bottom;
  _topEmptyCount = kLastCell - top;
  TutorialHooks::SetCamPos(pos);

  // The masks are rebuilt on every framing; only an unbalanced board moves them sideways.
  float fixedRate = static_cast<float>(columnShift) * kMaskShiftPerColumn *
                    (c->Aspect() > kWideAspect ? kWideMaskFactor : 1.0f);
  SendToOverlay("UpdateMaskPositionAndSize", MaskFraming{pos, columnShift != 0, fixedRate});
}

void PlaySceneHandler::ChooseBackground() {
  if (!currentLevel) return;
  const Data::Level& level = *currentLevel;
  const char* fixedSprite = nullptr;
  const char* backSprite = "img_bg03";
  // The first matching flag wins, so a level with both isClearPuzzleGame and isCollectSinkerGame
  // gets "middle_01" and keeps "img_bg03".
  if (level.isClearUnderLayerGame || level.isClearPuzzleGame || level.isPawsuseLevel) {
    fixedSprite = "middle_01";
  } else if (level.isCollectSinkerGame) {
    fixedSprite = "middle_05";
    backSprite = "img_bg05";
  } else if (level.isClearHiddenPiece) {
    fixedSprite = "middle_06";
    backSprite = "img_bg06";
  }
  rt::SpriteRenderer* basic = bg_middle_Basic.Get();
  rt::SpriteRenderer* fixed = bg_middle_Fixed.Get();
  // A null fixedSprite doubles as the switch between the two middle layers, so one is shown
  // exactly when the other is hidden.
  if (basic) Show(&basic->Obj(), fixedSprite == nullptr);
  if (fixed) {
    Show(&fixed->Obj(), fixedSprite != nullptr);
    if (fixedSprite) fixed->SetSprite(fixedSprite);
  }
  if (rt::SpriteRenderer* back = Background.Get()) back->SetSprite(backSprite);
}

void PlaySceneHandler::ChooseLoadingTip() {
  for (const rt::Ref<rt::Object>& tip : LoadingTip) Show(tip.Get(), false);
  int shown = DirectorStatics::currentPlayedLevelIndex;
  Kestrune::Diagnostics::Debugger::Log("TooltipVisible :" + std::to_string(shown));
  // Index 4 is reached by level 3 alone, since the remainder gives 0 to 3. C++ keeps the sign of
  // the dividend, so 4 is added before the second remainder: 6 gives 2, and -3 gives (-3 + 4) % 4
  // = 1.
  size_t pick = 0;
  if (shown == 1 || shown == -1)
    pick = 0;
  else if (shown == 2)
    pick = 1;
  else if (shown == 3)
    pick = 4;
  else
    pick = static_cast<size_t>(((shown % 4) + 4) % 4);
  // With fewer tips than the chosen index, none is shown.
  if (pick < LoadingTip.size()) Show(LoadingTip[pick].Get(), true);
}

void PlaySceneHandler::PlayLevelMusic() {
  if (!currentLevel) return;
  const Data::Level& level = *currentLevel;
  const char* clip = "play_bgm";
  if (level.isClearUnderLayerGame)
    clip = "play_bgm";
  else if (level.isClearPuzzleGame)
    clip = "Popsicle_Play_BGM";
  else if (level.isPawsuseLevel)
    clip = "FollowPath_Play_BGM";
  else if (level.isCollectSinkerGame)
    clip = "Sinker_Play_BGM";
  else if (level.isClearHiddenPiece)
    clip = "HiddenPiece_Play_BGM";
  // A clip that is already playing is left alone, so a replay does not restart it.
  if (!KXSoundHelper::IsPlaying(clip)) KXSoundHelper::PlayBGM(clip, 0);
}

// The camera fly-in --------------------------------------------------------------------------------

void PlaySceneHandler::initMovingSceneCam() {
  if (rt::Camera* c = cam.Get()) {
    glm::vec3 p = c->Obj().LocalPosition();
    c->Obj().SetLocalPosition({0.0f, p.y, p.z});
  }
  // Replaces the whole heading, including the x that Repositioning stored.
  Destination_CAM = kPlayHeading;
  bObjLerpStart_PreView = false;
  isinitSceneView = false;
  isCallQuitUI = false;
  fObjMovSpeed = kFlyInSpeed;
  if (GameManager* gm = Engine()) gm->CamActType = CAM_MOVE_TYPE::TOWARD;
  cameraFlyIn_ = true;
}

void PlaySceneHandler::BackLobbyGo() {
  fObjMovSpeed = kBackToLobbySpeed;
  Destination_CAM = kLobbyHeading;
  bObjLerpStart_PreView = true;
  if (GameManager* gm = Engine()) gm->CamActType = CAM_MOVE_TYPE::LERF;
  cameraFlyIn_ = true;
}

void PlaySceneHandler::StartActionScene_Skip() {
  fObjMovSpeed = kFlyInSpeed;
  isStartActSkip = true;
}

void PlaySceneHandler::StartActionScene_Update() {
  rt::Camera* c = cam.Get();
  if (!c || !cameraFlyIn_) return;
  glm::vec3 p = c->Obj().LocalPosition();
  // At a frame time of 0.02 s, speed 20 gives 0.4 units TOWARD the heading, while speed 1.5 under
  // LERF gives 0.03, or 3% of what remains.
  float step = fObjMovSpeed * rt::time::Delta();
  GameManager* gm = Engine();
  if (gm && gm->CamActType == CAM_MOVE_TYPE::LERF) {
    // The clamp stops a long frame from carrying the camera past its heading.
    p += (Destination_CAM - p) * std::clamp(step, 0.0f, 1.0f);
  } else {
    glm::vec3 to = Destination_CAM - p;
    float distance = glm::length(to);
    // Landing exactly when the rest fits into one step prevents overshoot, and also avoids
    // dividing by a distance of zero.
    p = distance <= step ? Destination_CAM : p + to / distance * step;
  }
  c->Obj().SetLocalPosition(p);
  // Easing only creeps closer to its heading, so arrival needs a tolerance rather than equality.
  if (glm::length(Destination_CAM - p) < kFlyInArrival) {
    cameraFlyIn_ = false;
    StartActionScene_Update_TypeC();
  }
}

void PlaySceneHandler::StartActionScene_Update_TypeC() {
  // OnEnterScene tests and sets the same flag, so whichever path comes first opens the ribbon and
  // the other does nothing.
  if (isEnterScene) return;
  OpenOverlayAndRibbon();
  isEnterScene = true;
}
