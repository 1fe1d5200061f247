/*
 * Gives the level set's tree its behaviour: Root leads to themes, a theme to its levels and
 * episodes, and back through parent pointers. Root::Initialize has to run first, since it hands
 * out the indices, parent pointers and base offsets and fills the episodes' level lists, on which
 * the lookups rely. Progress such as grades, scores and cleared levels is read through record(),
 * and the setters call SaveContext after changing it. Sums of grades and scores are gathered in 64
 * bits and clamped at the end.
 */
#include "data/model.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "runtime/core/log.h"

namespace Data {
namespace {

// Codes of the engine's default kind tables that the level's derived counts look for.
constexpr std::int32_t kCaramelPanel = 7;
constexpr std::int32_t kCakePanelA = 18;
constexpr std::int32_t kBurstCakePanelA = 22;
constexpr std::int32_t kColorIcingPanel = 26;
constexpr std::int32_t kTimeBombPiece = 14;
constexpr std::int32_t kMysteryPiece = 20;
// A cake covers 2 x 2 cells of 2 layers; its corner cell stands for all of them.
constexpr std::int32_t kCakeHits = 8;

std::int32_t CountOf(const field::Ints& cells, std::int32_t code) {
  if (!cells) return 0;
  std::int32_t n = 0;
  for (std::int32_t v : *cells) n += v == code;
  return n;
}

/// A total that stays within 32 bits however large the data or the stored records are.
std::int32_t Saturate(std::int64_t v) {
  // A sum of 3000000000 becomes 2147483647 instead of wrapping to a negative number.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Absent and empty lists both give 0, so loops bounded by this size never dereference an absent
// list.
template <class T>
std::int32_t SizeOf(const std::optional<std::vector<T>>& list) {
  return list ? static_cast<std::int32_t>(list->size()) : 0;
}

}  // namespace

// Level ------------------------------------------------------------------------------------------

void Level::Initialize(std::int32_t index, Theme* _theme) {
  Index = index;
  theme = _theme;
}

bool Level::Opened() { return theme && theme->IsOpendLevel(this); }

// Stops at the end of the theme: its last level gives null, not the first level of the next theme.
Level* Level::Next() const { return theme ? theme->LevelAt(Index + 1) : nullptr; }

// Counts from 1 across all themes: Index 4 in a theme with baseIndex 20 gives 25.
// Root::GetLevelFromIndex is the inverse.
std::int32_t Level::GlobalIndex() const { return Index + (theme ? theme->baseIndex : 0) + 1; }

// Leaves one level per finished episode out of the numbering. With a first episode of 10 levels
// and both bases 0, Index 8 gives 9; Index 9 completes the episode, so `a` is 1 and the result is
// 9 again; Index 10 gives 10. baseBossIndex does the same for the episodes of earlier themes.
std::int32_t Level::ViewIndex() const {
  if (!theme) return Index + 1;
  std::int32_t a = 0;
  std::int64_t end = 0;
  if (theme->episodes)
    for (const auto& e : *theme->episodes) {
      end += e->Count().value_or(0);
      if (Index + 1 < end) break;
      ++a;
    }
  return Index + 1 + theme->baseIndex - a - theme->baseBossIndex;
}

// A cell value v of 0 or more counts as v + 1 and a negative one as nothing, so [-1, 0, 2] gives 0
// + 1 + 3 = 4.
std::int32_t Level::backlayersCount() const {
  if (!backlayers) return 0;
  std::int64_t n = 0;
  for (std::int32_t v : *backlayers)
    if (v >= 0) n += std::int64_t{v} + 1;
  return Saturate(n);
}

std::int32_t Level::IncreaserCount() const { return CountOf(panels, kCaramelPanel); }
std::int32_t Level::ColorMatchblockerCount() const { return CountOf(panels, kColorIcingPanel); }
std::int32_t Level::MoveBombCount() const { return CountOf(pieces, kTimeBombPiece); }
std::int32_t Level::RandomChangerCount() const { return CountOf(pieces, kMysteryPiece); }
// Two cells of code 18 and one of code 22 give 8 * 3 = 24.
std::int32_t Level::CakeCount() const {
  return Saturate(std::int64_t{kCakeHits} *
                  (CountOf(panels, kCakePanelA) + CountOf(panels, kBurstCakePanelA)));
}

std::int32_t Level::StraightFailCount() { return record().StraightFailCount; }
void Level::SetStraightFailCount(std::int32_t value) {
  record().StraightFailCount = value;
  SaveContext();
}
std::int32_t Level::NearlyWonCount() { return record().NearlyWonCount; }
void Level::SetNearlyWonCount(std::int32_t value) {
  record().NearlyWonCount = value;
  SaveContext();
}

// Episode ----------------------------------------------------------------------------------------

std::optional<std::int32_t> Episode::Count() const {
  // The whole text has to be a number: "12" and "+12" give 12, while "", "+", " 12" and "12a" give
  // nothing.
  if (!count) return std::nullopt;
  const std::string& s = *count;
  std::int32_t value = 0;
  const char* first = s.data();
  // std::from_chars does not accept a leading plus sign itself.
  if (!s.empty() && s.front() == '+') ++first;  // as the authoring tools accept it
  auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
  if (ec != std::errc{} || end != s.data() + s.size() || first == s.data() + s.size()) return std::nullopt;
  return value;
}

// Theme ------------------------------------------------------------------------------------------

void Theme::Initialize(std::int32_t index, std::int32_t _baseIndex, std::int32_t _baseBossIndex,
                       Root* _root) {
  baseBossIndex = _baseBossIndex;
  Index = index;
  baseIndex = _baseIndex;
  root = _root;
  // IsOpendLevel refuses every level of a theme whose record is not opened, so the first theme is
  // opened here to give the player a place to start.
  if (index == 0) {
    record().IsOpened = true;
    SaveContext();
  }
  const std::string name = key.value_or(fmt::format("theme {}", index));
  if (!levels) rt::log::Error("Level set: theme {} has no levels", name);
  if (!episodes) rt::log::Error("Level set: theme {} has no episodes", name);
  for (std::int32_t i = 0; i < LevelCount(); ++i) (*levels)[i]->Initialize(i, this);
  if (!episodes) return;
  // Episodes take consecutive runs of the theme's levels. With 25 levels and counts of 10, 10 and
  // 10 they get 0 to 9, 10 to 19 and 20 to 24, the last one cut short with an error logged.
  std::int32_t next = 0;
  for (const auto& e : *episodes) {
    std::optional<std::int32_t> parsed = e->Count();
    if (!parsed)
      rt::log::Error("Level set: episode {} of theme {} has the count \"{}\", which is no number; read as 0",
                     e->key.value_or("?"), name, e->count.value_or("null"));
    std::int32_t c = parsed.value_or(0);
    // Without this a second Initialize would append the same levels again.
    e->levels.clear();
    // An episode with a count below 1 stays empty and does not move `next`, so the following
    // episode starts where this one would have.
    if (c < 1) continue;
    std::int32_t last = Saturate(std::int64_t{next} + c);
    if (last > LevelCount()) {
      rt::log::Error("Level set: the episodes of theme {} count more levels than its {}", name, LevelCount());
      last = LevelCount();
    }
    // The episode only borrows these pointers; the theme owns the levels, so changing its list
    // calls for another Initialize.
    for (std::int32_t i = next; i < last; ++i) e->levels.push_back((*levels)[i].get());
    next = last;
  }
}

std::int32_t Theme::LevelCount() const { return SizeOf(levels); }
std::int32_t Theme::EpisodeCount() const { return SizeOf(episodes); }

// Out-of-range indices give null, which lets Level::Next and IsOpendLevel ask for a neighbour
// without checking first.
Level* Theme::LevelAt(std::int32_t index) const {
  return index >= 0 && index < LevelCount() ? (*levels)[index].get() : nullptr;
}

Theme* Theme::Next() const { return root ? root->ThemeAt(Index + 1) : nullptr; }

std::int32_t Theme::StarCount() {
  std::int64_t n = 0;
  for (std::int32_t i = 0; i < LevelCount(); ++i) n += (*levels)[i]->record().Grade;
  return Saturate(n);
}

std::int32_t Theme::TotalScore() {
  std::int64_t n = 0;
  for (std::int32_t i = 0; i < LevelCount(); ++i) n += (*levels)[i]->record().Score;
  return Saturate(n);
}

// Counts the unbroken run from the first level: cleared, cleared, not cleared, cleared gives 2.
std::int32_t Theme::ClearedLevelCount() {
  std::int32_t n = 0;
  while (n < LevelCount() && (*levels)[n]->record().Cleared) ++n;
  return n;
}

// Only `level->Index` is used, so the level must belong to this theme. The first level opens with
// the theme, each later one once the level before it is cleared.
bool Theme::IsOpendLevel(const Level* level) {
  if (!level || !record().IsOpened) return false;
  if (level->Index == 0) return true;
  Level* before = LevelAt(level->Index - 1);
  return before && before->record().Cleared;
}

// Root -------------------------------------------------------------------------------------------

void Root::Initialize() {
  // Running totals of the levels and episodes in earlier themes. If the first theme has 20 levels
  // and 2 episodes, the second gets 20 and 2, so the totals must grow only after Initialize has
  // been called.
  std::int32_t baseIndex = 0, baseBossIndex = 0;
  for (std::int32_t i = 0; i < ThemeCount(); ++i) {
    Theme& t = *(*themes)[i];
    t.Initialize(i, baseIndex, baseBossIndex, this);
    baseBossIndex += t.EpisodeCount();
    baseIndex += t.LevelCount();
  }
}

std::int32_t Root::ThemeCount() const { return SizeOf(themes); }

Theme* Root::ThemeAt(std::int32_t index) const {
  return index >= 0 && index < ThemeCount() ? (*themes)[index].get() : nullptr;
}

std::int32_t Root::LevelCount() const { return currentTheme ? currentTheme->LevelCount() : 0; }

std::int32_t Root::TotalLevelCount() const {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < ThemeCount(); ++i) n += (*themes)[i]->LevelCount();
  return n;
}

// `idx` counts from 1. With themes of 20 and 30 levels, 20 gives the first, 21 the second and 51
// null. An `idx` below 1 gives the first theme, which is why GetLevelFromIndex rejects it
// beforehand.
Theme* Root::GetThemeFromIndex(std::int32_t idx) const {
  std::int32_t total = 0;
  for (std::int32_t i = 0; i < ThemeCount(); ++i) {
    total += (*themes)[i]->LevelCount();
    if (total >= idx) return (*themes)[i].get();
  }
  return nullptr;
}

Level* Root::GetLevelFromIndex(std::int32_t idx) const {
  if (idx < 1) return nullptr;
  Theme* t = GetThemeFromIndex(idx);
  // For 21 in that example the second theme has baseIndex 20, so 21 - 1 - 20 gives its level 0.
  return t ? t->LevelAt(idx - 1 - t->baseIndex) : nullptr;
}

std::int32_t Root::StarCount() const { return currentTheme ? currentTheme->StarCount() : 0; }

std::int32_t Root::TotalStarCount() const {
  std::int64_t n = 0;
  for (std::int32_t i = 0; i < ThemeCount(); ++i) n += (*themes)[i]->StarCount();
  return Saturate(n);
}

std::int32_t Root::Score() const {
  // The sum covers every theme; the current theme only decides whether there is a score at all.
  if (!currentTheme) return 0;
  std::int64_t n = 0;
  for (std::int32_t i = 0; i < ThemeCount(); ++i) n += (*themes)[i]->TotalScore();
  return Saturate(n);
}

std::int32_t Root::ClearedLevelCount() const { return currentTheme ? currentTheme->ClearedLevelCount() : 0; }

std::int32_t Root::TotalClearedLevelCount() const {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < ThemeCount(); ++i) n += (*themes)[i]->ClearedLevelCount();
  return n;
}

std::int32_t Root::StraightWinCount() const { return gameData ? gameData->record().StraightWinCount : 0; }

// Without game data the value is logged as an error and dropped, and StraightWinCount goes on
// returning 0.
void Root::SetStraightWinCount(std::int32_t value) {
  if (!gameData) {
    rt::log::Error("Level set: no game record to count a win in");
    return;
  }
  gameData->record().StraightWinCount = value;
  gameData->SaveContext();
}

// Compares pointers, not indices, against the lists filled by Theme::Initialize. A level beyond
// the last episode's run belongs to none and gives null.
Episode* Root::GetEpisode(const Theme* cTheme, const Level* level) const {
  if (!cTheme || !cTheme->episodes) return nullptr;
  for (const auto& e : *cTheme->episodes)
    for (const Level* l : e->levels)
      if (l == level) return e.get();
  return nullptr;
}

}  // namespace Data
