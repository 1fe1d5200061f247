/*
 * Draws one level's node from the level's saved record and its board data, and sends clicks on it
 * to the map. UpdateItem is the entry: it stores the theme and level, and the other drawing
 * methods read that stored level, so it has to run first. Nodes are reused, so each part is either
 * set or hidden on an update, and nothing from the previous level stays visible. Boss levels show
 * a marker or chest in place of the number until they are cleared.
 */
#include "meta/map/level_item.h"

#include <any>
#include <string>

#include "app/debugger.h"
#include "app/scene/scene.h"
#include "data/model.h"
#include "platform/profile.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/input/collider.h"
#include "runtime/text/label.h"

using Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(LevelItem, KXRecycler) {
  d.Field("background", &LevelItem::background);
  d.Field("symbol", &LevelItem::symbol);
  d.Field("number", &LevelItem::number);
  d.Field("stars", &LevelItem::stars);
  d.Field("emptyStars", &LevelItem::emptyStars);
  d.Field("boss", &LevelItem::boss);
  d.Field("chest", &LevelItem::chest);
  d.Field("bosses", &LevelItem::bosses);
  d.Field("boxCollider", &LevelItem::boxCollider);
  d.Message("OnClick", &LevelItem::OnClick);
}

namespace {

// Panel and piece codes as the level data holds them.
constexpr int kIncreaserCreator = 11, kBoss2 = 40, kBoss3 = 41, kBoss4 = 42, kBoss6 = 44,
              kBigBurstBlockerA = 45;
// A piece code, unlike the panel codes above, so it is looked up in the level's pieces.
constexpr int kLineCake = 31;
constexpr int kLineCakeMarker = 3, kTutorialMarker = 6;
constexpr int kTutorialBossLevel = 6;
constexpr int kRightChestLevel = 207;
// SetBoss reads no further than this many entries of the panels or the pieces, and stops earlier
// if the list is shorter.
constexpr size_t kCells = 81;
constexpr const char* kMapHandler = "WorldMapSceneHandler";
constexpr int kSmallNumber = 100;
// Number sizes in points, and world units per point of the node's label.
constexpr float kSmallNumberPoints = 12, kLargeNumberPoints = 9, kUnitsPerPoint = 0.025f;
constexpr glm::vec3 kBossAt{-1.32f, 0.29f, 0};
constexpr glm::vec3 kChestRight{1.65f, 0.29f, 0}, kChestLeft{-1.65f, 0.29f, 0};
constexpr glm::vec3 kSymbolOpen{-0.02f, 0.25f, -1}, kSymbolLocked{-0.02f, 0.155f, -1};
constexpr rt::Color kLockedTint{187 / 255.0f, 162 / 255.0f, 188 / 255.0f, 1};

// An unset or dead reference is passed over, so a node may lack some of its parts.
void Show(const rt::Ref<rt::Object>& o, bool shown) {
  if (rt::Object* obj = o.Get()) obj->SetActive(shown);
}

}  // namespace

void LevelItem::UpdateItem(Data::Theme* theme_, Data::Level* level_) {
  Debugger::Assert(theme_ != nullptr, "LevelItem.UpdateItem : theme is null");
  Debugger::Assert(level_ != nullptr, "LevelItem.UpdateItem : level is null");
  theme = theme_;
  level = level_;
  // A missing level ends the update here; a missing theme does not, as only the click passes the
  // theme on.
  if (!level) return;
  const bool opened = level->Opened();
  const bool cleared = level->record().Cleared;
  const bool drawn = opened && cleared;
  Show(emptyStars, drawn);
  // Stars beyond the grade are hidden explicitly: with three stars and a grade of 2, the first two
  // show and the third goes off.
  for (size_t i = 0; i < stars.size(); ++i)
    Show(stars[i], drawn && static_cast<int>(i) < level->record().Grade);
  SetBackground();
  SetSymbol();
  levelNumber = level->ViewIndex();
  if (level->isBossGame) {
    if (number) number->Obj().SetActive(false);
    if (boss) boss->SetLocalPosition(kBossAt);
    // A cleared boss level ends up with neither number nor boss.
    if (cleared) {
      DisableBoss();
    } else {
      // SetBoss turns on the boss object itself only for the tutorial, so it is shown here for the
      // other boss levels.
      Show(boss, true);
      SetBoss();
    }
  } else {
    if (number) {
      number->Obj().SetActive(true);
      // Level 99 gets 12 x 0.025 = 0.3 units and level 100 gets 9 x 0.025 = 0.225, so that three
      // digits take less room.
      number->SetFontSize((levelNumber < kSmallNumber ? kSmallNumberPoints : kLargeNumberPoints) *
                          kUnitsPerPoint);
      number->SetText(std::to_string(levelNumber));
    }
    // Needed when the node last stood for a boss level.
    DisableBoss();
  }
  if (boxCollider) boxCollider->SetEnabled(opened || Kestrune::Profile::IsEnableCheat());
}

void LevelItem::SetBackground() {
  if (!level || !background) return;
  const char* ball = "obj_levelball_lock";
  // Tested first, so a hard level keeps its own ball whether it is locked, open or cleared.
  if (level->isHardLevel)
    ball = "obj_levelball_hard";
  else if (level->Opened())
    ball = level->record().Cleared ? "obj_levelball_clear" : "obj_levelball_stay";
  background->SetSprite(ball);
}

void LevelItem::SetSymbol() {
  if (!level || !symbol) return;
  // The enum value is the index into `bgColors`, so the two must keep the same order: GOLDENCANDY
  // is 2 and gives "img_levelsymbol_goldbar".
  const auto kind = static_cast<size_t>(GetLevelType());
  Debugger::Assert(kind < bgColors.size(), "LevelItem.SetSymbol : unknown level type");
  if (kind >= bgColors.size()) return;
  symbol->SetSprite(std::string("img_levelsymbol_") + bgColors[kind]);
  const bool playable = level->isHardLevel || level->Opened();
  symbol->Obj().SetLocalPosition(playable ? kSymbolOpen : kSymbolLocked);
  symbol->SetColor(playable ? rt::Color::White() : kLockedTint);
}

// The first flag that holds decides, so the order matters: a boss level with puzzle data is
// BIGBOSS, and a mole level with puzzle data is GOLDENTICKET.
LevelItem::LEVEL_TYPE LevelItem::GetLevelType() const {
  if (!level) return LEVEL_TYPE::NORMAL;
  if (level->isBossGame) return LEVEL_TYPE::BIGBOSS;
  if (level->puzzleInfos) return LEVEL_TYPE::GOLDENTICKET;
  if (level->isMovingMoleGame) return LEVEL_TYPE::COCOA;
  if (level->isClearUnderLayerGame) return LEVEL_TYPE::CHOCO;
  if (level->isClearHiddenPiece) return LEVEL_TYPE::GOLDENCANDY;
  if (level->isCollectSinkerGame) return LEVEL_TYPE::MUG;
  return LEVEL_TYPE::NORMAL;
}

void LevelItem::SetBoss() {
  Show(chest, false);
  for (const auto& marker : bosses) Show(marker, false);
  if (!level) return;
  // The tutorial boss is chosen by level number alone, before the board data is read.
  if (!level->record().Cleared && level->GlobalIndex() == kTutorialBossLevel) {
    SetTutorialBoss();
    return;
  }
  if (level->panels) {
    const auto& panels = *level->panels;
    // The first telling cell ends the search: with code 41 in cell 5 and code 11 in cell 30,
    // marker 1 shows and the chest stays hidden.
    for (size_t i = 0; i < panels.size() && i < kCells; ++i) {
      switch (panels[i]) {
        case kIncreaserCreator:
          SetChestPosition();
          Show(chest, true);
          return;
        case kBoss2:
          return ShowMarker(0);
        case kBoss3:
          return ShowMarker(1);
        case kBoss4:
          return ShowMarker(2);
        case kBoss6:
          return ShowMarker(4);
        case kBigBurstBlockerA:
          return ShowMarker(5);
        default:
          break;
      }
    }
  }
  // Reached only when no panel decided. If no piece matches either, all markers stay hidden.
  if (level->pieces) {
    const auto& pieces = *level->pieces;
    for (size_t i = 0; i < pieces.size() && i < kCells; ++i)
      if (pieces[i] == kLineCake) return ShowMarker(kLineCakeMarker);
  }
}

void LevelItem::SetTutorialBoss() {
  for (const auto& marker : bosses) Show(marker, false);
  Show(boss, true);
  ShowMarker(kTutorialMarker);
}

void LevelItem::SetChestPosition() {
  if (chest && level)
    chest->SetLocalPosition(level->GlobalIndex() == kRightChestLevel ? kChestRight : kChestLeft);
}

// The single markers are left as they are; SetBoss resets them before it shows one.
void LevelItem::DisableBoss() {
  Show(boss, false);
  Show(chest, false);
}

// The map takes this list only with exactly three entries of these exact pointer types, in this
// order.
void LevelItem::OnClick() {
  // Addressed by class name: the map's handler is built beside this node, not below it.
  Scene::SendMessageToHandler(kMapHandler, "OnClickLevel",
                              std::vector<std::any>{std::any(&Obj()), std::any(theme), std::any(level)});
}

// An index past the list fails the assertion and then shows nothing.
void LevelItem::ShowMarker(int index) {
  const bool known = index >= 0 && index < static_cast<int>(bosses.size());
  Debugger::Assert(known, "LevelItem : no boss marker " + std::to_string(index));
  if (known) Show(bosses[index], true);
}
