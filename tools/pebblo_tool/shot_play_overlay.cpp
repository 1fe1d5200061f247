// `shot play-overlay` and `shot play-overlay-hammer`: the play overlay from its template over a
// running level of the packaged set, as the player sees it at the start and with the hammer in hand.
#include <fmt/format.h>

#include "app/pool/kx_pool.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/game_record.h"
#include "economy/pursewell_context.h"
#include "match/board/qrv_utils.h"
#include "match/effects/effect_manager.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "play/item_button.h"
#include "play/play_overlay_handler.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/store/prefs.h"
#include "runtime/ui/ui_toggle.h"
#include "runtime/ui/ui_toggle_group.h"
#include "shot_registry.h"

namespace tool {
namespace {

// An orthographic size is half the height of the view, so 25.6 units are visible from top to
// bottom.
constexpr float kHalfHeight = 12.8f;
/// The first level after the tutorial stages, with every booster unlocked for the picture.
constexpr int kShownLevel = 10;
// Hammers in the wallet when the shot starts.
constexpr int kHeld = 3;

// Puts the screen together by hand instead of loading the play scene: wallet, camera and backdrop
// first, then the level and its game manager, then the overlay over them. Both shots share this
// path and differ only in the last step, which puts the hammer in hand.
void BuildPlayOverlay(bool hammerInHand) {
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), false);
  rt::Prefs::OpenInMemory();
  rt::Object* wallet = rt::Object::Create("Pursewell");
  // Inactive until the inventory is filled, so the context first becomes active with its items
  // already there.
  wallet->SetActive(false);
  auto* store = wallet->Add<PursewellContext>();
  // The stocks differ on purpose of the picture: three hammers, one brush and no lollipop, so a
  // booster with none left is among them.
  store->inventoryItems = {{"coin", "Coins", 50, true, false},
                           {"hammer", "Hammer", kHeld, true, false},
                           {"honey_brush", "Honey Brush", 1, true, false},
                           {"change_lollipop", "Lollipop", 0, true, false}};
  wallet->SetActive(true);

  rt::Object* cam = rt::Object::Create("MainCamera");
  cam->SetTag("MainCamera");
  // Depth runs along z: the camera at -100, the board at -30 and the backdrop at 40, which keeps
  // the backdrop behind the pieces.
  cam->SetLocalPosition({0, 0, -100});
  auto* c = cam->Add<rt::Camera>();
  c->SetOrthographicSize(kHalfHeight);
  c->SetClear(rt::ClearMode::Color);
  c->SetBackground(rt::Color::FromHex(0x1d3557));
  c->SetDepth(1);
  rt::Object* backdrop = rt::Object::Create("Background");
  backdrop->SetLocalPosition({0, 0, 40});
  backdrop->Add<rt::SpriteRenderer>()->SetSprite("img_bg03");

  DataContainer<Data::Root>::SetPostfix("MASTER");
  Data::Root* set = DataContainer<Data::Root>::Data();
  if (!set) return;
  // Initialize comes before the level is looked up by index.
  set->Initialize();
  Data::Level* level = set->GetLevelFromIndex(kShownLevel);
  if (!level) {
    rt::log::Error("shot play-overlay: the level set has no level {}", kShownLevel);
    return;
  }
  // Written before the overlay is instantiated, so the boosters are already unlocked when it sets
  // itself up.
  if (Data::GameDataRecord* record = Economy::GameRecord()) {
    record->HammerUnlocked = true;
    record->HoneyBrushUnlocked = true;
    record->ChangeLollipopUnlocked = true;
  }
  rt::Object* root = rt::Object::Create("GameManager");
  root->SetLocalPosition({0, 0, -30});
  rt::Object* pieces = rt::Object::Create("PieceDefinitions", root);
  rt::Object* panels = rt::Object::Create("PanelDefinitions", root);
  auto* gm = root->Add<GameManager>();
  // The game manager gets both holders before SetPieceTypes and SetPanelField are called on it.
  gm->pieceDefField = pieces;
  gm->panelDefField = panels;
  // Makes this component the shared instance before Reset brings the level in.
  MissionCollectManager::SetIns(root->Add<MissionCollectManager>());
  rt::Object::Create("EffectManager")->Add<EffectManager>();
  gm->SetPieceTypes();
  gm->SetPanelField();
  // Has to come before the overlay's OnGameReady, which is given the manager's current level.
  gm->Reset(level, false);

  rt::Object* overlayObj = rt::SceneLoader::Instantiate("overlays/PlayOverlay");
  if (!overlayObj) {
    rt::log::Error("shot play-overlay: no overlay template");
    return;
  }
  overlayObj->SetActive(true);
  auto* overlay = overlayObj->Get<PlayOverlayHandler>();
  // These calls walk the overlay through its entry by hand: it enters, learns the level, shows the
  // goal panel, lays out its buttons and sets its mask. Play starts only after that.
  overlay->OnEnterUIOveray({});
  overlay->OnGameReady(gm->CurPlayLevel);
  overlay->OnTopMissionUI(true);
  overlay->ArrangeItemButtons();
  overlay->UpdateMaskPositionAndSize({0, 0, -100}, false, 0.0f);
  gm->StartGame();
  if (hammerInHand) {
    // As a press of the hammer's button leaves it: in hand, its toggle on.
    overlay->SetEquipment(GAME_ITEM::HAMMER);
    // Button 0 is the hammer's. SetEquipment and the toggle are set separately, and a button
    // without a toggle still leaves the hammer in hand.
    if (auto* toggle = overlay->itemButtons[0]->Toggle()) toggle->SetIsOn(true);
  }
}

// The builder takes an argument, so a lambda fixes it for each shot. The last number is the steps
// run before the picture is taken.
const ShotRegistrar kPlayOverlay{
    {"play-overlay", "the play overlay over a level at its start", [] { BuildPlayOverlay(false); }, {}, 90}};
const ShotRegistrar kPlayOverlayHammer{{"play-overlay-hammer",
                                        "the play overlay with the hammer in hand",
                                        [] { BuildPlayOverlay(true); },
                                        {},
                                        90}};

}  // namespace
}  // namespace tool
