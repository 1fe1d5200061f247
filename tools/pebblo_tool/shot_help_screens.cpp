// `shot howto_1` ... `howto_5`, `howto_th_3`: the how-to-play popup on each of its pages (one in
// Thai); `shot intro_1`, `intro_2`: the story intro on the title's background, on each line.
#include <string>

#include "app/singleton.h"
#include "app/text/localization_manager.h"
#include "app/widgets/spr_ui_scroll_page.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_frame.h"
#include "shot_lobby_stage.h"
#include "shot_registry.h"
#include "tutorial/how_to_play_popup_handler.h"
#include "tutorial/intro.h"

namespace tool {
namespace {

constexpr uint32_t kSky = 0x6fc3e8;
constexpr int kSettle = 90;

/// The game's sprites and one language's texts, a camera clearing to the sky and a background.
void Stage(const char* language, const char* background) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  Singleton<LocalizationManager>::Instance().LoadData(language);
  StageBackdrop(kSky, background);
}

/// The popup as it stands once opened and turned to `page` (0-based).
void HowToPlay(const char* language, int page) {
  Stage(language, "img_bg03");
  rt::Object* popup = rt::SceneLoader::Instantiate("popups/HowToPlayPopup");
  if (!popup) return;
  auto* handler = popup->Get<HowToPlayPopupHandler>();
  handler->OnEnterPopup({});
  if (SprUIScrollPage* pager = handler->_scrollPage.Get()) pager->ChangePage(page, false, 0.0f);
}

/// The intro on its `line` (0 or 1), as a tap leaves it.
void Intro(int line) {
  Stage("localization_en", "bg_title");
  rt::Object* o = rt::SceneLoader::Instantiate("tutorial/Intro");
  if (!o) return;
  if (auto* intro = o->Get<::Intro>(); intro && line > 0) intro->step = line;
}

ShotSpec Page(int page) {
  return {"howto_" + std::to_string(page + 1),
          "the how-to-play popup, page " + std::to_string(page + 1),
          [page] { HowToPlay("localization_en", page); },
          {},
          kSettle};
}

const ShotRegistrar kPages[] = {ShotRegistrar{Page(0)}, ShotRegistrar{Page(1)}, ShotRegistrar{Page(2)},
                                ShotRegistrar{Page(3)}, ShotRegistrar{Page(4)}};
const ShotRegistrar kThai{{"howto_th_3",
                           "the how-to-play popup, page 3, in Thai",
                           [] { HowToPlay("localization_th", 2); },
                           {},
                           kSettle}};
const ShotRegistrar kIntro1{{"intro_1", "the story intro, Tovik's line", [] { Intro(0); }, {}, kSettle}};
const ShotRegistrar kIntro2{{"intro_2", "the story intro, Lirra's answer", [] { Intro(1); }, {}, kSettle}};

}  // namespace
}  // namespace tool
