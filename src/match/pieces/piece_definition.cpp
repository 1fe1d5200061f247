/*
 * Gives piece kinds their neutral defaults: most operations do nothing and answer 0, false, null
 * or an empty list, so a kind overrides only what it does differently. The engine is reached
 * through GM(), and class tests go through the runtime type, so derived kinds pass as their base.
 * A destroy runs the kind's own reaction and then tells the relay's listeners. Kinds that make a
 * special piece can first move the base of the match off a mystery piece, which changes the
 * caller's base pointer and run in place.
 */
#include "match/pieces/piece_definition.h"

#include <algorithm>

#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/describe.h"

// Ties each tuning field to the name the runtime knows it by. A field added to the class needs a
// line here, and renaming a string changes the name its data is found under.
RT_DESCRIBE(PieceDefinition, rt::Component) {
  d.Field("createScore", &PieceDefinition::createScore);
  d.Field("destroyScore", &PieceDefinition::destroyScore);
  d.Field("isFallable", &PieceDefinition::isFallable);
  d.Field("isMatchable", &PieceDefinition::isMatchable);
  d.Field("ignoreShuffle", &PieceDefinition::ignoreShuffle);
  d.Field("isDestroyable", &PieceDefinition::isDestroyable);
  d.Field("isSlidableSide", &PieceDefinition::isSlidableSide);
  d.Field("isSplashHitable", &PieceDefinition::isSplashHitable);
  d.Field("hasMatchCondition", &PieceDefinition::hasMatchCondition);
  d.Field("hasPerformPower", &PieceDefinition::hasPerformPower);
  d.Field("retainmentTime", &PieceDefinition::retainmentTime);
  d.Field("destroyStartDelay", &PieceDefinition::destroyStartDelay);
  d.Field("startDelay", &PieceDefinition::startDelay);
  d.Field("sequenceDelay", &PieceDefinition::sequenceDelay);
  d.Field("effectTime", &PieceDefinition::effectTime);
  d.Field("imageNames", &PieceDefinition::imageNames);
}

void PieceDefinition::OnHit(GamePiece&) {}
void PieceDefinition::OnSplashHit(GamePiece&) {}
void PieceDefinition::OnPieceClick(GamePiece&) {}
void PieceDefinition::OnPieceCreate(GamePiece&) {}
int32_t PieceDefinition::OnPieceDestroy(GamePiece&, bool) { return 0; }
void PieceDefinition::OnPieceDestroyed(Board&, int32_t) {}

int32_t PieceDefinition::GetColorIndex() {
  // The size is cast to signed before 1 is taken off, so an empty list gives -1, raised to 0, and
  // not a huge unsigned number. This keeps the upper bound of the clamp from falling below the
  // lower one. Four images allow 0 to 3.
  const int32_t last = std::max<int32_t>(0, static_cast<int32_t>(imageNames.size()) - 1);
  return std::clamp(GM()->GetRandomColorIndex(-1), 0, last);
}

float PieceDefinition::ShowDestroyEffect(GamePiece&, PieceDefinition*) { return 0.0f; }
float PieceDefinition::ShowHitEffect(GamePiece&, int32_t) { return 0.0f; }
bool PieceDefinition::IsChanceOfSpawn() { return false; }
bool PieceDefinition::IsChanceOfSpawn(Point) { return false; }
PieceDefinition* PieceDefinition::GetSpawnableDefinition(Point) { return nullptr; }
void PieceDefinition::PerformPuzzleSpecialficePower(GamePiece&) {}
void PieceDefinition::PerformPower(GamePiece&) {}
bool PieceDefinition::IsCombinable(GamePiece&, GamePiece&) { return false; }
float PieceDefinition::PerformCombinationPower(Board&, Board&, GamePiece&, GamePiece&) { return 0.0f; }
std::vector<Board*> PieceDefinition::GetMatchedBoards(const std::vector<Board*>&,
                                                      const std::vector<Board*>&) {
  return {};
}
bool PieceDefinition::Match(Board*&, std::vector<Board*>&, std::vector<Board*>&, std::vector<Board*>&,
                            int32_t& score) {
  // Written on failure too, so the caller never reads points left from a kind tried earlier.
  score = 0;
  return false;
}

// Read from the shared pointer at each call and not cached; it can be null, which callers such as
// MysteryPiece test for.
GameManager* PieceDefinition::GM() const { return QRVUtils::GM; }

const std::string& PieceDefinition::ClassName() const { return Type().Name(); }

int32_t PieceDefinition::FireOnPieceDestroy(GamePiece& gp, bool isByMatch, PieceDefinition* hitPD) {
  // The kind reacts first, so listeners see its effects, such as a lowered under layer.
  const int32_t score = OnPieceDestroy(gp, isByMatch);
  QRVRelay::FireOnPieceDestroy(&gp, hitPD);
  return score;
}

bool PieceDefinition::IsKind(const rt::ComponentType& type) const { return Type().Is(type); }

bool PieceDefinition::SwapMysteryPiece(Board*& bd, std::vector<Board*>& linkX, std::vector<Board*>& linkY) {
  if (bd == nullptr || bd->PD() == nullptr || !bd->PD()->Is<MysteryPiece>()) return false;
  // The second search runs only if the first moved nothing, so at most one swap is made.
  return SearchAndSwap(bd, linkX) || SearchAndSwap(bd, linkY);
}

// Both arguments are changed in place. With a mystery base M and a run {A, P, Q} where P is the
// first plain cell, the base becomes P and the run {A, M, Q}; its length stays the same. Without a
// plain cell both are left untouched.
bool PieceDefinition::SearchAndSwap(Board*& bd, std::vector<Board*>& link) {
  const auto plain = std::find_if(link.begin(), link.end(), [](const Board* cell) {
    return cell != nullptr && cell->PD() != nullptr && cell->PD()->Is<NormalPiece>();
  });
  if (plain == link.end()) return false;
  // The mystery piece joins the run and is hit with it; the special is born on the plain piece.
  std::swap(bd, *plain);
  return true;
}

// Starts no effect of its own; it only makes the destroy wait for the tuned time.
float GoldPiece::ShowDestroyEffect(GamePiece&, PieceDefinition*) { return effectTime; }
