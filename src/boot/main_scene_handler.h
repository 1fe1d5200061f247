#pragma once
/// `MainSceneHandler`: the title screen, the member "Title" of the engine scene "title".
///
/// It is created when the title is first entered (its member is authored inactive, so the scene
/// framework has found its members before the consent dialog, itself a popup, opens). Creation
/// asks for consent; once consent is settled the callback creates "1.Director" (boot/director.h)
/// with the one quest manager of the run under it, and "2.HeartSystem", and starts the title
/// animation. Creation then fits the piece size rates to the screen's aspect, loads the
/// localization file of the device's country, registers the daily reminders when notifications are
/// on and writes the level-set switch's label, shown only to players with cheats.
///
/// The start button goes to the world map through the "Loading" screen; the level-set switch
/// changes between "MASTER" and "tevra". The back key asks whether to quit ("QuitPopup").
#include <any>
#include <string>
#include <string_view>

#include "app/scene/handlers.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace rt {
class Label;
class Object;
}  // namespace rt

class MainSceneHandler : public rt::Component, public IGameScene {
  RT_COMPONENT(MainSceneHandler)
 public:
  static constexpr std::string_view kQuestManagerTemplate = "Templates/QuestManager";
  static constexpr std::string_view kHeartSystemName = "2.HeartSystem";
  static constexpr std::string_view kMasterSet = "MASTER";
  static constexpr std::string_view kOtherSet = "tevra";
  /// The screen aspect above which the title animation and the pieces are drawn smaller.
  static constexpr float kWideAspect = 0.7f;

  /// The localization file for a country code: "BR", "ID", "TH" and "VN" have their own, every other
  /// code (and none) "localization_en".
  static std::string LocalizationFileFor(std::string_view country);
  /// "Data Set : " and the postfix.
  static std::string DataSetText(std::string_view postfix);

  void DoDataExchange() override {}
  /// Shows the form and hides the level-set switch.
  void OnEnterScene(const std::any& param) override;
  void OnLeaveScene() override;
  /// Plays "button_click" and asks whether to quit.
  void OnEscape();

  /// Plays "button_click" and goes to the world map through "Loading".
  void OnClickStart(const std::any& item);
  /// Like `OnClickStart` once the third level of the first episode is cleared; before that, straight
  /// into the first level.
  void OnClickStart_Pass(const std::any& item);
  /// Changes the level set between "MASTER" and "tevra" and initialises the new one. When the other
  /// set cannot be loaded, an error is logged and the set in play, its postfix and the label stay.
  void OnClickDataSelector(const std::any& item);

  /// The consent callback: see the paragraph above. Public for the consent step's callback.
  void OnConsentSettled();

 protected:
  void Awake() override;

 private:
  void FitToAspect();
  void ShowDataSelector();

  rt::Ref<rt::Object> form_;
  rt::Ref<rt::Label> dataSelector_;
  rt::Ref<rt::Object> titleAct_;
  rt::Ref<rt::Object> questManager_;
};
