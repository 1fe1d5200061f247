#pragma once
/// `IncrementalUpdate`: switches a feature on for this device only some days after it first asks,
/// to spread a roll-out. The wait is the advertising id's byte sum modulo `days` (0 to days - 1),
/// and a device on its install day gets every feature at once. The start is stored under the
/// feature's id, as a local date-time in the general form, at the first question, and never
/// changes; the comparison is made on UTC dates. A stored text that is no date is logged and
/// counts as absent.
#include <string_view>

class IncrementalUpdate {
 public:
  /// Whether the feature `id` is on today; `days` is 1 or more.
  static bool IsActive(std::string_view id, int days);
  /// The advertising id's byte sum (non-ASCII as '?') modulo `index`; 0 for an index of 0 or -1.
  static int GetSeedIdx(int index);
};
