/*
 * Parses the three-flag text that the prompts pass along and carries out the step that follows
 * them. `Parse` keeps the text only on success, so `Forward` gives the next prompt either a valid
 * text or nothing.
 */
#include "meta/settings/prompt_chain.h"

#include <array>
#include <string_view>

#include "app/scene/scene.h"

namespace Settings {
namespace {

constexpr const char* kDailyQuestPopup = "DailyQuestPopup";
constexpr int kFlags = 3;

}  // namespace

PromptChain PromptChain::Parse(const std::any& param) {
  PromptChain chain;
  // The pointer form of `any_cast` gives null for another type instead of throwing.
  const auto* text = std::any_cast<std::string>(&param);
  if (!text) return chain;
  std::array<bool, kFlags> flags{};
  size_t start = 0;
  for (int i = 0; i < kFlags; ++i) {
    const size_t comma = text->find(',', start);
    const bool last = i == kFlags - 1;
    // The first two values need a comma after them and the third must have none: "True,False"
    // fails at the second value, "True,False,True,True" at the third. The flags reach `chain` only
    // after the loop, so a failure leaves nothing half set.
    if (last != (comma == std::string::npos)) return chain;
    const std::string_view part =
        std::string_view(*text).substr(start, last ? std::string::npos : comma - start);
    flags[static_cast<size_t>(i)] = part == "True";
    start = comma + 1;
  }
  chain.canShowReadyPopup = flags[0];
  chain.canShowDailyQuestPopup = flags[1];
  chain.canShowNextLevelPopup = flags[2];
  chain.param = *text;
  return chain;
}

std::any PromptChain::Forward() const { return param.empty() ? std::any() : std::any(param); }

void PromptChain::ShowNextPopups() const {
  if (!canShowReadyPopup) return;
  // The daily quest wins when the next-level flag is set too.
  if (canShowDailyQuestPopup) {
    Scene::QueuePopup(kDailyQuestPopup, true);
    return;
  }
  // The play screen and the lobby are named by their registered classes: neither is below this one.
  if (canShowNextLevelPopup) {
    Scene::SendMessageToHandler("PlaySceneHandler", "GoToDirectNextLevel");
    return;
  }
  Scene::SendMessageToHandler("WorldMapSceneHandler", "RobbyAndNextReadyPopupDisplay");
}

}  // namespace Settings
