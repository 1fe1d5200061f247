#pragma once
/// Keeps at most one of its toggles on. The toggles join when enabled with their group set, and
/// leave when disabled; a toggle that joins on while another is on is turned off.
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {

class UiToggle;

class UiToggleGroup : public Component {
  RT_COMPONENT(UiToggleGroup)
 public:
  /// Whether a tap may turn the toggle that is on off, leaving none on.
  bool AllowNone() const { return allowNone_; }
  void SetAllowNone(bool allow) { allowNone_ = allow; }
  /// The toggle that is on, or null.
  UiToggle* ActiveToggle() const;
  /// The members, in the order they joined.
  std::vector<UiToggle*> Toggles() const;

 private:
  friend class UiToggle;
  void Join(UiToggle& t);
  void Leave(UiToggle& t);
  void TurnOthersOff(const UiToggle& on);

  bool allowNone_ = false;
  std::vector<Ref<UiToggle>> toggles_;
};

}  // namespace rt
