#pragma once
/// Whether the game runs headless: the same game with nothing drawn or sounded.
///
/// Tests and play-tests run this way. What is only looks (particles, meshes, glyphs) then costs
/// nothing, while everything the rules or a caller may ask (sprite sizes, clip lengths, whether an
/// effect is still playing) answers as it would on screen. Set once at start-up, before the first
/// scene is built; a test that changes it puts it back.
namespace rt {

bool Headless();
void SetHeadless(bool headless);

}  // namespace rt
