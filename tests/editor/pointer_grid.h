#pragma once
// A grid of the editor driven as the designer drives it: by pointer events alone.
#include <initializer_list>

#include "editor/le_helper.h"

namespace test {

struct PointerGrid {
  Editor::LECells cells = Editor::LoadCells(Data::LevelParams{});
  Editor::LEHelper helper{cells};
  int over = -1;

  /// Board point (x from the left, y from the bottom) to grid cell.
  static int At(int x, int y) { return *Editor::LEHelper::EntryOf({x, y}); }

  void MoveTo(int cell, bool leftHeld) {
    if (over >= 0) helper.OnPointerExit(over);
    over = cell;
    helper.OnPointerEnter(cell, leftHeld);
    Frame({.leftHeld = leftHeld});
  }
  void Frame(Editor::LEInput input) { helper.Update(input); }

  /// Chooses `item` and drags across `path` with the left button, releasing over the last cell.
  void Drag(Editor::LEItem& item, std::initializer_list<int> path) {
    helper.CurrentItem = &item;
    for (int cell : path) MoveTo(cell, true);
    Frame({.leftReleased = true});
  }
  /// One press-and-move into each cell of `path`, one by one.
  void Paint(Editor::LEItem& item, std::initializer_list<int> path) {
    for (int cell : path) Drag(item, {cell});
  }
  void Wheel(int cell, float turn, Editor::LEInput keys = {}) {
    MoveTo(cell, false);
    keys.wheel = turn;
    Frame(keys);
  }
  void Erase(Editor::LEItem& item, int cell, bool shift = false) {
    helper.CurrentItem = &item;
    MoveTo(cell, false);
    Frame({.rightHeld = true, .shift = shift});
  }
  Editor::LECell& operator[](int cell) { return cells.cells.at(static_cast<size_t>(cell)); }
};

inline Editor::LEItem Item(Editor::LEItem::TYPE type, int index = 0, int color = 0, int strength = -1) {
  Editor::LEItem item;
  item.type = type;
  item.index = index;
  item.color = color;
  item.strength = strength;
  return item;
}

}  // namespace test
