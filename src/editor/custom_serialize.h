#pragma once
/// `CustomSerialize`: the small conversions the editor's tools apply to one level: which block a
/// boss attack throws, the row flip of a cell index, and the level's text in full or compact form.
///
/// The boss conversions write entry 1 of the level's attack table, the kind of block that its first
/// row throws. A table without that entry is left as it is and logged, so that a conversion never
/// reaches past a list.
#include <optional>
#include <string>
#include <string_view>

#include "data/model.h"

namespace Editor {

/// The boss attack kinds.
enum class BOSS_ATTACK_TYPE {
  UNKNOWN = 0,
  LINE_BOMB = 1,
  DOUNUT = 2,
  CAGE = 3,
  PANCAKE_1 = 4,
  PANCAKE_2 = 5,
  PANCAKE_3 = 6,
  PANCAKE_4 = 7,
  PANCAKE_5 = 8,
  PANCAKE_6 = 9,
  MYSTERY_HAT = 10,
  MOVE_BOMB = 11,
};
inline constexpr int kBossAttackTypes = 12;
/// The kind's name as written above ("PANCAKE_4").
std::string_view BossAttackName(BOSS_ATTACK_TYPE type);

class CustomSerialize {
 public:
  /// The level the conversions work on; none until `CustomLevelLoad`.
  Data::LevelParams* level = nullptr;

  /// Keeps `_level` for the conversions; a missing level fails the assertion and is kept as none.
  void CustomLevelLoad(Data::LevelParams* _level);
  /// `CustomLevelLoad`, then the level kept.
  Data::LevelParams* Integration_DataUpLoad(Data::LevelParams* _level);

  /// The value stored for a boss attack kind: the code of the block it throws, 0 for none.
  static int BossAttackValue(BOSS_ATTACK_TYPE bossType);
  /// Sets entry 1 of the level's `bossAttackProbability` to `BossAttackValue(bossType)`; `Type` is
  /// not used. False, with a log line, when there is no level or the table has no entry 1.
  bool IntergrationBossAttackProbabiltyIndex(int Type, BOSS_ATTACK_TYPE bossType);
  /// The same on `bossAngryAttackProbability`.
  bool IntergrationBossAngryAttackProbabilityProbabiltyIndex(int Type, BOSS_ATTACK_TYPE bossType);

  /// The same column in the mirrored row: x + 9 y becomes x + 9 (8 - y).
  static int ConvertFlipYIndex(int index);

  /// The text of `lv`, one member per line, its information texts without their layout; `lv`
  /// itself is not changed.
  static std::string FixedDataFormatUpdate(const Data::LevelParams& lv);
  static std::string FixDataCustomSerialize(const Data::LevelParams& lv) { return FixedDataFormatUpdate(lv); }
  /// The compact text in which the editor's tools write a level (`Data::CompactLevelText`): the
  /// settings of switched-off features are reset in `lv` itself.
  static std::string LevelCustomSerialize(Data::LevelParams& lv);

 private:
  bool SetThrownBlock(Data::field::Ints Data::LevelParams::* member, const char* name,
                      BOSS_ATTACK_TYPE bossType);
};

}  // namespace Editor
