/*
 * Places a cell in the world, stops its own timed steps when it goes, and describes it as text or
 * a snapshot; the effect handlers and refill state shared by all cells are also defined here.
 */
#include "match/board/board.h"

#include "match/board/board_state_info.h"
#include "match/elements/panel_definition.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_definition.h"
#include "runtime/tween/tween_engine.h"

Board::OnEffect<glm::vec3> Board::OnCrushGlassOrIce;
Board::OnEffect<glm::vec3, int32_t> Board::OnCrushChocoShade;
std::vector<Board*> Board::droppingBds;
bool Board::tryRightFirst = false;

Board::Board(GameManager* gm, Point pt, glm::vec3 localPosition)
    : gm_(gm), pt_(pt), localPosition_(localPosition) {
  // The world position is worked out once, here; without an engine there is no transform, so the
  // local position stands in.
  position_ = gm_ != nullptr ? gm_->Obj().TransformPoint(localPosition) : localPosition;
}

// Timed steps still running for the cell hold weak tickets and end quietly; its own are stopped.
Board::~Board() { rt::TweenEngine::Kill(WorkTweenId()); }

std::string Board::ToString() const {
  std::string pnd = PND() != nullptr ? PND()->ClassName() : std::string("Unknown");
  std::string pd = IsFilled() ? PD()->ClassName() : std::string("EMPTY");
  return "BD[Point:" + pt_.ToString() + ", PND:" + pnd + ", PD:" + pd + "]";
}

BoardStateInfo Board::GetStateInfo() const { return BoardStateInfo(this); }
