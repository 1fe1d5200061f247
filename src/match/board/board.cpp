#include "match/board/board.h"

Board::OnEffect1 Board::OnCrushGlassOrIce;
Board::OnEffect2 Board::OnCrushChocoShade;
std::vector<Board*> Board::droppingBds;
bool Board::tryRightFirst = false;

Board::~Board() = default;
