// The belt cell's record and the belt's navigation from cell to cell, and the belt view's lights
// and stripes.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "data/model.h"
#include "match/board/board.h"
#include "match/elements/element_records.h"
#include "match/elements/element_views.h"
#include "match/engine/game_manager.h"
#include "runtime/core/describe.h"

using Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(Plate, KXRecycler) {}
// Each quoted key is separate text from the member pointer beside it, so renaming a member leaves
// its key unchanged.
RT_DESCRIBE(Switch, rt::Component) {
  d.Field("upSprite", &Switch::upSprite);
  d.Field("dowunSprite", &Switch::dowunSprite);
  d.Field("upSprites", &Switch::upSprites);
  d.Field("downSprites", &Switch::downSprites);
}

namespace {

using Info = ConveyorControl::Info;
using Side = ConveyorControl::DIRECTION;

constexpr float kPlateTurnSeconds = 0.5f;
constexpr float kPlateTurn = 90.0f;

/// The member of that enumeration whose name the text holds; nothing for another text.
template <class E>
std::optional<E> ByName(const nlohmann::json& j, const char* member, int32_t count) {
  // Only a string member counts; a missing member or a number gives nothing, which the caller
  // treats like an unknown name.
  auto it = j.find(member);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  const std::string text = it->get<std::string>();
  // The search tries the values 0 to count - 1, so the enumerators must run from 0 without gaps
  // and `count` must cover them all. The comparison is exact, including case.
  for (int32_t v = 0; v < count; ++v)
    if (Name(static_cast<E>(v)) == text) return static_cast<E>(v);
  return std::nullopt;
}

// Null both when the cell has no record and when the record is of another type. The getters below
// turn that null into a default without asserting; `BeltInfo` asserts.
std::shared_ptr<Info> InfoOf(const Board& bd) { return std::dynamic_pointer_cast<Info>(bd.ConveyorInfo()); }

/// The record of a belt cell; null after the assertion when the cell has none.
std::shared_ptr<Info> BeltInfo(const Board& bd) {
  auto info = bd.IsConveyor() ? InfoOf(bd) : nullptr;
  if (!info) {
    const GameManager* gm = bd.GM();
    const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
    Debugger::Assert(false, "Conveyor error : " + std::to_string(level ? level->GlobalIndex() : 0));
  }
  return info;
}

glm::vec3 Toward(Side side) {
  switch (side) {
    case Side::LEFT:
      return {-1.0f, 0.0f, 0.0f};
    case Side::DOWN:
      return {0.0f, -1.0f, 0.0f};
    case Side::RIGHT:
      return {1.0f, 0.0f, 0.0f};
    case Side::UP:
      return {0.0f, 1.0f, 0.0f};
  }
  // A value outside the four sides gives no offset, so a position computed from it is the cell's
  // own.
  return {};
}

}  // namespace

CellInfoPtr ConveyorControl::ConvertToPanelInfo(const std::string& text) {
  Debugger::Assert(!text.empty());
  if (text.empty()) return nullptr;
  // With exceptions turned off, malformed text yields a discarded value, which is not an object,
  // so it is refused by the same test as an array or a bare number.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    Debugger::Assert(false, "ConveyorControl.ConvertToPanelInfo : malformed text: " + text);
    return nullptr;
  }
  // These bound the name searches: an enumerator added past them would be reported as unknown
  // until its count is raised.
  constexpr int32_t kTypes = 3, kSides = 4, kImages = 3;
  const auto type = ByName<TYPE>(j, "Type", kTypes);
  const auto in = ByName<DIRECTION>(j, "In", kSides);
  const auto out = ByName<DIRECTION>(j, "Out", kSides);
  const auto image = ByName<IMAGE_TYPE>(j, "ImageType", kImages);
  auto portal = j.find("PortalIndex");
  // The portal index may be left out, but if present it must be an integer of 0 or more; "2" in
  // quotes or -1 refuses the whole record.
  const bool portalOk = portal == j.end() || (portal->is_number_integer() && portal->get<int64_t>() >= 0);
  if (!type || !in || !out || !image || !portalOk) {
    Debugger::Assert(false, "ConveyorControl.ConvertToPanelInfo : a member is missing or unknown: " + text);
    return nullptr;
  }
  // Built only after every member has passed, so a caller gets a complete record or null.
  auto info = std::make_shared<Info>();
  info->Type = *type;
  info->In = *in;
  info->Out = *out;
  info->ImageType = *image;
  // 0 stands for no link: the pump then lets a belt's leaving piece come back in at that belt's
  // own first cell.
  info->PortalIndex = portal == j.end() ? 0 : portal->get<int32_t>();
  return info;
}

// A cell without a record also answers BEGIN, the type from which the pump starts open belts.
// Check for a record first, as the pump does.
ConveyorControl::TYPE ConveyorControl::GetType(const Board& bd) {
  auto info = InfoOf(bd);
  return info ? info->Type : TYPE::BEGIN;
}

ConveyorControl::DIRECTION ConveyorControl::GetIn(const Board& bd) {
  auto info = InfoOf(bd);
  return info ? info->In : DIRECTION::LEFT;
}

ConveyorControl::DIRECTION ConveyorControl::GetOut(const Board& bd) {
  auto info = InfoOf(bd);
  return info ? info->Out : DIRECTION::LEFT;
}

// Gives the adjacent cell whether or not it belongs to a belt; callers that need a belt cell must
// test it.
Board* ConveyorControl::GetNeighbor(const Board& bd, DIRECTION dir) {
  switch (dir) {
    case DIRECTION::LEFT:
      return bd.Left();
    case DIRECTION::DOWN:
      return bd.Bottom();
    case DIRECTION::RIGHT:
      return bd.Right();
    case DIRECTION::UP:
      return bd.Top();
  }
  return nullptr;
}

// A first cell has an `In` side too, but it leads off the belt, so the answer there is null.
Board* ConveyorControl::GetPrev(const Board& bd) {
  auto info = BeltInfo(bd);
  if (!info || info->Type == TYPE::BEGIN) return nullptr;
  return GetNeighbor(bd, info->In);
}

Board* ConveyorControl::GetNext(const Board& bd) {
  auto info = BeltInfo(bd);
  if (!info || info->Type == TYPE::END) return nullptr;
  return GetNeighbor(bd, info->Out);
}

// Computed from the pitch and not from a neighbouring cell, so it also works beyond the board's
// edge. With a pitch of 1, LEFT of (2, 3) is (1, 3); z is kept.
glm::vec3 ConveyorControl::GetNeighborPosition(const Board& bd, DIRECTION dir) {
  const float pitch = bd.GM() ? bd.GM()->Size() : 1.0f;
  return bd.Position() + Toward(dir) * pitch;
}

// The pump puts an entering copy here, one cell outside the belt, before sliding it to the cell's
// centre.
glm::vec3 ConveyorControl::GetInPosition(const Board& bd) {
  auto info = BeltInfo(bd);
  return info ? GetNeighborPosition(bd, info->In) : bd.Position();
}

glm::vec3 ConveyorControl::GetOutPosition(const Board& bd) {
  auto info = BeltInfo(bd);
  return info ? GetNeighborPosition(bd, info->Out) : bd.Position();
}

void Plate::RotatePanel(const CellInfoPtr& record) {
  auto info = std::dynamic_pointer_cast<Info>(record);
  Debugger::Assert(info != nullptr, "Plate.RotatePanel : info is null");
  if (!info) return;
  // Turns still running are brought to their end first, so that two do not drive the same view at
  // once.
  Obj().CompleteTweens();
  const float angle =
      info->ImageType == ConveyorControl::IMAGE_TYPE::PLATE_CLOCKWISE ? -kPlateTurn : kPlateTurn;
  Obj().RotateTo({0.0f, 0.0f, angle}, kPlateTurnSeconds).SetEase(rt::Ease::Linear);
}
