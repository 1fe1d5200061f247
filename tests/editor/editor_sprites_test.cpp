#include "editor/editor_sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/level_codes.h"
#include "editor/editor_palette.h"
#include "runtime/assets/resources.h"
#include "runtime/draw/sprite_frame.h"

namespace {

TEST(EditorSpritesTest, EveryPictureTheEditorAsksForIsAGameSprite) {
  ASSERT_GT(rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), true), 0u);
  std::vector<std::string> missing;
  // The random-colour mark is the editor's own drawing; the outline under it is a game sprite.
  const auto drawn = [](const std::string& sprite) {
    if (!sprite.starts_with(Editor::kRandomColourMark)) return rt::Sprites::Find(sprite) != nullptr;
    const size_t shape = sprite.find(Editor::kRandomColourShape);
    return shape == std::string::npos ||
           rt::Sprites::Find(sprite.substr(shape + std::string(Editor::kRandomColourShape).size())) !=
               nullptr;
  };
  const auto need = [&](const std::string& what, const std::string& sprite, bool mayBeNone) {
    if (sprite.empty() ? !mayBeNone : !drawn(sprite)) missing.push_back(what + ": " + sprite);
  };
  // The kinds the game's piece image table draws nothing for show their name instead.
  namespace piece = Data::piece_code;
  const std::vector<int> unpictured{piece::kToyCar,
                                    piece::kBlueberryPudding,
                                    piece::kRaspberryMacaroon,
                                    piece::kYetiBall,
                                    piece::kGhost,
                                    piece::kFrog,
                                    piece::kFairy,
                                    piece::kStoneX,
                                    piece::kChestKey};
  const auto pictured = [&](int code) {
    return std::find(unpictured.begin(), unpictured.end(), code) == unpictured.end();
  };
  for (int code = 0; code < Data::piece_code::kCount; ++code)
    for (int color = 0; color <= 7; ++color) {
      const std::string sprite = Editor::PieceSprite(code, color);
      if (!pictured(code)) EXPECT_EQ(sprite, "") << code;
      need(Editor::PieceName(code) + " in colour " + std::to_string(color), sprite, !pictured(code));
    }
  // Panels without a picture of their own (the basic and empty ones) draw the cell's tile.
  for (int code = 0; code < Data::panel_code::kCount; ++code)
    for (int strength = 1; strength <= 6; ++strength)
      for (int color = 1; color <= 6; ++color)
        need(Editor::PanelName(code), Editor::PanelSprite(code, strength, color), code <= 1);
  for (const Editor::PaletteGroup& group : Editor::BuildPalette())
    for (const Editor::PaletteTool& tool : group.tools) {
      const Editor::LEItem& item = tool.item;
      const bool none = (item.type == Editor::LEItem::TYPE::PIECE && !pictured(item.index)) ||
                        (item.type == Editor::LEItem::TYPE::PANEL && item.index <= 1);
      need(tool.label, Editor::ToolSprite(tool), none);
    }
  need("boss blocker", Editor::BossBlockerSprite(), false);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);

  // The pieces are the game's own pictures, spelt as the art spells them.
  EXPECT_EQ(Editor::PieceSprite(38, 5), "mover_purlpe");
  EXPECT_EQ(Editor::PieceSprite(39, 6), "squid_Orang");
  EXPECT_EQ(Editor::PieceSprite(14, 2), "movebomb_yellow");
}

TEST(EditorSpritesTest, AColourLeftToTheGameShowsTheRandomMarkAndNoColour) {
  EXPECT_EQ(Editor::PieceSprite(0, 1), "block_red");
  EXPECT_EQ(Editor::PieceSprite(1, 4), "h_blue");
  // Random, the level's colour, or a colour out of range: a plain piece is the mark alone, a bomb
  // the mark over its outline; a kind drawn alike in every colour keeps its picture.
  for (int color : {0, 7, -1}) {
    EXPECT_EQ(Editor::PieceSprite(0, color), Editor::kRandomColourMark) << color;
    EXPECT_EQ(Editor::PieceSprite(3, color),
              std::string(Editor::kRandomColourMark) + Editor::kRandomColourShape + Editor::PieceSprite(3, 1))
        << color;
    EXPECT_EQ(Editor::PieceSprite(4, color), Editor::PieceSprite(4, 1)) << "rainbow, colour " << color;
  }
  // Colour icing in no colour of the six is no red icing either.
  EXPECT_TRUE(Editor::PanelSprite(26, 1, 0).starts_with(Editor::kRandomColourMark));
  EXPECT_EQ(Editor::PanelSprite(26, 1, 3), "color_match_blocker_green");
}

TEST(EditorSpritesTest, ALayerShowsTheBoardsSkinForItsLives) {
  namespace panel = Data::panel_code;
  struct Case {
    int code, strength;
    const char* sprite;
  };
  for (const Case& c : {Case{panel::kFrost, 1, "covered_blocker_1"},
                        {panel::kFrost, 3, "covered_blocker_2"},
                        {panel::kSnow, 5, "fixed_multi_blocker_5"},
                        {panel::kSnow, 9, "fixed_multi_blocker_6"},
                        {panel::kCaramel, 0, "increaser_1"},
                        {panel::kCage, 4, "cage_3"}})
    EXPECT_EQ(Editor::PanelSprite(c.code, c.strength, 0), c.sprite) << c.code << " at " << c.strength;
}

}  // namespace
