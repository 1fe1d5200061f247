/*
 * Turns a boss attack kind into a block code and writes it into an attack table of the chosen
 * level, beside a few conversions of cell indexes and level text. CustomLevelLoad keeps a borrowed
 * pointer, so the level must outlive its use here. Both table setters go through SetThrownBlock,
 * which refuses to work until a level is set; the other conversions are static and don't need one
 * loaded.
 */
#include "editor/custom_serialize.h"

#include <array>

#include "app/debugger.h"
#include "data/level_json.h"
#include "runtime/core/log.h"

namespace Editor {
namespace {

using Kestrune::Diagnostics::Debugger;

constexpr int kBoardSide = 9;
// The entry of an attack table that names the thrown block.
constexpr size_t kThrownBlock = 1;

// Codes of the blocks the attacks throw.
constexpr int kLineBombBlock = 2, kDonutBlock = 15, kCageBlock = 9, kPancakeBlock = 6, kHatBlock = 20,
              kMoveBombBlock = 14;

// In the order of the BOSS_ATTACK_TYPE values, since BossAttackName uses the value as the index.
constexpr std::array<std::string_view, kBossAttackTypes> kNames{
    "UNKNOWN",   "LINE_BOMB", "DOUNUT",    "CAGE",      "PANCAKE_1",   "PANCAKE_2",
    "PANCAKE_3", "PANCAKE_4", "PANCAKE_5", "PANCAKE_6", "MYSTERY_HAT", "MOVE_BOMB"};

}  // namespace

std::string_view BossAttackName(BOSS_ATTACK_TYPE type) {
  // A negative value becomes a huge size_t, so the single upper test below catches it too.
  const auto at = static_cast<size_t>(type);
  return at < kNames.size() ? kNames[at] : "UNKNOWN";
}

void CustomSerialize::CustomLevelLoad(Data::LevelParams* _level) {
  Debugger::Assert(_level != nullptr, "CustomSerialize.CustomLevelLoad : no level");
  level = _level;
}

Data::LevelParams* CustomSerialize::Integration_DataUpLoad(Data::LevelParams* _level) {
  CustomLevelLoad(_level);
  return level;
}

int CustomSerialize::BossAttackValue(BOSS_ATTACK_TYPE bossType) {
  switch (bossType) {
    case BOSS_ATTACK_TYPE::LINE_BOMB:
      return kLineBombBlock;
    case BOSS_ATTACK_TYPE::DOUNUT:
      return kDonutBlock;
    case BOSS_ATTACK_TYPE::CAGE:
      return kCageBlock;
    case BOSS_ATTACK_TYPE::PANCAKE_1:
    case BOSS_ATTACK_TYPE::PANCAKE_2:
    case BOSS_ATTACK_TYPE::PANCAKE_3:
    case BOSS_ATTACK_TYPE::PANCAKE_4:
    case BOSS_ATTACK_TYPE::PANCAKE_5:
    case BOSS_ATTACK_TYPE::PANCAKE_6:
      // The six pancake kinds share one code, so the exact kind cannot be read back from a table.
      return kPancakeBlock;
    case BOSS_ATTACK_TYPE::MYSTERY_HAT:
      return kHatBlock;
    case BOSS_ATTACK_TYPE::MOVE_BOMB:
      return kMoveBombBlock;
    case BOSS_ATTACK_TYPE::UNKNOWN:
      break;
  }
  // Also reached by a value that is no enumerator, such as one cast from an int.
  return 0;
}

bool CustomSerialize::SetThrownBlock(Data::field::Ints Data::LevelParams::* member, const char* name,
                                     BOSS_ATTACK_TYPE bossType) {
  if (!level) {
    rt::log::Warning("CustomSerialize.{} : no level is loaded", name);
    return false;
  }
  // A reference, so the write below lands in the level itself. The test for an absent list comes
  // first, as size() needs a list.
  Data::field::Ints& table = level->*member;
  if (!table || table->size() <= kThrownBlock) {
    rt::log::Warning("CustomSerialize.{} : the table has no entry {}; left as it is", name, kThrownBlock);
    return false;
  }
  (*table)[kThrownBlock] = BossAttackValue(bossType);
  return true;
}

bool CustomSerialize::IntergrationBossAttackProbabiltyIndex(int, BOSS_ATTACK_TYPE bossType) {
  return SetThrownBlock(&Data::LevelParams::bossAttackProbability, "IntergrationBossAttackProbabiltyIndex",
                        bossType);
}

bool CustomSerialize::IntergrationBossAngryAttackProbabilityProbabiltyIndex(int, BOSS_ATTACK_TYPE bossType) {
  return SetThrownBlock(&Data::LevelParams::bossAngryAttackProbability,
                        "IntergrationBossAngryAttackProbabilityProbabiltyIndex", bossType);
}

int CustomSerialize::ConvertFlipYIndex(int index) {
  // Index 13 is x 4, y 1 and becomes 4 - 9 + 72 = 67, column 4 of row 7; a second flip gives 13
  // again. This holds for indexes 0 to 80.
  const int x = index % kBoardSide, y = index / kBoardSide;
  return x - kBoardSide * y + kBoardSide * (kBoardSide - 1);
}

std::string CustomSerialize::FixedDataFormatUpdate(const Data::LevelParams& lv) {
  Data::LevelParams copy = lv;
  Data::RemoveInfoLayout(copy);
  return Data::WriteLevelText(copy);
}

std::string CustomSerialize::LevelCustomSerialize(Data::LevelParams& lv) {
  return Data::CompactLevelText(lv);
}

}  // namespace Editor
