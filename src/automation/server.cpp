#include "automation/server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>

#include <fmt/format.h>

#include "app/debugger.h"
#include "automation/action_kinds.h"
#include "runtime/assets/value_io.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"

namespace Automation {

using Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(Server, Component) {}

namespace {

// A client that connects and sends nothing holds a connection this long at most.
constexpr time_t kReadTimeoutSeconds = 2;
// Connections are read by a few threads, so a silent client does not hold up the others; their
// jobs still run one at a time.
constexpr std::size_t kConnectionThreads = 4;
constexpr std::chrono::seconds kStartWait{2};
// How long a stop waits for the replies still being written (a client that does not read).
constexpr std::chrono::seconds kReplyWait{2};
// How long a stop waits for the connection threads to end. A client that trickles its headers
// keeps the library reading past any stop; its thread is left to end by itself.
constexpr std::chrono::seconds kListenerWait{3};
constexpr int kTooLarge = 413;
constexpr int kBadRequest = 400;

// Whether JSON text nests deeper than `limit` (strings skipped), checked before parsing so that
// no parser recursion or tree is built for hostile input.
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

ServerSettings& ServerSettings::Current() {
  static ServerSettings settings;
  return settings;
}

struct Server::Listener {
  httplib::Server http;
  std::atomic<bool> ended{false};
  /// Replies made and not yet written out. A stopping listener cuts a chunked reply short, so a
  /// stop lets these go first.
  std::atomic<int> replying{0};
  /// Set when a stop begins: a body still being read is given up.
  std::atomic<bool> stopping{false};
};

Server::Server() = default;

Server::~Server() {
  // A server destroyed without being disabled first (the engine torn down) still ends its thread.
  if (listener_ || listenerThread_.joinable()) StopServer();
}

void Server::Awake() {
  for (const ActionKind& kind : ActionTable()) requestCommands_.push_back(kind.name);
}

void Server::OnEnable() { Enable(); }
void Server::OnDisable() { Disable(); }

void Server::Enable() {
  if (transition_ == EServerStateTransition::STARTING || state_ != EServerState::STOPPED) return;
  transition_ = EServerStateTransition::STARTING;
  if (StartServer()) state_ = EServerState::STARTED;
  transition_ = EServerStateTransition::NONE;
}

void Server::Disable() {
  if (transition_ == EServerStateTransition::STOPPING || state_ != EServerState::STARTED) return;
  transition_ = EServerStateTransition::STOPPING;
  StopServer();
  state_ = EServerState::STOPPED;
  transition_ = EServerStateTransition::NONE;
}

void Server::Transition(EServerStateTransition t) {
  if (t == transition_) return;
  if (t == EServerStateTransition::STOPPING) Disable();
  if (t == EServerStateTransition::STARTING) Enable();
}

std::string Server::ListenerURI() const {
  const ServerSettings& s = ServerSettings::Current();
  return fmt::format("http://{}:{}/", host_.empty() ? s.host : host_, boundPort_ ? boundPort_ : s.port);
}

bool Server::AcceptConnections() const { return listener_ != nullptr; }

bool Server::StartServer() {
  const ServerSettings settings = ServerSettings::Current();
  host_ = settings.host;
  auto listener = std::make_unique<Listener>();
  httplib::Server& http = listener->http;
  http.new_task_queue = [] { return new httplib::ThreadPool(kConnectionThreads); };
  http.set_keep_alive_max_count(1);
  http.set_read_timeout(kReadTimeoutSeconds, 0);
  http.set_write_timeout(kReadTimeoutSeconds, 0);
  http.set_payload_max_length(kMaxBody);
  // Every method and path reaches the same reply; the bodies are read whole first.
  Listener* l = listener.get();
  auto answer = [this, l](const httplib::Request& req, httplib::Response& res, const std::string& body) {
    std::string path = req.target.empty() ? req.path : req.target;
    ++l->replying;
    // The library may copy a response, and each copy releases: only the first counts.
    auto written = std::make_shared<std::atomic<bool>>(false);
    auto text = std::make_shared<std::string>(AcceptContext(path, body));
    res.status = 200;
    res.set_chunked_content_provider(
        "",
        [text](std::size_t offset, httplib::DataSink& sink) {
          while (offset < text->size()) {
            std::size_t n = std::min(kChunk, text->size() - offset);
            if (!sink.write(text->data() + offset, n)) return false;
            offset += n;
          }
          sink.done();
          return true;
        },
        [l, written](bool) {
          if (!written->exchange(true)) --l->replying;
        });
  };
  auto handler = [answer](const httplib::Request& req, httplib::Response& res) {
    answer(req, res, req.body);
  };
  // The payload limit refuses only a body whose length is given: a chunked one would be read
  // whole, however long. The methods that carry a body read it here, and stop at the limit.
  auto reading = [answer, l](const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& read) {
    std::string body;
    bool tooLarge = false;
    bool whole = read([&](const char* data, std::size_t n) {
      // A client that sends its body slowly would hold a stop for as long as it goes on.
      if (l->stopping) return false;
      if (body.size() + n > kMaxBody) {
        tooLarge = true;
        return false;
      }
      body.append(data, n);
      return true;
    });
    if (!whole) {
      // A given length over the limit is refused by the library itself (413); broken chunks or a
      // client gone quiet stop the read too, which is no matter of size.
      res.status = tooLarge || res.status == kTooLarge ? kTooLarge : kBadRequest;
      return;
    }
    answer(req, res, body);
  };
  constexpr const char* kAnyPath = ".*";
  http.Get(kAnyPath, handler);
  http.Post(kAnyPath, reading);
  http.Put(kAnyPath, reading);
  http.Patch(kAnyPath, reading);
  http.Delete(kAnyPath, reading);
  http.Options(kAnyPath, handler);
  std::string bindHost = settings.host == "*" ? "0.0.0.0" : settings.host;
  int port = settings.port == 0 ? http.bind_to_any_port(bindHost) : settings.port;
  bool bound = settings.port == 0 ? port > 0 : http.bind_to_port(bindHost, port);
  if (!bound) {
    Debugger::LogError(fmt::format("Server: the listener cannot open {}:{}; the test driver can get no data",
                                   bindHost, settings.port));
    return false;
  }
  boundPort_ = port;
  {
    std::lock_guard lock(queueMutex_);
    closing_ = false;
  }
  listener_ = std::move(listener);
  listenerThread_ = std::thread([l] {
    l->http.listen_after_bind();
    l->ended = true;
  });
  // A stop asked for before the loop runs would be missed, so the start waits for the loop.
  auto give_up = std::chrono::steady_clock::now() + kStartWait;
  while (!l->http.is_running() && !l->ended && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  started_.Raise();
  Debugger::Log("Server: Started RVN Server");
  return true;
}

void Server::StopServer() {
  // Every job the main thread has not finished is finished here, before the join: the listener
  // side waits on them and would otherwise never let its thread end.
  std::deque<std::shared_ptr<Job>> abandoned;
  {
    std::lock_guard lock(queueMutex_);
    closing_ = true;
    abandoned.swap(requestJobs_);
  }
  for (auto& job : abandoned) job->Fail();
  if (listener_) listener_->stopping = true;
  if (listener_) {
    auto give_up = std::chrono::steady_clock::now() + kReplyWait;
    while (listener_->replying > 0 && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (listener_) {
    auto give_up = std::chrono::steady_clock::now() + kListenerWait;
    while (listenerThread_.joinable() && !listener_->ended && std::chrono::steady_clock::now() < give_up) {
      listener_->http.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  if (listener_ && !listener_->ended && listenerThread_.joinable()) {
    // The thread still reads a connection; it and the listener it uses are let go, not waited
    // for, so that quitting cannot hang on a client.
    Debugger::LogError("Server: a connection was still being read; the listener ends by itself");
    listener_->http.stop();
    listenerThread_.detach();
    static_cast<void>(listener_.release());
  }
  if (listenerThread_.joinable()) listenerThread_.join();
  listener_.reset();
  stopped_.Raise();
  Debugger::Log("Server: Stopped RVN Server");
}

void Server::Start() {
  Debugger::Log(fmt::format("Server started. Listening on URI: {}:{}", host_, boundPort_));
}

void Server::OnDestroy() {
  Debugger::Log("Server: Closing RVN Server");
  ReleaseAdUnits();
}

std::shared_ptr<Job> Server::QueueActionRequest(const std::string& body) {
  if (NestsDeeperThan(body, kMaxJsonDepth)) return nullptr;
  rt::ParseResult parsed = rt::ParseJson(body, "request");
  if (!parsed.value || !parsed.value->IsMap()) return nullptr;
  const rt::Value& request = *parsed.value;
  const rt::Value* cmd = request.Find("cmd");
  std::string cmdText = cmd && cmd->IsString() ? *cmd->AsString() : (cmd ? cmd->ToString() : std::string());
  if (cmdText != "action") {
    LogLater("Server: Cannot queue an action of unknown command type: " + cmdText);
    return nullptr;
  }
  const rt::Value* action = request.Find("action");
  std::string name = action && action->IsString() ? *action->AsString() : std::string();
  const ActionKind* kind = nullptr;
  for (const ActionKind& k : ActionTable())
    if (k.name == name) kind = &k;
  if (!kind) {
    LogLater("Server: unhandled action: " + name);
    return nullptr;
  }
  const rt::Value* params = request.Find("params");
  if (!params) return nullptr;
  std::unique_ptr<JobRequest> made;
  try {
    made = kind->make(*params);
  } catch (const std::exception&) {
    return nullptr;
  }
  auto job = std::make_shared<Job>(kind->name, std::move(made));
  std::lock_guard lock(queueMutex_);
  if (closing_) return nullptr;
  requestJobs_.push_back(job);
  return job;
}

std::string Server::AcceptContext(const std::string& path, const std::string& body) {
  if (StartsWith(path, "/alive")) return kReadyText;
  if (!StartsWith(path, "/action")) return Reply::Error().ToJson();
  std::lock_guard serving(serveMutex_);
  std::shared_ptr<Job> job = QueueActionRequest(body);
  if (!job) return Reply::Error().ToJson();
  job->Await();
  return job->Response().ToJson();
}

std::size_t Server::PendingJobs() const {
  std::lock_guard lock(queueMutex_);
  return requestJobs_.size();
}

void Server::LogLater(std::string line) {
  std::lock_guard lock(queueMutex_);
  logLines_.push_back(std::move(line));
}

void Server::Update() {
  std::shared_ptr<Job> job;
  std::vector<std::string> lines;
  {
    std::lock_guard lock(queueMutex_);
    lines.swap(logLines_);
    if (!requestJobs_.empty()) job = requestJobs_.front();
  }
  for (const std::string& line : lines) Debugger::Log(line);
  if (!job) return;
  Debugger::Log("Process.Automation.Requests." + job->Action());
  job->Process();
  if (!job->IsComplete()) return;
  std::lock_guard lock(queueMutex_);
  if (!requestJobs_.empty() && requestJobs_.front() == job) requestJobs_.pop_front();
}

}  // namespace Automation
