/*
 * Runs HTTP requests on one libcurl multi handle, moved forward by polling. `Http::Send` makes an
 * `HttpTransfer`, which configures a curl easy handle and joins it to the multi handle.
 * `Http::Poll` lets curl work, records the outcome of each completed transfer, and only then calls
 * the listeners queued in `finished`. A request that fails before reaching curl joins the same
 * queue, so its listener does not run inside `Send`. Nothing is locked, so all calls belong on one
 * thread.
 */
#include "runtime/services/http_client.h"

#include <curl/curl.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <map>

#include "runtime/core/log.h"

namespace rt {
namespace {

// Every address reaches us from code or settings; none may name a local file or another protocol,
// neither directly nor by a redirect.
constexpr const char* kProtocols = "http,https";

// The state the transfers share. Its containers hold weak pointers, so the engine does not keep a
// request alive once its handles are gone. Shared ones would also form a cycle, as each transfer
// owns its engine.
struct Engine {
  CURLM* multi = nullptr;
  std::map<std::uint64_t, std::weak_ptr<HttpTransfer>> live;  // by id: cancelled in the order sent
  std::vector<std::weak_ptr<HttpTransfer>> finished;          // waiting for their listener to run
  std::uint64_t nextId = 1;
  // Counts the easy handles now in `multi`: raised by `Start`, lowered by `Stop`.
  int active = 0;

  // curl's global set-up is done once per process, though `Http::Reset` can lead to several
  // engines. If it fails, `multi` stays null and `Start` fails each request.
  Engine() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (initialised) multi = curl_multi_init();
  }
  ~Engine() {
    if (multi) curl_multi_cleanup(multi);
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
};

// Transfers hold their engine, so that one outliving `Http::Reset` still has a multi handle to leave.
std::shared_ptr<Engine>& Slot() {
  static std::shared_ptr<Engine> engine;
  return engine;
}

// Only `Send` creates the engine. `Poll`, `ActiveCount` and `Reset` look at `Slot` and do nothing
// when it is empty.
std::shared_ptr<Engine> TheEngine() {
  auto& slot = Slot();
  if (!slot) slot = std::make_shared<Engine>();
  return slot;
}

HttpError ErrorOf(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::Timeout;
    case CURLE_COULDNT_CONNECT:
      return HttpError::ConnectionRefused;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpError::Dns;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return HttpError::BadUrl;
    default:
      return HttpError::Other;
  }
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

// One request, from sending to reply or cancellation. A `shared_ptr` must own it before `Start`,
// because it queues itself through `weak_from_this`. It cannot be copied, as curl holds raw
// pointers to the object and its buffers.
class HttpTransfer : public std::enable_shared_from_this<HttpTransfer> {
 public:
  HttpTransfer(std::shared_ptr<Engine> engine, HttpRequest request)
      : engine_(std::move(engine)), id_(engine_->nextId++), request_(std::move(request)) {}
  ~HttpTransfer() {
    Stop();
    engine_->live.erase(id_);
  }
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  std::uint64_t Id() const { return id_; }
  const HttpReply& Reply() const { return reply_; }
  bool IsCancelled() const { return cancelled_; }

  void Start() {
    if (request_.url.empty()) return Fail(HttpError::BadUrl, "no address to send to");
    if (!engine_->multi) return Fail(HttpError::Other, "the HTTP client could not start");
    easy_ = curl_easy_init();
    if (!easy_) return Fail(HttpError::Other, "the HTTP client could not make a transfer");
    if (!Configure()) {
      Stop();
      return Fail(HttpError::Other, "the HTTP client refused the request's options");
    }
    if (curl_multi_add_handle(engine_->multi, easy_) != CURLM_OK) {
      Stop();
      return Fail(HttpError::Other, "the HTTP client could not queue the request");
    }
    // Set only once the multi handle has accepted the transfer, so that `Stop` never removes or
    // counts down one that did not join.
    added_ = true;
    ++engine_->active;
  }

  // The transfer ended with `code`: keeps what it got and frees the curl side.
  void Finish(CURLcode code) {
    // Stays 0 when no response arrived. Status and error text must be read before `Stop` frees the
    // easy handle.
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    reply_.status = static_cast<int>(status);
    reply_.error = ErrorOf(code);
    if (code != CURLE_OK) reply_.errorText = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
    reply_.done = true;
    Stop();
  }

  void SetListener(HttpHandle::Listener listener) {
    if (cancelled_) return;
    listener_ = std::move(listener);
    // The request's own entry in `finished` may already have been used up, so a late listener
    // queues it again for the next `Poll`. A double entry does no harm, as `Deliver` takes the
    // listener out.
    if (reply_.done && listener_) engine_->finished.push_back(weak_from_this());
  }

  void Deliver() {
    if (cancelled_ || !reply_.done || !listener_) return;
    // Emptied before the call, so the listener runs once, may set a successor, and is not
    // destroyed under its own feet if it cancels this request.
    auto listener = std::exchange(listener_, nullptr);
    // An exception leaving here would abandon the listeners still to be called in `Poll`.
    try {
      listener(reply_);
    } catch (const std::exception& e) {
      log::Error("the listener of HTTP request {} threw: {}", request_.url, e.what());
    } catch (...) {
      log::Error("the listener of HTTP request {} threw", request_.url);
    }
  }

  void Cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    listener_ = nullptr;
    if (reply_.done) return;
    Stop();
    reply_.error = HttpError::Cancelled;
    reply_.errorText = "cancelled";
  }

 private:
  bool Configure() {
    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
      ok = ok && curl_easy_setopt(easy_, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, request_.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_NOSIGNAL, 1L);
    // A NaN also fails this test and gets the default. Rounding up matters because curl takes 0 as
    // no limit: 0.0004 seconds becomes 1 ms.
    double timeout = request_.timeoutSeconds > 0 ? request_.timeoutSeconds : HttpRequest::kDefaultTimeout;
    set(CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(std::ceil(timeout * 1000))));
    set(CURLOPT_ERRORBUFFER, errorBuffer_);
    set(CURLOPT_PRIVATE, static_cast<void*>(this));
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    for (const auto& [name, value] : request_.headers) AddHeader(name + ": " + value);
    // Without this curl holds a larger POST body back for a second, waiting for "100 Continue".
    AddHeader("Expect:");
    set(CURLOPT_HTTPHEADER, headerList_);
    // curl does not copy the body but reads it from `request_` while sending, so it must stay
    // unchanged until `Stop`. The explicit size lets a body with zero bytes go out whole.
    if (request_.method == HttpMethod::Post) {
      set(CURLOPT_POST, 1L);
      set(CURLOPT_POSTFIELDS, request_.body.data());
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    } else {
      set(CURLOPT_HTTPGET, 1L);
    }
    return ok && listOk_;
  }

  void AddHeader(const std::string& line) {
    // On failure curl returns null and leaves the old list intact, so `headerList_` keeps it for
    // `Stop` to free.
    curl_slist* list = curl_slist_append(headerList_, line.c_str());
    if (!list) {
      listOk_ = false;
      return;
    }
    headerList_ = list;
  }

  void Fail(HttpError error, std::string text) {
    reply_.error = error;
    reply_.errorText = std::move(text);
    reply_.done = true;
    engine_->finished.push_back(weak_from_this());
  }

  // May run repeatedly: failed starts, `Finish`, `Cancel` and the destructor all come here. The
  // order matters, as the easy handle must leave the multi handle before its clean-up, and the
  // header list must outlive the easy handle that uses it.
  void Stop() {
    if (added_) {
      curl_multi_remove_handle(engine_->multi, easy_);
      added_ = false;
      --engine_->active;
    }
    if (easy_) curl_easy_cleanup(easy_);
    easy_ = nullptr;
    curl_slist_free_all(headerList_);
    headerList_ = nullptr;
  }

  // curl may deliver the body in several pieces, hence the append. Returning anything but the full
  // length would make curl abort the transfer.
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<HttpTransfer*>(self)->reply_.body.append(data, size * count);
    return size * count;
  }

  // Called once per header line. Splitting at the first colon keeps later ones in the value, and
  // the blank line that ends the headers has no colon and is skipped.
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& headers = static_cast<HttpTransfer*>(self)->reply_.headers;
    std::string_view line = Trim({data, size * count});
    // A status line starts each response: after "100 Continue" or a redirect only the last one counts.
    if (line.starts_with("HTTP/")) {
      headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
      headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
  }

  // Must be declared before `id_`, whose initialiser draws a number from it.
  std::shared_ptr<Engine> engine_;
  std::uint64_t id_;
  HttpRequest request_;
  HttpReply reply_;
  HttpHandle::Listener listener_;
  CURL* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  bool listOk_ = true;
  bool added_ = false;
  bool cancelled_ = false;
  char errorBuffer_[CURL_ERROR_SIZE] = {};

  friend class Http;
};

std::optional<std::string> HttpReply::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (SameName(key, name)) return value;
  return std::nullopt;
}

bool HttpHandle::IsDone() const { return transfer_ && transfer_->Reply().done; }

bool HttpHandle::IsCancelled() const { return transfer_ && transfer_->IsCancelled(); }

const HttpReply& HttpHandle::Result() const {
  static const HttpReply kNone;
  return transfer_ ? transfer_->Reply() : kNone;
}

void HttpHandle::OnDone(Listener listener) {
  if (transfer_) transfer_->SetListener(std::move(listener));
}

void HttpHandle::Cancel() {
  if (transfer_) transfer_->Cancel();
}

HttpHandle Http::Send(HttpRequest request, HttpHandle::Listener onDone) {
  auto engine = TheEngine();
  auto transfer = std::make_shared<HttpTransfer>(engine, std::move(request));
  engine->live.emplace(transfer->Id(), transfer);
  transfer->listener_ = std::move(onDone);
  transfer->Start();
  return HttpHandle{std::move(transfer)};
}

void Http::Poll() {
  // A copy, so that the engine survives a listener that calls `Reset`.
  auto engine = Slot();
  if (!engine || !engine->multi) return;
  int running = 0;
  curl_multi_perform(engine->multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(engine->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message dies with its transfer's curl side, so read it all first.
    CURL* easy = message->easy_handle;
    CURLcode code = message->data.result;
    // This raw pointer names a living transfer, since the destructor takes the easy handle out of
    // the multi handle first.
    void* self = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &self);
    auto* transfer = static_cast<HttpTransfer*>(self);
    transfer->Finish(code);
    engine->finished.push_back(transfer->weak_from_this());
  }
  // A listener may cancel or drop any request, this one included, and may send more.
  auto finished = std::exchange(engine->finished, {});
  // Whatever listeners queue meanwhile waits for the next `Poll`. Dropped requests fail to lock,
  // and the lock keeps a transfer alive while its listener drops the last handle.
  for (auto& weak : finished)
    if (auto transfer = weak.lock()) transfer->Deliver();
}

int Http::ActiveCount() {
  auto& engine = Slot();
  return engine ? engine->active : 0;
}

void Http::Reset() {
  auto engine = Slot();
  if (!engine) return;
  // Walks a copy, because cancelling destroys a listener, which may hold another request's last
  // handle, and that transfer's destructor erases from `live`.
  for (auto& [id, weak] : std::map{engine->live})
    if (auto transfer = weak.lock()) transfer->Cancel();
  engine->finished.clear();
  Slot().reset();
}

}  // namespace rt
