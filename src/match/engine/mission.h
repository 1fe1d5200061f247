#pragma once
/// The goal panel of the play overlay: up to four goal slots, each with an icon, a remaining count
/// and a check mark, built from the current level (`Mission`), and the goal records it leaves for
/// the 2 x 2 piece's target choice (`MissionInfo`).
///
/// A slot is found by its mode name (a `MISSION_TYPE`, `BLOCKER_TYPE` or `SINKER_TYPE` member name,
/// "BLOCK_" + colour name, "BOOSTER_" + `SJ_COMBINE_TYPE` name, "PUZZLE", "TWOTWO"): the first slot
/// of that exact name. The panel shows counts when the flying icon arrives (the hub's "ForDisplay"
/// events), never what the win test reads. With more than four goals it shows the first four, laid
/// out as four. The overlay has two: the goal panel and the boss panel (one slot).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/kinds.h"
#include "match/elements/boss/boss_type.h"
#include "match/engine/goal_enums.h"
#include "runtime/core/component.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/draw/sprite_renderer.h"
#include "runtime/tween/tween.h"

class PieceDefinition;

/// One goal of the panel built last.
struct MissionInfo {
  /// `normalBlockIndex` is the colour of a colour goal (BLOCK_YELLOW 1 ... BLOCK_ORANGE 5, and 0
  /// for BLOCK_RED or any other member), else -1.
  MissionInfo(MISSION_TYPE m, bool isNormal);
  MISSION_TYPE missionType = MISSION_TYPE::NONE;
  /// Set when the slot's count reaches 0.
  bool isCleared = false;
  bool isNormalBlock = false;
  int32_t normalBlockIndex = -1;
};

class Mission : public rt::Component {
  RT_COMPONENT(Mission)
 public:
  static constexpr int32_t MAX_COUNT = 4;

  void OnDestroy() override;
  /// Builds the goal slots of the current level and subscribes the handlers below.
  void UpdateMission();
  /// Builds and shows the boss slot: the current boss's face, its health as the count (kept by
  /// `OnChangeBossHealth`) and the health bar.
  void UpdateBossMission();
  /// Leaves every event `UpdateMission` or `UpdateBossMission` subscribed.
  void DeleteEvent();
  void SetTargetInfo(int32_t& count, const std::string& mode, const std::string& iconName,
                     int32_t targetCount, float iconSize, bool isCollectSinkerGame);
  void SetTargetOnlyPawsMissionInfo(int32_t& count, const std::string& mode, const std::string& iconName,
                                    float iconSize, bool isCollectSinkerGame);
  void SetBossInfo(const std::string& mode, const std::string& iconName, int32_t targetCount);
  /// Shows a new remaining count in the slot of that name (a check mark at 0).
  void SetMissionItem(const std::string& targetName, int32_t remainCount);
  bool IsContainTarget(const std::string& itemName) const;
  /// -1 when no slot has that name.
  int32_t GetTargetIndexByMode(const std::string& mode) const;
  rt::Ref<rt::Object> GetTargetObject(const std::string& mode) const;
  rt::Ref<rt::SpriteRenderer> GetTargetIcon(const std::string& itemName) const;
  /// (0, 0, 0) when the slot has no icon.
  glm::vec3 GetTargetPosition(const std::string& itemName) const;
  bool IsBasicMode() const;
  rt::Tween AnimateGain(rt::Object& target);

  /// The hub handlers `UpdateMission` subscribes: each shows a count in its goal's slot.
  /// The under-layer slot reads the engine's live count.
  void OnChangeRemainShade();
  void OnChangeRemainCaramel(int32_t count);
  void OnCollectBlockerForDisplay(BLOCKER_TYPE kind, int32_t remain);
  void OnChangeRemainCage(int32_t count);
  void OnChangeRemainFixedMultiBlocker(int32_t count);
  void OnChangeRemainColorBlocker(int32_t count);
  void OnChangeRemainTimeBomb(int32_t count);
  void OnChangeRemainRandomChanger(int32_t count);
  void OnCollectJewel(int32_t colorIndex, int32_t remain);
  void OnCollectSinkerForDisplay(SINKER_TYPE kind, int32_t remain);
  void OnCollectSpecialJewel(SJ_COMBINE_TYPE kind, int32_t count);
  void OnChangeRemainClimberForDisplay(int32_t count);
  void OnChangeRemainPawsForDisplay(int32_t count);
  void OnChangeRemainBurstCake(int32_t count);
  void OnChangeRemainCake(int32_t count);
  void OnChangeRemainChameleon(int32_t count);
  void OnChangeRemainPie(int32_t count);
  void OnChangeRemainGold(int32_t count);
  void OnChangeRemainPuzzle(int32_t count);
  void OnChangeRemainCocoaMarshmallow(int32_t count);
  /// The 2 x 2 slot keeps its starting count: the event is ignored.
  void OnChangeRemainTwotwo(int32_t count);
  /// Shows the boss's health in the "BOSS" slot; the boss build subscribes it.
  void OnChangeBossHealth(int32_t health);

  /// The slot objects, each with "Icon" (its child "Fonduechoco"), "Count" and "CompleteIcon".
  std::vector<rt::Ref<rt::Object>> multiTargets;
  /// Sprite names for flying sinker icons, element i for SINKER_(i+1).
  std::vector<std::string> icon_SinkerName;
  /// Mode names of the slots, in slot order.
  std::vector<std::string> targetMode;
  /// Nothing reads it.
  static std::vector<rt::Ref<rt::Object>> twotwoCandidateList;
  /// The goal records of the panel built last.
  static std::vector<MissionInfo> missionInfoList;

 private:
  /// Fills the slots of one build in goal order.
  struct Builder;
  /// The record each slot was made with, in slot order (none for the 2 x 2 slot): a slot that
  /// reaches 0 marks it cleared.
  std::vector<std::optional<MISSION_TYPE>> slotRecords_;
};

/// Sprite names of goal icons, and the slots' layout. A bad value logs an assertion and answers "".
class MissionHelper {
 public:
  static std::string GetBlockerSpriteName(BLOCKER_TYPE type);
  /// The member name in lower case ("sinker_1").
  static std::string GetSinkerSpriteName(SINKER_TYPE type);
  static std::string GetNormalBlockSpriteName(int32_t index);
  /// 0 to 6: "red" ... "orange", "skyblue".
  static std::string GetStringColor(int32_t colorIndex);
  static std::string GetBoosterSpriteName(SJ_COMBINE_TYPE type, const PieceDefinition* pd,
                                          int32_t colorIndex);
  static std::string GetBossSpriteName(BOSS_TYPE type);
  /// Lays the first `missionCount` slots out in a row `interval` apart.
  static void SetMissionPosition(const std::vector<rt::Ref<rt::Object>>& missions, int32_t missionCount,
                                 float interval);
};

/// A goal item view with four configured parts; nothing reads it.
class MissionItem : public rt::Component {
  RT_COMPONENT(MissionItem)
 public:
  rt::Ref<rt::Object> check;
  rt::Ref<rt::SpriteRenderer> icon;
  rt::Ref<rt::Object> missionText;
  rt::Ref<rt::Object> missionFailText;
};
