/*
 * Drives the Http client against a real server on the loopback address, a new one for each test.
 * The server answers on threads of its own, while the test thread calls Http::Poll in a loop, and
 * listeners are expected to run from there. Handlers and tests meet in atomic flags: the handlers
 * raise them to tell how far they have come, and release_ lets a held handler go. Teardown resets
 * the client first, then frees the handlers, then stops the server and joins its thread.
 */
#include "runtime/services/http_client.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "support/expect_errors.h"

using namespace std::chrono_literals;
using rt::Http;
using rt::HttpError;
using rt::HttpHandle;
using rt::HttpReply;
using rt::HttpRequest;

namespace {

constexpr const char* kLoopback = "127.0.0.1";

// A server on the loopback address and an ephemeral port, run on its own thread for one test.
class HttpClientTest : public testing::Test {
 protected:
  void SetUp() override {
    std::signal(SIGPIPE, SIG_IGN);  // the stream handler writes to clients that have gone
    // The request's X-Token comes back under another name, so one reply proves that headers travel
    // both ways.
    server_.Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
      response.set_header("X-Echo-Token", request.get_header_value("X-Token"));
      response.set_content("hello", "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.body, request.get_header_value("Content-Type").c_str());
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      slowArrived_ = true;
      std::unique_lock lock(mutex_);
      // Holds the reply until release_ is set, or for 10 s at most. The condition is checked
      // before sleeping, so a release that came earlier is not missed.
      released_.wait_for(lock, 10s, [this] { return release_.load(); });
      response.set_content("late", "text/plain");
      // Raised after the hold, so a test that sees it knows the handler has moved on; the bytes
      // may still be on their way.
      slowAnswered_ = true;
    });
    server_.Get("/stream", [this](const httplib::Request&, httplib::Response& response) {
      // The server calls this provider again and again, and each call sends one chunk. Returning
      // false ends the stream.
      response.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
        streamStarted_ = true;
        if (release_ || !sink.write("tick\n", 5)) {
          // Setting release_ raises this flag as well, so a test that reads it as a lost client
          // must leave release_ alone until then.
          clientGone_ = true;
          return false;
        }
        std::this_thread::sleep_for(5ms);
        return true;
      });
    });
    // Binding here, before the thread starts, means the system's choice of port is already known
    // when Url first needs it.
    port_ = server_.bind_to_any_port(kLoopback);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Without this wait a very short test could reach stop() before the listening loop had begun.
    ASSERT_TRUE(WaitFor([this] { return server_.is_running(); }));
  }

  void TearDown() override {
    // The client's state is static and would otherwise carry its requests and listeners into the
    // next test.
    Http::Reset();
    {
      // The lock is needed although the flag is atomic. Without it, the change and the notify
      // could both fall between the slow handler's check and its sleep, and the handler would wait
      // out its 10 s.
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    // The handlers use members of this fixture, and a std::thread destroyed while joinable ends
    // the program, so the thread must finish here.
    thread_.join();
  }

  std::string Url(const char* path) const { return fmt::format("http://{}:{}{}", kLoopback, port_, path); }

  // Waits for something another thread does. The limit only keeps a broken test from hanging.
  static bool WaitFor(const std::function<bool()>& done) {
    auto limit = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  // Runs frames until `done`, as the frame loop would.
  static bool PollUntil(const std::function<bool()>& done) {
    // Polls before it asks, so at least one frame runs even when `done` already holds.
    return WaitFor([&] {
      Http::Poll();
      return done();
    });
  }

  // Runs frames until a fresh request has made a whole round trip, giving any other reply the time to
  // arrive too.
  void RoundTrip() {
    HttpHandle probe = Http::Send(HttpRequest::Get(Url("/hello")));
    ASSERT_TRUE(PollUntil([&] { return probe.IsDone(); }));
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  // Atomic because the server's threads and the test thread touch these flags without sharing a
  // lock.
  std::atomic<bool> release_{false};
  std::atomic<bool> slowArrived_{false};
  std::atomic<bool> slowAnswered_{false};
  std::atomic<bool> streamStarted_{false};
  std::atomic<bool> clientGone_{false};
};

// Takes and returns the request by value, so calls can be nested in one expression. A header is
// added, not replaced: the same name twice gives two entries.
HttpRequest WithHeader(HttpRequest request, std::string name, std::string value) {
  request.headers.emplace_back(std::move(name), std::move(value));
  return request;
}

HttpRequest WithTimeout(HttpRequest request, double seconds) {
  request.timeoutSeconds = seconds;
  return request;
}

// Counts the calls of a listener and keeps the last reply.
struct Heard {
  int calls = 0;
  HttpReply reply;
  // The listener points back to this object, so a Heard must stay alive and in place while a
  // request may still call it. The reply is copied and can be read after the call.
  HttpHandle::Listener Listener() {
    return [this](const HttpReply& r) {
      ++calls;
      reply = r;
    };
  }
};

// A port on the loopback address where nobody listens: bound, so no one else takes it, but not listening.
class ClosedPort {
 public:
  ClosedPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    // sin_port stays zero, which asks the system for any free port; getsockname then tells which
    // one it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      throw std::runtime_error("no free port on the loopback address");
    port_ = ntohs(address.sin_port);
  }
  ~ClosedPort() { ::close(socket_); }
  // A copy would close the same descriptor twice.
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  int Port() const { return port_; }

 private:
  int socket_;
  int port_ = 0;
};

}  // namespace

TEST_F(HttpClientTest, GetBringsStatusBodyAndHeadersOnce) {
  Heard heard;
  HttpHandle handle =
      Http::Send(WithHeader(HttpRequest::Get(Url("/hello")), "X-Token", "abc"), heard.Listener());
  // Nothing completes inside Send for a real request: until a poll runs it is active and not done,
  // however fast the server is.
  EXPECT_FALSE(handle.IsDone());
  EXPECT_EQ(Http::ActiveCount(), 1);
  ASSERT_TRUE(PollUntil([&] { return heard.calls > 0; }));
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(Http::ActiveCount(), 0);
  const HttpReply& reply = handle.Result();
  EXPECT_TRUE(reply.Succeeded());
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "hello");
  // Asked for in lower case although the server writes X-Echo-Token, so the lookup must ignore
  // case.
  EXPECT_EQ(reply.Header("x-echo-token"), "abc");
  EXPECT_EQ(reply.Header("X-Missing"), std::nullopt);
  EXPECT_EQ(reply.errorText, "");
  EXPECT_EQ(heard.reply.body, "hello");

  // A second delivery could only show up in later polls, so a whole further request runs before
  // the count is checked again.
  RoundTrip();
  EXPECT_EQ(heard.calls, 1);
}

TEST_F(HttpClientTest, PostSendsItsBody) {
  std::string body = "level=12&score=34567";
  body += std::string(4000, 'x');  // large enough that curl would otherwise hold it for "100 Continue"
  HttpHandle handle = Http::Send(
      WithHeader(HttpRequest::Post(Url("/echo"), body), "Content-Type", "application/x-www-form-urlencoded"));
  ASSERT_TRUE(PollUntil([&] { return handle.IsDone(); }));
  EXPECT_TRUE(handle.Result().Succeeded());
  EXPECT_EQ(handle.Result().body, body);
  EXPECT_EQ(handle.Result().Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, ErrorStatusIsAReplyNotAnError) {
  HttpHandle handle = Http::Send(HttpRequest::Get(Url("/missing")));
  ASSERT_TRUE(PollUntil([&] { return handle.IsDone(); }));
  EXPECT_EQ(handle.Result().status, 404);
  // HttpError tells whether the exchange itself worked. A 404 came through whole, so there is no
  // error, yet Succeeded also looks at the status and says no.
  EXPECT_EQ(handle.Result().error, HttpError::None);
  EXPECT_FALSE(handle.Result().Succeeded());
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
  Heard heard;
  // The handler holds its reply for up to 10 s, so the client's own limit of 0.2 s must end the
  // request.
  HttpHandle handle = Http::Send(WithTimeout(HttpRequest::Get(Url("/slow")), 0.2), heard.Listener());
  ASSERT_TRUE(PollUntil([&] { return heard.calls > 0; }));
  // Shows that the time ran out while waiting for the reply, not while connecting.
  EXPECT_TRUE(slowArrived_);
  EXPECT_EQ(heard.reply.error, HttpError::Timeout);
  EXPECT_NE(heard.reply.errorText, "");
  EXPECT_FALSE(heard.reply.Succeeded());
}

TEST_F(HttpClientTest, ClosedPortIsRefused) {
  // Must live until the reply is in, as its socket keeps other programs off the port.
  ClosedPort closed;
  Heard heard;
  HttpHandle handle =
      Http::Send(HttpRequest::Get(fmt::format("http://{}:{}/", kLoopback, closed.Port())), heard.Listener());
  ASSERT_TRUE(PollUntil([&] { return heard.calls > 0; }));
  EXPECT_EQ(heard.reply.error, HttpError::ConnectionRefused);
  // Zero stands for no status at all, since no server answered.
  EXPECT_EQ(heard.reply.status, 0);
  EXPECT_NE(heard.reply.errorText, "");
}

TEST_F(HttpClientTest, EmptyAddressFailsAtOnceAndCallsBackFromPoll) {
  Heard heard;
  HttpHandle handle = Http::Send(HttpRequest::Get(""), heard.Listener());
  EXPECT_TRUE(handle.IsDone());
  EXPECT_EQ(handle.Result().error, HttpError::BadUrl);
  // The failure is known inside Send, but the listener waits for Poll, so it cannot run before the
  // caller holds the handle.
  EXPECT_EQ(heard.calls, 0);
  Http::Poll();
  EXPECT_EQ(heard.calls, 1);
  EXPECT_EQ(heard.reply.error, HttpError::BadUrl);
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
  // The process id keeps test runs at the same time from sharing one file.
  auto secret = std::filesystem::temp_directory_path() / fmt::format("http-client-test-{}", ::getpid());
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the first request.
  std::ofstream(secret) << "the player's secret";
  // The ftp and dict addresses lead to the live server, so BadUrl must come from the scheme and
  // not from a failed connection.
  for (const std::string& url : {"file://" + secret.string(), fmt::format("ftp://{}:{}/", kLoopback, port_),
                                 fmt::format("dict://{}:{}/", kLoopback, port_)}) {
    HttpHandle handle = Http::Send(HttpRequest::Get(url));
    ASSERT_TRUE(PollUntil([&] { return handle.IsDone(); })) << url;
    EXPECT_EQ(handle.Result().error, HttpError::BadUrl) << url;
    EXPECT_EQ(handle.Result().body, "") << url;
  }
  std::filesystem::remove(secret);
}

TEST_F(HttpClientTest, ListenerSetAfterCompletionRunsAtTheNextPoll) {
  HttpHandle handle = Http::Send(HttpRequest::Get(Url("/hello")));
  ASSERT_TRUE(PollUntil([&] { return handle.IsDone(); }));
  Heard heard;
  handle.OnDone(heard.Listener());
  EXPECT_EQ(heard.calls, 0);
  Http::Poll();
  // The second poll shows that a late listener runs once and not at every poll.
  Http::Poll();
  EXPECT_EQ(heard.calls, 1);
  EXPECT_EQ(heard.reply.body, "hello");
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
  // Cancels at three stages: finished with its listener still waiting, sent but not yet polled,
  // and held by the server in mid-flight.
  Heard finished;
  HttpHandle failed = Http::Send(HttpRequest::Get(""), finished.Listener());
  failed.Cancel();  // done already, listener not yet run

  Heard beforeStart;
  HttpHandle notStarted = Http::Send(HttpRequest::Get(Url("/hello")), beforeStart.Listener());
  notStarted.Cancel();

  Heard midFlight;
  HttpHandle slow = Http::Send(HttpRequest::Get(Url("/slow")), midFlight.Listener());
  ASSERT_TRUE(PollUntil([&] { return slowArrived_.load(); }));
  slow.Cancel();
  slow.OnDone(midFlight.Listener());  // ignored once cancelled
  EXPECT_EQ(Http::ActiveCount(), 0);
  {
    // Lets the server answer the cancelled request. The round trip below then gives that late
    // reply every chance to reach a listener.
    std::lock_guard lock(mutex_);
    release_ = true;
  }
  released_.notify_all();
  ASSERT_TRUE(WaitFor([&] { return slowAnswered_.load(); }));
  RoundTrip();

  // Cancelled and done exclude each other, yet Result can still be read and names the
  // cancellation.
  for (HttpHandle* handle : {&notStarted, &slow}) {
    EXPECT_TRUE(handle->IsCancelled());
    EXPECT_FALSE(handle->IsDone());
    EXPECT_EQ(handle->Result().error, HttpError::Cancelled);
  }
  EXPECT_TRUE(failed.IsDone());  // a finished request keeps its reply
  EXPECT_EQ(failed.Result().error, HttpError::BadUrl);
  EXPECT_EQ(finished.calls, 0);
  EXPECT_EQ(beforeStart.calls, 0);
  EXPECT_EQ(midFlight.calls, 0);
}

TEST_F(HttpClientTest, DroppingTheLastHandleStopsTheTransfer) {
  Heard heard;
  std::optional<HttpHandle> handle = Http::Send(HttpRequest::Get(Url("/stream")), heard.Listener());
  // Both handles stand for one request, which must go on until the second is gone too.
  std::optional<HttpHandle> copy = handle;
  ASSERT_TRUE(PollUntil([&] { return streamStarted_.load(); }));
  handle.reset();
  Http::Poll();
  EXPECT_EQ(Http::ActiveCount(), 1);
  EXPECT_FALSE(clientGone_);

  copy.reset();
  // The count falls without a poll: dropping the last handle ends the transfer right there.
  EXPECT_EQ(Http::ActiveCount(), 0);
  // The server finds the connection closed when it next writes.
  EXPECT_TRUE(WaitFor([&] { return clientGone_.load(); }));
  RoundTrip();
  EXPECT_EQ(heard.calls, 0);
}

TEST_F(HttpClientTest, ListenersMayThrowDropTheirHandleAndSendMore) {
  test::ExpectErrors expect;
  std::optional<HttpHandle> first;
  HttpHandle second;
  HttpHandle third;
  Heard heardThird;
  // Empty addresses fail inside Send, so this listener and the next both wait for the same poll.
  // The exception must be logged and must not keep the second listener from running.
  first =
      Http::Send(HttpRequest::Get(""), [](const HttpReply&) { throw std::runtime_error("listener broke"); });
  second = Http::Send(HttpRequest::Get(""), [&](const HttpReply&) {
    // This drops the last handle while its listener is still running. The function object must
    // survive until it returns, because the next line still reads its captures.
    second = HttpHandle{};  // the listener's own request goes while it runs
    // Sends from inside Poll, so the client must cope with a new request while it is working
    // through finished ones.
    third = Http::Send(HttpRequest::Get(Url("/hello")), heardThird.Listener());
  });
  Http::Poll();
  EXPECT_TRUE(expect.Saw("listener broke"));
  EXPECT_FALSE(second.IsValid());
  ASSERT_TRUE(PollUntil([&] { return heardThird.calls > 0; }));
  EXPECT_EQ(heardThird.reply.body, "hello");
}
