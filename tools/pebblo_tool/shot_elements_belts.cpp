// `shot belts-elements` and its `-recolouring`, `-moving` and `-running` shots: the floor elements
// that move or change pieces on one play screen: a row of colour changers, the six switch colours,
// two belts (straight, corners, plates and a portal at both ends of one), chameleons in the six
// colours, glazers with glazed pieces and with plain ones; the other three catch them in the middle
// of the once-per-move steps: the pieces on the changers shrinking away, the switches turning, then
// the belts running with their lamps lit.
#include <string>
#include <vector>

#include "data/level_codes.h"
#include "data/model.h"
#include "match/board/qrv_utils.h"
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
/// Into the colour change; into the switches' turn, which waits for it; then, after both, into
/// the belts' move.
constexpr int kRecolourSteps = 10;
constexpr int kMidMoveSteps = 24;
constexpr int kBeltsRunningSteps = 85;

std::string Belt(const char* type, const char* in, const char* out, int portal = 0,
                 const char* image = "DEFAULT") {
  return std::string(R"({"Type":")") + type + R"(","In":")" + in + R"(","Out":")" + out +
         R"(","ImageType":")" + image + R"(","PortalIndex":)" + std::to_string(portal) + "}";
}

/// The board of the shots; every piece has a fixed colour that makes no line, so nothing is matched.
Data::Level& BoardLevel() {
  static Data::Level level;
  std::vector<int32_t> pieces(kShotCells, 0), panels(kShotCells, 0), colors(kShotCells, 0),
      strengths(kShotCells, 1);
  std::vector<std::string> infos(kShotCells), belts(kShotCells);
  for (int y = 0; y < kShotSide; ++y)
    for (int x = 0; x < kShotSide; ++x) colors[ShotCell(x, y)] = (x + 2 * y) % 6 + 1;
  for (int x = 0; x < kShotSide; ++x) panels[ShotCell(x, 8)] = panel::kChanger;
  // Two rows of switches, three cells to a group, groups 1 to 6.
  for (int x = 0; x < kShotSide; ++x)
    for (int row = 0; row < 2; ++row) {
      const size_t k = ShotCell(x, 7 - row);
      panels[k] = panel::kSwitch;
      infos[k] = R"({"GroupIndex":)" + std::to_string(row * 3 + x / 3 + 1) + R"(,"Index":)" +
                 std::to_string(x % 3) + "}";
    }
  // A belt with a portal at both ends, and one over two turning plates.
  belts[ShotCell(0, 5)] = Belt("BEGIN", "LEFT", "RIGHT", 1);
  belts[ShotCell(1, 5)] = Belt("MIDDLE", "LEFT", "RIGHT");
  belts[ShotCell(2, 5)] = Belt("MIDDLE", "LEFT", "RIGHT");
  belts[ShotCell(3, 5)] = Belt("MIDDLE", "LEFT", "DOWN");
  belts[ShotCell(3, 4)] = Belt("MIDDLE", "UP", "DOWN");
  belts[ShotCell(3, 3)] = Belt("END", "UP", "DOWN", 1);
  belts[ShotCell(5, 5)] = Belt("BEGIN", "UP", "DOWN");
  belts[ShotCell(5, 4)] = Belt("MIDDLE", "UP", "RIGHT", 0, "PLATE_COUNTERCLOCKWISE");
  belts[ShotCell(6, 4)] = Belt("MIDDLE", "LEFT", "RIGHT");
  belts[ShotCell(7, 4)] = Belt("MIDDLE", "LEFT", "DOWN", 0, "PLATE_CLOCKWISE");
  belts[ShotCell(7, 3)] = Belt("END", "UP", "DOWN");
  for (int x = 0; x < 6; ++x) {
    pieces[ShotCell(x, 2)] = piece::kChameleon;
    colors[ShotCell(x, 2)] = x + 1;
    panels[ShotCell(x, 1)] = panel::kGlazer;
    pieces[ShotCell(x, 1)] = piece::kGlazed;
    colors[ShotCell(x, 1)] = (x + 2) % 6 + 1;
  }
  for (int x = 0; x < 4; ++x) panels[ShotCell(x, 0)] = panel::kGlazer;
  level.pieces = pieces;
  level.panels = panels;
  level.colors = colors;
  level.strengths = strengths;
  level.panelInfos = infos;
  level.conveyorInfos = belts;
  level.isClearChameleonGame = true;
  level.chameleonTargetCount = 6;
  ShotLevelDefaults(level);
  return level;
}

/// The play screen on the board, settled; with `midMove` the once-per-move steps are then started.
void Build(bool midMove) {
  LoadShotData();
  StartPlayScreen(BoardLevel(), "belts-elements");
  if (!midMove) return;
  rt::Engine::Steps(kSettleSteps);
  if (GameManager* gm = QRVUtils::GM) gm->SetPump(gm->colorChangerPump);
}

const ShotRegistrar kBelts{{"belts-elements",
                            "colour changers, switches, belts, chameleons and glazers on a settled board",
                            [] { Build(false); },
                            {},
                            kSettleSteps}};
const ShotRegistrar kBeltsMoving{{"belts-elements-moving",
                                  "the same board in the middle of the once-per-move steps",
                                  [] { Build(true); },
                                  {},
                                  kMidMoveSteps}};
const ShotRegistrar kBeltsRecolouring{{"belts-elements-recolouring",
                                       "the same board while the pieces on the changers shrink away",
                                       [] { Build(true); },
                                       {},
                                       kRecolourSteps}};
const ShotRegistrar kBeltsRunning{{"belts-elements-running",
                                   "the same board while its belts carry their pieces, lamps lit",
                                   [] { Build(true); },
                                   {},
                                   kBeltsRunningSteps}};

}  // namespace
}  // namespace tool
