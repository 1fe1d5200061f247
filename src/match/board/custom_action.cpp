/*
 * Draws random colours, from the current level's list where it applies, and turns a level's stored
 * colour numbers into 0-based ones. The draw with an exclusion just repeats the plain draw.
 */
#include "match/board/custom_action.h"

#include "app/sound/kx_sound_helper.h"
#include "app/tools/kx_random.h"
#include "data/model.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "runtime/core/describe.h"

RT_DESCRIBE(CustomAction, rt::Component) {}
RT_DESCRIBE(SolvingOrder, rt::Component) {}

namespace {
constexpr int32_t kColourCount = 6;
}

int32_t CustomAction::GetColorIndex() {
  GameManager* gm = QRVUtils::GM;
  if (gm == nullptr || gm->State() == QRV_GAMESTATE::BONUS || gm->colorIndices.empty()) {
    return KXCommon::KXTool::Rand(0, kColourCount);
  }
  // `Rand` must exclude its upper bound here: an answer of `count` would read past the end.
  const int32_t count = static_cast<int32_t>(gm->colorIndices.size());
  return gm->colorIndices[static_cast<size_t>(KXCommon::KXTool::Rand(0, count))];
}

int32_t CustomAction::GetRandomColorIndex(int32_t except) {
  int32_t color = GetColorIndex();
  if (except < 0) return color;
  // A level whose only colour is `except` would be drawn from for ever: answer that colour.
  GameManager* gm = QRVUtils::GM;
  // Mirrors the test in `GetColorIndex()`; if the two differed, the loop below could draw from a
  // list that was not checked.
  const bool levelColors = gm != nullptr && gm->State() != QRV_GAMESTATE::BONUS && !gm->colorIndices.empty();
  if (levelColors) {
    bool hasOther = false;
    for (int32_t c : gm->colorIndices) hasOther = hasOther || c != except;
    if (!hasOther) return except;
  }
  while (color == except) color = GetColorIndex();
  return color;
}

// With stored colours {3, 0}, index 0 gives 2, while index 1 and the out-of-range index 2 both
// give -1.
int32_t CustomAction::GetColorIndex(const Data::Level& level, int32_t colorIndex) {
  if (!level.colors || colorIndex < 0 || colorIndex >= static_cast<int32_t>(level.colors->size())) return -1;
  return (*level.colors)[static_cast<size_t>(colorIndex)] - 1;
}

void CustomAction::AddExtraMoves() { KXSoundHelper::Play("item_extramoves", false, 1.0f); }
