/*
 * Turns a button's number into a list entry and sends that to the map. Start has to run before a
 * press, since it works out the number that both the label and OnClickBtn use.
 */
#include "meta/map/level_select_button.h"

#include <string>

#include "app/scene/scene.h"
#include "runtime/core/describe.h"
#include "runtime/text/label.h"

RT_DESCRIBE(worldmapspeedbtn, rt::Component) {
  d.Field("baseIndex", &worldmapspeedbtn::baseIndex);
  d.Field("levelIndex", &worldmapspeedbtn::levelIndex);
  d.Field("chaText", &worldmapspeedbtn::chaText);
  d.Message("OnClickBtn", &worldmapspeedbtn::OnClickBtn);
}

namespace {

constexpr const char* kMapHandler = "WorldMapSceneHandler";
// The first main levels are numbered apart from the tutorial levels between them.
constexpr int kSecond = 2, kSecondAt = 3, kThird = 3, kThirdAt = 6, kRegularFrom = 4, kRegularShift = 5;

}  // namespace

// The fixed cases come first, then the shift: 4 gives 9 and 10 gives 15, while 1, 0 and negative
// numbers give 0.
int worldmapspeedbtn::ListIndexOf(int n) {
  if (n == kSecond) return kSecondAt;
  if (n == kThird) return kThirdAt;
  if (n < kRegularFrom) return 0;
  return n + kRegularShift;
}

void worldmapspeedbtn::Start() {
  level_index = baseIndex + levelIndex;
  if (chaText) chaText->SetText(std::to_string(level_index));
}

void worldmapspeedbtn::OnClickBtn() {
  Scene::SendMessageToHandler(kMapHandler, "OnClick_SpeedMapBtn", ListIndexOf(level_index));
}
