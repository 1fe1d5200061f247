#pragma once
/// The lobby stage that the shots of the meta game draw on: the game's sprites and English texts, the
/// lobby's camera over its background and, for the lobby's pages, the world overlay in front of it;
/// and the small steps those shots take on a template's parts (a missing part is left alone).
#include <cstdint>
#include <string>

#include "runtime/core/object.h"

namespace tool {

/// The shots' camera, clearing to the colour `sky` (0xRRGGBB), over the sprite `background`.
void StageBackdrop(uint32_t sky, const std::string& background);
/// Loads the sprites, the English texts and the shop's catalogue, and makes the lobby's camera and
/// background.
void StageLobby();
/// `StageLobby`, then the world overlay from its template, shown, as the lobby leaves it on entry.
rt::Object* StageOverlay();
/// Lights the tab bar's tab `tab` ("BtnShop", "BtnMain", "BtnDailyQuest") and dims the others.
void LightTab(rt::Object* overlay, const std::string& tab);

void ShowPart(rt::Object* root, const std::string& path, bool on);
void SetPartText(rt::Object* root, const std::string& path, const std::string& text);
void SetPartSprite(rt::Object* root, const std::string& path, const std::string& sprite);

}  // namespace tool
