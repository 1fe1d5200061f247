// Belt and paw paths: a path drawn by dragging, its records made when the button is released, the
// wheel turning its open ends and numbering their portals, and the 2 x 2 turning plate.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

#include "editor/le_helper.h"

namespace Editor {
namespace {

using KXCommon::Point;

// A name's position in its list is the number a record holds for it, so reordering a list changes
// the meaning of stored numbers. The side numbers also index `direction` and go through
// `Opposite`, which needs facing sides to be two apart.
constexpr std::array<std::string_view, 3> kTypeNames{"BEGIN", "MIDDLE", "END"};
constexpr std::array<std::string_view, 4> kSideNames{"LEFT", "DOWN", "RIGHT", "UP"};
constexpr std::array<std::string_view, 3> kImageNames{"DEFAULT", "PLATE_CLOCKWISE", "PLATE_COUNTERCLOCKWISE"};
constexpr std::string_view kClockwisePlate = "Panel_Plate_Clockwise";
constexpr std::string_view kCounterclockwisePlate = "Panel_Plate_Counterclockwise";

// Reads a member given either as a name or as its number in `names`: with `kSideNames`, "RIGHT"
// and 2 both give 2. A missing member, a number outside the list, an unknown name or a value of
// another kind gives nothing, and the caller decides whether it can go on without it.
template <size_t N>
std::optional<int> Named(const nlohmann::json& j, const char* member,
                         const std::array<std::string_view, N>& names) {
  const auto it = j.find(member);
  if (it == j.end()) return std::nullopt;
  if (it->is_number_integer()) {
    const int value = it->get<int>();
    return value >= 0 && value < static_cast<int>(N) ? std::optional(value) : std::nullopt;
  }
  if (!it->is_string()) return std::nullopt;
  for (size_t i = 0; i < N; ++i)
    if (it->get<std::string>() == names[i]) return static_cast<int>(i);
  return std::nullopt;
}

// LEFT 0 faces RIGHT 2 and DOWN 1 faces UP 3; the remainder wraps the upper two, so UP gives (3 +
// 2) % 4 = 1.
int Opposite(int side) { return (side + 2) % 4; }

}  // namespace

std::string PathInfo::ToJson() const {
  // `at` throws on a number outside its list, so a record with an invalid type, side or image is
  // not written.
  return fmt::format(R"({{"Type":"{}","In":"{}","Out":"{}","ImageType":"{}","PortalIndex":{}}})",
                     kTypeNames.at(Type), kSideNames.at(In), kSideNames.at(Out), kImageNames.at(ImageType),
                     PortalIndex);
}

std::optional<PathInfo> PathInfo::Parse(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // the next test rejects it as well.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const auto type = Named(j, "Type", kTypeNames);
  const auto in = Named(j, "In", kSideNames);
  const auto out = Named(j, "Out", kSideNames);
  if (!type || !in || !out) return std::nullopt;
  PathInfo info{*type, *in, *out};
  // Type and sides are required, but a missing or unknown image falls back to DEFAULT and a
  // missing portal keeps the index `PathInfo` starts with.
  info.ImageType = Named(j, "ImageType", kImageNames).value_or(DEFAULT);
  const auto portal = j.find("PortalIndex");
  if (portal != j.end() && portal->is_number_integer()) info.PortalIndex = portal->get<int>();
  return info;
}

// Gives the open side of a path's end: In for a BEGIN, Out for an END. A MIDDLE cell and a plate
// quarter have no open side and give nothing.
std::optional<int> LEHelper::PortalMarker(const PathInfo& info) {
  if (info.ImageType != PathInfo::DEFAULT) return std::nullopt;
  if (info.Type == PathInfo::BEGIN) return info.In;
  if (info.Type == PathInfo::END) return info.Out;
  return std::nullopt;
}

// A cell counts as belt as soon as it is painted, before `EndPath` has written its record, and
// also when it has a record but no flag.
bool LEHelper::IsConveyor(int cell) const {
  return conveyorPainted_.at(static_cast<size_t>(cell)) ||
         !Cells.cells.at(static_cast<size_t>(cell)).conveyorInfo.empty();
}

bool LEHelper::IsPaws(int cell) const {
  return pawsPainted_.at(static_cast<size_t>(cell)) ||
         !Cells.cells.at(static_cast<size_t>(cell)).pawsInfo.empty();
}

void LEHelper::RemoveConveyor(int cell) {
  LECell& c = At(cell);
  c.ConveyorPortalIndex = 0;
  c.conveyorInfo.clear();
  conveyorPainted_.at(static_cast<size_t>(cell)) = false;
}

void LEHelper::RemovePaws(int cell) {
  LECell& c = At(cell);
  c.PawsPortalIndex = 0;
  c.pawsInfo.clear();
  pawsPainted_.at(static_cast<size_t>(cell)) = false;
}

void LEHelper::UpdateConveyor(int cell, const LEItem& item) {
  RemoveConveyor(cell);
  const Point p = PT(cell);
  // The plate reaches one column left and one row down from its anchor, so an anchor in column 0
  // or row 0 has no room for it and the cell is painted as plain belt.
  if (p.X > 0 && p.Y > 0 && (item.name == kClockwisePlate || item.name == kCounterclockwisePlate)) {
    MakeWholePlate(cell, item);
    return;
  }
  conveyorPainted_.at(static_cast<size_t>(cell)) = true;
}

void LEHelper::UpdatePaws(int cell, const LEItem& item) {
  const Point p = PT(cell);
  // The paw tool lays the same turning plate as the belt tool.
  if (p.X > 0 && p.Y > 0 && (item.name == kClockwisePlate || item.name == kCounterclockwisePlate)) {
    // The plate is stored as belt records even when the paw tool lays it. `Set2X2ConveyorData`
    // clears the paws of the quarters, so only the anchor's belt is cleared here.
    RemoveConveyor(cell);
    MakeWholePlate(cell, item);
    return;
  }
  RemovePaws(cell);
  pawsPainted_.at(static_cast<size_t>(cell)) = true;
}

void LEHelper::MakeWholePlate(int cell, const LEItem& item) {
  const bool clockwise = item.name == kClockwisePlate;
  PathInfo info{PathInfo::MIDDLE};
  info.ImageType = clockwise ? PathInfo::PLATE_CLOCKWISE : PathInfo::PLATE_COUNTERCLOCKWISE;
  // The quarters from the anchor: itself, left, below left, below.
  constexpr std::array<Point, 4> kQuarters{Point{0, 0}, Point{-1, 0}, Point{-1, -1}, Point{0, -1}};
  const Point anchor = PT(cell);
  for (int k = 0; k < 4; ++k) {
    const auto at = EntryOf({anchor.X + kQuarters[k].X, anchor.Y + kQuarters[k].Y});
    if (!at) continue;
    // Clockwise, the anchor (k = 0, top right) takes In LEFT 0 and Out DOWN 1, and the last
    // quarter (k = 3) takes In UP 3 and Out 4 % 4 = LEFT 0, which leads back around.
    // Counterclockwise swaps the two sides of each quarter.
    info.In = clockwise ? k : (k + 1) % 4;
    info.Out = clockwise ? (k + 1) % 4 : k;
    Set2X2ConveyorData(*at, info.ToJson());
  }
}

void LEHelper::Set2X2ConveyorData(int cell, const std::string& infoString) {
  RemovePaws(cell);
  At(cell).conveyorInfo = infoString;
  conveyorPainted_.at(static_cast<size_t>(cell)) = true;
}

void LEHelper::Set2X2PawsData(int cell, const std::string& infoString) {
  RemoveConveyor(cell);
  At(cell).pawsInfo = infoString;
  pawsPainted_.at(static_cast<size_t>(cell)) = true;
}

// The portal index is held both in the record and in the cell. Writing the two together keeps them
// equal, which matters because `TrackingPath` counts on from the cell's copy.
void LEHelper::DrawPath(int cell, const PathInfo& info, bool paws) {
  LECell& c = At(cell);
  (paws ? c.pawsInfo : c.conveyorInfo) = info.ToJson();
  (paws ? c.PawsPortalIndex : c.ConveyorPortalIndex) = info.PortalIndex;
}

void LEHelper::DrawConveyor(int cell, const PathInfo& info) { DrawPath(cell, info, false); }

void LEHelper::DrawPaws(int cell, const PathInfo& info) { DrawPath(cell, info, true); }

// Finds the side on which the cell at `index` touches the one before it (`isIn`) or after it. For
// a path going right from (2, 4) to (3, 4), index 0 has out side RIGHT 2 and index 1 has in side
// LEFT 0. A missing neighbour, or one not side by side, gives nothing.
std::optional<int> LEHelper::PathDirection(const std::vector<int>& list, int index, bool isIn) {
  const int other = isIn ? index - 1 : index + 1;
  if (index < 0 || other < 0 || index >= static_cast<int>(list.size()) ||
      other >= static_cast<int>(list.size()))
    return std::nullopt;
  const Point from = PT(list[index]), to = PT(list[other]);
  for (int d = 0; d < 4; ++d)
    if (from.X + direction[d].X == to.X && from.Y + direction[d].Y == to.Y) return d;
  return std::nullopt;
}

void LEHelper::EndPath(bool paws) {
  std::vector<int>& list = paws ? pawsList : conveyorList;
  // A step between cells that are not side by side (the pointer skipped a cell) ends one path and
  // starts the next, so that no record points at a cell it does not touch.
  std::vector<int> run;
  for (size_t k = 0; k < list.size(); ++k) {
    if (!run.empty() && !PathDirection(list, static_cast<int>(k), true)) {
      WritePath(run, paws);
      run.clear();
    }
    run.push_back(list[k]);
  }
  // The loop writes a run only when a later cell breaks away from it, so the last run is still
  // pending here.
  WritePath(run, paws);
  list.clear();
}

void LEHelper::WritePath(const std::vector<int>& run, bool paws) {
  // A lone cell has no neighbour to take a direction from, so it gets no record. For longer runs
  // the unchecked dereferences below rely on `EndPath` passing only cells that are side by side in
  // order.
  if (run.size() < 2) return;
  const int last = static_cast<int>(run.size()) - 1;
  std::vector<PathInfo> infos(run.size());
  for (int k = 0; k <= last; ++k) {
    PathInfo& info = infos[k];
    if (k == 0) {
      info.Type = PathInfo::BEGIN;
      info.Out = *PathDirection(run, 0, false);
      // The open side starts straight across from the neighbour: a path that leaves to the RIGHT 2
      // is entered from the LEFT 0.
      info.In = Opposite(info.Out);
    } else if (k == last) {
      info.Type = PathInfo::END;
      info.In = *PathDirection(run, k, true);
      info.Out = Opposite(info.In);
    } else {
      info.Type = PathInfo::MIDDLE;
      info.In = *PathDirection(run, k, true);
      info.Out = *PathDirection(run, k, false);
    }
    DrawPath(run[k], info, paws);
  }
  // A path whose last cell lies behind its first closes into a ring.
  const Point first = PT(run.front()), back = PT(run.back());
  const Point behind{first.X + direction[infos.front().In].X, first.Y + direction[infos.front().In].Y};
  if (behind.X == back.X && behind.Y == back.Y) {
    infos.front().Type = infos.back().Type = PathInfo::MIDDLE;
    DrawPath(run.front(), infos.front(), paws);
    DrawPath(run.back(), infos.back(), paws);
  }
}

// Joins an open end to the path it points at. A BEGIN with In LEFT 0 looks at the cell on its left
// and joins only an END whose Out is RIGHT 2, since `Opposite(2)` is 0; both then become MIDDLE.
// Off the grid, without a record or with sides that do not meet, nothing changes.
void LEHelper::CheckConnected(int cell, PathInfo info, bool isBegin, bool paws) {
  const int d = isBegin ? info.In : info.Out;
  const Point p = PT(cell);
  const auto at = EntryOf({p.X + direction[d].X, p.Y + direction[d].Y});
  if (!at) return;
  auto other = PathInfo::Parse(paws ? At(*at).pawsInfo : At(*at).conveyorInfo);
  if (!other || other->Type != (isBegin ? PathInfo::END : PathInfo::BEGIN)) return;
  if (d != Opposite(isBegin ? other->Out : other->In)) return;
  info.Type = other->Type = PathInfo::MIDDLE;
  info.PortalIndex = 0;
  DrawPath(cell, info, paws);
  DrawPath(*at, *other, paws);
}

void LEHelper::TrackingPath(int cell, const LEInput& input, bool paws) {
  if (!(paws ? IsPaws(cell) : IsConveyor(cell)) || input.leftAlt) return;
  // The path is written before the wheel is looked at, so a wheel step in the same frame already
  // finds the new record.
  if (input.leftReleased) EndPath(paws);
  if (input.wheel == 0) return;
  LECell& c = At(cell);
  auto info = PathInfo::Parse(paws ? c.pawsInfo : c.conveyorInfo);
  if (!info) return;
  info->ImageType = PathInfo::DEFAULT;
  int& portal = paws ? c.PawsPortalIndex : c.ConveyorPortalIndex;
  if (input.leftControl) {
    if (info->Type == PathInfo::MIDDLE) {
      portal = 0;
    } else {
      // Wheel down counts up and wheel up counts down, stopping at 0.
      portal = std::max(0, portal + (input.wheel < 0 ? 1 : -1));
    }
    info->PortalIndex = portal;
  } else if (info->Type == PathInfo::BEGIN) {
    // Each wheel step in either direction turns the open side once, LEFT, DOWN, RIGHT, UP, so four
    // steps bring it back.
    info->In = (info->In + 1) % 4;
  } else if (info->Type == PathInfo::END) {
    info->Out = (info->Out + 1) % 4;
  }
  // Only the ends are written back. A plate quarter is a MIDDLE, so the image reset above does not
  // reach its stored record.
  if (info->Type == PathInfo::BEGIN || info->Type == PathInfo::END) {
    DrawPath(cell, *info, paws);
    CheckConnected(cell, *info, info->Type == PathInfo::BEGIN, paws);
  }
}

}  // namespace Editor
