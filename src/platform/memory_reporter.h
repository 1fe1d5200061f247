#pragma once
/// `Kestrune::MemoryReporter`: writes the system's memory-pressure warnings to the log, with the
/// memory the game uses and the device's memory size. Only one reporter is ever registered.
#include <string>

#include "platform/native/companion.h"

namespace Kestrune {

class MemoryReporter : public Native::MemoryListener {
 public:
  /// Registers the reporter with the device; a second call only warns.
  static void StartReporting();
  /// The registered reporter, or null.
  static MemoryReporter* Current();
  static void Reset();

  /// Logs "MemoryReporter.OnTrimMemory(level) : pss/total mb".
  void onTrimMemory(int level, const std::string& pss) override;
};

}  // namespace Kestrune
