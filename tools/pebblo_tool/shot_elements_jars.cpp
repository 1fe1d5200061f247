// `shot jars-elements` and `shot jars-elements-burst`: the elements that take pieces in or send
// them on, on one play screen: jam jars and cookie cutters in the six colours (the jars a third, two
// thirds and quite full), time bombs at ease, warning and danger, gravity-up pieces in the six
// colours, a portal pair, and hidden pictures of every type under glass of three, two and one
// lives, one of them half uncovered. The second shot catches a full jar bursting, its jam flying
// to the pieces of its colour.
#include <string>
#include <vector>

#include "data/level_codes.h"
#include "data/model.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_utils.h"
#include "match/elements/element_views.h"
#include "match/engine/game_manager.h"
#include "match/engine/pumps.h"
#include "runtime/core/engine.h"
#include "shot_board.h"
#include "shot_registry.h"

namespace tool {
namespace {

namespace piece = Data::piece_code;
namespace panel = Data::panel_code;
constexpr int kSettleSteps = 180;
constexpr int kBurstSteps = 40;

std::string Picture(const char* type, int rotate, int x, int y) {
  return std::string(R"({"ImageType":")") + type + R"(","Rotate":)" + std::to_string(rotate) +
         R"(,"CellIndex":)" + std::to_string(x + kShotSide * y) + "}";
}

/// The board of the shots; every piece has a fixed colour that makes no line, so nothing is matched.
Data::Level& BoardLevel() {
  static Data::Level level;
  std::vector<int32_t> pieces(kShotCells, 0), panels(kShotCells, 0), colors(kShotCells, 0),
      strengths(kShotCells, 1), backlayers(kShotCells, -1), fallBack(kShotCells, 0);
  for (int y = 0; y < kShotSide; ++y)
    for (int x = 0; x < kShotSide; ++x) colors[ShotCell(x, y)] = (x + 2 * y) % 6 + 1;
  for (int x = 0; x < 6; ++x) {
    // Jars and cutters of a colour that the piece above them is not.
    panels[ShotCell(x, 7)] = panel::kJar;
    colors[ShotCell(x, 7)] = (x + 3) % 6 + 1;
    panels[ShotCell(x, 5)] = panel::kCutter;
    colors[ShotCell(x, 5)] = (x + 1) % 6 + 1;
    pieces[ShotCell(x, 4)] = piece::kGravityUp;
  }
  // One move on the board, so that it is not shuffled: (2, 1) down makes a row of reds.
  colors[ShotCell(1, 0)] = colors[ShotCell(2, 1)] = 1;
  constexpr int kAtEase = 9, kWarning = 5, kDanger = 2;
  for (auto [x, moves] : std::vector<std::pair<int, int>>{{6, kAtEase}, {7, kWarning}, {8, kDanger}}) {
    pieces[ShotCell(x, 5)] = piece::kTimeBomb;
    fallBack[ShotCell(x, 5)] = moves;
  }
  panels[ShotCell(6, 4)] = panel::kPortalA;
  panels[ShotCell(8, 4)] = panel::kPortalB;
  strengths[ShotCell(6, 4)] = strengths[ShotCell(8, 4)] = 2;
  // Glass of three, two and one lives over the pictures.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < kShotSide; ++x) backlayers[ShotCell(x, y)] = (x + y) % 3;
  backlayers[ShotCell(5, 1)] = -1;
  level.puzzleInfos =
      std::vector<std::string>{Picture("PUZZLE2x2", 0, 0, 3),      Picture("PUZZLE2x3", 90, 2, 3),
                               Picture("PUZZLE_BOMB2x2", 0, 5, 3), Picture("PUZZLE2x1", 90, 7, 3),
                               Picture("PUZZLE_BOMB2x1", 0, 0, 1), Picture("PUZZLE_RAINBOW2x1", 0, 2, 1),
                               Picture("PUZZLE2x1", 0, 4, 1),      Picture("PUZZLE2x1", 0, 7, 0)};
  level.pieces = pieces;
  level.panels = panels;
  level.colors = colors;
  level.strengths = strengths;
  level.backlayers = backlayers;
  level.fallBackTime = fallBack;
  level.defaultFallBackTime = kAtEase;
  level.isClearPuzzleGame = true;
  ShotLevelDefaults(level);
  return level;
}

/// The jars a third, two thirds and quite full, in turn.
void FillJars(GameManager& gm) {
  int i = 0;
  for (auto& [cell, left] : gm.jamJarPump->jamjars) {
    left = 3 - i++ % 3;
    if (rt::Object* view = cell->Panel()->GO().Get())
      if (auto* jar = view->Get<JamJar>()) {
        jar->SetDurability(left);
        jar->SetSprite();
      }
  }
}

void Build(bool burst) {
  LoadShotData();
  StartPlayScreen(BoardLevel(), "jars-elements");
  rt::Engine::Steps(kSettleSteps);
  GameManager* gm = QRVUtils::GM;
  if (!gm) return;
  FillJars(*gm);
  if (!burst) return;
  // The last jar is full; the next pass of its step bursts it.
  gm->jamJarPump->jamjars.back().second = 0;
  gm->SetPump(gm->jamJarPump);
}

const ShotRegistrar kJars{{"jars-elements",
                           "cutters, jars, time bombs, gravity-up pieces, portals and hidden pictures",
                           [] { Build(false); },
                           {},
                           1}};
const ShotRegistrar kJarsBurst{
    {"jars-elements-burst", "the same board while a full jar bursts", [] { Build(true); }, {}, kBurstSteps}};

}  // namespace
}  // namespace tool
