// The colour pie: each hit fills the slice of its colour; a full pie explodes in the pie step of the
// turn loop, scores, counts for the multi-colour goal and sends a rainbow wave over the board.
#include <algorithm>
#include <array>

#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_utils.h"
#include "match/elements/kind_views.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/rainbow_wave.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/pumps.h"
#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"

namespace {

const rt::EnumCodec<COLORPIE_TYPE> kPieTypeCodec({{COLORPIE_TYPE::FIVE, "FIVE"},
                                                  {COLORPIE_TYPE::SIX, "SIX"}});

/// The slice colours of each pie: the five-slice pie has no purple (colour 4).
constexpr std::array<int32_t, 6> kSixSlices{0, 1, 2, 3, 4, 5};
// A slice is found by position, not by colour number: in this pie colour 5 sits at position 4.
constexpr std::array<int32_t, 5> kFiveSlices{0, 1, 2, 3, 5};
constexpr int32_t kNoColour = -1;
/// The colour of points made without a colour.
constexpr int32_t kScoreColour = 6;

ColorPie* PieView(const BoardPanel& bp) {
  rt::Ref<rt::Object> view = bp.GO();
  return view ? view->Get<ColorPie>() : nullptr;
}

// Checks every pointer on the way, since a cell's panel can change during play.
bool HoldsPie(const Board* bd) {
  return bd != nullptr && bd->Panel() != nullptr && bd->PND() != nullptr && bd->PND()->Is<ColorPiePanel>();
}

}  // namespace

RT_DESCRIBE(ColorPie, Panel) {
  d.Field("Type", &ColorPie::pieType, kPieTypeCodec);
  // The objects must be in the order of the slice colours, because object i shows the slice of
  // `colorIndexs[i]`.
  d.Field("colorObjs", &ColorPie::colorObjs);
}

// The view ---------------------------------------------------------------------------------------------

void ColorPie::OnEnable() {
  Panel::OnEnable();
  ResetSlices();
}

void ColorPie::Reset() {
  Panel::Reset();
  ResetSlices();
}

// Empties the pie. The flags are sized from the colour list, so the two stay parallel; any other
// type leaves both lists as they were and only redraws.
void ColorPie::ResetSlices() {
  if (pieType == COLORPIE_TYPE::SIX)
    colorIndexs.assign(kSixSlices.begin(), kSixSlices.end());
  else if (pieType == COLORPIE_TYPE::FIVE)
    colorIndexs.assign(kFiveSlices.begin(), kFiveSlices.end());
  if (pieType == COLORPIE_TYPE::SIX || pieType == COLORPIE_TYPE::FIVE)
    _getColors.assign(colorIndexs.size(), false);
  SetImage();
}

void ColorPie::SetImage() {
  // An object without a flag of its own is hidden.
  for (size_t i = 0; i < colorObjs.size(); ++i)
    if (colorObjs[i]) colorObjs[i]->SetActive(i < _getColors.size() && _getColors[i]);
}

// A colour the pie lacks, such as 4 on a five-slice pie or -1, is ignored, and a colour already
// collected changes nothing.
void ColorPie::SetColor(int32_t colorIndex) {
  auto it = std::ranges::find(colorIndexs, colorIndex);
  if (it == colorIndexs.end()) return;
  const auto slice = static_cast<size_t>(it - colorIndexs.begin());
  if (slice >= _getColors.size()) return;
  _getColors[slice] = true;
  if (slice < colorObjs.size() && colorObjs[slice]) colorObjs[slice]->SetActive(true);
}

// Fullness is judged by the slice objects: each needs a set flag. A pie with no objects does not
// count as full, nor does one with more objects than flags.
bool ColorPie::IsCollectColor() const {
  if (colorObjs.empty()) return false;
  for (size_t i = 0; i < colorObjs.size(); ++i)
    if (i >= _getColors.size() || !_getColors[i]) return false;
  return true;
}

// The kind ---------------------------------------------------------------------------------------------

float ColorPiePanel::ShowHitEffect(BoardPanel& bp, int32_t matchColorIndex) {
  // A pie whose durability is below 0 takes no more colours. `PerformPower` sets it to -1 before
  // the explosion, so hits during it fill nothing.
  if (bp.Durability() >= 0)
    if (ColorPie* pie = PieView(bp)) pie->SetColor(matchColorIndex);
  return 0.0f;
}

bool ColorPiePanel::IsExplodable(BoardPanel& bp) {
  const ColorPie* pie = PieView(bp);
  return pie != nullptr && pie->IsCollectColor();
}

// The task runs on the kind and not on the pie's view, which is about to be destroyed.
void ColorPiePanel::ShowRainbowEffect(Board* bd) { StartTask(CoShowRainbowEffect(bd)); }

rt::Task ColorPiePanel::CoShowRainbowEffect(Board* bd) { co_await RainbowWave(bd); }

// The pie step -----------------------------------------------------------------------------------------

void PiePump::ResetPump() {
  explodeCount = 0;
  exploded = false;
  explodePies.clear();
  pies.clear();
  // The list is built only here and afterwards only shrinks, so the boards must have their panels
  // before this runs.
  for (const auto& bd : GM()->boards)
    if (HoldsPie(bd.get())) pies.push_back(bd.get());
}

// Explodes at most one pie per visit. After an explosion the turn goes to the drop step, and with
// no full pie it goes on to the boss step. If two pies are full, the second stays in `pies` for a
// later visit.
GamePump* PiePump::Next() {
  GameManager& gm = *GM();
  if (explodeCount > 0) return this;
  if (exploded) {
    exploded = false;
    return gm.dropPump;
  }
  explodePies.clear();
  // A pie replaced in play (by a boss, a chocolate caramel or a marshmallow) has no view to ask.
  std::erase_if(pies, [](Board* bd) { return !HoldsPie(bd); });
  for (auto it = pies.begin(); it != pies.end(); ++it) {
    Board* cell = *it;
    auto* pie = static_cast<ColorPiePanel*>(cell->PND());
    if (!pie->IsExplodable(*cell->Panel())) continue;
    explodePies.push_back(cell);
    exploded = true;
    if (MissionCollectManager* mission = MissionCollectManager::ins())
      mission->CollectMultiColorBlocker(*cell);
    gm.IncreaseScore(pie->destroyScore, cell->PT(), kScoreColour);
    // Erasing invalidates the iterator, so the loop has to end here.
    pies.erase(it);
    break;
  }
  if (explodePies.empty()) return gm.bossPump;
  PerformPower();
  // Even if the destroy has already reported, the next call sees `exploded` and passes to the drop
  // step.
  return this;
}

void PiePump::PerformPower() {
  for (Board* cell : explodePies) {
    if (!HoldsPie(cell)) continue;
    auto* pie = static_cast<ColorPiePanel*>(cell->PND());
    // Counted before `Destroy`, so a callback that runs at once still brings the count from 1 back
    // to 0. The count covers the destroy only; the step does not wait for the wave.
    ++explodeCount;
    cell->Panel()->SetDurability(-1);
    pie->ShowRainbowEffect(cell);
    cell->Panel()->Destroy(false, true, kNoColour, [this](bool) { --explodeCount; });
  }
}
