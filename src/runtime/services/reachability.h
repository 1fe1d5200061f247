#pragma once
/// The answer to "can the game reach the network, and how". Offers that need the network (a rewarded
/// video, a gift from a friend) ask here before they show. The desktop counts as a device on wifi, so out
/// of the box it reports itself reachable that way; a test sets any answer to see the offline paths.
namespace rt {

enum class Reach { None, ViaWifi, ViaCarrier };

class Reachability {
 public:
  static Reach Current() { return Slot(); }
  static bool IsReachable() { return Slot() != Reach::None; }
  static void Set(Reach reach) { Slot() = reach; }
  /// Back to the desktop's answer: reachable via wifi.
  static void Reset() { Slot() = kDesktop; }

 private:
  static constexpr Reach kDesktop = Reach::ViaWifi;
  static Reach& Slot() {
    static Reach reach = kDesktop;
    return reach;
  }
};

}  // namespace rt
