#pragma once
/// `PanelDefinition`: the shared behaviour of one panel kind, the base of every panel kind.
///
/// Every cell has a panel layer (`BoardPanel`) whose behaviour is its kind's: one object per kind for
/// the running level (a flyweight), a component on the engine's kind holder, in the order of
/// `GameManager::PanelTypes`, which a level's panel codes index. A kind answers the board's
/// capability questions about a cell, reacts to hits, creation, removal and taps, and parses the
/// cell's panel-info text. It keeps no per-cell state: durability, colour, info and views are the
/// `BoardPanel`'s, passed to every operation.
///
/// Capability answers are constant per kind for most kinds; each kind's class gives its row
/// (`PanelCaps`) to the base, and the few kinds that compute an answer (land, cakes, portals)
/// override that question. Kinds are told apart by class, a derived class counting as its base.
/// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "match/board/board_fwd.h"
#include "runtime/core/component.h"

/// A kind's constant capability answers, in the order of the questions.
struct PanelCaps {
  bool solid = false;
  bool fallable = false;          ///< a piece on it may fall further
  bool fillable = false;          ///< a piece may be placed on it
  bool matchable = false;         ///< its piece may match
  bool stealable = false;         ///< its piece may be taken by the cell below
  bool switchable = false;        ///< the player may swap its piece
  bool destroyable = false;       ///< hits reaching the panel damage it
  bool splashHitable = false;     ///< splash hits reach the panel
  bool destroyablePiece = false;  ///< hits go to the piece on it
};

/// A kind's five tuning values as a plain record, for tools that keep them apart from the kinds.
struct PanelDefinitionModel {
  bool isFront = false;
  bool hasNoSkin = false;
  bool hasDefaultPanel = false;
  int32_t destroyScore = 0;
  std::vector<std::string> imageNames;
};

class PanelDefinition : public rt::Component {
  RT_COMPONENT(PanelDefinition)
 public:
  // Tuning, in declaration order -------------------------------------------------------------------
  /// The kind's view is drawn in front of the piece (front layer), not behind it.
  bool isFront = false;
  /// The kind draws no view; its durability is not bounded by `imageNames`.
  bool hasNoSkin = false;
  /// The cell also shows the plain default tile under the kind's view.
  bool hasDefaultPanel = false;
  /// Points for each hit that takes a life.
  int32_t destroyScore = 0;
  /// Skin names, one per durability step; the length bounds a cell's durability (an empty list
  /// clamps it to 0).
  std::vector<std::string> imageNames;

  // Virtual operations, in slot order --------------------------------------------------------------
  /// Nothing; nothing calls it.
  virtual void SetDefaultValue();
  virtual bool IsSolid(BoardPanel& bp);
  virtual bool IsFallable(BoardPanel& bp);
  virtual bool IsFillable(BoardPanel& bp);
  virtual bool IsMatchable(BoardPanel& bp);
  virtual bool IsStealable(BoardPanel& bp);
  virtual bool IsSwitchable(BoardPanel& bp);
  virtual bool IsDestroyable(BoardPanel& bp);
  virtual bool IsSplashHitable(BoardPanel& bp);
  virtual bool IsDestroyablePiece(BoardPanel& bp);
  /// Points for the hit just taken, asked after the life was taken; `destroyScore`.
  virtual int32_t GetDestroyScore(BoardPanel& bp);
  /// When a kind is put on a cell during play (not at set-up). Nothing.
  virtual void OnPanelCreate(BoardPanel& bp);
  /// When a kind is taken off a cell during play, while the cell still holds it. Nothing.
  virtual void OnPanelDestroy(BoardPanel& bp);
  /// A tap on the cell's panel. Nothing.
  virtual void OnPanelClicked(BoardPanel& bp);
  /// At each hit the panel accepts, after `ShowHitEffect`. Nothing.
  virtual void OnHit(BoardPanel& bp);
  /// Plays the hit effect; answers the seconds it needs before the view and score follow. 0.
  virtual float ShowHitEffect(BoardPanel& bp, int32_t matchColor);
  /// The kind's record parsed from a cell's `panelInfos` text; null. A parsing kind logs an
  /// assertion for an empty or malformed text and answers null, and the cell is set up without it.
  virtual CellInfoPtr ConvertToPanelInfo(const std::string& data);

  // Non-virtual --------------------------------------------------------------------------------------
  GameManager* GM() const;
  const std::string& ClassName() const;
  /// This kind's class is `type` or derives from it.
  bool IsKind(const rt::ComponentType& type) const;
  template <class T>
  bool Is() const {
    return IsKind(T::StaticType());
  }
  void FireOnPanelCreate(BoardPanel& bp) { OnPanelCreate(bp); }
  void FireOnPanelDestroy(BoardPanel& bp) { OnPanelDestroy(bp); }
  void FireOnPanelClick(BoardPanel& bp) { OnPanelClicked(bp); }
  void FireOnHit(BoardPanel& bp) { OnHit(bp); }
  /// The kind's constant answers.
  const PanelCaps& Caps() const { return caps_; }

 protected:
  PanelDefinition() = default;
  explicit PanelDefinition(PanelCaps caps) : caps_(caps) {}

 private:
  PanelCaps caps_;
};
