/*
 * Brings the singletons and statics that every lesson shot shares to one starting point, so that
 * preferences and lesson state from an earlier shot don't leak into the next.
 */
#include "lesson_shot_setup.h"

#include <memory>

#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "data/data_container.h"
#include "data/model.h"
#include "desktop/desktop_device.h"
#include "economy/pursewell_context.h"
#include "platform/native/android_ext.h"
#include "platform/native/companion.h"
#include "platform/native/native_interface.h"
#include "runtime/assets/resources.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/store/prefs.h"
#include "tutorial/tutorial_overlay_handler.h"
#include "tutorial/tutorial_wiring.h"

namespace tool {

void PrepareLessonShot(const char* country, const char* language) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Prefs::OpenInMemory();
  // With a null country the block is skipped, and a device installed by an earlier call stays in
  // place.
  if (country) {
    DesktopDevice::Settings settings;
    settings.country = country;
    Kestrune::Native::Companion::Install(std::make_shared<DesktopDevice>(settings));
    Kestrune::Native::AndroidExt::Reset();
    Kestrune::NativeInterface::Reset();
  }
  PursewellContext::EnsureCreated();
  Singleton<LocalizationManager>::Instance().LoadData(language);
  // The reset comes first, so it can't wipe what plugging the lessons in sets up.
  TutorialOverlayHandler::ResetStatics();
  tutorial::PlugTutorials();
  DataContainer<Data::Root>::Reset();
}

}  // namespace tool
