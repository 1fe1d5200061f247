#include "match/engine/game_manager.h"

#include "app/debugger.h"
#include "app/tools/kx_random.h"
#include "match/board/qrv_utils.h"
#include "match/engine/pumps.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"

RT_DESCRIBE(GameManager, rt::Component) {}

int32_t GameManager::reverseGravityY = -1;
std::array<bool, 3> GameManager::startItems{};
int32_t GameManager::howManyFlyingTwotwo = 0;
bool GameManager::isGamecontinue = false;

GameManager::GameManager() = default;
GameManager::~GameManager() {
  if (QRVUtils::GM == this) QRVUtils::GM = nullptr;
}

Board* GameManager::Item(int32_t index) const {
  const bool inside = index >= 0 && index < kCellCount;
  Kestrune::Diagnostics::Debugger::Assert(inside, "GameManager : Out of range of board index.");
  // Before the scene's first set-up there are no cells to answer with.
  if (!inside || static_cast<size_t>(index) >= boards.size()) return nullptr;
  return boards[static_cast<size_t>(index)].get();
}
