#pragma once
/// `worldmapspeedbtn`: one numbered button of the map's level-select panel, a shortcut to any
/// level of the first theme. It shows `baseIndex` + `levelIndex` and, when pressed, asks the map
/// ("OnClick_SpeedMapBtn") to open the level whose displayed number that is: 2 opens list entry 3,
/// 3 entry 6, 4 and above entry n + 5, and everything else the first level (the inverse of the main
/// levels' displayed numbering). The map checks the entry against the theme.
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
}

class worldmapspeedbtn : public rt::Component {
  RT_COMPONENT(worldmapspeedbtn)
 public:
  /// The first theme's list index of the level shown as `displayed`.
  static int ListIndexOf(int displayed);
  /// Sends the button's level to the map.
  void OnClickBtn();

  int baseIndex = 0;
  int levelIndex = 0;
  rt::Ref<rt::Label> chaText;
  /// The displayed number, set when the button starts.
  int level_index = 0;

 protected:
  void Start() override;
};
