// `shot el-NAME`: the board elements of creators, land, cakes, plates, colour pies and caramel on a
// small board of the game, each shown at every stage of its damage side by side, for looking at them
// beside the game's look. Draw them square: `pebblo-tool shot el-cakes --size 1200x1200`.
#include <fmt/format.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/tools/kx_random.h"
#include "data/model.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/panel.h"
#include "match/elements/element_views.h"
#include "match/elements/kind_views.h"
#include "match/engine/game_manager.h"
#include "runtime/assets/resources.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/services/random.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr int kSide = 9;
constexpr int kCells = kSide * kSide;
constexpr int kBasic = 0;
constexpr int kHole = 1;
const rt::Color kBackdrop = rt::Color::FromHex(0x1d4a97);

/// A board of `width` x `height` plain cells at the bottom-left, and what the shot puts on it.
struct Sketch {
  int width = 0;
  int height = 0;
  std::unique_ptr<Data::Level> owned = std::make_unique<Data::Level>();
  Data::Level& level = *owned;

  Sketch(int w, int h) : width(w), height(h) {
    level.panels = std::vector<int32_t>(kCells, kHole);
    level.pieces = std::vector<int32_t>(kCells, 0);
    level.colors = std::vector<int32_t>(kCells, 0);
    level.strengths = std::vector<int32_t>(kCells, -1);
    level.panelInfos = std::vector<std::string>(kCells);
    level.hardProbability = std::vector<int32_t>(6, 10);
    level.allowedMoves = 20;
    level.isClearNormalBlockGame = true;
    level.numToGet = std::vector<int32_t>{999, 0, 0, 0, 0, 0};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) Put(x, y, kBasic);
  }
  static int Index(int x, int y) { return (kSide - 1 - y) * kSide + x; }
  void Put(int x, int y, int code, int strength = -1, const std::string& info = "") {
    (*level.panels)[Index(x, y)] = code;
    (*level.strengths)[Index(x, y)] = strength;
    (*level.panelInfos)[Index(x, y)] = info;
  }
  /// A 2 x 2 element from its bottom-left cell, with one strength per quarter (A, B, C, D).
  void Cake(int x, int y, int codeA, std::array<int, 4> strengths) {
    Put(x, y, codeA, strengths[0]);
    Put(x + 1, y, codeA + 1, strengths[1]);
    Put(x, y + 1, codeA + 2, strengths[2]);
    Put(x + 1, y + 1, codeA + 3, strengths[3]);
  }
  void Plate(int x, int y, int code) {
    for (int q = 0; q < 4; ++q) Put(x + q % 2, y + q / 2, code, -1, fmt::format("{{\"Index\": {}}}", q));
  }
};

/// Sets the game up on the board, lets it settle, then lets `after` change it, and frames it.
void Show(Sketch& board, const std::function<void(GameManager&)>& after) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  KXCommon::KXTool::SetSeed(3);
  rt::Random::SeedAll(3);
  rt::Object* engine = rt::Object::Create("GameManager");
  auto* gm = engine->Add<GameManager>();
  // The level lives as long as the shot.
  static std::unique_ptr<Data::Level> level;
  level = std::move(board.owned);
  gm->Reset(level.get(), false);
  gm->StartGame();
  rt::Engine::Steps(120);
  if (after) after(*gm);
  const glm::vec3 a = gm->Item(0, 0)->Position();
  const glm::vec3 b = gm->Item(board.width - 1, board.height - 1)->Position();
  rt::Object* camObj = rt::Object::Create("Camera");
  camObj->SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, -100});
  auto* cam = camObj->Add<rt::Camera>();
  // The pitch of the cells as laid out; the picture is square (`--size 1200x1200`).
  const float pitch = board.width > 1 ? gm->Item(1, 0)->Position().x - a.x : gm->Size();
  constexpr float kMargin = 0.4f;
  cam->SetOrthographicSize((static_cast<float>(std::max(board.width, board.height)) / 2 + kMargin) * pitch);
  cam->SetClear(rt::ClearMode::Color);
  cam->SetBackground(kBackdrop);
}

/// `hits` direct hits on the cell (x, y), each left to play out.
void Hit(GameManager& gm, int x, int y, int hits) {
  for (int i = 0; i < hits; ++i) {
    gm.Item(x, y)->Hit();
    rt::Engine::Steps(40);
  }
}

/// Where the shots put their 2 x 2 elements on the 9 x 8 board: three to a row, left to right
/// from the top row down.
constexpr std::array<std::array<int, 2>, 9> kSpots{
    {{0, 6}, {3, 6}, {6, 6}, {0, 3}, {3, 3}, {6, 3}, {0, 0}, {3, 0}, {6, 0}}};

void Cakes() {
  // Plain cakes at 0, 3, 6 and 7 of their 8 hits, then burst cakes at the same stages.
  Sketch board(9, 8);
  for (size_t i = 0; i < 8; ++i) board.Cake(kSpots[i][0], kSpots[i][1], i < 4 ? 18 : 22, {3, 3, 3, 3});
  Show(board, [](GameManager& gm) {
    constexpr std::array<int, 4> kHits{0, 3, 6, 7};
    for (size_t i = 0; i < 8; ++i) Hit(gm, kSpots[i][0], kSpots[i][1], kHits[i % 4]);
    rt::Engine::Steps(120);
  });
}

void Caramel() {
  // Caramel of one, two and three lives, and the factory.
  Sketch board(6, 3);
  board.Put(0, 1, 7, 1);
  board.Put(2, 1, 7, 2);
  board.Put(4, 1, 7, 3);
  board.Put(5, 2, 10);
  Show(board, {});
}

void Land() {
  // A lone land cell of each life count, land over gold, and a joined block with an open corner.
  Sketch board(8, 5);
  for (int lives = 1; lives <= 4; ++lives) board.Put((lives - 1) * 2, 4, 38, lives);
  board.Put(0, 2, 38, 2);
  (*board.level.pieces)[Sketch::Index(0, 2)] = 34;
  for (auto [x, y] :
       std::vector<std::pair<int, int>>{{3, 0}, {4, 0}, {5, 0}, {3, 1}, {4, 1}, {5, 1}, {3, 2}, {4, 2}})
    board.Put(x, y, 38, 3);
  Show(board, {});
}

void Pies() {
  // Five- and six-slice pies with no slice, some slices and all but one slice filled.
  Sketch board(7, 4);
  for (int i = 0; i < 3; ++i) {
    board.Put(i * 2 + 1, 2, 28, 5);
    board.Put(i * 2 + 1, 0, 29, 6);
  }
  Show(board, [](GameManager& gm) {
    constexpr std::array<std::array<int, 5>, 3> kFills{
        {{-1, -1, -1, -1, -1}, {0, 2, -1, -1, -1}, {0, 1, 2, 3, -1}}};
    for (int i = 0; i < 3; ++i)
      for (int y : {2, 0}) {
        auto* pie = gm.Item(i * 2 + 1, y)->Panel()->GO()->Get<ColorPie>();
        for (int c : kFills[i]) pie->SetColor(c);
        if (y == 0 && i == 2) pie->SetColor(4);
      }
  });
}

void Plates() {
  // The lava cake at each step of its growth, then the fountain full and with a pancake out.
  Sketch board(9, 5);
  constexpr std::array<std::array<int, 2>, 4> kLava{{{0, 3}, {3, 3}, {6, 3}, {0, 0}}};
  for (const auto& at : kLava) board.Plate(at[0], at[1], 30);
  board.Plate(3, 0, 33);
  board.Plate(6, 0, 33);
  board.level.blockSpreaderGeneratePiece = 15;
  Show(board, [&kLava](GameManager& gm) {
    for (size_t i = 0; i < 4; ++i) {
      auto* view = gm.Item(kLava[i][0], kLava[i][1])->Panel()->GO()->Get<Panel>();
      if (view && view->_4matchSpreader)
        if (auto* lava = view->_4matchSpreader->Get<LavaCake>()) lava->SetDurability(4 - static_cast<int>(i));
    }
    gm.SetAvailableDestroyForPancakeFountain();
    gm.Item(7, 1)->Hit({.isSplashHit = true});
    rt::Engine::Steps(10);
  });
}

void Creators() {
  // A creator of each kind on the top row feeding the board, and two glass creators.
  Sketch board(9, 4);
  constexpr std::array<int, 9> kCreators{3, 4, 12, 13, 14, 15, 16, 17, 46};
  for (int x = 0; x < 9; ++x) board.Put(x, 3, kCreators[static_cast<size_t>(x)]);
  board.Put(2, 1, 32, -1, R"({"PieceInfo": [1, 1, 6]})");
  board.Put(6, 1, 32, -1, R"({"PieceInfo": [0, 1, 2]})");
  board.level.specificBlockGenerate = std::vector<int32_t>{3, 1};
  Show(board, {});
}

const ShotRegistrar kCakes{
    {"el-cakes", "plain and burst cakes at 0, 3, 6 and 7 of their 8 hits", Cakes, {}, 2}};
const ShotRegistrar kCaramel{
    {"el-caramel", "caramel of one, two and three lives and its factory", Caramel, {}, 2}};
const ShotRegistrar kLand{{"el-land", "land of one to four lives, over gold, and joined", Land, {}, 2}};
const ShotRegistrar kPies{
    {"el-pies", "five- and six-slice pies empty, part filled and nearly full", Pies, {}, 2}};
const ShotRegistrar kPlates{{"el-plates", "the lava cake's four steps and the fountain", Plates, {}, 2}};
const ShotRegistrar kCreators{
    {"el-creators", "every creator over the board and two glass creators", Creators, {}, 2}};

}  // namespace
}  // namespace tool
