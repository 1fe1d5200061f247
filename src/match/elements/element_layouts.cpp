// How the belt, path and hidden-picture views lay themselves out from a cell's record.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "app/debugger.h"
#include "match/board/board.h"
#include "match/board/board_panel.h"
#include "match/board/panel.h"
#include "match/board/qrv_utils.h"
#include "match/elements/element_records.h"
#include "match/elements/element_views.h"
#include "match/elements/multi_cell_panels.h"
#include "match/engine/game_manager.h"
#include "runtime/core/describe.h"

using Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(Conveyor, KXRecycler) {
  d.Field("sr", &Conveyor::sr);
  d.Field("portal", &Conveyor::portal);
  d.Field("portals", &Conveyor::portals);
  d.Field("lights", &Conveyor::lights);
  d.Field("stripes", &Conveyor::stripes);
}
RT_DESCRIBE(Paws, KXRecycler) {
  d.Field("sr", &Paws::sr);
  d.Field("lights", &Paws::lights);
}
RT_DESCRIBE(Puzzle, KXRecycler) {
  d.Field("picture", &Puzzle::picture);
  d.Field("pops", &Puzzle::pops);
  d.Field("ChgSpriteTex", &Puzzle::ChgSpriteTex);
}

namespace {

using Side = ConveyorControl::DIRECTION;

std::string Lower(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

/// Degrees about z that turn a drawing running to the right so that it runs out of `side`.
float AngleOf(Side side) {
  switch (side) {
    case Side::UP:
      return 90.0f;
    case Side::LEFT:
      return 180.0f;
    case Side::DOWN:
      return 270.0f;
    default:
      return 0.0f;
  }
}

constexpr float kHalfTurn = 180.0f;

bool Opposite(Side a, Side b) { return (static_cast<int>(a) + 2) % 4 == static_cast<int>(b); }

/// A belt or path cell: `stem` + "_belt" / "_path" straight, "_corner" turning, or its plate.
/// Answers the degrees the view was turned.
float LayOut(rt::Object& view, rt::SpriteRenderer* sr, const ConveyorControl::Info& info,
             const std::string& stem, const char* straight) {
  using Image = ConveyorControl::IMAGE_TYPE;
  float angle = AngleOf(info.Out);
  bool flip = false;
  std::string sprite;
  if (info.ImageType == Image::PLATE_CLOCKWISE || info.ImageType == Image::PLATE_COUNTERCLOCKWISE) {
    sprite = stem + (info.ImageType == Image::PLATE_CLOCKWISE ? "_plate_cw_" : "_plate_ccw_") +
             Lower(Name(info.Out));
    angle = 0.0f;
  } else if (Opposite(info.In, info.Out)) {
    sprite = stem + straight;
  } else {
    sprite = stem + "_corner";
    // The corner drawing comes in from the left and turns out at the bottom (the next side
    // counterclockwise); it is turned so that its left meets `In`, and a belt that turns out at
    // the side before `In` is its mirror.
    angle = AngleOf(info.In) + kHalfTurn;
    flip = (static_cast<int>(info.In) + 1) % 4 != static_cast<int>(info.Out);
  }
  view.SetLocalEuler({0.0f, 0.0f, angle});
  if (!sr) return angle;
  sr->SetSprite(sprite);
  sr->SetFlip(false, flip);
  return angle;
}

std::array<int, 2> Footprint(PuzzleControl::IMAGE_TYPE type) {
  using T = PuzzleControl::IMAGE_TYPE;
  switch (type) {
    case T::PUZZLE2x2:
    case T::PUZZLE_BOMB2x2:
      return {2, 2};
    case T::PUZZLE2x3:
      return {2, 3};
    default:
      return {2, 1};
  }
}

/// The cells a picture covers, as offsets from its anchor (y upward), as the engine lists them.
std::vector<std::array<int, 2>> CoveredOffsets(PuzzleControl::IMAGE_TYPE type, int32_t rotate) {
  using T = PuzzleControl::IMAGE_TYPE;
  switch (type) {
    case T::PUZZLE2x1:
    case T::PUZZLE_RAINBOW2x1:
      return rotate == 0 ? std::vector<std::array<int, 2>>{{0, 0}, {1, 0}}
                         : std::vector<std::array<int, 2>>{{0, 0}, {0, -1}};
    case T::PUZZLE_BOMB2x1:
      return rotate == 0 || rotate == 180 ? std::vector<std::array<int, 2>>{{0, 0}, {1, 0}}
                                          : std::vector<std::array<int, 2>>{{0, 0}, {0, -1}};
    case T::PUZZLE2x2:
    case T::PUZZLE_BOMB2x2:
      return {{0, 0}, {1, 0}, {0, -1}, {1, -1}};
    case T::PUZZLE2x3:
      return rotate == 0 ? std::vector<std::array<int, 2>>{{0, 0}, {1, 0}, {0, -1}, {1, -1}, {0, -2}, {1, -2}}
                         : std::vector<std::array<int, 2>>{{0, 0}, {1, 0}, {2, 0}, {0, -1}, {1, -1}, {2, -1}};
    default:
      return {};
  }
}

std::string PictureOf(PuzzleControl::IMAGE_TYPE type) {
  using T = PuzzleControl::IMAGE_TYPE;
  switch (type) {
    case T::PUZZLE2x2:
      return "puzzle_2x2";
    case T::PUZZLE2x3:
      return "puzzle_2x3";
    case T::PUZZLE_BOMB2x1:
      return "puzzle_bomb_2x1";
    case T::PUZZLE_BOMB2x2:
      return "puzzle_bomb_2x2";
    case T::PUZZLE_RAINBOW2x1:
      return "puzzle_rainbow_2x1";
    default:
      return "puzzle_2x1";
  }
}

}  // namespace

void Conveyor::UpdatePanel(const CellInfoPtr& record) {
  auto info = std::dynamic_pointer_cast<ConveyorControl::Info>(record);
  Debugger::Assert(info != nullptr, "Conveyor.UpdatePanel : the cell has no belt record.");
  if (!info) return;
  isMoving = false;
  SetLightIsOn(false);
  using Image = ConveyorControl::IMAGE_TYPE;
  IsStraight = info->ImageType == Image::DEFAULT && Opposite(info->In, info->Out);
  const float angle = LayOut(Obj(), sr.Get(), *info, "conveyor", "_belt");
  for (auto& mouth : portals)
    if (mouth) mouth->SetActive(false);
  const auto mouthSide =
      static_cast<size_t>(info->Type == ConveyorControl::TYPE::BEGIN ? info->In : info->Out);
  if (info->ImageType == Image::DEFAULT && info->Type != ConveyorControl::TYPE::MIDDLE &&
      mouthSide < portals.size() && portals[mouthSide])
    portals[mouthSide]->SetActive(true);
  // Plates pass pieces straight on and show no portal.
  if (portal) {
    portal->SetActive(info->PortalIndex != 0 && info->ImageType == Image::DEFAULT);
    // The gate is drawn on the view's left; it stands where pieces come in on a first cell and
    // where they leave on any other.
    const Side gate = info->Type == ConveyorControl::TYPE::BEGIN ? info->In : info->Out;
    portal->SetLocalEuler({0.0f, 0.0f, AngleOf(gate) - angle - kHalfTurn});
  }
}

void Paws::UpdatePanel(const CellInfoPtr& record) {
  auto info = std::dynamic_pointer_cast<PawsControl::Info>(record);
  Debugger::Assert(info != nullptr, "Paws.UpdatePanel : the cell has no path record.");
  if (!info) return;
  LayOut(Obj(), sr.Get(), *info, "paws", "_path");
  isMoving = false;
  IsStraight = info->ImageType == ConveyorControl::IMAGE_TYPE::DEFAULT && Opposite(info->In, info->Out);
  SetLightIsOn(false);
}

bool Paws::IsLightIsOn() const { return !lights.empty() && lights.front() && lights.front()->ActiveSelf(); }

void Paws::SetLightIsOn(bool on) {
  for (auto& light : lights)
    if (light) light->SetActive(on);
}

void Puzzle::SetSpriteRenderer(const CellInfoPtr& info) {
  auto record = std::dynamic_pointer_cast<PuzzleControl::Info>(info);
  Debugger::Assert(record != nullptr, "Puzzle.SetSpriteRenderer : no picture record.");
  if (!record) return;
  ImgType = static_cast<int32_t>(record->ImageType);
  if (picture) {
    picture->Obj().SetActive(true);
    picture->SetSprite(PictureOf(record->ImageType));
  }
  for (auto& pop : pops)
    if (pop) pop->SetActive(false);
}

void Puzzle::SetTransform(const CellInfoPtr& info) {
  auto record = std::dynamic_pointer_cast<PuzzleControl::Info>(info);
  if (!record) return;
  const float pitch = QRVUtils::GM ? QRVUtils::GM->Size() : 1.0f;
  const auto [w, h] = Footprint(record->ImageType);
  // The picture lies over the cells it covers, which run right and down from the anchor; it is
  // turned upright or on its side to match them.
  const std::vector<std::array<int, 2>> cells = CoveredOffsets(record->ImageType, record->Rotate);
  glm::vec2 centre{0.0f};
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const auto& [dx, dy] : cells) {
    centre += glm::vec2(static_cast<float>(dx), static_cast<float>(dy));
    minX = std::min(minX, dx);
    maxX = std::max(maxX, dx);
    minY = std::min(minY, dy);
    maxY = std::max(maxY, dy);
  }
  if (!cells.empty()) centre /= static_cast<float>(cells.size());
  const bool onItsSide = maxX - minX + 1 != w || maxY - minY + 1 != h;
  const float angle =
      onItsSide ? (record->Rotate == 270 ? 270.0f : 90.0f) : (record->Rotate == 180 ? 180.0f : 0.0f);
  Obj().SetLocalScale(glm::vec3(1.0f));
  Obj().SetLocalEuler(glm::vec3(0.0f));
  if (!picture) return;
  picture->SetSize({w * pitch, h * pitch});
  picture->Obj().SetLocalEuler({0.0f, 0.0f, angle});
  picture->Obj().SetLocalPosition({centre.x * pitch, centre.y * pitch, 0.0f});
}
