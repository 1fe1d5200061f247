/*
 * Lets animation tests work with sprites held in memory, fields filled from YAML text and a
 * runtime started for one scope. FakeSprites replaces the runtime's sprite doors when made and
 * puts the saved ones back when destroyed, so nested ones must go in reverse order.
 */
#include "runtime/anim/anim_support.h"

#include <gtest/gtest.h>

#include "runtime/assets/value_io.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/runtime.h"

namespace test {
rt::Value Yaml(const std::string& text) {
  rt::ParseResult parsed = rt::ParseYaml(text, "test.yaml");
  // A parse error fails the test without stopping it; the caller then gets a default value.
  EXPECT_EQ(parsed.error, "");
  return parsed.value.value_or(rt::Value());
}

std::string ReadField(rt::Component& c, const std::string& field, const std::string& yaml) {
  const rt::FieldInfo* f = c.Type().FindField(field);
  if (!f) return "no field " + field;
  return f->read(c, Yaml(yaml), rt::ReadContext{});
}

FakeSprites::FakeSprites() {
  saved_ = rt::SetSpriteDoors({
      [this](rt::Object& on, const std::string& sprite) {
        // An empty name passes without a lookup and is recorded like any other. An unknown name
        // logs an error and leaves both the shown sprite and the journal as they were.
        if (!sprite.empty() && !frames_.count(sprite)) {
          rt::log::Error("no sprite '{}' for {}", sprite, on.Path());
          return false;
        }
        shown_[&on] = sprite;
        journal.push_back(on.Name() + "=" + sprite);
        return true;
      },
      [this](const rt::Object& on) { return ShownOn(on); },
      [this](std::string_view name) -> const rt::SpriteFrame* {
        // The pointer leads into a std::map, so it stays valid while further sprites are added;
        // adding the same name again changes the frame behind it.
        auto it = frames_.find(std::string(name));
        return it == frames_.end() ? nullptr : &it->second;
      },
  });
}

FakeSprites::~FakeSprites() { rt::SetSpriteDoors(std::move(saved_)); }

void FakeSprites::Add(const std::string& name, glm::vec2 pixels, glm::vec2 uvMin, glm::vec2 uvMax) {
  rt::SpriteFrame f;
  f.name = name;
  f.texture = rt::TextureId{7};
  f.pixelSize = pixels;
  f.uvMin = uvMin;
  f.uvMax = uvMax;
  frames_[name] = f;
}

std::string FakeSprites::ShownOn(const rt::Object& o) const {
  auto it = shown_.find(&o);
  return it == shown_.end() ? std::string() : it->second;
}

namespace {

void StartRuntime(bool headless) {
  rt::RuntimeOptions options;
  options.headless = headless;
  options.audio = rt::audio::Mode::Silent;
  options.seed = 7;
  rt::Runtime::Start(options);
}

}  // namespace

HeadlessScope::HeadlessScope(bool headless) { StartRuntime(headless); }

// Stopping keeps the last run's headless answer, so the runtime is started once more as a drawn
// one before it stops: the next test finds the engine as if it had never been started.
HeadlessScope::~HeadlessScope() {
  StartRuntime(false);
  rt::Runtime::Stop();
}

RT_DESCRIBE(AnimTint, rt::Renderer) {}

// Animation events must use these strings, not the method names.
RT_DESCRIBE(AnimEar, rt::Component) {
  d.Message("Footstep", &AnimEar::OnFootstep);
  d.Message("Sparkle", &AnimEar::OnSparkle);
}

}  // namespace test
