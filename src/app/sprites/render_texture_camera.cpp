/*
 * Renders one frame of the object's camera into a temporary target and hands back the pixels,
 * either as a new texture or written into an existing one. Both `BuildTexture2D` forms get their
 * pixels from `Snapshot`, which gives none when there is no camera or the size is not positive.
 * The size kept here must therefore be settled, by the described fields, `SetSize` or `Awake`,
 * before a picture is built.
 */
#include "app/sprites/render_texture_camera.h"

#include <vector>

#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/draw_pass.h"
#include "runtime/draw/render_backend.h"

RT_DESCRIBE(RenderTextureCamera, rt::Component) {
  d.Field("useFullScreen", &RenderTextureCamera::useFullScreen_);
  d.Field("width", &RenderTextureCamera::width_);
  d.Field("height", &RenderTextureCamera::height_);
  d.Field("useMipMap", &RenderTextureCamera::useMipMap_);
}

void RenderTextureCamera::Awake() {
  if (useFullScreen_) {
    width_ = rt::Screen::Width();
    height_ = rt::Screen::Height();
  }
  if (auto* cam = Obj().Get<rt::Camera>()) cam->SetEnabled(false);
}

std::vector<uint8_t> RenderTextureCamera::Snapshot() {
  auto* cam = Obj().Get<rt::Camera>();
  if (!cam || width_ <= 0 || height_ <= 0) return {};
  rt::TextureId target = rt::Textures::Create(width_, height_, {}, true);
  // The previous target goes back before `target` is destroyed, so the camera is never left
  // pointing at a freed texture.
  const rt::TextureId before = cam->Target();
  cam->SetTarget(target);
  rt::DrawPass::RenderCamera(rt::RenderBackend::Current(), *cam);
  cam->SetTarget(before);
  std::vector<uint8_t> pixels = rt::Textures::Read(target);
  rt::Textures::Destroy(target);
  return pixels;
}

rt::TextureId RenderTextureCamera::BuildTexture2D() {
  std::vector<uint8_t> pixels = Snapshot();
  return rt::Textures::Create(width_, height_, pixels);
}

void RenderTextureCamera::BuildTexture2D(rt::TextureId& texture) {
  if (rt::Textures::Size(texture) != glm::ivec2(width_, height_)) {
    rt::log::Error("RenderTextureCamera.BuildTexture2D : the texture is not {} x {}", width_, height_);
    return;
  }
  std::vector<uint8_t> pixels = Snapshot();
  // An empty snapshot leaves the caller's picture as it was.
  if (!pixels.empty()) rt::Textures::Update(texture, pixels);
}
