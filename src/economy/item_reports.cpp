/*
 * Forwards wallet and lives reports to the callbacks currently plugged in, all held in one shared
 * set; an empty callback drops its report silently.
 */
#include "economy/item_reports.h"

namespace Kestrune {
namespace {

// A function-local static is built on first use, so even a call during another file's static
// initialisation finds it ready.
ItemReports& Plugged() {
  static ItemReports reports;
  return reports;
}

}  // namespace

void ItemReports::Buy(std::string_view item, int count, int total, std::string_view where) {
  if (Plugged().buy) Plugged().buy(item, count, total, where);
}

void ItemReports::Earn(std::string_view item, int count, int total, std::string_view where) {
  if (Plugged().earn) Plugged().earn(item, count, total, where);
}

void ItemReports::Use(std::string_view item, int count, int total, std::string_view where) {
  if (Plugged().use) Plugged().use(item, count, total, where);
}

void ItemReports::Event(std::string_view name, const std::vector<std::string>& params) {
  if (Plugged().event) Plugged().event(name, params);
}

void ItemReports::Set(ItemReports reports) { Plugged() = std::move(reports); }

void ItemReports::Reset() { Plugged() = {}; }

}  // namespace Kestrune
