#pragma once
/// A small drawn board for the cell's own tests: a real engine with its 81 cells, the kinds these
/// tests use, and a board drawn as rows of tokens, top row first, in the bottom-left corner; every
/// cell outside the drawing is a hole.
///
/// Tokens: "." an empty plain cell; "r g b y p o" a normal piece of that colour; "#" a hole; "*" a
/// creator; a layer letter, its lives and the colour of the piece under it (or of the icing): "F2r"
/// frost, "S3" snow, "L1g" lock, "C1r" cage, "I1b" colour icing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <memory>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/elements/creator_panels.h"
#include "match/elements/element_pieces.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/kind_defaults.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"
#include "runtime/assets/resources.h"
#include "runtime/core/object.h"
#include "support/engine_fixture.h"

namespace board_test {

inline constexpr float kPitch = 1.15f;

class DrawnBoard : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    assets = std::make_unique<test::PoolAssets>();
    assets->Write("templates/pool/piece.yaml",
                  "object:\n  name: piece\n  components:\n    - {type: Block}\n    - {type: PieceTracker}\n"
                  "    - {type: SpriteRenderer}\n");
    assets->Write("templates/pool/panel.yaml",
                  "object:\n  name: panel\n  components:\n    - {type: Panel}\n    - {type: PanelTracker}\n"
                  "    - {type: SpriteRenderer}\n");
    assets->Write(
        "templates/pool/shaded.yaml",
        "object:\n  name: shaded\n  components:\n"
        "    - {type: Shaded, cocoaSprites: [shade_0, shade_1, shade_2]}\n    - {type: SpriteRenderer}\n");
    assets->Write("templates/pool/icecrash.yaml",
                  "object:\n  name: icecrash\n  components:\n    - {type: KXRecycler}\n");
    rt::Object* engine = rt::Object::Create("engine");
    gm = engine->Add<GameManager>();
    QRVUtils::GM = gm;
    rt::Object* kinds = rt::Object::Create("kinds", engine);
    normal = Piece<NormalPiece>(kinds);
    penguin = Piece<PenguinPiece>(kinds);
    lineCake = Piece<LineCakePiece>(kinds);
    basic = Panel<BasicPanel>(kinds);
    hole = Panel<EmptyPanel>(kinds);
    creator = Panel<CreatorPanel>(kinds);
    frost = Panel<FrostPanel>(kinds);
    snow = Panel<SnowPanel>(kinds);
    lock = Panel<LockedPanel>(kinds);
    cage = Panel<CagePanel>(kinds);
    icing = Panel<ColorIcingPanel>(kinds);
    if (gm->boards.empty()) {
      for (int32_t y = 0; y < GameManager::HEIGHT; ++y) {
        for (int32_t x = 0; x < GameManager::WIDTH; ++x) {
          gm->boards.push_back(
              std::make_unique<Board>(gm, Point{x, y}, glm::vec3(x * kPitch, y * kPitch, 0.0f)));
        }
      }
      for (const auto& bd : gm->boards) bd->UpdateNeighbours();
    }
    gm->regenColors = {0, 1, 2, 3};
    gm->regenTotalCount = 4;
  }

  void TearDown() override {
    GameManager::reverseGravityY = -1;
    test::EngineTest::TearDown();
    KXPool::Clear();
    assets.reset();
  }

  /// Lays the drawing out; every cell falls `drop`.
  void Draw(const std::vector<std::string>& rows, QRV_DIRECTION drop = QRV_DIRECTION::DOWN) {
    for (const auto& bd : gm->boards) {
      bd->ResetBoard();
      bd->dropDirection = drop;
      bd->ResetPanel(hole, 0, nullptr, -1);
    }
    const int32_t height = static_cast<int32_t>(rows.size());
    for (int32_t row = 0; row < height; ++row) {
      const int32_t y = height - 1 - row;
      int32_t x = 0;
      for (const std::string& token : test::Tokens(rows[static_cast<size_t>(row)])) Put(*At(x++, y), token);
    }
    gm->spawnableBottomBoards = gm->Item(0, 0)->GetSpawnableBottomBoards();
  }

  Board* At(int32_t x, int32_t y) const { return gm->Item(x, y); }

  /// One refill pass of the drop step, as the turn loop runs it once a frame.
  void Pass() {
    for (Board* bd : gm->spawnableBottomBoards) bd->StealPiece(false);
    for (const auto& bd : gm->boards) bd->IsStealed = false;
  }
  /// Passes and frames until every cell is STABLE and a pass changes nothing, or `frames` run out.
  void Settle(int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      Pass();
      Step();
      if (AllStable() && i > 2) {
        Pass();
        if (AllStable()) return;
      }
    }
  }
  bool AllStable() const {
    for (const auto& bd : gm->boards) {
      if (!bd->IsStable()) return false;
    }
    return true;
  }
  /// The colours of row y from x = 0 to width - 1: the colour letter, "." for an empty cell.
  std::string Row(int32_t y, int32_t width) const {
    static constexpr char kColours[] = "rgbypo";
    std::string out;
    for (int32_t x = 0; x < width; ++x) {
      const Board* bd = At(x, y);
      out += bd->IsFilled() ? kColours[bd->ColorIndex() % 6] : '.';
    }
    return out;
  }

  std::unique_ptr<test::PoolAssets> assets;
  GameManager* gm = nullptr;
  NormalPiece* normal = nullptr;
  PenguinPiece* penguin = nullptr;
  LineCakePiece* lineCake = nullptr;
  BasicPanel* basic = nullptr;
  EmptyPanel* hole = nullptr;
  CreatorPanel* creator = nullptr;
  FrostPanel* frost = nullptr;
  SnowPanel* snow = nullptr;
  LockedPanel* lock = nullptr;
  CagePanel* cage = nullptr;
  ColorIcingPanel* icing = nullptr;

 private:
  template <class T>
  T* Piece(rt::Object* holder) {
    T* kind = holder->Add<T>();
    DefaultValueSetter::SetPieceValue(kind);
    gm->PieceTypes.push_back(kind);
    return kind;
  }
  template <class T>
  T* Panel(rt::Object* holder) {
    T* kind = holder->Add<T>();
    DefaultValueSetter::SetPanelValue(kind);
    gm->PanelTypes.push_back(kind);
    return kind;
  }

  static int32_t Colour(char c) {
    static const std::string kColours = "rgbypo";
    const size_t i = kColours.find(c);
    return i == std::string::npos ? -1 : static_cast<int32_t>(i);
  }

  void Put(Board& bd, const std::string& token) {
    const char head = token[0];
    if (head == '#') return;
    if (head == '*') {
      bd.ResetPanel(creator, 0, nullptr, -1);
      return;
    }
    PanelDefinition* layer = nullptr;
    switch (head) {
      case 'F':
        layer = frost;
        break;
      case 'S':
        layer = snow;
        break;
      case 'L':
        layer = lock;
        break;
      case 'C':
        layer = cage;
        break;
      case 'I':
        layer = icing;
        break;
      default:
        break;
    }
    if (layer == nullptr) {
      bd.ResetPanel(basic, 0, nullptr, -1);
      if (Colour(head) >= 0) bd.ResetPiece(normal, Colour(head));
      return;
    }
    const int32_t lives = token.size() > 1 ? token[1] - '0' : 1;
    const int32_t colour = token.size() > 2 ? Colour(token[2]) : -1;
    bd.ResetPanel(layer, lives - 1, nullptr, layer == icing ? colour : -1);
    if (layer != icing && colour >= 0) bd.ResetPiece(normal, colour);
  }
};

}  // namespace board_test
