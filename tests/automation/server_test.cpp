// The automation server on the wire: the two paths, the error reply, bad input of every kind, the
// start and stop state machine, and a stop while a request waits.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <future>
#include <iterator>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "app/debugger.h"
#include "automation/actions.h"
#include "platform/profile.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/ui/ui_button.h"
#include "server_fixture.h"
#include "support/expect_errors.h"

namespace automation_test {
namespace {

using Automation::Server;
constexpr const char* kErrorReply = R"({"status":"13","value":""})";

TEST_F(ServerTest, AliveAnswersReadyAndOtherPathsTheErrorReply) {
  StartServer();
  ASSERT_EQ(server_->State(), Server::EServerState::STARTED);
  HttpAnswer alive = Get("/alive/");
  ASSERT_TRUE(alive.ok);
  EXPECT_EQ(alive.status, 200);
  EXPECT_EQ(alive.body, "RVN Socket Server Ready");
  EXPECT_EQ(Post("/alive", "whatever").body, "RVN Socket Server Ready");
  HttpAnswer other = Get("/other/");
  EXPECT_EQ(other.status, 200) << "errors travel with status 200";
  EXPECT_EQ(other.body, kErrorReply);
}

TEST_F(ServerTest, AnActionIsAnsweredFromTheMainThread) {
  StartServer();
  HttpAnswer a = Action("GetInterstitialZones");
  EXPECT_EQ(a.body, R"({"status":"0","value":""})");
  HttpAnswer list = Action("GetServerCommandList");
  EXPECT_NE(list.body.find("AdShow, CallAdManagerMethod, CallStatic, ChangeScene,"), std::string::npos)
      << list.body;
  EXPECT_NE(list.body.find("TouchUpElement, "), std::string::npos);
  EXPECT_EQ(Automation::ActionTable().size(), 30u);
}

TEST_F(ServerTest, BadInputGetsTheErrorReplyAndTheNextRequestIsServed) {
  StartServer();
  LogLines log;
  std::string deep(100000, '[');
  deep += std::string(100000, ']');
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not JSON", "{\"cmd\": "},
      {"not an object", "[1, 2, 3]"},
      {"a string", "\"action\""},
      {"cmd mistyped", R"({"cmd": 7, "action": "PageSource", "params": {}})"},
      {"other cmd", R"({"cmd": "dance", "action": "PageSource", "params": {}})"},
      {"unknown action", R"({"cmd": "action", "action": "RunShell", "params": {}})"},
      {"action mistyped", R"({"cmd": "action", "action": ["PageSource"], "params": {}})"},
      {"no params", R"({"cmd": "action", "action": "PageSource"})"},
      {"params not an object", R"({"cmd": "action", "action": "PageSource", "params": "x"})"},
      {"number out of range", R"({"cmd": "action", "action": "PageSource", "params": {"x": 1e400}})"},
      {"nested deep", deep},
      {"deep inside params", R"({"cmd": "action", "action": "PageSource", "params": {"a":)" + deep + "}}"},
  };
  for (const auto& [what, body] : cases) {
    HttpAnswer a = Post("/action/", body);
    EXPECT_EQ(a.body, kErrorReply) << what;
    EXPECT_EQ(Action("GetInterstitialZones").body, R"({"status":"0","value":""})") << "after " << what;
  }
  Step();
  EXPECT_TRUE(log.Saw("Server: Cannot queue an action of unknown command type: dance"));
  EXPECT_TRUE(log.Saw("Server: unhandled action: RunShell"));
  EXPECT_EQ(server_->PendingJobs(), 0u);
}

TEST_F(ServerTest, ABodyOverOneMebibyteIsRefusedAndTheServerGoesOn) {
  StartServer();
  std::string huge = R"({"cmd":"action","action":"SetTestDevice","params":{"adhub":")" +
                     std::string(Server::kMaxBody + 10, 'x') + "\"}}";
  HttpAnswer a = Post("/action/", huge);
  EXPECT_TRUE(!a.ok || a.status == 413) << "answered " << a.status << ": " << a.body;
  EXPECT_EQ(Action("GetInterstitialZones").body, R"({"status":"0","value":""})");
}

// What came back on a socket of its own, and whether the server closed it.
struct RawAnswer {
  std::string bytes;
  bool closed = false;
};

// `body` as a chunked request of `method`, in chunks of 64 KiB.
std::string ChunkedRequest(const std::string& method, const std::string& body) {
  constexpr std::size_t kPiece = 64 * 1024;
  std::string wire = method + " /action/ HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (std::size_t at = 0; at < body.size(); at += kPiece) {
    std::string piece = body.substr(at, kPiece);
    wire += fmt::format("{:x}\r\n", piece.size()) + piece + "\r\n";
  }
  return wire + "0\r\n\r\n";
}

// A socket connected to `port` on the loopback interface, or -1.
int ConnectLoopback(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  ::close(fd);
  return -1;
}

// Sends `wire` as it stands and reads until the server closes, or 10 s pass in silence.
RawAnswer SendRaw(int port, const std::string& wire) {
  const int fd = ConnectLoopback(port);
  if (fd < 0) return {"(no connection)", false};
  timeval wait{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  // A server that refuses early closes while the rest is still on its way.
  for (std::size_t at = 0; at < wire.size();) {
    ssize_t n = ::send(fd, wire.data() + at, wire.size() - at, MSG_NOSIGNAL);
    if (n <= 0) break;
    at += static_cast<std::size_t>(n);
  }
  RawAnswer answer;
  char buffer[4096];
  ssize_t n;
  while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
    answer.bytes.append(buffer, static_cast<std::size_t>(n));
  // Unread upload data turns the server's close into a reset.
  answer.closed = n == 0 || errno == ECONNRESET;
  ::close(fd);
  return answer;
}

TEST_F(ServerTest, AChunkedBodyOverOneMebibyteIsRefusedAndTheServerGoesOn) {
  StartServer();
  const std::string action = R"({"cmd":"action","action":"GetInterstitialZones","params":{"pad":")";
  const std::string small = action + "x\"}}";
  const std::string huge = action + std::string(Server::kMaxBody, 'x') + "\"}}";
  for (const char* method : {"POST", "PUT", "PATCH", "DELETE"}) {
    int port = port_;
    auto refused =
        std::async(std::launch::async, [&] { return SendRaw(port, ChunkedRequest(method, huge)); });
    ASSERT_TRUE(StepUntil(refused, 20)) << method;
    const RawAnswer answer = refused.get();
    EXPECT_TRUE(answer.closed) << method << ": the connection stayed open";
    // Refused before it is read whole (413, or a reset while it is still sent), or, where the listener
    // reads no body, answered with the error reply; never served.
    const bool refused413 = answer.bytes.empty() || answer.bytes.starts_with("HTTP/1.1 413 ");
    const bool errorReply = answer.bytes.find(R"({"status":"13","value":""})") != std::string::npos;
    EXPECT_TRUE(refused413 || errorReply) << method << ": " << answer.bytes;
    EXPECT_EQ(Action("GetInterstitialZones").body, R"({"status":"0","value":""})") << method;
  }
  // Under the limit a chunked body is served as any other.
  int port = port_;
  auto served = std::async(std::launch::async, [&] { return SendRaw(port, ChunkedRequest("POST", small)); });
  ASSERT_TRUE(StepUntil(served));
  EXPECT_NE(served.get().bytes.find(R"("status":"0")"), std::string::npos);
}

TEST_F(ServerTest, BrokenChunksAreABadRequestNotATooLargeOne) {
  StartServer();
  const std::string wire =
      "POST /action/ HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n";
  int port = port_;
  auto refused = std::async(std::launch::async, [&] { return SendRaw(port, wire); });
  ASSERT_TRUE(StepUntil(refused, 20));
  const RawAnswer answer = refused.get();
  EXPECT_TRUE(answer.bytes.starts_with("HTTP/1.1 400 ")) << answer.bytes;
  EXPECT_EQ(Action("GetInterstitialZones").body, R"({"status":"0","value":""})");
}

TEST_F(ServerTest, ClientsThatHangUpOrSendNothingDoNotStopTheServer) {
  StartServer();
  for (int i = 0; i < 4; ++i) {
    const int fd = ConnectLoopback(port_);
    ASSERT_GE(fd, 0);
    if (i % 2 == 0) {
      std::string partial = "POST /action/ HTTP/1.1\r\nContent-Length: 500\r\n\r\n{\"cmd\"";
      ASSERT_GT(::send(fd, partial.data(), partial.size(), 0), 0);
    }
    ::close(fd);  // hangs up mid-request, or having sent nothing
  }
  // One silent client that stays: the others are still served meanwhile.
  const int silent = ConnectLoopback(port_);
  ASSERT_GE(silent, 0);
  EXPECT_EQ(Action("GetInterstitialZones").body, R"({"status":"0","value":""})");
  ::close(silent);
}

TEST_F(ServerTest, AnActionThatFailsAnswersItsMessageWithStatus13) {
  StartServer();
  HttpAnswer a = Action("GetElementText", R"({"elementId": "nope"})");
  EXPECT_EQ(a.body, R"({"status":"13","value":"No element with id nope"})");
  EXPECT_EQ(Action("GetInterstitialZones").body, R"({"status":"0","value":""})");
}

TEST_F(ServerTest, ALongReplyArrivesWholeInChunks) {
  StartServer();
  rt::Object* canvas = rt::Object::Create("Canvas");
  for (int i = 0; i < 40; ++i)
    rt::Object::Create("Button (" + std::to_string(i) + ")", canvas)->Add<rt::UiButton>();
  HttpAnswer a = Action("PageSource");
  EXPECT_GT(a.body.size(), 3000u);
  EXPECT_TRUE(a.chunked);
  EXPECT_NE(a.body.find("<Button..39. "), std::string::npos);
  EXPECT_EQ(a.body.substr(a.body.size() - 14), "</hierarchy>\"}") << "the reply ends whole";
}

TEST_F(ServerTest, APortInUseLeavesTheServerStoppedAndTheGameRunning) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(fd, 1), 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  Automation::ServerSettings::Current().port = ntohs(addr.sin_port);
  test::ExpectErrors errors;
  StartServer();
  EXPECT_EQ(server_->State(), Server::EServerState::STOPPED);
  EXPECT_EQ(server_->StateTransition(), Server::EServerStateTransition::NONE);
  EXPECT_FALSE(server_->AcceptConnections());
  EXPECT_TRUE(errors.Saw("the test driver can get no data"));
  Step(3);
  ::close(fd);
  // Asked again once the port is free, it starts.
  server_->Transition(Server::EServerStateTransition::STARTING);
  EXPECT_EQ(server_->State(), Server::EServerState::STARTED);
}

TEST_F(ServerTest, DisablingAndEnablingRestartsOnTheSamePort) {
  StartServer();
  int port = server_->Port();
  server_->SetEnabled(false);
  EXPECT_EQ(server_->State(), Server::EServerState::STOPPED);
  EXPECT_FALSE(Send(port, "GET", "/alive/", "").ok) << "no port is open while stopped";
  Automation::ServerSettings::Current().port = port;
  server_->SetEnabled(true);
  EXPECT_EQ(server_->State(), Server::EServerState::STARTED);
  EXPECT_EQ(Get("/alive/").body, "RVN Socket Server Ready");
}

TEST_F(ServerTest, StoppingWhileARequestWaitsAnswersItAndEndsCleanly) {
  StartServer();
  int port = port_;
  // No frame runs, so the job waits at the head of the queue.
  auto waiting = std::async(std::launch::async, [port] {
    return Send(port, "POST", "/action/", R"({"cmd":"action","action":"PageSource","params":{}})");
  });
  while (server_->PendingJobs() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Disabled at once, on this thread: a frame would serve the job first. Quitting disables too.
  server_->SetEnabled(false);
  ASSERT_EQ(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  // The waiting client hears the error reply whole, not a reply cut short by the stop.
  HttpAnswer a = waiting.get();
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.body, kErrorReply);
  rt::Object::Destroy(serverObject_);
  Step();
}

TEST_F(ServerTest, StoppingWhileAClientTricklesItsBodyEndsWithoutWaitingForIt) {
  StartServer();
  const int fd = ConnectLoopback(port_);
  ASSERT_GE(fd, 0);
  const std::string head = "POST /action/ HTTP/1.1\r\nContent-Length: 100000\r\n\r\n{";
  ASSERT_GT(::send(fd, head.data(), head.size(), MSG_NOSIGNAL), 0);
  // One byte every tenth of a second: never silent long enough for the read timeout.
  std::atomic<bool> stop{false};
  std::thread trickle([fd, &stop] {
    for (int i = 0; i < 300 && !stop; ++i) {
      if (::send(fd, " ", 1, MSG_NOSIGNAL) <= 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  test::ExpectErrors log;
  auto stopping = std::async(std::launch::async, [this] { server_->SetEnabled(false); });
  const bool ended = stopping.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  stop = true;
  trickle.join();
  ::close(fd);
  ASSERT_TRUE(ended) << "the stop waited on the trickling client";
  EXPECT_EQ(server_->State(), Server::EServerState::STOPPED);
  // The body read was given up, so the listener ended whole: nothing was left behind.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(ServerTest, ListensOnLoopbackUnlessTheHostIsWidened) {
  StartServer();
  EXPECT_EQ(server_->ListenerURI(), "http://127.0.0.1:" + std::to_string(port_) + "/");
  rt::Object::Destroy(serverObject_);
  Step();
  Automation::ServerSettings::Current().host = "*";
  StartServer();
  EXPECT_EQ(server_->ListenerURI(), "http://*:" + std::to_string(port_) + "/");
  EXPECT_EQ(Get("/alive/").body, "RVN Socket Server Ready");
}

TEST_F(ServerTest, OnlyTheAdTestBitMakesTheServer) {
  Kestrune::Profile::Reset();
  Kestrune::Profile::AddAutomationServer() = [](rt::Object& o) { o.Add<Server>(); };
  Kestrune::Profile::SetRunUserLv(1024);
  EXPECT_EQ(rt::Engine::FindObject("AutomationServer"), nullptr);
  Kestrune::Profile::SetRunUserLv(67109888);
  rt::Object* o = rt::Engine::FindObject("AutomationServer");
  ASSERT_NE(o, nullptr);
  ASSERT_NE(o->Get<Server>(), nullptr);
  EXPECT_EQ(o->Get<Server>()->State(), Server::EServerState::STARTED);
  Kestrune::Profile::Reset();
}

// A POST of `body` to /action/ with its length given, as it goes on the wire.
std::string PostRequest(const std::string& body) {
  return "POST /action/ HTTP/1.1\r\nHost: localhost\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

// Many clients at once, most of them sending rubbish, while the frames run: every one is answered.
// They speak over plain sockets, so that no client library's state is shared between them.
TEST_F(ServerTest, SixteenClientsAtOnceAreAllAnswered) {
  StartServer();
  constexpr int kClients = 16, kEach = 12;
  std::atomic<int> answered{0}, good{0};
  std::atomic<bool> done{false};
  std::vector<std::thread> clients;
  int port = port_;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      for (int i = 0; i < kEach; ++i) {
        bool valid = (c + i) % 3 == 0;
        std::string body = valid ? R"({"cmd":"action","action":"GetInterstitialZones","params":{}})"
                                 : std::string("{\"cmd\":") + std::to_string(i) + std::string(i * 37, '[');
        const RawAnswer a = SendRaw(port, PostRequest(body));
        if (a.bytes.starts_with("HTTP/1.1 200 ")) ++answered;
        if (a.bytes.find(R"({"status":"0","value":""})") != std::string::npos) ++good;
      }
    });
  std::thread joiner([&] {
    for (auto& t : clients) t.join();
    done = true;
  });
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done && std::chrono::steady_clock::now() < end) Step();
  joiner.join();
  EXPECT_EQ(answered.load(), kClients * kEach);
  int expectedGood = 0;
  for (int c = 0; c < kClients; ++c)
    for (int i = 0; i < kEach; ++i) expectedGood += (c + i) % 3 == 0;
  EXPECT_EQ(good.load(), expectedGood);
}

// The n-th of many malformed requests: every kind of body that makes no job, and a few that are
// not HTTP at all. Each is built so that it can never be a valid action.
std::string Malformed(int n, std::mt19937& random) {
  const std::string valid = R"({"cmd":"action","action":"GetInterstitialZones","params":{}})";
  auto any = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  switch (n % 6) {
    case 0:  // cut short: unbalanced
      return PostRequest(valid.substr(0, static_cast<std::size_t>(any(static_cast<int>(valid.size())))));
    case 1: {  // bytes of any value, never starting an object
      std::string bytes(static_cast<std::size_t>(1 + any(300)), '\0');
      for (char& c : bytes) c = static_cast<char>(any(256));
      bytes[0] = '!';
      return PostRequest(bytes);
    }
    case 2: {  // well-formed JSON of the wrong shape
      static const char* kShapes[] = {
          R"({"cmd":"action","action":"GetInterstitialZones","params":[]})",
          R"({"cmd":"action","action":42,"params":{}})",
          R"({"cmd":["action"],"action":"GetInterstitialZones","params":{}})",
          R"({"cmd":"action","action":"NoSuchAction","params":{}})",
          R"({"cmd":"action","action":"GetInterstitialZones"})",
          R"({"cmd":null,"action":null,"params":null})",
          R"(["cmd","action"])",
          R"("action")",
          R"(12345)",
      };
      return PostRequest(kShapes[any(static_cast<int>(std::size(kShapes)))]);
    }
    case 3: {  // nested beyond the limit, inside the params or bare
      std::size_t depth = Server::kMaxJsonDepth + 1 + static_cast<std::size_t>(any(5000));
      std::string deep = std::string(depth, '[') + std::string(depth, ']');
      return PostRequest(
          any(2) ? deep : R"({"cmd":"action","action":"GetInterstitialZones","params":{"a":)" + deep + "}}");
    }
    case 4:  // a path that is neither of the two
      return "POST /act/ HTTP/1.1\r\nHost: localhost\r\nContent-Length: " + std::to_string(valid.size()) +
             "\r\n\r\n" + valid;
    default:  // not HTTP
      return std::string("\x16\x03\x01 hello\r\n\r\n") + std::to_string(n) + "\r\n\r\n";
  }
}

// Ten thousand malformed requests from sixteen clients at once, while the frames run: each is
// answered with the error reply or refused and closed, none hangs, and valid requests sent among
// them are served.
TEST_F(ServerTest, TenThousandMalformedRequestsAreRefusedAndTheServerGoesOn) {
  StartServer();
  constexpr int kClients = 16, kRequests = 10000;
  std::atomic<int> next{0}, answered{0}, refused{0}, served{0}, validSent{0};
  std::atomic<bool> done{false};
  std::vector<std::string> oddities;
  std::mutex oddMutex;
  const int port = port_;
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      std::mt19937 random(static_cast<unsigned>(c + 1));
      for (int n; (n = next++) < kRequests;) {
        const RawAnswer a = SendRaw(port, Malformed(n, random));
        // Well-formed HTTP gets the error reply; what is not HTTP is refused and closed.
        const bool http = n % 6 != 5;
        if (http && a.bytes.find(kErrorReply) != std::string::npos)
          ++answered;
        else if (!http && a.closed && (a.bytes.empty() || a.bytes.starts_with("HTTP/1.1 400 ")))
          ++refused;
        else {
          std::lock_guard lock(oddMutex);
          oddities.push_back(std::to_string(n) + ": " + a.bytes.substr(0, 80));
        }
        if (n % 500 == 0) {
          ++validSent;
          const RawAnswer ok =
              SendRaw(port, PostRequest(R"({"cmd":"action","action":"GetInterstitialZones","params":{}})"));
          if (ok.bytes.find(R"({"status":"0","value":""})") != std::string::npos) ++served;
        }
      }
    });
  std::thread joiner([&] {
    for (auto& t : clients) t.join();
    done = true;
  });
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (!done && std::chrono::steady_clock::now() < end) Step();
  EXPECT_TRUE(done) << "the clients hung";
  joiner.join();  // each client gives up after its own silence
  int notHttp = 0;
  for (int n = 0; n < kRequests; ++n) notHttp += n % 6 == 5;
  EXPECT_EQ(answered.load(), kRequests - notHttp);
  EXPECT_EQ(refused.load(), notHttp);
  EXPECT_TRUE(oddities.empty()) << oddities.size() << " odd answers, the first " << oddities.front();
  EXPECT_EQ(served.load(), validSent.load());
  EXPECT_EQ(server_->PendingJobs(), 0u);
}

}  // namespace
}  // namespace automation_test
