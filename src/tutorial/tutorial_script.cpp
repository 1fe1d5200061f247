/*
 * Turns the value tree of the tutorial files into TutorialScript records and serves them by id
 * from a cache. The first TutorialScripts::Find fills that cache: it parses the main file, then
 * the second one with the first one's scripts at hand for copies. Parse sends each entry that
 * copies nothing through ParseScript, which calls ParsePhase for each phase, and makes the copies
 * afterwards. An empty optional or a false return from a parser means refused input, and one
 * refused phase drops its whole script while the others go on. Pointers from Find hold until
 * Reset.
 */
#include "tutorial/tutorial_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "runtime/assets/resources.h"
#include "runtime/core/log.h"
#include "runtime/core/value.h"

namespace {

constexpr int kBoardSide = 9;

// The names a phase may write under `hand`. The error text in ParsePhase spells out the same
// names, so a new entry here needs a change there too.
constexpr std::array<std::pair<const char*, HAND_DIR>, 7> kHands{{{"none", HAND_DIR::NONE},
                                                                  {"up", HAND_DIR::UP},
                                                                  {"right", HAND_DIR::RIGHT},
                                                                  {"down", HAND_DIR::DOWN},
                                                                  {"left", HAND_DIR::LEFT},
                                                                  {"wiggle", HAND_DIR::WIGGLE},
                                                                  {"rest", HAND_DIR::REST}}};

std::string Where(const rt::Value& v) { return v.Where().ToString(); }

// An absent value and one that is not a number both give nullopt, so a caller that allows absence
// tests for it before calling.
std::optional<float> Number(const rt::Value* v) {
  if (!v) return std::nullopt;
  if (auto n = v->AsNumber()) return static_cast<float>(*n);
  return std::nullopt;
}

// An absent value is a placement of zero, not an error. A plain 3 ends up as value 3 with no share
// of d whether it arrives as a string or as a number.
std::optional<TutorialPlacement> PlacementOf(const rt::Value* v) {
  if (!v) return TutorialPlacement{};
  if (auto s = v->AsString()) return TutorialPlacement::Parse(*s);
  if (auto n = Number(v)) return TutorialPlacement{*n, 0.0f};
  return std::nullopt;
}

// One element that is no integer refuses the whole list. An empty list is a valid, empty result,
// so a caller that needs elements checks for that itself.
std::optional<std::vector<int>> Ints(const rt::Value* v) {
  if (!v || !v->AsList()) return std::nullopt;
  std::vector<int> out;
  for (const rt::Value& e : *v->AsList()) {
    auto n = e.AsInt();
    if (!n) return std::nullopt;
    out.push_back(static_cast<int>(*n));
  }
  return out;
}

// Returns false so that a caller can log and leave in one statement. Callers that return an
// optional put it before a comma, which drops the false and yields nullopt.
bool Fail(const rt::Value& v, const std::string& id, const char* what) {
  rt::log::Error("{}: tutorial script \"{}\": {}", Where(v), id, what);
  return false;
}

// Fills `row` as it goes, so after a false return the row is half written and has to be thrown
// away, as ParseScript does. Errors carry the position of the phase, not of the field at fault.
bool ParsePhase(const rt::Value& v, const std::string& id, TutorialPhaseRow& row) {
  if (!v.AsMap()) return Fail(v, id, "a phase is a map");
  // With both keys present `cells` wins and `focus` is not read.
  if (const rt::Value* cells = v.Find("cells")) {
    auto pts = Ints(cells);
    // The even length is what keeps `i + 1` in range below: [4, 4, 5, 4] becomes the cells (4, 4)
    // and (5, 4), while three numbers are refused.
    if (!pts || pts->empty() || pts->size() % 2 != 0) return Fail(v, id, "cells are x, y pairs");
    for (std::size_t i = 0; i < pts->size(); i += 2) {
      const int x = (*pts)[i], y = (*pts)[i + 1];
      // Valid coordinates run from 0 to 8 on both axes.
      if (x < 0 || y < 0 || x >= kBoardSide || y >= kBoardSide)
        return Fail(v, id, "a cell lies off the board");
      row.cells.push_back({x, y});
    }
  } else if (const rt::Value* focus = v.Find("focus")) {
    auto name = focus->AsString();
    if (!name || name->empty()) return Fail(v, id, "focus names a scene object");
    row.focus.push_back(*name);
  } else {
    return Fail(v, id, "a phase has cells or a focus");
  }
  // "all" leaves `movable` unset, the same as leaving the key out. An empty list is kept as an
  // empty list, which is a different value from unset.
  if (const rt::Value* m = v.Find("movable"); m && !(m->AsString() && *m->AsString() == "all")) {
    row.movable = Ints(m);
    if (!row.movable) return Fail(v, id, "movable is a list of positions or \"all\"");
  }
  if (const rt::Value* p = v.Find("pivot")) {
    auto n = p->AsInt();
    if (!n) return Fail(v, id, "pivot is a position");
    row.pivot = static_cast<int>(*n);
  }
  if (const rt::Value* h = v.Find("hand")) {
    auto s = h->AsString();
    // Stays false for a value that is not a string as well as for an unknown name, so both end in
    // the same error.
    bool found = false;
    for (const auto& [name, dir] : kHands)
      if (s && *s == name) row.hand = dir, found = true;
    if (!found) return Fail(v, id, "hand is none, up, right, down, left, wiggle or rest");
  }
  if (const rt::Value* t = v.Find("touch")) {
    auto b = t->AsBool();
    if (!b) return Fail(v, id, "touch is true or false");
    row.touchOnTarget = *b;
  }
  if (const rt::Value* bar = v.Find("bar")) {
    if (!bar->AsMap()) return Fail(v, id, "bar is a map");
    // Without a list of buttons the three flags keep their default, false.
    for (const rt::Value* b : {bar->Find("buttons")})
      if (b && b->AsList())
        for (const rt::Value& name : *b->AsList()) {
          // An entry that is not a string turns into "", matches no button and is refused with the
          // unknown names.
          const std::string n = name.AsString().value_or("");
          if (n == "skip")
            row.bar.skip = true;
          else if (n == "next")
            row.bar.next = true;
          else if (n == "done")
            row.bar.done = true;
          else
            return Fail(v, id, "a button is skip, next or done");
        }
    auto y = PlacementOf(bar->Find("y"));
    // Number gives nullopt for an absent value, which the next check would take for an error, so a
    // missing x gets its zero here. A missing y gets it inside PlacementOf.
    auto x = bar->Find("x") ? Number(bar->Find("x")) : std::optional<float>(0.0f);
    if (!y || !x) return Fail(v, id, "bar y is a placement and x a number");
    row.bar.y = *y;
    row.bar.offsetX = *x;
  }
  if (const rt::Value* f = v.Find("font")) {
    row.fontSize = Number(f);
    if (!row.fontSize) return Fail(v, id, "font is a number");
  }
  // A string under `literal` wins over `text`; the flag tells later readers that `textKey` holds
  // the words themselves and no key.
  if (const rt::Value* said = v.Find("literal"); said && said->AsString()) {
    row.textKey = *said->AsString();
    row.literal = true;
  } else if (const rt::Value* text = v.Find("text"); text && text->AsString()) {
    row.textKey = *text->AsString();
  } else {
    return Fail(v, id, "a phase has a text key or a literal");
  }
  if (const rt::Value* w = v.Find("wait")) {
    auto seconds = Number(w);
    if (!seconds || *seconds < 0.0f) return Fail(v, id, "wait is a number of seconds");
    row.waitBefore = *seconds;
  }
  auto ty = PlacementOf(v.Find("textY"));
  if (!ty) return Fail(v, id, "textY is a placement");
  row.textY = *ty;
  return true;
}

// The error text in ParseScript lists these names too; keep the two in step.
constexpr std::array<std::pair<const char*, TutorialScript::KIND>, 5> kKinds{
    {{"move", TutorialScript::KIND::MOVE},
     {"look", TutorialScript::KIND::LOOK},
     {"booster", TutorialScript::KIND::BOOSTER},
     {"message", TutorialScript::KIND::MESSAGE},
     {"reward", TutorialScript::KIND::REWARD}}};

// Logs nothing itself: ParseScript reports a nullopt. The first four fields are required, while a
// title or description that is absent or no string becomes empty.
std::optional<TutorialRewardGift> ParseReward(const rt::Value* r) {
  if (!r || !r->AsMap()) return std::nullopt;
  TutorialRewardGift g;
  const rt::Value *unlock = r->Find("unlock"), *type = r->Find("type"), *count = r->Find("count"),
                  *then = r->Find("then");
  if (!unlock || !unlock->AsString() || !type || !type->AsInt() || !count || !count->AsInt() || !then ||
      !then->AsString())
    return std::nullopt;
  g.unlock = *unlock->AsString();
  g.type = static_cast<int>(*type->AsInt());
  g.count = static_cast<int>(*count->AsInt());
  g.then = *then->AsString();
  if (const rt::Value* t = r->Find("title")) g.title = t->AsString().value_or("");
  if (const rt::Value* d = r->Find("description")) g.description = d->AsString().value_or("");
  return g;
}

/// The script-wide switches every kind may carry; false after logging a bad one.
bool ParseSwitches(const rt::Value& v, const std::string& id, TutorialScript& s) {
  if (const rt::Value* w = v.Find("wait")) {
    auto seconds = Number(w);
    if (!seconds || *seconds < 0.0f) return Fail(v, id, "wait is a number of seconds");
    s.waitBefore = *seconds;
  }
  // Each name is paired with the address of its field so that both switches share one check. An
  // absent key leaves the default of the struct: `enter` true, `goalPanelMask` false.
  for (auto [name, flag] : {std::pair{"enter", &s.enter}, std::pair{"goalPanelMask", &s.goalPanelMask}})
    if (const rt::Value* b = v.Find(name)) {
      if (!b->AsBool()) return Fail(v, id, "enter and goalPanelMask are true or false");
      *flag = *b->AsBool();
    }
  return true;
}

std::optional<TutorialScript> ParseScript(const std::string& id, const rt::Value& v) {
  TutorialScript s;
  s.id = id;
  if (!v.AsMap()) return Fail(v, id, "a script is a map"), std::nullopt;
  // A missing kind, or one that is no string, becomes "", which is in no row of the table and so
  // is refused below.
  const std::string kind = v.Find("kind") ? v.Find("kind")->AsString().value_or("") : "";
  const auto known = std::ranges::find_if(kKinds, [&kind](const auto& k) { return kind == k.first; });
  if (known == kKinds.end())
    return Fail(v, id, "kind is move, look, booster, message or reward"), std::nullopt;
  s.kind = known->second;
  // Has to come before the early returns, so that messages and rewards get their wait as well, and
  // before the booster check, which reads `enter`.
  if (!ParseSwitches(v, id, s)) return std::nullopt;
  if (s.kind == TutorialScript::KIND::MESSAGE) {
    const rt::Value* said = v.Find("literal");
    // Unlike in a phase, a `literal` that is not a string does not fall back to `text`: the
    // message is refused.
    const rt::Value* text = said ? said : v.Find("text");
    if (!text || !text->AsString()) return Fail(v, id, "a message has a text key or a literal"), std::nullopt;
    s.message = *text->AsString();
    s.literal = said != nullptr;
    return s;
  }
  // Messages and rewards return before the phases are looked at, so neither needs any.
  if (s.kind == TutorialScript::KIND::REWARD) {
    s.reward = ParseReward(v.Find("reward"));
    if (!s.reward) return Fail(v, id, "a reward names unlock, type, count and then"), std::nullopt;
    return s;
  }
  // A booster lesson that goes on from another one's (which gave the booster) grants nothing.
  if (s.kind == TutorialScript::KIND::BOOSTER && (s.enter || v.Find("grant"))) {
    // A lesson with `enter: false` and no grant skips this block. With `enter: false` and a grant
    // it still comes here, and the grant must name both item and unlock.
    const rt::Value* g = v.Find("grant");
    const rt::Value* w = g ? g->Find("item") : nullptr;
    const rt::Value* u = g ? g->Find("unlock") : nullptr;
    if (!w || !u || !w->AsString() || !u->AsString())
      return Fail(v, id, "a booster lesson grants an item"), std::nullopt;
    s.grant = TutorialBoosterGrant{*w->AsString(), *u->AsString()};
  }
  const rt::Value* phases = v.Find("phases");
  if (!phases || !phases->AsList() || phases->AsList()->empty())
    return Fail(v, id, "no phases"), std::nullopt;
  for (const rt::Value& p : *phases->AsList()) {
    TutorialPhaseRow row;
    if (!ParsePhase(p, id, row)) return std::nullopt;
    s.phases.push_back(std::move(row));
  }
  return s;
}

// Unset means not read yet; an empty map means read and found empty, so Find does not go back to
// the files for it. The reference lets Find and Reset change the one static.
std::optional<std::map<std::string, TutorialScript>>& Loaded() {
  static std::optional<std::map<std::string, TutorialScript>> scripts;
  return scripts;
}

}  // namespace

// Adds up signed terms from left to right. "0.8 - d" gives value 0.8 and perBound -1, so At(3) is
// -2.2; "d + d" would give perBound 2.
std::optional<TutorialPlacement> TutorialPlacement::Parse(const std::string& text) {
  TutorialPlacement out;
  std::string s;
  // Blanks go before the scan, so "1 2" reads as 12.
  for (char c : text)
    if (c != ' ') s += c;
  if (s.empty()) return std::nullopt;
  std::size_t i = 0;
  bool any = false;
  while (i < s.size()) {
    float sign = 1.0f;
    // The sign is taken off here because from_chars accepts no leading plus. The first term may
    // lack one, later terms may not: "2d" stops at the d and is refused.
    if (s[i] == '+' || s[i] == '-') {
      sign = s[i] == '-' ? -1.0f : 1.0f;
      ++i;
    } else if (any) {
      return std::nullopt;
    }
    if (i < s.size() && s[i] == 'd') {
      out.perBound += sign;
      ++i;
    } else {
      float n = 0.0f;
      auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), n);
      // A sign with nothing after it, as in "3 -", reaches from_chars with an empty range and is
      // refused here.
      if (ec != std::errc{} || end == s.data() + i) return std::nullopt;
      out.value += sign * n;
      // The scan goes on at the first character the number did not use.
      i = static_cast<std::size_t>(end - s.data());
    }
    any = true;
  }
  return out;
}

std::map<std::string, TutorialScript> TutorialScripts::Parse(
    const rt::Value& file, const std::map<std::string, TutorialScript>& earlier) {
  std::map<std::string, TutorialScript> out;
  if (!file.AsMap()) {
    rt::log::Error("{}: the tutorial scripts are a map of id to script", Where(file));
    return out;
  }
  // Copies wait for a second pass because their original may come later in the map.
  std::vector<std::pair<std::string, const rt::Value*>> copies;
  for (const auto& [id, v] : *file.AsMap()) {
    if (const rt::Value* same = v.Find("same"); same && same->AsString()) {
      copies.emplace_back(id, &v);
      continue;
    }
    if (auto s = ParseScript(id, v)) out.emplace(id, std::move(*s));
  }
  // A copy is of a script written out in full, never of another copy.
  for (const auto& [id, v] : copies) {
    const std::string original = *v->Find("same")->AsString();
    const TutorialScript* from = nullptr;
    // This file is searched before `earlier`, so its own script wins when both have the id.
    if (auto it = out.find(original); it != out.end())
      from = &it->second;
    else if (auto e = earlier.find(original); e != earlier.end())
      from = &e->second;
    if (!from) {
      Fail(*v, id, "same names no script written out in full");
      continue;
    }
    // Everything but the id comes from the original; other keys written beside `same` are not
    // read.
    TutorialScript copy = *from;
    copy.id = id;
    out.emplace(id, std::move(copy));
  }
  return out;
}

const TutorialScript* TutorialScripts::Find(const std::string& id) {
  if (!Loaded()) {
    // Filled completely before it is moved into the cache. On an id present in both files the
    // entry of the main file stays and the other is logged.
    std::map<std::string, TutorialScript> all;
    if (const rt::Value* v = rt::Resources::LoadValue(kFile)) all = Parse(*v);
    // The lessons that no level starts may be left out of a set of assets; those in use may not.
    if (const rt::Value* v =
            rt::Resources::Exists(kOtherFile) ? rt::Resources::LoadValue(kOtherFile) : nullptr)
      for (auto& [other, script] : Parse(*v, all))
        if (!all.emplace(other, std::move(script)).second)
          rt::log::Error("{}: tutorial script \"{}\" is written twice", kOtherFile, other);
    Loaded() = std::move(all);
  }
  auto it = Loaded()->find(id);
  return it == Loaded()->end() ? nullptr : &it->second;
}

// The next Find reads the files again. Pointers handed out earlier dangle from here on.
void TutorialScripts::Reset() { Loaded().reset(); }
