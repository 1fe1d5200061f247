#pragma once
/// `BoardPanel`: the panel layer of one cell: which panel kind lies under (or over) the piece, its
/// lives, colour and parsed level info, and the pooled views drawn for it.
///
/// The cell owns its `BoardPanel` for the whole level and re-uses it when its panel changes. The
/// `PanelDefinition` is shared and never owned. Views are lent by `KXPool` from a `ChangePanel` to
/// the next `RemovePanel`, at most one per layer (`TYPE`): the DEFAULT background tile, the BACK
/// panel behind the piece and the FRONT panel in front of it.
///
/// Durability is a life index: the panel withstands durability + 1 more hits that take a life, its
/// views show image `durability` of the kind, and -1 means no life left (the cell becomes a basic
/// panel at its next refresh). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "data/kinds.h"
#include "match/board/board_fwd.h"
#include "match/board/enum_names.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"

class BoardPanel {
 public:
#define PEBBLO_PANEL_LAYERS(M) \
  M(DEFAULT, 0)                \
  M(BACK, 1)                   \
  M(FRONT, 2)
  PEBBLO_NESTED_ENUM(TYPE, PEBBLO_PANEL_LAYERS)
#undef PEBBLO_PANEL_LAYERS

  /// No kind yet: durability and colour -1, no views; owned by `owner`.
  explicit BoardPanel(Board* owner);
  /// The same, then `Reset(pnd, durability, info, colorIndex)`.
  BoardPanel(Board* owner, PanelDefinition* pnd, int32_t durability, CellInfoPtr info, int32_t colorIndex);
  ~BoardPanel();
  BoardPanel(const BoardPanel&) = delete;
  BoardPanel& operator=(const BoardPanel&) = delete;

  Board* Owner() const { return owner_; }
  /// A different cell is stored and the touch trackers follow it.
  void SetOwner(Board* owner);
  PanelDefinition* PND() const { return pnd_; }
  /// Changing the kind during play: the old kind's destroy hook, the switch and new views, then the
  /// new kind's create hook.
  void SetPND(PanelDefinition* pnd);
  int32_t Durability() const { return durability_; }
  /// Stores max(-1, value).
  void SetDurability(int32_t durability);
  int32_t ColorIndex() const { return colorIndex_; }
  /// Stores max(-1, value); -1 is no colour.
  void SetColorIndex(int32_t colorIndex);
  /// Nothing sets or reads it.
  bool IsImmortal = false;
  /// The kind's info parsed from the level's text for this cell, or null.
  CellInfoPtr info;
  /// The kind code the views are built from, set from the kind's class.
  PANELTYPE _myType = PANELTYPE::NONE;

  /// The view of that layer, or an empty `Ref`.
  rt::Ref<rt::Object> operator[](TYPE layer) const;
  void SetView(TYPE layer, rt::Ref<rt::Object> view);
  /// The BACK view if any, else the FRONT one; never the DEFAULT tile.
  rt::Ref<rt::Object> GO() const;

  // The kind's capability answers for this cell --------------------------------------------------
  bool IsSolid() const;
  bool IsFallable() const;
  bool IsFillable() const;
  bool IsMatchable() const;
  bool IsStealable() const;
  bool IsSwitchable() const;
  bool IsDestroyable() const;
  bool IsSplashHitable() const;
  bool IsDestroyablePiece() const;

  /// Puts a new kind on the panel without the kinds' create and destroy hooks.
  void Reset(PanelDefinition* pnd, int32_t durability, CellInfoPtr info, int32_t colorIndex);
  /// Stores the code of `pd`'s class in `_myType` (see `GetPanelType`).
  void SetPanelType(PanelDefinition* pd);
  /// The code of the kind's class, tested in a fixed order, first match (a derived class counts);
  /// NONE, with a logged error, for a kind of no listed class; NONE for null.
  static PANELTYPE GetPanelType(const PanelDefinition* pd);
  /// Rebuilds the views for a life index and colour; asserts when a skinned kind has no skin.
  void ChangePanel(int32_t lifeIndex, int32_t colorIndex);
  void CreateDefaultPanel();
  /// Writes the owner's coordinate into the tracker of every view.
  void UpdateTracker();
  /// Gives the views back now, or after `delay`, then calls `onComplete` (if any).
  void Remove(float delay = 0.0f, Callback onComplete = {});
  /// Gives every view back at once and forgets them.
  void RemovePanel();
  /// One hit; `onComplete` learns whether it was taken. Answers the kind's destroy score.
  int32_t Destroy(bool isByMatch, bool force, int32_t matchColor, std::function<void(bool)> onComplete);
  /// Whether a hit may take a life from this kind and score it: not for colour pies and jam jars.
  static bool CanDestroy(const PanelDefinition* pnd);
  /// Refreshes type code and views after a change of durability.
  void Invalidate();
  /// The kind becomes the running engine's `BasicPanel`.
  void ConvertBasicPanel();

 private:
  Board* owner_ = nullptr;
  PanelDefinition* pnd_ = nullptr;
  int32_t durability_ = -1;
  int32_t colorIndex_ = -1;
  std::map<TYPE, rt::Ref<rt::Object>> panelDict_;
  /// Deferred steps of a hit or removal run only while this layer still exists.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
