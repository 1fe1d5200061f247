// What the actions do to the game, as a driver sends them: the touch actions' presses, the texts,
// the taps on the server's own object, the fixed answers, and an advert shown once per request.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "automation/actions.h"
#include "platform/ads/ad_service.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/input/input.h"
#include "runtime/input/pointer_handler.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_input_field.h"
#include "server_fixture.h"
#include "support/expect_errors.h"

// Hears the taps that reach the server's own object.
class TapProbe : public rt::Component, public rt::PointerHandler {
  RT_COMPONENT(TapProbe)
 public:
  // Each call adds one line, in order of arrival, so comparing the whole vector checks the order
  // and the number of calls as well as the places.
  void OnPointerDown(const rt::PointerEventData& e) override { heard.push_back("down " + At(e)); }
  void OnPointerUp(const rt::PointerEventData& e) override { heard.push_back("up " + At(e)); }
  void OnPointerTap(const rt::PointerEventData& e) override { heard.push_back("tap " + At(e)); }
  std::vector<std::string> heard;

 private:
  // The casts drop the fraction, so a press at 5.0, 6.0 is written "5,6".
  static std::string At(const rt::PointerEventData& e) {
    return std::to_string(static_cast<int>(e.position.x)) + "," +
           std::to_string(static_cast<int>(e.position.y));
  }
};
RT_DESCRIBE(TapProbe, rt::Component) {}

namespace automation_test {
namespace {

namespace Promotion = Kestrune::Promotion;

// Tests compare the whole body with this, so the order of the members and the quotes round the 0
// count too.
constexpr const char* kEmpty = R"({"status":"0","value":""})";

// The value is pasted in as it stands, so a caller whose text holds quotes must pass them already
// escaped, as the service tests below do with \".
std::string Ok(const std::string& value) { return R"({"status":"0","value":")" + value + "\"}"; }
std::string Failed(const std::string& value) { return R"({"status":"13","value":")" + value + "\"}"; }

// The four touch actions run in one session, and what each leaves behind is checked three ways:
// the events heard, whether the pointer is held and where it is. The object is bare, as its id
// only has to be one the server can find; the place comes from x and y.
TEST_F(ServerTest, TouchActionsPressMoveAndReleaseWhereTheDriverSays) {
  StartServer();
  const std::string id = std::to_string(rt::Object::Create("Anywhere")->InstanceId());
  std::vector<std::string> heard;
  auto at = [](const rt::PointerEventData& e) {
    return std::to_string(static_cast<int>(e.position.x)) + "," +
           std::to_string(static_cast<int>(e.position.y));
  };
  // The handlers hold references to heard and at, so both are declared before the subscriptions
  // and outlive them.
  auto onDown = rt::Input::PointerDownAnywhere().Subscribe(
      [&](const rt::PointerEventData& e) { heard.push_back("down " + at(e)); });
  auto onUp = rt::Input::PointerUpAnywhere().Subscribe(
      [&](const rt::PointerEventData& e) { heard.push_back("up " + at(e)); });
  // heard is what this one action adds, since the list is emptied before each row; held is the
  // state it leaves for the next row.
  struct Case {
    const char* action;
    int x, y;
    std::vector<std::string> heard;
    bool held;
  };
  // The order matters, because the pointer's state carries over. The move is held only because the
  // row before it pressed, and it adds neither a down nor an up; the last row ends that press at
  // its own place, 70,80, not where it began.
  const std::vector<Case> cases = {
      {"ClickElement", 10, 20, {"down 10,20", "up 10,20"}, false},
      {"TouchDownElement", 30, 40, {"down 30,40"}, true},
      {"TouchMoveElement", 50, 60, {}, true},
      {"TouchUpElement", 70, 80, {"up 70,80"}, false},
  };
  for (const Case& c : cases) {
    heard.clear();
    const std::string params =
        R"({"elementId":")" + id + R"(","x":)" + std::to_string(c.x) + R"(,"y":)" + std::to_string(c.y) + "}";
    EXPECT_EQ(Action(c.action, params).body, kEmpty) << c.action;
    // The answer can come before the input has passed the press on, so the steps must run before
    // anything is compared.
    Step(2);
    EXPECT_EQ(heard, c.heard) << c.action;
    EXPECT_EQ(rt::Input::IsHeld(), c.held) << c.action;
    EXPECT_EQ(rt::Input::PointerPosition(), glm::vec2(c.x, c.y)) << c.action;
  }
  // A press needs an element the driver found; none goes to the game without one.
  heard.clear();
  // Declared after the loop, so the accepted actions above run without it.
  test::ExpectErrors errors;
  for (const char* action : {"ClickElement", "TouchDownElement", "TouchMoveElement", "TouchUpElement"}) {
    // The id is a well-formed positive number just below the 32-bit limit of 2147483647; the test
    // counts on no object having it.
    HttpAnswer a = Action(action, R"({"elementId":"2147483000","x":1,"y":1})");
    EXPECT_NE(a.body.find(R"("status":"13")"), std::string::npos) << action << ": " << a.body;
  }
  // Without these steps a press wrongly queued by a refused action would go unnoticed, as the list
  // would still be empty.
  Step(2);
  EXPECT_TRUE(heard.empty());
}

TEST_F(ServerTest, ComplexTapTapsTheServersOwnObject) {
  StartServer();
  auto* probe = serverObject_->Add<TapProbe>();
  // No elementId is given, unlike with the touch actions, and no step follows: the probe has heard
  // all three events by the time the answer is back.
  EXPECT_EQ(Action("ComplexTapElement", R"({"x":5,"y":6})").body, kEmpty);
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"down 5,6", "up 5,6", "tap 5,6"}));
}

TEST_F(ServerTest, TextsAreSetAppendedReadAndCleared) {
  StartServer();
  rt::Object* title = rt::Object::Create("Title");
  auto* label = title->Add<rt::Label>();
  rt::Object* nameField = rt::Object::Create("Name");
  auto* field = nameField->Add<rt::UiInputField>();
  rt::Object* bare = rt::Object::Create("Bare");
  const std::string labelId = std::to_string(title->InstanceId());
  const std::string fieldId = std::to_string(nameField->InstanceId());
  const std::string bareId = std::to_string(bare->InstanceId());
  // more goes between the closing quote of the id and the brace, so it must be empty or begin with
  // a comma: id 7 with ,"text":"a" gives {"elementId":"7","text":"a"}.
  auto with = [](const std::string& id, const std::string& more = "") {
    return R"({"elementId":")" + id + "\"" + more + "}";
  };
  struct Case {
    std::string action, params, answer;
  };
  // The rows build on each other. "Lagoon" replaces the label's text, " 2" comes without replace
  // and is appended, and the read gives "Lagoon 2". Clearing works on the label but is refused for
  // the input field, though setting and reading accept both; the bare object has neither, so
  // reading it fails with its id in the message.
  const std::vector<Case> cases = {
      {"SetElementText", with(labelId, R"(,"text":"Lagoon","replace":true)"), kEmpty},
      {"SetElementText", with(labelId, R"(,"text":" 2")"), kEmpty},
      {"GetElementText", with(labelId), Ok("Lagoon 2")},
      {"SetElementText", with(fieldId, R"(,"text":"Pebblo","replace":true)"), kEmpty},
      {"GetElementText", with(fieldId), Ok("Pebblo")},
      {"ClearElementText", with(labelId), kEmpty},
      {"GetElementText", with(labelId), Ok("")},
      {"ClearElementText", with(fieldId), Failed("The element has no text label")},
      {"GetElementText", with(bareId), Failed("The element " + bareId + " has no text label or input field")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Action(c.action, c.params).body, c.answer) << c.action << " " << c.params;
  // Read from the components themselves, so the answers are checked against the real state: the
  // refused clear left the field's text alone.
  EXPECT_EQ(label->Text(), "");
  EXPECT_EQ(field->Text(), "Pebblo");
}

TEST_F(ServerTest, FixedAnswersOfTheServiceActions) {
  StartServer();
  // The value is exact in a float, so the two decimals in the answer come from the formatting and
  // not from rounding.
  rt::Prefs::Get().SetFloat("boottime", 1234567.5f);
  // The value is JSON text inside a JSON string, hence the escaped quotes; the number is itself a
  // string with grouped thousands.
  EXPECT_EQ(Action("GetPlatformPerformance").body, Ok(R"({\"boottime\":\"1,234,567.50\"})"));
  EXPECT_EQ(Action("SetTestDevice", R"({"partnerNetwork":"adhub","adhub":"device-1"})").body, kEmpty);
  EXPECT_EQ(Action("GetInterstitialZones").body, kEmpty);
  HttpAnswer profile = Action("GetProfile");
  // The memory figure differs from run to run, so the test asks only that the member is there.
  EXPECT_NE(profile.body.find(R"(\"memory\":)"), std::string::npos) << profile.body;
  // No ad manager runs here: the call shows nothing and answers as it always does.
  EXPECT_EQ(Action("CallAdManagerMethod", R"({"mname":"show_ad","p1":"interstitial","p2":"PlayScene"})").body,
            Ok(R"({\"result\":\"False\"})"));
  // The two mistakes below are told only in the log: the unknown method gets the same answer as
  // show_ad, and the unknown adtype still gets status 0 with an empty value.
  test::ExpectErrors errors;
  EXPECT_EQ(Action("CallAdManagerMethod", R"({"mname":"format_disk"})").body,
            Ok(R"({\"result\":\"False\"})"));
  EXPECT_TRUE(errors.Saw("Unknown method name in AdManagerV4 : format_disk"));
  EXPECT_EQ(Action("AdShow", R"({"adtype":"popup"})").body, kEmpty);
  EXPECT_TRUE(errors.Saw("Unknown adType: popup"));
}

// An advertising service whose interstitials load at once and close when the test says.
struct CountingService : Promotion::AdService {
  // Counted over all views, so it keeps growing from one request to the next.
  int shows = 0;
  int live = 0;                           // views not yet destroyed
  Promotion::AdEvents* latest = nullptr;  // the newest view's events, while it lives

  // A view refers back to its service and changes its counts even while being destroyed, so the
  // service must outlive its views.
  struct View : Promotion::AdView {
    CountingService& service;
    Promotion::AdEvents events;
    bool loaded = false;
    explicit View(CountingService& s) : service(s) { ++service.live; }
    ~View() override {
      --service.live;
      // Cleared only if it still points here. If a second view is made before the first is
      // destroyed, latest already belongs to the second and must stay.
      if (service.latest == &events) service.latest = nullptr;
    }
    // The events are moved into the same member, so the address that latest took when the view was
    // made stays good.
    void Subscribe(Promotion::AdEvents e) override { events = std::move(e); }
    // The callback runs inside this call, and the flag is set first so that a callback that asks
    // IsLoaded or calls Show finds the advert ready.
    void LoadAd(const Promotion::AdRequest&) override {
      loaded = true;
      if (events.loaded) events.loaded();
    }
    bool IsLoaded() const override { return loaded; }
    // Showing uses up the load, and another LoadAd is needed before IsLoaded is true again.
    // Neither opening nor closed is raised here; the test raises them itself.
    void Show() override {
      ++service.shows;
      loaded = false;
    }
    void Hide() override {}
    // Does nothing to the count, so live falls only when the view is really deleted.
    void Destroy() override {}
    std::string MediationAdapterClassName() const override { return {}; }
  };

  void Initialize(std::function<void(std::string)> done) override { done("ready"); }
  std::unique_ptr<Promotion::AdView> CreateBanner(std::string_view, bool) override { return nullptr; }
  std::unique_ptr<Promotion::AdView> CreateInterstitial(std::string_view) override {
    auto v = std::make_unique<View>(*this);
    // The events lie in the view on the heap, so the pointer still holds after the unique_ptr is
    // handed to the caller.
    latest = &v->events;
    return v;
  }
  std::shared_ptr<Promotion::AdView> RewardedVideo() override { return nullptr; }
  void SetApplicationVolume(float) override {}
  void SetApplicationMuted(bool) override {}
};

// Installs a service for one test, and takes it away however the test ends.
struct InstalledService {
  // Made before the constructor's body runs, so Install gets a finished service.
  std::shared_ptr<CountingService> service = std::make_shared<CountingService>();
  InstalledService() { Promotion::AdService::Install(service); }
  ~InstalledService() { Promotion::AdService::Install(nullptr); }
};

TEST_F(ServerTest, AnInterstitialShowsOncePerRequest) {
  InstalledService installed;
  CountingService& service = *installed.service;
  StartServer();
  // The second round shows that the first left nothing behind that blocks or doubles a show: the
  // count must be 1, then 2.
  for (int request = 1; request <= 2; ++request) {
    EXPECT_EQ(Action("AdShow", R"({"adtype":"interstitial","network":"adhub","key1":"unit-1"})").body,
              kEmpty);
    Step(3);
    EXPECT_EQ(service.shows, request) << "request " << request;
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(service.latest, nullptr);
    // This refers into the view, which is gone after the steps below, so it must not be used past
    // them.
    Promotion::AdEvents& shown = *service.latest;
    shown.opening();
    shown.closed();
    // The close loads the unit again with the load callback it keeps; that load shows nothing,
    // and the unit goes with its view.
    Step(3);
    // A show on the reload would make this 2 in the first round.
    EXPECT_EQ(service.shows, request) << "request " << request;
    EXPECT_EQ(service.live, 0) << "request " << request;
  }
}

// The listener makes the action when the request comes in; the list is looked up only when it
// runs on the main thread, so a server found then is the one that answers.
TEST_F(ServerTest, TheCommandListIsLookedUpWhenTheActionRuns) {
  const auto& table = Automation::ActionTable();
  auto kind = std::find_if(table.begin(), table.end(),
                           [](const Automation::ActionKind& k) { return k.name == "GetServerCommandList"; });
  ASSERT_NE(kind, table.end());
  // Made before StartServer on purpose: a list looked up at this point would find no server. The
  // action needs no parameters, so an empty map will do.
  std::unique_ptr<Automation::JobRequest> request = kind->make(rt::Value(rt::Value::Map{}));
  StartServer();
  std::optional<Automation::Reply> reply = request->Process();
  ASSERT_TRUE(reply);
  const std::string text = reply->ToJson();
  // This fixes three names as neighbours in this order, with their separators, and leaves the rest
  // of the list free.
  EXPECT_NE(text.find("AdShow, CallAdManagerMethod, CallStatic, "), std::string::npos) << text;
  EXPECT_NE(text.find("TouchUpElement, "), std::string::npos) << text;
}

}  // namespace
}  // namespace automation_test
