#pragma once
/// A real engine on a board drawn as text, for the matching, hint and shuffle tests.
///
/// Rows are given top first and fill the board from its bottom-left corner; every cell outside the
/// drawing is a hole. A token per cell, separated by spaces:
///
///     r y g b p o     a plain piece of that colour
///     .               an empty cell          #    a hole
///     Hr Vr Xr Br     a line, X or bomb piece (the letter after it is the colour)
///     R               a rainbow              Tr   a 2 x 2 piece
///     Mr              a mystery piece        Pr   a penguin
///     I2r             a colour icing with two lives, in that colour
///
/// Every drawn piece is flagged for the match check, as after a fall.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/pool/kx_pool.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/qrv_utils.h"
#include "match/elements/element_pieces.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/kind_defaults.h"
#include "match/pieces/piece_kinds.h"
#include "match/support/drawn_level.h"
#include "runtime/assets/resources.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "support/engine_fixture.h"

namespace test {

class DrawnBoard : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets = std::make_unique<PoolAssets>();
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
    // The game's sprites, and its sounds on a silent device, from the test's assets folder.
    rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true);
    rt::Audio::Open({.mode = rt::audio::Mode::Silent}, rt::Resources::Root());
    Block::ResetCount();
    rt::Object* engine = rt::Object::Create("engine");
    gm = engine->Add<GameManager>();
    QRVUtils::GM = gm;
    kinds = rt::Object::Create("kinds", engine);
    // The engine's default kind table: the hint search asks its first kinds by their places.
    normal = Kind<NormalPiece>(0);
    horizontal = Kind<HorizontalPiece>(1);
    vertical = Kind<VerticalPiece>(2);
    bomb = Kind<BombPiece>(3);
    rainbow = Kind<SpecialFive>(4);
    x = Kind<XPiece>(5);
    twotwo = Kind<TwotwoPiece>(6);
    penguin = Kind<PenguinPiece>(kPenguinPlace);
    mystery = Kind<MysteryPiece>(kMysteryPlace);
    basic = gm->GetPanelType<BasicPanel>();
    hole = gm->GetPanelType<EmptyPanel>();
    icing = gm->GetPanelType<ColorIcingPanel>();
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(hole, nullptr);
    if (gm->boards.empty()) {
      constexpr float kPitch = 1.15f;
      for (int32_t y = 0; y < GameManager::HEIGHT; ++y) {
        for (int32_t xx = 0; xx < GameManager::WIDTH; ++xx) {
          gm->boards.push_back(
              std::make_unique<Board>(gm, Point{xx, y}, glm::vec3(xx * kPitch, y * kPitch, 0.0f)));
        }
      }
      for (auto& bd : gm->boards) bd->UpdateNeighbours();
    }
    gm->ComboCount = 1;
  }

  void TearDown() override {
    KXPool::Clear();
    EngineTest::TearDown();
    assets.reset();
  }

  /// The kind at its place in the engine's table.
  template <class T>
  T* Kind(size_t place) {
    EXPECT_LT(place, gm->PieceTypes.size());
    T* kind = place < gm->PieceTypes.size() ? dynamic_cast<T*>(gm->PieceTypes[place]) : nullptr;
    EXPECT_NE(kind, nullptr);
    return kind;
  }
  static constexpr size_t kPenguinPlace = 19;
  static constexpr size_t kMysteryPlace = 20;

  /// Sets the board to the drawing (see the file comment).
  void Draw(const std::vector<std::string>& rows) {
    for (auto& bd : gm->boards) {
      bd->ResetBoard();
      bd->ResetPanel(hole, 0, nullptr, -1);
    }
    const int32_t height = static_cast<int32_t>(rows.size());
    for (int32_t r = 0; r < height; ++r) {
      const int32_t y = height - 1 - r;
      std::vector<std::string> tokens = Tokens(rows[static_cast<size_t>(r)]);
      for (int32_t xx = 0; xx < static_cast<int32_t>(tokens.size()); ++xx)
        Put(At(xx, y), tokens[static_cast<size_t>(xx)]);
    }
  }

  Board& At(int32_t xx, int32_t y) { return *gm->Item(xx, y); }
  Board& At(Point pt) { return At(pt.X, pt.Y); }

  /// The coordinates of cells, in list order.
  static std::vector<Point> PointsOf(const std::vector<Board*>& cells) {
    std::vector<Point> out;
    for (const Board* bd : cells) out.push_back(bd->PT());
    return out;
  }

  /// The colour letter of each filled cell of a row, "." for an empty or hole cell.
  std::string Row(int32_t y, int32_t width) {
    std::string out;
    for (int32_t xx = 0; xx < width; ++xx) {
      const Board& bd = At(xx, y);
      out += bd.IsFilled() ? kColours[static_cast<size_t>(bd.ColorIndex())] : '.';
    }
    return out;
  }

  static int32_t Colour(char c) { return ColourOf(c).value_or(0); }

  static constexpr const char* kColours = Level::kColours;

  std::unique_ptr<PoolAssets> assets;
  GameManager* gm = nullptr;
  rt::Object* kinds = nullptr;
  NormalPiece* normal = nullptr;
  HorizontalPiece* horizontal = nullptr;
  VerticalPiece* vertical = nullptr;
  BombPiece* bomb = nullptr;
  SpecialFive* rainbow = nullptr;
  XPiece* x = nullptr;
  TwotwoPiece* twotwo = nullptr;
  PenguinPiece* penguin = nullptr;
  MysteryPiece* mystery = nullptr;
  BasicPanel* basic = nullptr;
  EmptyPanel* hole = nullptr;
  ColorIcingPanel* icing = nullptr;

 private:
  void Put(Board& bd, const std::string& token) {
    if (token == "#") return;
    bd.ResetPanel(basic, 0, nullptr, -1);
    if (token == ".") return;
    if (token.front() == 'I') {
      bd.ResetPanel(icing, token[1] - '1', nullptr, Colour(token.back()));
      return;
    }
    // The kind letters are the drawn levels' (the places of the default table set up above).
    const int32_t place = KindPlace(token.front());
    PieceDefinition* kind = place >= 0 ? gm->PieceTypes[static_cast<size_t>(place)] : normal;
    const char colour = kind == rainbow ? 'r' : token.back();
    bd.ResetPiece(kind, Colour(colour));
    bd.IsNeedMatchCheck = true;
  }
};

}  // namespace test
