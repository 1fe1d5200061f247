#pragma once
/// What the JSON readers and writers of the level text share (data/level_json.h); inside the data
/// floor only, since it brings in the JSON library.
#include <nlohmann/json.hpp>

#include "data/level_json.h"

namespace Data::json_form {

using Json = nlohmann::ordered_json;

/// The level as a JSON object: every scalar, absent texts and lists left out.
Json LevelToJson(const LevelParams& level);
/// Reads the members of `object` into `level`; the problems found, each `where` prefixed by `at`.
void LevelFromJson(const nlohmann::json& object, LevelParams& level, const std::string& at,
                   std::vector<TextProblem>& problems);

}  // namespace Data::json_form
