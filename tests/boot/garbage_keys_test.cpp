// Every key the game keeps in its store, in turn, holds garbage when the program starts: garbage of
// the key's own type (broken text, JSON of the wrong shape or with its names holding the wrong types,
// extreme numbers, a value that is no number), and a value of another type. The game must start,
// reach the lobby from the title and keep every other key as it was; what it could not read it may
// warn of, but it logs no error (but the two its design asks for) and fails no assertion.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/scene/scene.h"
#include "boot/title_fixture.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/wallet.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"
#include "runtime/store/prefs.h"
#include "support/expect_errors.h"

namespace boot_test {
namespace {

using Value = std::variant<int, float, std::string>;
using Store = std::map<std::string, Value>;

constexpr const char* kNoString = "\x01(no string)";
constexpr int kNoInt = INT_MIN + 17;
constexpr const char* kAlarmRecords = "KX_ALARM_";

/// The store's keys with their typed values.
Store Read() {
  Store out;
  rt::PrefStore& prefs = rt::Prefs::Get();
  for (const std::string& key : prefs.KeysWithPrefix("")) {
    if (std::string s = prefs.GetString(key, kNoString); s != kNoString)
      out[key] = s;
    else if (int i = prefs.GetInt(key, kNoInt); i != kNoInt)
      out[key] = i;
    else
      out[key] = prefs.GetFloat(key, 0.0f);
  }
  return out;
}

void Write(const Store& store) {
  rt::PrefStore& prefs = rt::Prefs::Get();
  prefs.DeleteAll();
  for (const auto& [key, value] : store) {
    if (const int* i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) prefs.SetString(key, *s);
  }
}

std::string Show(const Value& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return std::to_string(*f) + "f";
  return "\"" + std::get<std::string>(v) + "\"";
}

bool Same(const Value& a, const Value& b) {
  const float* fa = std::get_if<float>(&a);
  const float* fb = std::get_if<float>(&b);
  if (fa && fb && std::isnan(*fa) && std::isnan(*fb)) return true;
  return a == b;
}

/// JSON of another kind in each place: a number where text was, a list where a number was, and so on.
nlohmann::json OtherTypes(const nlohmann::json& v) {
  if (v.is_object() || v.is_array()) {
    nlohmann::json out = v;
    for (auto& member : out) member = OtherTypes(member);
    return out.empty() ? nlohmann::json(nullptr) : out;
  }
  if (v.is_number()) return "seven";
  if (v.is_string()) return nlohmann::json::array();
  if (v.is_boolean()) return nlohmann::json::object({{"b", 1}});
  return 1.5;
}

std::string WrongShape(const std::string& text) {
  nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
  if (v.is_array()) return R"({"0":[null],"coin":{"count":"many"}})";
  if (v.is_object()) return R"([{"x":null},7,"y",[[]]])";
  return R"({"k":[1,2,{"deep":[true]}]})";
}

std::string RightNamesWrongTypes(const std::string& text) {
  nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
  return v.is_discarded() ? "null" : OtherTypes(v).dump();
}

/// The two keys whose unreadable values the game's design has it report as error lines (or, for a
/// zone list that reads as none, a failed assertion), with the line's start; every other unreadable
/// value is at most a warning.
bool Prescribed(const std::string& key, const std::string& line) {
  const std::pair<const char*, const char*> prescribed[] = {
      {"Profile.userLv", "Profile.SetUserLv out of range set to default : "},
      {"InterstitialZone", "Promotion.UpdateZoneListByPrefs JsonError : "},
      {"InterstitialZone", "[ASSERT]_Configuration.LoadZoneList_zone_is_null_or_empty!!"},
  };
  for (const auto& [k, start] : prescribed)
    if (key == k && line.starts_with(start)) return true;
  return false;
}

/// One kind of garbage: what each typed value turns into.
struct Garbage {
  const char* name;
  std::function<Value(const Value&)> spoil;
};

/// Shown by its name, so the test names stay the same from one build to the next.
void PrintTo(const Garbage& g, std::ostream* out) { *out << g.name; }

Value ByType(const Value& v, std::function<std::string(const std::string&)> text, int i, float f) {
  if (const std::string* s = std::get_if<std::string>(&v)) return text(*s);
  if (std::holds_alternative<int>(v)) return i;
  return f;
}

const Garbage kGarbage[] = {
    {"broken text or extreme numbers",
     [](const Value& v) {
       return ByType(
           v, [](const std::string&) { return std::string("\xff\xfe{\"coin\":[1,\x01 \\u00"); }, INT_MIN,
           std::numeric_limits<float>::quiet_NaN());
     }},
    {"JSON of the wrong shape or the other extremes",
     [](const Value& v) { return ByType(v, WrongShape, INT_MAX, std::numeric_limits<float>::infinity()); }},
    {"the right names holding the wrong types",
     [](const Value& v) { return ByType(v, RightNamesWrongTypes, -1, -1e30f); }},
    {"a value of another type",
     [](const Value& v) -> Value {
       if (std::holds_alternative<std::string>(v)) return 7;
       return std::string("7 and a half");
     }},
};

class GarbageKeys : public TitleTest, public testing::WithParamInterface<Garbage> {
 protected:
  static rt::Object* Find(const std::string& path) {
    const size_t slash = path.find('/');
    for (rt::Object* root : rt::Engine::Roots())
      if (root->Name() == path.substr(0, slash) && !root->IsDestroying())
        return slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
    return nullptr;
  }
  static std::string SceneName() {
    rt::Object* scene = Scene::CurrentScene();
    return scene ? scene->Name() : std::string();
  }
  void Tap(rt::Object* target) {
    ASSERT_NE(target, nullptr);
    rt::Camera* cam = Scene::FindCameraForObject(target);
    ASSERT_NE(cam, nullptr);
    const glm::vec2 at = cam->WorldToScreen(target->Position());
    rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, at});
    For(0.1);
    rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, at});
    For(0.1);
  }
  /// From the program's start to the lobby, as a player: the consent form if it is asked again, the
  /// title's start. False when the lobby did not come.
  bool StartToLobby() {
    Enter();
    if (rt::Object* dialog = Scene::CurrentPopup(); dialog && dialog->Find("Panel/Start")) {
      for (const char* toggle : {"Panel/Terms", "Panel/Privacy"})
        if (rt::Object* t = dialog->Find(toggle)) Tap(t);
      Tap(dialog->Find("Panel/Start"));
      For(1.0);
    }
    rt::Object* start = Find("GameScene/Title/Form/Start");
    if (!start) return false;
    Tap(start);
    for (int i = 0; i < 600 && !(SceneName() == "WorldMapScene" && !Scene::IsChangingEngineScene()); ++i)
      Step();
    For(1.5);
    return SceneName() == "WorldMapScene";
  }
  /// Quits, and starts the program again on the store as `store` has it.
  bool RestartOn(const Store& store) {
    RestartProgram();
    Write(store);
    return StartToLobby();
  }
};

TEST_P(GarbageKeys, EachKeyInTurnHoldsItAndTheGameStartsAndKeepsTheRest) {
  const Garbage& g = GetParam();
  // A player some way in: consent given, a few levels cleared, coins and boosters bought.
  ASSERT_TRUE(StartToLobby());
  Data::Root* set = DataContainer<Data::Root>::Data();
  ASSERT_NE(set, nullptr);
  ASSERT_NE(set->currentTheme, nullptr);
  for (int i = 0; i < 5; ++i) {
    Data::Level* level = set->currentTheme->LevelAt(i);
    level->record().Cleared = true;
    level->record().Grade = 2;
    level->SaveContext();
  }
  for (const char* id : {"coin", "extra_move", "hammer", "bomb_lollipop"})
    Kestrune::Wallet::Gain(id, 7, "test");
  Kestrune::Wallet::Save();
  For(0.5);
  const Store saved = Read();
  ASSERT_GT(saved.size(), 10u) << "the game keeps its state under keys";

  // What a start on the untouched store leaves as it was.
  ASSERT_TRUE(RestartOn(saved));
  const Store normal = Read();
  std::vector<std::string> kept;
  for (const auto& [key, value] : saved)
    if (auto it = normal.find(key); it != normal.end() && Same(it->second, value)) kept.push_back(key);
  ASSERT_FALSE(kept.empty());

  for (const auto& [key, value] : saved) {
    SCOPED_TRACE(key + " holding " + g.name);
    Store spoiled = saved;
    spoiled[key] = g.spoil(value);
    // The game may warn of what it could not read; it must not stop for it, nor call it an error.
    test::ExpectErrors reported;
    EXPECT_TRUE(RestartOn(spoiled)) << "the lobby did not come; at " << SceneName();
    for (const std::string& line : reported.Errors())
      if (!Prescribed(key, line)) ADD_FAILURE() << "an error line: " << line;
    const Store after = Read();
    for (const std::string& other : kept) {
      if (other == key) continue;
      // The notifications' request codes are handed out afresh at each start, lowest free first;
      // with one record unreadable its old code stays taken, and the later ones move up by one.
      if (key.starts_with(kAlarmRecords) && other.starts_with(kAlarmRecords)) continue;
      auto it = after.find(other);
      EXPECT_TRUE(it != after.end() && Same(it->second, saved.at(other)))
          << other << " was " << Show(saved.at(other)) << ", now "
          << (it == after.end() ? std::string("gone") : Show(it->second));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, GarbageKeys, testing::ValuesIn(kGarbage),
                         [](const testing::TestParamInfo<Garbage>& info) {
                           std::string name;
                           for (char c : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace boot_test
