#include "playtest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace tool::playtest {
namespace {

GamePlayer& Player() {
  static GamePlayer player;
  return player;
}

// One round of SplitMix64: spreads a counter over all 64 bits.
uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

std::optional<int> Number(std::string_view text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

void SetGamePlayer(GamePlayer player) { Player() = std::move(player); }

const GamePlayer* InstalledGamePlayer() { return Player() ? &Player() : nullptr; }

namespace {

/// What a game's seed is made from: a level of the set by its number, a level file by its content,
/// so that a board plays the same games wherever its file lies and however its path is typed; a
/// name that is neither (a stand-in bot's) as it is written.
std::string SeedKey(std::string_view level) {
  const bool number = !level.empty() && std::all_of(level.begin(), level.end(),
                                                    [](unsigned char c) { return std::isdigit(c); });
  std::ifstream in(std::string(level), std::ios::binary);
  if (number || !in) return std::string(level);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // FNV-1a over the file's bytes.
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes.str()) h = (h ^ c) * 0x100000001b3ull;
  return "file " + std::to_string(h);
}

}  // namespace

uint64_t GameSeed(uint64_t runSeed, std::string_view level, int game) {
  uint64_t h = Mix(runSeed);
  for (char c : SeedKey(level)) h = Mix(h ^ static_cast<unsigned char>(c));
  return Mix(h ^ static_cast<uint64_t>(game));
}

uint64_t FoldDigest(uint64_t level, uint64_t game) { return Mix(level ^ Mix(game)); }

std::optional<std::vector<std::string>> ParseLevelList(std::string_view spec, std::string& error) {
  std::vector<std::string> out;
  while (!spec.empty()) {
    size_t comma = spec.find(',');
    std::string_view item = spec.substr(0, comma);
    spec = comma == std::string_view::npos ? std::string_view{} : spec.substr(comma + 1);
    size_t dash = item.find('-');
    std::optional<int> from = Number(item.substr(0, dash));
    std::optional<int> to = dash == std::string_view::npos ? from : Number(item.substr(dash + 1));
    if (!from || !to) {
      error = "'" + std::string(item) + "' is no level number or range";
      return std::nullopt;
    }
    if (*from < 1 || *to < *from) {
      error = "the range '" + std::string(item) + "' holds no level (levels count from 1)";
      return std::nullopt;
    }
    for (int l = *from; l <= *to; ++l) out.push_back(std::to_string(l));
  }
  if (out.empty()) error = "no levels named";
  return out.empty() ? std::nullopt : std::optional(std::move(out));
}

}  // namespace tool::playtest
