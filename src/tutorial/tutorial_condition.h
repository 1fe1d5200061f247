#pragma once
/// The trigger tables of the tutorials: which tutorial, if any, belongs to a moment of play.
///
/// A row (`TutorialCondition`) holds a tutorial id, the (stage, step) it answers to and whether it
/// runs only once. The id is at the same time the name of the script that the overlay runs and the
/// preference key under which the tutorial is remembered as seen (integer 1). The stage is the
/// level's global index; the step says who asks: 0 the start of a level, 1 the boss step before its
/// angry action, 2 the idle step after a level's second move.
///
/// Table C is the one in use: `TutorialConditions::Table()` builds it on first use and keeps it for
/// the run. Tables A, B and D are kept as data beside it; nothing builds them in play. Every table
/// holds its rows in order and the first row that passes wins.
///
/// The seen key is written for every row when its tutorial is activated; only once-only rows read
/// it, so all but three tutorials of table C run at every start of their level.
#include <optional>
#include <string>
#include <vector>

struct TutorialCondition {
  std::string id;
  int stage = 0;
  int step = 0;
  bool isOnce = false;

  /// False when the row is once-only and its seen key is stored; else whether (stage, step) is
  /// this row's.
  bool Check(int atStage, int atStep) const;
  /// Stores integer 1 under the row's id (the store saves it with the frame).
  void Done() const;
};

class TutorialConditions {
 public:
  enum class TABLE { A, B, C, D };

  /// The rows of a table, in order.
  static std::vector<TutorialCondition> Make(TABLE table);
  static std::vector<TutorialCondition> MakeConditionsA() { return Make(TABLE::A); }
  static std::vector<TutorialCondition> MakeConditionsB() { return Make(TABLE::B); }
  static std::vector<TutorialCondition> MakeConditionsC() { return Make(TABLE::C); }
  static std::vector<TutorialCondition> MakeConditionsD() { return Make(TABLE::D); }
  /// The table in use (C), built on the first call.
  static const std::vector<TutorialCondition>& Table();
  /// Puts another table in use in place of C until `Reset`: one of the alternatives, or rows that
  /// name lessons no table starts (their scripts run only once a row carries their id).
  static void Use(std::vector<TutorialCondition> rows);
  /// The id of the first row of the table in use that passes for (stage, step), if any.
  static std::optional<std::string> FirstAvailable(int stage, int step);
  /// The row of the table in use with that id, or null.
  static const TutorialCondition* Find(const std::string& id);
  /// Forgets the built table (a test's fresh game).
  static void Reset();
};
