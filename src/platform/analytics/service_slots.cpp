// The installed outside services. Start-up installs them before anything runs; the slots are read on
// the main thread and by the services' own threads, so each is an atomic pointer to a kept object.
#include <atomic>
#include <memory>
#include <mutex>

#include "platform/analytics/analytics_service.h"
#include "platform/analytics/attribution_service.h"

namespace Kestrune {
namespace {

template <class Service>
struct Slot {
  std::mutex mutex;
  std::unique_ptr<Service> owned;
  std::atomic<Service*> current{nullptr};

  std::unique_ptr<Service> Install(std::unique_ptr<Service> service) {
    std::lock_guard lock(mutex);
    current = service.get();
    return std::exchange(owned, std::move(service));
  }
};

template <class Service>
Slot<Service>& SlotOf() {
  static Slot<Service> slot;
  return slot;
}

}  // namespace

AnalyticsService* AnalyticsService::Current() { return SlotOf<AnalyticsService>().current; }
std::unique_ptr<AnalyticsService> AnalyticsService::Install(std::unique_ptr<AnalyticsService> service) {
  return SlotOf<AnalyticsService>().Install(std::move(service));
}

CrashReportService* CrashReportService::Current() { return SlotOf<CrashReportService>().current; }
std::unique_ptr<CrashReportService> CrashReportService::Install(std::unique_ptr<CrashReportService> service) {
  return SlotOf<CrashReportService>().Install(std::move(service));
}

AttributionService* AttributionService::Current() { return SlotOf<AttributionService>().current; }
std::unique_ptr<AttributionService> AttributionService::Install(std::unique_ptr<AttributionService> service) {
  return SlotOf<AttributionService>().Install(std::move(service));
}

}  // namespace Kestrune
