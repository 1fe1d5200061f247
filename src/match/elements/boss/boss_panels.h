#pragma once
/// The panel bosses: bosses that stand on the board as panels over a square of cells (one cell for
/// boss 4, up to 3 x 2 for the cave). `BossPanel` is their abstract base: it finds the boss's root
/// cell (the lower left) from any of its cells, sends every hit on a boss cell to the root cell's
/// view, which applies the damage, and throws blocks: it picks an attack row from the level's
/// weighted table, chooses target cells, flies one block per target from the boss and turns each
/// target into the row's piece or panel. The boss step of the turn loop (`BossPump`) calls the
/// actions and throws; each calls its callback exactly once, when it has ended.
///
/// The kinds keep no state between calls; a move holds its path only while it runs.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "match/elements/boss/boss_type.h"
#include "match/elements/panel_caps.h"
#include "match/elements/panel_definition.h"
#include "runtime/core/task.h"

namespace rt {
class Object;
}

class BossPanel : public PanelDefinition {
  RT_COMPONENT(BossPanel)
 public:
  /// A boss cell's record {"Index": n}: its place in the boss counted from the root cell, 0 the
  /// root (x, y), 1 (x + 1, y), 2 (x, y + 1), 3 (x + 1, y + 1), 4 (x + 2, y), 5 (x + 2, y + 1).
  struct Info : CellInfo {
    int32_t Index = 0;
  };
  virtual BOSS_TYPE BossType() const = 0;
  /// False for every kind here: the boss cells then show "null_panel".
  virtual bool HasBackground() const = 0;
  virtual bool CanDemageBySplashHit() = 0;
  virtual bool CanDemageBySpecialPiece() = 0;
  virtual bool IsDestroyAfterDie() = 0;
  virtual bool CanStartAttack() { return false; }
  virtual bool CanAngryAttack() { return false; }
  virtual void OnStartAction(Callback callback);
  virtual void OnAngryModeAction(Callback callback);
  virtual void OnAttackAction(Callback callback);
  virtual bool IsCustomThrowBlock() { return false; }
  /// A kind's own throw; the base only calls back.
  virtual void ThrowBlock(const BossAttackInfo& attackInfo, Callback callback);
  /// The standard throw: at exactly `targetBoards` when there are any, else at up to `attackCount`
  /// random plain cells (one even for a count of 0 or less).
  virtual void ThrowBlock(const std::vector<Board*>& targetBoards, int32_t attackCount,
                          const BossAttackInfo& attackInfo, Callback callback);

  /// Reads {"Index": n}; an empty or malformed text, or an index outside 0..5, asserts and answers null.
  CellInfoPtr ConvertToPanelInfo(const std::string& data) override;

  /// The root cell's panel layer of a boss cell; `bp` itself for the root or an unknown index. A
  /// missing neighbour on the way asserts "BossPanel.GetRootCake : L board is null." (B, BL, LL,
  /// LLB) and answers `bp`.
  static BoardPanel& GetRootBoardPanel(BoardPanel& bp);
  /// Re-arms the boss for damage: the root cell's view.
  void SetAvailableDestroy(BoardPanel& bp);
  /// A hit on the boss: the root cell's view applies the damage; always calls `onComplete`.
  void DestroyPanel(BoardPanel& bp, Point hitPoint, int32_t matchColor, bool force, Callback onComplete);

  /// The weighted row of the level's table (the angry one while the boss is angry); {1, -1, -1, -1}
  /// for an absent, empty or all-zero table.
  BossAttackInfo GetBossAttackInfo() const;
  /// How many blocks a throw may add: the room left under the level's most on screen, at most the
  /// level's attack count (the angry one while angry).
  int32_t AttackCount() const;
  /// How many cells already hold what the table throws (a kind in two rows counts twice).
  int32_t GetAttackCountOnScreen() const;
  /// The pooled flying block of a row in `color`, at `scale`; null for a row naming no kind.
  static rt::Object* GetAttackBlock(const BossAttackInfo& attackInfo, int32_t color, glm::vec3 scale);
  /// The flight from above the boss to `target` (0.5 s, then a bounce); gives the block back and
  /// calls `onComplete` with the target at the end.
  static void AnimateThrowBlock(rt::Object* block, Board* target, std::function<void(Board*)> onComplete);
  /// Turns the cell into the row's piece or panel in `color`.
  static void ConvertBoard(Board* bd, const BossAttackInfo& attackInfo, int32_t color);
  /// After a block landed: a thrown time bomb gets the level's counter (9 when that is not above 0)
  /// and the cell a match check.
  static void ArmTimeBomb(Board& bd);
  /// Whether a boss may move onto the cell: not a missing, empty, invisible, creator (the three
  /// exact creator kinds) or boss cell.
  virtual bool InvalidateBoard(Board* bd);
  /// The exact kinds no boss lands on: empty, invisible, and the three creator kinds.
  static bool IsExcludedKind(const PanelDefinition* pnd);
  /// A throw's record, attack animation and sound; `PrevAttackMove` = the engine's moves.
  static void StartAttack();

 protected:
  BossPanel() : PanelDefinition(panel_caps::kSplashElement) {}
  /// The standard throw at fixed `targets` in `color` each, with its completion once the last lands.
  static void FlyBlocks(const std::vector<Board*>& targets, const std::vector<int32_t>& colors,
                        const BossAttackInfo& attackInfo, Callback callback);
  /// Cells of the old square made plain boss-free panels.
  static void ResetBoss(const std::vector<Board*>& cells);
  /// Moves a 2 x 2 boss whose root is `from` onto the square at `to` (pieces there removed).
  static void PlaceSquare(const std::vector<Board*>& to, PanelDefinition* kind,
                          const std::vector<CellInfoPtr>& infos);
  /// Steps a 2 x 2 boss of `kind` along `path`, whose first entry is the root it stands on: each
  /// step makes the old square plain and puts the boss, with its cells' saved `infos`, on the next,
  /// `stepSeconds` apart. The boss step's list of cells is rebuilt at the end, and after every step
  /// as well when `rebuildEachStep`.
  static rt::Task CoStepAlong(std::vector<Board*> path, PanelDefinition* kind, std::vector<CellInfoPtr> infos,
                              float stepSeconds, bool rebuildEachStep);
};

/// The treasure boss's cave: the chest stays on the board after its death.
class CavePanel : public BossPanel {
  RT_COMPONENT(CavePanel)
 public:
  BOSS_TYPE BossType() const override { return BOSS_TYPE::TREASURE; }
  bool HasBackground() const override { return false; }
  bool CanDemageBySplashHit() override { return true; }
  bool CanDemageBySpecialPiece() override { return true; }
  bool IsDestroyAfterDie() override { return false; }
  /// The current boss's entrance.
  void OnStartAction(Callback callback) override;
};

/// What bosses 1 to 6 answer alike: no background, damaged by specials, removed after their death;
/// damaged by splash hits as `bySplash` says.
#define PEBBLO_BOSS_PANEL_ANSWERS(type, bySplash)                 \
  BOSS_TYPE BossType() const override { return BOSS_TYPE::type; } \
  bool HasBackground() const override { return false; }           \
  bool CanDemageBySplashHit() override { return bySplash; }       \
  bool CanDemageBySpecialPiece() override { return true; }        \
  bool IsDestroyAfterDie() override { return true; }

/// Boss 1: after its entrance, snow onto the level's entry cells; when angry, onto its angry cells.
class Boss1Panel : public BossPanel {
  RT_COMPONENT(Boss1Panel)
 public:
  PEBBLO_BOSS_PANEL_ANSWERS(BOSS1, true)
  void OnStartAction(Callback callback) override;
  void OnAngryModeAction(Callback callback) override;
  /// A snow panel (panel table entry 6) of one life.
  static BossAttackInfo GetBlocker() { return {2, 6, -1, 0}; }
  /// The cells of a level list: indices x + 9 * y inside the board, each once, none of the boss's.
  static std::vector<Board*> Targets(const std::vector<int32_t>& indices);
};

/// Boss 2: sucks in every piece and panel of the board, then throws (also after entry and anger).
class Boss2Panel : public BossPanel {
  RT_COMPONENT(Boss2Panel)
 public:
  PEBBLO_BOSS_PANEL_ANSWERS(BOSS2, true)
  bool CanStartAttack() override { return true; }
  bool CanAngryAttack() override { return true; }
  void OnStartAction(Callback callback) override;
  void OnAngryModeAction(Callback callback) override;
  void OnAttackAction(Callback callback) override;
  /// The suck-in: pieces and panels fly into the boss, then the panels become plain.
  void AnimationAttack(Callback callback);
};

/// Boss 3: slides along its row, and throws one 2 x 2 square of blocks.
class Boss3Panel : public BossPanel {
  RT_COMPONENT(Boss3Panel)
 public:
  PEBBLO_BOSS_PANEL_ANSWERS(BOSS3, true)
  bool IsCustomThrowBlock() override { return true; }
  void ThrowBlock(const BossAttackInfo& attackInfo, Callback callback) override;
  void ThrowBlock(const std::vector<Board*>& targetBoards, int32_t attackCount,
                  const BossAttackInfo& attackInfo, Callback callback) override;
  void OnStartAction(Callback callback) override;
  void OnAttackAction(Callback callback) override;
  /// Whether its square may land on the cell: a slide's cell, not the boss's, and nothing that a
  /// block would break (a cell of a multi-cell element, a sinker, the hero).
  bool InvalidateBoard(Board* bd) override;
  /// The cell test of the slide: no missing, empty, invisible or exact creator cell, no time bomb; a
  /// slide may overlap the boss's own square.
  bool CanSlideOnto(Board* bd);
  rt::Task CoMove(std::vector<Board*> bossBds, Callback callback);
};

/// Boss 4: one cell; jumps to a random cell and strikes the diagonals of the cell it left.
class Boss4Panel : public BossPanel {
  RT_COMPONENT(Boss4Panel)
 public:
  PEBBLO_BOSS_PANEL_ANSWERS(BOSS4, true)
  bool IsCustomThrowBlock() override { return true; }
  void OnStartAction(Callback callback) override;
  void OnAttackAction(Callback callback) override;
  /// The jump; when no cell of the board can take the boss it stays and calls back.
  void Move(const std::vector<Board*>& bossBds, Callback callback);
  /// The diagonal strike from the boss pump's first cell.
  void ThrowBlock(const BossAttackInfo& attackInfo, Callback callback) override;
  /// Hits the i-th cell after i * sequenceDelay + startDelay seconds, skipping the first `ignoreCount`.
  static void DestroyBySequencial(const std::vector<Board*>& boards, float startDelay, float sequenceDelay,
                                  bool isLiner, int32_t ignoreCount);
};

/// Boss 5: buries cells under snow, and when angry jumps to a free square.
class Boss5Panel : public BossPanel {
  RT_COMPONENT(Boss5Panel)
 public:
  PEBBLO_BOSS_PANEL_ANSWERS(BOSS5, false)
  void OnStartAction(Callback callback) override;
  void OnAngryModeAction(Callback callback) override;
  void OnAttackAction(Callback callback) override;
  /// The jump; when no square of the board can take the boss it stays and calls back.
  void Move(const std::vector<Board*>& bossBds, Callback callback);
  /// A snow panel (panel table entry 6) of three lives.
  static BossAttackInfo GetBlocker() { return {2, 6, -1, 2}; }
  void Snow(Callback callback);
};

/// Boss 6: walks a random path of up to eight steps over the board.
class Boss6Panel : public BossPanel {
  RT_COMPONENT(Boss6Panel)
 public:
  PEBBLO_BOSS_PANEL_ANSWERS(BOSS6, false)
  void OnStartAction(Callback callback) override;
  void OnAngryModeAction(Callback callback) override;
  void OnAttackAction(Callback callback) override;
  /// Not a missing, empty, invisible or exact creator cell (its own cells and time bombs pass).
  bool InvalidateBoard(Board* bd) override;
  rt::Task CoMove(std::vector<Board*> bossBds, Callback callback);
};

#undef PEBBLO_BOSS_PANEL_ANSWERS
