#pragma once
/// The choice of level set at start-up, and its A/B test.
///
/// `LevelSetRoot` is a scene singleton (app/singleton.h): configured on the component in the
/// title scene, or, when the scene holds none, a temporary one with `IsABTesting` false, which
/// always chooses "MASTER". During an A/B test the set is chosen from the device's advertising id by
/// weight, so a device keeps its set from run to run while the id and the list stay the same.
#include <cstdint>
#include <string>
#include <vector>

#include "app/singleton.h"

/// One candidate set: its postfix and its weight.
struct LevelSetInfo {
  std::string name;
  std::int32_t portion = 0;
};

class LevelSetRoot : public SingletonComponent<LevelSetRoot> {
  RT_COMPONENT(LevelSetRoot)

 public:
  /// When false the set is always "MASTER".
  bool IsABTesting = false;
  /// The candidates, in order.
  std::vector<LevelSetInfo> LevelSets;

  /// The sum of the portions.
  std::int32_t DataSetTotal() const;
  /// Sets the postfix of the chosen set: "MASTER" without a test; otherwise u = the advertising id's
  /// bucket for `DataSetTotal()` (app/tools/kx_random.h), and the first entry whose running sum of
  /// portions exceeds u. When none does (an empty list), the postfix stays as it was.
  void SetDataset();
};
