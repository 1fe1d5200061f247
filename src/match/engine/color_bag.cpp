// The colour of every new piece: the level's colour sequence, or any colour in bonus time.
#include "app/tools/kx_random.h"
#include "match/engine/game_manager.h"
#include "runtime/core/log.h"

int32_t GameManager::GetRandomColorIndex(int32_t except) {
  // In bonus time any colour will do (it damps the cascades); with no sequence yet, likewise.
  const bool anyColor = state_ == QRV_GAMESTATE::BONUS || regenColors.empty();
  if (regenColors.empty() && state_ != QRV_GAMESTATE::BONUS)
    rt::log::Error("GameManager.GetRandomColorIndex : the level has no colour sequence");
  if (anyColor) {
    int32_t color = KXCommon::KXTool::Rand(0, kColorCount);
    while (color == except) color = KXCommon::KXTool::Rand(0, kColorCount);
    return color;
  }

  // A sequence that holds nothing but `except` would be drawn from for ever: answer its colour.
  bool hasOther = false;
  for (int32_t c : regenColors) hasOther = hasOther || c != except;

  const auto count = static_cast<int32_t>(regenColors.size());
  int32_t color = except;
  do {
    if (regenColorIndex >= count || regenColorIndex < 0) regenColorIndex = 0;
    color = regenColors[static_cast<size_t>(regenColorIndex)];
    regenColorIndex = (regenColorIndex + 1) % count;
  } while (hasOther && color == except);
  return color;
}
