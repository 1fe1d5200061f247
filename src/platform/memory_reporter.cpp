/*
 * Keeps one shared reporter in a function-local slot, gives it to the companion library as its
 * memory listener when a device is present, and logs the trim warnings it receives.
 */
#include "platform/memory_reporter.h"

#include <unistd.h>

#include <memory>

#include "runtime/core/log.h"

namespace Kestrune {
namespace {

std::shared_ptr<MemoryReporter>& Registered() {
  static std::shared_ptr<MemoryReporter> mr;
  return mr;
}

// Dividing by pages per megabyte avoids the large product of pages and page size: with 4096-byte
// pages, 262144 pages / 256 give 1024.
long SystemMemoryMegabytes() { return sysconf(_SC_PHYS_PAGES) / (1024 * 1024 / sysconf(_SC_PAGESIZE)); }

}  // namespace

void MemoryReporter::StartReporting() {
  if (Registered()) {
    rt::log::Warning("MemoryReporter aleady running...");
    return;
  }
  Registered() = std::make_shared<MemoryReporter>();
  if (Native::Companion* device = Native::Companion::Current()) device->SetMemoryListener(Registered());
}

MemoryReporter* MemoryReporter::Current() { return Registered().get(); }

void MemoryReporter::Reset() { Registered().reset(); }

void MemoryReporter::onTrimMemory(int level, const std::string& pss) {
  rt::log::Info("MemoryReporter.OnTrimMemory({}) : {}/{}mb", level, pss, SystemMemoryMegabytes());
}

}  // namespace Kestrune
