// The creators' two weighted picks: the kind a custom creator makes from the level's list, and the
// piece a glass creator regrows from its cell's own list.
#include <string>

#include "app/debugger.h"
#include "app/tools/kx_random.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_utils.h"
#include "match/elements/creator_panels.h"
#include "match/engine/game_manager.h"

using Kestrune::Diagnostics::Debugger;

namespace {

/// The entry chosen by weight among entries of `stride` values whose weight is at `weightAt`: r is
/// drawn below the weight sum and the first entry whose running sum exceeds r wins. -1 when the
/// weights sum to nothing. Weights below 0 count as 0.
int32_t PickByWeight(const std::vector<int32_t>& values, size_t stride, size_t weightAt) {
  int32_t sum = 0;
  for (size_t i = 0; i + stride <= values.size(); i += stride) sum += std::max(0, values[i + weightAt]);
  if (sum <= 0) return -1;
  const int32_t r = KXCommon::KXTool::Rand(0, sum);
  int32_t running = 0;
  for (size_t i = 0; i + stride <= values.size(); i += stride) {
    running += std::max(0, values[i + weightAt]);
    if (r < running) return static_cast<int32_t>(i);
  }
  return -1;
}

constexpr size_t kPairStride = 2;
constexpr size_t kTripleStride = 3;

}  // namespace

int32_t CreatorPiecePanel::GetPieceIndex() {
  GameManager* gm = QRVUtils::GM;
  const Data::Level* level = gm != nullptr ? gm->CurrentLevel() : nullptr;
  // The pre-level popup gives every level a list of specials; the creator's own list may be absent.
  if (level == nullptr || !level->specificBlockGenerate) return -1;
  const std::vector<int32_t>& pairs = *level->specificBlockGenerate;
  const int32_t at = PickByWeight(pairs, kPairStride, 1);
  return at < 0 ? -1 : pairs[static_cast<size_t>(at)];
}

std::map<std::string, int32_t> CreatorPieceGlassPanel::GetPieceInfo(Board& bd) {
  Debugger::Assert(bd.PND() != nullptr && bd.PND()->Is<CreatorPieceGlassPanel>());
  auto info = bd.Panel() != nullptr ? std::dynamic_pointer_cast<Info>(bd.Panel()->info) : nullptr;
  int32_t kind = -1;
  int32_t colour = -1;
  if (info) {
    const int32_t at = PickByWeight(info->PieceInfo, kTripleStride, 1);
    if (at >= 0) {
      kind = info->PieceInfo[static_cast<size_t>(at)];
      colour = info->PieceInfo[static_cast<size_t>(at) + 2];
    }
  }
  GameManager* gm = QRVUtils::GM;
  const Data::Level* level = gm != nullptr ? gm->CurrentLevel() : nullptr;
  Debugger::Assert(kind >= 0, "CreatorPieceGlassPanel - lvNumber:" +
                                  std::to_string(level != nullptr ? level->GlobalIndex() : -1) +
                                  " pieceIndex < 0");
  return {{"pieceIndex", kind}, {"pieceColor", colour}};
}
