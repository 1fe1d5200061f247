// Move search and hints: whether the board offers any move, which move to show the player, the
// hint's nodding animation and its removal, and the per-level hint delay.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/director_statics.h"
#include "app/tools/point.h"
#include "data/data_container.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_utils.h"
#include "match/board/touch_trackers.h"
#include "match/effects/board_decor.h"
#include "match/effects/effect_manager.h"
#include "match/elements/boss/boss_piece.h"
#include "match/elements/element_pieces.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/anim/particle_system.h"
#include "runtime/core/log.h"
#include "runtime/tween/tween.h"

namespace {

bool HoldsPenguin(const Board* bd) {
  return bd != nullptr && bd->PD() != nullptr && bd->PD()->Is<PenguinPiece>();
}

/// A penguin never moves aside, and a piece boss stands on its cell as the boss itself, which takes
/// no touch: no move of the player's can swap either, so the search offers none (a hint the player
/// cannot make would also keep the board from being shuffled when it is the only one).
bool TakesNoSwap(const Board* bd) {
  return HoldsPenguin(bd) || (bd != nullptr && bd->PD() != nullptr && bd->PD()->Is<BossPiece>());
}

bool IsSwitchableCell(const Board* bd) {
  return bd != nullptr && bd->Panel() != nullptr && bd->Panel()->IsSwitchable();
}

/// A neighbour of a cell and the side of that neighbour which faces the cell.
struct Side {
  // Null where the cell has no neighbour on that side, so each search loop tests it before use.
  Board* cell;
  QRV_DIRECTION toward;  ///< from the cell to the neighbour
  QRV_DIRECTION back;    ///< from the neighbour to the cell
};

/// Top, Bottom, Left, Right: the order in which the search tries a cell's neighbours.
std::array<Side, 4> SidesTBLR(const Board& bd) {
  return {{{bd.Top(), QRV_DIRECTION::UP, QRV_DIRECTION::DOWN},
           {bd.Bottom(), QRV_DIRECTION::DOWN, QRV_DIRECTION::UP},
           {bd.Left(), QRV_DIRECTION::LEFT, QRV_DIRECTION::RIGHT},
           {bd.Right(), QRV_DIRECTION::RIGHT, QRV_DIRECTION::LEFT}}};
}

void Append(std::vector<Board*>& to, const std::vector<Board*>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// Shortest run that counts beside the moved piece: two cells of its colour and the piece itself
// make three.
constexpr size_t kMinRun = 2;
/// The hint's nod: how far the key piece leans toward its target, how much the pieces grow, how long.
constexpr float kNodDistance = 0.2f;
// The key piece takes this growth at once and holds it, while the other pieces swing between their
// own size and 1.2 times it.
constexpr float kHintGrowth = 1.2f;
constexpr float kHintPeriod = 0.5f;
// Taken off the key piece's z during the nod, on top of the sideways lean.
constexpr float kKeyForward = 1.0f;
constexpr float kNoticeZ = -20.0f;
constexpr float kHintEffectSeconds = 6.0f;
/// Levels below this number get the hint mark and the short delay.
constexpr int32_t kFirstLevelWithoutHelp = 10;
constexpr float kShortHintDelay = 0.5f;
constexpr float kHintDelay = 5.0f;
/// On levels 3, 6 and 9 the hint mark shows only during the first moves.
constexpr int32_t kMarkedMoves = 3;

bool IsTeachingLevel(int32_t level) { return level == 3 || level == 6 || level == 9; }

}  // namespace

// Move tests -------------------------------------------------------------------------------------------

bool GameManager::IsCombinable(Board& bdA, Board& bdB) {
  // Both cells must hold a settled piece on a panel that allows switching. Either definition may
  // know the pair, so both are asked, each with its own piece as the first argument; one yes is
  // enough.
  const auto usable = [](const Board& bd) { return bd.IsFilled() && bd.IsStable() && IsSwitchableCell(&bd); };
  if (!usable(bdA) || !usable(bdB)) return false;
  return bdA.PD()->IsCombinable(*bdA.Piece(), *bdB.Piece()) ||
         bdB.PD()->IsCombinable(*bdB.Piece(), *bdA.Piece());
}

// Answers the neighbours that bd's piece could be swapped with. Colour matches are looked for
// first and combinations only when there are none, so the list shows whether a move exists but
// need not hold every move of the cell.
std::vector<Board*> GameManager::GetCandidatesOfMatch(Board& bd) {
  std::vector<Board*> candidates;
  if (TakesNoSwap(&bd)) return candidates;
  if (bd.IsMatchable()) {
    if (!IsSwitchableCell(&bd)) return candidates;
    for (const Side& side : SidesTBLR(bd)) {
      if (side.cell == nullptr || TakesNoSwap(side.cell)) continue;
      // The question is asked at the neighbour's place but with bd's colour, as if the piece had
      // already moved there; side.back is the way from there to the cell it left.
      if (IsMatchableBoardByColor(*side.cell, bd.ColorIndex(), side.back)) candidates.push_back(side.cell);
    }
    if (!candidates.empty()) return candidates;
  }
  // Reached by pieces that do not match by colour, and by matchable ones without a colour match.
  // IsCombinable makes its own checks for filled, stable and switchable cells.
  for (const Side& side : SidesTBLR(bd)) {
    if (side.cell == nullptr || TakesNoSwap(side.cell)) continue;
    if (IsCombinable(bd, *side.cell)) candidates.push_back(side.cell);
  }
  return candidates;
}

// Stops at the first cell that has a candidate, so it costs less than GetSuggestablePieces when
// only a yes or no is needed.
bool GameManager::IsSuggestablePieces() {
  for (const std::unique_ptr<Board>& bd : boards) {
    if (TakesNoSwap(bd.get())) continue;
    if (!GetCandidatesOfMatch(*bd).empty()) return true;
  }
  return false;
}

// Lists each cell that has candidates, with those candidates. A swap that works from both ends
// appears twice, once under each cell. The pointers refer to cells owned by `boards` and must not
// outlive them.
std::vector<GameManager::SuggestableCell> GameManager::GetSuggestablePieces() {
  std::vector<SuggestableCell> moves;
  for (const std::unique_ptr<Board>& bd : boards) {
    if (TakesNoSwap(bd.get())) continue;
    std::vector<Board*> candidates = GetCandidatesOfMatch(*bd);
    if (!candidates.empty()) moves.push_back({bd.get(), std::move(candidates)});
  }
  return moves;
}

// The move to hint -------------------------------------------------------------------------------------

bool GameManager::IsSpecialPiece(const Board& bd) const {
  // The filled test has to come first, because the kind tests below use the cell's definition
  // without a null check.
  if (!bd.IsFilled() || !bd.IsStable() || !IsSwitchableCell(&bd)) return false;
  const PieceDefinition* pd = bd.PD();
  return pd->Is<VerticalPiece>() || pd->Is<HorizontalPiece>() || pd->Is<XPiece>() || pd->Is<BombPiece>() ||
         pd->Is<RainbowXPiece>() || pd->Is<RainbowBombPiece>() || pd->Is<SpecialFive>() ||
         pd->Is<TwotwoPiece>();
}

// Weights for ranking a pair of special pieces by their sum. A kind that none of these tests
// accepts weighs 0, even if IsSpecialPiece takes it.
int32_t GameManager::GetSpecialPDScore(const PieceDefinition* pd) {
  if (pd == nullptr) return 0;
  if (pd->Is<SpecialFive>()) return 4;
  if (pd->Is<XPiece>()) return 3;
  if (pd->Is<BombPiece>()) return 2;
  if (pd->Is<VerticalPiece>() || pd->Is<HorizontalPiece>()) return 1;
  return 0;
}

// Finds the adjacent pair of special pieces with the highest summed weight. A pair whose sum is 0
// never wins, because the best score starts at 0 and must be beaten; such a pair can still be
// found by the combination search in GetBigSuggestablePieces.
std::optional<GameManager::SuggestedMove> GameManager::GetBigSpecialPieces() {
  std::optional<SuggestedMove> best;
  int32_t bestScore = 0;
  for (const std::unique_ptr<Board>& owned : boards) {
    Board& bd = *owned;
    if (TakesNoSwap(&bd) || !IsSpecialPiece(bd)) continue;
    for (const Side& side : SidesTBLR(bd)) {
      if (side.cell == nullptr || !IsSpecialPiece(*side.cell)) continue;
      const int32_t score = GetSpecialPDScore(bd.PD()) + GetSpecialPDScore(side.cell->PD());
      // Strictly greater, so the first of equal pairs stays: a SpecialFive beside a bomb gives 4 +
      // 2 = 6, and two X pieces found later, 3 + 3 = 6, do not replace it. It also fixes which
      // cell of a pair is the key, as the pair is met again from its other end.
      if (score > bestScore) {
        bestScore = score;
        best = SuggestedMove{&bd, side.toward, {&bd, side.cell}};
      }
    }
  }
  return best;
}

// Tries bd's piece in the place of each neighbour and keeps the direction that gathers the most
// cells of its colour. The result holds only those other cells, not bd, and is empty when no
// direction yields a run of two.
std::optional<GameManager::CandidateLine> GameManager::GetCandidatesOfMatch2(Board& bd) {
  if (!bd.IsFilled() || !IsSwitchableCell(&bd) || TakesNoSwap(&bd)) return std::nullopt;
  const int32_t c = bd.ColorIndex();
  // Down, up, right, left: the earlier of two equal lines wins.
  const std::array<Side, 4> sides{{{bd.Bottom(), QRV_DIRECTION::DOWN, QRV_DIRECTION::UP},
                                   {bd.Top(), QRV_DIRECTION::UP, QRV_DIRECTION::DOWN},
                                   {bd.Right(), QRV_DIRECTION::RIGHT, QRV_DIRECTION::LEFT},
                                   {bd.Left(), QRV_DIRECTION::LEFT, QRV_DIRECTION::RIGHT}}};
  std::optional<CandidateLine> best;
  size_t bestSum = 0;
  for (const Side& side : sides) {
    Board* n = side.cell;
    if (n == nullptr || !n->IsFilled() || !IsSwitchableCell(n) || TakesNoSwap(n)) continue;
    std::vector<Board*> row;
    // The direction back to bd is left out, since its piece would have moved away and must not
    // count twice. For a move to the left, back is RIGHT: the row is followed only to the left,
    // the column both up and down.
    if (side.back != QRV_DIRECTION::LEFT) Append(row, GetSameColorBoards(*n, c, QRV_DIRECTION::LEFT));
    if (side.back != QRV_DIRECTION::RIGHT) Append(row, GetSameColorBoards(*n, c, QRV_DIRECTION::RIGHT));
    std::vector<Board*> col;
    if (side.back != QRV_DIRECTION::UP) Append(col, GetSameColorBoards(*n, c, QRV_DIRECTION::UP));
    if (side.back != QRV_DIRECTION::DOWN) Append(col, GetSameColorBoards(*n, c, QRV_DIRECTION::DOWN));
    // Row and column are judged apart, so one cell in each makes no match. One in the row and two
    // in the column leave a sum of 2, not 3.
    if (row.size() < kMinRun) row.clear();
    if (col.size() < kMinRun) col.clear();
    // A bend can beat a straight line: two in the row and two in the column give 4, more than a
    // column of three.
    if (row.size() + col.size() > bestSum) {
      bestSum = row.size() + col.size();
      best = CandidateLine{std::move(row), std::move(col), side.toward};
    }
  }
  return best;
}

// Picks the move to show in three stages: the best pair of special pieces, then the first pair
// that combines, then a colour line, ranked by the piece kind that accepts it. The first cell of
// the answer's key pair, or the moved cell of a line, becomes the key.
std::optional<GameManager::SuggestedMove> GameManager::GetBigSuggestablePieces() {
  if (std::optional<SuggestedMove> pair = GetBigSpecialPieces()) return pair;

  for (const std::unique_ptr<Board>& owned : boards) {
    Board& bd = *owned;
    // A penguin cell gives no pair, but the cells after it still may.
    if (TakesNoSwap(&bd)) continue;
    for (const Side& side : SidesTBLR(bd)) {
      if (side.cell == nullptr || TakesNoSwap(side.cell)) continue;
      if (IsCombinable(bd, *side.cell)) return SuggestedMove{&bd, side.toward, {&bd, side.cell}};
    }
  }

  // The kinds by the fixed places of the default table: rainbow, X, bomb, vertical, horizontal, plain.
  constexpr std::array<size_t, 6> kKindOrder{4, 5, 3, 2, 1, 0};
  // Kinds form the outer loop, so a line for a higher kind anywhere on the board wins over a plain
  // match in an earlier cell.
  for (size_t index : kKindOrder) {
    // The table may be shorter than the fixed places or have gaps; such a kind is passed over.
    if (index >= PieceTypes.size() || PieceTypes[index] == nullptr) continue;
    PieceDefinition* kind = PieceTypes[index];
    for (const std::unique_ptr<Board>& owned : boards) {
      Board& bd = *owned;
      if (!bd.IsMatchable()) continue;
      std::optional<CandidateLine> line = GetCandidatesOfMatch2(bd);
      if (!line) continue;
      // The kind itself decides whether the line is one of its shapes; an empty answer means no.
      // Only the cell's single best line is offered to it.
      std::vector<Board*> cells = kind->GetMatchedBoards(line->row, line->col);
      if (cells.empty()) continue;
      // The line holds only the cells around the target, so the moved piece is added to be
      // animated with them.
      cells.push_back(&bd);
      return SuggestedMove{&bd, line->direction, std::move(cells)};
    }
  }
  return std::nullopt;
}

// The hint on the board ----------------------------------------------------------------------------------

void GameManager::SetTimesuggestion(const Data::Level& level) {
  // Level 9 waits 0.5 and level 10 waits 5.
  suggestionTimer = level.GlobalIndex() < kFirstLevelWithoutHelp ? kShortHintDelay : kHintDelay;
}

// Shows the hint, or leaves it running if it is already the current one, and answers true in both
// cases. False means that no move was found or that none of its cells has a view to animate.
bool GameManager::SuggestPiece() {
  std::optional<SuggestedMove> move = GetBigSuggestablePieces();
  if (!move || move->key == nullptr) return false;
  // An empty key cell leaves a null reference; the nod further down is then skipped.
  suggestedKeyPieces = move->key->IsFilled() ? move->key->Piece()->GO() : rt::Ref<rt::Object>{};
  if (move->matchedBoards.empty()) return false;

  std::vector<rt::Ref<rt::Object>> views;
  for (Board* bd : move->matchedBoards) {
    if (bd->IsFilled() && bd->Piece()->GO()) views.push_back(bd->Piece()->GO());
  }
  if (views.empty()) return false;
  // Compares the two sets of views regardless of order. Without this, repeated calls for the same
  // move would stop and restart the animation each time.
  const bool sameHint =
      !suggestedPieces.empty() && suggestedPieces.size() == views.size() &&
      std::all_of(views.begin(), views.end(), [this](const rt::Ref<rt::Object>& v) {
        return std::find(suggestedPieces.begin(), suggestedPieces.end(), v) != suggestedPieces.end();
      });
  if (sameHint) return true;

  // Must run before the scales are recorded below: a piece shared with the previous hint would
  // otherwise be recorded at its grown size and grow further with each hint.
  StopSuggestPiece();
  // StopSuggestPiece returns early when nothing is hinted and then leaves this list alone, so it
  // is emptied here to keep its indexes in step with the views.
  suggestedPieceorgScale.clear();

  EffectManager* effects = EffectManager::ins;
  rt::Object* notice = effects != nullptr ? effects->specialBlocksNotiEffect.Get() : nullptr;
  if (views.size() == 2 && !isActEff_SpecialPiece) {
    if (notice != nullptr) {
      const glm::vec3 first = views[0]->LocalPosition();
      notice->SetLocalPosition({first.x, first.y, kNoticeZ});
      notice->SetActive(true);
      // The notice is turned a quarter for a move up or down and lies flat for one to the side.
      const bool upright = move->direction == QRV_DIRECTION::UP || move->direction == QRV_DIRECTION::DOWN;
      notice->SetLocalEuler({0.0f, 0.0f, upright ? 90.0f : 0.0f});
      for (rt::ParticleSystem* ps : notice->GetAllInChildren<rt::ParticleSystem>()) ps->Play();
    }
    isActEff_SpecialPiece = true;
  } else {
    rt::log::Info("swapping : effect! checks");
    if (notice != nullptr) notice->SetActive(false);
    isActEff_SpecialPiece = false;
  }

  // Without a current level the number is 10, which switches the mark off.
  const int32_t level = CurrentLevel() != nullptr ? CurrentLevel()->GlobalIndex() : kFirstLevelWithoutHelp;
  // Level 5 is marked throughout; level 6, a teaching level, is marked while Moves() is 0 to 2 and
  // no longer at 3.
  const bool marked = level < kFirstLevelWithoutHelp && (!IsTeachingLevel(level) || Moves() < kMarkedMoves);
  for (const rt::Ref<rt::Object>& v : views) {
    suggestedPieceorgScale.push_back(v->LocalScale());
    if (marked && effects != nullptr)
      effects->ShowLocalPosLinkEffect(*v, v->Position(), "Hinteffect", kHintEffectSeconds);
    // The key piece gets its fixed growth and nod after the loop; a pulse here would work against
    // that scale.
    if (v == suggestedKeyPieces) continue;
    // Loops without end, so it runs until StopSuggestPiece kills it.
    v->ScaleTo(v->LocalScale() * kHintGrowth, kHintPeriod).SetLoops(-1, rt::LoopType::Yoyo);
  }
  if (rt::Object* key = suggestedKeyPieces.Get()) {
    key->SetLocalScale(key->LocalScale() * kHintGrowth);
    const glm::vec3 toward = GetDropDirection(move->direction);
    glm::vec3 target = key->LocalPosition() - kNodDistance * toward;
    target.z -= kKeyForward;
    key->MoveLocal(target, kHintPeriod).SetLoops(-1, rt::LoopType::Yoyo);
  }
  // Moved only now, since the loop above still needs the views. The stored list is what the next
  // call compares with and what StopSuggestPiece restores.
  suggestedPieces = std::move(views);
  return true;
}

// Ends the hint: kills the tweens, restores each piece's size by its kind, and puts it back on its
// cell. Does nothing when no hint is showing.
void GameManager::StopSuggestPiece() {
  if (suggestedPieces.empty()) return;
  // A hinted piece goes back to the size it had when the hint began: the size that its view was
  // fitted to, which no fixed rate knows.
  const bool setC = DataContainer<Data::Root>::GetPostfix() == std::optional<std::string>("C");
  for (size_t i = 0; i < suggestedPieces.size(); ++i) {
    // The view may be gone by now, for instance with its piece. The entry is skipped but the index
    // still advances, so the later scales stay matched.
    rt::Object* v = suggestedPieces[i].Get();
    if (v == nullptr) {
      rt::log::Error("bd.Piece == null");
      continue;
    }
    // Has to precede the resets below, or the endless tweens would overwrite the restored scale
    // and position.
    v->KillTweens(false);
    const bool recorded = i < suggestedPieceorgScale.size();
    if (v->Name() == "Rainbow") {
      ResetRainbowTransform(*v);
    } else if (isNormalPiece(*v)) {
      if (recorded) {
        v->SetLocalScale(suggestedPieceorgScale[i]);
      } else {
        v->SetLocalScale(setC ? DirectorStatics::vPieceReSizeRate_C : DirectorStatics::vPieceReSizeRate);
      }
    } else if (!isSpecialPiece(*v)) {
      // Views that are neither plain, special nor the rainbow are fitted anew instead of taking
      // the recorded scale.
      QRVUtils::autoScalePadded(*v);
    } else if (recorded) {
      v->SetLocalScale(suggestedPieceorgScale[i]);
    } else {
      v->SetLocalScale(DirectorStatics::vSpecialPieceReSizeRate);
    }
    // Undoes the nod by using the cell that the tracker names now, not a position stored when the
    // hint began. A view without a tracker keeps its place.
    if (const PieceTracker* tracker = v->Get<PieceTracker>()) {
      if (const Board* cell = Item(tracker->PT)) v->SetPosition(cell->Position());
    }
  }
  suggestedPieceorgScale.clear();
  suggestedPieces.clear();
}

// Compares the whole name, so a name with anything before or after the colour is not accepted.
bool GameManager::isNormalPiece(const rt::Object& view) const {
  return std::any_of(FindNormalPieceName.begin(), FindNormalPieceName.end(),
                     [&](const char* colour) { return view.Name() == std::string("NORMAL_") + colour; });
}

// The name must be exactly one of the four prefixes followed by a colour. The rainbow is not among
// them, which is why StopSuggestPiece tests for it separately.
bool GameManager::isSpecialPiece(const rt::Object& view) const {
  constexpr std::array<const char*, 4> kPrefixes{"HORIZONTAL_", "VERTICAL_", "X_", "BOMB_"};
  for (const char* prefix : kPrefixes) {
    for (const char* colour : FindNormalPieceName) {
      if (view.Name() == std::string(prefix) + colour) return true;
    }
  }
  return false;
}

void GameManager::ResetRainbowTransform(rt::Object& view) {
  rt::Object* image = view.Find("Image");
  Shining* shining = image != nullptr ? image->Get<Shining>() : nullptr;
  // Shining stays off while the image is turned upright and the view is fitted, and comes back on
  // only afterwards. With no image, only the fitting is done.
  if (shining != nullptr) shining->SetEnabled(false);
  if (image != nullptr) image->SetLocalEuler({0.0f, 0.0f, 0.0f});
  QRVUtils::autoScalePadded(view);
  if (shining != nullptr) shining->SetEnabled(true);
}
