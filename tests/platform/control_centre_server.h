#pragma once
// A control-centre server on the loopback interface that speaks the cipher: it deciphers the request
// parameter of each profile request and answers what the test set, enciphered unless told otherwise.
#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/encryptor.h"

namespace test {

class ControlCentreServer {
 public:
  static constexpr const char* kLoopback = "127.0.0.1";

  ControlCentreServer() {
    std::signal(SIGPIPE, SIG_IGN);
    server_.Get("/api/v1/profile", [this](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard lock(mutex_);
        std::optional<std::string> plain = Kestrune::Encryptor::Decrypt(request.get_param_value("data"));
        requests_.push_back(plain.value_or("<undecipherable>"));
      }
      std::unique_lock lock(mutex_);
      if (hang_) released_.wait(lock, [this] { return !hang_; });
      response.status = status_;
      response.set_content(body_, "text/plain");
    });
    port_ = server_.bind_to_any_port(kLoopback);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~ControlCentreServer() {
    {
      std::lock_guard lock(mutex_);
      hang_ = false;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string Address() const { return fmt::format("http://{}:{}", kLoopback, port_); }

  // The reply, enciphered as the real server does.
  void Reply(const std::string& json) { ReplyRaw(Kestrune::Encryptor::Encrypt(json)); }
  void ReplyRaw(std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    body_ = std::move(body);
    status_ = status;
  }
  // From now on a request is held until the server goes.
  void Hang() {
    std::lock_guard lock(mutex_);
    hang_ = true;
  }
  // The deciphered request parameters received so far.
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool hang_ = false;
  std::string body_;
  int status_ = 200;
  std::vector<std::string> requests_;
};

}  // namespace test
