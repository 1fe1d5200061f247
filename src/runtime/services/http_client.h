#pragma once
/// The game's HTTP client, for our own servers (control centre, server time, log, store version). It
/// starts no thread: transfers move forward when the frame loop calls `Http::Poll()`, once a frame, and
/// every completion is delivered from there, on the main thread.
///
/// `Http::Send` answers a handle. The handle can be asked whether the request is done and for its
/// result, and takes one listener, which is what a task's awaitable needs. The handle is the request's
/// owner: `Cancel()` or destroying its last copy stops the transfer at once, and a cancelled request
/// never calls back. Only http and https are spoken, so an address taken from the settings can never
/// read a local file. Redirects are not followed: a 3xx is the reply. Sending to an empty address fails
/// at once; deciding not to send anything is the caller's business.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Post };

/// What to send. `Get` and `Post` make the common ones; set the other fields after.
struct HttpRequest {
  static constexpr double kDefaultTimeout = 30;

  static HttpRequest Get(std::string url) {
    return {HttpMethod::Get, std::move(url), {}, {}, kDefaultTimeout};
  }
  static HttpRequest Post(std::string url, std::string body) {
    return {HttpMethod::Post, std::move(url), {}, std::move(body), kDefaultTimeout};
  }

  HttpMethod method = HttpMethod::Get;
  std::string url;
  /// Sent in this order. A GET sends no body.
  HttpHeaders headers;
  std::string body;
  /// Seconds for the whole exchange, connecting included; zero or less means the default.
  double timeoutSeconds = kDefaultTimeout;
};

/// Why a request got no reply. A reply with an error status (404, 500) is no error here: it is a reply.
enum class HttpError {
  None,
  BadUrl,             ///< empty, malformed, or not http or https
  Timeout,            ///< no full reply within the time-out
  ConnectionRefused,  ///< nobody listens at that address, or it could not be reached
  Dns,                ///< the host name did not resolve
  Cancelled,          ///< the owner cancelled it; it never calls back
  Other,              ///< anything else the transfer reported; see `errorText`
};

struct HttpReply {
  bool done = false;
  /// The status code of the reply, 0 when there was none.
  int status = 0;
  std::string body;
  /// The reply's header lines in the order received, names as the server wrote them.
  HttpHeaders headers;
  HttpError error = HttpError::None;
  /// A sentence for the log when `error` is set, empty otherwise.
  std::string errorText;

  /// True for a finished exchange with a 2xx status.
  bool Succeeded() const { return done && error == HttpError::None && status >= 200 && status < 300; }
  /// The first header of that name, compared without case.
  std::optional<std::string> Header(std::string_view name) const;
};

class HttpTransfer;

/// A request in flight or finished. Copies share the request; destroying the last one cancels it.
class HttpHandle {
 public:
  using Listener = std::function<void(const HttpReply&)>;

  HttpHandle() = default;

  /// False for a default-made handle, which is never done and ignores everything.
  bool IsValid() const { return transfer_ != nullptr; }
  bool IsDone() const;
  bool IsCancelled() const;
  /// The reply so far: `done` is false until the request has finished.
  const HttpReply& Result() const;
  /// Sets the one listener, replacing any earlier one. It is called once, from `Http::Poll()`, after the
  /// request is done, even if it was done before the listener was set. A listener may destroy the
  /// handle, cancel other requests and send new ones.
  void OnDone(Listener listener);
  /// Stops the transfer and drops the listener; nothing is called back. A finished request keeps its
  /// reply; an unfinished one ends with `HttpError::Cancelled`, and `done` stays false.
  void Cancel();

 private:
  friend class Http;
  explicit HttpHandle(std::shared_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}
  std::shared_ptr<HttpTransfer> transfer_;
};

class Http {
 public:
  /// Starts a request and answers its handle; `onDone`, if given, is its listener. The transfer starts
  /// at the next `Poll()`. An empty address gives a handle that is done at once with `HttpError::BadUrl`
  /// (its listener still runs from `Poll()`, never from inside `Send`).
  [[nodiscard]] static HttpHandle Send(HttpRequest request, HttpHandle::Listener onDone = {});
  /// Moves every transfer forward without waiting, then calls the listeners of those that finished, in
  /// the order they finished. A listener that throws is logged as an error and the others still run.
  static void Poll();
  /// How many requests are in flight.
  static int ActiveCount();
  /// Cancels every request (tests, between games).
  static void Reset();
};

}  // namespace rt
