#pragma once
/// What an automation request answers: a status number and a value, sent to the driver as
/// {"status": "<number>", "value": <text, object or array>}.
///
/// The status travels as a decimal string and errors travel with HTTP status 200: the drivers that
/// talk to the game rely on both. Only `Success` and `UnhandledError` are ever sent; the rest of
/// the table names the numbers the drivers know.
#include <string>
#include <string_view>

#include "runtime/core/value.h"

namespace Automation {

enum class Status : int {
  Success = 0,
  IndexOutOfBounds = 1,
  NoCollection = 2,
  NoString = 3,
  NoStringLength = 4,
  NoStringWrapper = 5,
  NoSuchDriver = 6,
  NoSuchElement = 7,
  NoSuchFrame = 8,
  UnknownCommand = 9,
  ObsoleteElement = 10,
  ElementNotDisplayed = 11,
  InvalidElementState = 12,
  UnhandledError = 13,
  ExpectedError = 14,
  ElementNotSelectable = 15,
  NoSuchDocument = 16,
  UnexpectedJavaScriptError = 17,
  NoScriptResult = 18,
  XPathLookupError = 19,
  NoSuchCollection = 20,
  Timeout = 21,
  NullPointer = 22,
  NoSuchWindow = 23,
  InvalidCookieDomain = 24,
  UnableToSetCookie = 25,
  UnexpectedAlertOpen = 26,
  NoAlertPresent = 27,
  AsyncScriptTimeout = 28,
  InvalidElementCoordinates = 29,
  InvalidSelector = 32,
};

struct Reply {
  Status status = Status::Success;
  /// A string, a map or a list.
  rt::Value value{std::string()};

  /// A text value.
  static Reply Text(std::string text);
  /// A text value holding compact JSON of `v` (the replies that carry a JSON document as text).
  static Reply JsonText(const rt::Value& v);
  /// Status 13 and an empty text: the reply to anything that could not be served.
  static Reply Error();
  /// Status 13 and the text of what went wrong.
  static Reply Failure(std::string message);

  /// The reply as the JSON text that goes on the wire, "status" first.
  std::string ToJson() const;
};

/// A map whose members are the given texts, in order (every member of such an object is a text,
/// numbers and booleans too).
rt::Value TextObject(std::initializer_list<std::pair<std::string_view, std::string>> members);

/// "True" or "False", as the drivers read booleans in texts.
inline std::string TrueFalse(bool b) { return b ? "True" : "False"; }
/// "true" or "false", as attributes and queries write them.
inline std::string LowerBool(bool b) { return b ? "true" : "false"; }

}  // namespace Automation
