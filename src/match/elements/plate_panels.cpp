// The lava-cake and pancake-fountain plates: four cells that only find their root cell, whose panel
// view takes the hits (see the panel view's spreader and fountain).
#include "app/debugger.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/panel.h"
#include "match/elements/multi_cell_panels.h"

using Kestrune::Diagnostics::Debugger;

namespace {

// The assertion texts of one plate kind, one for each neighbour that `RootOf` may find missing, so
// that both kinds share the same walk and still report under their own names.
struct RootTexts {
  const char* below;
  const char* belowLeft;
  const char* left;
};
constexpr RootTexts kLavaTexts{"CakePanel.GetRootCake : B board is null.",
                               "CakePanel.GetRootCake : BL board is null.",
                               "CakePanel.GetRootCake : L board is null."};
constexpr RootTexts kFountainTexts{
    "PancakeFountainPlatePanel.GetRootPancakeFountainPlate : B board is null.",
    "PancakeFountainPlatePanel.GetRootPancakeFountainPlate : BL board is null.",
    "PancakeFountainPlatePanel.GetRootPancakeFountainPlate : L board is null."};

// Places in the two-by-two block, counted from the root at the bottom left: 1 is right of it, 2
// above it and 3 diagonally opposite. `RootOf` undoes that offset, so these values must agree with
// the `Index` in the plate's record.
constexpr int32_t kTopRight = 3;
constexpr int32_t kTopLeft = 2;
constexpr int32_t kBottomRight = 1;

/// The root's panel by the plate index of `bp`; null (asserted) when a cell on the way is missing.
BoardPanel* RootOf(BoardPanel& bp, const RootTexts& texts) {
  // A missing record, or one of another type, reads as index 0, which makes the cell its own root.
  auto info = std::dynamic_pointer_cast<PlateInfo>(bp.info);
  Board* cell = bp.Owner();
  if (cell == nullptr) return nullptr;
  Board* root = cell;
  switch (info ? info->Index : 0) {
    case kTopRight: {
      // The diagonal cell takes two steps: from column 4, row 5 down to row 4, then left to column
      // 3. The second assertion runs only when the first step succeeded, so one gap reports one
      // text.
      Board* below = cell->Bottom();
      Debugger::Assert(below != nullptr, texts.below);
      root = below != nullptr ? below->Left() : nullptr;
      if (below != nullptr) Debugger::Assert(root != nullptr, texts.belowLeft);
      break;
    }
    case kTopLeft:
      root = cell->Bottom();
      Debugger::Assert(root != nullptr, texts.below);
      break;
    case kBottomRight:
      root = cell->Left();
      Debugger::Assert(root != nullptr, texts.left);
      break;
    // Index 0 and any index not listed keep `root` at the cell itself.
    default:
      break;
  }
  return root != nullptr ? root->Panel() : nullptr;
}

// The panel view of the root cell, or null when the root, its view object or the `Panel` component
// is absent. Callers need only this one test.
Panel* ViewOf(BoardPanel* root) {
  if (root == nullptr) return nullptr;
  rt::Ref<rt::Object> view = root->GO();
  return view ? view->Get<Panel>() : nullptr;
}

}  // namespace

BoardPanel* LavaCakePlatePanel::GetRootLavaCake(BoardPanel& bp) { return RootOf(bp, kLavaTexts); }

void LavaCakePlatePanel::SetAvailableDestroy(BoardPanel& bp) {
  if (Panel* view = ViewOf(GetRootLavaCake(bp))) view->SetAvailableDestroy();
}

// Whichever plate cell is hit, the root's view does the work and is given the root's panel, not
// `bp`. With no view the callback runs at once, so a caller waiting for the end still goes on;
// otherwise it is handed to the view, and this method must not call it as well.
void LavaCakePlatePanel::DestroyPanel(BoardPanel& bp, Callback onComplete) {
  BoardPanel* root = GetRootLavaCake(bp);
  Panel* view = ViewOf(root);
  if (view == nullptr) {
    if (onComplete) onComplete();
    return;
  }
  view->DestroySpreaderPanel(*root, std::move(onComplete));
}

BoardPanel* PancakeFountainPlatePanel::GetRootPancakeFountainPlate(BoardPanel& bp) {
  return RootOf(bp, kFountainTexts);
}

// Same route as the lava cake's, but a missing view is also logged as an error.
void PancakeFountainPlatePanel::SetAvailableDestroy(BoardPanel& bp) {
  Panel* view = ViewOf(GetRootPancakeFountainPlate(bp));
  if (view == nullptr) {
    Debugger::LogError("Pancake is null");
    return;
  }
  view->SetAvailableDestroy();
}

void PancakeFountainPlatePanel::DestroyPanel(BoardPanel& bp, Callback onComplete) {
  BoardPanel* root = GetRootPancakeFountainPlate(bp);
  Panel* view = ViewOf(root);
  if (view == nullptr) {
    if (onComplete) onComplete();
    return;
  }
  // The fountain goes through the view's `DestroyPanel`, whereas the lava cake uses
  // `DestroySpreaderPanel`.
  view->DestroyPanel(*root, std::move(onComplete));
}
