#pragma once
/// The automation server: an HTTP server inside the running game through which a UI test driver
/// inspects and operates it. Only devices whose user level carries the ad-test bit get it (the
/// profile makes its object, "AutomationServer", kept across scene loads).
///
/// Two sides. A listener thread reads requests and turns each action into a `Job` on a queue; the
/// main thread runs the head job once a frame in `Update` (every action touches scene objects),
/// and the listener side waits for the job and writes its reply. The listener never touches the
/// scene. Requests are served one at a time.
///
/// The wire: "/alive..." answers "RVN Socket Server Ready"; "/action..." takes a JSON body
/// {"cmd": "action", "action": <name>, "params": {...}} and answers the job's reply; any other
/// path, and any body that cannot make a job, answers the error reply. Every reply goes out in
/// chunks of at most 1000 bytes, with HTTP status 200, after which the connection is closed; a
/// body over `kMaxBody` is refused with HTTP status 413 before it is read whole.
///
/// It listens on the loopback interface unless the settings widen the host (to "*" for every
/// interface): the actions reach into the game and nothing authenticates the driver.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "automation/job.h"
#include "runtime/core/component.h"
#include "runtime/core/event.h"

namespace Automation {

struct ServerSettings {
  static constexpr int kDefaultPort = 14813;
  static constexpr const char* kLoopback = "127.0.0.1";
  /// "*" listens on every interface.
  std::string host = kLoopback;
  int port = kDefaultPort;

  /// The settings the next server starts with.
  static ServerSettings& Current();
};

class Server : public rt::Component {
  RT_COMPONENT(Server)

 public:
  enum class EServerState { STOPPED = 0, STARTED = 1 };
  enum class EServerStateTransition { NONE = 0, STOPPING = 1, STARTING = 2 };

  static constexpr const char* kReadyText = "RVN Socket Server Ready";
  /// Bodies beyond this are refused before they are read whole.
  static constexpr std::size_t kMaxBody = 1 << 20;
  /// Deeper JSON than this is refused before it is parsed.
  static constexpr int kMaxJsonDepth = 64;
  static constexpr std::size_t kChunk = 1000;

  Server();
  ~Server() override;

  EServerState State() const { return state_; }
  EServerStateTransition StateTransition() const { return transition_; }
  /// "http://<host>:<port>/".
  std::string ListenerURI() const;
  bool AcceptConnections() const;
  /// The port actually bound (the settings' port, or the one the system chose for port 0).
  int Port() const { return boundPort_; }
  static constexpr int DeviceScreenScalar() { return 1; }
  /// The registered action names, in registration order.
  const std::vector<std::string>& RequestCommands() const { return requestCommands_; }

  /// Starts (STARTING) or stops (STOPPING) on demand, as enabling and disabling do.
  void Transition(EServerStateTransition t);

  /// Parses a request body and queues its job; nothing (logged) when the body makes no job.
  /// Safe from any thread.
  std::shared_ptr<Job> QueueActionRequest(const std::string& body);
  /// The reply text for a request to `path` with `body`, as the listener writes it; waits for the
  /// job of an action. Safe from any thread but the main one.
  std::string AcceptContext(const std::string& path, const std::string& body);
  /// Jobs waiting for the main thread (tests).
  std::size_t PendingJobs() const;

  rt::Event<>& Started() { return started_; }
  rt::Event<>& Stopped() { return stopped_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Listener;

  /// True when the listener runs.
  bool StartServer();
  void StopServer();
  void Enable();
  void Disable();
  /// The listener side writes no log line itself (the log is the main thread's): its lines wait
  /// here for the next frame.
  void LogLater(std::string line);

  EServerState state_ = EServerState::STOPPED;
  EServerStateTransition transition_ = EServerStateTransition::NONE;
  std::vector<std::string> requestCommands_;
  std::unique_ptr<Listener> listener_;
  std::thread listenerThread_;
  int boundPort_ = 0;
  std::string host_;
  rt::Event<> started_;
  rt::Event<> stopped_;

  mutable std::mutex queueMutex_;
  std::deque<std::shared_ptr<Job>> requestJobs_;
  /// Set while stopping: nothing more is queued.
  bool closing_ = false;
  std::vector<std::string> logLines_;
  /// One request is served at a time.
  std::mutex serveMutex_;
};

}  // namespace Automation
