#pragma once
// The level a designer makes by pointer events alone: a cake, a portal pair, a belt, a paws path
// with its hero and a picture, painted on level 1 of a folder, its goals set in the inspector, and
// saved as a new level. The editor's test checks what was saved; the tool's test has the bot play it.
#include <initializer_list>
#include <utility>

#include "editor/edit_winning_conditions.h"
#include "editor/level_document.h"
#include "editor/pointer_grid.h"

namespace test {

/// The designer's pointer over the open level's grid.
struct Designer {
  Editor::LevelDocument& doc;
  Editor::LEHelper helper{doc.Cells()};
  int over = -1;

  static int At(int x, int y) { return PointerGrid::At(x, y); }
  void MoveTo(int cell, bool leftHeld) {
    if (over >= 0) helper.OnPointerExit(over);
    over = cell;
    helper.OnPointerEnter(cell, leftHeld);
    helper.Update({.leftHeld = leftHeld});
  }
  void Drag(Editor::LEItem& item, std::initializer_list<std::pair<int, int>> path) {
    helper.CurrentItem = &item;
    for (auto [x, y] : path) MoveTo(At(x, y), true);
    helper.Update({.leftReleased = true});
    doc.MarkModified();
  }
  void WheelDown(int x, int y) {
    MoveTo(At(x, y), false);
    helper.Update({.wheel = -1});
  }
};

/// The hero penguin that walks the paws path.
inline constexpr int kMadeLevelHero = 19;

/// Paints the level over level 1, which `doc` (with `inspector`) has open, sets its goals and saves
/// it as the next free number; answers that number, or 0 when the save failed.
inline int MakeLevelByPointer(Editor::LevelDocument& doc, Editor::EditWinningConditions& inspector) {
  using T = Editor::LEItem::TYPE;
  Designer d{doc};
  Editor::LEItem cake = Item(T::PANEL, 18, 0, 2);
  d.Drag(cake, {{0, 0}});
  Editor::LEItem in = Item(T::PORTAL), out = Item(T::PORTAL);
  in.portal = Editor::LEItem::IN;
  out.portal = Editor::LEItem::OUT;
  d.Drag(in, {{7, 6}});
  d.Drag(out, {{7, 3}});
  d.WheelDown(7, 6);
  d.WheelDown(7, 3);
  Editor::LEItem belt = Item(T::CONVEYOR);
  d.Drag(belt, {{2, 5}, {3, 5}, {4, 5}, {5, 5}});
  Editor::LEItem paws = Item(T::PAWS), hero = Item(T::PIECE, kMadeLevelHero, 4);
  d.Drag(paws, {{0, 7}, {1, 7}, {2, 7}, {3, 7}});
  d.Drag(hero, {{0, 7}});
  Editor::LEItem shade = Item(T::SHADE), picture = Item(T::PUZZLE);
  shade.backlayers = Editor::LEItem::ONE;
  picture.name = "Puzzle2x2";
  d.Drag(shade, {{5, 2}, {6, 2}, {6, 1}, {5, 1}});
  d.Drag(picture, {{5, 2}});

  auto& goals = inspector.values;
  goals.isClearNormalBlockGame = false;
  goals.isClearUnderLayerGame = false;
  goals.isClearBigBlokcerGame = true;
  goals.isPawsuseLevel = true;
  goals.allowedMoves = 30;
  doc.MarkModified();

  const int number = doc.NextFreeNumber();
  return doc.SaveAsNew(number) == Editor::LevelDocument::Outcome::Done ? number : 0;
}

}  // namespace test
