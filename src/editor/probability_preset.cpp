/*
 * Turns the presets file into named probability lists and finds which preset matches the numbers a
 * level already holds. Read parses the JSON into the four entry lists and then calls Init, which
 * builds the parallel name lists, so position i means the same preset in both. UpdateIdx and
 * GetRegenPieceConvertProbabilityIdx go the other way, from a probability list back to a position.
 * They share Find, which compares whole lists, so length and order of the numbers count.
 */
#include "editor/probability_preset.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <fstream>

#include "runtime/core/log.h"

namespace Editor {
namespace {

/// The first entry whose list equals `probability`, or -1.
int Find(const std::vector<ProbabilityPreset::Entry>& entries, const std::vector<int>& probability) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].prob == probability) return static_cast<int>(i);
  return -1;
}

// A kind absent from the object gives an empty list and no warning. An item without "name" or
// "prob", or with the wrong type there, throws a JSON exception that Read catches.
std::vector<ProbabilityPreset::Entry> Entries(const nlohmann::json& object, const char* name) {
  std::vector<ProbabilityPreset::Entry> entries;
  if (!object.contains(name)) return entries;
  for (const auto& item : object.at(name))
    entries.push_back({item.at("name").get<std::string>(), item.at("prob").get<std::vector<int>>()});
  return entries;
}

std::vector<std::string> Names(const std::vector<ProbabilityPreset::Entry>& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  return names;
}

}  // namespace

ProbabilityPreset ProbabilityPreset::Read(const std::filesystem::path& path) {
  ProbabilityPreset preset;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    rt::log::Warning("the probability presets file {} is missing; the inspector has no presets",
                     path.string());
    return preset;
  }
  try {
    const auto object = nlohmann::json::parse(in);
    if (!object.is_object()) {
      rt::log::Warning("the probability presets file {} holds no object; the inspector has no presets",
                       path.string());
      return preset;
    }
    preset.randomchangerConvertProbability = Entries(object, "randomchangerConvertProbability");
    preset.witchbossAttackConvertProbability = Entries(object, "witchbossAttackConvertProbability");
    preset.regenPieceConvertProbability = Entries(object, "regenPieceConvertProbability");
    preset.specificBlockGenerate = Entries(object, "specificBlockGenerate");
  } catch (const nlohmann::json::exception& error) {
    rt::log::Warning("the probability presets file {} cannot be read ({}); the inspector has no presets",
                     path.string(), error.what());
    // A fresh preset is returned because `preset` may be half filled: if the third list is
    // malformed, the first two have already been stored.
    return ProbabilityPreset{};
  }
  preset.Init();
  return preset;
}

void ProbabilityPreset::Init() {
  randomchangerConvertProbabilityNames = Names(randomchangerConvertProbability);
  witchbossAttackConvertProbabilityNames = Names(witchbossAttackConvertProbability);
  regenPieceConvertProbabilityNames = Names(regenPieceConvertProbability);
  specificBlockGenerateNames = Names(specificBlockGenerate);
}

void ProbabilityPreset::UpdateIdx(const Target& target) {
  auto pick = [](const std::vector<Entry>& entries, const std::vector<int>& array) {
    // Find's -1 becomes 0 here. An empty list gives 0 as well, so the index alone does not prove
    // that an entry exists.
    return std::max(0, Find(entries, array));
  };
  randomchangerConvertProbabilityIdx =
      pick(randomchangerConvertProbability, target.randomchangerConvertProbability);
  witchbossAttackConvertProbabilityIdx =
      pick(witchbossAttackConvertProbability, target.bossAttackProbability);
  // The angry attack has no list of its own; it is looked up among the ordinary boss attack
  // entries.
  bossAngryAttackConvertProbabilityIdx =
      pick(witchbossAttackConvertProbability, target.bossAngryAttackProbability);
  specificBlockGenerateIdx = pick(specificBlockGenerate, target.specificBlockGenerate);
}

// Unlike UpdateIdx this keeps -1, so the caller can tell "no match" from entry 0.
int ProbabilityPreset::GetRegenPieceConvertProbabilityIdx(const std::vector<int>& probability) const {
  return Find(regenPieceConvertProbability, probability);
}

}  // namespace Editor
