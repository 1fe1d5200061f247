#include "bot_engine_table.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "app/pool/kx_pool.h"
#include "data/data_container.h"
#include "data/level_json.h"
#include "data/model.h"
#include "match/board/block.h"
#include "match/board/board.h"
#include "match/board/qrv_relay.h"
#include "match/board/touch_trackers.h"
#include "match/effects/effect_manager.h"
#include "match/elements/boss/boss.h"
#include "match/elements/element_pieces.h"
#include "match/elements/panel_definition.h"
#include "match/engine/game_manager.h"
#include "match/engine/game_pump.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/play_hooks.h"
#include "match/engine/special_offer_manager.h"
#include "match/pieces/mystery_piece.h"
#include "match/pieces/piece_definition.h"
#include "match/pieces/treasure_pieces.h"
#include "runtime/assets/resources.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/runtime.h"
#include "runtime/services/random.h"
#include "runtime/store/prefs.h"
#include "runtime/store/user_dirs.h"

namespace tool::bot {
namespace {

constexpr const char* kProgram = "pebblo-match";
constexpr const char* kTitle = "Pebblo Match";
// The bot plays the game's default level set.
constexpr const char* kLevelSet = "MASTER";

/// The views' live counters and the piece kinds each one counts.
struct Counter {
  const char* kind;
  int32_t* live;
  std::vector<PIECETYPE> types;
};

std::vector<Counter> Counters() {
  return {
      {"Sinker1", &Block::TotalCount_Sinker1, {PIECETYPE::SINKER_1}},
      {"Sinker2", &Block::TotalCount_Sinker2, {PIECETYPE::SINKER_2}},
      {"Sinker3", &Block::TotalCount_Sinker3, {PIECETYPE::SINKER_3}},
      {"Sinker4", &Block::TotalCount_Sinker4, {PIECETYPE::SINKER_4}},
      {"Sinker5", &Block::TotalCount_Sinker5, {PIECETYPE::SINKER_5}},
      {"MoveBomb", &Block::TotalCount_MoveBomb, {PIECETYPE::MOVEBOMB}},
      {"DefaultBlocker", &Block::TotalCount_DefaultBlocker, {PIECETYPE::DEFAULT_BLOCKER}},
      {"climber", &Block::TotalCount_climber, {PIECETYPE::CLIMBER}},
      {"RandomChanger", &Block::TotalCount_RandomChanger, {PIECETYPE::RANDOM_CHANGER}},
      {"Chameleon", &Block::TotalCount_Chameleon, {PIECETYPE::CHAMELEON}},
      {"MultiBlocker",
       &Block::TotalCount_MultiBlocker,
       {PIECETYPE::MULTI_BLOCKER_1, PIECETYPE::MULTI_BLOCKER_2}},
      {"IncreaseHolder", &Block::TotalCount_IncreaseHolder, {PIECETYPE::INCREASER_HOLDER}},
      {"changer_to_normalblock",
       &Block::TotalCount_changer_to_normalblock,
       {PIECETYPE::CHANGER_TO_NORMALBLOCK}},
      {"DoubleLife", &Block::TotalCount_DoubleLife, {PIECETYPE::DOUBLE_LIFE}},
      {"TwoTwo", &Block::TotalCount_TwoTwo, {PIECETYPE::TWOTWO}},
      {"BoosterEffectAbsorber",
       &Block::TotalCount_BoosterEffectAbsorber,
       {PIECETYPE::BOOSTER_EFFECT_ABSORBER}},
  };
}

bool IsNumber(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

/// The record: a fresh one in memory, or the player's stored profile.
bool OpenRecord(bool fresh) {
  rt::Prefs::Close();
  if (fresh) {
    rt::Prefs::OpenInMemory();
    return true;
  }
  std::optional<std::filesystem::path> dir = rt::DefaultDataDir(kProgram);
  if (!dir) {
    rt::log::Error("playtest: no home folder holds a stored record");
    return false;
  }
  if (auto error = rt::Prefs::Open(*dir, kTitle)) {
    rt::log::Error("playtest: the stored record cannot be opened: {}", error->message);
    return false;
  }
  return true;
}

/// The game's sprites, loaded once for all headless games; a drawn game loads them afresh with
/// their pictures, for the canvas that is attached now. Sprites cleared by anyone since (every
/// command of the tool clears them as it ends) are loaded again, so the games of a second command
/// in one process do not play with none.
void LoadAtlases(bool drawn) {
  enum class Loaded { None, Headless, Drawn };
  static Loaded loaded = Loaded::None;
  static uint64_t generation = 0;
  if (loaded != Loaded::None && rt::Sprites::Generation() != generation) loaded = Loaded::None;
  if (!drawn && loaded == Loaded::Headless) return;
  if (loaded != Loaded::None) rt::Sprites::Clear();
  rt::Sprites::LoadAtlases((rt::Resources::Root() / "atlases").string(), !drawn);
  loaded = drawn ? Loaded::Drawn : Loaded::Headless;
  generation = rt::Sprites::Generation();
}

// Room around the board in a drawn game, in cells.
constexpr float kBoardMargin = 0.6f;

Board* CellAt(const GameManager& gm, Point p) { return gm.Item(p.X, p.Y); }

/// The values a fresh run of the program starts with, for the rules' statics that no level set-up
/// restores: a game played after others in one process then plays as it does alone, so a replay of
/// one game of a run meets the same board.
void FreshStatics() {
  Board::tryRightFirst = false;
  Board::droppingBds.clear();
  PieceTracker::dragOrigin = Point{};
  PieceTracker::isBeingDragged = false;
  GameManager::reverseGravityY = -1;
  GameManager::startItems = {};
  GameManager::howManyFlyingTwotwo = 0;
  GameManager::isGamecontinue = false;
}

}  // namespace

EngineTable::EngineTable() : wasHeadless_(rt::Runtime::Headless()) {}
EngineTable::~EngineTable() {
  MissionCollectManager::SetIns(nullptr);
  MatchHooks::Reset();
  rt::Runtime::SetHeadless(wasHeadless_);
}

bool EngineTable::Prepare(const playtest::GameRequest& request) {
  gm_ = nullptr;
  level_ = nullptr;
  tally_.clear();
  watch_ = SpecialsWatch();
  watchSpecials_ = request.specials > 0;
  MissionCollectManager::SetIns(nullptr);
  rt::Engine::Reset();
  KXPool::Clear();
  QRVRelay::Reset();
  MatchHooks::Reset();
  // A play screen of an earlier game may have left its overlay's goal flight installed.
  MissionCollectManager::MissionCollecting = {};
  FreshStatics();
  handedToNextStage_ = false;
  rt::Random::SeedAll(request.seed);
  // Undrawn, what is only looks costs nothing, as in the game run headless.
  rt::Runtime::SetHeadless(!drawn_);
  if (!OpenRecord(request.freshRecord)) return false;
  LoadAtlases(drawn_);
  return LoadLevel(request.level);
}

bool EngineTable::Start(const playtest::GameRequest& request) {
  if (!Prepare(request)) return false;
  MatchHooks::Instance().nextTutorialStage = [this](int32_t) { handedToNextStage_ = true; };

  rt::Object* root = rt::Object::Create("GameManager");
  rt::Object* pieces = rt::Object::Create("PieceDefinitions", root);
  rt::Object* panels = rt::Object::Create("PanelDefinitions", root);
  gm_ = root->Add<GameManager>();
  gm_->pieceDefField = pieces;
  gm_->panelDefField = panels;
  // The play screen allows squares, so the bot's games make 2x2 pieces as a player's do.
  gm_->isTwoTwoAvailiable = true;
  // The effects run as on the play screen, which makes its effect manager after the engine, so
  // that the effects' pooled objects are lent and given back in every game the bot plays.
  root->Add<EffectManager>();
  // The goal collector counts what the goals ask for; the play screen adds it beside the engine.
  // The booster gauge stands on the play overlay; here on an object of its own (a level without it
  // puts it away), without its pictures, and
  // fills, goes off and delivers as there.
  rt::Object::Create("BoosterGauge", root)->Add<SpecialOfferManager>();
  auto* collector = root->Add<CountingCollector>();
  if (watchSpecials_) collector->tally = &tally_;
  MissionCollectManager::SetIns(collector);
  gm_->SetPieceTypes();
  gm_->SetPanelField();
  gm_->Reset(level_, false);
  if (drawn_) FrameBoard();
  if (watchSpecials_) {
    SprinkleSpecials(*gm_, request.specials, request.seed);
    watch_.Look(*gm_, tally_);
  }
  gm_->StartGame();
  return true;
}

bool EngineTable::LoadLevel(const std::string& level) {
  // Each game reads the set afresh, so that the records it holds are this game's. A level file is
  // played with the set beside it too: the game record the rules count in lives in the set.
  DataContainer<Data::Root>::Reset();
  DataContainer<Data::Root>::SetPostfix(kLevelSet);
  Data::Root* set = DataContainer<Data::Root>::Data();
  if (!set) return false;  // logged by the loader
  set->Initialize();
  if (IsNumber(level)) {
    level_ = set->GetLevelFromIndex(std::stoi(level));
    if (!level_) rt::log::Error("playtest: the level set has no level {}", level);
    return level_ != nullptr;
  }
  std::ifstream in(level, std::ios::binary);
  if (!in) {
    rt::log::Error("playtest: cannot read the level file '{}'", level);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  Data::LevelTextResult read = Data::ReadLevelText(text.str());
  if (auto* problems = std::get_if<std::vector<Data::TextProblem>>(&read)) {
    rt::log::Error("playtest: {}: {}", level, problems->empty() ? "unreadable" : problems->front().Text());
    return false;
  }
  fileLevel_ = std::move(std::get<std::unique_ptr<Data::Level>>(read));
  // A level outside the set plays as itself: numbered past the set's last level, it takes no
  // lesson, scripted stage or other rule that belongs to a level of the set by its number.
  fileLevel_->Initialize(set->TotalLevelCount(), nullptr);
  level_ = fileLevel_.get();
  return true;
}

void EngineTable::FrameBoard() {
  glm::vec3 low{1e9f}, high{-1e9f};
  for (const auto& bd : gm_->boards) {
    low = glm::min(low, bd->Position());
    high = glm::max(high, bd->Position());
  }
  const float pitch =
      gm_->boards.size() > 1 ? glm::distance(gm_->boards[0]->Position(), gm_->boards[1]->Position()) : 1.0f;
  rt::Object* camera = rt::Object::Create("BoardCamera");
  glm::vec3 middle = (low + high) * 0.5f;
  camera->SetLocalPosition({middle.x, middle.y, middle.z - 10});
  auto* cam = camera->Add<rt::Camera>();
  const float halfWidth = (high.x - low.x) * 0.5f + pitch * (0.5f + kBoardMargin);
  const float halfHeight = (high.y - low.y) * 0.5f + pitch * (0.5f + kBoardMargin);
  cam->SetOrthographicSize(std::max(halfHeight, halfWidth / std::max(cam->Aspect(), 0.01f)));
  cam->SetClear(rt::ClearMode::Color);
  cam->SetBackground(rt::Color::FromHex(0x2a3550));
}

void EngineTable::Step() {
  rt::Engine::Step();
  if (watchSpecials_ && gm_) watch_.Look(*gm_, tally_);
}

std::string EngineTable::StepName() const {
  if (!gm_ || !gm_->enabledPump || !gm_->Pump()) return "none";
  return std::string(Name(gm_->Pump()->State()));
}

// With every move made the game takes no drag, though the board may rest a few frames before the
// level ends (a paths level still makes the hero's last jumps first). A full booster gauge is
// delivered by the idle step, which looks at it only after the board has come to rest; a player
// never moves within that one frame, and a bot that did would never see its gauge go off.
bool EngineTable::WaitsForMove() const {
  if (!gm_ || !gm_->IsStable() || !gm_->CanMove() || gm_->Moves() >= gm_->AllowedMoves()) return false;
  return !(level_ && level_->isSpecialItemOfferGame && SpecialOfferManager::SO &&
           SpecialOfferManager::SO->IsFull());
}

bool EngineTable::Ended() const { return !gm_ || handedToNextStage_ || gm_->State() == QRV_GAMESTATE::OVER; }

bool EngineTable::Won() const {
  return gm_ && (handedToNextStage_ ||
                 (gm_->State() == QRV_GAMESTATE::OVER && gm_->GameoverReason == GAMEOVER_REASON::NONE));
}

int32_t EngineTable::Moves() const { return gm_ ? gm_->Moves() : 0; }

Position EngineTable::Snapshot() const {
  Position p;
  if (!gm_) return p;
  p.score = gm_->Score();
  p.moves = gm_->Moves();
  for (int32_t y = 0; y < Position::kSize; ++y)
    for (int32_t x = 0; x < Position::kSize; ++x) {
      const Board* bd = gm_->Item(x, y);
      if (!bd) continue;
      Cell& c = p.At({x, y});
      c.shaded = bd->ShadedDurability();
      if (const BoardPanel* panel = bd->Panel(); panel && panel->PND()) {
        c.panel = panel->PND()->ClassName();
        c.panelLives = panel->Durability();
        c.panelColor = panel->ColorIndex();
        c.swappable = panel->IsSwitchable();
        c.goalTarget = panel->IsSplashHitable() && panel->Durability() >= 0;
      }
      if (PieceDefinition* pd = bd->PD()) {
        c.piece = pd->ClassName();
        c.color = bd->ColorIndex();
        c.matchable = bd->IsMatchable();
        c.special = GameManager::GetSpecialPDScore(pd);
        c.hasView = static_cast<bool>(bd->Piece()->GO());
        c.fallBackTime = bd->Piece()->FallBackTime();
        c.goalTarget = c.goalTarget || (pd->isSplashHitable && !pd->isMatchable) ||
                       (level_ && level_->isClearRandomChangerGame && pd->Is<MysteryPiece>());
      }
    }
  // A sinker comes down as the pieces under it go, so they are what a sinker goal asks to clear.
  if (level_ && level_->isCollectSinkerGame)
    for (int32_t x = 0; x < Position::kSize; ++x) {
      bool sinkerAbove = false;
      for (int32_t y = Position::kSize - 1; y >= 0; --y) {
        const Board* bd = gm_->Item(x, y);
        if (!bd) continue;
        if (bd->PD() && bd->PD()->Is<TreasurePiece>())
          sinkerAbove = true;
        else if (sinkerAbove && p.At({x, y}).matchable)
          p.At({x, y}).goalTarget = true;
      }
    }
  return p;
}

Goals EngineTable::RemainingGoals() const {
  Goals g;
  if (!gm_ || !level_) return g;
  if (level_->isClearNormalBlockGame && level_->numToGet)
    for (size_t c = 0; c < g.colorsLeft.size() && c < level_->numToGet->size(); ++c)
      g.colorsLeft[c] = std::max(0, (*level_->numToGet)[c] - gm_->JewelMatchCounts[c]);
  // A marshmallow only comes up on the field: clearing the field corners it, and with no field
  // left a match beside it catches it.
  const bool marshmallowsLeft =
      level_->isMovingMoleGame && gm_->movingMoleCount < level_->movingMoleTargetCount;
  g.underLayers = (level_->isClearUnderLayerGame || marshmallowsLeft) && gm_->UnderLayerCount() > 0;
  g.specials = level_->isCollectBoosterGame && !gm_->IsCollectedAllSpecialBlock();
  g.targets = level_->isClearBlockerGame || level_->isClearCageGame || level_->isClearFixedMultiBlocker ||
              level_->isClearColorMatchBlocker || level_->isClearMoveBombGame ||
              level_->isClearRandomChangerGame || level_->isClearBigBlokcerGame ||
              level_->isClearChameleonGame || level_->isClearMultiColorBlocker ||
              level_->isClearIncreaserGame || level_->isMovingMoleGame || level_->isCollectSinkerGame ||
              (level_->isBossGame && gm_->BossHealth() > 0);
  return g;
}

std::vector<Move> EngineTable::LegalMoves() const {
  std::vector<Move> out;
  if (!gm_) return out;
  for (const auto& [from, targets] : gm_->GetSuggestablePieces())
    for (const Board* to : targets) out.push_back({from->PT(), to->PT()});
  // The search answers a map keyed by cell address; board order keeps the bot's picks the same in
  // every process.
  std::sort(out.begin(), out.end(), [](const Move& a, const Move& b) {
    auto key = [](const Move& m) { return std::tuple(m.from.Y, m.from.X, m.to.Y, m.to.X); };
    return key(a) < key(b);
  });
  return out;
}

void EngineTable::Drag(const Move& move) {
  Board* from = CellAt(*gm_, move.from);
  Board* to = CellAt(*gm_, move.to);
  auto tracker = [](Board* bd) -> PieceTracker* {
    if (!bd || !bd->Piece()) return nullptr;
    rt::Ref<rt::Object> view = bd->Piece()->GO();
    return view ? view->Get<PieceTracker>() : nullptr;
  };
  PieceTracker* down = tracker(from);
  PieceTracker* enter = tracker(to);
  if (!down || !enter) {
    rt::log::Error("playtest: no piece view takes a touch at [{},{}]", down ? move.to.X : move.from.X,
                   down ? move.to.Y : move.from.Y);
    return;
  }
  rt::PointerEventData e;
  e.position = e.pressPosition = {0, 0};
  e.world = e.pressWorld = from->Position();
  e.target = &down->Obj();
  e.over = true;
  down->OnPointerDown(e);
  e.world = to->Position();
  e.target = &enter->Obj();
  enter->OnPointerEnter(e);
  e.over = false;
  enter->OnPointerUp(e);
}

namespace {

/// The views the cells hold: their pieces' and their panels' layers.
std::set<const rt::Object*> HeldViews(const GameManager& gm) {
  std::set<const rt::Object*> held;
  for (const auto& bd : gm.boards) {
    if (bd->Piece())
      if (rt::Ref<rt::Object> v = bd->Piece()->GO()) held.insert(&*v);
    if (const BoardPanel* panel = bd->Panel())
      for (BoardPanel::TYPE layer :
           {BoardPanel::TYPE::DEFAULT, BoardPanel::TYPE::BACK, BoardPanel::TYPE::FRONT})
        if (rt::Ref<rt::Object> v = (*panel)[layer]) {
          held.insert(&*v);
          // A plate's root view holds the lava cake's tree or the pancake fountain standing on it.
          if (const Panel* view = v->Get<Panel>())
            for (const rt::Ref<rt::Object>* on : {&view->_4matchSpreader, &view->pancakeFountain})
              if (*on) held.insert(on->Get());
        }
    for (const rt::Ref<rt::Object>& v : bd->LayerViews())
      if (v) held.insert(&*v);
  }
  // A paths level's goal marker belongs to the engine, not to a cell.
  for (const rt::Ref<rt::Object>& v : {gm.createSinkerObj, gm.moveroadGoalView})
    if (v) held.insert(&*v);
  // So do the pots under a sinker level's goal cells.
  for (const rt::Ref<rt::Object>& v : gm.chocofondues)
    if (v) held.insert(&*v);
  // The boss (with its form) stands over its cells and belongs to the level.
  if (const Boss* boss = Boss::Current()) held.insert(&boss->Obj());
  return held;
}

/// A pooled object the cells hold, or one lent under such a view (an effect linked to a piece, as
/// a penguin's bubble is): that one goes back with its view.
bool IsHeld(const rt::Object* o, const std::set<const rt::Object*>& held) {
  for (; o != nullptr; o = o->Parent())
    if (held.count(o)) return true;
  return false;
}

}  // namespace

std::vector<CounterReading> EngineTable::Counters() const {
  std::vector<CounterReading> out;
  if (!gm_) return out;
  const std::set<const rt::Object*> held = HeldViews(*gm_);
  for (const Counter& counter : tool::bot::Counters()) {
    CounterReading r{counter.kind, *counter.live, 0};
    for (const auto& bd : gm_->boards)
      if (bd->IsFilled() &&
          std::count(counter.types.begin(), counter.types.end(), bd->Piece()->GetPieceType()))
        ++r.onBoard;
    // The pool's views that are not ready to lend include those given back since its last recycle
    // step: they left their kind's count as they were given back, so only views still lent count.
    for (rt::Object* o : KXPool::GetUsingItems())
      if (!IsHeld(o, held) && !o->IsDestroying() && KXPool::IsOccupied(o))
        if (const Block* block = o->Get<Block>())
          if (std::count(counter.types.begin(), counter.types.end(), block->myPieceType)) ++r.leaving;
    out.push_back(r);
  }
  return out;
}

std::vector<LentView> EngineTable::UnheldViews() const { return UnheldViewsUnder(nullptr); }

std::vector<LentView> EngineTable::UnheldViewsUnder(const rt::Object* under) const {
  std::vector<LentView> out;
  if (!gm_) return out;
  const std::set<const rt::Object*> held = HeldViews(*gm_);
  auto inside = [under](const rt::Object* o) {
    for (; under && o; o = o->Parent())
      if (o == under) return true;
    return !under;
  };
  for (rt::Object* o : KXPool::GetUsingItems())
    if (!IsHeld(o, held) && !o->IsDestroying() && inside(o))
      out.push_back({static_cast<uint64_t>(o->InstanceId()), o->Name()});
  return out;
}

}  // namespace tool::bot
