// `shot quit-popup`: the quit confirmation from its template, fully shown over a lobby background.
#include <cstdint>

#include "shot_popup_stage.h"
#include "shot_registry.h"

namespace tool {
namespace {

constexpr uint32_t kSky = 0x8fd3f4;

void BuildQuitPopup() { StagePopup("QuitPopup", "bg_lobby", kSky); }

const ShotRegistrar kQuitPopup{{"quit-popup", "the quit confirmation over the lobby", BuildQuitPopup, {}, 2}};

}  // namespace
}  // namespace tool
