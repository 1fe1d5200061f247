#pragma once
/// A drawn level played under a play overlay built in code: three booster buttons (hammer, brush,
/// lollipop, each a toggle), the board mask, the booster name and the goal panel, an item-use
/// manager, a wallet holding three of every booster, and a real camera through which the tests
/// press cells with the pointer as a player would.
#include <string>

#include <glm/vec2.hpp>

#include "match/support/drawn_level.h"
#include "play/item_button.h"
#include "play/item_use_manager.h"
#include "play/play_overlay_handler.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"

namespace test {

class OverlayTest : public DrawnLevelTest {
 public:
  /// A player's press of button k: the toggle flips and tells the overlay.
  void Press(int k);

 protected:
  void SetUp() override;
  void TearDown() override;

  /// Builds the overlay (entered) and the item-use manager for `level`, which it starts.
  PlayOverlayHandler& Enter(Level& level);
  /// The toggle of button k (0 hammer, 1 brush, 2 lollipop).
  rt::UiToggle& Toggle(int k);
  /// The pixel that shows a cell through the scene camera.
  glm::vec2 PixelOf(Level& level, Point cell);
  /// The finger goes down on a cell, moves to another, lifts: one step each.
  void Down(Level& level, Point cell);
  void Move(Level& level, Point cell);
  void Up(Level& level, Point cell);
  /// A quick click, as a mouse makes one: the finger goes down and lifts within one step.
  void Click(Level& level, Point cell);
  void Tap(Level& level, Point cell) {
    Down(level, cell);
    Up(level, cell);
  }

  static int Held(const std::string& id);
  /// The cells of `level` that are not stable, as "x,y" in board order.
  static std::string Unstable(Level& level);

  PlayOverlayHandler* overlay = nullptr;
  ItemUseManager* itemUse = nullptr;
  rt::Object* bottomBar = nullptr;
  rt::Object* camera = nullptr;
};

}  // namespace test
