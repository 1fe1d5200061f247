#include "runtime/anim/anim_support.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include "runtime/core/headless.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"

namespace test {
namespace {

rt::Value FromNode(const YAML::Node& n) {
  rt::Value out;
  switch (n.Type()) {
    case YAML::NodeType::Scalar:
      out = n.Scalar();
      break;
    case YAML::NodeType::Sequence:
      out = rt::Value::List{};
      for (const auto& item : n) out.Append(FromNode(item));
      break;
    case YAML::NodeType::Map:
      out = rt::Value::Map{};
      for (const auto& kv : n) out.Set(kv.first.Scalar(), FromNode(kv.second));
      break;
    default:
      break;
  }
  out.SetWhere({std::make_shared<const std::string>("test.yaml"), n.Mark().line + 1});
  return out;
}

}  // namespace

rt::Value Yaml(const std::string& text) { return FromNode(YAML::Load(text)); }

std::string ReadField(rt::Component& c, const std::string& field, const std::string& yaml) {
  const rt::FieldInfo* f = c.Type().FindField(field);
  if (!f) return "no field " + field;
  return f->codec->Read(Yaml(yaml), f->address(c), rt::ReadContext{});
}

FakeSprites::FakeSprites() {
  saved_ = rt::SetSpriteDoors({
      [this](rt::Object& on, const std::string& sprite) {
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

HeadlessScope::HeadlessScope(bool headless) : saved_(rt::Headless()) { rt::SetHeadless(headless); }
HeadlessScope::~HeadlessScope() { rt::SetHeadless(saved_); }

RT_DESCRIBE(AnimTint, rt::Renderer) {}

RT_DESCRIBE(AnimEar, rt::Component) {
  d.Message("Footstep", &AnimEar::OnFootstep);
  d.Message("Sparkle", &AnimEar::OnSparkle);
}

}  // namespace test
