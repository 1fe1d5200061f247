#pragma once
/// `Kestrune::KestruneRequest`: a GET to our own servers whose enciphered reply is deciphered for the
/// caller, and `Kestrune::WebParams`, the builder of the enciphered request parameter.
///
/// The request is waited for by a task of `TaskManager`, so its callback runs on the main thread in
/// the task phase; a server that never answers costs nothing but the time-out. The callback receives
/// the plain reply, or the empty text on any failure: no network reply, an error status, a body
/// longer than the caller allows, or a body that does not decipher (each with one log line).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/services/http_client.h"

namespace Kestrune {

class KestruneRequest {
 public:
  using Callback = std::function<void(std::string text)>;
  static constexpr double kTimeoutSeconds = 15;

  /// Sends the GET; without a callback the request is sent and its reply ignored (an empty handle is
  /// answered). A body over `maxBytes` is dropped with an error line.
  static rt::HttpHandle GET(std::string url, Callback callback, std::size_t maxBytes);
  /// The same without deciphering: the callback gets the body as it came.
  static rt::HttpHandle GET_Plain(std::string url, Callback callback, std::size_t maxBytes);
};

class WebParams {
 public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  /// The pairs as "k=v&k=v", enciphered, and escaped as a query value ("+", "/", "=" become
  /// "%2b", "%2f", "%3d").
  static std::string GetParametar(const Pairs& pairs);
  /// The pairs as "k=v&k=v", unescaped, in their order.
  static std::string Join(const Pairs& pairs);
};

}  // namespace Kestrune
