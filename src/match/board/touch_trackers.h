#pragma once
/// The touch trackers on piece and panel views: how a player's finger reaches the rules.
///
/// `PieceTracker` turns a press on a piece and a drag into a neighbouring cell into
/// `GameManager::DragFromHere`, and a tap into `QRVRelay::FireOnClickPiece`. One swipe at a time:
/// its origin and whether it is under way are shared by every piece tracker. The engine tells only
/// the pressed view where the finger goes, so the pressed tracker also takes the press's drag and,
/// at every move, tells the piece view under the finger that the held finger has reached it. A press on a
/// cell that holds a penguin is never a swipe. `PanelTracker` fits its object to a cell when enabled and
/// turns a tap into `QRVRelay::FireOnClickPanel`. The cell and the panel layer keep each tracker's `PT`
/// pointing at the cell its view stands on.
#include "match/board/board_fwd.h"
#include "match/board/panel.h"
#include "runtime/core/component.h"
#include "runtime/input/pointer_handler.h"

class PieceTracker : public rt::Component, public rt::PointerHandler, public rt::DragHandler {
  RT_COMPONENT(PieceTracker)
 public:
  /// A swipe starts here.
  void OnPointerDown(const rt::PointerEventData& e) override;
  /// The held finger reaches this view: a swipe from the origin toward this cell.
  void OnPointerEnter(const rt::PointerEventData& e) override;
  /// The swipe ends.
  void OnPointerUp(const rt::PointerEventData& e) override;
  /// Released over the same view: a click on the piece.
  void OnPointerTap(const rt::PointerEventData& e) override;
  /// The press moved off its spot: taken while a swipe is under way, refused otherwise.
  bool OnDragBegin(const rt::PointerEventData& e) override;
  /// The finger moved: the piece view under it hears `OnPointerEnter`.
  void OnDrag(const rt::PointerEventData& e) override;
  void OnDragEnd(const rt::PointerEventData& e) override;

  /// The cell of the view this tracker sits on.
  Point PT;
  /// The cell where the current swipe started.
  static Point dragOrigin;
  static bool isBeingDragged;
};

class PanelTracker : public rt::Component, public rt::PointerHandler {
  RT_COMPONENT(PanelTracker)
 public:
  /// Fits the object to one cell.
  void OnEnable() override;
  void OnPointerTap(const rt::PointerEventData& e) override;

  Point PT;
};

/// The view of a cell's default background tile; its three extra parts are configured and unread.
class DefaultPanel : public Panel {
  RT_COMPONENT(DefaultPanel)
 public:
  rt::Ref<rt::SpriteRenderer> directionImage2;
  rt::Ref<rt::SpriteRenderer> spriteRenderer2;
  QRV_DIRECTION direction2 = QRV_DIRECTION::NONE;
};
