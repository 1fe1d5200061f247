// Hidden pictures: reading a picture's record, the step that collects the pictures found, their
// powers, and the pop a found picture shows at its goal icon.
#include <string>

#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "app/sound/kx_sound_helper.h"
#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/effects/default_effect.h"
#include "match/effects/effect_manager.h"
#include "match/elements/element_pieces.h"
#include "match/elements/element_records.h"
#include "match/elements/element_views.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/pumps.h"
#include "match/pieces/absorber_piece.h"
#include "match/pieces/piece_definition.h"
#include "runtime/core/log.h"
#include "runtime/tween/tween.h"

using Kestrune::Diagnostics::Debugger;
using IMAGE_TYPE = PuzzleControl::IMAGE_TYPE;

namespace {

constexpr int32_t kFoundScore = 1000;
constexpr int32_t kNoColour = 6;
constexpr int32_t kBombRadius = 2;
constexpr float kBombHitDelay = 0.6f;
constexpr float kLinePopSeconds = 0.8f;
// Bounds both the name search and the number test in `ImageTypeOf`, so types 0 to 5 are accepted.
// A type added to the enum is rejected until this grows with it.
constexpr int32_t kImageTypes = 6;

// Reads a picture type written either as its name or as its whole number; an unknown name, a
// number out of range or any other JSON type gives nothing.
std::optional<IMAGE_TYPE> ImageTypeOf(const nlohmann::json& v) {
  if (v.is_string()) {
    for (int32_t i = 0; i < kImageTypes; ++i)
      if (Name(static_cast<IMAGE_TYPE>(i)) == v.get<std::string>()) return static_cast<IMAGE_TYPE>(i);
    return std::nullopt;
  }
  if (v.is_number_integer() && v.get<int32_t>() >= 0 && v.get<int32_t>() < kImageTypes)
    return static_cast<IMAGE_TYPE>(v.get<int32_t>());
  return std::nullopt;
}

/// Counts a found picture for the goal; without a goal collector (a board with no goal display)
/// the count still falls, so that the level can be won.
void Count(Board& anchor) {
  if (MissionCollectManager* goals = MissionCollectManager::ins())
    goals->CollectPuzzle(anchor);
  else if (GameManager* gm = anchor.GM())
    --gm->PuzzleCount;
}

}  // namespace

// The record ------------------------------------------------------------------------------------------

CellInfoPtr PuzzleControl::ConvertToPuzzleInfo(const std::string& text) {
  Debugger::Assert(!text.empty());
  if (text.empty()) return nullptr;
  // The last argument turns parse exceptions off; malformed text comes back as a discarded value,
  // tested below.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  auto bad = [&text](const char* why) -> CellInfoPtr {
    Debugger::Assert(false, std::string("PuzzleControl.ConvertToPuzzleInfo : ") + why + ": " + text);
    return nullptr;
  };
  if (j.is_discarded() || !j.is_object()) return bad("malformed text");
  auto info = std::make_shared<Info>();
  if (auto it = j.find("ImageType"); it != j.end()) {
    std::optional<IMAGE_TYPE> type = ImageTypeOf(*it);
    if (!type) return bad("unknown ImageType");
    info->ImageType = *type;
  }
  // An absent member succeeds and leaves the default of `Info` in place; only a member that is
  // present but no whole number fails.
  auto integer = [&j](const char* key, int32_t& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) return false;
    out = it->get<int32_t>();
    return true;
  };
  if (!integer("Rotate", info->Rotate) || !integer("CellIndex", info->CellIndex))
    return bad("a member is no number");
  constexpr int32_t kCells = 81;
  // Valid anchors are 0 to 80. The test also covers a default left in place by an absent member.
  if (info->CellIndex < 0 || info->CellIndex >= kCells) return bad("the anchor is off the board");
  return info;
}

// The step --------------------------------------------------------------------------------------------

void PuzzlePump::ResetPump() {
  // Lists each cell that has both a picture record and a picture view, together with the cells the
  // picture covers. `PuzzleCount` is set from the same list, so the goal starts at exactly the
  // number of pictures `GainPuzzle` can find.
  puzzles.clear();
  GameManager& gm = *GM();
  for (const auto& cell : gm.boards)
    if (cell->PuzzleInfo() && cell->PuzzleView())
      puzzles.emplace_back(cell.get(), gm.GetBoardsBelongedToPuzzle(*cell));
  gm.PuzzleCount = static_cast<int32_t>(puzzles.size());
}

// Collects whatever is uncovered in a single call and moves straight on; it does not hold the turn
// for the effects it starts.
GamePump* PuzzlePump::Next() {
  GainPuzzle();
  return GM()->piePump;
}

void PuzzlePump::GainPuzzle() {
  GameManager& gm = *GM();
  // The loop walks a copy because each found picture is erased from `puzzles` on the way, which
  // would invalidate iterators into the list itself.
  const auto anchors = puzzles;
  for (const auto& [anchor, cells] : anchors) {
    bool covered = false;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (!cells[i]) {
        rt::log::Info("Null : index == {}", i);
        break;
      }
      // A durability of 0 is still a cover; only a negative one means the cell is bare. One
      // covered cell holds back the whole picture, which stays listed for the next pass.
      if (cells[i]->ShadedDurability() >= 0) {
        covered = true;
        break;
      }
    }
    if (covered) continue;
    gm.IncreaseScore(kFoundScore, anchor->LocalPosition(), kNoColour);
    auto info = std::dynamic_pointer_cast<PuzzleControl::Info>(anchor->PuzzleInfo());
    // A picture whose record is not a puzzle record is treated as a plain 2x1: it scores and
    // counts but has no power.
    const IMAGE_TYPE type = info ? info->ImageType : IMAGE_TYPE::PUZZLE2x1;
    if (type == IMAGE_TYPE::PUZZLE_BOMB2x2) PerformBombPower(*anchor, kBombRadius);
    if (type == IMAGE_TYPE::PUZZLE_RAINBOW2x1) PerformSpecialFiveBombPower(*anchor);
    // The line bomb is kept out of the `Count` below because `puerformLineBombPower` sees to its
    // counting; doing both would count the picture twice.
    if (type == IMAGE_TYPE::PUZZLE_BOMB2x1) {
      puerformLineBombPower(*anchor, GetDirection(*anchor));
      if (rt::Object* view = anchor->PuzzleView().Get()) view->SetActive(false);
    } else {
      Count(*anchor);
    }
    // Dropping the entry keeps the picture from being scored, fired and counted again on the next
    // pass.
    std::erase_if(puzzles, [a = anchor](const auto& entry) { return entry.first == a; });
  }
}

// Every cell of the rhombus gets the same 0.6 s delay, so the hits land together, while the sound
// starts at once.
void PuzzlePump::PerformBombPower(Board& bd, int32_t radius) {
  for (Board* cell : bd.GetRhombusBoardsFromDistance(radius))
    cell->Hit(Board::HitParams{.delay = kBombHitDelay});
  KXSoundHelper::Play("bomb");
}

void PuzzlePump::PerformSpecialFiveBombPower(Board& bd) {
  // An empty anchor has no colour to fire.
  if (!bd.IsFilled()) return;
  bd.PD()->PerformPuzzleSpecialficePower(*bd.Piece());
}

// Turns the record's rotation into the line's direction: 0 is left, 90 down and 180 right. All
// else, including 270 and a missing record, goes up.
QRV_DIRECTION PuzzlePump::GetDirection(const Board& bd) const {
  auto info = std::dynamic_pointer_cast<PuzzleControl::Info>(bd.PuzzleInfo());
  switch (info ? info->Rotate : -1) {
    case 180:
      return QRV_DIRECTION::RIGHT;
    case 90:
      return QRV_DIRECTION::DOWN;
    case 0:
      return QRV_DIRECTION::LEFT;
    default:
      return QRV_DIRECTION::UP;
  }
}

void PuzzlePump::puerformLineBombPower(Board& bd, QRV_DIRECTION dir) {
  const std::vector<Board*> boards = bd.GetBoardsInDirection(dir, 0);
  // Straight off the board: no line to fire, but the picture is found all the same.
  if (boards.empty()) {
    Count(bd);
    return;
  }
  // The index of the last cell, which also serves as the line's length in steps: five cells give
  // 4. The empty case has to return first, since 0 - 1 would wrap.
  const size_t n = boards.size() - 1;
  rt::log::Info("listsize ;{}", n);
  // The line-pop counts the picture when it starts; without it (no effects or goals) it is counted here.
  if (EffectManager::ins && MissionCollectManager::ins())
    EffectManager::ins->NewShowLinePopEffect(bd, boards[n]->Position(), static_cast<float>(n), dir,
                                             kLinePopSeconds);
  else
    Count(bd);
  DestroyBySequencial_LineBomb(boards);
  KXSoundHelper::Play("line");
}

// Hits the cells in list order. The hero is passed over and the line goes on behind it, while an
// absorber takes its hit and ends the line there.
void PuzzlePump::DestroyBySequencial_LineBomb(const std::vector<Board*>& boards) {
  for (Board* cell : boards) {
    if (cell->PD() && cell->PD()->Is<PenguinPiece>()) continue;
    // Read before the hit, because the hit may change or remove the piece that the test looks at.
    const bool absorber = cell->PD() && cell->PD()->Is<BoosterEffectAbsorberPiece>();
    cell->Hit();
    if (absorber) break;
  }
}

// The view's pop --------------------------------------------------------------------------------------

void Puzzle::Reset() {
  // The original pop scales are recorded when the sizes first differ and put back on later resets.
  // Without this a reused 2x3 view would grow each time: 1, 2.3, 5.29. Empty slots record 1 so
  // that both lists keep the same indices.
  KXRecycler::Reset();
  if (popScales_.size() != pops.size()) {
    popScales_.clear();
    for (auto& pop : pops) popScales_.push_back(pop ? pop->LocalScale() : glm::vec3(1.0f));
  }
  for (size_t i = 0; i < pops.size(); ++i)
    if (pops[i]) pops[i]->SetLocalScale(popScales_[i]);
}

// Chooses the pop by picture type, from `pops[0]` for plain pictures and `pops[1]` for the 2x2
// bomb, then swaps it in for the picture.
void Puzzle::TypeEffectActionPlay() {
  constexpr float kTallPop = 2.3f;
  rt::Object* plain = !pops.empty() ? pops[0].Get() : nullptr;
  rt::Object* bomb = pops.size() > 1 ? pops[1].Get() : nullptr;
  rt::Object* shown = nullptr;
  switch (static_cast<IMAGE_TYPE>(ImgType)) {
    case IMAGE_TYPE::PUZZLE2x1:
    case IMAGE_TYPE::PUZZLE2x2:
      shown = plain;
      break;
    case IMAGE_TYPE::PUZZLE2x3:
      shown = plain;
      if (plain) plain->SetLocalScale(plain->LocalScale() * kTallPop);
      break;
    case IMAGE_TYPE::PUZZLE_BOMB2x1:
      if (bomb) bomb->SetActive(false);
      shown = plain;
      break;
    case IMAGE_TYPE::PUZZLE_BOMB2x2:
      shown = bomb;
      break;
    default:
      // Types without a pop, such as the rainbow, leave here with the picture still showing.
      return;
  }
  // Hidden even when the chosen pop is missing, so the picture goes away in either case.
  if (picture) picture->Obj().SetActive(false);
  if (!shown) return;
  shown->SetActive(true);
  if (auto* fx = shown->Get<DefaultEffect>()) {
    // The sprite changes only if the type has an entry in `ChgSpriteTex`; the effect plays either
    // way.
    if (ImgType >= 0 && ImgType < static_cast<int32_t>(ChgSpriteTex.size()))
      fx->ChageSpriteRenderEffect(ChgSpriteTex[static_cast<size_t>(ImgType)]);
    fx->ShowEffect();
  }
}

void Puzzle::MissionTopActionRot() { TypeEffectActionPlay(); }

// Starts two endless back-and-forth tweens: a swell to 1.12 times the current scale, 1 s each way,
// and a rock to 5 degrees, 0.6 s each way. The swell starts from the present scale, so a second
// call on a swollen view would aim higher still.
void Puzzle::ActionPlay() {
  constexpr float kSwell = 1.12f;
  constexpr float kSwellSeconds = 1.0f;
  constexpr float kRock = 5.0f;
  Obj().ScaleTo(Obj().LocalScale() * kSwell, kSwellSeconds).SetLoops(-1, rt::LoopType::Yoyo);
  local_ShakeRot(Obj(), kRock);
}

rt::Tween Puzzle::local_ShakeRot(rt::Object& go, float angle) {
  constexpr float kRockSeconds = 0.6f;
  return go.RotateTo({0.0f, 0.0f, angle}, kRockSeconds).SetLoops(-1, rt::LoopType::Yoyo);
}
