// The hero's path: reading a path cell's record and walking from cell to cell.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "match/board/board.h"
#include "match/elements/element_records.h"
#include "match/engine/game_manager.h"
#include "runtime/core/log.h"

namespace {

using Debugger = Kestrune::Diagnostics::Debugger;

/// The member of `E` whose name is `name`, for the members 0 to `count` - 1.
template <class E>
std::optional<E> ByName(std::string_view name, int32_t count) {
  // Relies on the enumerators running from 0 without gaps.
  for (int32_t i = 0; i < count; ++i)
    if (Name(static_cast<E>(i)) == name) return static_cast<E>(i);
  return std::nullopt;
}

// These counts bound the name search: an enumerator added beyond its count is never found, and
// records naming it are refused.
constexpr int32_t kTypes = 3;
constexpr int32_t kSides = 4;
constexpr int32_t kImages = 3;

std::string PathError(const Board& bd) {
  const GameManager* gm = bd.GM();
  const Data::Level* level = gm ? gm->CurrentLevel() : nullptr;
  return "Paws error : " + std::to_string(level ? level->GlobalIndex() : 0);
}

/// The cell's record, asserting the path error when it has none.
const PawsControl::Info* RecordOf(const Board& bd) {
  // The cast gives null both for a cell without a record and for a record of another kind. The
  // pointer does not own the record, so use it only while the cell keeps it.
  const auto* info = dynamic_cast<const PawsControl::Info*>(bd.PawsInfo().get());
  Debugger::Assert(info != nullptr, PathError(bd));
  return info;
}

}  // namespace

CellInfoPtr PawsControl::ConvertToPanelInfo(const std::string& text) {
  Debugger::Assert(!text.empty());
  if (text.empty()) return nullptr;
  // With exceptions off, malformed text gives a discarded value, which fails the object test below
  // just as an array or a number does.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    rt::log::Error("PawsControl.ConvertToPanelInfo : not a record: {}", text);
    return nullptr;
  }
  auto info = std::make_shared<Info>();
  // A missing member and one that is not a string both read as empty text.
  const auto member = [&json](const char* key) -> std::string {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string{};
  };
  const auto type = ByName<TYPE>(member("Type"), kTypes);
  const auto in = ByName<DIRECTION>(member("In"), kSides);
  const auto out = ByName<DIRECTION>(member("Out"), kSides);
  const std::string image = member("ImageType");
  // Only the picture is optional: an absent one means `DEFAULT`, while an unknown name refuses the
  // whole record.
  const auto imageType = image.empty() ? std::optional{ConveyorControl::IMAGE_TYPE::DEFAULT}
                                       : ByName<ConveyorControl::IMAGE_TYPE>(image, kImages);
  if (!type || !in || !out || !imageType) {
    rt::log::Error("PawsControl.ConvertToPanelInfo : unknown member in {}", text);
    return nullptr;
  }
  info->Type = *type;
  info->In = *in;
  info->Out = *out;
  info->ImageType = *imageType;
  // An absent, fractional or quoted index leaves the value `Info` starts with.
  if (const auto it = json.find("PortalIndex"); it != json.end() && it->is_number_integer())
    info->PortalIndex = it->get<int32_t>();
  return info;
}

PawsControl::TYPE PawsControl::GetType(const Board& bd) {
  const Info* info = RecordOf(bd);
  // Reached without a record only if the assertion returns. The fallbacks of the three getters
  // together describe a first cell entered from the left and left to the right.
  return info ? info->Type : TYPE::BEGIN;
}

PawsControl::DIRECTION PawsControl::GetIn(const Board& bd) {
  const Info* info = RecordOf(bd);
  return info ? info->In : DIRECTION::LEFT;
}

PawsControl::DIRECTION PawsControl::GetOut(const Board& bd) {
  const Info* info = RecordOf(bd);
  return info ? info->Out : DIRECTION::RIGHT;
}

// The path shares the belts' sides.
Board* PawsControl::GetNeighbor(const Board& bd, DIRECTION dir) {
  return ConveyorControl::GetNeighbor(bd, dir);
}

Board* PawsControl::GetPrev(const Board& bd) {
  const Info* info = RecordOf(bd);
  // The first cell still carries an `In` side, since a record without one is refused, but it is
  // not followed.
  if (!info || info->Type == TYPE::BEGIN) return nullptr;
  // Returned as found, null or without a path record, whereas `GetNext` tests for both.
  return GetNeighbor(bd, info->In);
}

Board* PawsControl::GetNext(const Board& bd) {
  const Info* info = RecordOf(bd);
  if (!info || info->Type == TYPE::END) return nullptr;
  // Null therefore means either the end of the path or a broken one; only the broken one is
  // logged.
  Board* next = GetNeighbor(bd, info->Out);
  // A path that leads off the board or off its records ends here rather than wandering on.
  if (!next || !next->PawsInfo()) {
    rt::log::Error("{}", PathError(bd) + " : the path leaves (" + std::to_string(bd.X()) + "," +
                             std::to_string(bd.Y()) + ") onto a cell without a path");
    return nullptr;
  }
  return next;
}

glm::vec3 PawsControl::GetNeighborPosition(const Board& bd, DIRECTION dir) {
  const GameManager* gm = bd.GM();
  // Worked out from the cell's own position, so it also gives a point beyond the board's edge,
  // where no neighbour exists. With a pitch of 2, `LEFT` of x = 3 is x = 1; without an engine the
  // pitch is 0 and the result is the cell itself.
  const float pitch = gm ? gm->Size() : 0.0f;
  glm::vec3 p = bd.Position();
  switch (dir) {
    case DIRECTION::LEFT:
      p.x -= pitch;
      break;
    case DIRECTION::DOWN:
      p.y -= pitch;
      break;
    case DIRECTION::RIGHT:
      p.x += pitch;
      break;
    case DIRECTION::UP:
      p.y += pitch;
      break;
  }
  return p;
}

// Gives a point even for the first cell, where `GetPrev` gives null.
glm::vec3 PawsControl::GetInPosition(const Board& bd) { return GetNeighborPosition(bd, GetIn(bd)); }
glm::vec3 PawsControl::GetOutPosition(const Board& bd) { return GetNeighborPosition(bd, GetOut(bd)); }
