#pragma once
/// `PromptChain`: what the having-fun, rate, feedback and thank-you prompts show after them. Each
/// takes one text of three comma-separated values, "True" or anything else, and hands it on
/// unchanged to the next prompt: show something afterwards, show the daily quest popup, start the
/// next level. After a cleared level the play screen sends "True,False,True"; the chests send
/// nothing, and then nothing follows.
#include <any>
#include <string>

namespace Settings {

struct PromptChain {
  bool canShowReadyPopup = false;
  bool canShowDailyQuestPopup = false;
  bool canShowNextLevelPopup = false;
  /// The text as received, handed on to the next prompt; empty when there was none.
  std::string param;

  /// Reads a `std::string` of exactly three comma-separated values; anything else (no parameter,
  /// the popup's own object that the framework passes in its place, another count) sets all false.
  static PromptChain Parse(const std::any& param);
  /// What the next prompt is opened with: the same text, or nothing.
  std::any Forward() const;

  /// The follow-on step: nothing unless `canShowReadyPopup`; then the daily quest popup (queued
  /// with true), else the next level ("GoToDirectNextLevel" to the play screen), else the map's
  /// ready popup ("RobbyAndNextReadyPopupDisplay" to the lobby).
  void ShowNextPopups() const;
};

}  // namespace Settings
