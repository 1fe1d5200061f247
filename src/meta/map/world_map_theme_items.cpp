// The path map of the world map: theme items and their level nodes, the window of built themes, the
// move to the next level, the star replay, the episode reward and the level-select panel.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "app/scene/scene.h"
#include "app/sound/kx_sound_helper.h"
#include "app/tools/bezier_spline.h"
#include "app/tools/scene_object_ext2.h"
#include "data/data_container.h"
#include "data/model.h"
#include "economy/tln_alarm.h"
#include "match/effects/particle_player.h"
#include "meta/map/level_item.h"
#include "meta/map/world_map_scene_handler.h"
#include "meta/map/world_map_theme.h"
#include "meta/reward/daily_spin_popup_handler.h"
#include "meta/reward/episode_clear_popup_handler.h"
#include "meta/services/score_reporters.h"
#include "runtime/assets/content_names.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"

using Debugger = Kestrune::Diagnostics::Debugger;

namespace {

constexpr const char* kOpenBurst = "ConvertToSpecial_02";
constexpr const char* kOverlayHandler = "WorldOverlayHandler";
/// Pauses of the move and the star replay, in seconds.
constexpr double kStarPause = 0.3;
constexpr float kStarPop = 0.3f;
constexpr double kBeforeBall = 1.2;
constexpr double kStep = 0.5;

RT_CONTENT_NAMES(Sound, "WorldMapSceneHandler.ThemeItem", {"change_block"});
RT_CONTENT_NAMES(Template, "WorldMapSceneHandler.ThemeItem", {"pool/level", "pool/converttospecial_02"});

Data::Root* LevelSet() { return DataContainer<Data::Root>::Data(); }

// A reference that yields no object is skipped, so callers can pass optional scene parts without
// checking them first.
void Show(const rt::Ref<rt::Object>& o, bool on) {
  if (rt::Object* obj = o.Get()) obj->SetActive(on);
}

/// The node of a level before its stars are replayed: the empty stars alone.
void ClearStars(LevelItem& node) {
  Show(node.emptyStars, true);
  // The earned stars start hidden because PopStars shows them one at a time; a star left visible
  // here would give the replay nothing to reveal.
  for (const auto& star : node.stars) Show(star, false);
  node.DisableBoss();
}

// Gives null for a null level or without a level set, so callers test the episode alone.
Data::Episode* EpisodeOf(Data::Level* level) {
  Data::Root* root = LevelSet();
  return root && level ? root->GetEpisode(level->theme, level) : nullptr;
}

}  // namespace

// Theme items ---------------------------------------------------------------------------------------

void WorldMapSceneHandler::ThemeItem::Setup(WorldMapTheme* root_, Data::Theme* theme_) {
  // The asserts report missing parts, and the null checks further down repeat the tests, so
  // nothing below relies on an assert stopping the method.
  Debugger::Assert(theme_ != nullptr, "WorldMapSceneHandler.ThemeItem.Setup : theme is null");
  Debugger::Assert(root_ != nullptr, "WorldMapSceneHandler.ThemeItem.Setup : root is null");
  theme = theme_;
  root = rt::Ref<WorldMapTheme>(root_);
  if (theme) baseIndex = theme->baseIndex;
  if (root_) {
    // Init reads the level set, so the scene component gets its own theme pointer here, before the
    // theme's nodes are built.
    root_->Init();
    // The theme's spline lies on its root or below it.
    BezierSpline* spline = root_->Obj().Get<BezierSpline>();
    if (!spline) spline = root_->Obj().GetInChildren<BezierSpline>();
    path = rt::Ref<BezierSpline>(spline);
  }
  // The opening of episodes and themes below does not use the path, so it goes on without one.
  Debugger::Assert(path.Get() != nullptr, "WorldMapSceneHandler.ThemeItem.Setup : path is null");
  if (!theme || !theme->episodes) return;

  Data::Root* set = LevelSet();
  const int stars = set ? set->TotalStarCount() : 0;
  // An episode opens once the total star count reaches its requirement: with 30 required, 29 stars
  // leave it as it was and 30 open it. This loop sets the flag and never clears it, so an episode
  // opened earlier stays open whatever the count is now. Episodes without levels are passed over.
  for (const auto& episode : *theme->episodes)
    if (!episode->levels.empty() && stars >= episode->requireStarCount) {
      episode->record().IsOpened = true;
      episode->SaveContext();
    }

  // The next theme opens when the last level of this theme's last episode is cleared and the star
  // total meets the requirement of the next theme's first episode. Both are needed: enough stars
  // without that clear, or the clear without enough stars, changes nothing.
  Data::Theme* next = theme->Next();
  if (!next || next->record().IsOpened || theme->episodes->empty()) return;
  const auto& lastEpisode = theme->episodes->back();
  if (lastEpisode->levels.empty() || !lastEpisode->levels.back()->record().Cleared) return;
  if (!next->episodes || next->episodes->empty()) return;
  if (stars < next->episodes->front()->requireStarCount) return;
  // The IsOpened test above ends the method for a theme that is already open, so the save and the
  // achievement report are not repeated on later setups.
  next->record().IsOpened = true;
  next->SaveContext();
  AchievementReporter::ReportProgressUnlockTheme(false, next->id.value_or(""));
}

void WorldMapSceneHandler::ThemeItem::Update(bool /*isShowIntro*/) {
  // The old nodes go back to the pool first; without this a second Update would append a second
  // set to levelItems and NodeOf would keep finding the old ones.
  Abandon();
  // Abandon does not touch this map, so it is emptied here and filled again below, one entry for
  // each level that gets a node.
  episodeGateDic.clear();
  if (!theme || !theme->episodes) return;
  // This counts the levels of the theme, not the nodes built, so stopping early at LastLevel()
  // does not change the spacing of the nodes before it.
  const int n = theme->LevelCount();
  rt::Object* parent = root.Get() ? &root->Obj() : nullptr;
  int a = 0;
  for (const auto& episode : *theme->episodes)
    for (Data::Level* level : episode->levels) {
      // The first level beyond LastLevel() ends the whole build, not just its episode, so the
      // levels must come in rising GlobalIndex order.
      if (level->GlobalIndex() > LastLevel()) return;
      LevelItem* node = KXPool::GetItem<LevelItem>(LevelItem::kTemplate, parent);
      Debugger::Assert(node != nullptr, "WorldMapSceneHandler.ThemeItem.Update : no level node");
      // The build stops here instead of skipping the level: a gap would shift the later nodes in
      // levelItems, and NodeOf would return the wrong node for their levels.
      if (!node) return;
      // A one-level theme puts its node at the path's start.
      node->splinePos = n > 1 ? static_cast<float>(a) / static_cast<float>(n - 1) : 0.0f;
      episodeGateDic[level] = rt::Ref<LevelItem>(node);
      node->UpdateItem(theme, level);
      // The position in levelItems must equal the level's Index within its theme, because NodeOf
      // uses that Index as the subscript.
      levelItems.emplace_back(node);
      ++a;
    }
}

void WorldMapSceneHandler::ThemeItem::Abandon() {
  // Nodes that no longer exist are skipped, and the list is cleared afterwards, so a second call
  // finds nothing and cannot hand the same node back twice.
  for (const auto& node : levelItems)
    if (LevelItem* n = node.Get()) KXPool::Abandon(&n->Obj());
  levelItems.clear();
}

void WorldMapSceneHandler::MakeThemeItems() {
  // The map is created even when there is no level set, so later lookups find an empty map instead
  // of none. Setup builds no nodes; CoUpdateThemeItems does that for the themes in view.
  themeItems.emplace();
  Data::Root* root = LevelSet();
  if (!root || !root->themes) return;
  for (const auto& theme : *root->themes) {
    // A negative Index turns into a huge size_t and fails the size test, so it gives a null root
    // like an index past the end; Setup copes with a null root.
    const auto at = static_cast<size_t>(theme->Index);
    WorldMapTheme* themeRoot = at < themeObjs.size() ? themeObjs[at].Get() : nullptr;
    (*themeItems)[theme->Index].Setup(themeRoot, theme.get());
  }
}

rt::Task WorldMapSceneHandler::CoUpdateThemeItems(int prevViewThemeIndex, bool /*isMoveCharacter*/,
                                                  std::string /*moveType*/, bool /*isScrollMoveToCharacter*/,
                                                  bool isShowIntro, bool /*isGPSBtnClicked*/) {
  if (!themeItems) co_return;
  Data::Root* root = LevelSet();
  const int count = root ? root->ThemeCount() : 0;
  // The window is the viewed theme and its neighbours, clipped to the themes that exist. With 10
  // themes, viewing 0 gives 0 to 1, viewing 5 gives 4 to 6 and viewing 9 gives 8 to 9. With no
  // themes, last is -1 and the window is empty.
  const int first = std::max(viewThemeIndex - 1, 0);
  const int last = std::min(viewThemeIndex + 1, count - 1);
  const auto wanted = [&](int i) { return i >= first && i <= last; };

  // Themes outside the window are dropped before new ones are built, so their nodes are back in
  // the pool for reuse. The previously viewed theme goes last: moving from 5 to 8 with 4, 5 and 6
  // built drops 4 and 6 in the loop, then 5, and then builds 7, 8 and 9.
  bool dropPrevious = false;
  for (auto it = viewThemeIndexs.begin(); it != viewThemeIndexs.end();) {
    if (wanted(*it)) {
      ++it;
    } else if (*it == prevViewThemeIndex) {
      dropPrevious = true;
      ++it;
    } else {
      if (auto item = themeItems->find(*it); item != themeItems->end()) item->second.Abandon();
      // The erase returns the next position, so this branch must not advance the iterator as the
      // other two do.
      it = viewThemeIndexs.erase(it);
    }
  }
  if (dropPrevious) {
    if (auto item = themeItems->find(prevViewThemeIndex); item != themeItems->end()) item->second.Abandon();
    std::erase(viewThemeIndexs, prevViewThemeIndex);
  }
  for (int i = first; i <= last; ++i) {
    // A theme that stays in the window keeps its nodes as they are; refreshing them after play is
    // the work of CoUpdatePlayedTheme.
    if (std::ranges::find(viewThemeIndexs, i) != viewThemeIndexs.end()) continue;
    if (auto item = themeItems->find(i); item != themeItems->end()) item->second.Update(isShowIntro);
    // The index is recorded even when no theme item was found, so its root still counts as built
    // when the roots are switched below.
    viewThemeIndexs.push_back(i);
  }

  const auto built = [&](int i) { return std::ranges::find(viewThemeIndexs, i) != viewThemeIndexs.end(); };
  // Roots outside the window are switched off as well as those inside on, so the scene may start
  // with them in either state.
  for (int i = 0; i < count && i < static_cast<int>(themeObjs.size()); ++i)
    if (WorldMapTheme* r = themeObjs[static_cast<size_t>(i)].Get()) r->Obj().SetActive(built(i));
  // The end piece after the last theme goes with the last theme.
  if (count > 0 && static_cast<int>(themeObjs.size()) == count + 1)
    if (WorldMapTheme* end = themeObjs.back().Get()) end->Obj().SetActive(built(count - 1));
  // A caller that awaits this task goes on one frame after the roots were switched.
  co_await rt::NextFrame{};
}

LevelItem* WorldMapSceneHandler::NodeOf(Data::Theme* theme, Data::Level* level) const {
  // Gives null for a theme outside the window too, since Abandon has emptied its list. A node that
  // is found therefore also shows that theme and level are not null, which callers rely on.
  if (!themeItems || !theme || !level) return nullptr;
  auto item = themeItems->find(theme->Index);
  if (item == themeItems->end()) return nullptr;
  const auto& nodes = item->second.levelItems;
  return level->Index >= 0 && level->Index < static_cast<int>(nodes.size())
             ? nodes[static_cast<size_t>(level->Index)].Get()
             : nullptr;
}

rt::Task WorldMapSceneHandler::PopStars(LevelItem* node, int grade) {
  // The node must not be null on entry. It may disappear during a pause, so it is held by
  // reference and tested again after each wait.
  rt::Ref<LevelItem> keep(node);
  // The number shown is the smaller of the grade and the stars the node has: grade 2 on a node
  // with three stars shows two, after 0.3 and 0.6 seconds.
  for (int i = 0; i < grade && i < static_cast<int>(keep->stars.size()); ++i) {
    co_await rt::Seconds(kStarPause);
    if (!keep.Get()) co_return;
    if (rt::Object* star = keep->stars[static_cast<size_t>(i)].Get()) {
      star->SetActive(true);
      KXCommon::SceneObjectExt2::PopupFadeIn(*star, kStarPop);
    }
  }
}

rt::Task WorldMapSceneHandler::CoNextLevel(Data::Theme* fromTheme, Data::Theme* toTheme,
                                           Data::Level* fromLevel, Data::Level* toLevel, bool useSpline,
                                           std::string moveType) {
  // Set for the whole sequence and cleared on both ways out. With grade 3 and useSpline, the stars
  // take 0.9 seconds, the burst and sound come at about 3.1, the new node is refreshed at about
  // 3.6 and the move ends at about 4.1; frame lengths add a little.
  isMove = true;
  const int built = themeItems ? static_cast<int>(themeItems->size()) : 0;
  const std::string opened = " openedLastLevel : " + std::to_string(GetOpenedLastLevel());
  Debugger::Assert(fromLevel != nullptr, "WorldMapSceneHandler.CoNextLevel : fromLevel is null");
  Debugger::Assert(toLevel != nullptr, "WorldMapSceneHandler.CoNextLevel : toLevel is null");
  Debugger::Assert(fromLevel && fromLevel->record().Cleared,
                   "WorldMapSceneHandler.CoNextLevel : fromLevel is not cleared");
  Debugger::Assert(toLevel && toLevel->Opened(), "WorldMapSceneHandler.CoNextLevel : toLevel is not opened");
  // The later at() calls throw for a missing index, so they run only behind these two flags.
  const bool hasFrom = fromTheme && themeItems && themeItems->contains(fromTheme->Index);
  const bool hasTo = toTheme && themeItems && themeItems->contains(toTheme->Index);
  Debugger::Assert(hasFrom, "fTheme is null - themeItems.Count : " + std::to_string(built) +
                                " fromTheme.Index : " + std::to_string(fromTheme ? fromTheme->Index : -1) +
                                opened);
  Debugger::Assert(hasTo, "toTheme is null - themeItems.Count : " + std::to_string(built) +
                              " toTheme.Index : " + std::to_string(toTheme ? toTheme->Index : -1) + opened);
  LevelItem* fItem = hasFrom ? NodeOf(fromTheme, fromLevel) : nullptr;
  LevelItem* tItem = hasTo ? NodeOf(toTheme, toLevel) : nullptr;
  // The message text is put together even when the assert holds, so the theme and its map entry
  // must exist before this call is made.
  if (hasFrom)
    Debugger::Assert(
        fItem != nullptr,
        "fItem is null - themeIndex :" + std::to_string(fromTheme->Index) +
            " levelItems.Count : " + std::to_string(themeItems->at(fromTheme->Index).levelItems.size()) +
            " fromLevel.Index : " + std::to_string(fromLevel ? fromLevel->Index : -1) + opened);
  if (hasTo)
    Debugger::Assert(
        tItem != nullptr,
        "tItem is null - themeIndex :" + std::to_string(toTheme->Index) +
            " levelItems.Count : " + std::to_string(themeItems->at(toTheme->Index).levelItems.size()) +
            " toLevel.Index : " + std::to_string(toLevel ? toLevel->Index : -1) + opened);
  // Without both nodes there is nothing to move between.
  if (!fItem || !tItem) {
    isMove = false;
    co_return;
  }
  // Either node may be gone after a wait, so the steps below test these references and no longer
  // use the raw pointers once the stars are done.
  rt::Ref<LevelItem> from(fItem), to(tItem);
  seq.Kill();

  // Reading fromLevel without a test is sound here, because NodeOf returns no node for a null
  // level and the method has already left in that case.
  if (fromLevel->record().Cleared)
    ClearStars(*fItem);
  else
    Show(fItem->emptyStars, false);
  co_await PopStars(fItem, fromLevel->record().Grade);

  co_await rt::Seconds(kBeforeBall);
  if (from.Get()) from->SetBackground();
  if (useSpline) {
    // A marker walking the path would move here; the time passes all the same.
    float walked = 0;
    // Frame times are added up until they reach half a second, so the wait ends on a whole frame:
    // at 0.2 seconds a frame it takes three frames, 0.6 seconds.
    while (walked < kStep) {
      co_await rt::NextFrame{};
      walked += rt::time::Delta();
    }
  }
  co_await rt::Seconds(kStep);

  // The burst needs both the target node and a pooled player; the sound and the rest of the
  // sequence go on without them.
  if (to.Get())
    if (ParticlePlayer* burst = KXPool::GetItem<ParticlePlayer>(kOpenBurst)) {
      burst->Obj().SetPosition(to->Obj().Position());
      burst->Play();
    }
  KXSoundHelper::Play("change_block");
  co_await rt::Seconds(kStep);

  Data::Root* root = LevelSet();
  // The current theme is read from the level set at this point, after the waits; toTheme serves
  // only when there is no level set.
  if (to.Get()) to->UpdateItem(root ? root->currentTheme : toTheme, toLevel);
  co_await rt::Seconds(kStep);

  // Cleared before the click or the message below, so that whatever they start does not run with
  // the move still marked as going on.
  isMove = false;
  // Read once so that the two outcomes exclude each other: when a spin is due it takes precedence,
  // and a "READY" move does not open the level.
  const bool spin = IsDailyRewardChance();
  // A std::any gives its value back only for the exact type stored, so the order and the pointer
  // types of these three entries are part of the agreement with OnClickLevel.
  if (moveType == "READY" && !spin && to.Get())
    OnClickLevel(std::vector<std::any>{std::any(&to->Obj()), std::any(root ? root->currentTheme : toTheme),
                                       std::any(toLevel)});
  if (spin) Scene::SendMessageToHandler(kOverlayHandler, "ShowDailySpinPopup", false, rt::Receiver::Optional);
}

rt::Task WorldMapSceneHandler::CoAnimationStar() {
  Data::Level* level = currentLevelForScroll;
  LevelItem* found = NodeOf(currentThemeForScroll, level);
  // There is no replay when the theme is outside the built window or the level has no node; a null
  // level ends here too.
  if (!found) co_return;
  rt::Ref<LevelItem> node(found);
  // A level not yet cleared has no stars to replay: its empty stars are hidden and the background
  // is set at once.
  if (!level->record().Cleared) {
    Show(node->emptyStars, false);
    node->SetBackground();
    co_return;
  }
  ClearStars(*node);
  co_await PopStars(found, level->record().Grade);
  // The background follows one pause after the last star: for grade 2 the stars come at 0.3 and
  // 0.6 seconds and the background at 0.9.
  co_await rt::Seconds(kStarPause);
  if (node.Get()) node->SetBackground();
}

rt::Task WorldMapSceneHandler::CoUpdatePlayedTheme(int currentThemeIndex) {
  // An earlier replay is stopped first, so two replays do not work on the same node at once.
  animationStarTask_.Stop();
  animationStarTask_ = StartTask(CoAnimationStar());
  // The refresh below waits for the replay to end; run earlier, it would update the node while its
  // stars are still appearing.
  co_await animationStarTask_;
  if (!themeItems) co_return;
  auto item = themeItems->find(currentThemeIndex);
  if (item == themeItems->end()) co_return;
  for (const auto& node : item->second.levelItems)
    if (LevelItem* n = node.Get()) n->UpdateItem(n->theme, n->level);
}

bool WorldMapSceneHandler::CanGetReward() {
  // EpisodeOf gives null for a null currentLevel, so the tests below may read the level once the
  // episode is known. The reward is due only on the episode's last level, once cleared, not yet
  // collected and worth more than zero coins.
  Data::Episode* episode = EpisodeOf(currentLevel);
  return episode && !episode->levels.empty() && episode->levels.back() == currentLevel &&
         currentLevel->record().Cleared && !episode->record().GainedReward() && episode->rewardCoin > 0;
}

rt::Task WorldMapSceneHandler::CoGetReward() {
  // A double tap must not queue the reward twice: one popup at a time.
  if (rewardQueued_) co_return;
  // Raised before the first wait, so a second call during the half-second pause already sees it.
  // It drops again in the popup's closing callback.
  rewardQueued_ = true;
  // Collected before the pause, so a change of currentLevel during it does not alter what the
  // popup receives.
  std::map<std::string, std::any> param = EpisodeRewardParam();
  co_await rt::Seconds(kStep);
  Scene::QueuePopup(EpisodeClearPopupHandler::kPopupName, std::move(param),
                    [self = rt::Ref<WorldMapSceneHandler>(this)](const std::any&) {
                      // The map may be gone by the time the popup closes.
                      if (WorldMapSceneHandler* map = self.Get()) map->rewardQueued_ = false;
                    });
}

std::map<std::string, std::any> WorldMapSceneHandler::EpisodeRewardParam() const {
  Data::Level* level = currentLevel;
  Data::Root* root = LevelSet();
  Data::Theme* theme = root ? root->currentTheme : nullptr;
  WorldMapTheme* themeObj = nullptr;
  if (themeItems && theme)
    if (auto item = themeItems->find(theme->Index); item != themeItems->end())
      themeObj = item->second.root.Get();
  // Index counts from zero within the theme, so in a theme of 20 levels the last one has Index 19.
  const bool isLastLevel = theme && level && level->Index == theme->LevelCount() - 1;
  // Both themes are the current one and isMove is false, since nothing moves here. A missing part
  // is stored as a null pointer of its type, so its key is still present.
  return {{"fromTheme", theme},
          {"toTheme", theme},
          {"isLastLevel", isLastLevel},
          {"fEpisode", EpisodeOf(level)},
          {"themeObj", themeObj},
          {"levelObj", NodeOf(theme, level)},
          {"isMove", false}};
}

int WorldMapSceneHandler::GetOpenedLastLevel() const {
  Data::Root* root = LevelSet();
  if (!root || root->ThemeCount() == 0) return 0;
  Data::Theme* theme = root->ThemeAt(0);
  // Searches from the end, so the highest opened theme wins even if an earlier one is closed;
  // theme 0 stands in when none is open.
  for (int i = root->ThemeCount() - 1; i >= 0; --i)
    if (root->ThemeAt(i)->record().IsOpened) {
      theme = root->ThemeAt(i);
      break;
    }
  for (int i = theme->LevelCount() - 1; i >= 0; --i)
    if (theme->LevelAt(i)->Opened()) return theme->LevelAt(i)->GlobalIndex();
  // Reached when the chosen theme has no opened level: the answer falls back to the first level of
  // the first theme, or 0 if there is none.
  Data::Level* first = root->ThemeAt(0)->LevelAt(0);
  return first ? first->GlobalIndex() : 0;
}

bool WorldMapSceneHandler::IsDailyRewardChance() const {
  Data::Root* root = LevelSet();
  Data::Theme* first = root ? root->ThemeAt(0) : nullptr;
  if (!first || !first->episodes || first->episodes->size() < 2) return false;
  // The spin becomes available with the second level of the first theme's second episode, so both
  // subscripts of 1 need the size tests beside them.
  const auto& second = (*first->episodes)[1]->levels;
  if (second.size() < 2 || !second[1]->Opened()) return false;
  // The stored date is compared with local time and must lie strictly before it; a date still
  // ahead holds the spin back.
  const auto date = rt::formats::ParseDate(rt::Prefs::Get().GetString(TLNAlarm::kSpinDateKey),
                                           rt::formats::DateFormat::SlashedDateTime);
  // An unreadable date counts as the earliest one.
  const bool passed = !date || *date < rt::Clocks::LocalNow().Wall();
  return passed && DailySpinPopupHandler::isAlarm;
}

// Level-select panel ----------------------------------------------------------------------------------

void WorldMapSceneHandler::OnClick_SpeedMapBtn(int index) {
  Data::Root* root = LevelSet();
  // The button's index picks a level of the first theme; an index without a level leaves
  // currentLevel unchanged.
  Data::Theme* first = root ? root->GetThemeFromIndex(0) : nullptr;
  Data::Level* level = first ? first->LevelAt(index) : nullptr;
  if (!level) return;
  currentLevel = level;
  // The first entry is empty because no map node was tapped; CoNextLevel passes the node's object
  // in that place.
  OnClickLevel(std::vector<std::any>{std::any(), std::any(root->currentTheme), std::any(level)});
}

namespace {
using GroupObjectMember = rt::Ref<rt::Object> WorldMapSceneHandler::*;
using GroupFlagMember = bool WorldMapSceneHandler::*;
// Maps group numbers to the separately named fields: group k is entry k - 1, so group 3 is
// btngrup3. The order must match kGroupFlags. If kGroupCount grows without new entries here, the
// extra ones are null member pointers, which must not be used.
constexpr std::array<GroupObjectMember, WorldMapSceneHandler::kGroupCount> kGroupObjects = {
    &WorldMapSceneHandler::btngrup,   &WorldMapSceneHandler::btngrup2,  &WorldMapSceneHandler::btngrup3,
    &WorldMapSceneHandler::btngrup4,  &WorldMapSceneHandler::btngrup5,  &WorldMapSceneHandler::btngrup6,
    &WorldMapSceneHandler::btngrup7,  &WorldMapSceneHandler::btngrup8,  &WorldMapSceneHandler::btngrup9,
    &WorldMapSceneHandler::btngrup10, &WorldMapSceneHandler::btngrup11, &WorldMapSceneHandler::btngrup12,
    &WorldMapSceneHandler::btngrup13, &WorldMapSceneHandler::btngrup14, &WorldMapSceneHandler::btngrup15,
};
constexpr std::array<GroupFlagMember, WorldMapSceneHandler::kGroupCount> kGroupFlags = {
    &WorldMapSceneHandler::ChkBtnvisble,   &WorldMapSceneHandler::ChkBtnvisble2,
    &WorldMapSceneHandler::ChkBtnvisble3,  &WorldMapSceneHandler::ChkBtnvisble4,
    &WorldMapSceneHandler::ChkBtnvisble5,  &WorldMapSceneHandler::ChkBtnvisble6,
    &WorldMapSceneHandler::ChkBtnvisble7,  &WorldMapSceneHandler::ChkBtnvisble8,
    &WorldMapSceneHandler::ChkBtnvisble9,  &WorldMapSceneHandler::ChkBtnvisble10,
    &WorldMapSceneHandler::ChkBtnvisble11, &WorldMapSceneHandler::ChkBtnvisble12,
    &WorldMapSceneHandler::ChkBtnvisble13, &WorldMapSceneHandler::ChkBtnvisble14,
    &WorldMapSceneHandler::ChkBtnvisble15,
};
}  // namespace

rt::Ref<rt::Object>& WorldMapSceneHandler::GroupObject(int k) {
  // Groups are numbered from 1. With k = 0 the cast gives a huge subscript, so at() throws
  // std::out_of_range, just as it does for a k above kGroupCount.
  return this->*kGroupObjects.at(static_cast<size_t>(k - 1));
}

bool& WorldMapSceneHandler::GroupFlag(int k) { return this->*kGroupFlags.at(static_cast<size_t>(k - 1)); }

void WorldMapSceneHandler::ToggleGroup(int k) {
  // Flipped before the loop, which reads the new value. At most one group is visible afterwards:
  // group k if its flag is now set, with the others hidden.
  GroupFlag(k) = !GroupFlag(k);
  for (int g = 1; g <= kGroupCount; ++g) Show(GroupObject(g), g == k && GroupFlag(g));
}
