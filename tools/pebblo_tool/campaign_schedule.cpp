/*
 * Reads a campaign plan from JSON into a Schedule and answers questions about its levels: what is
 * new, which are hard, boss or hand-made, and which percentage band they aim at. Load passes a
 * file's text to Read, which stops at the first mistake in form and leaves a message in the error
 * text. The answers per level are not stored but worked out on each call: IsHard relies on the
 * introductions and their practice levels, and BandOf relies on IsHard. Faults takes a schedule
 * already read and gathers broken campaign rules as text, going on after each one.
 */
#include "campaign_schedule.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tool::design {
namespace {

using nlohmann::json;

// The campaign's rules that the schedule must keep.
constexpr int kNewAtLeastEvery = 15;
// The rule on regular novelty ends at this level; later introductions are not checked for gaps.
constexpr int kNewUpTo = 300;
// A boss level about every 25 levels: never more than 30 apart.
constexpr int kBossAbout = 25, kBossSpacingSlack = 5;
constexpr int kLeastBand = 15;

// The SplitMix64 step spreads neighbouring block numbers into unrelated picks without any stored
// state. Changing a constant here moves the hard levels of a campaign.
uint64_t Mix(uint64_t z) {
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// These words are both the keys looked up in the JSON and the words printed by Faults, so renaming
// one changes the file format too.
const char* NoveltyKey(Novelty n) {
  switch (n) {
    case Novelty::kElement:
      return "element";
    case Novelty::kBoss:
      return "boss";
    case Novelty::kGoal:
      return "goal";
    case Novelty::kFeature:
      return "feature";
  }
  return "";
}

/// Reads `j[key]` as an int into `out`; false, with `error` set, when it is missing or no integer.
bool Int(const json& j, const char* key, int& out, std::string& error, const std::string& where) {
  auto it = j.find(key);
  // A value written as 5.0 is held as a float and refused, even though it is whole.
  if (it == j.end() || !it->is_number_integer()) {
    error = fmt::format("{}: {}.{} is missing or no whole number", where, where.substr(where.rfind(':') + 1),
                        key);
    return false;
  }
  out = it->get<int>();
  return true;
}

/// Reads the "hand" list of level numbers and "A-B" ranges into `out`; false, with `error` set, when
/// an entry is neither.
bool ReadHandLevels(const json& j, std::vector<int>& out, std::string& error, const std::string& file) {
  auto it = j.find("hand");
  // The list is optional; without it only the lessons count as hand-made.
  if (it == j.end()) return true;
  if (!it->is_array()) {
    error = file + ": hand is no list";
    return false;
  }
  for (size_t k = 0; k < it->size(); ++k) {
    const json& e = (*it)[k];
    int from = 0, to = 0;
    bool read = e.is_number_integer();
    if (read) {
      from = to = e.get<int>();
    } else if (e.is_string()) {
      const std::string text = e.get<std::string>();
      const char *begin = text.data(), *end = text.data() + text.size();
      auto [at, ec] = std::from_chars(begin, end, from);
      // The first read stops at the dash, so "12-15" gives 12 and then 15, and the second read
      // must reach the end of the text. "12", "12-" and "12-15x" are all refused; a single level
      // is written as a number.
      if (ec == std::errc{} && at != end && *at == '-') {
        auto [last, ec2] = std::from_chars(at + 1, end, to);
        read = ec2 == std::errc{} && last == end;
      }
    }
    if (!read) {
      error = fmt::format("{}: hand[{}] is no level number or \"A-B\" range", file, k);
      return false;
    }
    // "7-7" passes as one level, while 0 and "9-7" are refused.
    if (from < 1 || to < from) {
      error = fmt::format("{}: hand[{}] holds no level", file, k);
      return false;
    }
    for (int level = from; level <= to; ++level) out.push_back(level);
  }
  // IsHand searches this list by halves, so it must be sorted. Overlapping entries such as 5 and
  // "4-6" leave 4, 5 and 6 once each.
  std::ranges::sort(out);
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return true;
}

}  // namespace

std::optional<Schedule> Schedule::Read(std::string_view text, const std::string& file, std::string& error) {
  // With exceptions turned off, text that does not parse gives a discarded value, which is no
  // object either, so both cases end in the message below.
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) {
    error = file + ": is no JSON object";
    return std::nullopt;
  }
  Schedule s;
  // The pointer it returns leads into the parsed document and is good only as long as that lives.
  auto need = [&](const json& o, const char* key) -> const json* {
    auto it = o.find(key);
    if (it == o.end() || !it->is_object()) {
      error = fmt::format("{}: {} is missing or no object", file, key);
      return nullptr;
    }
    return &*it;
  };
  auto band = [&](const json& o, const char* key, Band& b) {
    const json* x = need(o, key);
    return x && Int(*x, "low", b.low, error, file + ": " + key) &&
           Int(*x, "high", b.high, error, file + ": " + key);
  };
  if (!Int(j, "levels", s.levels_, error, file + ": ") ||
      !Int(j, "lessons", s.lessons_, error, file + ": ") ||
      !Int(j, "practice", s.practice_, error, file + ": "))
    return std::nullopt;
  auto episodes = j.find("episodes");
  if (episodes == j.end() || !episodes->is_array()) {
    error = file + ": episodes is missing or no list";
    return std::nullopt;
  }
  for (const json& e : *episodes) {
    // The type is tested before the value is read, since get<int> throws on a text or a list.
    if (!e.is_number_integer() || e.get<int>() < 1) {
      error = file + ": episodes holds a count that is no positive whole number";
      return std::nullopt;
    }
    s.episodes_.push_back(e.get<int>());
  }
  if (!ReadHandLevels(j, s.hand_, error, file)) return std::nullopt;
  auto intros = j.find("introductions");
  if (intros == j.end() || !intros->is_array()) {
    error = file + ": introductions is missing or no list";
    return std::nullopt;
  }
  for (size_t k = 0; k < intros->size(); ++k) {
    const json& e = (*intros)[k];
    Introduction in;
    const std::string where = fmt::format("{}: introductions[{}]", file, k);
    if (!e.is_object() || !Int(e, "level", in.level, error, where)) {
      // Int writes its own message when the level is wrong, so an error still empty here means the
      // entry was no object.
      if (error.empty()) error = where + ": is no object";
      return std::nullopt;
    }
    bool named = false;
    for (Novelty n : {Novelty::kElement, Novelty::kBoss, Novelty::kGoal, Novelty::kFeature}) {
      auto it = e.find(NoveltyKey(n));
      if (it == e.end()) continue;
      // The second known key of an entry fails here, so one with both "boss" and "goal" is refused
      // rather than read as either.
      if (!it->is_string() || named) {
        error = where + ": names one element, boss, goal or feature by a text";
        return std::nullopt;
      }
      in.what = n, in.name = it->get<std::string>(), named = true;
    }
    if (!named) {
      error = where + ": names no element, boss, goal or feature";
      return std::nullopt;
    }
    s.introductions_.push_back(std::move(in));
  }
  // In level order; those of one level keep the file's order.
  for (size_t k = 1; k < s.introductions_.size(); ++k)
    for (size_t j = k; j > 0 && s.introductions_[j - 1].level > s.introductions_[j].level; --j)
      std::swap(s.introductions_[j - 1], s.introductions_[j]);
  const json *bosses = need(j, "bosses"), *hard = need(j, "hard"), *moves = need(j, "moves"),
             *bands = need(j, "bands");
  if (!bosses || !hard || !moves || !bands) return std::nullopt;
  // These two bands are also fetched on their own because they hold more than low and high: the
  // level the first band runs to, and the course and width of the ordinary one.
  const json* first = need(*bands, "first");
  const json* ordinary = need(*bands, "ordinary");
  if (!first || !ordinary) return std::nullopt;
  const bool ok = Int(*bosses, "first", s.firstBoss_, error, file + ": bosses") &&
                  Int(*bosses, "every", s.bossEvery_, error, file + ": bosses") &&
                  Int(*hard, "from", s.hardFrom_, error, file + ": hard") &&
                  Int(*hard, "every", s.hardEvery_, error, file + ": hard") &&
                  Int(*moves, "least", s.leastMoves_, error, file + ": moves") &&
                  Int(*moves, "most", s.mostMoves_, error, file + ": moves") &&
                  Int(*first, "to", s.firstTo_, error, file + ": first") && band(*bands, "first", s.first_) &&
                  band(*bands, "hard", s.hard_) && band(*bands, "introduction", s.introduction_) &&
                  band(*bands, "afterHard", s.afterHard_) && band(*bands, "ordinary", s.ordinaryLimits_) &&
                  Int(*ordinary, "from", s.ordinaryFrom_, error, file + ": ordinary") &&
                  Int(*ordinary, "to", s.ordinaryTo_, error, file + ": ordinary") &&
                  Int(*ordinary, "width", s.ordinaryWidth_, error, file + ": ordinary");
  if (!ok) return std::nullopt;
  // IsHard leaves out both ends of a block, so a block of 4 still has two levels to choose from.
  // IsBossLevel divides by bosses.every, which therefore cannot be 0.
  if (s.hardEvery_ < 4 || s.bossEvery_ < 1 || s.levels_ < 1 || s.leastMoves_ < 1 ||
      s.mostMoves_ < s.leastMoves_) {
    error = file +
            ": hard.every is at least 4, bosses.every, levels and moves.least at least 1, moves.most at "
            "least moves.least";
    return std::nullopt;
  }
  return s;
}

std::optional<Schedule> Schedule::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Read(text.str(), path, error);
}

// The running sum is the last level of the episode at hand: with episodes of 10 and 20 levels,
// level 10 is in episode 1 and level 11 in episode 2. A level past the end counts to the last
// episode, and an empty list answers 0.
int Schedule::Episode(int level) const {
  int end = 0;
  for (size_t e = 0; e < episodes_.size(); ++e)
    if (level <= (end += episodes_[e])) return static_cast<int>(e) + 1;
  return static_cast<int>(episodes_.size());
}

bool Schedule::IsHand(int level) const { return IsLesson(level) || std::ranges::binary_search(hand_, level); }

std::optional<Introduction> Schedule::IntroducedAt(int level) const {
  // When several things come at one level, the one listed first in the file is answered.
  for (const Introduction& in : introductions_)
    if (in.level == level) return in;
  return std::nullopt;
}

std::optional<int> Schedule::FirstLevelOf(Novelty what, std::string_view name) const {
  // The list is in level order, so the first match is also the earliest.
  for (const Introduction& in : introductions_)
    if (in.what == what && in.name == name) return in.level;
  return std::nullopt;
}

bool Schedule::Met(Novelty what, std::string_view name, int level) const {
  auto first = FirstLevelOf(what, name);
  // The level of the introduction itself counts as met, and a name that is not introduced is not
  // met at any level.
  return first && *first <= level;
}

std::vector<std::string> Schedule::MetBy(Novelty what, int level) const {
  std::vector<std::string> names;
  for (const Introduction& in : introductions_)
    if (in.what == what && in.level <= level) names.push_back(in.name);
  return names;
}

std::optional<std::string> Schedule::PractisedAt(int level) const {
  // With an element introduced at level 20 and a practice of 3, levels 21 to 23 practise it. Where
  // two such spans overlap, the element introduced earlier is answered.
  for (const Introduction& in : introductions_)
    if (in.what == Novelty::kElement && level > in.level && level <= in.level + practice_) return in.name;
  return std::nullopt;
}

bool Schedule::IsBossLevel(int level) const {
  if (auto in = IntroducedAt(level); in && in->what == Novelty::kBoss) return true;
  // The lower bound is needed because a negative multiple also leaves no remainder: with a first
  // boss at 50 and one every 25, level 25 would match without it.
  return level >= firstBoss_ && (level - firstBoss_) % bossEvery_ == 0;
}

bool Schedule::IsHard(int level) const {
  if (level < hardFrom_ || IsLesson(level)) return false;
  // One level of each block of `hardEvery_`, never the block's first or last, so two hard levels are
  // at least three apart; never where something new comes or is practised.
  const int block = (level - hardFrom_) / hardEvery_, start = hardFrom_ + block * hardEvery_;
  // With hard.from 21 and hard.every 10, block 0 spans 21 to 30 and has eight choices, 22 to 29.
  const int choices = hardEvery_ - 2;
  const int pick = static_cast<int>(Mix(static_cast<uint64_t>(block)) % static_cast<uint64_t>(choices));
  // The search starts at the pick and wraps round: in that block a pick of 6 tries 28, 29 and then
  // 22. The first level without anything new or practised is the block's hard one, whichever level
  // was asked about; if none is free, the block has no hard level.
  for (int k = 0; k < choices; ++k) {
    const int candidate = start + 1 + (pick + k) % choices;
    if (!IntroducedAt(candidate) && !PractisedAt(candidate)) return candidate == level;
  }
  return false;
}

// The first case that fits decides, so the order matters: an opening level keeps the first band
// whatever else it is, and an introduction right after a hard level gets the introduction band,
// not the one for after hard.
Band Schedule::BandOf(int level) const {
  if (level <= firstTo_) return first_;
  if (IsHard(level)) return hard_;
  if (IntroducedAt(level)) return introduction_;
  if (IsHard(level - 1)) return afterHard_;
  // The share of the way runs from 0 at the first level after the opening ones to 1 at the last.
  // With the opening to 20 and 301 levels, level 161 is at 140 / 280 = 0.5, so a course from 70 to
  // 40 has its centre at 55, and a width of 10 gives 50 to 60 before the limits cut it. The test
  // avoids dividing by zero when only one level follows the opening.
  const double t = levels_ > firstTo_ + 1 ? double(level - firstTo_ - 1) / double(levels_ - firstTo_ - 1) : 0;
  const int centre =
      static_cast<int>(ordinaryFrom_ + (ordinaryTo_ - ordinaryFrom_) * std::clamp(t, 0.0, 1.0) + 0.5);
  return Band{std::max(ordinaryLimits_.low, centre - ordinaryWidth_ / 2),
              std::min(ordinaryLimits_.high, centre + ordinaryWidth_ / 2)};
}

std::vector<std::string> Schedule::Faults(const std::vector<std::string>& elements,
                                          const std::vector<std::string>& bosses) const {
  std::vector<std::string> faults;
  for (const Introduction& in : introductions_) {
    // Goals and features get the boss list here too, but the test on the kind below keeps their
    // names from being looked up in it.
    const auto& known = in.what == Novelty::kElement ? elements : bosses;
    if ((in.what == Novelty::kElement || in.what == Novelty::kBoss) &&
        std::ranges::find(known, in.name) == known.end())
      faults.push_back(
          fmt::format("level {}: no {} is called \"{}\"", in.level, NoveltyKey(in.what), in.name));
    if (in.what == Novelty::kBoss && !IsBossLevel(in.level))
      faults.push_back(fmt::format("level {}: the boss {} comes on no boss level", in.level, in.name));
    if (in.level < 1 || in.level > levels_)
      faults.push_back(fmt::format("{} comes at level {}, outside the campaign", in.name, in.level));
    if ((in.what == Novelty::kElement || in.what == Novelty::kBoss) && !IsHand(in.level))
      faults.push_back(
          fmt::format("level {}: the first level of {} is not drawn by hand", in.level, in.name));
  }
  for (const auto& name : bosses)
    if (!FirstLevelOf(Novelty::kBoss, name)) faults.push_back(fmt::format("the boss {} never comes", name));
  // The lessons count as covered, so gaps are measured from their end. With 20 lessons, something
  // new at 35 is in time, while 36 is 16 levels on and reports 21 to 35 as empty. This relies on
  // the introductions being in level order.
  int last = lessons_;
  for (const Introduction& in : introductions_) {
    if (in.level <= lessons_ || in.level > kNewUpTo) continue;
    if (in.level - last > kNewAtLeastEvery)
      faults.push_back(fmt::format("nothing new from level {} to {}", last + 1, in.level - 1));
    last = in.level;
  }
  // No introduction closes the last stretch, so the limit itself already fails: after one at 285,
  // levels 286 to 300 are fifteen without anything new. Campaigns shorter than 300 levels skip
  // this test.
  if (kNewUpTo - last >= kNewAtLeastEvery && levels_ >= kNewUpTo)
    faults.push_back(fmt::format("nothing new from level {} to {}", last + 1, kNewUpTo));
  int lastBoss = 0;
  for (int level = 1; level <= levels_; ++level) {
    if (IsHard(level) && IsHard(level - 1))
      faults.push_back(fmt::format("levels {} and {} are both hard", level - 1, level));
    // Cutting an ordinary band to its limits can leave low above high when its centre lies outside
    // them, which is why an empty band is tested for here.
    if (BandOf(level).low < kLeastBand || BandOf(level).high < BandOf(level).low)
      faults.push_back(fmt::format("level {}: the band {}-{} is below {}% or empty", level, BandOf(level).low,
                                   BandOf(level).high, kLeastBand));
    if (!IsBossLevel(level)) continue;
    // Bosses at 25 and 55 pass; at 25 and 56 the levels 26 to 55 are reported.
    if (lastBoss && level - lastBoss > kBossAbout + kBossSpacingSlack)
      faults.push_back(fmt::format("no boss from level {} to {}", lastBoss + 1, level - 1));
    lastBoss = level;
  }
  int counted = 0;
  for (int e : episodes_) counted += e;
  // Episode puts surplus levels into the last episode without complaint, so a wrong total shows up
  // only here.
  if (counted != levels_)
    faults.push_back(fmt::format("the episodes hold {} levels, not {}", counted, levels_));
  return faults;
}

}  // namespace tool::design
