#include "server_fixture.h"

#include "app/debugger.h"
#include "app/task_manager.h"
#include "automation/element.h"
#include "runtime/core/object.h"

namespace automation_test {

void ServerTest::SetUp() {
  test::EngineTest::SetUp();
  // The game makes the task runner at start-up. Without it nothing drains the work that other
  // threads hand to the main thread (the advert's notifications among it), and a fresh engine
  // would have one only if the test happened to start a task first.
  TaskManager::EnsureRunner();
  Automation::ServerSettings::Current() = {};
  Automation::ServerSettings::Current().port = 0;
  Automation::Elements::Reset();
}

void ServerTest::TearDown() {
  Automation::ServerSettings::Current() = {};
  Automation::Elements::Reset();
  test::EngineTest::TearDown();
}

Automation::Server& ServerTest::StartServer() {
  serverObject_ = rt::Object::Create("AutomationServer");
  server_ = serverObject_->Add<Automation::Server>();
  port_ = server_->Port();
  return *server_;
}

HttpAnswer ServerTest::Send(int port, const std::string& method, const std::string& path,
                            const std::string& body) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(20, 0);
  httplib::Result r =
      method == "GET" ? client.Get(path.c_str()) : client.Post(path.c_str(), body, "application/json");
  HttpAnswer a;
  if (!r) return a;
  a.ok = true;
  a.status = r->status;
  a.body = r->body;
  a.chunked = r->get_header_value("Transfer-Encoding") == "chunked";
  return a;
}

HttpAnswer ServerTest::Post(const std::string& path, const std::string& body) {
  int port = port_;
  auto f = std::async(std::launch::async, [port, path, body] { return Send(port, "POST", path, body); });
  EXPECT_TRUE(StepUntil(f)) << "no answer to " << path;
  return f.get();
}

HttpAnswer ServerTest::Action(const std::string& action, const std::string& paramsJson) {
  return Post("/action/", R"({"cmd":"action","action":")" + action + R"(","params":)" + paramsJson + "}");
}

HttpAnswer ServerTest::Get(const std::string& path) {
  int port = port_;
  auto f = std::async(std::launch::async, [port, path] { return Send(port, "GET", path, ""); });
  EXPECT_TRUE(StepUntil(f));
  return f.get();
}

}  // namespace automation_test
