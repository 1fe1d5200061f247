/*
 * Holds the answers that take more than a constant: two report an error in the log, one forwards
 * to the current device, one remembers the screen density.
 */
#include "desktop/dummy_ext.h"

#include "desktop/desktop_device.h"
#include "platform/native/companion.h"
#include "runtime/core/log.h"
#include "runtime/draw/camera.h"

namespace Kestrune::Native {

void DummyExt::SystemAlert(std::string_view, std::string_view, std::string_view,
                           std::optional<std::string_view>, std::function<void(bool)>) {
  rt::log::Error("DummyExt.SystemAlert Fail : Not Impl.");
}

void DummyExt::ShowWebPage(std::string_view url) {
  // The engine's URL opener is the device's: the desktop opener, web addresses only.
  if (Companion* device = Companion::Current()) device->OpenURL(url);
}

void DummyExt::ChoosePhotoAlbum(std::function<void(rt::TextureId)> action) {
  rt::log::Error("ChoosePhotoAlbum is not implemented here");
  // The empty id is handed over before this call returns, so the caller still gets its answer.
  if (action) action(rt::TextureId{});
}

float DummyExt::ScreenDPI() {
  // The first non-zero density is kept for the rest of the run; `GetScreenDPI` asks the engine
  // each time.
  static float cached = 0;
  if (cached == 0) cached = GetScreenDPI();
  return cached;
}

float DummyExt::GetScreenDPI() { return rt::Screen::Dpi(); }

}  // namespace Kestrune::Native
