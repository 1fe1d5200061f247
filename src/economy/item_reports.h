#pragma once
/// `ItemReports`: where the economy floor reports what it does to the in-house analytics: the
/// wallet's purchases, earnings and uses ("Pursewell.Buy", ".Earn", ".Use", each with the item id,
/// the amount of the change, the count after it and the reason) and the lives events ("HeartStart",
/// "HeartQuit").
///
/// The analytics component (`ZEPTAHelper`) is built apart from this floor; start-up plugs its
/// operations in with `Set`. Until then, and in a run without analytics, nothing is reported and
/// the wallet works the same.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrune {

struct ItemReports {
  using ItemReport = std::function<void(std::string_view item, int count, int total, std::string_view where)>;
  using EventReport = std::function<void(std::string_view name, const std::vector<std::string>& params)>;

  /// `ZEPTAHelper::logItemBuy`, `logItemEarn`, `logItemUse` and `logEvent`.
  ItemReport buy;
  ItemReport earn;
  ItemReport use;
  EventReport event;

  static void Buy(std::string_view item, int count, int total, std::string_view where);
  static void Earn(std::string_view item, int count, int total, std::string_view where);
  static void Use(std::string_view item, int count, int total, std::string_view where);
  static void Event(std::string_view name, const std::vector<std::string>& params);

  /// Plugs the analytics in; `Reset` unplugs them (a test's fresh game).
  static void Set(ItemReports reports);
  static void Reset();
};

}  // namespace Kestrune
