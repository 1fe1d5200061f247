// The 2 x 2 piece: its creation, its flight and arrival with a carried power, and its combinations.
// The choice of its target is in twotwo_targets.cpp.
#include "match/pieces/twotwo_piece.h"

#include <utility>

#include "app/debugger.h"
#include "app/sound/kx_sound_helper.h"
#include "economy/local_daily_quest_mgr.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/piece_images.h"
#include "match/effects/effect_manager.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/normal_piece.h"
#include "match/pieces/piece_kinds.h"
#include "match/pieces/twotwo_speed_controller.h"
#include "runtime/services/random.h"
#include "runtime/tween/tween.h"
#include "runtime/tween/tween_engine.h"

using Combination = TwotwoPiece::Combination_type;

namespace {

/// The flight's hover point lies this far from the start, x a real number, y a whole one.
constexpr float kDriftX = 2.0f;
constexpr int32_t kDriftYMin = -2;
constexpr int32_t kDriftYMax = 1;
constexpr float kFlightDepth = -50.0f;
/// The flight lands this much nearer the camera than its target.
constexpr float kLandingForward = 5.0f;
constexpr float kLandedScale = 0.5f;
/// A flight starting on a shaded cell peels its layer after this delay.
constexpr float kShadeHitDelay = 0.3f;
/// The carried line: its first hit, and the step per cell after.
constexpr float kLineFirst = 0.1f;
constexpr float kLineStep = 0.05f;
/// The carried X and bomb hit all their cells at once, after this delay.
constexpr float kBlastDelay = 0.4f;
constexpr int32_t kBombReach = 2;
constexpr float kCarriedEffectDepth = -50.0f;
/// The creation mark: in front of the new piece, shown for this long.
constexpr float kMarkForward = 10.0f;
constexpr float kMarkSeconds = 1.0f;

float Between(float lo, float hi) { return lo >= hi ? lo : rt::Random::Rules().Range(lo, hi); }

bool IsAbsorber(const Board& bd) { return bd.PD() != nullptr && bd.PD()->Is<BoosterEffectAbsorberPiece>(); }

/// `first` followed by the cells from it toward `direction`, to the edge.
std::vector<Board*> FromTo(Board& first, QRV_DIRECTION direction, bool withFirst) {
  std::vector<Board*> cells;
  if (withFirst) cells.push_back(&first);
  for (Board* bd : first.GetBoardsInDirection(direction, -1)) cells.push_back(bd);
  return cells;
}

}  // namespace

std::string LowerName(Combination type) {
  switch (type) {
    case Combination::H_:
      return "h_";
    case Combination::V_:
      return "v_";
    case Combination::X_:
      return "x_";
    case Combination::BOMB_:
      return "bomb_";
    case Combination::TWOTWO_:
      return "twotwo_";
    case Combination::NONE:
      break;
  }
  return "none";
}

// Kind operations ---------------------------------------------------------------------------------

void TwotwoPiece::OnPieceCreate(GamePiece& gp) {
  if (GM() != nullptr && GM()->State() == QRV_GAMESTATE::PLAY) KXSoundHelper::Play("4m");
  comboType = Combination::NONE;
  twotwoType = Twotwo_type::NORMAL;
  // The touch box would be made 0.2 deep, keeping its size; our colliders are flat, so only the
  // idle animation applies.
  if (rt::Object* view = gp.GO().Get())
    if (auto* block = view->Get<Block>())
      block->StartTwotwoIdleAnimation(piece_images::LowerColorName(gp.ColorIndex()));
}

int32_t TwotwoPiece::OnPieceDestroy(GamePiece&, bool) {
  if (GameManager* gm = GM())
    if (LocalDailyQuestMgr* quests = gm->gameDayQuestData.Get()) ++quests->Quest_UseDarterCount;
  return destroyScore;
}

float TwotwoPiece::ShowDestroyEffect(GamePiece&, PieceDefinition*) { return effectTime; }

void TwotwoPiece::PerformPower(GamePiece& gp) {
  DestoryTwoTwo(gp);
  Board* cell = gp.Owner();
  auto* kind = cell != nullptr ? dynamic_cast<TwotwoPiece*>(cell->PD()) : nullptr;
  if (kind != nullptr && kind->twotwoType == Twotwo_type::DOUBLE_BURST) DestoryTwoTwo(gp);
}

bool TwotwoPiece::IsCombinable(GamePiece&, GamePiece& other) {
  const PieceDefinition* pd = other.PD();
  return pd != nullptr && (pd->Is<HorizontalPiece>() || pd->Is<VerticalPiece>() || pd->Is<BombPiece>() ||
                           pd->Is<XPiece>() || pd->Is<TwotwoPiece>());
}

namespace {
/// Hits the partner's cell once with its kind's own power held back.
template <class Kind>
void HitWithoutPower(Board& cell, Kind& kind) {
  kind.doNotShowEffect = true;
  cell.Hit();
  kind.doNotShowEffect = false;
}
}  // namespace

float TwotwoPiece::PerformCombinationPower(Board& from, Board& to, GamePiece& gp, GamePiece& other) {
  Board* mine = gp.Owner() != nullptr ? gp.Owner() : &from;
  Board* theirs = other.Owner() != nullptr ? other.Owner() : &to;
  PieceDefinition* partner = other.PD();
  if (auto* h = dynamic_cast<HorizontalPiece*>(partner)) {
    comboType = Combination::H_;
    HitWithoutPower(*theirs, *h);
    mine->Hit();
  } else if (auto* v = dynamic_cast<VerticalPiece*>(partner)) {
    comboType = Combination::V_;
    HitWithoutPower(*theirs, *v);
    mine->Hit();
  } else if (auto* x = dynamic_cast<XPiece*>(partner)) {
    comboType = Combination::X_;
    HitWithoutPower(*theirs, *x);
    mine->Hit();
  } else if (auto* bomb = dynamic_cast<BombPiece*>(partner)) {
    comboType = Combination::BOMB_;
    HitWithoutPower(*theirs, *bomb);
    mine->Hit();
  } else if (partner != nullptr && partner->Is<TwotwoPiece>()) {
    // One extra flight; each destroyed 2 x 2 piece then starts its own.
    DestoryTwoTwo(gp);
    theirs->Hit();
    mine->Hit();
  } else {
    theirs->Hit();
    mine->Hit();
  }
  return startDelay;
}

bool TwotwoPiece::Match(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY,
                        std::vector<Board*>& linkSquare, int32_t& score) {
  score = 0;
  if (bd == nullptr || !MatchShape::IsSquareShape(linkX, linkY, linkSquare)) return false;
  Board* cell = bd;
  const int32_t color = cell->ColorIndex();
  const bool wasMystery = cell->PD() != nullptr && cell->PD()->Is<MysteryPiece>();
  score = createScore + cell->Hit({.isByMatch = true,
                                   .onComplete =
                                       [cell, kind = this, color, wasMystery] {
                                         if (!wasMystery) cell->ResetPiece(kind, color);
                                         kind->CallEffect(*cell);
                                       },
                                   .isShowEffect = true});
  return true;
}

void TwotwoPiece::CallEffect(Board& bd) {
  // A conversion of a mystery base may have left the cell empty: then there is nothing to mark.
  if (!bd.IsFilled()) return;
  rt::Object* view = bd.Piece()->GO().Get();
  EffectManager* effects = EffectManager::ins;
  if (view == nullptr || effects == nullptr) return;
  glm::vec3 at = bd.Position();
  at.z -= kMarkForward;
  effects->ShowLinkEffect(*view, at, "MakeTwoTwo", kMarkSeconds);
  Kestrune::Diagnostics::Debugger::Log("TwoTwo_Eff");
}

// Flight -------------------------------------------------------------------------------------------

TwotwoPiece::Flight::Flight(rt::Object* fx) : lending_(EffectLending::Of(fx)), lent_(fx != nullptr) {
  ++GameManager::howManyFlyingTwotwo;
}

TwotwoPiece::Flight::Flight(Flight&& other) noexcept
    : lending_(other.lending_), counted_(other.counted_), lent_(other.lent_) {
  other.counted_ = false;
  other.lent_ = false;
}

TwotwoPiece::Flight::~Flight() {
  Land();
  GiveBack();
}

rt::Object* TwotwoPiece::Flight::Effect() const {
  return lent_ && lending_.StillLent() ? lending_.object.Get() : nullptr;
}

void TwotwoPiece::Flight::Land() {
  if (!counted_) return;
  counted_ = false;
  // A new attempt zeroes the count before its flights are stopped: never below nothing.
  if (GameManager::howManyFlyingTwotwo > 0) --GameManager::howManyFlyingTwotwo;
}

void TwotwoPiece::Flight::GiveBack() {
  if (!lent_) return;
  lent_ = false;
  if (!lending_.StillLent()) return;
  // A flight stopped on its way leaves its moves running; they must not move the next lending.
  rt::TweenEngine::KillTarget(lending_.object.Get());
  lending_.GiveBack(nullptr);
}

void TwotwoPiece::DestoryTwoTwo(GamePiece& gp) {
  const TwotwoSpeedController::Timing speeds = TwotwoSpeedController::Current();
  const float lift = Between(speeds.fromStart2NextPos_Min, speeds.fromStart2NextPos_Max);
  const float approach = Between(speeds.fromNextPosToTarget_Min, speeds.fromNextPosToTarget_Max);
  const int32_t color = gp.ColorIndex();
  const glm::vec3 start = gp.Position();

  rt::Object* lent = nullptr;
  if (EffectManager* effects = EffectManager::ins)
    lent = effects->GetTwoTwoEffect(start, color, LowerName(comboType));
  Flight flight(lent);
  if (rt::Object* obj = flight.Effect()) {
    rt::Random& looks = rt::Random::Looks();
    const glm::vec3 hover{start.x + looks.Range(-kDriftX, kDriftX),
                          start.y + static_cast<float>(looks.Range(kDriftYMin, kDriftYMax + 1)),
                          kFlightDepth};
    obj->MoveTo(hover, lift).SetEase(speeds.easeFromStart2NextPos);
    obj->ScaleTo(1.0f, lift);
  }

  if (Board* cell = gp.Owner(); cell != nullptr && cell->IsShaded()) cell->Hit({.delay = kShadeHitDelay});

  Board* target = GetDestroyTarget();
  if (target == nullptr) {
    flight.Land();
    if (GameManager* gm = GM(); gm != nullptr && gm->matchPump != nullptr) gm->matchPump->ResetPump();
    // Nothing to fly to: the effect goes back and no later flight inherits the power.
    flight.GiveBack();
    comboType = Combination::NONE;
    return;
  }
  StartTask(CoFlight(std::move(flight), target, color, lift, approach));
  KXSoundHelper::Play("twotwo");
}

rt::Task TwotwoPiece::CoFlight(Flight flight, Board* target, int32_t color, float lift, float approach) {
  const TwotwoSpeedController::Timing speeds = TwotwoSpeedController::Current();
  co_await rt::Seconds(lift + speeds.stayTime);
  if (rt::Object* obj = flight.Effect()) {
    glm::vec3 landing = target->Position();
    landing.z -= kLandingForward;
    obj->MoveTo(landing, approach).SetEase(speeds.easeFromNextPos2Target);
    obj->ScaleTo(kLandedScale, approach);
  }
  co_await rt::Seconds(approach);
  Arrive(flight, *target, color);
}

void TwotwoPiece::Arrive(Flight& flight, Board& target, int32_t color) {
  KXSoundHelper::Play("bounce");
  flight.Land();
  EffectManager* effects = EffectManager::ins;
  glm::vec3 at = target.Position();
  at.z = kCarriedEffectDepth;
  switch (comboType) {
    case Combination::NONE:
      target.Hit({.onComplete = [] {}, .hitPD = this});
      break;
    case Combination::H_:
      if (effects != nullptr) effects->ShowHorizontalLineEffect(at, color, false);
      DestroyBySequencial4LineBreaker(FromTo(target, QRV_DIRECTION::LEFT, true), target, color);
      DestroyBySequencial4LineBreaker(FromTo(target, QRV_DIRECTION::RIGHT, false), target, color);
      KXSoundHelper::Play("line");
      break;
    case Combination::V_:
      if (effects != nullptr) effects->ShowVerticalLineEffect(at, color, false);
      DestroyBySequencial4LineBreaker(FromTo(target, QRV_DIRECTION::UP, true), target, color);
      DestroyBySequencial4LineBreaker(FromTo(target, QRV_DIRECTION::DOWN, false), target, color);
      KXSoundHelper::Play("line");
      break;
    case Combination::X_:
      if (effects != nullptr) effects->ShowXLineEffect(at, color, LINE_EFFECT_TYPE::NORMAL);
      DestroyBySequencial4XBreakerNBomb(FromTo(target, QRV_DIRECTION::UPRIGHT, true), 0, target, color);
      DestroyBySequencial4XBreakerNBomb(FromTo(target, QRV_DIRECTION::UPLEFT, false), 0, target, color);
      DestroyBySequencial4XBreakerNBomb(FromTo(target, QRV_DIRECTION::DOWNLEFT, false), 0, target, color);
      DestroyBySequencial4XBreakerNBomb(FromTo(target, QRV_DIRECTION::DOWNRIGHT, false), 0, target, color);
      KXSoundHelper::Play("line");
      break;
    case Combination::BOMB_: {
      if (effects != nullptr) effects->CrushBomb(at);
      std::vector<Board*> blast{&target};
      for (Board* bd : target.GetRhombusBoardsFromDistance(kBombReach))
        if (bd != &target) blast.push_back(bd);
      // The target heads the list and is passed over: the carried bomb spares its own cell.
      DestroyBySequencial4XBreakerNBomb(blast, 1, target, color);
      KXSoundHelper::Play("bomb");
      break;
    }
    case Combination::TWOTWO_:
      break;
  }
  flight.GiveBack();
  comboType = Combination::NONE;
}

// Carried powers -----------------------------------------------------------------------------------

void TwotwoPiece::DestroyBySequencial4LineBreaker(const std::vector<Board*>& boards, Board& bd,
                                                  int32_t color) {
  for (size_t i = 0; i < boards.size(); ++i) {
    Board* cell = boards[i];
    if (cell == nullptr) continue;
    const bool absorber = IsAbsorber(*cell);
    cell->Hit({.delay = kLineFirst + kLineStep * static_cast<float>(i),
               .hitPD = this,
               .hitPoint = bd.PT(),
               .matchColor = color});
    if (absorber) break;
  }
}

void TwotwoPiece::DestroyBySequencial4XBreakerNBomb(const std::vector<Board*>& boards, int32_t ignoreCount,
                                                    Board& bd, int32_t color) {
  for (size_t i = 0; i < boards.size(); ++i) {
    Board* cell = boards[i];
    if (cell == nullptr || static_cast<int32_t>(i) < ignoreCount) continue;
    const bool absorber = IsAbsorber(*cell);
    cell->Hit({.delay = kBlastDelay, .hitPD = this, .hitPoint = bd.PT(), .matchColor = color});
    if (absorber) break;
  }
}
