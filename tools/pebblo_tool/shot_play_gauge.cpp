// `shot play-gauge`: the play screen on level 46 of the shipped set, the level that brings the booster
// gauge: the gauge part full, its friend cheering, and the bubbles of three cleared sweets on their
// way up from the board.
#include "data/model.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "match/engine/special_offer_manager.h"
#include "runtime/core/log.h"
#include "runtime/core/task.h"
#include "shot_board.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr int kShownLevel = 46;
/// The count shown before the bubbles arrive; the level asks for 14.
constexpr int kCounted = 6;
constexpr int kBubbles = 3;
/// The picture is taken at step 150; the bubbles leave late enough to be on their way up by then.
constexpr float kBubblesLeaveAt = 1.85f;
constexpr int kSteps = 150;

/// Sends the bubbles of the first pieces of the collected colour, as if they had just been cleared.
rt::Task CoSendBubbles(SpecialOfferManager* gauge) {
  co_await rt::Seconds(kBubblesLeaveAt);
  GameManager* gm = QRVUtils::GM;
  if (!gm) co_return;
  int sent = 0;
  for (const auto& bd : gm->boards) {
    if (sent == kBubbles) break;
    if (!bd->Piece() || bd->ColorIndex() != SpecialOfferManager::collectingColor) continue;
    ++gauge->currentCollectingBlockNumberForSpecialOffer;
    gauge->SendSmallBubbleToOverayBoard(bd->PT(), bd->ColorIndex());
    ++sent;
  }
  gauge->ChgAnimation("_02gain", true, true);
}

void BuildPlayGauge() {
  Data::Root* set = LoadShotData();
  Data::Level* level = set ? set->GetLevelFromIndex(kShownLevel) : nullptr;
  if (!level || !level->isSpecialItemOfferGame) {
    rt::log::Error("shot play-gauge: level {} of the set has no booster gauge", kShownLevel);
    return;
  }
  StartPlayScreen(*level, "play-gauge");
  SpecialOfferManager* gauge = SpecialOfferManager::SO;
  if (!gauge) {
    rt::log::Error("shot play-gauge: the play overlay has no booster gauge");
    return;
  }
  gauge->currentCollectingBlockNumberForSpecialOffer = kCounted;
  gauge->UpdateProgress();
  gauge->StartTask(CoSendBubbles(gauge));
}

const ShotRegistrar kPlayGauge{
    {"play-gauge",
     "the play screen on level 46, its booster gauge part full and three bubbles on the way",
     BuildPlayGauge,
     {},
     kSteps}};

}  // namespace
}  // namespace tool
