#pragma once
/// The error line a failed assertion leaves in the log: the prefix, then the message with blanks
/// as underscores.
#include <algorithm>
#include <string>

#include "app/debugger.h"

namespace test {

inline std::string AssertText(std::string message) {
  std::replace(message.begin(), message.end(), ' ', '_');
  return std::string(Kestrune::Diagnostics::Debugger::assertPrefix) + message;
}

}  // namespace test
