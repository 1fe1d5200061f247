// `shot elements_paws`: the hero's path and its paws, the blocker pieces at each of their lives and
// the cocoa marshmallow, on the play screen, once the board has settled.
#include <string>
#include <vector>

#include "data/level_codes.h"
#include "data/model.h"
#include "runtime/core/log.h"
#include "shot_board.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr int kSide = 9;

namespace piece = Data::piece_code;
namespace panel = Data::panel_code;

/// Top row first, one letter per cell: "." a plain piece, H the hero, W a paw, S spiral snow, J and
/// j a two- and a one-life jellyfish, C a chocolate caramel, K a sugar cookie, M a marshmallow,
/// F snow on the floor (two lives), f snow with one life left.
constexpr const char* kBoard[kSide] = {
    ".W..J..j.",  //
    "..S...C..",  //
    ".K.......",  //
    ".........",  //
    "H.F.f....",  //
    ".........",  //
    "..W...W..",  //
    "....M..M.",  //
    ".M.......",  //
};

std::string PathCell(const char* type) {
  return std::string(R"({"Type":")") + type +
         R"(","In":"LEFT","Out":"RIGHT","ImageType":"DEFAULT","PortalIndex":0})";
}

void Draw(Data::LevelParams& l) {
  l.pieces = std::vector<int>(kSide * kSide, 0);
  l.panels = std::vector<int>(kSide * kSide, 0);
  l.colors = std::vector<int>(kSide * kSide, 0);
  l.strengths = std::vector<int>(kSide * kSide, 0);
  l.backlayers = std::vector<int>(kSide * kSide, -1);
  l.pawsInfos = std::vector<std::string>(kSide * kSide);
  l.startPieces = std::vector<bool>(kSide * kSide, true);
  for (int row = 0; row < kSide; ++row)
    for (int x = 0; x < kSide; ++x) {
      const int k = row * kSide + x;
      switch (kBoard[row][x]) {
        case 'H':
          (*l.pieces)[k] = piece::kHero;
          (*l.colors)[k] = 4;
          break;
        case 'W':
          (*l.pieces)[k] = piece::kPaw;
          (*l.colors)[k] = 1 + x % 6;
          break;
        case 'S':
          (*l.pieces)[k] = piece::kSpiralSnow;
          break;
        case 'J':
          (*l.pieces)[k] = piece::kJollyfish2;
          break;
        case 'j':
          (*l.pieces)[k] = piece::kJollyfish;
          break;
        case 'C':
          (*l.pieces)[k] = piece::kChocolateCaramel;
          break;
        case 'K':
          (*l.pieces)[k] = piece::kSugarCookie;
          break;
        case 'M':
          (*l.pieces)[k] = piece::kMarshmallow;
          (*l.backlayers)[k] = 0;
          break;
        case 'F':
          (*l.panels)[k] = panel::kSnow;
          (*l.strengths)[k] = 2;
          break;
        case 'f':
          (*l.panels)[k] = panel::kSnow;
          (*l.strengths)[k] = 1;
          break;
        default:
          break;
      }
    }
  // The path runs along the middle row from the hero to the right edge.
  constexpr int kPathRow = 4;
  for (int x = 0; x < kSide; ++x)
    (*l.pawsInfos)[kPathRow * kSide + x] = PathCell(x == 0 ? "BEGIN" : x == kSide - 1 ? "END" : "MIDDLE");
  // Field cells around the marshmallows.
  for (int k : {7 * kSide + 3, 8 * kSide + 2, 8 * kSide + 6}) (*l.backlayers)[k] = 0;
  l.isPawsuseLevel = true;
  l.isMovingMoleGame = true;
  l.movingMoleTargetCount = 3;
  l.isClearNormalBlockGame = false;
  l.PawCreateSpawnCount = 0;
  l.blockerInfos.reset();
}

void BuildElementsPaws() {
  Data::Root* set = LoadShotData();
  Data::Level* level = set ? set->GetLevelFromIndex(1) : nullptr;
  if (!level) {
    rt::log::Error("shot elements_paws: the level set has no level");
    return;
  }
  // The first level keeps its place in the set and takes this board.
  Draw(*level);
  StartPlayScreen(*level, "elements_paws");
}

const ShotRegistrar kElementsPaws{
    {"elements_paws",
     "the hero's path with paws, snow on the path, every blocker piece at each life "
     "and cocoa marshmallows on their field",
     BuildElementsPaws,
     {},
     150}};

}  // namespace
}  // namespace tool
