/*
 * Builds a play overlay in code around a drawn level, so that booster tests run without the
 * shipped scene. SetUp prepares the wallet, the preferences and the camera; Enter then starts the
 * level and wires the overlay, the goal panel, the buttons and the item-use manager together.
 * After Enter, tests act through Press for the buttons and through the pointer helpers for the
 * cells. The wallet, context, tutorial hooks, input and colour switcher are global state, so they
 * are reset both before and after each test.
 */
#include "play/support/overlay_fixture.h"

#include <fmt/format.h>

#include "data/model.h"
#include "economy/game_record.h"
#include "economy/inventory_item.h"
#include "economy/pursewell_context.h"
#include "economy/wallet.h"
#include "match/board/qrv_utils.h"
#include "match/engine/mission.h"
#include "platform/context.h"
#include "play/tutorial_hooks.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"
#include "runtime/input/input.h"
#include "runtime/store/prefs.h"
#include "runtime/text/label.h"

namespace test {

namespace {

// The stock of each booster at the start; a test reads what is left through Held.
constexpr int kStartCount = 3;
constexpr const char* kBoosters[] = {"hammer",     "honey_brush",     "honey_stick",
                                     "magic_wand", "change_lollipop", "mystic_powder"};

}  // namespace

void OverlayTest::SetUp() {
  DrawnLevelTest::SetUp();
  rt::Input::Reset();
  rt::Prefs::OpenInMemory();
  Kestrune::Wallet::Reset();
  Kestrune::Context::Reset();
  TutorialHooks::Reset();
  ItemUseManager::RemoveColorSwitcher();
  rt::Object* o = rt::Object::Create("Pursewell");
  // The object stays inactive while the context is added and its items are listed, so that the
  // context finds the full inventory when it is activated.
  o->SetActive(false);
  auto* context = o->Add<PursewellContext>();
  context->inventoryItems = {{"coin", "Coins", 50, true, false}};
  for (const char* id : kBoosters) context->inventoryItems.push_back({id, id, kStartCount, true, false});
  o->SetActive(true);
  camera = rt::Object::Create("MainCamera");
  camera->SetLocalPosition({0, 0, -10});
  camera->Add<rt::Camera>()->SetOrthographicSize(12.8f);
}

void OverlayTest::TearDown() {
  // The switcher, hooks and input are reset while the level still exists; the wallet, context and
  // preferences follow once the base class has taken the level down.
  ItemUseManager::RemoveColorSwitcher();
  TutorialHooks::Reset();
  rt::Input::Reset();
  DrawnLevelTest::TearDown();
  Kestrune::Wallet::Reset();
  Kestrune::Context::Reset();
  rt::Prefs::Close();
}

PlayOverlayHandler& OverlayTest::Enter(Level& level) {
  level.Start();
  rt::Object* root = rt::Object::Create("PlayOverlay");
  // The root stays inactive until every member the overlay refers to has been set, so no component
  // wakes up half wired.
  root->SetActive(false);
  overlay = root->Add<PlayOverlayHandler>();
  overlay->boardMask = rt::Object::Create("boardMask", root);
  overlay->itemText = rt::Object::Create("itemText", root)->Add<rt::Label>();
  overlay->levelNumber = rt::Object::Create("levelNumber", root)->Add<rt::Label>();
  rt::Object* panel = rt::Object::Create("Mission", root);
  panel->SetLocalPosition({0, 10, 0});
  auto* goals = panel->Add<Mission>();
  for (int k = 0; k < Mission::MAX_COUNT; ++k) {
    rt::Object* slot = rt::Object::Create(fmt::format("Target{}", k), panel);
    // The slots stand two units apart from x = -3: slot 0 at -3, slot 1 at -1, slot 2 at 1. The
    // names of the slot and its three children are fixed text, as a lookup by name would need.
    slot->SetLocalPosition({-3.0f + 2.0f * static_cast<float>(k), 0, 0});
    rt::Object::Create("Icon", slot)->Add<rt::SpriteRenderer>();
    rt::Object::Create("Count", slot)->Add<rt::Label>();
    rt::Object::Create("CompleteIcon", slot);
    goals->multiTargets.emplace_back(slot);
  }
  overlay->mission = goals;
  bottomBar = rt::Object::Create("BottomBarUI", root);
  overlay->BottomBarUI = bottomBar;
  overlay->TopMissionUI = rt::Object::Create("TopMissionUI", root);
  for (int k = 0; k < 3; ++k) {
    rt::Object* b = rt::Object::Create(fmt::format("item{}", k), root);
    // The buttons stand at x = -3, 0 and 3, below the board. Each carries its collider and toggle
    // before ItemButton is added.
    b->SetLocalPosition({-3.0f + 3.0f * static_cast<float>(k), -11.0f, 0.0f});
    b->Add<rt::BoxCollider>()->SetSize({1.5f, 1.5f});
    b->Add<rt::UiToggle>();
    overlay->itemButtons.emplace_back(b->Add<ItemButton>());
  }
  root->SetActive(true);
  // All three boosters are unlocked whatever the level, and before ArrangeItemButtons runs, so
  // that the buttons are laid out as usable.
  if (Data::GameDataRecord* record = Economy::GameRecord()) {
    record->HammerUnlocked = true;
    record->HoneyBrushUnlocked = true;
    record->ChangeLollipopUnlocked = true;
  }
  overlay->OnEnterUIOveray({});
  overlay->ArrangeItemButtons();
  itemUse = rt::Object::Create("ItemUseManager")->Add<ItemUseManager>();
  // The manager is created last because it needs the finished overlay; it works on the same one
  // that Enter returns.
  itemUse->playOverlayHandler = overlay;
  return *overlay;
}

rt::UiToggle& OverlayTest::Toggle(int k) { return *overlay->itemButtons.at(k)->Toggle(); }

void OverlayTest::Press(int k) {
  rt::UiToggle& t = Toggle(k);
  // The toggle flips before the overlay hears of it, because a handler called after a real press
  // sees the new state. Pressing the same button twice therefore switches it on and off again.
  t.SetIsOn(!t.IsOn());
  overlay->OnClickItem(static_cast<rt::UiItem*>(&t));
}

glm::vec2 OverlayTest::PixelOf(Level& level, Point cell) {
  return camera->Get<rt::Camera>()->WorldToScreen(level.At(cell).Position());
}

void OverlayTest::Down(Level& level, Point cell) {
  rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, PixelOf(level, cell)});
  Step();
}

void OverlayTest::Move(Level& level, Point cell) {
  rt::Input::PushPointer({rt::PointerAction::Move, rt::PointerButton::Left, PixelOf(level, cell)});
  Step();
}

void OverlayTest::Up(Level& level, Point cell) {
  rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, PixelOf(level, cell)});
  Step();
}

// Both events are queued before the single Step, so press and release fall into one frame. Tap, in
// contrast, spends a step on each.
void OverlayTest::Click(Level& level, Point cell) {
  rt::Input::PushPointer({rt::PointerAction::Down, rt::PointerButton::Left, PixelOf(level, cell)});
  rt::Input::PushPointer({rt::PointerAction::Up, rt::PointerButton::Left, PixelOf(level, cell)});
  Step();
}

int OverlayTest::Held(const std::string& id) { return Kestrune::Wallet::GetItemCount(id); }

// An empty result means that the whole board is at rest. Otherwise the cells are parted by spaces,
// as in "1,2 4,0", which makes a failed comparison name the cells still moving.
std::string OverlayTest::Unstable(Level& level) {
  std::string out;
  for (const auto& bd : level.GM().boards) {
    if (bd->IsStable()) continue;
    if (!out.empty()) out += " ";
    out += fmt::format("{},{}", bd->X(), bd->Y());
  }
  return out;
}

}  // namespace test
