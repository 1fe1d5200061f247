/*
 * Carries a pooled piece view through its loan and keeps the shared live counters in step with it.
 * Reset clears what the last loan left behind, Init picks the pictures and parts for a kind and
 * counts the view, and Release undoes the count and the subscription. Each view remembers in
 * `countedIn_` the counter generation it was counted in, which lets Uncount be called from Init,
 * Release and OnDestroy without subtracting twice. Time-bomb views also follow the player's moves
 * through QRVRelay, from the end of Init until StopListening.
 */
#include "match/board/block.h"

#include <array>
#include <vector>

#include "app/debugger.h"
#include "match/board/game_piece.h"
#include "match/board/piece_images.h"
#include "match/board/qrv_relay.h"
#include "match/board/touch_trackers.h"
#include "match/effects/default_effect.h"
#include "match/effects/effect_lending.h"
#include "match/effects/effect_manager.h"
#include "runtime/core/describe.h"
#include "runtime/tween/tween_engine.h"

// Ties field names to the parts and settings of the template. Run-time state such as
// `isMoveBombWarning` and `movingMoleIdleSeq` is not listed; Reset puts it back instead.
RT_DESCRIBE(Block, KXRecycler) {
  d.Field("isShinable", &Block::isShinable);
  d.Field("pieceImage", &Block::pieceImage);
  d.Field("chameleonSr", &Block::chameleonSr);
  d.Field("baseSprite", &Block::baseSprite);
  d.Field("blendTF", &Block::blendTF);
  d.Field("climber", &Block::climber);
  d.Field("doubleLifeSugar", &Block::doubleLifeSugar);
  d.Field("movingMole", &Block::movingMole);
  d.Field("movingMoleHole", &Block::movingMoleHole);
  d.Field("movingMoleImage", &Block::movingMoleImage);
  d.Field("movingMoleMasks", &Block::movingMoleMasks);
  d.Field("randomChanger", &Block::randomChanger);
  d.Field("movebomb", &Block::movebomb);
  d.Field("movebombFire", &Block::movebombFire);
  d.Field("movebombWarningSprite", &Block::movebombWarningSprite);
  d.Field("movebombText", &Block::movebombText);
  d.Field("chameleon", &Block::chameleon);
  d.Field("chameleonSprites", &Block::chameleonSprites);
  d.Field("chameleonMaterials", &Block::chameleonMaterials);
  d.Field("chameleonSpriteRenderer", &Block::chameleonSpriteRenderer);
  d.Field("twotwoAnimator", &Block::twotwoAnimator);
  d.Field("sinkerBackShining", &Block::sinkerBackShining);
  d.Field("testText", &Block::testText);
}

int32_t Block::TotalCount_changer_to_normalblock = 0;
int32_t Block::TotalCount_climber = 0;
int32_t Block::TotalCount_DoubleLife = 0;
int32_t Block::TotalCount_IncreaseHolder = 0;
int32_t Block::TotalCount_DefaultBlocker = 0;
int32_t Block::TotalCount_MultiBlocker = 0;
int32_t Block::TotalCount_RandomChanger = 0;
int32_t Block::TotalCount_Sinker1 = 0;
int32_t Block::TotalCount_Sinker2 = 0;
int32_t Block::TotalCount_Sinker3 = 0;
int32_t Block::TotalCount_Sinker4 = 0;
int32_t Block::TotalCount_Sinker5 = 0;
int32_t Block::TotalCount_MoveBomb = 0;
int32_t Block::TotalCount_Chameleon = 0;
int32_t Block::TotalCount_TwoTwo = 0;
int32_t Block::TotalCount_BoosterEffectAbsorber = 0;
bool Block::isMoveBombPlayDangerSound = false;
int32_t Block::countGeneration_ = 0;

namespace {

/// Gives back the effects lent as children of `under`.
void GiveBackLinkedEffects(rt::Object& under) {
  // The effects are collected before the first is given back, because GiveBack may take a child
  // away from `under` and shift the indices of the loop.
  std::vector<rt::Object*> lent;
  for (size_t i = 0; i < under.ChildCount(); ++i)
    if (rt::Object* child = under.Child(i); child && child->Get<DefaultEffect>()) lent.push_back(child);
  rt::Object* home = EffectManager::ins ? &EffectManager::ins->Obj() : nullptr;
  for (rt::Object* child : lent) EffectLending::Of(child).GiveBack(home);
}

constexpr rt::Color kShinableRest{0.5f, 0.5f, 0.5f, 1.0f};
/// The climber's own drawing sits in front of the piece, with its bubble a little further.
constexpr float kClimberZ = -17.33f;
constexpr glm::vec3 kClimberBubbleAt{0.0f, 0.0f, -15.0f};
constexpr float kClimberBubbleSeconds = 600.8f;
constexpr float kClimberSpriteScale = 1.3f;

void Show(const rt::Ref<rt::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

void ShowMain(Block& b, const std::string& sprite) {
  if (b.pieceImage) b.pieceImage->SetSprite(sprite);
}

/// The rainbow's picture turns: it is drawn by the child "Image", whose `Shining` the hint
/// straightens, rather than by the view's own sprite, which would turn the whole view.
constexpr const char* kTurningImage = "Image";

// Without an "Image" child nothing changes and the main sprite stays visible. With one, the main
// renderer is switched off so that the picture is not drawn twice; Reset switches it on again and
// hides the child.
void ShowTurningImage(Block& b, const std::string& sprite) {
  rt::Object* image = b.Obj().Find(kTurningImage);
  if (image == nullptr) return;
  if (auto* sr = image->Get<rt::SpriteRenderer>()) sr->SetSprite(sprite);
  image->SetActive(true);
  if (b.pieceImage) b.pieceImage->SetEnabled(false);
}

}  // namespace

void Block::Awake() {
  PT = Obj().Get<PieceTracker>();
  if (!PT) PT = Obj().Add<PieceTracker>();
  BC = Obj().Get<rt::BoxCollider>();
  if (!BC) BC = Obj().Add<rt::BoxCollider>();
}

void Block::OnDestroy() {
  // Emptying the pool at a scene change destroys views still lent: they leave the hub here too.
  StopListening();
  // After a normal Release this does nothing, since `countedIn_` is already empty. It matters for
  // a view destroyed while still lent.
  Uncount();
  // The mole's wobble is kept paused while the view waits in the pool; it has no object of its own
  // to die with.
  movingMoleIdleSeq.Kill();
}

void Block::Reset() {
  KXRecycler::Reset();
  myPieceType = PIECETYPE::NONE;
  // Forgets the count without lowering a counter: the countdown belongs to Release, which ran
  // while the kind was still known.
  countedIn_.reset();
  Show(chameleon, false);
  Show(movebomb, false);
  Show(randomChanger, false);
  Show(doubleLifeSugar, false);
  Show(movingMole, false);
  Show(climber, false);
  if (sinkerBackShining) sinkerBackShining->Obj().SetActive(false);
  if (rt::Object* image = Obj().Find(kTurningImage)) image->SetActive(false);
  if (twotwoAnimator) twotwoAnimator->Stop();

  isMoveBombWarning = false;
  movebombfallBackTime = 0;
  IsTimebombMarkedForDestroy = false;
  chameleonDefaultIndex = 0;
  ChameleonNextIndex = 0;
  // Undoes the angle that RotateRainbow may have left.
  Obj().SetLocalEuler(glm::vec3(0.0f));
  // Release merely pauses the wobble. It ends here, and the empty handle makes
  // MovingMoleAnimationIdle build a new sequence for the next mole.
  if (movingMoleIdleSeq.IsActive()) movingMoleIdleSeq.Kill();
  movingMoleIdleSeq = {};
  if (PT) PT->SetEnabled(true);
  if (BC) BC->SetEnabled(true);

  const rt::Color rest = isShinable ? kShinableRest : rt::Color::White();
  if (pieceImage) {
    pieceImage->SetEnabled(true);
    // The fade started by ShowBlend has this renderer as its target. It must be stopped before the
    // colour is set, or its next step would overwrite the resting colour.
    rt::TweenEngine::KillTarget(pieceImage.Get());
    pieceImage->SetColor(rest);
  } else if (baseSprite) {
    rt::TweenEngine::KillTarget(baseSprite.Get());
    baseSprite->SetColor(rest);
  }
  Show(blendTF, false);
  Obj().KillTweens();
  if (testText) testText->Obj().SetActive(false);
}

void Block::Release() {
  KXRecycler::Release();
  // The climber's bubble is lent for longer than a game lasts: it goes back with the view rather
  // than into the pool with it.
  if (climber) GiveBackLinkedEffects(*climber);
  StopListening();
  // Uncount reads `myPieceType`, so the kind is left in place here and cleared in the next Reset.
  Uncount();
  if (PT) PT->SetEnabled(false);
  if (BC) BC->SetEnabled(false);
  Show(blendTF, false);
  if (movingMoleIdleSeq.IsActive()) movingMoleIdleSeq.Pause();
  Obj().SetName("Piece");
  Obj().KillTweens();
}

// The base view needs no preparation; derived views override this.
void Block::UpdateBlock(GamePiece&) {}

void Block::Init(PIECETYPE type, int32_t colorIndex) {
  // A view set up again for another kind (a normal piece turned special in bonus time) no longer
  // counts for the kind it showed.
  StopListening();
  // Must run before `myPieceType` changes, because the old kind is the one to count down. A
  // MOVEBOMB view set up again as BOMB lowers the time-bomb count from, say, 3 to 2, and BOMB
  // itself has no counter.
  Uncount();
  myPieceType = type;
  const std::string ownRow = piece_images::Name(type, colorIndex);
  switch (type) {
    case PIECETYPE::NORMAL:
    case PIECETYPE::HORIZONTAL:
    case PIECETYPE::VERTICAL:
    case PIECETYPE::BOMB:
    case piece_images::kXPiece:
    case PIECETYPE::GRAVITYUP:
    case PIECETYPE::PAW:
    case PIECETYPE::LINE_CAKE:
    case PIECETYPE::BONUS_X:
    case PIECETYPE::DEFAULT_BLOCKER:
    case PIECETYPE::MULTI_BLOCKER_1:
    case PIECETYPE::MULTI_BLOCKER_2:
    case PIECETYPE::INCREASER_HOLDER:
    case PIECETYPE::CHANGER_TO_NORMALBLOCK:
    case PIECETYPE::HIDDEN_BLOCK:
    case PIECETYPE::BOOSTER_EFFECT_ABSORBER:
      ShowMain(*this, ownRow);
      break;
    case PIECETYPE::DESTORY_ALL:
      // The main sprite is set first as a fallback: ShowTurningImage replaces it when the view has
      // the "Image" child.
      ShowMain(*this, ownRow);
      ShowTurningImage(*this, ownRow);
      break;
    case PIECETYPE::BONUS_BOMB:
      // The bonus bomb borrows the picture of the ordinary bomb of the same colour.
      ShowMain(*this, piece_images::Name(PIECETYPE::BOMB, colorIndex));
      break;
    case PIECETYPE::BOSS:
      ShowMain(*this, "null_piece");
      break;
    case PIECETYPE::SINKER_1:
    case PIECETYPE::SINKER_2:
    case PIECETYPE::SINKER_3:
    case PIECETYPE::SINKER_4:
    case PIECETYPE::SINKER_5:
      ShowMain(*this, ownRow);
      if (sinkerBackShining) sinkerBackShining->Obj().SetActive(true);
      break;
    case PIECETYPE::MOVEBOMB:
      // For kinds drawn by a part of their own, the main renderer gets "null_piece" and the part
      // carries the picture. The climber, the chameleon and the moving mole work the same way.
      ShowMain(*this, "null_piece");
      Show(movebomb, true);
      if (movebomb) {
        if (auto* sr = movebomb->Get<rt::SpriteRenderer>()) sr->SetSprite(ownRow);
        // The danger pulse enlarges this part up to 1.2, so a reused view must start again from
        // its normal size.
        movebomb->SetLocalScale(glm::vec3(1.0f));
      }
      break;
    case PIECETYPE::CLIMBER:
      ShowMain(*this, "null_piece");
      Show(climber, true);
      if (climber) {
        auto* sr = climber->Get<rt::SpriteRenderer>();
        if (sr) sr->SetSprite(ownRow);
        glm::vec3 p = climber->LocalPosition();
        climber->SetLocalPosition({p.x, p.y, kClimberZ});
        if (EffectManager::ins)
          EffectManager::ins->ShowLocalPosLinkEffect(*climber, kClimberBubbleAt, "MurloBubble",
                                                     kClimberBubbleSeconds);
        if (sr) {
          // The scale is set to a fixed value and not multiplied, so a view set up as a climber
          // again stays at 1.3 instead of growing. The depth scale is kept.
          glm::vec3 s = sr->SpriteScale();
          sr->SetSpriteScale({kClimberSpriteScale, kClimberSpriteScale, s.z});
        }
      }
      break;
    case PIECETYPE::RANDOM_CHANGER:
      ShowMain(*this, ownRow);
      Show(randomChanger, true);
      break;
    case PIECETYPE::CHAMELEON:
      ShowMain(*this, "null_piece");
      Show(chameleon, true);
      ChangeChameleonColor(colorIndex);
      break;
    case PIECETYPE::DOUBLE_LIFE:
      ShowMain(*this, ownRow);
      Show(doubleLifeSugar, true);
      if (doubleLifeSugar)
        if (auto* sr = doubleLifeSugar->Get<rt::SpriteRenderer>())
          sr->SetSprite("extralife_" + piece_images::LowerColorName(colorIndex));
      break;
    case PIECETYPE::MOVING_MOLE:
      ShowMain(*this, "null_piece");
      Show(movingMole, true);
      MovingMoleInit();
      break;
    case PIECETYPE::TWOTWO:
      // The main sprite is not touched for this kind; the picture comes from the clip the animator
      // plays.
      StartTwotwoIdleAnimation(piece_images::LowerColorName(colorIndex));
      break;
    default:
      break;
  }
  // Counting comes after the old kind was uncounted above, and the generation is noted so that
  // Uncount can tell whether this +1 is still part of the counter. Kinds without a counter note it
  // too, but ChangeTotalCount ignores them in both directions.
  ChangeTotalCount(type, false);
  countedIn_ = countGeneration_;
  // The handler captures `this`, so the subscription must end before the view does; Release and
  // OnDestroy both see to that through StopListening.
  if (type == PIECETYPE::MOVEBOMB)
    playerMove_ = QRVRelay::OnPlayerMove.Subscribe([this] { OnPlayerMoveInMovebombStage(); });
}

// A view counted in generation 4 and released after ResetCount moved on to 5 leaves the counter
// alone; otherwise a counter just set to 0 would drop to -1. Clearing `countedIn_` makes a second
// call, such as OnDestroy after Release, do nothing.
void Block::Uncount() {
  if (countedIn_ && *countedIn_ == countGeneration_) ChangeTotalCount(myPieceType, true);
  countedIn_.reset();
}

void Block::StopListening() {
  // Read before the subscription is dropped, since afterwards it can no longer be told. Views that
  // were not listening skip the warning clean-up and its search for the warning sprite.
  const bool wasListening = playerMove_.Active();
  playerMove_.Reset();
  if (wasListening) TimebombAnimateWarning(false);
}

// Three kinds, the time bomb, the mystery and the 2 x 2, also announce their new total through
// QRVRelay, on the way up and on the way down. The two multi-blocker kinds share one counter,
// while each sinker has its own.
void Block::ChangeTotalCount(PIECETYPE type, bool isCountdown) {
  const int32_t delta = isCountdown ? -1 : 1;
  switch (type) {
    case PIECETYPE::SINKER_1:
      TotalCount_Sinker1 += delta;
      break;
    case PIECETYPE::SINKER_2:
      TotalCount_Sinker2 += delta;
      break;
    case PIECETYPE::SINKER_3:
      TotalCount_Sinker3 += delta;
      break;
    case PIECETYPE::SINKER_4:
      TotalCount_Sinker4 += delta;
      break;
    case PIECETYPE::SINKER_5:
      TotalCount_Sinker5 += delta;
      break;
    case PIECETYPE::MOVEBOMB:
      TotalCount_MoveBomb += delta;
      // The time-bomb goal slot follows the live count, as the mystery slot does.
      QRVRelay::onChangeRemainTimeBomb(TotalCount_MoveBomb);
      break;
    case PIECETYPE::DEFAULT_BLOCKER:
      TotalCount_DefaultBlocker += delta;
      break;
    case PIECETYPE::CLIMBER:
      TotalCount_climber += delta;
      break;
    case PIECETYPE::RANDOM_CHANGER:
      TotalCount_RandomChanger += delta;
      QRVRelay::onChangeRemainMystery(TotalCount_RandomChanger);
      break;
    case PIECETYPE::CHAMELEON:
      TotalCount_Chameleon += delta;
      break;
    case PIECETYPE::MULTI_BLOCKER_1:
    case PIECETYPE::MULTI_BLOCKER_2:
      TotalCount_MultiBlocker += delta;
      break;
    case PIECETYPE::INCREASER_HOLDER:
      TotalCount_IncreaseHolder += delta;
      break;
    case PIECETYPE::CHANGER_TO_NORMALBLOCK:
      TotalCount_changer_to_normalblock += delta;
      break;
    case PIECETYPE::DOUBLE_LIFE:
      TotalCount_DoubleLife += delta;
      break;
    case PIECETYPE::TWOTWO:
      TotalCount_TwoTwo += delta;
      QRVRelay::onChangeRemainTwotwo(TotalCount_TwoTwo);
      break;
    case PIECETYPE::BOOSTER_EFFECT_ABSORBER:
      TotalCount_BoosterEffectAbsorber += delta;
      break;
    default:
      break;
  }
}

void Block::ResetCount() {
  // Advancing the generation cuts off the views counted so far: their later Uncount finds a
  // different number and subtracts nothing. The relay is not told about the zeros, so listeners
  // hear of a new total at the next counted view.
  ++countGeneration_;
  for (int32_t* counter :
       {&TotalCount_changer_to_normalblock, &TotalCount_climber, &TotalCount_DoubleLife,
        &TotalCount_IncreaseHolder, &TotalCount_DefaultBlocker, &TotalCount_MultiBlocker,
        &TotalCount_RandomChanger, &TotalCount_Sinker1, &TotalCount_Sinker2, &TotalCount_Sinker3,
        &TotalCount_Sinker4, &TotalCount_Sinker5, &TotalCount_MoveBomb, &TotalCount_Chameleon,
        &TotalCount_TwoTwo, &TotalCount_BoosterEffectAbsorber})
    *counter = 0;
}

// An index outside the configured sprites keeps the picture shown so far.
void Block::ChangeChameleonColor(int32_t index) {
  if (!chameleonSpriteRenderer) return;
  if (index >= 0 && index < static_cast<int32_t>(chameleonSprites.size()))
    chameleonSpriteRenderer->SetSprite(chameleonSprites[static_cast<size_t>(index)]);
}
