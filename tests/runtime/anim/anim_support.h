#pragma once
// What the animation tests share: scene data from YAML text, a stand-in sprite layer, a headless
// run that ends itself, and small components that show what the animators did.
#include <map>
#include <string>
#include <vector>

#include "runtime/anim/sprite_doors.h"
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/describe.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/value.h"
#include "runtime/draw/renderer.h"
#include "runtime/draw/sprite_frame.h"
#include "support/engine_fixture.h"

namespace test {

/// The value tree of YAML text, as a scene file would give it (scalars arrive as text).
rt::Value Yaml(const std::string& text);

/// Reads `yaml` into the described field `field` of `c`; answers the codec's complaint.
std::string ReadField(rt::Component& c, const std::string& field, const std::string& yaml);

/// A sprite layer of known sprites: every show is journalled as "Object=sprite".
class FakeSprites {
 public:
  FakeSprites();
  ~FakeSprites();
  FakeSprites(const FakeSprites&) = delete;
  FakeSprites& operator=(const FakeSprites&) = delete;

  /// A sprite of `pixels` size on texture 7 at `uvMin`..`uvMax`.
  void Add(const std::string& name, glm::vec2 pixels = {100, 100}, glm::vec2 uvMin = {0, 0},
           glm::vec2 uvMax = {1, 1});
  std::string ShownOn(const rt::Object& o) const;
  std::vector<std::string> journal;

 private:
  std::map<std::string, rt::SpriteFrame> frames_;
  std::map<const rt::Object*, std::string> shown_;
  rt::SpriteDoors saved_;
};

/// Runs the engine layer headless or drawn (sound silent, random streams seeded with 7) until it
/// goes. Starting resets the engine: make it before the test's objects.
class HeadlessScope {
 public:
  explicit HeadlessScope(bool headless);
  ~HeadlessScope();
  HeadlessScope(const HeadlessScope&) = delete;
  HeadlessScope& operator=(const HeadlessScope&) = delete;
};

/// The plainest renderer: a colour to animate.
class AnimTint : public rt::Renderer {
  RT_COMPONENT(AnimTint)
 public:
  rt::Bounds LocalBounds() const override { return {}; }
  void Submit(rt::DrawList&) const override {}
};

/// Receives the messages "Footstep" and "Sparkle" and counts them.
class AnimEar : public rt::Component {
  RT_COMPONENT(AnimEar)
 public:
  int footsteps = 0, sparkles = 0;
  void OnFootstep() { ++footsteps; }
  void OnSparkle() { ++sparkles; }
};

class AnimTest : public EngineTest {
 protected:
  FakeSprites sprites;
};

}  // namespace test
