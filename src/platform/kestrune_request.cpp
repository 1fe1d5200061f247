#include "platform/kestrune_request.h"

#include "app/debugger.h"
#include "app/task_manager.h"
#include "platform/encryptor.h"
#include "runtime/services/http_task.h"

namespace Kestrune {
namespace {

using Debugger = Diagnostics::Debugger;

std::string_view ErrorLabel(const rt::HttpReply& reply) {
  switch (reply.error) {
    case rt::HttpError::None:
      return "HttpError";
    case rt::HttpError::BadUrl:
      return "BadUrl";
    case rt::HttpError::Timeout:
      return "Timeout";
    case rt::HttpError::ConnectionRefused:
      return "ConnectionRefused";
    case rt::HttpError::Dns:
      return "Dns";
    case rt::HttpError::Cancelled:
      return "Cancelled";
    case rt::HttpError::Other:
      return "Other";
  }
  return "Other";
}

// The body a caller may read, or none after one log line: no reply, an error status, too long.
std::optional<std::string> Body(const rt::HttpReply& reply, std::string_view tag, std::size_t maxBytes) {
  if (!reply.Succeeded()) {
    std::string text =
        reply.error == rt::HttpError::None ? "status " + std::to_string(reply.status) : reply.errorText;
    Debugger::LogWarning(std::string(tag) + std::string(ErrorLabel(reply)) + " " + text);
    return std::nullopt;
  }
  if (reply.body.size() > maxBytes) {
    Debugger::LogError(std::string(tag) + "reply of " + std::to_string(reply.body.size()) +
                       " bytes is over the " + std::to_string(maxBytes) + " taken; dropped");
    return std::nullopt;
  }
  return reply.body;
}

rt::Task CoWait(rt::HttpHandle handle, KestruneRequest::Callback callback, std::size_t maxBytes,
                bool decipher) {
  rt::HttpReply reply = co_await rt::FetchAwaiter(handle);
  std::optional<std::string> body =
      Body(reply, decipher ? "KestruneRequest " : "KestruneRequest Lite ", maxBytes);
  if (!body) {
    callback({});
    co_return;
  }
  if (!decipher) {
    callback(std::move(*body));
    co_return;
  }
  std::optional<std::string> plain = Encryptor::Decrypt(*body);
  if (plain) {
    Debugger::Log("KestruneRequest.decrypted : " + *plain);
  } else {
    Debugger::LogError("KestruneRequest.decrypt Fail.. text : " + *body);
  }
  callback(plain.value_or(std::string()));
}

rt::HttpHandle Send(std::string url, KestruneRequest::Callback callback, std::size_t maxBytes,
                    bool decipher) {
  rt::HttpRequest request = rt::HttpRequest::Get(std::move(url));
  request.timeoutSeconds = KestruneRequest::kTimeoutSeconds;
  rt::HttpHandle handle = rt::Http::Send(std::move(request));
  // The waiting task keeps the request alive; without a callback it still goes out, and its reply
  // is read and dropped.
  bool answer = static_cast<bool>(callback);
  if (!answer) callback = [](std::string) {};
  TaskManager::EnsureRunner();
  TaskManager::StartCoroutine(CoWait(handle, std::move(callback), maxBytes, decipher));
  return answer ? handle : rt::HttpHandle();
}

}  // namespace

rt::HttpHandle KestruneRequest::GET(std::string url, Callback callback, std::size_t maxBytes) {
  Debugger::Log("KestruneRequest.Get " + url);
  return Send(std::move(url), std::move(callback), maxBytes, true);
}

rt::HttpHandle KestruneRequest::GET_Plain(std::string url, Callback callback, std::size_t maxBytes) {
  Debugger::Log("KestruneRequest.GET_Plain " + url);
  return Send(std::move(url), std::move(callback), maxBytes, false);
}

std::string WebParams::Join(const Pairs& pairs) {
  std::string text;
  for (const auto& [key, value] : pairs) text += key + "=" + value + "&";
  if (!text.empty()) text.pop_back();
  return text;
}

std::string WebParams::GetParametar(const Pairs& pairs) {
  std::string escaped;
  for (char c : Encryptor::Encrypt(Join(pairs))) {
    switch (c) {
      case '+':
        escaped += "%2b";
        break;
      case '/':
        escaped += "%2f";
        break;
      case '=':
        escaped += "%3d";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace Kestrune
