#include "tutorial/tutorial_script.h"

#include <array>
#include <charconv>
#include <utility>

#include "runtime/assets/resources.h"
#include "runtime/core/log.h"
#include "runtime/core/value.h"

namespace {

constexpr int kBoardSide = 9;

constexpr std::array<std::pair<const char*, HAND_DIR>, 7> kHands{{{"none", HAND_DIR::NONE},
                                                                  {"up", HAND_DIR::UP},
                                                                  {"right", HAND_DIR::RIGHT},
                                                                  {"down", HAND_DIR::DOWN},
                                                                  {"left", HAND_DIR::LEFT},
                                                                  {"wiggle", HAND_DIR::WIGGLE},
                                                                  {"rest", HAND_DIR::REST}}};

std::string Where(const rt::Value& v) { return v.Where().ToString(); }

std::optional<float> Number(const rt::Value* v) {
  if (!v) return std::nullopt;
  if (auto n = v->AsNumber()) return static_cast<float>(*n);
  return std::nullopt;
}

std::optional<TutorialPlacement> PlacementOf(const rt::Value* v) {
  if (!v) return TutorialPlacement{};
  if (auto s = v->AsString()) return TutorialPlacement::Parse(*s);
  if (auto n = Number(v)) return TutorialPlacement{*n, 0.0f};
  return std::nullopt;
}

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

bool Fail(const rt::Value& v, const std::string& id, const char* what) {
  rt::log::Error("{}: tutorial script \"{}\": {}", Where(v), id, what);
  return false;
}

bool ParsePhase(const rt::Value& v, const std::string& id, TutorialPhaseRow& row) {
  if (!v.AsMap()) return Fail(v, id, "a phase is a map");
  if (const rt::Value* cells = v.Find("cells")) {
    auto pts = Ints(cells);
    if (!pts || pts->empty() || pts->size() % 2 != 0) return Fail(v, id, "cells are x, y pairs");
    for (std::size_t i = 0; i < pts->size(); i += 2) {
      const int x = (*pts)[i], y = (*pts)[i + 1];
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
    for (const rt::Value* b : {bar->Find("buttons")})
      if (b && b->AsList())
        for (const rt::Value& name : *b->AsList()) {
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
    auto x = bar->Find("x") ? Number(bar->Find("x")) : std::optional<float>(0.0f);
    if (!y || !x) return Fail(v, id, "bar y is a placement and x a number");
    row.bar.y = *y;
    row.bar.offsetX = *x;
  }
  if (const rt::Value* f = v.Find("font")) {
    row.fontSize = Number(f);
    if (!row.fontSize) return Fail(v, id, "font is a number");
  }
  const rt::Value* text = v.Find("text");
  if (!text || !text->AsString()) return Fail(v, id, "a phase has a text key");
  row.textKey = *text->AsString();
  auto ty = PlacementOf(v.Find("textY"));
  if (!ty) return Fail(v, id, "textY is a placement");
  row.textY = *ty;
  return true;
}

std::optional<TutorialScript> ParseScript(const std::string& id, const rt::Value& v) {
  TutorialScript s;
  s.id = id;
  if (!v.AsMap()) return Fail(v, id, "a script is a map"), std::nullopt;
  const std::string kind = v.Find("kind") ? v.Find("kind")->AsString().value_or("") : "";
  if (kind == "move")
    s.kind = TutorialScript::KIND::MOVE;
  else if (kind == "look")
    s.kind = TutorialScript::KIND::LOOK;
  else if (kind == "booster")
    s.kind = TutorialScript::KIND::BOOSTER;
  else
    return Fail(v, id, "kind is move, look or booster"), std::nullopt;
  if (s.kind == TutorialScript::KIND::BOOSTER) {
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

std::optional<std::map<std::string, TutorialScript>>& Loaded() {
  static std::optional<std::map<std::string, TutorialScript>> scripts;
  return scripts;
}

}  // namespace

std::optional<TutorialPlacement> TutorialPlacement::Parse(const std::string& text) {
  TutorialPlacement out;
  std::string s;
  for (char c : text)
    if (c != ' ') s += c;
  if (s.empty()) return std::nullopt;
  std::size_t i = 0;
  bool any = false;
  while (i < s.size()) {
    float sign = 1.0f;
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
      if (ec != std::errc{} || end == s.data() + i) return std::nullopt;
      out.value += sign * n;
      i = static_cast<std::size_t>(end - s.data());
    }
    any = true;
  }
  return out;
}

std::map<std::string, TutorialScript> TutorialScripts::Parse(const rt::Value& file) {
  std::map<std::string, TutorialScript> out;
  if (!file.AsMap()) {
    rt::log::Error("{}: the tutorial scripts are a map of id to script", Where(file));
    return out;
  }
  for (const auto& [id, v] : *file.AsMap())
    if (auto s = ParseScript(id, v)) out.emplace(id, std::move(*s));
  return out;
}

const TutorialScript* TutorialScripts::Find(const std::string& id) {
  if (!Loaded()) {
    const rt::Value* v = rt::Resources::LoadValue(kFile);
    Loaded() = v ? Parse(*v) : std::map<std::string, TutorialScript>{};
  }
  auto it = Loaded()->find(id);
  return it == Loaded()->end() ? nullptr : &it->second;
}

void TutorialScripts::Reset() { Loaded().reset(); }
