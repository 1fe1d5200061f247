#include "bot_position.h"

#include <string_view>

namespace tool::bot {
namespace {

// FNV-1a over the bytes of each field, in a fixed order; no padding or pointer takes part.
class Hasher {
 public:
  void Bytes(std::string_view bytes) {
    for (unsigned char c : bytes) {
      h_ ^= c;
      h_ *= kPrime;
    }
    // A text's end is marked, so that "ab" + "c" differs from "a" + "bc".
    h_ ^= 0xffu;
    h_ *= kPrime;
  }
  void Number(int64_t v) {
    for (int i = 0; i < 8; ++i) {
      h_ ^= static_cast<uint64_t>(v >> (8 * i)) & 0xffu;
      h_ *= kPrime;
    }
  }
  uint64_t Value() const { return h_; }

 private:
  static constexpr uint64_t kPrime = 0x100000001b3ull;
  uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t HashPosition(const Position& position) {
  Hasher h;
  for (const Cell& c : position.cells) {
    h.Bytes(c.piece);
    h.Number(c.color);
    h.Number((c.matchable ? 1 : 0) | (c.swappable ? 2 : 0) | (c.hasView ? 4 : 0) | (c.goalTarget ? 8 : 0));
    h.Number(c.special);
    h.Number(c.fallBackTime);
    h.Bytes(c.panel);
    h.Number(c.panelLives);
    h.Number(c.panelColor);
    h.Number(c.shaded);
  }
  h.Number(position.score);
  h.Number(position.moves);
  return h.Value();
}

uint64_t FoldPosition(uint64_t digest, const Position& position) {
  // One round of SplitMix64 over the pair keeps the order of the moves in the digest.
  uint64_t x = digest ^ (HashPosition(position) + 0x9e3779b97f4a7c15ull + (digest << 6) + (digest >> 2));
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

}  // namespace tool::bot
