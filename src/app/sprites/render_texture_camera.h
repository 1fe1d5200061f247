#pragma once
/// `RenderTextureCamera`: a camera that draws only when asked, into a texture: a snapshot of what
/// it sees (a screen to share, a picture to show on a sprite).
///
/// At creation its camera (on the same object) is disabled, so it never draws on its own, and with
/// `useFullScreen` its size becomes the screen's. `BuildTexture2D` draws one frame of it into a
/// temporary render target, copies the pixels into a texture of `width` x `height` and frees the
/// target; the caller owns the texture. Headless, nothing is drawn and the texture is blank. Our
/// textures have no mipmaps, so `useMipMap` changes nothing.
#include <cstdint>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/draw/texture.h"

class RenderTextureCamera : public rt::Component {
  RT_COMPONENT(RenderTextureCamera)
 public:
  /// A new texture with one drawn frame.
  rt::TextureId BuildTexture2D();
  /// Draws into `texture` instead; one of another size is refused with an error and left as it is.
  void BuildTexture2D(rt::TextureId& texture);

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void SetUseFullScreen(bool full) { useFullScreen_ = full; }

 protected:
  void Awake() override;

 private:
  /// One frame of the camera as pixels (empty when headless).
  std::vector<uint8_t> Snapshot();

  bool useFullScreen_ = false;
  int width_ = 256;
  int height_ = 256;
  bool useMipMap_ = false;
};
