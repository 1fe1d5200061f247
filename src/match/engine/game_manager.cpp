/*
 * Sets up the engine of a level and keeps the state that its turn steps share: the cells, the
 * piece and panel kinds, the score, the moves and the current pump. Awake publishes the instance
 * through QRVUtils::GM, then makes the kinds, indexes them by type name and builds the grid, in
 * that order. During play the setters report changes through QRVRelay, while the query methods
 * scan the cells to tell the pumps and bonus time whether the board has settled. Cells and pumps
 * belong to the manager; the pointers handed out do not own them.
 */
#include "match/engine/game_manager.h"

#include "app/debugger.h"
#include "app/tools/kx_random.h"
#include "economy/local_daily_quest_mgr.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/elements/boss/boss_panels.h"
#include "match/elements/boss/boss_piece.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_definition.h"
#include "match/engine/kind_defaults.h"
#include "match/engine/kind_tables.h"
#include "match/engine/play_hooks.h"
#include "match/engine/pumps.h"
#include "match/pieces/piece_definition.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/draw/camera.h"
#include "runtime/input/input.h"

RT_DESCRIBE(GameManager, rt::Component) {
  d.Field("matchScore", &GameManager::matchScore);
  d.Field("backlayersScore", &GameManager::backlayersScore);
  d.Field("bonusScore", &GameManager::bonusScore);
  d.Field("movesPerBonus", &GameManager::movesPerBonus);
  d.Field("switchSpeed", &GameManager::switchSpeed);
  d.Field("suggestionTimer", &GameManager::suggestionTimer);
  d.Field("dropDirectionAniTimer", &GameManager::dropDirectionAniTimer);
  d.Field("gravity", &GameManager::gravity);
  d.Field("startVelocity", &GameManager::startVelocity);
  d.Field("maxVelocity", &GameManager::maxVelocity);
  d.Field("useJellyBounce", &GameManager::useJellyBounce);
  d.Field("bounceDuration", &GameManager::bounceDuration);
  d.Field("sloshingRatio", &GameManager::sloshingRatio);
  d.Field("bounceRatio", &GameManager::bounceRatio);
  d.Field("gravityDivideBar", &GameManager::gravityDivideBar);
  d.Field("targetingSign", &GameManager::targetingSign);
  d.Field("pieceDefField", &GameManager::pieceDefField);
  d.Field("panelDefField", &GameManager::panelDefField);
}

// These four statics are shared by every instance, and Awake does not reset them, so a value left
// by one level is still there in the next.
int32_t GameManager::reverseGravityY = -1;
std::array<bool, 3> GameManager::startItems{};
// Must come back to 0 after each flight: while it is above 0, IsAllBoardStable answers false and
// CanMove refuses the player's move.
int32_t GameManager::howManyFlyingTwotwo = 0;
bool GameManager::isGamecontinue = false;

namespace {

// The vector owns the pump and the typed pointer only refers to it. That pointer stays valid when
// the vector grows, because just the unique_ptr moves, not the pump.
template <class P>
P* MakePump(std::vector<std::unique_ptr<GamePump>>& pumps) {
  auto pump = std::make_unique<P>();
  P* raw = pump.get();
  pumps.push_back(std::move(pump));
  return raw;
}

}  // namespace

GameManager::GameManager() {
  // The order is the order in which the set-up resets them.
  idlePump = MakePump<IdlePump>(pumps);
  waitStablePump = MakePump<WaitStablePump>(pumps);
  shufflePump = MakePump<ShufflePump>(pumps);
  dropPump = MakePump<DropPump>(pumps);
  matchPump = MakePump<MatchPump>(pumps);
  piePump = MakePump<PiePump>(pumps);
  timebombPump = MakePump<TimebombPump>(pumps);
  caramelPump = MakePump<CaramelPump>(pumps);
  conveyorPump = MakePump<ConveyorPump>(pumps);
  chameleonPump = MakePump<ChameleonPump>(pumps);
  penguinJumpPump = MakePump<PenguinJumpPump>(pumps);
  climberSpawnPump = MakePump<PenguinSpawnPump>(pumps);
  bossPump = MakePump<BossPump>(pumps);
  clearPump = MakePump<ClearPump>(pumps);
  failPump = MakePump<FailPump>(pumps);
  colorChangerPump = MakePump<ColorChangerPump>(pumps);
  switchPump = MakePump<SwitchPump>(pumps);
  glazerPump = MakePump<GlazerPump>(pumps);
  jamJarPump = MakePump<JamJarPump>(pumps);
  cookieCutterPump = MakePump<CookieCutterPump>(pumps);
  puzzlePump = MakePump<PuzzlePump>(pumps);
  specialOfferpump = MakePump<SpecialOfferPump>(pumps);
}

GameManager::~GameManager() {
  // Cleared only if it still points here, so that a newer manager which has already registered
  // itself keeps its place.
  if (QRVUtils::GM == this) QRVUtils::GM = nullptr;
}

// The dictionary is filled from PieceTypes and PanelTypes, so both must be ready before
// InitTypeDictionary. The global pointer is set first, so code called during the set-up can
// already reach this manager.
void GameManager::Awake() {
  QRVUtils::GM = this;
  bSpecialTutorial_Stage = false;
  UseItemCnt = 0;
  if (LocalDailyQuestMgr* quests = gameDayQuestData.Get()) quests->init();
  SetPieceTypes();
  SetPanelField();
  InitTypeDictionary();
  FirstSettingScene();
}

void GameManager::Update() {
  // Hero jumps queued by the paws are made one a frame once the turn has reached its end phase,
  // and only while the idle step waits: a combination the player fired meanwhile hits its cells
  // one by one while they still read STABLE, and must not reach the cells of a jump.
  if (CallJumpCnt > 0 && isMoveActionCall && IsAllBoardStable() && pump_ == idlePump) {
    penguinJumpPump->Next();
    --CallJumpCnt;
  }
  // The tester's key for one hero step; it does nothing without a next path cell.
  if (rt::Input::WasKeyReleased(rt::Key::T)) penguinJumpPump->Next();
}

namespace {

/// The holder of a kind family: the configured object, or a child of the engine made for it.
rt::Object& KindHolder(rt::Ref<rt::Object>& field, rt::Object& engine, const char* name) {
  // A holder made here is stored in the field, so the next call finds it instead of creating a
  // second one.
  if (rt::Object* holder = field.Get()) return *holder;
  rt::Object* holder = rt::Object::Create(name, &engine);
  field = rt::Ref<rt::Object>(holder);
  return *holder;
}

/// Fills `table` from the holder's kinds, or, when it carries none, with one new kind of each
/// default class. A default class that cannot be made yet leaves its slot empty, so that the
/// codes of the others keep their meaning; a level naming it gets the default kind.
template <class Kind>
void FillKinds(rt::Object& holder, std::vector<Kind*>& table,
               const std::vector<const rt::ComponentType*>& defaults, void (*setDefaults)(Kind*)) {
  // Kinds found on the holder replace the default list as a whole; the two are never mixed. A
  // position in the table is the kind's code, so the order matters.
  table = holder.GetAll<Kind>();
  if (!table.empty()) return;
  for (const rt::ComponentType* type : defaults) {
    if (type->IsAbstract()) {
      rt::log::Warning("{}",
                       "GameManager : the kind " + type->Name() + " cannot be made yet; its code is unused");
      table.push_back(nullptr);
      continue;
    }
    auto* kind = dynamic_cast<Kind*>(holder.Add(*type));
    if (kind) setDefaults(kind);
    // Pushed even when the cast gave null, so that the kinds after it keep their positions.
    table.push_back(kind);
  }
}

}  // namespace

void GameManager::SetPieceTypes() {
  rt::Object& holder = KindHolder(pieceDefField, Obj(), "PieceDefField");
  FillKinds<PieceDefinition>(holder, PieceTypes, kind_tables::DefaultPieceKinds(),
                             &DefaultValueSetter::SetPieceValue);
}

void GameManager::SetPanelField() {
  rt::Object& holder = KindHolder(panelDefField, Obj(), "PanelDefField");
  FillKinds<PanelDefinition>(holder, PanelTypes, kind_tables::DefaultPanelKinds(),
                             &DefaultValueSetter::SetPanelValue);
}

// Null slots are skipped. emplace keeps the first entry for a name, so of two kinds of the same
// type the earlier one in its table is the one FindKind returns.
void GameManager::InitTypeDictionary() {
  typeDict.clear();
  for (PanelDefinition* pnd : PanelTypes)
    if (pnd) typeDict.emplace(pnd->Type().Name(), pnd);
  for (PieceDefinition* pd : PieceTypes)
    if (pd) typeDict.emplace(pd->Type().Name(), pd);
}

// Cells are made once and then kept, which is why raw Board pointers can be held elsewhere. They
// are stored row by row from y = 0, and cell (4, 4) lies at the origin: with a pitch of 1.47, x =
// 0 stands at -5.88.
void GameManager::FirstSettingScene() {
  if (!boards.empty()) return;
  boards.reserve(kCellCount);
  // Read once, so the positions keep the pitch that fitted the camera at set-up.
  const float size = Size();
  for (int32_t y = 0; y < HEIGHT; ++y)
    for (int32_t x = 0; x < WIDTH; ++x)
      boards.push_back(std::make_unique<Board>(
          this, Point{x, y},
          glm::vec3{static_cast<float>(x - 4) * size, static_cast<float>(y - 4) * size, 0.0f}));
  // A second pass, because a cell can only be linked to neighbours that already exist.
  for (auto& bd : boards) bd->UpdateNeighbours();
}

// An unknown type trips the assertion and, if execution goes on, yields null, so callers must be
// ready for that.
rt::Component* GameManager::FindKind(const rt::ComponentType& type) const {
  auto it = typeDict.find(type.Name());
  Kestrune::Diagnostics::Debugger::Assert(it != typeDict.end());
  return it == typeDict.end() ? nullptr : it->second;
}

// A bad index trips the assertion and then answers null, while a valid index before the grid
// exists answers null without one.
Board* GameManager::Item(int32_t index) const {
  const bool inside = index >= 0 && index < kCellCount;
  Kestrune::Diagnostics::Debugger::Assert(inside, "GameManager : Out of range of board index.");
  // Before the scene's first set-up there are no cells to answer with.
  if (!inside || static_cast<size_t>(index) >= boards.size()) return nullptr;
  return boards[static_cast<size_t>(index)].get();
}

// Properties -----------------------------------------------------------------------------------------

bool GameManager::IsStable() const { return pump_ == idlePump; }

// Only stores and logs the change; no relay is fired, so callers notify listeners themselves.
void GameManager::SetState(QRV_GAMESTATE state) {
  if (state == state_) return;
  rt::log::Info("STATE CHANGED : {} => {}", Name(state_), Name(state));
  state_ = state;
}

void GameManager::SetScore(int64_t score) {
  if (score == score_) return;
  score_ = score;
  QRVRelay::FireOnChangeScore(score_);
}

// Listeners receive the moves left: with 20 allowed, setting 15 reports 5. Setting the same value
// again reports nothing.
void GameManager::SetMoves(int32_t moves) {
  if (moves == moves_) return;
  moves_ = moves;
  QRVRelay::FireOnChangeRemainMove(AllowedMoves() - moves_);
}

bool GameManager::CanMove() const {
  // While the hero's queued jumps keep the turn open, the turn is not over: the next move waits.
  return state_ == QRV_GAMESTATE::PLAY && IsAllBoardStable() && canMove_ && !endPhasePending;
}

// Closing input also stops a running suggestion; opening it does not start one.
void GameManager::SetCanMove(bool canMove) {
  if (canMove == canMove_) return;
  canMove_ = canMove;
  if (!canMove_) StopSuggestPiece();
}

// Unlike the score and the moves, this is reported even when the value is unchanged, so a hit that
// takes no health still reaches listeners with its colour.
void GameManager::SetBossHealth(int32_t health, int32_t matchColor) {
  bossHealth_ = health;
  QRVRelay::FireOnChangeBossHealth(health, matchColor);
}

// ExtraMoves is kept apart from the level's own number, so added moves leave the level data
// untouched.
int32_t GameManager::AllowedMoves() const {
  return (currentLevel_ ? currentLevel_->allowedMoves : 0) + ExtraMoves;
}

// With 2 empty rows reported at the top and a start height of 3, the result is 8 - 2 - 3 = 3. A
// missing hook or level counts as 0.
int32_t GameManager::GravityUpCollectTargetCount() const {
  const auto& topEmpty = MatchHooks::Instance().topEmptyCount;
  return 8 - (topEmpty ? topEmpty() : 0) - (currentLevel_ ? currentLevel_->reverseGravityStartHeight : 0);
}

namespace {

/// The portrait layout (a cell pitch of 1.47) unless the main camera is wider than 0.7 of its
/// height; without a camera the window is portrait.
bool IsWideScreen() {
  constexpr float kWideAspect = 0.7f;
  for (rt::Camera* cam : rt::Camera::AllByDepth())
    if (cam->Obj().Tag() == "MainCamera") return cam->Aspect() > kWideAspect;
  // No camera carries the tag: the first in depth order decides instead.
  auto cams = rt::Camera::AllByDepth();
  return !cams.empty() && cams.front()->Aspect() > kWideAspect;
}

}  // namespace

// An aspect of 0.5625 (9:16) gives the portrait pitch of 1.47, and 0.75 (3:4) the wide one of
// 1.15.
float GameManager::Size() const { return IsWideScreen() ? 1.15f : 1.47f; }
float GameManager::SizeY() const { return IsWideScreen() ? 1.18f : 1.5f; }

bool GameManager::IsAllBoardStable() const {
  // A 2 x 2 piece in the air still has a cell to hit: the turn is not over until it lands, or the
  // idle step would take the player's move and the piece would land in the middle of it.
  if (howManyFlyingTwotwo > 0) return false;
  for (const auto& bd : boards)
    if (!bd->IsStable()) return false;
  return true;
}

// Stricter than IsAllBoardStable about the cells, as a pending match or drop check also counts as
// unfinished, but it does not look at 2 x 2 pieces in flight. Bonus time polls it before the level
// is won.
bool GameManager::IsFinishDropAndMatch() const {
  for (const auto& bd : boards)
    if (!bd->IsStable() || bd->IsNeedMatchCheck || bd->IsNeedDropCheck) return false;
  return true;
}

QRV_DIFFICULT GameManager::Difficult() const {
  if (colorIndices.size() == 6) return QRV_DIFFICULT::HARD;
  if (colorIndices.size() == 5) return QRV_DIFFICULT::NORMAL;
  return QRV_DIFFICULT::EASY;
}

// Counts holes that a piece could fill; cells whose panel cannot be filled are left out.
int32_t GameManager::GetEmptyPieceCount() const {
  int32_t count = 0;
  for (const auto& bd : boards)
    if (bd->Panel() && bd->Panel()->IsFillable() && !bd->IsFilled()) ++count;
  return count;
}

// Durability counts from 0 for the last layer, and a negative value means no layer. Cells with 1,
// 0 and -1 add 2, 1 and 0, which makes 3.
int32_t GameManager::UnderLayerCount() const {
  int32_t count = 0;
  for (const auto& bd : boards)
    if (bd->ShadedDurability() >= 0) count += bd->ShadedDurability() + 1;
  return count;
}

// Adds to the score and reports the new total. The place and the colour do not affect it, and an
// amount of 0 sends no report.
void GameManager::IncreaseScore(int32_t num, Point /*pt*/, int32_t /*colorIndex*/) {
  if (num == 0) return;
  score_ += num;
  QRVRelay::FireOnChangeScore(score_);
}

void GameManager::IncreaseScore(int32_t num, glm::vec3 /*pos*/, int32_t /*colorIndex*/) {
  if (num == 0) return;
  score_ += num;
  QRVRelay::FireOnChangeScore(score_);
}

// Small board operations -----------------------------------------------------------------------------

int32_t GameManager::GetExistColorIndex() const {
  // The answer when no filled cell has a matchable piece, so 0 does not prove that colour is on
  // the board.
  int32_t color = 0;
  KXCommon::KXTool::ExecuteForEachRandomIndex(0, kCellCount - 1, [&](int index) {
    Board* bd = Item(index);
    if (bd && bd->IsFilled() && bd->PD()->isMatchable) {
      color = bd->ColorIndex();
      return false;
    }
    return true;
  });
  return color;
}

// portalDict maps each exit to its entrance, so an OUT cell is looked up directly while an IN cell
// needs a search through the values. The result is null if the cell is no portal or has no
// partner.
Board* GameManager::GetPortalOfTheOtherSide(const Board& bd) const {
  const std::string level = std::to_string(currentLevel_ ? currentLevel_->GlobalIndex() : 0);
  Kestrune::Diagnostics::Debugger::Assert(
      bd.IsPortal(), level + " level GameManager.GetPortalOfTheOtherSide : Board is not portal.");
  Board* other = nullptr;
  if (bd.PortalType == PORTAL_TYPE::OUT) {
    // The map's keys are non-const pointers; the cast is for the lookup only and the cell is not
    // changed.
    auto it = portalDict.find(const_cast<Board*>(&bd));
    if (it != portalDict.end()) other = it->second;
  } else if (bd.PortalType == PORTAL_TYPE::IN) {
    for (const auto& [exit, entrance] : portalDict)
      if (entrance == &bd) {
        other = exit;
        break;
      }
  }
  if (bd.IsPortal())
    Kestrune::Diagnostics::Debugger::Assert(
        other != nullptr, level + " level GameManager.GetPortalOfTheOtherSide : Can not find pair portal.");
  return other;
}

// Queues one more hero jump, which Update carries out later. Queued jumps count towards the end of
// the path: with 10 path cells, position 6 and 2 jumps queued, 6 + 2 + 1 = 9 is below 10 and a
// third is accepted, but a fourth is not. In the FINAL state the queue is emptied instead.
void GameManager::CallNextPawsMovePump() {
  if (state_ == QRV_GAMESTATE::FINAL) {
    CallJumpCnt = 0;
    return;
  }
  if (currentpawspos + CallJumpCnt + 1 < static_cast<int32_t>(pawsboards.size())) ++CallJumpCnt;
}

void GameManager::ResetSpecialBlockmakers() { CurrentSpecialBlockMakerLine.fill(1); }

// The vector points against the named direction: UP gives -y and RIGHT gives -x. DOWN and any
// other value give +y.
glm::vec3 GameManager::GetDropDirection(QRV_DIRECTION direction) {
  switch (direction) {
    case QRV_DIRECTION::UP:
      return {0.0f, -1.0f, 0.0f};
    case QRV_DIRECTION::RIGHT:
      return {-1.0f, 0.0f, 0.0f};
    case QRV_DIRECTION::LEFT:
      return {1.0f, 0.0f, 0.0f};
    default:
      return {0.0f, 1.0f, 0.0f};
  }
}

// Turns a numeric code into a direction; 0 and every code other than 1, 2 and 3 mean DOWN.
QRV_DIRECTION GameManager::GetDropDirection(int32_t index) {
  switch (index) {
    case 1:
      return QRV_DIRECTION::RIGHT;
    case 2:
      return QRV_DIRECTION::UP;
    case 3:
      return QRV_DIRECTION::LEFT;
    default:
      return QRV_DIRECTION::DOWN;
  }
}

// The cells' state colours are drawn only by a debug view, which this game leaves out.
void GameManager::OnChangeBoardState(const Board& /*bd*/, Board::STATE /*state*/) {}

std::string GameManager::GetModeName() const {
  if (!currentLevel_) return "MOVE";
  const Data::Level& l = *currentLevel_;
  // The order is the priority: a level with both the ICE and the BOSS flag is named ICE. With no
  // flag set the name is MOVE.
  const std::pair<bool, const char*> flags[] = {
      {l.isClearUnderLayerGame, "ICE"},
      {l.isClearIncreaserGame, "CARAMEL"},
      {l.isClearBlockerGame, "BLOCKER"},
      {l.isClearCageGame, "CAGE"},
      {l.isClearFixedMultiBlocker, "SNOW"},
      {l.isClearColorMatchBlocker, "COLOR_BLOCKER"},
      {l.isClearMoveBombGame, "TIMEBOMB"},
      {l.isClearRandomChangerGame, "MYSTERY"},
      {l.isClearNormalBlockGame, "JEWEL"},
      {l.isCollectSinkerGame, "INGREDIENT"},
      {l.isCollectBoosterGame, "SPECIAL_JEWEL"},
      {l.isClearClimberGame, "PENGUIN"},
      {l.isPawsuseLevel, "PAWS"},
      {l.isBossGame, "BOSS"},
      {l.isClearBigBlokcerGame, "CAKE"},
      {l.isClearChameleonGame, "CHAMELEON"},
      {l.isClearMultiColorBlocker, "PIE"},
  };
  for (const auto& [set, name] : flags)
    if (set) return name;
  return "MOVE";
}

std::string GameManager::ToString() const {
  std::string text;
  // Rows run from the highest y down, because y grows upwards on the board. An empty panel prints
  // 9, and a cell with neither that panel nor a piece prints nothing, so such a row comes out
  // shorter.
  for (int32_t y = HEIGHT - 1; y >= 0; --y) {
    for (int32_t x = 0; x < WIDTH; ++x) {
      Board* bd = Item(x, y);
      if (!bd) continue;
      if (bd->PND() && bd->PND()->Type().Name() == "EmptyPanel")
        text += "9";
      else if (bd->IsFilled())
        text += std::to_string(bd->ColorIndex());
    }
    text += "\n";
  }
  return text;
}

// Multi-cell elements --------------------------------------------------------------------------------

namespace {

/// The durability of a cake's cell and of its other quarters.
template <class Cake>
int32_t CakeLives(const GameManager& gm, const std::vector<Board*>& roots) {
  // Expects one root cell per cake and reaches the other quarters through it. Durabilities are
  // added as they stand, so a part at 0 adds nothing, unlike the layers in UnderLayerCount.
  int32_t count = 0;
  for (Board* bd : roots) {
    auto* cake = static_cast<Cake*>(bd->PND());
    count += bd->Panel()->Durability();
    for (Board* other : cake->GetOtherCakes(*bd->Panel()))
      if (other && other->Panel()) count += other->Panel()->Durability();
  }
  return count;
}

}  // namespace

// Only the A quarter serves as a root; taking the other quarters too would count the same cake
// several times.
int32_t GameManager::CakeCount() const {
  std::vector<Board*> roots;
  for (const auto& bd : boards)
    if (bd->PND() && bd->PND()->Is<CakePanelA>()) roots.push_back(bd.get());
  return CakeLives<CakePanel>(*this, roots);
}

int32_t GameManager::BurstCakeCount() const {
  std::vector<Board*> roots;
  for (const auto& bd : boards)
    if (bd->PND() && bd->PND()->Is<BurstCakePanelA>()) roots.push_back(bd.get());
  return CakeLives<BurstCakePanel>(*this, roots);
}

void GameManager::SetAvailableDestroyForPancakeFountain() {
  for (const auto& bd : boards)
    if (auto* plate = dynamic_cast<PancakeFountainPlatePanel*>(bd->PND()))
      plate->SetAvailableDestroy(*bd->Panel());
}

void GameManager::SetAvailableDestroyForLavaCake() {
  for (const auto& bd : boards)
    if (auto* plate = dynamic_cast<LavaCakePlatePanel*>(bd->PND())) plate->SetAvailableDestroy(*bd->Panel());
}

// A boss can be a panel or a piece, and the two are tested separately, so a cell that carries both
// has both updated. The casts answer null for a cell without either, which is then passed over.
void GameManager::SetAvailableDestroyForBoss() {
  for (const auto& bd : boards) {
    if (auto* boss = dynamic_cast<BossPanel*>(bd->PND())) boss->SetAvailableDestroy(*bd->Panel());
    if (auto* boss = dynamic_cast<BossPiece*>(bd->PD())) boss->SetAvailableDestroy();
  }
}
