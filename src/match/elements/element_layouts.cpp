// How the belt, path and hidden-picture views lay themselves out from a cell's record.
#include <algorithm>
#include <array>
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
#include "runtime/core/time.h"

using Kestrune::Diagnostics::Debugger;

RT_DESCRIBE(BeltView, KXRecycler) {
  d.Field("belt", &BeltView::belt);
  d.Field("belts", &BeltView::belts);
  d.Field("plateClockwise", &BeltView::plateClockwise);
  d.Field("plateCounterclockwise", &BeltView::plateCounterclockwise);
  d.Field("portals", &BeltView::portals);
  d.Field("lights", &BeltView::lights);
  d.Field("stripes", &BeltView::stripes);
}
RT_DESCRIBE(Conveyor, BeltView) { d.Field("portal", &Conveyor::portal); }
RT_DESCRIBE(Paws, BeltView) {}
RT_DESCRIBE(Puzzle, KXRecycler) {
  d.Field("picture", &Puzzle::picture);
  d.Field("pops", &Puzzle::pops);
  d.Field("ChgSpriteTex", &Puzzle::ChgSpriteTex);
}

namespace {

using Side = ConveyorControl::DIRECTION;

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

float BeltView::LayOut(const ConveyorControl::Info& info) {
  using Image = ConveyorControl::IMAGE_TYPE;
  isMoving = false;
  SetLightIsOn(false);
  if (stripes) stripes->SetUvScroll({0.0f, 0.0f});
  for (auto& mouth : portals)
    if (mouth) mouth->SetActive(false);

  float angle = AngleOf(info.Out);
  bool flip = false;
  const std::string* sprite = nullptr;
  const auto pick = [](const std::vector<std::string>& names, size_t i) {
    return i < names.size() ? &names[i] : nullptr;
  };
  if (info.ImageType == Image::PLATE_CLOCKWISE) {
    sprite = pick(plateClockwise, static_cast<size_t>(info.In));
    angle = 0.0f;
    IsStraight = false;
  } else if (info.ImageType == Image::PLATE_COUNTERCLOCKWISE) {
    sprite = pick(plateCounterclockwise, static_cast<size_t>(info.Out));
    angle = 0.0f;
    IsStraight = false;
  } else if (Opposite(info.In, info.Out)) {
    sprite = pick(belts, 0);
    IsStraight = true;
  } else {
    sprite = pick(belts, 1);
    // The corner drawing comes in from the left and turns out at the bottom (the next side
    // counterclockwise); it is turned so that its left meets `In`, and a belt that turns out at
    // the side before `In` is its mirror.
    angle = AngleOf(info.In) + kHalfTurn;
    flip = (static_cast<int>(info.In) + 1) % 4 != static_cast<int>(info.Out);
    IsStraight = false;
  }
  Obj().SetLocalEuler({0.0f, 0.0f, angle});
  if (belt) {
    if (sprite) belt->SetSprite(*sprite);
    belt->SetFlip(false, flip);
  }
  // Plates pass pieces straight on and show no mouth.
  const auto mouthSide = static_cast<size_t>(info.Type == ConveyorControl::TYPE::BEGIN ? info.In : info.Out);
  if (info.ImageType == Image::DEFAULT && info.Type != ConveyorControl::TYPE::MIDDLE &&
      mouthSide < portals.size() && portals[mouthSide])
    portals[mouthSide]->SetActive(true);
  return angle;
}

bool BeltView::IsLightIsOn() const {
  return !lights.empty() && lights.front() && lights.front()->ActiveSelf();
}

void BeltView::SetLightIsOn(bool on) {
  for (auto& light : lights)
    if (light) light->SetActive(on);
}

void BeltView::Move(float duration) {
  if (IsStraight) StartTask(CoMove(duration));
}

rt::Task BeltView::CoMove(float duration) {
  if (isMoving) co_return;
  isMoving = true;
  // The stripes run one belt length over the move.
  if (stripes && duration > 0.0f) stripes->SetUvScroll({-1.0f / duration, 0.0f});
  for (float left = duration; left > 0.0f; left -= rt::time::Delta()) co_await rt::NextFrame{};
  if (stripes) stripes->SetUvScroll({0.0f, 0.0f});
  isMoving = false;
}

void Conveyor::UpdatePanel(const CellInfoPtr& record) {
  auto info = std::dynamic_pointer_cast<ConveyorControl::Info>(record);
  if (!info) return;
  const float angle = LayOut(*info);
  // Plates pass pieces straight on and show no portal.
  if (portal) {
    portal->SetActive(info->PortalIndex != 0 && info->ImageType == ConveyorControl::IMAGE_TYPE::DEFAULT);
    // The gate is drawn on the view's left; it stands where pieces come in on a first cell and
    // where they leave on any other.
    const Side gate = info->Type == ConveyorControl::TYPE::BEGIN ? info->In : info->Out;
    portal->SetLocalEuler({0.0f, 0.0f, AngleOf(gate) - angle - kHalfTurn});
  }
}

void Paws::UpdatePanel(const CellInfoPtr& record) {
  if (auto info = std::dynamic_pointer_cast<PawsControl::Info>(record)) LayOut(*info);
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
