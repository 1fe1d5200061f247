/*
 * Turns plain pieces into specials before play and counts what the specials do while it runs. One
 * table ties each special's class to its lookup, short name and flags; the sprinkle draws from it
 * by index, and the name queries search it by class name. SpecialsWatch finds departures by
 * comparing one look at the board with the look before, while CountingCollector counts uses as the
 * engine reports them. The first look only fills the list, so it belongs after the sprinkle.
 */
#include "bot_specials.h"

#include <algorithm>

#include "bot_chooser.h"
#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/describe.h"

namespace tool::bot {
namespace {

// Facings a line cake may get: the four straight ones.
constexpr int32_t kFacings[] = {1, 3, 5, 7};
// Draws are made in thousandths.
constexpr uint64_t kShareSteps = 1000;
// Keeps the sprinkle's draws apart from the bot's own and the engine's streams.
constexpr uint64_t kSprinkleStream = 0x7370726bull;

template <class T>
PieceDefinition* Find(const GameManager& gm) {
  return gm.GetPieceType<T>();
}

template <class T>
SpecialKind Kind(const char* name, bool keepsColor, bool swapped) {
  // The address of Find is kept, not a found object, so the static table outlives a game and the
  // kind is looked up in whichever GameManager is passed.
  return {&T::StaticType(), &Find<T>, name, keepsColor, swapped};
}

}  // namespace

const std::vector<SpecialKind>& SpecialKinds() {
  // The order is part of what a seed means: moving or inserting an entry changes which special a
  // given draw makes.
  static const std::vector<SpecialKind> kinds{
      Kind<HorizontalPiece>("line-h", true, true),
      Kind<VerticalPiece>("line-v", true, true),
      Kind<BombPiece>("bomb", true, true),
      Kind<XPiece>("x", true, true),
      Kind<SpecialFive>("rainbow", false, true),
      Kind<TwotwoPiece>("2x2", true, true),
      Kind<LineCakePiece>("line-cake", true, false),
      Kind<RainbowBombPiece>("rainbow-bomb", false, false),
      Kind<RainbowXPiece>("rainbow-x", false, false),
      Kind<MysteryPiece>("mystery", true, false),
      Kind<BoosterEffectAbsorberPiece>("absorber", false, false),
  };
  return kinds;
}

namespace {

const SpecialKind* KindOf(std::string_view className) {
  for (const SpecialKind& k : SpecialKinds())
    if (k.type->Name() == className) return &k;
  return nullptr;
}

}  // namespace

std::string_view SpecialName(std::string_view className) {
  const SpecialKind* k = KindOf(className);
  // The view points at the table's own literal, so SpecialsWatch can keep it from frame to frame.
  return k ? std::string_view(k->name) : std::string_view();
}

bool IsSwappedSpecial(std::string_view className) {
  const SpecialKind* k = KindOf(className);
  return k && k->swapped;
}

int SprinkleSpecials(GameManager& gm, double share, uint64_t seed) {
  if (share <= 0) return 0;
  BotRandom random(seed ^ kSprinkleStream);
  // A share of 0.25 gives 250, so a draw of 249 converts the piece and 250 leaves it plain.
  const auto threshold = static_cast<uint64_t>(std::clamp(share, 0.0, 1.0) * kShareSteps);
  const std::vector<SpecialKind>& kinds = SpecialKinds();
  int changed = 0;
  for (const std::unique_ptr<Board>& bd : gm.boards) {
    // The filled test comes first because the piece is read after it. Skipped cells use up no
    // draw.
    if (!bd->IsFilled() || !bd->IsStable() || bd->Piece()->GetPieceType() != PIECETYPE::NORMAL) continue;
    if (random.Below(kShareSteps) >= threshold) continue;
    const SpecialKind& kind = kinds[random.Below(kinds.size())];
    PieceDefinition* pd = kind.find(gm);
    // The kind's draw is already spent here, so a missing kind leaves this piece plain and the
    // later draws go on from the same stream.
    if (!pd) continue;
    bd->ResetPiece(pd, kind.keepsColor ? bd->ColorIndex() : 0);
    if (kind.type == &LineCakePiece::StaticType())
      bd->Piece()->SetPieceDirection(kFacings[random.Below(std::size(kFacings))]);
    ++changed;
  }
  return changed;
}

void AddTally(Tally& into, const Tally& from) {
  for (const auto& [key, n] : from) into[key] += n;
}

void SpecialsWatch::Look(const GameManager& gm, Tally& tally) {
  std::vector<Seen> now;
  for (const std::unique_ptr<Board>& bd : gm.boards) {
    if (!bd->IsFilled()) continue;
    std::string_view name = SpecialName(bd->PD()->ClassName());
    if (!name.empty()) now.push_back({bd->Piece().get(), bd->Piece(), name});
  }
  for (const Seen& before : seen_) {
    // The search goes by piece, not by cell, so a falling special is still there. The weak pointer
    // guards against a new piece at a freed one's address, and the name catches a piece turned
    // into another kind.
    auto still = std::find_if(now.begin(), now.end(), [&](const Seen& s) {
      return s.piece == before.piece && s.name == before.name && !before.alive.expired();
    });
    if (still == now.end()) ++tally["gone " + std::string(before.name)];
  }
  seen_ = std::move(now);
}

void CountingCollector::CollectBoosterBlock(Board& cell, PieceDefinition* pd, SJ_COMBINE_TYPE type) {
  // The base call below runs with or without a tally, so the goals are collected as usual.
  if (tally) ++(*tally)["use " + std::string(Name(type))];
  MissionCollectManager::CollectBoosterBlock(cell, pd, type);
}

RT_DESCRIBE(CountingCollector, MissionCollectManager) {}

}  // namespace tool::bot
