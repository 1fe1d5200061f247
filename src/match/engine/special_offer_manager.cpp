/*
 * Runs the booster gauge: it draws the collected count, flies small bubbles from the board to the
 * bar and turns a full gauge into boosters on the board. Init loads the level's settings and stops
 * tasks left over from before. SendSpecialOffer then starts one task per booster, and each picks a
 * cell, flies a ball to it and replaces its piece. The tasks share the list of picked cells, which
 * keeps them apart while cells last. Each landed or skipped booster goes through FinishBooster,
 * and the last one clears SpecialOfferPump::processing to free the turn loop.
 */
#include "match/engine/special_offer_manager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "app/sound/kx_sound_helper.h"
#include "app/tools/point.h"
#include "economy/local_daily_quest_mgr.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/game_piece.h"
#include "match/board/qrv_utils.h"
#include "match/effects/default_effect.h"
#include "match/effects/effect_lending.h"
#include "match/elements/panel_definition.h"
#include "match/engine/game_manager.h"
#include "match/engine/play_hooks.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/anim/animator.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/services/random.h"
#include "runtime/tween/ease.h"
#include "runtime/tween/tween.h"

RT_DESCRIBE(SpecialOfferManager, rt::Component) {
  d.Field("progress", &SpecialOfferManager::progress);
  d.Field("collectingTargetImg", &SpecialOfferManager::collectingTargetImg);
  d.Field("howManyTarget", &SpecialOfferManager::howManyTarget);
  d.Field("specialOfferImg", &SpecialOfferManager::specialOfferImg);
  d.Field("progressText", &SpecialOfferManager::progressText);
  d.Field("BoosterCharicAnimator", &SpecialOfferManager::BoosterCharicAnimator);
  d.Field("AniCharicName", &SpecialOfferManager::AniCharicName);
}

SpecialOfferManager* SpecialOfferManager::SO = nullptr;
int32_t SpecialOfferManager::collectingColor = 0;
// The level's fixed cells not yet used. A choice erases the entry it takes, so the list shrinks
// during play.
std::vector<Point> SpecialOfferManager::fixedTagetPositions;

namespace {

constexpr float kBarWidth = 180.0f;
constexpr float kBarHeight = 19.0f;
/// Flights run this far in front of the overlay.
constexpr float kFlightLift = 10.0f;
constexpr float kBubbleFlight = 0.75f;
// A booster picks its cell 0.5 s into the delivery and flies for 1.2 s, landing at 1.7 s. These
// two must stay within the 2.0 s of `kBackToNormalAt`, because the last wait is the difference.
constexpr float kChooseAt = 0.5f;
constexpr float kBallFlight = 1.2f;
// The ball swells to three times its size from 0.4 s to 0.75 s, holds it, then shrinks from 0.95 s
// to 1.2 s, just as the flight ends.
constexpr float kSwellAt = 0.4f, kSwellTime = 0.35f, kSwell = 3.0f;
constexpr float kShrinkAt = 0.95f, kShrinkTime = 0.25f;
/// After the start of a delivery the character goes back to its idle animation.
constexpr float kBackToNormalAt = 2.0f;
constexpr float kGainBack = 1.5f;
constexpr float kArriveShown = 1.0f;
constexpr float kRecycleAfter = 1.0f;

const char* ColorName(int32_t color) {
  static constexpr const char* kNames[] = {"red", "yellow", "green", "blue", "purple", "orange"};
  // The clamp turns the "no colour" value -1 into "red", so sprite and effect names stay complete.
  return kNames[std::clamp(color, 0, 5)];
}

/// The booster kinds by level code, with the bar's sprite; any other code is the first row.
struct BoosterRow {
  const char* barSprite;
  PieceDefinition* (*find)(const GameManager&);
};

// Finds the first kind in table order that is a `T` or derives from it; null entries fail the cast
// and are passed over. Null when the table has no such kind.
template <class T>
PieceDefinition* FindKind(const GameManager& gm) {
  for (PieceDefinition* pd : gm.PieceTypes)
    if (dynamic_cast<T*>(pd)) return pd;
  return nullptr;
}

// Indexed directly by the level's code, so the order matters: code 2 gives the green bar and the
// bomb. The bar's sprite follows the booster kind, not the collected colour.
constexpr BoosterRow kBoosters[] = {
    {"obj_progress_inner_Red", &FindKind<HorizontalPiece>},
    {"obj_progress_inner_Yellow", &FindKind<VerticalPiece>},
    {"obj_progress_inner_Green", &FindKind<BombPiece>},
    {"obj_progress_inner_Blue", &FindKind<XPiece>},
    {"obj_progress_inner_Purple", &FindKind<TwotwoPiece>},
};
// Codes outside 0 to 4 land here: the same kind as code 0, but with a bar sprite of its own.
constexpr BoosterRow kOtherBooster{"obj_progress_inner_Orang", &FindKind<HorizontalPiece>};

/// The special kinds whose neighbours the first booster of a delivery prefers; the older choice
/// leaves out the 2 x 2.
bool IsBoosterNeighbour(const Board* bd, bool withTwotwo = true) {
  static constexpr auto kX = static_cast<PIECETYPE>(13);  // the enumeration's X member is unusable
  if (!bd || !bd->Piece()) return false;
  const PIECETYPE t = bd->Piece()->GetPieceType();
  return t == PIECETYPE::HORIZONTAL || t == PIECETYPE::VERTICAL || t == PIECETYPE::BOMB || t == kX ||
         (withTwotwo && t == PIECETYPE::TWOTWO);
}

// Looks at the four side neighbours only, not the diagonals; a missing neighbour at the board's
// edge counts as no booster.
bool NextToBooster(const Board& bd, bool withTwotwo = true) {
  return IsBoosterNeighbour(bd.Bottom(), withTwotwo) || IsBoosterNeighbour(bd.Top(), withTwotwo) ||
         IsBoosterNeighbour(bd.Left(), withTwotwo) || IsBoosterNeighbour(bd.Right(), withTwotwo);
}

bool HoldsNormal(const Board& bd) { return dynamic_cast<NormalPiece*>(bd.PD()) != nullptr; }
bool UnderFrontPanel(const Board& bd) { return bd.PND() && bd.PND()->isFront; }
/// A cell a booster may replace: a normal piece not covered by a front panel.
bool Receives(const Board& bd) { return HoldsNormal(bd) && !UnderFrontPanel(bd); }

// Reads the level's flat list as x, y pairs and drops pairs outside 0 to 8, as well as an odd last
// number. For example 3, 4, 9, 1, 5 yields only the cell (3, 4).
std::vector<Point> FixedCells(const Data::Level* level) {
  std::vector<Point> out;
  if (!level || !level->specialOfferReceiveCells) return out;
  const std::vector<int32_t>& flat = *level->specialOfferReceiveCells;
  for (size_t i = 0; i + 1 < flat.size(); i += 2) {
    const int32_t x = flat[i], y = flat[i + 1];
    if (x < 0 || x > 8 || y < 0 || y > 8) continue;
    out.emplace_back(x, y);
  }
  return out;
}

glm::vec3 ToOverlay(glm::vec3 world) {
  auto& hook = MatchHooks::Instance().boardToOverlay;
  return hook ? hook(world) : world;
}

// Draws from the rules' random stream, so an extra or missing call shifts the later draws from it.
// `count` must be at least 1, which the callers check first.
int RandomIndex(size_t count) { return rt::Random::Rules().Range(0, static_cast<int>(count)); }

/// Starts a lent effect's own particles, when it has a player.
void Play(rt::Object* obj) {
  if (auto* fx = obj ? obj->Get<DefaultEffect>() : nullptr) fx->ShowEffect();
}

/// Gives a lent object back when its guard goes, however the task that lent it ends.
struct GiveBackOnExit {
  // The loan is noted when the guard is made, so the destructor needs no pointer to the object
  // itself.
  EffectLending lending;
  rt::Object* home = nullptr;
  GiveBackOnExit(rt::Object* obj, rt::Object* homeObj) : lending(EffectLending::Of(obj)), home(homeObj) {}
  // Not copyable, since two guards on one loan would give it back twice.
  GiveBackOnExit(const GiveBackOnExit&) = delete;
  GiveBackOnExit& operator=(const GiveBackOnExit&) = delete;
  ~GiveBackOnExit() { lending.GiveBack(home); }
};

}  // namespace

void SpecialOfferManager::Awake() {
  SO = this;
  selectCharicBoosterIndex = 0;
}

void SpecialOfferManager::OnDestroy() {
  // Clears the pointer only when it is still this object's, because another manager may have taken
  // it over by then.
  if (SO == this) SO = nullptr;
}

rt::Object* SpecialOfferManager::EngineObject() const { return QRVUtils::GM ? &QRVUtils::GM->Obj() : &Obj(); }

glm::vec3 SpecialOfferManager::TargetIconPosition() const {
  glm::vec3 p = collectingTargetImg ? collectingTargetImg->Obj().Position() : Obj().Position();
  p.z -= kFlightLift;
  return p;
}

int32_t SpecialOfferManager::Target() const {
  // 0 without an engine or a level, which the callers treat as a gauge that cannot fill.
  const Data::Level* level = QRVUtils::GM ? QRVUtils::GM->CurrentLevel() : nullptr;
  return level ? level->howManyTargetBlockForSpecialOffer : 0;
}

bool SpecialOfferManager::IsFull() const {
  const int32_t target = Target();
  // The first test matters: with a target of 0, a count of 0 would otherwise already be full.
  return target >= 1 && currentCollectingBlockNumberForSpecialOffer >= target;
}

void SpecialOfferManager::Init() {
  SO = this;
  // Comes before the resets below, so that no task of the last level can count down or redraw the
  // new gauge.
  StopAllTasks();
  // A delivery stopped here never lands, so it cannot be the one to free the turn loop.
  SpecialOfferPump::processing = false;
  GameManager* gm = QRVUtils::GM;
  const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  selectCharicBoosterIndex = gm ? std::clamp(gm->collectedBlockForSpecialOffer, 0, 5) : 0;
  // Only the character of the collected colour stands by the gauge, also when the same overlay
  // plays a level of another colour next.
  for (size_t i = 0; i < BoosterCharicAnimator.size(); ++i)
    if (rt::Object* c = BoosterCharicAnimator[i].Get())
      c->SetActive(i == static_cast<size_t>(selectCharicBoosterIndex));
  // A character shown only now missed the reset's idle call.
  ChgAnimation("_01normal", true, false);
  const int32_t code = level ? level->specialOfferBlock : 0;
  const BoosterRow& row = code >= 0 && code < 5 ? kBoosters[code] : kOtherBooster;
  if (progress) progress->SetSprite(row.barSprite);
  specialOfferBlock = gm ? row.find(*gm) : nullptr;
  // A colour outside the six (logged by the set-up) matches no piece: the gauge never fills.
  const int32_t color = level ? level->collectedBlockForSpecialOffer : 0;
  collectingColor = color >= 0 && color <= 5 ? color : -1;
  if (collectingTargetImg) collectingTargetImg->SetSprite(std::string("block_") + ColorName(collectingColor));
  if (progressText) progressText->SetText("0/" + std::to_string(Target()));
  currentCollectingBlockNumberForSpecialOffer = 0;
  specialofferBlockSelectPos.clear();
  pendingBoosters = 0;
  fixedTagetPositions = FixedCells(level);
  UpdateProgress();
}

// Redraws text and bar from the current count. With a target of 20, a count of 5 gives "5/20" and
// a width of 45, while 25 gives "20/20" and the full 180.
void SpecialOfferManager::UpdateProgress() {
  const int32_t target = Target();
  const int32_t count = currentCollectingBlockNumberForSpecialOffer;
  if (progressText)
    progressText->SetText(std::to_string(std::min(count, target)) + "/" + std::to_string(target));
  // A target below 1 never fills: its bar stays empty.
  float width = 0;
  if (target >= 1)
    width = std::max(0.0f,
                     std::min(kBarWidth, static_cast<float>(count) / static_cast<float>(target) * kBarWidth));
  if (progress) progress->SetSize({width, kBarHeight});
}

// Plays the current character's animation, named by its prefix plus `aniName`, when its animator
// has that state. Name and loop flag are remembered either way. With `isActEndNor` a task brings
// back the idle animation after 1.5 s.
void SpecialOfferManager::ChgAnimation(const std::string& aniName, bool isloop, bool isActEndNor) {
  const auto index = static_cast<size_t>(selectCharicBoosterIndex);
  const std::string prefix = index < AniCharicName.size() ? AniCharicName[index] : std::string();
  characterAnimation = prefix + aniName;
  characterLoop = isloop;
  if (index < BoosterCharicAnimator.size())
    if (rt::Object* c = BoosterCharicAnimator[index].Get())
      if (auto* animator = c->Get<rt::Animator>(); animator && animator->FindState(characterAnimation))
        animator->Play(characterAnimation);
  if (isActEndNor) StartTask(CoActionAfterNormalChg());
}

rt::Task SpecialOfferManager::CoActionAfterNormalChg() {
  co_await rt::Seconds(kGainBack);
  // Passes false last, so that the return to idle does not schedule another one.
  ChgAnimation("_01normal", true, false);
}

// Filling ---------------------------------------------------------------------------------------------

void SpecialOfferManager::SendSmallBubbleToOverayBoard(Point p, int32_t color) {
  GameManager* gm = QRVUtils::GM;
  Board* bd = gm ? gm->Item(p) : nullptr;
  const glm::vec3 target = TargetIconPosition();
  // Without a cell the bubble starts at the gauge, and its arrival still updates the bar.
  glm::vec3 start = bd ? ToOverlay(bd->Position()) : target;
  start.z -= kFlightLift;
  StartTask(CoSmallBubble(start, target, color));
}

rt::Task SpecialOfferManager::CoSmallBubble(glm::vec3 start, glm::vec3 target, int32_t color) {
  rt::Object* bubble =
      KXPool::GetItem(std::string("Effect_Templates/BoosterBallSmall_") + ColorName(color), EngineObject());
  if (!bubble) co_return;
  // Given back one second after it arrives, or at once when the flight is stopped.
  auto guard = std::make_unique<GiveBackOnExit>(bubble, EngineObject());
  rt::Ref<rt::Object> center(bubble->Find("CenterBall"));
  rt::Ref<rt::SpriteRenderer> centerBall(center ? center->Get<rt::SpriteRenderer>() : nullptr);
  // A bubble from the pool may still be as its last flight left it, with a transparent,
  // switched-off centre, so both are restored before it shows.
  if (centerBall) centerBall->SetColor(rt::Color::White());
  if (center) center->SetActive(true);
  bubble->SetPosition(start);
  Play(bubble);
  KXSoundHelper::Play("Bubblewave", false, 1);
  co_await bubble->MoveTo(target, kBubbleFlight).SetEase(rt::Ease::InSine);
  // The bar grows when a bubble lands, not when its piece is collected. It shows the whole count,
  // so with several bubbles in flight the first arrival already includes the others.
  UpdateProgress();
  StartTask(ShowArriveEffect(false, target));
  if (centerBall) centerBall->SetColor(rt::Color{1, 1, 1, 0});
  // What the bubble carries goes into the gauge with it; only the trail fades out after.
  if (center) center->SetActive(false);
  KXSoundHelper::Play("BubbleCollect", false, 1);
  co_await rt::Seconds(kRecycleAfter);
}

// Delivery --------------------------------------------------------------------------------------------

void SpecialOfferManager::SendSpecialOffer() {
  // Starts a delivery. The list of picked cells is emptied first, because it only has to keep the
  // boosters of one delivery apart.
  GameManager* gm = QRVUtils::GM;
  const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  specialofferCnt = level ? level->specialOfferBlockCreateCnt : 0;
  specialofferBlockSelectPos.clear();
  if (specialofferCnt < 1 || !specialOfferBlock) {
    // Nothing to send: the gauge empties and the turn loop goes on.
    rt::log::Warning("SpecialOfferManager : a full gauge with nothing to send");
    pendingBoosters = 0;
    currentCollectingBlockNumberForSpecialOffer = 0;
    SpecialOfferPump::processing = false;
    UpdateProgress();
    return;
  }
  // `gm` cannot be null here: without an engine there is no level, the number to send is 0 and the
  // branch above has returned. The quest counts one use per delivery, however many boosters it
  // sends.
  if (LocalDailyQuestMgr* quests = gm->gameDayQuestData.Get()) {
    ++quests->Quest_UseBoostergaugeCount;
    ++quests->Quest_UseBoostergaugeCount_Singular;
  }
  // Set in full before the first task starts, since each booster takes one off when it finishes.
  pendingBoosters = specialofferCnt;
  for (int32_t i = 0; i < specialofferCnt; ++i) StartTask(CoSendSpecialOffer(i));
}

// Called once per booster, landed or skipped. With three boosters the pending number goes 3, 2, 1,
// 0, and only the third call frees the turn loop and redraws the bar. The collected count is
// zeroed on each call.
void SpecialOfferManager::FinishBooster() {
  currentCollectingBlockNumberForSpecialOffer = 0;
  if (--pendingBoosters > 0) return;
  pendingBoosters = 0;
  SpecialOfferPump::processing = false;
  UpdateProgress();
}

// Carries one booster from choice to landing. `createBlockCnt` is its number from 0 and matters
// only to the choice of cell, where number 0 has a preference of its own.
rt::Task SpecialOfferManager::CoSendSpecialOffer(int32_t createBlockCnt) {
  ChgAnimation("_03happy", characterLoop, false);
  co_await rt::Seconds(kChooseAt);
  Board* cell = NewBoosterGetCandidates(collectingColor, createBlockCnt);
  if (!cell) {
    // No free normal piece: this booster is skipped, as if it had landed.
    rt::log::Warning("SpecialOfferManager : no cell for booster {}", createBlockCnt);
    FinishBooster();
    co_await rt::Seconds(kBackToNormalAt - kChooseAt);
    ChgAnimation("_01normal", characterLoop, false);
    co_return;
  }
  // Noted before the next wait, so that the delivery's other tasks, which choose at about the same
  // time, see this cell as taken.
  specialofferBlockSelectPos.push_back(cell);
  rt::Object* pieceView = cell->Piece() ? cell->Piece()->GO().Get() : nullptr;
  // Aims at the piece's view, or at the cell itself when there is none. The target is fixed now
  // and does not follow later movement.
  glm::vec3 target = ToOverlay(pieceView ? pieceView->Position() : cell->Position());
  target.z -= kFlightLift;
  const glm::vec3 gauge = TargetIconPosition();

  rt::Object* full = KXPool::GetItem("Effect_Templates/BoosterFull", &Obj());
  auto fullGuard = std::make_unique<GiveBackOnExit>(full, &Obj());
  if (full) full->SetPosition(gauge);
  Play(full);
  KXSoundHelper::Play("BoosterPop", false, 1);
  rt::Object* ball =
      KXPool::GetItem(std::string("Effect_Templates/BoosterBallLarge_") + ColorName(collectingColor), &Obj());
  auto ballGuard = std::make_unique<GiveBackOnExit>(ball, &Obj());
  rt::Object* bubble = ball ? ball->Find("bubble") : nullptr;
  if (bubble) bubble->SetActive(true);
  Play(ball);
  KXSoundHelper::Play("BoosterWave", false, 1);
  if (ball) {
    ball->SetPosition(gauge);
    // The usual size is read before the swelling, so that the ball shrinks back to it and returns
    // to the pool unscaled.
    const glm::vec3 scale = ball->LocalScale();
    rt::Tween flight = rt::tween::Sequence();
    flight.Insert(0, ball->MoveTo(target, kBallFlight).SetEase(rt::Ease::InQuint));
    flight.Insert(kSwellAt, ball->ScaleTo(scale * kSwell, kSwellTime).SetEase(rt::Ease::Linear));
    flight.Insert(kShrinkAt, ball->ScaleTo(scale, kShrinkTime).SetEase(rt::Ease::Linear));
    flight.SetTarget(ball);
    co_await flight;
  } else {
    // Without a ball the task waits just as long, so the piece still changes at the same moment.
    co_await rt::Seconds(kBallFlight);
  }

  KXSoundHelper::Play("BoosterArrive", false, 1);
  StartTask(ShowArriveEffect(true, target));
  if (bubble) bubble->SetActive(false);
  // The booster takes the collected colour, even when the piece it replaces had another.
  cell->ResetPiece(specialOfferBlock, collectingColor);
  // Both effects go back now, not at the end of the task, which still waits for the character's
  // animation.
  ballGuard.reset();
  fullGuard.reset();
  // Comes before the last wait, so that the turn loop does not have to sit through the remaining
  // 0.3 s of animation.
  FinishBooster();
  co_await rt::Seconds(kBackToNormalAt - kChooseAt - kBallFlight);
  ChgAnimation("_01normal", characterLoop, false);
}

// Runs as a task of its own, so the flight that starts it goes on at once. The guard gives the
// effect back after a second, or earlier if the task is stopped.
rt::Task SpecialOfferManager::ShowArriveEffect(bool isBig, glm::vec3 position) {
  rt::Object* fx =
      KXPool::GetItem(isBig ? "Effect_Templates/BoosterArrive" : "Effect_Templates/BoosterGain", &Obj());
  if (!fx) co_return;
  GiveBackOnExit guard(fx, &Obj());
  fx->SetPosition(position);
  Play(fx);
  co_await rt::Seconds(kArriveShown);
}

rt::Task SpecialOfferManager::Recycle(rt::Ref<rt::Object> obj) {
  // The loan is noted before the wait, so what is given back is the loan as it stood at the call.
  const EffectLending lending = EffectLending::Of(obj.Get());
  co_await rt::Seconds(kRecycleAfter);
  lending.GiveBack(&Obj());
}

// Cell choice -----------------------------------------------------------------------------------------

Board* SpecialOfferManager::NewBoosterGetCandidates(int32_t colorIndex, int32_t createBlockCnt) {
  // Tries the choices from narrow to wide: a fixed cell of the level, for booster 0 a piece of the
  // colour beside a special piece, then any piece of the colour, then any normal piece. Null when
  // no cell can receive a booster.
  GameManager* gm = QRVUtils::GM;
  if (!gm) return nullptr;
  const Data::Level* level = gm->CurrentLevel();
  rt::log::Info("Looping :Cnt -{}specialListCnt :{}specialoffer.Count :{}", fixedTagetPositions.size(),
                specialListCnt, specialofferBlockSelectPos.size());
  ++specialListCnt;
  // A picked cell keeps its normal piece until the ball lands, so `Receives` alone would offer it
  // again.
  auto chosen = [this](const Board* bd) {
    return std::find(specialofferBlockSelectPos.begin(), specialofferBlockSelectPos.end(), bd) !=
           specialofferBlockSelectPos.end();
  };

  for (auto it = fixedTagetPositions.begin(); it != fixedTagetPositions.end(); ++it) {
    Board* bd = gm->Item(*it);
    // A fixed cell that cannot take a booster now stays in the list and may serve a later choice.
    if (!bd || !Receives(*bd) || chosen(bd)) continue;
    // Erasing invalidates the iterator, so the function returns straight after.
    fixedTagetPositions.erase(it);
    return bd;
  }
  // A level with fixed cells that are all used up starts its list again, for the next choices.
  if (fixedTagetPositions.empty() && level && level->specialOfferReceiveListLoop &&
      !FixedCells(level).empty()) {
    rt::log::Info("Looping :CreateOffer -");
    fixedTagetPositions = FixedCells(level);
    rt::log::Info("CreateOffer :Cnt -{}specialListCnt :{}", fixedTagetPositions.size(), specialListCnt);
  }

  candidatsBlocks.clear();
  if (createBlockCnt == 0) {
    for (const auto& cell : gm->boards) {
      Board& bd = *cell;
      if (Receives(bd) && bd.ColorIndex() == colorIndex && NextToBooster(bd)) candidatsBlocks.push_back(&bd);
    }
    // When no such piece exists, the list is still empty and the wider search below adds each cell
    // only once.
    if (!candidatsBlocks.empty())
      return candidatsBlocks[static_cast<size_t>(RandomIndex(candidatsBlocks.size()))];
  }

  for (const auto& cell : gm->boards)
    if (Receives(*cell) && cell->ColorIndex() == colorIndex) candidatsBlocks.push_back(cell.get());
  if (candidatsBlocks.empty())
    for (const auto& cell : gm->boards)
      if (Receives(*cell)) candidatsBlocks.push_back(cell.get());
  // Boosters of one delivery take different cells while any normal piece is left: when the pieces
  // of the colour are all taken, another colour's piece takes the booster (in the collected colour).
  std::vector<Board*> fresh;
  for (Board* bd : candidatsBlocks)
    if (!chosen(bd)) fresh.push_back(bd);
  if (fresh.empty())
    for (const auto& cell : gm->boards)
      if (Receives(*cell) && !chosen(cell.get())) fresh.push_back(cell.get());
  // Cells repeat only when every receiving cell is taken: with three normal pieces left and four
  // boosters, the fourth shares a cell with an earlier one.
  const std::vector<Board*>& pool = fresh.empty() ? candidatsBlocks : fresh;
  rt::log::Info("rndindex = : {}", candidatsBlocks.size());
  // Empty only when the board has no uncovered normal piece; the caller then counts the booster as
  // done.
  if (pool.empty()) return nullptr;
  return pool[static_cast<size_t>(RandomIndex(pool.size()))];
}

// The older choice, whose result holds one cell or none. Unlike the newer one it does not refill
// the fixed list, ignores cells already picked and applies the neighbour preference every time,
// without counting 2 x 2 pieces.
std::vector<Board*> SpecialOfferManager::GetCandidates(int32_t colorIndex) {
  std::vector<Board*> out;
  GameManager* gm = QRVUtils::GM;
  if (!gm) return out;
  for (auto it = fixedTagetPositions.begin(); it != fixedTagetPositions.end(); ++it) {
    Board* bd = gm->Item(*it);
    if (!bd || !Receives(*bd)) continue;
    fixedTagetPositions.erase(it);
    return {bd};
  }
  for (const auto& cell : gm->boards) {
    Board& bd = *cell;
    if (Receives(bd) && bd.ColorIndex() == colorIndex && NextToBooster(bd, false)) out.push_back(&bd);
  }
  // The matches are narrowed to one random cell, so callers never see the full list.
  if (!out.empty()) return {out[static_cast<size_t>(RandomIndex(out.size()))]};
  for (const auto& cell : gm->boards)
    if (Receives(*cell) && cell->ColorIndex() == colorIndex) out.push_back(cell.get());
  if (out.empty())
    for (const auto& cell : gm->boards)
      if (Receives(*cell)) out.push_back(cell.get());
  // Must precede the draw below, which needs at least one cell to choose from.
  if (out.empty()) return out;
  return {out[static_cast<size_t>(RandomIndex(out.size()))]};
}
