#pragma once
/// `ChestPopupHandler`: what the lobby's two chest popups, the level box and the star clam, share.
/// Opened with a boxed int: above 0 it is what is still needed, and the closed face says so; 0 or
/// below means the lobby has spent what opens the chest, and the open face shows its prizes, one per
/// slot (see `ChestSlots`), which go into the wallet, saved in the same frame so that a kill never
/// loses them. A parameter that is no int fails an assertion and shows neither face.
///
/// Leaving tells the world overlay to count its coins up ("SetCurrentCoin"); the back key closes
/// without a sound. Each popup names its faces, its texts and its prizes.
#include <any>
#include <string>

#include "app/scene/handlers.h"
#include "meta/reward/chest_slots.h"
#include "runtime/core/component.h"

class ChestPopupHandler : public rt::Component, public IPopupWnd {
  RT_COMPONENT(ChestPopupHandler)
 public:
  /// One sprite, count label and time label per prize slot.
  std::vector<rt::Ref<rt::SpriteRenderer>> items;
  std::vector<rt::Ref<rt::Label>> itemCounts;
  std::vector<rt::Ref<rt::Label>> infinityHeartTime;

  /// The prizes of the current opening.
  std::vector<Reward::Item> currentItems;

  void DoDataExchange() override {}
  void OnEnterPopup(const std::any& param) override;
  void OnLeavePopup() override;
  void OnEscape();
  void OnClickOpen() {}

 protected:
  /// The parts that differ: the handler's and the popup's names, its closed and open faces and the
  /// closed face's label.
  struct Faces {
    const char* handlerName;
    const char* popupName;
    const rt::Ref<rt::Object>* need;
    const rt::Ref<rt::Object>* open;
    const rt::Ref<rt::Label>* needText;
  };
  virtual Faces GetFaces() const = 0;
  /// The closed face's text for `need` still needed.
  virtual std::string NeedMessage(int need) const = 0;
  /// Draws the prizes of an opening into `currentItems` and shows and gains them in `slots`.
  virtual void Open(const Reward::ChestSlots& slots);
  /// After the prizes were saved.
  virtual void AfterSave() {}
};
