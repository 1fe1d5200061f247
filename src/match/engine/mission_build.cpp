// Building the goal panel from the running level: which goals get a slot, in which order, with
// which icon and starting count, which record the 2 x 2 piece reads, and which hub event keeps
// each slot's count.
#include <fmt/format.h>

#include <string>

#include "app/debugger.h"
#include "data/model.h"
#include "match/board/block.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/elements/boss/boss.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/goal_targets.h"
#include "match/engine/mission.h"
#include "runtime/text/label.h"

using Kestrune::Diagnostics::Debugger;

namespace {

// Distance between neighbouring slots in the row, so four slots span 3.6 from the first to the
// last.
constexpr float kSlotInterval = 1.2f;
constexpr float kSmallIcon = 0.7f;
constexpr float kBoosterIcon = 0.85f;
// A colour pie needs more colours in play than this.
constexpr int32_t kPieMinColors = 4;

// Works only while the members after `first` run in the same order, without gaps, as the index
// they are paired with: index 0 answers `first` itself, index 2 the member two values later. The
// range is not checked, so callers bound `by`.
MISSION_TYPE Offset(MISSION_TYPE first, int32_t by) {
  return static_cast<MISSION_TYPE>(static_cast<int32_t>(first) + by);
}

}  // namespace

/// Fills slots in goal order until four are made; the first goal that finds them full ends the
/// building, so later goals get no slot, record or handler.
struct Mission::Builder {
  // The panel being filled. The builder lives only for one `UpdateMission` call and writes
  // straight into the panel's lists.
  Mission& panel;
  // Slots made so far, and the place the next one takes. The builder only reads it; it is handed
  // by reference to the panel's `SetTarget...` methods, which are the ones that can advance it.
  int32_t n = 0;
  bool ended = false;

  /// A switched-on goal asks for room: false, and the building ends, when four slots are made.
  bool Goal() {
    // Asked once per goal, before its first slot. With n at 3 a goal goes ahead, even if it has
    // several kinds and only one still fits; with n at 4 the next goal switched on sets `ended`.
    if (n >= MAX_COUNT) ended = true;
    return !ended;
  }
  /// One slot of a goal with several, in index order; false once four are made.
  bool Room() const { return n < MAX_COUNT; }
  // The panel call has to come first: `AddRecord` takes the length of `slotRecords_` from
  // `targetMode`, so the new slot's name must already be in the list when the record is stored.
  void Slot(const std::string& mode, const std::string& icon, int32_t count, float size,
            std::optional<MISSION_TYPE> record, bool isNormal = false, bool coating = false) {
    panel.SetTargetInfo(n, mode, icon, count, size, coating);
    AddRecord(record, isNormal);
  }
  // Keeps `slotRecords_` as long as `targetMode`, so both can be read with one slot index. With
  // three names and two records, the resize adds an empty third entry, which is then filled only
  // if the goal has a record.
  void AddRecord(std::optional<MISSION_TYPE> record, bool isNormal) {
    if (panel.slotRecords_.size() < panel.targetMode.size())
      panel.slotRecords_.resize(panel.targetMode.size());
    // A slot without a record keeps its empty entry but adds nothing to `missionInfoList`. That
    // list can therefore be shorter than the row of slots, and a slot index must not be used on
    // it.
    if (!record) return;
    missionInfoList.emplace_back(*record, isNormal);
    // `back()` on an empty vector is undefined, and the vector is still empty here if no name has
    // been added.
    if (!panel.slotRecords_.empty()) panel.slotRecords_.back() = record;
  }
};

void Mission::UpdateMission() {
  // Comes before anything is subscribed, so a rebuild does not stack a second set of handlers, and
  // so the listener counts tested below do not include this panel's own handlers from the previous
  // build.
  DeleteEvent();
  targetMode.clear();
  slotRecords_.clear();
  missionInfoList.clear();
  GameManager* gm = QRVUtils::GM;
  const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  Debugger::Assert(level != nullptr, "Mission.UpdateMission : no level is running");
  // By now the old names, records and handlers are gone, so a call without a level leaves the
  // panel with no goals rather than those of the previous level.
  if (!level) return;
  const Data::Level& lv = *level;
  using goal_targets::At;
  Builder b{*this};
  // Generic because the events pass different arguments. Passing `this` as the subscriber ties
  // each handler to this panel; the handlers also capture the raw pointer, so they must be
  // unsubscribed before the panel is destroyed.
  auto on = [this]<class E, class F>(E& event, F handler) { event.Subscribe(this, std::move(handler)); };

  // The goals in display order. Each block runs only while the building has not ended.
  auto build = [&] {
    if (lv.isClearUnderLayerGame) {
      if (!b.Goal()) return;
      // A level with `puzzleInfos` gets the glass icon here, and also asks for a "PUZZLE" slot of
      // its own further down.
      b.Slot("UNDER_LAYER", lv.puzzleInfos ? "obj_glass1" : "movingmole_field", gm->UnderLayerCount(),
             kSmallIcon, MISSION_TYPE::UNDER_LAYER);
      on(QRVRelay::OnChangeRemainShadeForDisplay, [this] { OnChangeRemainShade(); });
    }
    if (lv.isClearIncreaserGame) {
      if (!b.Goal()) return;
      // The count comes from the panel class, not from the level data, so it is whatever that
      // class counts at the moment of the build. The cage, colour blocker, bomb and random changer
      // goals likewise read running totals.
      b.Slot("INCREASER", "caramel", CaramelPanel::TotalCount(), 1.0f, MISSION_TYPE::INCREASER);
      on(QRVRelay::OnChangeRemainCaramel, [this](int32_t c) { OnChangeRemainCaramel(c); });
    }
    if (lv.isClearBlockerGame) {
      if (!b.Goal()) return;
      // One slot per blocker kind with a target, for as long as there is room. If two slots are
      // taken and three kinds have targets, the first two kinds get slots and the third gets none.
      for (int32_t i = 0; i < static_cast<int32_t>(BLOCKER_TYPE::MAX_COUNT) && b.Room(); ++i) {
        const auto kind = static_cast<BLOCKER_TYPE>(i);
        const int32_t target = At(lv.blockers, static_cast<size_t>(i));
        if (target < 1) continue;
        // The enum member's name is the slot's key, so the handler must look it up by that same
        // spelling. The record is `DEFAULT_BLOCKER` plus the kind's index, which ties the order of
        // the two enums together.
        b.Slot(std::string(Name(kind)), MissionHelper::GetBlockerSpriteName(kind), target, kSmallIcon,
               Offset(MISSION_TYPE::DEFAULT_BLOCKER, i));
      }
      // The count covers every listener of the event, not just this panel, so the handler is added
      // only when nobody else is subscribed.
      if (QRVRelay::OnCollectBlockerForDisplay.ListenerCount() == 0)
        on(QRVRelay::OnCollectBlockerForDisplay,
           [this](BLOCKER_TYPE kind, int32_t remain) { OnCollectBlockerForDisplay(kind, remain); });
    }
    if (lv.isClearCageGame) {
      if (!b.Goal()) return;
      b.Slot("CAGE", "wire_cage", CagePanel::TotalCount(), 1.0f, MISSION_TYPE::CAGE);
      on(QRVRelay::OnChangeRemainCage, [this](int32_t c) { OnChangeRemainCage(c); });
    }
    if (lv.isClearFixedMultiBlocker) {
      if (!b.Goal()) return;
      b.Slot("FIXED_MULTI_BLOCKER", "obstacle_snow_01", lv.fixedMultiBlockerTargetCount, 1.0f,
             MISSION_TYPE::FIXED_MULTI_BLOCKER);
      // The hub's event names differ from the slot names: Snow feeds "FIXED_MULTI_BLOCKER", Icing
      // feeds "COLOR_BLOCKER" and Mystery feeds "RANDOM_CHANGER".
      on(QRVRelay::OnChangeRemainSnow, [this](int32_t c) { OnChangeRemainFixedMultiBlocker(c); });
    }
    if (lv.isClearColorMatchBlocker) {
      if (!b.Goal()) return;
      b.Slot("COLOR_BLOCKER", "icon_goal_gum", ColorIcingPanel::TotalCount(), 1.0f,
             MISSION_TYPE::COLOR_BLOCKER);
      on(QRVRelay::OnChangeRemainIcing, [this](int32_t c) { OnChangeRemainColorBlocker(c); });
    }
    if (lv.isClearMoveBombGame) {
      if (!b.Goal()) return;
      b.Slot("TIMEBOMB", "icon_goal_tb", Block::TotalCount_MoveBomb, 1.0f, MISSION_TYPE::TIMEBOMB);
      on(QRVRelay::OnChangeRemainTimeBomb, [this](int32_t c) { OnChangeRemainTimeBomb(c); });
    }
    if (lv.isClearRandomChangerGame) {
      if (!b.Goal()) return;
      b.Slot("RANDOM_CHANGER", "icon_goal_mhat", Block::TotalCount_RandomChanger, 1.0f,
             MISSION_TYPE::RANDOM_CHANGER);
      on(QRVRelay::OnChangeRemainMystery, [this](int32_t c) { OnChangeRemainRandomChanger(c); });
    }
    if (lv.isClearNormalBlockGame) {
      if (!b.Goal()) return;
      bool made = false;
      for (int32_t c = 0; c < kColorCount && b.Room(); ++c) {
        const int32_t target = At(lv.numToGet, static_cast<size_t>(c));
        if (target <= 0) continue;
        // The `true` at the end marks the record as a colour goal, which is what gives its
        // `MissionInfo` a colour index instead of -1.
        b.Slot(fmt::format("BLOCK_{}", Name(static_cast<COLOR_TYPE>(c))),
               MissionHelper::GetNormalBlockSpriteName(c), target, kSmallIcon,
               Offset(MISSION_TYPE::BLOCK_RED, c), true);
        made = true;
      }
      // A level can have the switch on and no colour with a target above 0; then there is no slot
      // to update and no handler is added.
      if (made)
        on(QRVRelay::OnCollectJewel,
           [this](int32_t color, int32_t remain) { OnCollectJewel(color, remain); });
    }
    if (lv.isCollectSinkerGame) {
      if (!b.Goal()) return;
      constexpr int32_t kSinkerKindsWithPieces = 5;
      for (int32_t i = 0; i < static_cast<int32_t>(SINKER_TYPE::MAX_COUNT) && b.Room(); ++i) {
        const auto kind = static_cast<SINKER_TYPE>(i);
        const int32_t target = At(lv.sinkers, static_cast<size_t>(i));
        if (target < 1) continue;
        std::optional<MISSION_TYPE> record;
        // Kinds 0 to 4 map to `SINKER1` and the four members after it. A later kind still gets a
        // slot and a count, but its record stays empty.
        if (i < kSinkerKindsWithPieces) record = Offset(MISSION_TYPE::SINKER1, i);
        b.Slot(std::string(Name(kind)), MissionHelper::GetSinkerSpriteName(kind), target, 1.0f, record, false,
               true);
      }
      if (QRVRelay::OnCollectTreasureForDisplay.ListenerCount() == 0)
        on(QRVRelay::OnCollectTreasureForDisplay,
           [this](SINKER_TYPE kind, int32_t remain) { OnCollectSinkerForDisplay(kind, remain); });
    }
    if (lv.isCollectBoosterGame) {
      if (!b.Goal()) return;
      bool made = false;
      for (int32_t j = 0; j < static_cast<int32_t>(SJ_COMBINE_TYPE::MAX_COUNT) && b.Room(); ++j) {
        const auto kind = static_cast<SJ_COMBINE_TYPE>(j);
        const int32_t target = At(lv.specialPieces, static_cast<size_t>(j));
        if (target < 1) continue;
        // Only the four single kinds are goals the 2 x 2 piece can aim at.
        const bool single = kind == SJ_COMBINE_TYPE::LINE || kind == SJ_COMBINE_TYPE::BOMB ||
                            kind == SJ_COMBINE_TYPE::RAINBOW || kind == SJ_COMBINE_TYPE::X;
        std::optional<MISSION_TYPE> record;
        // The offset is the kind's own enum value, so each single kind must lie as far from
        // `BOOSTER_LINE` in `MISSION_TYPE` as its value says. Combined kinds get a slot without a
        // record.
        if (single) record = Offset(MISSION_TYPE::BOOSTER_LINE, j);
        b.Slot(fmt::format("BOOSTER_{}", Name(kind)), MissionHelper::GetBoosterSpriteName(kind, nullptr, -1),
               target, kind == SJ_COMBINE_TYPE::RAINBOW ? kSmallIcon : kBoosterIcon, record);
        made = true;
      }
      if (made)
        on(QRVRelay::OnCollectSpecialJewel,
           [this](SJ_COMBINE_TYPE kind, int32_t count) { OnCollectSpecialJewel(kind, count); });
    }
    if (lv.isClearClimberGame) {
      if (!b.Goal()) return;
      b.Slot("CLIMBER", "icon_goal_marsh", lv.climberTargetCount, 1.0f, MISSION_TYPE::CLIMBER);
      // The climber and paws goals both listen to this one event; each handler shows the count in
      // its own slot.
      on(QRVRelay::OnChangeRemainPenguinForDisplay,
         [this](int32_t c) { OnChangeRemainClimberForDisplay(c); });
    }
    if (lv.isPawsuseLevel) {
      if (!b.Goal()) return;
      // This method takes no target count, so the goal bypasses `Slot`. The record must then be
      // added by hand, after the call, or `slotRecords_` would fall one entry behind the names.
      SetTargetOnlyPawsMissionInfo(b.n, "PAWS", "mover_murlo01", kSmallIcon, false);
      b.AddRecord(MISSION_TYPE::PAWS, false);
      on(QRVRelay::OnChangeRemainPenguinForDisplay, [this](int32_t c) { OnChangeRemainPawsForDisplay(c); });
    }
    if (lv.isClearBigBlokcerGame) {
      if (!b.Goal()) return;
      // Either way the goal takes one slot; the level kind decides its name, icon, count and event
      // together, and these have to match for updates to reach the slot.
      if (gm->isBurstCakeLevel) {
        b.Slot("BIG_BURST_BLOCKER", "icon_goal_burstcake", gm->BurstCakeCount(), 1.0f,
               MISSION_TYPE::BIG_BURST_BLOCKER);
        on(QRVRelay::OnChangeRemainBurstCake, [this](int32_t c) { OnChangeRemainBurstCake(c); });
      } else {
        b.Slot("BIG_BLOCKER", "icon_goal_icecreamcake", gm->CakeCount(), 1.0f, MISSION_TYPE::BIG_BLOCKER);
        on(QRVRelay::OnChangeRemainCake, [this](int32_t c) { OnChangeRemainCake(c); });
      }
    }
    if (lv.isClearChameleonGame) {
      if (!b.Goal()) return;
      b.Slot("CHAMELEON", "icon_goal_ch", lv.chameleonTargetCount, 1.0f, MISSION_TYPE::CHAMELEON);
      on(QRVRelay::OnChangeRemainChameleon, [this](int32_t c) { OnChangeRemainChameleon(c); });
    }
    if (lv.isClearMultiColorBlocker) {
      if (!b.Goal()) return;
      const int32_t colors = gm->ColorCount();
      // The check only reports: with 4 colours it fails, and the slot is still built, asking for
      // "icon_goal_colorpie4".
      Debugger::Assert(colors > kPieMinColors, fmt::format("colorpie error - lv : {}", lv.GlobalIndex()));
      b.Slot("MULTI_COLOR_BLOCKER", fmt::format("icon_goal_colorpie{}", colors),
             lv.multiColorBlockerTargetCount, 1.0f, MISSION_TYPE::MULTI_COLOR_BLOCKER);
      on(QRVRelay::OnChangeRemainPie, [this](int32_t c) { OnChangeRemainPie(c); });
    }
    if (lv.isClearHiddenPiece) {
      if (!b.Goal()) return;
      b.Slot("HIDDEN_BLOCK", "hidden_block", lv.hiddnePieceTargetCount, 1.0f, MISSION_TYPE::HIDDEN_BLOCK);
      on(QRVRelay::OnChangeRemainGold, [this](int32_t c) { OnChangeRemainGold(c); });
    }
    // The list's presence is the switch here, not its length: a list that is present but empty
    // still takes a slot, with a count of 0.
    if (lv.puzzleInfos) {
      if (!b.Goal()) return;
      b.Slot("PUZZLE", "icon_goal_tickets", static_cast<int32_t>(lv.puzzleInfos->size()), 1.0f,
             MISSION_TYPE::PUZZLE);
      on(QRVRelay::OnChangeRemainPuzzle, [this](int32_t c) { OnChangeRemainPuzzle(c); });
    }
    if (lv.isMovingMoleGame) {
      if (!b.Goal()) return;
      b.Slot("MOVING_MOLE", "movingmole_closemouth", lv.movingMoleTargetCount, 1.0f,
             MISSION_TYPE::MOVING_MOLE);
      on(QRVRelay::OnChangeRemainCocoaMarshmallow, [this](int32_t c) { OnChangeRemainCocoaMarshmallow(c); });
    }
    if (lv.isTwoTwoGame) {
      if (!b.Goal()) return;
      b.Slot("TWOTWO", "twotwo_blue", lv.twoTwoPieceCount, 1.0f, std::nullopt);
      on(QRVRelay::OnChangeRemainTwotwo, [this](int32_t c) { OnChangeRemainTwotwo(c); });
    }
  };
  // The goals sit in a lambda so that an early return ends only the building; the layout below
  // still runs for the slots already made.
  build();
  MissionHelper::SetMissionPosition(multiTargets, b.n, kSlotInterval);
}

void Mission::UpdateBossMission() {
  DeleteEvent();
  targetMode.clear();
  slotRecords_.clear();
  missionInfoList.clear();
  Boss* boss = Boss::Current();
  // Without a current boss the kind is `NONE`, and the slot is still set up.
  const auto kind = boss ? static_cast<BOSS_TYPE>(boss->type) : BOSS_TYPE::NONE;
  SetBossInfo("BOSS", MissionHelper::GetBossSpriteName(kind), 0);
  missionInfoList.emplace_back(MISSION_TYPE::BOSS, false);
  // Relies on `SetBossInfo` having resized the list, which was cleared above; it does so before
  // any of its early returns, so `back()` has an entry even when the icon is missing.
  slotRecords_.back() = MISSION_TYPE::BOSS;
  // The slot comes hidden from its template, as every goal slot does: the boss's face and its health
  // are what the player reads first on a boss level.
  MissionHelper::SetMissionPosition(multiTargets, 1, kSlotInterval);
  // A replay starts from a live boss: its health, not the last attempt's check mark.
  rt::Object* slot = multiTargets.empty() ? nullptr : multiTargets[0].Get();
  if (rt::Object* done = slot ? slot->Find("CompleteIcon") : nullptr) done->SetActive(false);
  if (rt::Object* count = slot ? slot->Find("Count") : nullptr) {
    count->SetActive(true);
    const GameManager* gm = QRVUtils::GM;
    // Without a game manager the label shows 0. The health is written directly here because the
    // handler below runs only once the event is raised.
    if (auto* label = count->Get<rt::Label>()) label->SetText(std::to_string(gm ? gm->BossHealth() : 0));
  }
  QRVRelay::OnChangeBossHealth.Subscribe(this,
                                         [this](int32_t health, int32_t) { OnChangeBossHealth(health); });
}

void Mission::SetBossInfo(const std::string& mode, const std::string& iconName, int32_t /*targetCount*/) {
  // The name and its empty record go in before any object is looked up, so the slot can be found
  // by name even if its icon is missing. Both lists must be empty beforehand, since the slot drawn
  // is always the first one.
  targetMode.push_back(mode);
  slotRecords_.resize(targetMode.size());
  rt::Object* slot = multiTargets.empty() ? nullptr : multiTargets[0].Get();
  rt::Object* icon = slot ? slot->Find("Icon") : nullptr;
  // The bar hangs under the panel's own object, not under the slot, and is refreshed before the
  // icon checks so that a missing icon does not leave it out of date.
  if (rt::Object* progress = Obj().Find("Progress"))
    if (auto* bar = progress->Get<BossProgress>()) bar->SetProgress();
  if (iconName.empty()) {
    Debugger::Assert(false, "Misson iconName is empty");
    // Hidden so that a sprite set by an earlier build does not stay on show for this boss.
    if (icon) icon->SetActive(false);
    return;
  }
  if (!icon) return;
  if (auto* sprite = icon->Get<rt::SpriteRenderer>()) sprite->SetSprite(iconName);
  // Needed after a build that had no icon name, since that one switched the object off.
  icon->SetActive(true);
}
