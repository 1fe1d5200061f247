/*
 * Holds the trigger tables as constant rows and finds the row that fits a stage and step. Make
 * copies a table into rows that own their strings, and the table in use is kept behind Built,
 * where Table fills it on demand and the two searches read it. Done and Check meet through the
 * preferences: one stores the id as a key, the other looks for it on once-only rows.
 */
#include "tutorial/tutorial_condition.h"

#include <array>
#include <utility>

#include "runtime/store/prefs.h"

namespace {

// Uses a plain character pointer for the id so the tables can be constexpr; Build makes the owning
// rows from it.
struct Row {
  const char* id;
  int stage;
  int step;
  bool once;
};

// Ids are not tied to stages by their numbers: tutorial_11_C answers to stage 17 and tutorial_11
// to stage 32. Each id is also a stored key, so renaming a once-only row makes it run again for
// players who have seen it.
constexpr std::array kTableC{
    Row{"tutorial_1_1", 1, 0, false},   Row{"tutorial_1_2", 2, 0, false},
    Row{"tutorial_1_3", 3, 0, false},   Row{"tutorial_2_1", 4, 0, false},
    Row{"tutorial_2_2", 5, 0, false},   Row{"tutorial_3_1", 7, 0, false},
    Row{"tutorial_3_2", 8, 0, false},   Row{"tutorial_4_C", 10, 0, true},
    Row{"tutorial_5", 11, 0, false},    Row{"tutorial_6", 12, 0, false},
    Row{"tutorial_9", 15, 0, false},    Row{"tutorial_11_C", 17, 0, false},
    Row{"tutorial_12_C", 18, 0, false}, Row{"tutorial_15", 21, 0, false},
    Row{"tutorial_17_C", 23, 0, false}, Row{"tutorial_18_C", 24, 0, false},
    Row{"tutorial_19", 25, 0, false},   Row{"tutorial_20_C", 26, 0, true},
    Row{"tutorial_21", 27, 0, false},   Row{"tutorial_11", 32, 0, false},
    Row{"tutorial_32", 38, 0, false},   Row{"tutorial_41", 47, 0, false},
    Row{"tutorial_43", 49, 0, false},   Row{"tutorial_50", 56, 0, false},
    Row{"tutorial_62", 68, 0, false},   Row{"tutorial_66", 72, 0, false},
    Row{"tutorial_81", 87, 0, false},   Row{"tutorial_121", 127, 0, false},
    Row{"tutorial_181", 187, 0, false}, Row{"TutorialSwapLollipop", 28, 0, true},
};

// Tables A and B are the same row for row.
constexpr std::array kTableA{
    Row{"tutorial_1_1", 1, 0, false},   Row{"tutorial_1_2", 2, 0, false},
    Row{"tutorial_1_3", 3, 0, false},   Row{"tutorial_2_1", 4, 0, false},
    Row{"tutorial_2_2", 5, 0, false},   Row{"tutorial_3_1", 7, 0, false},
    Row{"tutorial_3_2", 8, 0, false},   Row{"tutorial_4_0_A", 10, 2, false},
    Row{"tutorial_5", 11, 0, false},    Row{"tutorial_6", 12, 0, false},
    Row{"tutorial_9", 15, 0, false},    Row{"tutorial_11", 17, 0, false},
    Row{"tutorial_15", 21, 0, false},   Row{"tutorial_17", 23, 0, false},
    Row{"tutorial_18", 24, 0, true},    Row{"tutorial_19", 25, 0, false},
    Row{"tutorial_21", 27, 0, false},   Row{"tutorial_26", 32, 0, false},
    Row{"tutorial_28", 34, 0, false},   Row{"tutorial_32", 38, 0, false},
    Row{"tutorial_41", 47, 0, false},   Row{"tutorial_43", 49, 0, false},
    Row{"tutorial_50", 56, 0, false},   Row{"tutorial_62", 68, 0, false},
    Row{"tutorial_66", 72, 0, false},   Row{"tutorial_81", 87, 0, false},
    Row{"tutorial_121", 127, 0, false}, Row{"tutorial_14", 20, 0, true},
    Row{"tutorial_181", 187, 0, false}, Row{"TutorialSwapLollipop", 28, 0, true},
};

// Table D: rows 1 to 27 of table A, with row 8 renamed and row 15 no longer once-only.
constexpr int kTableDRows = 27;
// Counted from 0: index 7 is the eighth row, tutorial_4_0_A at stage 10.
constexpr int kTableDRenamedRow = 7;
// Index 14 is tutorial_18, the only once-only row among the first 27, so table D ends up with
// none. Inserting a row earlier in table A would shift both indices.
constexpr int kTableDRepeatingRow = 14;

// The count must not exceed N, since the rows are read by plain index.
template <std::size_t N>
std::vector<TutorialCondition> Build(const std::array<Row, N>& rows, std::size_t count = N) {
  std::vector<TutorialCondition> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    out.push_back({rows[i].id, rows[i].stage, rows[i].step, rows[i].once});
  return out;
}

// A static inside a function is created on first use, whatever order other statics start in. An
// empty optional means no table has been built or supplied yet.
std::optional<std::vector<TutorialCondition>>& Built() {
  static std::optional<std::vector<TutorialCondition>> table;
  return table;
}

}  // namespace

bool TutorialCondition::Check(int atStage, int atStep) const {
  // The key's presence decides, not its value. A repeating row skips the lookup.
  if (isOnce && rt::Prefs::Get().HasKey(id)) return false;
  return atStep == step && atStage == stage;
}

void TutorialCondition::Done() const { rt::Prefs::Get().SetInt(id, 1); }

std::vector<TutorialCondition> TutorialConditions::Make(TABLE table) {
  switch (table) {
    case TABLE::A:
    case TABLE::B:
      return Build(kTableA);
    case TABLE::C:
      return Build(kTableC);
    case TABLE::D: {
      std::vector<TutorialCondition> rows = Build(kTableA, kTableDRows);
      rows[kTableDRenamedRow].id = "tutorial_4_0";
      rows[kTableDRepeatingRow].isOnce = false;
      return rows;
    }
  }
  // Reached only by a value outside the enum; an empty table matches nothing.
  return {};
}

const std::vector<TutorialCondition>& TutorialConditions::Table() {
  // Rows given to Use count as built, even an empty list, so table C does not replace them.
  if (!Built()) Built() = MakeConditionsC();
  return *Built();
}

void TutorialConditions::Use(std::vector<TutorialCondition> rows) { Built() = std::move(rows); }

std::optional<std::string> TutorialConditions::FirstAvailable(int stage, int step) {
  // In table C, stage 10 with step 0 gives tutorial_4_C until its key is stored, then nothing, as
  // no other row has that stage.
  for (const TutorialCondition& c : Table())
    if (c.Check(stage, step)) return c.id;
  return std::nullopt;
}

// The pointer leads into the kept table and dies with it on Use or Reset; copy the row to hold it
// longer.
const TutorialCondition* TutorialConditions::Find(const std::string& id) {
  for (const TutorialCondition& c : Table())
    if (c.id == id) return &c;
  return nullptr;
}

void TutorialConditions::Reset() { Built().reset(); }
