/*
 * Keeps the shots in one map sorted by name, created on first use, so registrars in other files
 * can add to it during static initialization in whatever order they run.
 */
#include "shot_registry.h"

#include <map>

namespace tool {
namespace {

std::map<std::string, ShotSpec>& Registry() {
  static std::map<std::string, ShotSpec> shots;
  return shots;
}

}  // namespace

void RegisterShot(ShotSpec spec) {
  std::string name = spec.name;
  Registry()[name] = std::move(spec);
}

const ShotSpec* FindShot(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

std::vector<const ShotSpec*> Shots() {
  std::vector<const ShotSpec*> out;
  for (auto& [_, spec] : Registry()) out.push_back(&spec);
  return out;
}

}  // namespace tool
