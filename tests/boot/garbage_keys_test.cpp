// Every key the game keeps in its store, in turn, holds garbage when the program starts: text where a
// number was, a number where text was, an extreme number, a value that is no number. The game must
// start, reach the lobby from the title, and keep every other key as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <variant>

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

struct Garbage {
  const char* name;
  Value value;
};

const Garbage kGarbage[] = {
    {"broken text", std::string("\xff\xfe{\"coin\":[1,\x01 \\u00")},
    {"an extreme number", INT_MIN},
    {"no number", std::numeric_limits<float>::quiet_NaN()},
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
    spoiled[key] = g.value;
    // The game may report what it could not read; it must not stop for it.
    test::ExpectErrors reported;
    EXPECT_TRUE(RestartOn(spoiled)) << "the lobby did not come; at " << SceneName();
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
