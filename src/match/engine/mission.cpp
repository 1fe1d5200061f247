// The goal panel's slots: how a slot is filled, found, counted down and popped, and the sprite
// tables and row layout shared with goal counting and the popups. Building the slots from a level
// lives in mission_build.cpp.
#include "match/engine/mission.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/debugger.h"
#include "data/model.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/describe.h"
#include "runtime/text/label.h"
#include "runtime/tween/tween_engine.h"

using Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(Mission, rt::Component) {
  d.Field("multiTargets", &Mission::multiTargets);
  d.Field("icon_SinkerName", &Mission::icon_SinkerName);
}

RT_DESCRIBE(MissionItem, rt::Component) {
  d.Field("check", &MissionItem::check);
  d.Field("icon", &MissionItem::icon);
  d.Field("missionText", &MissionItem::missionText);
  d.Field("missionFailText", &MissionItem::missionFailText);
}

// Both lists are static: one copy serves all panels, and the content outlives the panel that
// filled it.
std::vector<rt::Ref<rt::Object>> Mission::twotwoCandidateList;
std::vector<MissionInfo> Mission::missionInfoList;

namespace {

// The colour goals' members run BLOCK_RED 12 ... BLOCK_ORANGE 17.
constexpr int32_t kFirstColorGoal = static_cast<int32_t>(MISSION_TYPE::BLOCK_RED);

// A slot's pop: out to this scale and back.
constexpr float kPopScale = 1.5f;
constexpr float kPopSeconds = 0.2f;

// A null slot gives null, so the lookups below can be chained and tested once at the end.
rt::Object* SlotChild(rt::Object* slot, std::string_view name) { return slot ? slot->Find(name) : nullptr; }

rt::Label* CountLabel(rt::Object* slot) {
  rt::Object* count = SlotChild(slot, "Count");
  return count ? count->Get<rt::Label>() : nullptr;
}

void SetActive(rt::Object* object, bool active) {
  if (object) object->SetActive(active);
}

// The characters pass through unsigned char because tolower is undefined for negative values other
// than EOF, which a plain char can hold.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

// A goal that is not a normal block returns before normalBlockIndex is set here, so the member
// keeps its initial value.
MissionInfo::MissionInfo(MISSION_TYPE m, bool isNormal) : missionType(m), isNormalBlock(isNormal) {
  if (!isNormal) return;
  // Red and every member that is no colour goal read as colour 0.
  const int32_t code = static_cast<int32_t>(m);
  // Yellow, 13, becomes 1 and orange, 17, becomes 5. Red may stay outside the range because 12 -
  // 12 and the fallback are both 0.
  const bool colorGoal = m >= MISSION_TYPE::BLOCK_YELLOW && m <= MISSION_TYPE::BLOCK_ORANGE;
  normalBlockIndex = colorGoal ? code - kFirstColorGoal : 0;
}

// The hub would otherwise go on calling handlers of a panel that no longer exists.
void Mission::OnDestroy() { DeleteEvent(); }

// `count` is the next free slot on entry and is moved on when a slot was filled: a call with 2
// fills slot 2 and leaves 3. Callers can therefore pass the same variable from goal to goal.
void Mission::SetTargetInfo(int32_t& count, const std::string& mode, const std::string& iconName,
                            int32_t targetCount, float iconSize, bool isCollectSinkerGame) {
  const int32_t slot = count;
  SetTargetOnlyPawsMissionInfo(count, mode, iconName, iconSize, isCollectSinkerGame);
  // A panel configured with fewer slots than goals fills no slot, and no other slot's count.
  if (count == slot) return;
  // The number is written after the shared step, which blanks the label. The saved `slot` is used
  // because `count` already points at the next one.
  if (rt::Label* label = CountLabel(multiTargets[static_cast<size_t>(slot)].Get()))
    label->SetText(std::to_string(targetCount));
}

// Does the whole slot set-up except for the number, so a goal without a count keeps an empty
// label.
void Mission::SetTargetOnlyPawsMissionInfo(int32_t& count, const std::string& mode,
                                           const std::string& iconName, float iconSize,
                                           bool isCollectSinkerGame) {
  // The negative case is tested before the cast, which would turn -1 into a huge index.
  const bool haveSlot = count >= 0 && static_cast<size_t>(count) < multiTargets.size();
  Debugger::Assert(haveSlot, fmt::format("Mission.SetTargetInfo : no slot {}", count));
  if (!haveSlot) return;
  rt::Object* slot = multiTargets[static_cast<size_t>(count)].Get();
  SetActive(slot, true);
  // The position of a name in targetMode is used later as the index into multiTargets. Slots
  // therefore have to be filled in order from 0, with `count` equal to the size of targetMode
  // before this line.
  targetMode.push_back(mode);
  // The records run parallel to the names, and the new one starts out empty. SetMissionItem marks
  // no goal as cleared while a slot's record is empty.
  slotRecords_.resize(targetMode.size());
  slotRecords_.back().reset();
  rt::Object* icon = SlotChild(slot, "Icon");
  if (icon) {
    // An empty icon name leaves sprite and scale alone, and the icon is hidden below.
    if (!iconName.empty()) {
      if (auto* sprite = icon->Get<rt::SpriteRenderer>()) sprite->SetSprite(iconName);
      icon->SetLocalScale(glm::vec3(iconSize));
    }
    icon->SetActive(!iconName.empty());
    SetActive(icon->Find("Fonduechoco"), isCollectSinkerGame);
  }
  // SetMissionItem hides the label and shows the complete icon when a goal is met. Both are put
  // back here, so a slot used before starts out as an open goal.
  if (rt::Label* label = CountLabel(slot)) {
    label->SetText("");
    label->Obj().SetActive(true);
  }
  SetActive(SlotChild(slot, "CompleteIcon"), false);
  // Moved on as the last step: an unchanged count tells SetTargetInfo that no slot was filled.
  ++count;
}

// The hub handlers below end here. A name with no slot is dropped silently, so counts for goals
// that this level does not show do no harm to the panel.
void Mission::SetMissionItem(const std::string& targetName, int32_t remainCount) {
  rt::Object* slot = GetTargetObject(targetName).Get();
  if (!slot) return;
  // More may be collected than was asked for: a remainder of -2 is shown as 0 and completes the
  // slot.
  const int32_t shown = std::max(0, remainCount);
  rt::Label* label = CountLabel(slot);
  if (label) {
    label->SetText(std::to_string(shown));
    AnimateGain(label->Obj());
  }
  // Slot and label pop separately, each under its own tween id, so neither cuts the other short.
  AnimateGain(*slot);
  // From here on the goal is met: the complete icon takes the place of the number.
  if (shown > 0) return;
  rt::Object* complete = SlotChild(slot, "CompleteIcon");
  SetActive(complete, true);
  if (label) label->Obj().SetActive(false);
  if (complete) AnimateGain(*complete);
  // The name was found by GetTargetObject above, so the index cannot be -1 when it is cast.
  const auto index = static_cast<size_t>(GetTargetIndexByMode(targetName));
  if (index < slotRecords_.size() && slotRecords_[index]) {
    // The loop does not stop at the first hit, so every entry of this goal type is marked as
    // cleared.
    for (MissionInfo& info : missionInfoList)
      if (info.missionType == *slotRecords_[index]) info.isCleared = true;
  }
}

bool Mission::IsContainTarget(const std::string& itemName) const {
  return std::ranges::find(targetMode, itemName) != targetMode.end();
}

// The comparison is exact, capitals included. If a name was added twice, the first slot answers
// and the second gets no updates.
int32_t Mission::GetTargetIndexByMode(const std::string& mode) const {
  auto it = std::ranges::find(targetMode, mode);
  return it == targetMode.end() ? -1 : static_cast<int32_t>(it - targetMode.begin());
}

rt::Ref<rt::Object> Mission::GetTargetObject(const std::string& mode) const {
  const int32_t index = GetTargetIndexByMode(mode);
  // Two misses give an empty reference: a name that was not added, and an index beyond the slots
  // that the panel has.
  if (index < 0 || static_cast<size_t>(index) >= multiTargets.size()) return {};
  return multiTargets[static_cast<size_t>(index)];
}

rt::Ref<rt::SpriteRenderer> Mission::GetTargetIcon(const std::string& itemName) const {
  rt::Object* icon = SlotChild(GetTargetObject(itemName).Get(), "Icon");
  return icon ? icon->Get<rt::SpriteRenderer>() : nullptr;
}

// A missing slot or icon gives the zero vector, which looks like a real position; a caller that
// needs to tell them apart should ask IsContainTarget first.
glm::vec3 Mission::GetTargetPosition(const std::string& itemName) const {
  rt::Object* icon = SlotChild(GetTargetObject(itemName).Get(), "Icon");
  return icon ? icon->Position() : glm::vec3(0.0f);
}

rt::Tween Mission::AnimateGain(rt::Object& target) {
  // The id comes from the object itself, so ending a running pop touches this object's tween and
  // leaves the pops of other slots running.
  const rt::TweenId id(target.InstanceId());
  // A pop still running ends first, so rapid counts never stack scale tweens.
  rt::TweenEngine::Complete(id);
  // Two yoyo loops of 0.2 seconds go out to 1.5 and back, so a full pop lasts 0.4 seconds and ends
  // at the scale it started from.
  return target.ScaleTo(kPopScale, kPopSeconds)
      .SetId(id)
      .SetLoops(2, rt::LoopType::Yoyo)
      .SetEase(rt::Ease::InOutQuad);
}

// Hub handlers -------------------------------------------------------------------------------------

void Mission::OnChangeRemainShade() {
  // This event brings no count, so the handler asks the game manager; without one the remainder
  // reads as 0.
  SetMissionItem("UNDER_LAYER", QRVUtils::GM ? QRVUtils::GM->UnderLayerCount() : 0);
}
// In this and the following handlers the text has to equal the mode the slot was filled with,
// letter for letter. After a change on one side alone, the slot would silently stop counting.
void Mission::OnChangeRemainCaramel(int32_t count) { SetMissionItem("INCREASER", count); }
void Mission::OnCollectBlockerForDisplay(BLOCKER_TYPE kind, int32_t remain) {
  SetMissionItem(std::string(Name(kind)), remain);
}
void Mission::OnChangeRemainCage(int32_t count) { SetMissionItem("CAGE", count); }
void Mission::OnChangeRemainFixedMultiBlocker(int32_t count) { SetMissionItem("FIXED_MULTI_BLOCKER", count); }
void Mission::OnChangeRemainColorBlocker(int32_t count) { SetMissionItem("COLOR_BLOCKER", count); }
void Mission::OnChangeRemainTimeBomb(int32_t count) { SetMissionItem("TIMEBOMB", count); }
void Mission::OnChangeRemainRandomChanger(int32_t count) { SetMissionItem("RANDOM_CHANGER", count); }
// The colour index is turned into the colour's member name behind "BLOCK_", so the slot names of
// colour goals depend on how COLOR_TYPE spells its members.
void Mission::OnCollectJewel(int32_t colorIndex, int32_t remain) {
  SetMissionItem(fmt::format("BLOCK_{}", Name(static_cast<COLOR_TYPE>(colorIndex))), remain);
}
void Mission::OnCollectSinkerForDisplay(SINKER_TYPE kind, int32_t remain) {
  SetMissionItem(std::string(Name(kind)), remain);
}
void Mission::OnCollectSpecialJewel(SJ_COMBINE_TYPE kind, int32_t count) {
  SetMissionItem(fmt::format("BOOSTER_{}", Name(kind)), count);
}
void Mission::OnChangeRemainClimberForDisplay(int32_t count) { SetMissionItem("CLIMBER", count); }
void Mission::OnChangeRemainPawsForDisplay(int32_t count) { SetMissionItem("PAWS", count); }
void Mission::OnChangeRemainBurstCake(int32_t count) { SetMissionItem("BIG_BURST_BLOCKER", count); }
void Mission::OnChangeRemainCake(int32_t count) { SetMissionItem("BIG_BLOCKER", count); }
void Mission::OnChangeRemainChameleon(int32_t count) { SetMissionItem("CHAMELEON", count); }
void Mission::OnChangeRemainPie(int32_t count) { SetMissionItem("MULTI_COLOR_BLOCKER", count); }
void Mission::OnChangeRemainGold(int32_t count) { SetMissionItem("HIDDEN_BLOCK", count); }
void Mission::OnChangeRemainPuzzle(int32_t count) { SetMissionItem("PUZZLE", count); }
void Mission::OnChangeRemainCocoaMarshmallow(int32_t count) { SetMissionItem("MOVING_MOLE", count); }
// The 2 x 2 count has no slot to update, in line with IsClearedLevel, where that goal takes no
// part.
void Mission::OnChangeRemainTwotwo(int32_t /*count*/) {}
void Mission::OnChangeBossHealth(int32_t health) { SetMissionItem("BOSS", health); }

// Handlers are removed by owner, not one by one. An event that the panel newly subscribes to needs
// its line here as well, or the hub keeps a handler of a destroyed panel.
void Mission::DeleteEvent() {
  const rt::Identity* me = this;
  QRVRelay::OnChangeRemainShadeForDisplay.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainCaramel.UnsubscribeAll(me);
  QRVRelay::OnCollectBlockerForDisplay.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainCage.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainSnow.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainIcing.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainTimeBomb.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainMystery.UnsubscribeAll(me);
  QRVRelay::OnCollectJewel.UnsubscribeAll(me);
  QRVRelay::OnCollectTreasureForDisplay.UnsubscribeAll(me);
  QRVRelay::OnCollectSpecialJewel.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainPenguinForDisplay.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainBurstCake.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainCake.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainChameleon.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainPie.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainGold.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainPuzzle.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainCocoaMarshmallow.UnsubscribeAll(me);
  QRVRelay::OnChangeRemainTwotwo.UnsubscribeAll(me);
  QRVRelay::OnChangeBossHealth.UnsubscribeAll(me);
}

bool Mission::IsBasicMode() const {
  const GameManager* gm = QRVUtils::GM;
  const Data::Level* lv = gm ? gm->CurrentLevel() : nullptr;
  // With no game manager or no level there is no goal flag to read, and the mode counts as basic.
  if (!lv) return true;
  return !(lv->isClearUnderLayerGame || lv->isClearIncreaserGame || lv->isClearBlockerGame ||
           lv->isClearCageGame || lv->isClearFixedMultiBlocker || lv->isClearColorMatchBlocker ||
           lv->isClearMoveBombGame || lv->isClearRandomChangerGame || lv->isClearNormalBlockGame ||
           lv->isCollectSinkerGame || lv->isCollectBoosterGame || lv->isClearClimberGame || lv->isBossGame ||
           lv->isClearBigBlokcerGame || lv->isClearChameleonGame || lv->isClearMultiColorBlocker ||
           lv->isClearHiddenPiece || lv->isPawsuseLevel);
}

// MissionHelper ------------------------------------------------------------------------------------

std::string MissionHelper::GetBlockerSpriteName(BLOCKER_TYPE type) {
  switch (type) {
    case BLOCKER_TYPE::DEFAULT_BLOCKER:
      return "default_blocker";
    case BLOCKER_TYPE::MULTI_BLOCKER_1:
      return "multi_blocker_1";
    case BLOCKER_TYPE::INCREASER_HOLDER:
      return "increaser_holder";
    default:
      // An unlisted kind is reported and gives an empty name, which SetTargetInfo takes as a
      // request to hide the icon.
      Debugger::Assert(false,
                       fmt::format("MissionHelper.GetBlockerSpriteName : BLOCKER_TYPE is {}", Name(type)));
      return "";
  }
}

// The sprite name is the member name in small letters, SINKER_1 giving "sinker_1", so a renamed
// member needs a renamed sprite.
std::string MissionHelper::GetSinkerSpriteName(SINKER_TYPE type) { return Lower(Name(type)); }

std::string MissionHelper::GetNormalBlockSpriteName(int32_t index) {
  // The order has to follow normalBlockIndex: BLOCK_YELLOW gives 1 and so "block_yellow",
  // BLOCK_ORANGE gives 5 and so "block_orange".
  static constexpr std::array<const char*, 6> kBlocks{"block_red",  "block_yellow", "block_green",
                                                      "block_blue", "block_purple", "block_orange"};
  if (index < 0 || index >= static_cast<int32_t>(kBlocks.size())) {
    Debugger::Assert(false, fmt::format("MissionHelper.GetJewelSpriteName : index is {}", index));
    return "";
  }
  return kBlocks[static_cast<size_t>(index)];
}

std::string MissionHelper::GetStringColor(int32_t colorIndex) {
  // Has one colour more than the block table above: index 6 is valid here and is reported as an
  // error there.
  static constexpr std::array<const char*, 7> kColors{"red",    "yellow", "green",  "blue",
                                                      "purple", "orange", "skyblue"};
  if (colorIndex < 0 || colorIndex >= static_cast<int32_t>(kColors.size())) {
    Debugger::Assert(false, fmt::format("MissionHelper.GetStringColor : colorIndex is {}", colorIndex));
    return "";
  }
  return kColors[static_cast<size_t>(colorIndex)];
}

// For BOMB and X a negative colour selects the general icon, while 2 gives "bomb_green" or
// "x_green". LINE decides by the piece instead: null gives the general icon, and with a piece the
// colour has to lie between 0 and 6.
std::string MissionHelper::GetBoosterSpriteName(SJ_COMBINE_TYPE type, const PieceDefinition* pd,
                                                int32_t colorIndex) {
  switch (type) {
    case SJ_COMBINE_TYPE::LINE:
      if (!pd) return "icon_goal_l";
      // A piece that is not a HorizontalPiece is taken as vertical, whatever its class.
      return (dynamic_cast<const HorizontalPiece*>(pd) ? "h_" : "v_") + GetStringColor(colorIndex);
    case SJ_COMBINE_TYPE::LINES:
      return "icon_goal_l2";
    case SJ_COMBINE_TYPE::LINE_BOMB:
      return "icon_goal_dia_l";
    case SJ_COMBINE_TYPE::LINE_RAINBOW:
      return "icon_goal_l_rb";
    case SJ_COMBINE_TYPE::BOMB:
      return colorIndex < 0 ? "icon_goal_dia" : "bomb_" + GetStringColor(colorIndex);
    case SJ_COMBINE_TYPE::BOMBS:
      return "icon_goal_dia2";
    case SJ_COMBINE_TYPE::BOMB_RAINBOW:
      return "icon_goal_dia_rb";
    case SJ_COMBINE_TYPE::RAINBOW:
      return "block_rainbow";
    case SJ_COMBINE_TYPE::RAINBOWS:
      return "icon_goal_rb_rb";
    case SJ_COMBINE_TYPE::X:
      return colorIndex < 0 ? "icon_goal_x" : "x_" + GetStringColor(colorIndex);
    case SJ_COMBINE_TYPE::LINE_X:
      return "icon_goal_l_x";
    case SJ_COMBINE_TYPE::BOMB_X:
      return "icon_goal_dia_x";
    case SJ_COMBINE_TYPE::RAINBOW_X:
      return "icon_goal_x_rb";
    case SJ_COMBINE_TYPE::XX:
      return "icon_goal_x2";
    default:
      Debugger::Assert(
          false, fmt::format("MissionHelper.GetSpecialJewelSpriteName : SJ_COMBINE_TYPE is {}", Name(type)));
      return "";
  }
}

// The names follow no common pattern, so they cannot be built from the member name; a new boss
// needs its own case or ends in the assert with an empty name.
std::string MissionHelper::GetBossSpriteName(BOSS_TYPE type) {
  switch (type) {
    case BOSS_TYPE::TREASURE:
      return "img_goal_boss_middle";
    case BOSS_TYPE::BOSS1:
      return "img_goal_boss_green";
    case BOSS_TYPE::BOSS2:
      return "img_goal_boss_orange";
    case BOSS_TYPE::BOSS3:
      return "mover_murlo01";
    case BOSS_TYPE::BOSS4:
      return "img_goal_boss_purple";
    case BOSS_TYPE::BOSS5:
      return "img_goal_boss_blue";
    case BOSS_TYPE::BOSS6:
      return "img_goal_boss_yellow";
    default:
      Debugger::Assert(false, fmt::format("MissionHelper.GetBossSpriteName : BOSS_TYPE is {}", Name(type)));
      return "";
  }
}

void MissionHelper::SetMissionPosition(const std::vector<rt::Ref<rt::Object>>& missions, int32_t missionCount,
                                       float interval) {
  // Centres the row on 0. Three goals at interval 100 start at -100 and stand at -100, 0 and 100;
  // two stand at -50 and 50; a single goal stands at 0.
  float x = interval * -0.5f * static_cast<float>(missionCount - 1);
  for (size_t i = 0; i < missions.size(); ++i) {
    rt::Object* slot = missions[i].Get();
    // A null entry takes up no room: x stays where it is, and the next slot moves into that place.
    if (!slot) continue;
    if (static_cast<int32_t>(i) < missionCount) {
      slot->SetLocalPosition({x, 0.0f, 0.0f});
      slot->SetActive(true);
      x += interval;
    } else {
      // Slots beyond the count are hidden, so a panel that showed more goals before keeps none of
      // the old ones on screen.
      slot->SetActive(false);
    }
  }
}
