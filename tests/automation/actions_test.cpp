// The actions as a driver sends them: finding elements, the long press held over frames, and the
// fixed table behind the static calls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/debugger.h"
#include "automation/game_registry.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/value_io.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/ui/ui_button.h"
#include "server_fixture.h"
#include "support/expect_errors.h"

namespace automation_test {
namespace {

// Two objects share the name Play: the first is active and has a button, the twin is inactive and
// has none. Which id comes back, the object's or the component's, depends on how the selector is
// written.
TEST_F(ServerTest, FindElementByNameIdAndClass) {
  StartServer();
  rt::Object* canvas = rt::Object::Create("Canvas");
  rt::Object* play = rt::Object::Create("Play", canvas);
  auto* button = play->Add<rt::UiButton>();
  rt::Object* twin = rt::Object::Create("Play", canvas);
  twin->SetActive(false);
  const std::string playId = std::to_string(play->InstanceId());
  const std::string buttonId = std::to_string(button->InstanceId());
  {
    LogLines log;
    EXPECT_EQ(Action("FindElement", R"({"strategy":"name","selector":"Play"})").body,
              R"({"status":"0","value":{"ELEMENT":")" + playId + R"("}})");
    // The log must hold a line that is exactly the name, not one that merely contains it.
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "Play"), log.lines.end())
        << "the found name is logged";
  }
  // With a component part after the colon the answer is the button's own id, not that of the
  // object it sits on.
  EXPECT_EQ(Action("FindElement", R"({"strategy":"name","selector":"Play:UiButton"})").body,
            R"({"status":"0","value":{"ELEMENT":")" + buttonId + R"("}})");
  EXPECT_EQ(Action("FindElement", R"({"strategy":"xpath","selector":"/Canvas/Play"})").body,
            R"({"status":"0","value":{"ELEMENT":")" + playId + R"("}})");
  // The class picks the object by its component, yet the answer is the object's id, unlike the
  // name:component form above.
  EXPECT_EQ(Action("FindElement", R"({"strategy":"class name","selector":"UiButton"})").body,
            R"({"status":"0","value":{"ELEMENT":")" + playId + R"("}})");
  // With multiple set the value becomes an array. The whole body is compared, so the order, first
  // object then twin, is checked too.
  EXPECT_EQ(Action("FindElement", R"({"strategy":"name","selector":"Play","multiple":true})").body,
            R"({"status":"0","value":[{"ELEMENT":")" + playId + R"("},{"ELEMENT":")" +
                std::to_string(twin->InstanceId()) + R"("}]})")
      << "inactive ones too";
  // Each request is well-formed JSON that the action must refuse with this exact text. "Nowhere"
  // has no colon, so the component looked for is the default, Transform, which is why the message
  // names it.
  const std::vector<std::pair<std::string, std::string>> failures = {
      {R"({"strategy":"name","selector":"Play:UiButton","multiple":true})",
       "FindElement - Multiple strategy does not currently support component selection"},
      {R"({"strategy":"id","selector":"4","multiple":true})",
       "FindElement - You cannot find multiple of the same id"},
      {R"({"strategy":"xpath","selector":"/Canvas","multiple":true})",
       "FindElement - Do not currently support xpath"},
      {R"({"strategy":"css","selector":"x"})", "Find strategy type unsupported: css"},
      {R"({"strategy":"class name","selector":"A:B"})",
       "Find strategy type class name cannot have component part: A:B"},
      {R"({"strategy":"name","selector":"Nowhere"})", "Could not find <Transform> on <Nowhere>"},
  };
  // The message is pasted in unescaped, so a new row's message must hold no quotes or backslashes.
  for (const auto& [params, message] : failures)
    EXPECT_EQ(Action("FindElement", params).body, R"({"status":"13","value":")" + message + "\"}") << params;
  // The id is the component's, so the name is that of the component and not "Play".
  EXPECT_EQ(Action("GetElementAttribute", R"({"elementId":")" + buttonId + R"(","attribute":"name"})").body,
            R"({"status":"0","value":"UiButton"})");
  EXPECT_EQ(Action("GetElementAttribute", R"({"elementId":")" + buttonId + R"(","attribute":"colour"})").body,
            R"({"status":"13","value":"Unsupported element request"})");
}

TEST_F(ServerTest, ALongPressHoldsTheQueueForItsDuration) {
  StartServer();
  rt::Object* o = rt::Object::Create("Hold");
  const std::string id = std::to_string(o->InstanceId());
  // The -1 marks an event not heard. A missing press is stopped by the ASSERT below, and a missing
  // release makes up - down negative, far from 1.5.
  double down = -1, up = -1;
  auto onDown = rt::Input::PointerDownAnywhere().Subscribe(
      [&](const rt::PointerEventData&) { down = rt::time::Now(); });
  auto onUp =
      rt::Input::PointerUpAnywhere().Subscribe([&](const rt::PointerEventData&) { up = rt::time::Now(); });
  HttpAnswer a =
      Action("TouchLongClickElement", R"({"elementId":")" + id + R"(","x":10,"y":10,"duration":1.5})");
  EXPECT_EQ(a.body, R"({"status":"0","value":""})");
  Step(2);  // the release reaches the input in the next step
  ASSERT_GE(down, 0);
  // The margin is 0.025 seconds, so anything from 1.475 to 1.525 passes.
  EXPECT_NEAR(up - down, 1.5, 1.5 / 60) << "held for the duration in engine time, to a frame";
}

TEST_F(ServerTest, CallStaticReachesOnlyTheGamesOwnTable) {
  StartServer();
  // No popup is open, which is an ordinary answer: status 0 with an empty value, not a failure.
  EXPECT_EQ(Action("CallStatic", R"({"class":"Scene","method":"CurrentPopup"})").body,
            R"({"status":"0","value":""})");
  test::ExpectErrors errors;
  // The class is looked up first, so these names fail as types and their methods are not reached.
  // A known class with an unknown method gets its own message below.
  for (const char* params : {R"({"class":"System.Diagnostics.Process","method":"Start","p1":"sh"})",
                             R"({"class":"std::system","method":"call","p1":"true"})"}) {
    HttpAnswer a = Action("CallStatic", params);
    EXPECT_NE(a.body.find(R"("status":"13","value":"type not found : )"), std::string::npos) << a.body;
  }
  EXPECT_NE(Action("CallStatic", R"({"class":"Scene","method":"Exec"})").body.find("method not found : Exec"),
            std::string::npos);
  // Both names are in the table here; the call fails because there is no game to ask.
  HttpAnswer game = Action("CallStatic", R"({"class":"GameManager","method":"Score"})");
  EXPECT_EQ(game.body, R"({"status":"13","value":"no game is running"})");
  // The frame loop's count and game time, which a driver waits on whatever the game's pace: read in
  // the step that answers.
  const int64_t before = rt::time::Frame();
  const HttpAnswer frame = Action("CallStatic", R"({"class":"Time","method":"Frame"})");
  const std::size_t at = frame.body.find(R"("value":")");
  ASSERT_NE(at, std::string::npos) << frame.body;
  // The searched text, "value":" with its quotes, is 9 characters long, so at + 9 is the first
  // digit; stoll stops at the closing quote. The ASSERT above matters, as npos + 9 would wrap
  // round to 8.
  const int64_t answered = std::stoll(frame.body.substr(at + 9));
  EXPECT_GT(answered, before);
  EXPECT_LE(answered, rt::time::Frame());
  EXPECT_NE(Action("CallStatic", R"({"class":"Time","method":"Now"})").body.find(R"("status":"0")"),
            std::string::npos);
  // Guards the table's reach: an operation of another class fails here, and so does any Prefs
  // operation but GetString, which is matched by its whole name.
  for (const std::string& op : Automation::GameRegistry::Operations())
    EXPECT_TRUE(op.starts_with("Scene.") || op.starts_with("Wallet.") || op.starts_with("GameManager.") ||
                op.starts_with("Time.") || op == "Prefs.GetString")
        << op;
}

TEST(CallStaticArguments, EachParameterTakesItsOwnMemberWhateverIsMissingBeforeIt) {
  using Args = std::vector<std::optional<std::string>>;
  // count is how many arguments the method takes, and the result has that length. With count 2,
  // {"p2":"3"} gives nothing and then "3", so the gap does not pull p2 into first place. Members
  // past count are dropped, and a number or a boolean becomes its text, as 4 gives "4".
  struct Case {
    const char* params;
    std::size_t count;
    Args expected;
  } cases[] = {
      {R"({"p1":"star","p2":"3"})", 2, {"star", "3"}},
      {R"({"p2":"3"})", 2, {std::nullopt, "3"}},
      {R"({"p1":"star","p3":"x"})", 3, {"star", std::nullopt, "x"}},
      {R"({"p2":4,"p3":true})", 3, {std::nullopt, "4", "true"}},
      {R"({"p1":"star","p2":"3"})", 1, {"star"}},
      {R"({})", 1, {std::nullopt}},
  };
  for (const Case& c : cases) {
    rt::ParseResult parsed = rt::ParseJson(c.params, "params");
    // An ASSERT, since the parsed value is dereferenced next.
    ASSERT_TRUE(parsed.value) << c.params;
    EXPECT_EQ(Automation::GameRegistry::Arguments(*parsed.value, c.count), c.expected) << c.params;
  }
}

TEST_F(ServerTest, TheSceneGraphComesFromItsResource) {
  StartServer();
  // The root is shared by the whole process, so it is kept here and put back at the end. The
  // checks between are EXPECTs, so a failed one does not skip that.
  const std::filesystem::path before = rt::Resources::Root();
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("automation-scene-graph-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  rt::Resources::SetRoot(root);
  {
    test::ExpectErrors errors;
    // Clears what an earlier run with the same id may have left; removing a file that is not there
    // is no error.
    std::filesystem::remove(root / "SceneGraph.json");
    // A missing graph is not a failed action: the status is 0 and the value is the text null.
    EXPECT_EQ(Action("GetSceneGraph").body, R"({"status":"0","value":"null"})");
    EXPECT_TRUE(errors.Saw("SceneGraph.txt is not exist"));
  }
  {
    test::ExpectErrors errors;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the action reads it.
    std::ofstream(root / "SceneGraph.json") << "{\n  \"engineScenes\": ]";
    EXPECT_EQ(Action("GetSceneGraph").body, R"({"status":"0","value":"null"})");
    // The second line has two spaces, the quoted name in 14 characters, a colon and a space, which
    // makes 18, so the stray bracket is at column 19.
    EXPECT_TRUE(errors.Saw("on Line:2  Col:19")) << "where the parser stopped, counted from 1";
  }
  // Opening the file again empties it first. The next answer shows the new text without a restart,
  // so a failed read is not remembered.
  std::ofstream(root / "SceneGraph.json")
      << R"({"engineScenes":[{"name":"title","scenes":["Title"],"popups":["QuitPopup"]}]})";
  EXPECT_EQ(Action("GetSceneGraph").body,
            R"({"status":"0","value":"{\"engineScenes\":[{\"name\":\"title\",\"scenes\":[\"Title\"],)"
            R"(\"popups\":[\"QuitPopup\"]}]}"})");
  // The root goes back before the directory is removed, so the resources do not point at a folder
  // that is gone.
  rt::Resources::SetRoot(before);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace automation_test
