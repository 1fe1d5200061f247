#pragma once
/// `pebblo-tool levels stars`: sets the star thresholds of set levels again from the bot's winning
/// scores (two stars at the median win, three at the best fifth), touching nothing else in a file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tool::design {

/// The level text with its `scoreToReach` list replaced by `stars`, every other byte as it was;
/// nothing when the text holds no such list.
std::optional<std::string> WithStarThresholds(const std::string& text,
                                              const std::vector<std::int32_t>& stars);

/// The share of `scores` that reach `threshold`, in percent; 0 for no scores.
double ShareReaching(const std::vector<std::int64_t>& scores, std::int64_t threshold);

}  // namespace tool::design
