#include "match/board/panel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/board/touch_trackers.h"
#include "match/elements/boss/boss.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/element_views.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "runtime/core/describe.h"
#include "runtime/tween/tween_engine.h"

using Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(Panel, KXRecycler) {
  d.Field("panelImage", &Panel::panelImage);
  d.Field("directionImage", &Panel::directionImage);
  d.Field("bigMask", &Panel::bigMask);
  d.Field("smallMask", &Panel::smallMask);
  d.Field("bigBlocker", &Panel::bigBlocker);
  d.Field("bigBlockerPieceA", &Panel::bigBlockerPieceA);
  d.Field("bigBlockerPieceB", &Panel::bigBlockerPieceB);
  d.Field("portalUp", &Panel::portalUp);
  d.Field("portalDown", &Panel::portalDown);
  d.Field("factoryCenter", &Panel::factoryCenter);
  d.Field("creator", &Panel::creator);
  d.Field("creatorHandle", &Panel::creatorHandle);
  d.Field("creatorButtomImage", &Panel::creatorButtomImage);
  d.Field("dropAnimation", &Panel::dropAnimation);
}

std::vector<Point> Panel::prevHitPoints;

namespace {

constexpr std::array<const char*, 6> kColorNames{"red", "yellow", "green", "blue", "purple", "orange"};
/// Colour code 7 of the level data reaches the panels as this index.
constexpr int32_t kLevelColorCode = 6;
constexpr int32_t kLastPanelType = 48;
constexpr float kHandleSpinSeconds = 0.5f;
constexpr float kDropAnimationSeconds = 0.3f;
constexpr float kIcingRestSeconds = 1.5f;
constexpr float kIcingBlinkSeconds = 0.2f;
constexpr float kBossDepth = 10.0f;
constexpr glm::vec3 kBossScale{2.0f, 2.0f, 1.0f};
constexpr glm::vec3 kOneCellBossScale{1.0f, 1.0f, 1.0f};
/// Where the fountain and the spreader sit against their root cell, in cell pitches.
constexpr float kPlateOffsetX = 0.5f;
constexpr float kPlateOffsetY = 0.2f;
constexpr float kPlateDepth = 0.1f;
constexpr int32_t kSpreaderLives = 4;

/// The boss types, whose views take the boss's hits.
constexpr std::array bossPanelList{PANELTYPE::BOSS_1,    PANELTYPE::BOSS_2, PANELTYPE::BOSS_3,
                                   PANELTYPE::BOSS_4,    PANELTYPE::BOSS_5, PANELTYPE::BOSS_6,
                                   PANELTYPE::BOSS_PANEL};
/// The special templates, which draw themselves and keep their names.
constexpr std::array<std::string_view, 4> _notUsingUnitedTemplate{"ColorPie5", "ColorPie6", "JamJar",
                                                                  "HiddenBlockCover"};

bool IsBossType(PANELTYPE t) { return std::ranges::find(bossPanelList, t) != bossPanelList.end(); }

bool IsOwnTemplate(const std::string& name) {
  return std::ranges::find(_notUsingUnitedTemplate, name) != _notUsingUnitedTemplate.end();
}

void SetActive(const rt::Ref<rt::Object>& o, bool active) {
  if (o) o->SetActive(active);
}

template <class R>
void SetActive(const rt::Ref<R>& r, bool active) {
  if (r) r->Obj().SetActive(active);
}

/// "name_1", "name_2", ... picked by life (life 0 shows the first).
std::string ByLife(const std::string& stem, int32_t life, int32_t count) {
  Debugger::Assert(life >= 0 && life < count, "Panel.Init : life " + std::to_string(life) + " of " + stem);
  return stem + "_" + std::to_string(std::clamp(life, 0, count - 1) + 1);
}

}  // namespace

size_t Panel::ColorSlot(int32_t index) {
  if (index == kLevelColorCode && QRVUtils::GM) index = QRVUtils::GM->levelColorIndex;
  if (index < 0 || index >= static_cast<int32_t>(kColorNames.size())) {
    Debugger::Assert(false, "Panel : colour index out of range: " + std::to_string(index));
    return 0;
  }
  return static_cast<size_t>(index);
}

void Panel::OnEnable() {
  if (!PT) PT = Obj().Get<PanelTracker>();
  if (!PT) PT = Obj().Add<PanelTracker>();
  if (!BC) BC = Obj().Get<rt::BoxCollider>();
  if (!BC) BC = Obj().Add<rt::BoxCollider>();
}

void Panel::OnDisable() { LeaveHub(); }

void Panel::OnDestroy() {
  // A scene change destroys views still lent: they leave the hub and give back what they hold.
  OnDisableTest();
}

void Panel::Release() {
  KXRecycler::Release();
  OnDisableTest();
  if (PT) PT->SetEnabled(false);
  if (BC) BC->SetEnabled(false);
  if (!IsOwnTemplate(Obj().Name())) Obj().SetName("Panel");
}

void Panel::Reset() {
  KXRecycler::Reset();
  if (!IsOwnTemplate(Obj().Name())) {
    OnDisableTest();
    pancakeFountain = nullptr;
    Obj().SetLocalEuler(glm::vec3(0.0f));
    myPanelType = PANELTYPE::NONE;
    if (panelImage) {
      panelImage->SetSprite("null_panel");
      panelImage->SetColor(rt::Color::White());
    }
    SetActive(bigMask, false);
    SetActive(smallMask, false);
    SetActive(bigBlocker, false);
    SetActive(bigBlockerPieceA, false);
    SetActive(bigBlockerPieceB, false);
    SetActive(portalUp, false);
    SetActive(portalDown, false);
    SetActive(factoryCenter, false);
    SetActive(creator, false);
    SetActive(creatorButtomImage, false);
    if (dropAnimation) {
      dropAnimation->Stop();
      dropAnimation->Rewind();
      dropAnimation->Obj().SetActive(false);
    }
    idleTask_.Stop();
    if (creatorHandle) creatorHandle->SetLocalEuler(glm::vec3(0.0f));
  }
  if (PT) PT->SetEnabled(true);
  if (BC) BC->SetEnabled(true);
}

void Panel::Init(PANELTYPE myType, int32_t life, int32_t colorIndex, const CellInfoPtr& info) {
  auto draw = [this](const std::string& sprite) {
    if (panelImage) panelImage->SetSprite(sprite);
  };
  auto showCenter = [this](bool portalOn, const std::string& sprite) {
    if (!factoryCenter) return;
    factoryCenter->Obj().SetActive(true);
    if (auto* anim = factoryCenter->Obj().Get<PortalAnimation>()) anim->isActivate = portalOn;
    factoryCenter->SetSprite(sprite);
  };
  auto cake = [&](const std::string& main) {
    draw(main);
    SetActive(bigBlocker, true);
    SetActive(bigBlockerPieceA, life == 2);
    SetActive(bigBlockerPieceB, life == 1 || life == 2);
    if (life == 2 && bigBlockerPieceA) bigBlockerPieceA->SetSprite(main + "_1");
    if ((life == 1 || life == 2) && bigBlockerPieceB) bigBlockerPieceB->SetSprite(main + "_2");
  };
  const int32_t code = static_cast<int32_t>(myType);
  switch (myType) {
    case PANELTYPE::DEFAULT_PANEL:
      draw("default_panel");
      break;
    case PANELTYPE::BASIC_PANEL:
    case PANELTYPE::INVISIBLE_PANEL:
    case PANELTYPE::MULTI_BLOCKER_DISPENSER:
      draw("null_panel");
      break;
    case PANELTYPE::COVERED_BLOCKER:
      draw(ByLife("covered_blocker", life, 2));
      break;
    case PANELTYPE::LOCK:
      draw("lock");
      break;
    case PANELTYPE::FIXED_MULTI_BLOCKER:
      draw(ByLife("fixed_multi_blocker", life, 6));
      break;
    case PANELTYPE::PORTAL_UP:
      draw("null_stroke");
      SetActive(portalUp, true);
      break;
    case PANELTYPE::PORTAL_DOWN:
      draw("null_stroke");
      SetActive(portalDown, true);
      break;
    case PANELTYPE::INCREASER:
      draw(ByLife("increaser", life, 3));
      break;
    case PANELTYPE::CAGE:
      draw(ByLife("cage", life, 3));
      break;
    case PANELTYPE::INCREASER_CREATOR:
      draw("increaser_creator");
      showCenter(true, "increaser_creator_center");
      break;
    case PANELTYPE::BOSS_PANEL:
    case PANELTYPE::BOSS_WITCH:
    case PANELTYPE::BOSS_1:
    case PANELTYPE::BOSS_2:
    case PANELTYPE::BOSS_3:
    case PANELTYPE::BOSS_4:
    case PANELTYPE::BOSS_5:
    case PANELTYPE::BOSS_6:
      draw("boss_bg_1");
      break;
    case PANELTYPE::MOVEBOMB_CREATOR:
    case PANELTYPE::BLOCKER_CREATOR:
    case PANELTYPE::SINKER_CREATOR:
    case PANELTYPE::BLOCKER_N_MOVEBOMB_CREATOR:
    case PANELTYPE::SINKER_N_MOVEBOMB_CREATOR:
    case PANELTYPE::SINKER_N_BLOCKER_CREATOR: {
      std::string name(Name(myType));
      std::ranges::transform(name, name.begin(),
                             [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      draw(name);
      SetActive(creator, true);
      break;
    }
    case PANELTYPE::CREATOR:
    case PANELTYPE::SPECIFIC_BLOCK_CREATOR_PANEL:
      draw("null_stroke");
      SetActive(smallMask, true);
      break;
    case PANELTYPE::BIG_BLOCKER_A:
      cake("big_blocker_a");
      break;
    case PANELTYPE::BIG_BLOCKER_B:
      cake("big_blocker_b");
      break;
    case PANELTYPE::BIG_BLOCKER_C:
      cake("big_blocker_c");
      break;
    case PANELTYPE::BIG_BLOCKER_D:
      cake("big_blocker_d");
      break;
    case PANELTYPE::BIG_BURST_BLOCKER_A:
      cake("big_burst_blocker_a");
      break;
    case PANELTYPE::BIG_BURST_BLOCKER_B:
      cake("big_burst_blocker_b");
      break;
    case PANELTYPE::BIG_BURST_BLOCKER_C:
      cake("big_burst_blocker_c");
      break;
    case PANELTYPE::BIG_BURST_BLOCKER_D:
      cake("big_burst_blocker_d");
      break;
    case PANELTYPE::INVISIBLE_OBSTACLE_PANEL:
    case PANELTYPE::BLOCK_SPREADER_AFTER_4_MATCH:
      draw("null_stroke");
      break;
    case PANELTYPE::COLOR_MATCH_BLOCKER:
      draw(std::string("color_match_blocker_") + kColorNames[ColorSlot(colorIndex)]);
      idleTask_.Stop();
      if (Obj().ActiveInHierarchy()) idleTask_ = StartTask(IcingIdle());
      break;
    case PANELTYPE::COLOR_CHANGER:
      draw("color_changer");
      break;
    case PANELTYPE::POSITION_SWITCHER: {
      auto sw = std::dynamic_pointer_cast<SwitchPanel::Info>(info);
      int32_t group = sw ? sw->GroupIndex - 1 : -1;
      if (group < 0 || group >= static_cast<int32_t>(kColorNames.size())) {
        Debugger::Assert(false, "Panel.Init : switch cell without a group of 1 to 6");
        group = 0;
      }
      const std::string name = std::string("position_switcher_") + kColorNames[static_cast<size_t>(group)];
      draw(name);
      showCenter(false, name + "_2");
      break;
    }
    case PANELTYPE::FIXED_BLOCK_CREATOR:
      draw("null_panel");
      SetActive(creatorButtomImage, true);
      break;
    case PANELTYPE::DOUBLE_LIFE_PANEL:
      draw("double_life_panel");
      if (dropAnimation) {
        dropAnimation->Obj().SetActive(true);
        dropAnimation->Stop();
        dropAnimation->Rewind();
      }
      break;
    case PANELTYPE::UPPER_SAME_COLOR_BLOCK_ABSORB_N_CHANGER:
      draw(std::string("absorber_") + kColorNames[ColorSlot(colorIndex)]);
      break;
    case PANELTYPE::FIVE_COLOR_BLOCKER:
    case PANELTYPE::SIX_COLOR_BLOCKER:
    case PANELTYPE::COLOR_BLOCK_COLLECTOR:
    case PANELTYPE::HIDDEN_BLOCK_COVER:
      break;
    default:
      if (code == 0 || code > kLastPanelType || Name(myType).empty())
        rt::log::Error(" Unregistered panel type. :: {}", Name(myType));
      break;
  }
  myPanelType = myType;
  Obj().SetName(std::string(Name(myType)));
  if (ListensToHub()) OnEnableTest();
}

bool Panel::ListensToHub() const {
  return IsBossType(myPanelType) || myPanelType == PANELTYPE::BLOCK_SPREADER_AFTER_4_MATCH ||
         myPanelType == PANELTYPE::MULTI_BLOCKER_DISPENSER;
}

void Panel::OnEnableTest() {
  if (!gameReady_.Active()) gameReady_ = QRVRelay::OnGameReady.Subscribe([this] { OnGameReady(); });
  if (!playerMove_.Active()) playerMove_ = QRVRelay::OnPlayerMove.Subscribe([this] { OnPlayerMove(); });
}

void Panel::OnDisableTest() {
  LeaveHub();
  GiveBackHeld();
}

void Panel::LeaveHub() {
  gameReady_.Reset();
  playerMove_.Reset();
}

void Panel::GiveBackHeld() {
  for (rt::Ref<rt::Object>* held : {&_4matchSpreader, &pancakeFountain}) {
    rt::Object* o = held->Get();
    *held = nullptr;
    if (!o || o->IsDestroying()) continue;
    auto* rec = o->Get<KXRecycler>();
    if (rec && rec->State() == RecycleState::InUse) KXPool::Abandon(o);
  }
}

void Panel::OnGameReady() {
  moveCount = 0;
  canDestroy = true;
  if (IsBossType(myPanelType)) prevHitPoints.clear();
}

void Panel::OnPlayerMove() {
  canDestroy = true;
  if (IsBossType(myPanelType)) {
    ++moveCount;
    prevHitPoints.clear();
  } else {
    moveCount = 0;
  }
}

void Panel::UpdatePanel(const CellInfoPtr& info, BoardPanel& bp) {
  GameManager* gm = QRVUtils::GM;
  if (!info || !gm) return;
  auto rootPosition = [&]() -> glm::vec3 {
    Board* cell = PT ? gm->Item(PT->PT.X, PT->PT.Y) : nullptr;
    return cell ? cell->Position() : Obj().Position();
  };
  const float s = gm->Size();
  if (IsBossType(myPanelType)) {
    auto* kind = dynamic_cast<BossPanel*>(bp.PND());
    auto bossInfo = std::dynamic_pointer_cast<BossPanel::Info>(info);
    if (!kind || !bossInfo) return;
    if (panelImage)
      panelImage->SetSprite(kind->HasBackground() ? "boss_bg_" + std::to_string(bossInfo->Index + 1)
                                                  : "null_panel");
    if (bossInfo->Index != 0) return;
    const glm::vec3 p = rootPosition();
    const BOSS_TYPE t = kind->BossType();
    rt::Object* bossObject = Boss::Current() ? &Boss::Current()->Obj() : KXPool::GetItem("Boss", &gm->Obj());
    if (!bossObject) return;
    // Boss 4 stands on its one cell and is drawn there at the size of a cell, as the piece boss is;
    // the others are centred over their two columns (the cave over its three).
    const bool oneCell = kind->Is<Boss4Panel>();
    const float across = t == BOSS_TYPE::TREASURE ? s : oneCell ? 0.0f : s * 0.5f;
    bossObject->SetPosition({p.x + across, p.y - 0.25f * s, p.z - kBossDepth});
    if (Boss* boss = Boss::Current()) {
      boss->Obj().SetLocalScale(oneCell ? kOneCellBossScale : kBossScale);
      boss->SetForm(t);
    }
    return;
  }
  auto plate = std::dynamic_pointer_cast<PlateInfo>(info);
  if (!plate || plate->Index != 0) return;
  const glm::vec3 p = rootPosition();
  const glm::vec3 at{p.x + kPlateOffsetX * s, p.y - kPlateOffsetY * s, p.z - kPlateDepth};
  if (myPanelType == PANELTYPE::MULTI_BLOCKER_DISPENSER) {
    GiveBackHeld();
    rt::Object* fountain = KXPool::GetItem("PancakeFountain", &gm->Obj());
    if (!fountain) return;
    if (auto* f = fountain->Get<PancakeFountain>()) f->Init();
    fountain->SetPosition(at);
    pancakeFountain = fountain;
  } else if (myPanelType == PANELTYPE::BLOCK_SPREADER_AFTER_4_MATCH) {
    GiveBackHeld();
    rt::Object* spreader = KXPool::GetItem("BlockSpreader", &gm->Obj());
    if (!spreader) return;
    if (auto* lava = spreader->Get<LavaCake>()) lava->SetDurability(kSpreaderLives);
    spreader->SetPosition(at);
    _4matchSpreader = spreader;
  }
}

void Panel::UpdateDefaultPanel(Point pt, QRV_DIRECTION dir) {
  constexpr rt::Color kEven{20 / 255.0f, 90 / 255.0f, 120 / 255.0f, 1.0f};
  constexpr rt::Color kOdd{20 / 255.0f, 75 / 255.0f, 110 / 255.0f, 1.0f};
  if (panelImage) panelImage->SetColor((pt.X + pt.Y) % 2 == 0 ? kEven : kOdd);
  direction = dir;
  if (!directionImage) return;
  directionImage->Obj().SetActive(false);
  float angle = 180.0f;
  if (dir == QRV_DIRECTION::UP)
    angle = 0.0f;
  else if (dir == QRV_DIRECTION::RIGHT)
    angle = 270.0f;
  else if (dir == QRV_DIRECTION::LEFT)
    angle = 90.0f;
  directionImage->Obj().SetLocalEuler({0.0f, 0.0f, angle});
}

void Panel::ShowDirection() {
  if (Obj().ActiveInHierarchy()) StartTask(ArrowFlash());
}

rt::Task Panel::ArrowFlash() {
  if (!directionImage) co_return;
  rt::SpriteRenderer& arrow = *directionImage;
  rt::TweenEngine::KillTarget(&arrow);
  arrow.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  arrow.Obj().SetActive(true);
  rt::Ref<rt::SpriteRenderer> ref(&arrow);
  auto fade = [ref](float alpha) {
    return rt::tween::To([ref] { return ref ? ref->GetColor() : rt::Color::White(); },
                         [ref](const rt::Color& c) {
                           if (ref) ref->SetColor(c);
                         },
                         rt::Color{1.0f, 1.0f, 1.0f, alpha}, 0.1f, ref.Get());
  };
  fade(0.8f);
  co_await rt::Seconds(0.15);
  fade(0.0f);
  co_await rt::Seconds(0.1);
  if (ref) ref->Obj().SetActive(false);
}

void Panel::SetPortalRotation(int32_t, QRV_DIRECTION dropDirection) {
  float angle = 0.0f;
  if (dropDirection == QRV_DIRECTION::UP)
    angle = 180.0f;
  else if (dropDirection == QRV_DIRECTION::RIGHT)
    angle = 90.0f;
  else if (dropDirection == QRV_DIRECTION::LEFT)
    angle = 270.0f;
  Obj().SetLocalEuler({0.0f, 0.0f, angle});
}

void Panel::SpinCreatorHandle() {
  if (!creatorHandle || rt::TweenEngine::IsTweening(Obj().InstanceId())) return;
  creatorHandle->RotateTo({0.0f, 0.0f, 360.0f}, kHandleSpinSeconds, true)
      .SetEase(rt::Ease::InOutQuint)
      .SetId(Obj().InstanceId());
}

void Panel::PlayDoubleLifeDropAnimation() {
  if (!dropAnimation) return;
  std::string clip = dropAnimation->CurrentClip();
  if (clip.empty() && !dropAnimation->Clips().empty()) clip = dropAnimation->Clips().front().name;
  dropAnimation->Play(clip);
  rt::Ref<rt::SpriteAnimator> anim = dropAnimation;
  rt::tween::DelayedCall(kDropAnimationSeconds, [anim] {
    if (!anim) return;
    anim->Stop();
    anim->Rewind();
    if (auto* sr = anim->Obj().Get<rt::SpriteRenderer>()) sr->SetSprite("null_panel");
  });
}

rt::Task Panel::IcingIdle() {
  if (!panelImage) co_return;
  const std::string name = panelImage->Sprite();
  for (;;) {
    panelImage->SetSprite(name);
    co_await rt::Seconds(kIcingRestSeconds);
    panelImage->SetSprite(name + "_2");
    co_await rt::Seconds(kIcingBlinkSeconds);
  }
}
