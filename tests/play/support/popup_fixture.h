#pragma once
/// A framework scene that holds the play screen's six popups (with the children and references
/// that their templates give them) and stand-ins for the popups that other parts of the game
/// supply, on a fresh game with a wallet, a level set of 40 levels and its game record.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/video_ads.h"

namespace Data {
class Level;
}
namespace rt {
class Object;
}

namespace test {

class PopupTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// The level of that global index (1 to 40).
  static Data::Level* Level(int globalIndex);
  /// Opens the popup and lets its show run.
  void Open(const std::string& name, std::any param = {});
  /// What the last close of that popup handed back, and how many closes came.
  std::any result;
  int closes = 0;
  /// The rewarded video the popups may offer; none is ready until a test says so.
  std::unique_ptr<test::VideoAds> videos;

  static void For(double seconds) { Step(static_cast<int>(seconds * 60) + 1); }
  static rt::Object* Find(const std::string& path);
  static std::string Text(const std::string& path);
  static bool Shown(const std::string& path);
  static std::string TopPopup();
  static void SetCount(const std::string& item, int n);
  static int Count(const std::string& item);
  /// Names of the stand-in popups opened, in order, with what they were given.
  static std::vector<std::string>& Opened();
  static std::vector<std::any>& OpenedWith();

  template <typename T>
  static T& Handler(const std::string& popup) {
    return *Find("PopupWnd/" + popup)->template Get<T>();
  }
  template <typename T>
  T Result() const {
    return std::any_cast<T>(result);
  }

 private:
  std::string root_, oldRoot_;
};

}  // namespace test
