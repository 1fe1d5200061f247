// The sinkers' shared spawn counting and spawn test, and their points on collection.
#include "match/pieces/treasure_pieces.h"

#include <algorithm>

#include "app/sound/kx_sound_helper.h"
#include "data/model.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/engine/game_manager.h"

// These belong to the class, not to a kind, so a spawn by one kind uses up the allowance and the
// move count of the others too.
bool TreasurePiece::actived = false;
bool TreasurePiece::spawned = false;
int32_t TreasurePiece::moveForTreasure = 0;
int32_t TreasurePiece::spawnableCount = 0;

namespace {

/// The colour of the points shown on collection: none.
constexpr int32_t kNoColour = 6;
/// The drop-direction bit that UP and DOWN share with nothing else once set: (d | 4) == 5.
constexpr int32_t kVerticalBit = 4;
// Direction values 1 and 5 pass, since 1 | 4 and 5 | 4 are both 5; a value of 3 gives 7 and counts
// as sideways.
constexpr int32_t kVerticalValue = 5;

// The subscription is made on the first call, so it does not depend on the order in which statics
// of different source files are set up.
rt::Event<>::Subscription& GameReadySubscription() {
  static rt::Event<>::Subscription s;
  return s;
}
rt::Event<>::Subscription& PlayerMoveSubscription() {
  static rt::Event<>::Subscription s;
  return s;
}
rt::Event<>::Subscription& BoardStableSubscription() {
  static rt::Event<>::Subscription s;
  return s;
}

const Data::Level* RunningLevel() {
  const GameManager* gm = QRVUtils::GM;
  return gm != nullptr ? gm->CurrentLevel() : nullptr;
}

int32_t AtLeastOne(int32_t n) { return std::max(1, n); }

// An absent list or an index past its end reads as 0, which `CanSpawn` takes as nothing wanted of
// that kind.
int32_t Entry(const Data::field::Ints& list, size_t index) {
  return list && index < list->size() ? (*list)[index] : 0;
}

}  // namespace

// Later kinds find `actived` set and change nothing, so one set of handlers serves them all and a
// move is counted once.
void TreasurePiece::OnEnable() {
  if (actived) return;
  GameReadySubscription() = QRVRelay::OnGameReady.Subscribe([] { OnGameReady(); });
  PlayerMoveSubscription() = QRVRelay::OnPlayerMove.Subscribe([] { OnPlayerMove(); });
  BoardStableSubscription() = QRVRelay::OnBoardStable.Subscribe([] { OnBoardStable(); });
  actived = true;
}

void TreasurePiece::OnDisable() {
  if (!actived) return;
  GameReadySubscription().Reset();
  PlayerMoveSubscription().Reset();
  BoardStableSubscription().Reset();
  actived = false;
}

// Clears what the last game left in the statics, which outlive it. Without a level the allowance
// is 1.
void TreasurePiece::OnGameReady() {
  spawned = false;
  moveForTreasure = 0;
  const Data::Level* level = RunningLevel();
  spawnableCount = AtLeastOne(level != nullptr ? level->sinkerGenerateCount : 0);
}

void TreasurePiece::OnPlayerMove() {
  const Data::Level* level = RunningLevel();
  // A board that already holds the permitted number of sinkers pauses the count; it does not reset
  // it.
  if (level != nullptr && TotalLiveCount() < level->sinkerMaxOnScreen) ++moveForTreasure;
}

void TreasurePiece::OnBoardStable() {
  const Data::Level* level = RunningLevel();
  if (level == nullptr) return;
  // The allowance is refilled at every stable board, not saved up. With `sinkerGenerateCount` 2,
  // up to two sinkers may come before the next one, because the move count stays at the interval
  // until then.
  spawnableCount = AtLeastOne(level->sinkerGenerateCount);
  // Unlike the other spawners, the count restarts only once the interval was reached and a sinker came.
  if (moveForTreasure >= level->sinkerGenerateInterval && spawned) {
    moveForTreasure = 0;
    spawned = false;
  }
}

int32_t TreasurePiece::LiveCount() const {
  switch (SinkerType()) {
    case SINKER_TYPE::SINKER_1:
      return Block::TotalCount_Sinker1;
    case SINKER_TYPE::SINKER_2:
      return Block::TotalCount_Sinker2;
    case SINKER_TYPE::SINKER_3:
      return Block::TotalCount_Sinker3;
    case SINKER_TYPE::SINKER_4:
      return Block::TotalCount_Sinker4;
    case SINKER_TYPE::SINKER_5:
      return Block::TotalCount_Sinker5;
    default:
      return 0;
  }
}

int32_t TreasurePiece::TotalLiveCount() {
  return Block::TotalCount_Sinker1 + Block::TotalCount_Sinker2 + Block::TotalCount_Sinker3 +
         Block::TotalCount_Sinker4 + Block::TotalCount_Sinker5;
}

// If the level asks for 3, with 1 collected and 1 on the board, 2 < 3 allows another; once that
// one is on the board, 3 < 3 refuses. Counting the live ones keeps the level from getting more
// than it asks for.
bool TreasurePiece::CanSpawn() {
  const GameManager* gm = GM();
  const Data::Level* level = gm != nullptr ? gm->CurrentLevel() : nullptr;
  if (level == nullptr) return false;
  const auto type = static_cast<size_t>(SinkerType());
  const int32_t collected = type < gm->TreasureCounts.size() ? gm->TreasureCounts[type] : 0;
  return collected + LiveCount() < Entry(level->sinkers, type);
}

PieceDefinition* TreasurePiece::GetSpawnableDefinition(Point pt) {
  GameManager* gm = GM();
  Data::Level* level = gm != nullptr ? gm->CurrentLevel() : nullptr;
  if (level == nullptr || !level->sinkerEnable) return nullptr;
  if (!level->treasureSpawnColumn || level->treasureSpawnColumn->empty())
    level->treasureSpawnColumn = level->defaultSpawnColumn;
  const Board* cell = gm->Item(pt);
  if (cell == nullptr) return nullptr;
  const bool vertical = (static_cast<int32_t>(cell->dropDirection) | kVerticalBit) == kVerticalValue;
  const int32_t lane = vertical ? cell->X() : cell->Y();
  // When the default list is absent too, this is empty and no lane passes.
  const std::vector<int32_t> lanes = level->treasureSpawnColumn.value_or(std::vector<int32_t>{});
  if (std::find(lanes.begin(), lanes.end(), lane) == lanes.end()) return nullptr;
  // Asked last, because a yes spends allowance: a cell in the wrong lane must not use it up.
  return IsChanceOfSpawn() ? this : nullptr;
}

// Each refusal comes before the counters change, so a no leaves them untouched. A yes lowers the
// allowance and sets `spawned`, which lets `OnBoardStable` restart the move count.
bool TreasurePiece::IsChanceOfSpawn() {
  const Data::Level* level = GM() != nullptr ? GM()->CurrentLevel() : nullptr;
  if (level == nullptr || !level->isCollectSinkerGame) return false;
  if (moveForTreasure < level->sinkerGenerateInterval) return false;
  // A `sinkerMaxOnScreen` of 0 is read as 1, so one sinker may still come when the other tests
  // agree.
  if (TotalLiveCount() >= AtLeastOne(level->sinkerMaxOnScreen) || !CanSpawn()) return false;
  if (spawnableCount <= 0) return false;
  --spawnableCount;
  spawned = true;
  return true;
}

int32_t TreasurePiece::GetColorIndex() { return 0; }

// A piece without a cell has no place to show points, so none are added, yet the sound plays and
// the answer is the same.
int32_t TreasurePiece::OnPieceDestroy(GamePiece& gp, bool) {
  if (GameManager* gm = GM(); gm != nullptr && gp.Owner() != nullptr)
    gm->IncreaseScore(destroyScore, gp.Owner()->PT(), kNoColour);
  KXSoundHelper::Play("ice_down");
  return destroyScore;
}

float TreasurePiece::ShowDestroyEffect(GamePiece&, PieceDefinition*) { return effectTime; }

namespace {
// Pieces made outside play, or with no engine, stay silent.
void PlayCreationSound(const GameManager* gm) {
  if (gm != nullptr && gm->State() == QRV_GAMESTATE::PLAY) KXSoundHelper::Play("5m");
}
}  // namespace

void IcePopPiece::OnPieceCreate(GamePiece&) { PlayCreationSound(GM()); }
void IcecreamConePiece::OnPieceCreate(GamePiece&) { PlayCreationSound(GM()); }
