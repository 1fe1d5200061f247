/*
 * Keeps the list of enabled cameras and the screen's size, and converts between pixels and world
 * units. The conversions build on one another: SurfaceSize picks the target or the screen,
 * PixelRect places the viewport on it, Aspect takes its shape and WorldSize scales that by the
 * orthographic size. ScreenToWorld and WorldToScreen then map between the two rectangles. OnEnable
 * and OnDisable maintain the shared list that AllByDepth copies and sorts.
 */
#include "runtime/draw/camera.h"

#include <algorithm>

#include "runtime/core/describe.h"
#include "runtime/core/object.h"

namespace rt {
namespace {

struct CameraList {
  std::vector<Camera*> enabled;  // in the order they were enabled
  uint64_t nextOrder = 1;
};

// Never freed: cameras may be destroyed with the engine's scenes at exit, after this would be.
CameraList& Cameras() {
  static auto* list = new CameraList;
  return *list;
}

/// A culling mask is written as a whole number (or, in text, "0xffffffff").
struct MaskCodec final : FieldCodec {
  std::string_view TypeName() const override { return "layer mask"; }
  std::string Read(const Value& v, void* field, const ReadContext&) const override {
    std::optional<int64_t> n = v.AsInt();
    if (!n) {
      // AsInt stops at the "x" and rejects hexadecimal text, so it is parsed here: "0xffffffff"
      // gives 4294967295. Digits that stoull cannot read or hold make it throw, which leaves n
      // empty.
      if (auto s = v.AsString(); s && s->starts_with("0x")) {
        try {
          n = static_cast<int64_t>(std::stoull(s->substr(2), nullptr, 16));
        } catch (const std::exception&) {
          n.reset();
        }
      }
    }
    // The range is checked while the number is still 64 bits wide, because the cast below would
    // silently drop the upper bits.
    if (!n || *n < 0 || *n > int64_t{0xffffffff}) return "expected a layer mask from 0 to 0xffffffff";
    *static_cast<uint32_t*>(field) = static_cast<uint32_t>(*n);
    return {};
  }
  Value Write(const void* field) const override { return int64_t{*static_cast<const uint32_t*>(field)}; }
  void Copy(void* dst, const void* src, const Remap&) const override {
    *static_cast<uint32_t*>(dst) = *static_cast<const uint32_t*>(src);
  }
};

const MaskCodec kMaskCodec;
const EnumCodec<ClearMode> kClearCodec({{ClearMode::Color, "Color"},
                                        {ClearMode::Depth, "Depth"},
                                        {ClearMode::Nothing, "Nothing"}});

struct ScreenState {
  int width = 1080, height = 1920;  // the size the game is drawn for, until a window says otherwise
  float dpi = 96;
};

ScreenState& Scr() {
  static ScreenState s;
  return s;
}

}  // namespace

RT_DESCRIBE(Camera, Component) {
  d.Field("orthographicSize", &Camera::orthographicSize_);
  d.Field("depth", &Camera::depth_);
  d.Field("cullingMask", &Camera::cullingMask_, kMaskCodec);
  d.Field("clear", &Camera::clear_, kClearCodec);
  d.Field("background", &Camera::background_);
  d.Field("viewport", &Camera::viewport_);
}

glm::vec2 Camera::SurfaceSize() const {
  if (target_) return glm::vec2(Textures::Size(target_));
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

glm::vec4 Camera::PixelRect() const {
  glm::vec2 s = SurfaceSize();
  // The viewport is measured from the bottom but the result from the top, so y is what remains
  // above it. On a 1080 x 1920 screen, (0, 0.25, 1, 0.5) gives y = (1 - 0.25 - 0.5) * 1920 = 480
  // and height 960.
  return {viewport_.x * s.x, (1.0f - viewport_.y - viewport_.w) * s.y, viewport_.z * s.x, viewport_.w * s.y};
}

float Camera::Aspect() const {
  glm::vec4 r = PixelRect();
  // An empty rectangle counts as square, which avoids a division by zero.
  return r.w > 0 && r.z > 0 ? r.z / r.w : 1.0f;
}

glm::vec2 Camera::WorldSize() const { return {2 * orthographicSize_ * Aspect(), 2 * orthographicSize_}; }

Bounds Camera::WorldRect() const {
  glm::vec3 p = Obj().Position();
  glm::vec2 size = WorldSize();
  return Bounds{p, glm::vec3(size, 0.0f)};
}

// u runs rightwards and v downwards across the viewport, 0 to 1. With the camera at the origin,
// size 5 and a full 1080 x 1920 viewport, the world size is 5.625 x 10, so pixel (0, 0) maps to
// (-2.8125, 5). A viewport without width or height maps to the camera's centre on that axis.
glm::vec3 Camera::ScreenToWorld(const glm::vec2& pixel) const {
  glm::vec4 r = PixelRect();
  glm::vec2 size = WorldSize();
  glm::vec3 p = Obj().Position();
  float u = r.z > 0 ? (pixel.x - r.x) / r.z : 0.5f;
  float v = r.w > 0 ? (pixel.y - r.y) / r.w : 0.5f;
  return {p.x + (u - 0.5f) * size.x, p.y + (0.5f - v) * size.y, p.z};
}

// Nothing is clamped: a point outside the view gives a pixel outside the viewport.
glm::vec2 Camera::WorldToScreen(const glm::vec3& world) const {
  glm::vec4 r = PixelRect();
  glm::vec2 size = WorldSize();
  glm::vec3 p = Obj().Position();
  float u = size.x > 0 ? (world.x - p.x) / size.x + 0.5f : 0.5f;
  float v = size.y > 0 ? 0.5f - (world.y - p.y) / size.y : 0.5f;
  return {r.x + u * r.z, r.y + v * r.w};
}

bool Camera::ContainsPixel(const glm::vec2& pixel) const {
  glm::vec4 r = PixelRect();
  // The right and bottom edges are excluded, so a pixel on the border between two adjoining
  // viewports belongs to one of them.
  return pixel.x >= r.x && pixel.x < r.x + r.z && pixel.y >= r.y && pixel.y < r.y + r.w;
}

std::vector<Camera*> Camera::AllByDepth() {
  // Sorting a copy leaves the shared list in enabling order, and lets callers enable or disable
  // cameras while they walk the result.
  std::vector<Camera*> out = Cameras().enabled;
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    // std::sort does not keep equals in order, so the unique enableOrder_ settles ties.
    return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->enableOrder_ < b->enableOrder_;
  });
  return out;
}

// A camera is normally disabled before it is freed; this keeps the list sound if it is not.
Camera::~Camera() { std::erase(Cameras().enabled, this); }

void Camera::OnEnable() {
  // Each enabling takes a fresh number, so a camera that is turned off and on again moves behind
  // others of its depth.
  enableOrder_ = Cameras().nextOrder++;
  Cameras().enabled.push_back(this);
}

void Camera::OnDisable() { std::erase(Cameras().enabled, this); }

int Screen::Width() { return Scr().width; }
int Screen::Height() { return Scr().height; }

void Screen::SetSize(int width, int height) {
  // At least one pixel each way, because drawing divides by the screen's width and height.
  Scr().width = std::max(width, 1);
  Scr().height = std::max(height, 1);
}

float Screen::Dpi() { return Scr().dpi; }
void Screen::SetDpi(float dpi) { Scr().dpi = dpi; }

}  // namespace rt
