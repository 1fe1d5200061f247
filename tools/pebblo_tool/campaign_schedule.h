#pragma once
/// The campaign's schedule: when each board element, boss form, goal kind and feature first comes,
/// which levels are boss levels and hard levels, and the band of first-attempt bot win rates each
/// level is tuned into. It is data (assets/Data/plans/schedule.json), read and checked here, so that
/// `pebblo-tool levels design` and its tests agree on it.
///
/// The file:
///   {"levels": 906, "episodes": [200, 706], "lessons": 30,
///    "hand": ["1-60", 65, 68, ...],
///    "introductions": [{"level": 31, "element": "layers"}, {"level": 50, "boss": "snow-boss"},
///                      {"level": 1, "goal": "colour"}, {"level": 46, "feature": "booster-gauge"}, ...],
///    "practice": 3, "bosses": {"first": 50, "every": 25},
///    "hard": {"from": 30, "every": 8},
///    "moves": {"least": 12, "most": 40},
///    "bands": {"first": {"to": 20, "low": 90, "high": 100}, "hard": {"low": 20, "high": 40},
///              "introduction": {"low": 70, "high": 85}, "afterHard": {"low": 65, "high": 85},
///              "ordinary": {"from": 75, "to": 60, "width": 20, "low": 45, "high": 85}}}
///
/// `hand` names the levels a designer draws by hand, as numbers and "A-B" ranges: the levels that
/// a lesson plays on, the first levels, and the first level of every element and boss. The design
/// tool never writes those.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tool::design {

/// A band of first-attempt win rates, in percent, both ends included.
struct Band {
  int low = 0, high = 100;
  int Centre() const { return (low + high) / 2; }
  bool Holds(double percent) const { return percent >= low && percent <= high; }
};

enum class Novelty { kElement, kBoss, kGoal, kFeature };

struct Introduction {
  int level = 0;
  Novelty what = Novelty::kElement;
  std::string name;  // "layers", "snow-boss", "colour", "booster-gauge"
};

class Schedule {
 public:
  /// Reads the schedule's JSON text; nothing, with `error` naming `file` and the field, when it is
  /// malformed. A schedule that reads but breaks the campaign's rules still reads: see `Faults`.
  static std::optional<Schedule> Read(std::string_view text, const std::string& file, std::string& error);
  /// Reads the file at `path`, likewise.
  static std::optional<Schedule> Load(const std::string& path, std::string& error);

  int Levels() const { return levels_; }
  /// The episode of a level, from 1.
  int Episode(int level) const;
  bool IsLesson(int level) const { return level <= lessons_; }
  /// Whether `level` is drawn by hand, so that the design tool leaves its file alone.
  bool IsHand(int level) const;
  /// The hand-drawn levels, in order.
  const std::vector<int>& HandLevels() const { return hand_; }
  const std::vector<Introduction>& Introductions() const { return introductions_; }
  /// What comes first at `level`, if anything.
  std::optional<Introduction> IntroducedAt(int level) const;
  /// The level where `name` first comes; nothing when the schedule never brings it.
  std::optional<int> FirstLevelOf(Novelty what, std::string_view name) const;
  /// Whether `name` has come by `level` (at it or before).
  bool Met(Novelty what, std::string_view name, int level) const;
  /// The names of one kind of novelty come by `level`, in the order they came.
  std::vector<std::string> MetBy(Novelty what, int level) const;
  /// The element being practised at `level`: one introduced within the practice levels before it.
  std::optional<std::string> PractisedAt(int level) const;

  bool IsBossLevel(int level) const;
  bool IsHard(int level) const;
  Band BandOf(int level) const;
  /// How many levels after its first one an element leads.
  int Practice() const { return practice_; }
  int LeastMoves() const { return leastMoves_; }
  int MostMoves() const { return mostMoves_; }

  /// Where the schedule breaks the campaign's rules, one line each; empty when it keeps them: every
  /// name known (`elements`, `bosses`), something new at least every 15 levels up to level 300, a
  /// boss level about every 25 levels once a boss has come, each boss form coming on a boss level,
  /// hard levels never two in a row, no band under 15%, and the first level of every element and
  /// boss drawn by hand.
  std::vector<std::string> Faults(const std::vector<std::string>& elements,
                                  const std::vector<std::string>& bosses) const;

 private:
  int levels_ = 0, lessons_ = 0, practice_ = 0;
  std::vector<int> episodes_;
  std::vector<int> hand_;  // sorted, without repeats
  std::vector<Introduction> introductions_;
  int firstBoss_ = 0, bossEvery_ = 0;
  int hardFrom_ = 0, hardEvery_ = 0;
  int leastMoves_ = 0, mostMoves_ = 0;
  int firstTo_ = 0;
  Band first_, hard_, introduction_, afterHard_;
  int ordinaryFrom_ = 0, ordinaryTo_ = 0, ordinaryWidth_ = 0;
  Band ordinaryLimits_;
};

}  // namespace tool::design
