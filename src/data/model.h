#pragma once
/// The level set: an ordered list of themes, each with its levels and its episodes (groups of
/// consecutive levels shown together on the world map), plus the game-wide progress holder.
///
/// The set is decoded once from the packaged resource (data/data_builder.h) and held by
/// `DataContainer<Data::Root>` (data/data_container.h), the only way to it. After every load
/// `Root::Initialize` links each object to its parents and numbers it. The game, the themes, the
/// episodes and the levels each keep a progress record (data/context_holder.h); every total below
/// (stars, scores, cleared levels, which level is open) is computed from those records on each call.
///
/// Absent is not empty: a list that the data does not give is nullopt, and the board set-up fills
/// in its own defaults for it. Run-time fields (`theme`, `root`, `Index`, `baseIndex`,
/// `baseBossIndex`, `Episode::levels`, `currentTheme`) are never stored.
///
/// The classes are final: the binary form writes exactly these messages, so there is no subclass
/// whose own members would be silently left out.
///
/// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/context_holder.h"
#include "data/level_fields.h"
#include "data/records.h"

namespace Data {

/// Classifies a level for the world map's level buttons.
enum class LEVEL_TYPE : std::int32_t {
  BIGBOSS = 0,
  COCOA = 1,
  GOLDENCANDY = 2,
  GOLDENTICKET = 3,
  MUG = 4,
  NORMAL = 5,
  CHOCO = 6
};

/// The spawn settings of one blocker kind (`Level::blockerInfos`, indexed by `BLOCKER_TYPE`).
/// `minCount` and `maxCount` default to 1, also for a stored entry that leaves them out; the binary
/// form leaves out zeros, so a stored 0 reads back as 1.
struct ImpressionInfo final {
  bool enable = false;          ///< the kind spawns during play
  std::int32_t interval = 0;    ///< moves counted before a spawn may happen
  std::int32_t minCount = 1;    ///< below this many on the board, spawns are not limited per turn
  std::int32_t maxCount = 1;    ///< never spawns with this many or more on the board
  std::int32_t spawnCount = 0;  ///< spawns allowed per opportunity
  bool operator==(const ImpressionInfo&) const = default;
};

/// The C++ type of each field kind of the table (data/level_fields.h).
namespace field {
using Int = std::int32_t;
using Bool = bool;
using Float = float;
using String = std::optional<std::string>;
using Ints = std::optional<std::vector<std::int32_t>>;
using Bools = std::optional<std::vector<bool>>;
using Strings = std::optional<std::vector<std::string>>;
using Infos = std::optional<std::vector<ImpressionInfo>>;
}  // namespace field

/// A level's 218 stored fields, as plain copyable data; every field that the data does not give is
/// 0, false or absent. See data/level_fields.h for each field's meaning and the cell order.
struct LevelParams {
#define PEBBLO_LEVEL_MEMBER(number, name, Kind) field::Kind name{};
  PEBBLO_LEVEL_FIELDS(PEBBLO_LEVEL_MEMBER)
#undef PEBBLO_LEVEL_MEMBER
  bool operator==(const LevelParams&) const = default;
};

class Theme;
class Root;

/// One level: its stored fields, its record, and where it stands in its theme.
class Level final : public LevelParams, public ContextHolder<LevelRecord> {
 public:
  using Record = LevelRecord;
  Level() : ContextHolder(&key) {}

  /// The level's theme; set by `Initialize` (null before).
  Theme* theme = nullptr;
  /// The level's position in its theme; set by `Initialize`.
  std::int32_t Index = 0;

  void Initialize(std::int32_t index, Theme* _theme);

  /// The plain fields, for copying a level's content (`a.Params() = b.Params()`).
  LevelParams& Params() { return *this; }
  const LevelParams& Params() const { return *this; }

  /// Whether the player may play it: `theme->IsOpendLevel(this)`; false without a theme.
  bool Opened();
  /// The next level of the same theme; null for the theme's last (never crosses into the next).
  Level* Next() const;
  /// The 1-based number of the level over all themes: `Index` + `theme->baseIndex` + 1.
  std::int32_t GlobalIndex() const;
  /// The number shown to the player. Each episode's last level shows the same number as the one
  /// before it (that place is meant for a boss level, which shows none), and each episode of the
  /// earlier themes lowers the numbers by one. A bad episode count counts as 0.
  std::int32_t ViewIndex() const;

  /// The total of under-layer hits: the sum of v + 1 over the `backlayers` entries v >= 0.
  std::int32_t backlayersCount() const;
  /// Counts of codes as they stand in the data (kind-table indexes); 0 when the array is absent.
  std::int32_t IncreaserCount() const;          ///< `panels` entries 7 (caramel)
  std::int32_t ColorMatchblockerCount() const;  ///< `panels` entries 26 (colour icing)
  std::int32_t MoveBombCount() const;           ///< `pieces` entries 14 (time bomb)
  std::int32_t RandomChangerCount() const;      ///< `pieces` entries 20 (mystery)
  std::int32_t CakeCount() const;               ///< 8 for each `panels` entry 18 or 22 (cake corners)

  /// Failures in a row, from the record; the setter saves the record at once, even when unchanged.
  std::int32_t StraightFailCount();
  void SetStraightFailCount(std::int32_t value);
  /// Near wins, from the record; the setter saves the record at once.
  std::int32_t NearlyWonCount();
  void SetNearlyWonCount(std::int32_t value);
};

/// A group of consecutive levels of a theme, shown together on the world map.
struct EpisodeFields {
  std::optional<std::string> key;
  std::int32_t Index = 0;             ///< the episode's number as authored (not recomputed)
  std::optional<std::string> count;   ///< the number of levels, as decimal text
  std::int32_t requireStarCount = 0;  ///< stars needed to open it
  std::int32_t rewardCoin = 0;        ///< coins rewarded for it
};

class Episode final : public EpisodeFields, public ContextHolder<EpisodeRecord> {
 public:
  using Record = EpisodeRecord;
  Episode() : ContextHolder(&key) {}
  /// The episode's levels; filled by `Theme::Initialize`.
  std::vector<Level*> levels;
  /// The decimal value of `count`; nullopt when it is absent or not a 32-bit decimal integer.
  std::optional<std::int32_t> Count() const;
};

/// The game-wide progress holder.
class GameData final : public ContextHolder<GameDataRecord> {
 public:
  using Record = GameDataRecord;
  GameData() : ContextHolder(&key) {}
  std::optional<std::string> key;
};

struct ThemeFields {
  std::optional<std::string> key;
  std::optional<std::string> id;  ///< used in analytics texts and achievement reports
  std::optional<std::string> name;
  std::optional<std::vector<std::unique_ptr<Level>>> levels;      ///< in play order
  std::optional<std::vector<std::unique_ptr<Episode>>> episodes;  ///< in order
};

class Theme final : public ThemeFields, public ContextHolder<ThemeRecord> {
 public:
  using Record = ThemeRecord;
  Theme() : ContextHolder(&key) {}

  Root* root = nullptr;            ///< set by `Initialize`
  std::int32_t baseIndex = 0;      ///< levels in all earlier themes
  std::int32_t baseBossIndex = 0;  ///< episodes in all earlier themes
  std::int32_t Index = 0;          ///< position in the root

  /// Stores the numbers, numbers the levels and fills the episodes' level lists in order. The
  /// theme at index 0 is opened and its record saved, every time. An absent `levels` or
  /// `episodes`, a bad episode count (read as 0) and counts beyond the theme's levels are logged
  /// as errors; an episode never takes a level past the theme's last.
  void Initialize(std::int32_t index, std::int32_t _baseIndex, std::int32_t _baseBossIndex, Root* _root);

  std::int32_t LevelCount() const;
  std::int32_t EpisodeCount() const;
  /// The level at `index`, or null outside the theme.
  Level* LevelAt(std::int32_t index) const;
  /// The theme after this one in the root; null for the last.
  Theme* Next() const;
  /// The sum of the levels' `Grade`.
  std::int32_t StarCount();
  /// The sum of the levels' `Score`.
  std::int32_t TotalScore();
  /// Levels from the first onward whose record is `Cleared`, stopping at the first that is not.
  std::int32_t ClearedLevelCount();
  /// False while the theme is not opened; else true for its first level and, for any other, the
  /// `Cleared` of the level just before it.
  bool IsOpendLevel(const Level* level);
};

/// The whole set.
class Root final {
 public:
  Root() = default;
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;

  std::unique_ptr<GameData> gameData;
  std::optional<std::vector<std::unique_ptr<Theme>>> themes;
  /// The theme being viewed or played; null until the world map or the play screen sets it.
  Theme* currentTheme = nullptr;

  /// Links and numbers every theme; run after every load of the set.
  void Initialize();
  std::int32_t ThemeCount() const;
  /// The theme at `index`, or null.
  Theme* ThemeAt(std::int32_t index) const;
  /// Levels of `currentTheme`; 0 without one.
  std::int32_t LevelCount() const;
  std::int32_t TotalLevelCount() const;
  /// The first theme whose cumulative level count reaches the 1-based global level number `idx`
  /// (so 0 and below give the first theme); null past the last level.
  Theme* GetThemeFromIndex(std::int32_t idx) const;
  /// The level of a 1-based global level number, or null.
  Level* GetLevelFromIndex(std::int32_t idx) const;
  std::int32_t StarCount() const;
  std::int32_t TotalStarCount() const;
  /// 0 without `currentTheme`, else the sum of `TotalScore` over ALL themes (as the game has it).
  std::int32_t Score() const;
  std::int32_t ClearedLevelCount() const;
  std::int32_t TotalClearedLevelCount() const;
  /// Levels won in a row, from the game record; the setter saves the record at once. Without
  /// `gameData` the getter answers 0 and the setter logs an error.
  std::int32_t StraightWinCount() const;
  void SetStraightWinCount(std::int32_t value);
  /// The first episode of `cTheme` whose levels hold `level`; null when none or without a theme.
  Episode* GetEpisode(const Theme* cTheme, const Level* level) const;
};

}  // namespace Data
