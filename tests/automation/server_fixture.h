#pragma once
/// A running automation server in a fresh engine, and a driver that talks to it over loopback HTTP
/// while the test's main thread steps the frames, as the game does.
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <httplib.h>

#include "app/debugger.h"
#include "automation/server.h"
#include "runtime/core/log.h"
#include "support/engine_fixture.h"

namespace automation_test {

struct HttpAnswer {
  bool ok = false;  // false: no reply (the connection was refused or closed)
  int status = 0;
  std::string body;
  bool chunked = false;
};

// Collects the info lines of the log while it lives.
struct LogLines {
  std::vector<std::string> lines;
  int sink;
  LogLines() {
    rt::log::SetVerbose(true);
    Kestrune::Diagnostics::Debugger::SetEnableLocalLog(true);
    sink = rt::log::AddSink([this](rt::log::Level, std::string_view text) { lines.emplace_back(text); });
  }
  ~LogLines() {
    rt::log::RemoveSink(sink);
    rt::log::SetVerbose(false);
    Kestrune::Diagnostics::Debugger::SetEnableLocalLog(false);
  }
  bool Saw(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

class ServerTest : public test::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Makes the server object on a port the system chooses; the server starts at once.
  Automation::Server& StartServer();
  /// Sends `body` to `path` from another thread and steps frames until the answer is in.
  HttpAnswer Post(const std::string& path, const std::string& body);
  HttpAnswer Action(const std::string& action, const std::string& paramsJson = "{}");
  HttpAnswer Get(const std::string& path);
  /// Steps frames until `f` is ready, for `seconds` of real time at most.
  template <class T>
  bool StepUntil(std::future<T>& f, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (f.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
      if (std::chrono::steady_clock::now() > end) return false;
      Step();
    }
    return true;
  }
  static HttpAnswer Send(int port, const std::string& method, const std::string& path,
                         const std::string& body);

  rt::Object* serverObject_ = nullptr;
  Automation::Server* server_ = nullptr;
  int port_ = 0;
};

}  // namespace automation_test
