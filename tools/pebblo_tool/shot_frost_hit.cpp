// `shot frost-hit-MS`: a patch of frosted board whose middle cell's ice is hit, drawn MS milliseconds
// later. The ice crash is lent under the match engine's object behind the ice in depth, so the
// shards show over the ice only through their effect layer.
#include <fmt/format.h>

#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/qrv_utils.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "runtime/assets/resources.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr int kFps = 60;
constexpr float kCell = 1.47f;
constexpr float kHalfView = 3.6f;  // a 5 x 5 patch of board at play size
constexpr float kIceZ = -2;        // the ice lies in front of the engine's object
constexpr int kTimesMs[] = {40, 120, 250, 450, 700};
const rt::Color kBoard = rt::Color::FromHex(0x1d4a97);
constexpr const char* kPieces[] = {"block_red",  "block_yellow", "block_green",
                                   "block_blue", "block_purple", "block_orange"};

void Build(int ms) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Object* camObj = rt::Object::Create("Camera");
  camObj->SetLocalPosition({0, 0, -100});
  auto* cam = camObj->Add<rt::Camera>();
  cam->SetOrthographicSize(kHalfView);
  cam->SetClear(rt::ClearMode::Color);
  cam->SetBackground(kBoard);
  for (int y = -2; y <= 2; ++y)
    for (int x = -2; x <= 2; ++x) {
      rt::Object* piece = rt::Object::Create(fmt::format("Piece{}_{}", x, y));
      piece->SetLocalPosition({x * kCell, y * kCell, 0});
      piece->Add<rt::SpriteRenderer>()->SetSprite(kPieces[(x + 7 * y + 20) % 6]);
      rt::Object* ice = rt::Object::Create("Ice", piece);
      ice->SetLocalPosition({0, 0, kIceZ});
      ice->Add<rt::SpriteRenderer>()->SetSprite(x == 0 && y == 0 ? "covered_blocker_1" : "covered_blocker_2");
    }
  rt::Object* engine = rt::Object::Create("Engine");
  GameManager* gm = engine->Add<GameManager>();
  QRVUtils::GM = gm;
  // The middle cell of the patch; the hit only reads where it lies.
  Board cell(gm, {2, 2}, {0, 0, 0});
  BoardPanel panel(&cell);
  engine->Add<FrostPanel>()->ShowHitEffect(panel, 0);
  rt::Engine::Steps(ms * kFps / 1000);
}

const bool kRegistered = [] {
  for (int ms : kTimesMs)
    RegisterShot({fmt::format("frost-hit-{}", ms),
                  fmt::format("a frost layer's ice crash {} ms after the hit", ms),
                  [ms] { Build(ms); },
                  {},
                  1});
  return true;
}();

}  // namespace
}  // namespace tool
