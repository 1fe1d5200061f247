#pragma once
/// The probability presets of the winning-conditions inspector: named probability lists of four
/// kinds that the designer picks from instead of typing numbers, read from the presets file
/// "winningConditionPreset.txt" (one JSON object holding the four entry lists).
///
/// A missing, unreadable or malformed presets file is logged and leaves every list empty, so the
/// editor goes on without presets.
#include <filesystem>
#include <string>
#include <vector>

namespace Editor {

struct ProbabilityPreset {
  struct Entry {
    std::string name;
    std::vector<int> prob;
  };

  std::vector<Entry> randomchangerConvertProbability, witchbossAttackConvertProbability,
      regenPieceConvertProbability, specificBlockGenerate;
  std::vector<std::string> randomchangerConvertProbabilityNames, witchbossAttackConvertProbabilityNames,
      regenPieceConvertProbabilityNames, specificBlockGenerateNames;
  int randomchangerConvertProbabilityIdx = 0, witchbossAttackConvertProbabilityIdx = 0,
      bossAngryAttackConvertProbabilityIdx = 0, regenPieceConvertProbabilityIdx = 0,
      specificBlockGenerateIdx = 0;

  /// The presets of the file at `path` (see above), their name lists filled.
  static ProbabilityPreset Read(const std::filesystem::path& path);
  /// Fills the four name lists from the entries, in order.
  void Init();

  /// The arrays of a level that `UpdateIdx` compares with the entries.
  struct Target {
    std::vector<int> randomchangerConvertProbability, bossAttackProbability, bossAngryAttackProbability,
        specificBlockGenerate;
  };
  /// Chooses for each use the first entry whose list equals the target's array, entry 0 when none.
  void UpdateIdx(const Target& target);

  /// The position of the first regen-piece entry whose list equals `probability`, -1 when none.
  int GetRegenPieceConvertProbabilityIdx(const std::vector<int>& probability) const;
};

}  // namespace Editor
