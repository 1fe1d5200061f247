/*
 * Turns a click on a palette control into the grid's current tool: the handler stores the chosen
 * value in the item, then `Choose` closes the variant group and points the helper at this item.
 * The helper holds a plain pointer, so the item must outlive its time as the current one.
 */
#include "editor/le_item.h"

#include "editor/le_helper.h"

namespace Editor {

void LEItem::Choose(LEHelper& helper) {
  SetVariantsActive(false);
  helper.CurrentItem = this;
}

void LEItem::OnSelectedEmpty(LEHelper& helper, int _index) {
  index = _index;
  strength = -1;
  Choose(helper);
}

void LEItem::OnSelectedCreator(LEHelper& helper, int _index) {
  index = _index;
  strength = -1;
  Choose(helper);
}

void LEItem::OnSelectedETC(LEHelper& helper, int _index) {
  index = _index;
  Choose(helper);
}

void LEItem::OnSelectedColor(LEHelper& helper, int _index) {
  color = _index;
  Choose(helper);
}

void LEItem::OnSelectedStrength(LEHelper& helper, int _index) {
  strength = _index;
  Choose(helper);
}

void LEItem::OnSelectedShade(LEHelper& helper, int _index) {
  backlayers = _index;
  Choose(helper);
}

void LEItem::OnSelectedDropDirection(LEHelper& helper, int _index) {
  dropDirection = _index;
  Choose(helper);
}

void LEItem::OnSelectedSwitchPanelGroupIndex(LEHelper& helper, int _index) {
  switchPanelGroupIndex = _index;
  Choose(helper);
}

void LEItem::OnSelectedPuzzle(LEHelper& helper, int _puzzleRotate) {
  puzzleRotate = _puzzleRotate;
  Choose(helper);
}

void LEItem::OnSelectedConveyor(LEHelper& helper) { helper.CurrentItem = this; }

void LEItem::OnSelectedPaws(LEHelper& helper) { helper.CurrentItem = this; }

void LEItem::TrackingLongPress(double now, bool leftHeld) {
  if (!leftHeld || !isMouseOver) {
    pressedSec = 0;
    return;
  }
  // A start of 0 means no press is being timed, so the first held frame only notes the time. A
  // press noted at 10.0 opens the group on the first frame later than 10.5.
  if (pressedSec == 0) {
    pressedSec = now;
    return;
  }
  if (now - pressedSec > kLongPressSec) {
    SetVariantsActive(true);
    pressedSec = 0;
  }
}

}  // namespace Editor
