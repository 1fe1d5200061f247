// Level set-up: the reset of one attempt, the colour sequence, the cells from the level's arrays,
// the start-match removal, portals, the hero path, puzzles, sinker goals and the reverse-gravity
// divider.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/debugger.h"
#include "app/pool/kx_pool.h"
#include "app/pool/kx_recycler.h"
#include "app/tools/kx_random.h"
#include "match/board/block.h"
#include "match/board/qrv_relay.h"
#include "match/effects/board_decor.h"
#include "match/elements/blocker_pieces.h"
#include "match/elements/creator_panels.h"
#include "match/elements/element_pieces.h"
#include "match/elements/element_records.h"
#include "match/elements/element_views.h"
#include "match/elements/multi_cell_panels.h"
#include "match/elements/panel_definition.h"
#include "match/elements/panel_kinds.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/engine/play_hooks.h"
#include "match/engine/pumps.h"
#include "match/engine/special_offer_manager.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/tween/tween.h"

namespace {

constexpr int32_t kCells = GameManager::kCellCount;

/// One per-cell array of the level, read as 81 entries: a missing array reads as its default in
/// every cell, and a short one (logged) in the cells past its end. The level is left as it stands:
/// the level set stays in memory for the whole run, so arrays filled in here would stay with every
/// level played, a few kilobytes each.
template <class T>
class Cells {
 public:
  // Keeps a reference to the level's array, so an instance must not outlive the level. This form
  // reports nothing; the one with a name logs a short array once, when it is built.
  Cells(const std::optional<std::vector<T>>& field, T fallback)
      : field_(field), fallback_(std::move(fallback)) {}
  Cells(const std::optional<std::vector<T>>& field, T fallback, const char* name)
      : Cells(field, std::move(fallback)) {
    if (field && field->size() < static_cast<size_t>(kCells))
      rt::log::Error("{}", std::string("GameManager.SetupBoard : the level's ") + name + " holds " +
                               std::to_string(field->size()) + " cells, not 81");
  }
  // A negative index turns into a huge unsigned one and so reads as the default too. The
  // conversion to T gives a plain value even for a vector of bool, whose elements are proxies.
  T operator[](int32_t k) const {
    const auto at = static_cast<size_t>(k);
    return field_ && at < field_->size() ? T((*field_)[at]) : fallback_;
  }

 private:
  const std::optional<std::vector<T>>& field_;
  T fallback_;
};

/// The level's per-cell arrays with their defaults, for one set-up.
struct LevelCells {
  // The defaults describe a cell that the level leaves open: piece and panel code 0, no colour, no
  // portal, and a piece present at the start.
  explicit LevelCells(const Data::Level& level)
      : pieces(level.pieces, 0, "pieces"),
        panels(level.panels, 0, "panels"),
        strengths(level.strengths, -1, "strengths"),
        backlayers(level.backlayers, -1, "backlayers"),
        colors(level.colors, 0, "colors"),
        panelInfos(level.panelInfos, std::string{}, "panelInfos"),
        conveyorInfos(level.conveyorInfos, std::string{}, "conveyorInfos"),
        pawsInfos(level.pawsInfos, std::string{}, "pawsInfos"),
        portalTypes(level.portalTypes, 0, "portalTypes"),
        portalIndices(level.portalIndices, 0, "portalIndices"),
        lineCakeDir(level.lineCakeDir, 0, "lineCakeDir"),
        startPieces(level.startPieces, true, "startPieces"),
        dropDirections(level.dropDirections, 0, "dropDirections"),
        fallBackTime(level.fallBackTime, 0, "fallBackTime") {}
  Cells<int32_t> pieces, panels, strengths, backlayers, colors;
  Cells<std::string> panelInfos, conveyorInfos, pawsInfos;
  Cells<int32_t> portalTypes, portalIndices, lineCakeDir;
  Cells<bool> startPieces;
  Cells<int32_t> dropDirections, fallBackTime;
};

}  // namespace

// Ends what the last attempt still has running. Tasks and tweens stop before the cells are reset,
// and the static lists of the piece kinds and pumps are emptied by hand because they do not belong
// to a board.
void GameManager::CancelAttempt() {
  // One attempt is an owner: what it left running must not act on the next board.
  StopEngineTasks();
  moveTween_.Kill();
  MissionCollectManager::CancelPending();
  for (PieceDefinition* pd : PieceTypes)
    if (pd) pd->StopAllTasks();
  for (PanelDefinition* pnd : PanelTypes)
    if (pnd) pnd->StopAllTasks();
  for (auto& bd : boards) bd->ResetBoard();
  TwotwoPiece::candidateBlocks.clear();
  TwotwoPiece::candidateNormalBlocks.clear();
  SpecialOfferPump::processing = false;
  PenguinJumpPump::penguinList.clear();
  // The gauge's ball flights and the goal icons' callbacks belong to the attempt too.
  if (SpecialOfferManager* gauge = SpecialOfferManager::SO) gauge->StopAllTasks();
  if (MissionCollectManager* goals = MissionCollectManager::ins()) goals->StopAllTasks();
}

// Prepares one attempt at a level. Counters and path state are cleared first, then SetupBoard
// fills them again, and only after that are the pumps reset and the game reported ready. A null
// level is logged and changes nothing. With forScreenShot the running attempt is not cancelled.
void GameManager::Reset(Data::Level* level, bool forScreenShot) {
  if (!level) {
    rt::log::Error("{}", "GameManager.Reset : no level");
    return;
  }
  if (!forScreenShot) CancelAttempt();
  currentLevel_ = level;
  // Reads currentLevel_, so the level has to be stored first. SetupBoard in turn draws from the
  // colours found here.
  colorIndices = GetColorIndices();

  // The score event is sent only if the score really changes.
  if (score_ != 0) {
    score_ = 0;
    QRVRelay::FireOnChangeScore(0);
  }
  SetMoves(0);
  ExtraMoves = 0;
  ComboCount = 1;
  SetCanMove(false);
  isChkTwotwoPlay = false;
  Seed = KXCommon::KXTool::Seed();
  enabledPump = false;
  SetTimesuggestion(*level);

  TreasureCounts.fill(0);
  JewelMatchCounts.fill(0);
  SpecialMatchCounts.fill(0);
  BlockerCounts.fill(0);
  // The gauge is registered by the overlay; before it is shown, or once destroyed, there is none.
  if (SpecialOfferManager::SO) SpecialOfferManager::SO->ChgAnimation("_01normal", true, false);
  ResetSpecialBlockmakers();
  bSpecialTutorial_Playing = false;
  howManyFlyingTwotwo = 0;

  isBurstCakeLevel = false;
  ExplodedBomb = false;
  multiColorBlockerMatchCount = 0;
  PuzzleCount = 0;
  collectHiddenBlockCount = 0;
  movingMoleCount = 0;
  fixedMultiBlockerCount = 0;
  ChameleonCount = 0;
  twotwoCount = 0;
  ClimberMatchCount = 0;
  EscapedClimberColor = -1;
  // The hero path of the last attempt: its goal cell, markers and queued jumps.
  isMoveGoalVis = false;
  // SetupBoard tests PawsStartbd once its cells are made, so a start cell left from the last
  // attempt would bring back a path and a goal marker.
  PawsStartbd = nullptr;
  PawsEndbd = nullptr;
  CallJumpCnt = 0;
  pawsInFlight = 0;
  endPhasePending = false;
  isMoveActionCall = false;
  // Pooled views are handed back before the references are dropped; without the reference nothing
  // here could return them.
  if (rt::Object* marker = createSinkerObj.Get()) KXPool::Abandon(marker);
  createSinkerObj = {};
  if (rt::Object* opened = moveroadGoalView.Get()) KXPool::Abandon(opened);
  moveroadGoalView = {};

  SetupBoard(*level);

  for (auto& pump : pumps) pump->ResetPump();
  QRVRelay::FireOnGameReady();
  pump_ = dropPump;
  SetState(QRV_GAMESTATE::PENDING);

  rt::Object* divider = gravityDivideBar.Get();
  if (level->isReverseGravityUseLevel) {
    if (divider) divider->SetActive(true);
    gravityUpCollectCount = 0;
    // Has to follow SetupBoard, because it measures the empty rows and columns from the panels now
    // on the cells.
    SetupReverseGravityLevel(*level);
  } else {
    if (divider) {
      divider->SetLocalPosition({0.0f, -20.0f, -10.0f});
      divider->SetActive(false);
    }
    // -1 stands for no rising row at all; row 0 would already be one.
    reverseGravityY = -1;
  }
}

// Colour sequence ------------------------------------------------------------------------------------

std::vector<int32_t> GameManager::GetColorIndices() {
  // Picks the level's weight list, builds the shuffled sequence that new colours come from, and
  // returns the colours in use. After more than four straight failures, or on a level already
  // cleared, the easiest list present wins. With fewer than three failures it is the hard list,
  // and with three or four the normal one, or the hard one if that is absent. A level with only
  // normal and hard lists thus gives hard at 2 failures and normal at 3 or 5.
  const Data::Level& level = *currentLevel_;
  const Data::field::Ints* weights = nullptr;
  const int32_t fails = currentLevel_->StraightFailCount();
  if (fails > 4 || currentLevel_->record().Cleared) {
    for (const auto* w : {&level.easyProbability, &level.normalProbability, &level.hardProbability})
      if (*w) {
        weights = w;
        break;
      }
  } else if (fails < 3) {
    weights = &level.hardProbability;
  } else {
    weights = level.normalProbability ? &level.normalProbability : &level.hardProbability;
  }

  std::array<int32_t, kColorCount> w{};
  int32_t total = 0;
  const bool present = weights && *weights;
  if (present)
    for (size_t c = 0; c < w.size() && c < (*weights)->size(); ++c) {
      // A negative weight counts as zero, so it cannot shrink the total that sizes the sequence.
      w[c] = std::max(0, (**weights)[c]);
      total += w[c];
    }
  std::vector<int32_t> colors;
  const size_t given = present ? (*weights)->size() : 0;
  if (total == 0) {
    // Without usable weights every colour is equally likely.
    rt::log::Error("{}", "GameManager.GetColorIndices : level " + std::to_string(level.GlobalIndex()) +
                             " gives no colour weights; all colours count alike");
    w.fill(1);
    total = kColorCount;
  }
  for (int32_t c = 0; c < kColorCount; ++c) {
    // A colour whose entry is missing stays in use but never comes from the sequence.
    const bool missing = given != 0 && static_cast<size_t>(c) >= given;
    if (w[static_cast<size_t>(c)] != 0 || missing) colors.push_back(c);
  }

  regenTotalCount = total;
  regenColorIndex = 0;
  // The sequence has one place for each unit of weight, so the colours come out in exact
  // proportion: {2, 0, 1} gives three places, two for colour 0 and one for colour 2.
  regenColors.assign(static_cast<size_t>(total), 0);
  int32_t color = 0;
  int32_t placed = 0;
  KXCommon::KXTool::ExecuteForEachRandomIndex(0, total - 1, [&](int position) {
    // Moves on once a colour has used up its weight, and passes over colours of weight zero.
    // Colours are handed out in order; the random order of the positions does the shuffling.
    while (color < kColorCount && placed >= w[static_cast<size_t>(color)]) {
      ++color;
      placed = 0;
    }
    // Guards the table of weights: once every colour is used up there is nothing left to place.
    if (color >= kColorCount) return false;
    regenColors[static_cast<size_t>(position)] = color;
    ++placed;
    return true;
  });
  return colors;
}

// Cells ----------------------------------------------------------------------------------------------

void GameManager::SetupBoard(Data::Level& level) {
  // Views lent to the last attempt go back before new cells ask for theirs. After that the order
  // follows what each step needs: the cells come first, then what spans several of them (hero
  // path, puzzles, portals, outline), and the removal of start matches last, since it judges the
  // finished board.
  Block::ResetCount();
  RemoveBlockSpreaderBeforeGameStarts();
  RemoveMultiBlockerMakerBeforeGameStarts();

  std::vector<Point> outline;
  std::map<Board*, bool> fixedDict;
  // One draw for the whole level. Every cell with colour code 7 shares it, pieces through
  // levelColor and panels through levelColorIndex.
  const int32_t levelColor =
      colorIndices.empty() ? 0 : colorIndices[static_cast<size_t>(KXCommon::KXTool::Rand(0, ColorCount()))];
  // Panels that arrive with the level colour code look it up here.
  levelColorIndex = levelColor;

  const LevelCells cells(level);
  // Unlike the per-cell arrays, this default is written into the level itself and stays there.
  if (!level.defaultSpawnColumn) level.defaultSpawnColumn = std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8};

  isSpecaialOfferGame = level.isSpecialItemOfferGame;
  SpecialOfferManager* gauge = SpecialOfferManager::SO;
  if (isSpecaialOfferGame) {
    collectedBlockForSpecialOffer = level.collectedBlockForSpecialOffer;
    if (collectedBlockForSpecialOffer < 0 || collectedBlockForSpecialOffer >= kColorCount) {
      rt::log::Error("{}", "GameManager.SetupBoard : the gauge colour " +
                               std::to_string(collectedBlockForSpecialOffer) +
                               " is no colour; the gauge does not fill");
      // -1 equals no colour index, so the bad value cannot pass for a real colour.
      collectedBlockForSpecialOffer = -1;
    }
    howManyTargetBlockForSpecialOffer = level.howManyTargetBlockForSpecialOffer;
    switch (level.specialOfferBlock) {
      case 1:
        specialOfferBlock = GetPieceType<VerticalPiece>();
        break;
      case 2:
        specialOfferBlock = GetPieceType<BombPiece>();
        break;
      case 3:
        specialOfferBlock = GetPieceType<XPiece>();
        break;
      case 4:
        specialOfferBlock = GetPieceType<TwotwoPiece>();
        break;
      default:
        specialOfferBlock = GetPieceType<HorizontalPiece>();
        break;
    }
    currentCollectingBlockNumberForSpecialOffer = 0;
    // The engine's own gauge fields are set even when no gauge is registered; only the view part
    // depends on it.
    if (gauge) {
      gauge->Obj().SetActive(true);
      gauge->Init();
    }
  } else if (gauge) {
    gauge->Obj().SetActive(false);
  }

  isShowableDropDirection = false;
  hasPortalLevel = false;
  currentpawspos = 0;
  pawsboards.clear();
  // Remembered for a second placement after the loop. If several cells hold this piece, the last
  // one visited counts.
  Board* boss4Cell = nullptr;
  // The spiral snow may be missing from a table the scene configured.
  auto spiralEntry = typeDict.find(SpiralSnowPiece::StaticType().Name());
  auto* spiral =
      spiralEntry == typeDict.end() ? nullptr : dynamic_cast<SpiralSnowPiece*>(spiralEntry->second);

  for (int32_t y = HEIGHT - 1; y >= 0; --y) {
    for (int32_t x = 0; x < WIDTH; ++x) {
      // The level stores its rows from the top while y counts from the bottom. On the 9 by 9 board
      // (0,8) is entry 0, (2,7) is entry 11 and (8,0) is entry 80. ReplaceMatch repeats this
      // formula, and the two must agree.
      const int32_t k = (HEIGHT - 1 - y) * WIDTH + x;
      Board& bd = *Item(x, y);
      PieceDefinition* pd = PieceKindOfCode(cells.pieces[k]);
      PanelDefinition* pnd = PanelKindOfCode(cells.panels[k]);

      // Clears the cell before anything of the new level is written to it; moved further down, it
      // would run after the settings that follow.
      bd.ResetBoard();
      if (pnd->Is<BurstCakePanel>()) isBurstCakeLevel = true;
      if (pd->Type().Name() == "Boss4Piece") boss4Cell = &bd;
      if (spiral && !spiral->HasCreatorSpiralPanel && pnd->Type().Name() == "CreatorSpiralPanel")
        spiral->HasCreatorSpiralPanel = true;
      if (pd->Is<PenguinPiece>()) PenguinJumpPump::penguinList.push_back(&bd);

      CellInfoPtr info = pnd->ConvertToPanelInfo(cells.panelInfos[k]);
      // Drawn for each cell, even if an authored colour or an unfillable panel leaves it unused.
      const int32_t drawnColor = GetRandomColorIndex(-1);
      bd.SetShadedDurability(cells.backlayers[k]);
      const int32_t dropCode = cells.dropDirections[k];
      bd.dropDirection = GetDropDirection(dropCode);
      // A single cell with a direction code is enough to switch the drop arrows on for the level;
      // SetDropLines checks this flag.
      if (dropCode != 0) isShowableDropDirection = true;
      const int32_t portalType = cells.portalTypes[k];
      if (portalType != 0) hasPortalLevel = true;

      bd.ResetConveyor(cells.conveyorInfos[k]);
      bd.ResetPaws(cells.pawsInfos[k]);
      bd.ResetPuzzle();
      bd.ResetGold(pd->Is<GoldPiece>(), Point{x, y});
      const int32_t portalIndex = cells.portalIndices[k];
      // A portal needs both a type and an index above zero. A cell with just one of them is passed
      // over without a message.
      if (portalType > 0 && portalIndex > 0) {
        if (portalType == 1 || portalType == 2)
          bd.SetupPortal(static_cast<PORTAL_TYPE>(portalType), portalIndex);
        else
          rt::log::Error("{}", "GameManager.SetupBoard : portal type " + std::to_string(portalType) +
                                   " at (" + std::to_string(x) + "," + std::to_string(y) + ") is no portal");
      }

      const int32_t strength = cells.strengths[k];
      const int32_t colorCode = cells.colors[k];
      // Only these panels draw a colour of the level for code 0; other cells draw nothing here.
      auto panelColor = [&] {
        // Colour codes are one higher than colour indices, which leaves 0 free for no choice: code
        // 3 is index 2. Being a lambda, the random draw happens only for the panels that call it.
        if (colorCode != 0) return colorCode - 1;
        return colorIndices.empty()
                   ? 0
                   : colorIndices[static_cast<size_t>(KXCommon::KXTool::Rand(0, ColorCount()))];
      };
      if (pnd->Is<ColorIcingPanel>()) {
        bd.ResetPanel(pnd, strength - 1, info, panelColor());
      } else if (pnd->Is<JamJarPanel>() || pnd->Is<CookieCutterPanel>()) {
        bd.ResetPanel(pnd, 0, info, panelColor());
      } else if (pnd->Is<ColorPiePanel>()) {
        constexpr int32_t kPieStrengthBase = 5;
        // Pie strengths are authored from a base of 5, so 7 becomes 2. Code 0 passes -1 on as the
        // colour here, with no random draw.
        bd.ResetPanel(pnd, strength - kPieStrengthBase, info, colorCode - 1);
      } else {
        if (pnd->Is<LavaCakePlatePanel>())
          Kestrune::Diagnostics::Debugger::Assert(level.blockSpreaderGeneratePiece >= 0,
                                                  "LavaCake pieceNumber error");
        // Strengths are authored one higher than the panel takes them: 3 becomes 2, and the
        // default of -1 arrives as -2. The level colour code 7 arrives as 6, which the panel has
        // to look up.
        bd.ResetPanel(pnd, strength - 1, info, colorCode - 1);
      }

      // The outline follows the cells the player sees as board, so empty cells, the three creator
      // kinds compared here and invisible obstructions are left out.
      const std::string& panelClass = pnd->Type().Name();
      if (panelClass != "EmptyPanel" && panelClass != "CreatorPanel" && panelClass != "CreatorSpiralPanel" &&
          panelClass != "CreatorPiecePanel" && panelClass != "InvisibleObstructionPanel")
        outline.push_back(Point{x, y});

      // Tests the panel just set. A cell that cannot be filled gets no piece and no entry in
      // fixedDict, and the rest of the loop body is skipped for it.
      if (!bd.Panel() || !bd.Panel()->IsFillable()) continue;
      constexpr int32_t kLevelColorCode = 7;
      const bool authored = colorCode >= 1;
      // Code 0 takes the random draw, 7 the shared level colour, and another code its own index,
      // so 4 gives colour 3.
      const int32_t color = !authored                      ? drawnColor
                            : colorCode == kLevelColorCode ? levelColor
                                                           : colorCode - 1;
      if (!cells.startPieces[k]) {
        // The cell starts empty and is marked for the drop check instead.
        bd.IsNeedDropCheck = true;
      } else if (pnd->Is<CreatorPieceGlassPanel>() && pd->Is<NormalPiece>() && colorCode < 1) {
        // With no authored colour, the glass panel's own list chooses the piece. The cell is not
        // entered in fixedDict, so if it forms a start match it is replaced by a normal piece.
        auto pick = static_cast<CreatorPieceGlassPanel*>(pnd)->GetPieceInfo(bd);
        if (pick["pieceIndex"] < 0) {
          // A list without a positive weight (asserted by the pick) starts the cell as a plain cell.
          bd.ResetPiece(pd, color);
        } else {
          PieceDefinition* glassKind = PieceKindOfCode(pick["pieceIndex"]);
          constexpr int32_t kOwnColor = 6;
          constexpr int32_t kLastColor = 5;
          // As the regrow does: a colour past the last one would give a piece that never matches.
          const int32_t glassColor = pick["pieceColor"] == kOwnColor
                                         ? glassKind->GetColorIndex()
                                         : std::clamp(pick["pieceColor"], 0, kLastColor);
          bd.ResetPiece(glassKind, glassColor);
        }
      } else if (pd->Is<NormalPiece>()) {
        bd.ResetPiece(pd, color);
        // fixedDict guides ReplaceMatch. No entry means the piece may be replaced, false means
        // that its kind must stay but its colour may change, and true means that it is left as it
        // is. A normal piece is entered only when the level chose its colour.
        if (authored) fixedDict[&bd] = true;
      } else {
        const bool keepsColor = pd->isMatchable;
        bd.ResetPiece(pd, keepsColor ? color : 0);
        if (pd->Is<TimeBombPiece>() && bd.Piece()) {
          const int32_t moves = cells.fallBackTime[k];
          // A countdown of 0 means the level gave none for this cell, so the level-wide default is
          // used.
          bd.Piece()->SetFallBackTime(moves == 0 ? level.defaultFallBackTime : moves);
        }
        // A piece that cannot match is fixed outright. A matchable special piece with code 0 gets
        // false, so it can be recoloured without losing its kind.
        fixedDict[&bd] = keepsColor ? authored : true;
      }
      const int32_t lineCakeDir = cells.lineCakeDir[k];
      // Asks the cell for its piece rather than using pd, because the glass list may have put a
      // different kind there.
      if (lineCakeDir > 0 && bd.PD() && bd.PD()->Is<LineCakePiece>())
        bd.Piece()->SetPieceDirection(lineCakeDir);
    }
  }

  // Runs after the loop because the path can lead through any cell, and each must have its new
  // path data first.
  if (PawsStartbd) {
    FindPawsPath(PawsStartbd);
    createSinkerObj = rt::Ref<rt::Object>(KXPool::GetItem("Moveroad_goal", &Obj()));
    constexpr float kWideMarkerScale = 0.75f;
    if (rt::Object* marker = createSinkerObj.Get())
      marker->SetLocalScale(glm::vec3(Size() < 1.47f ? kWideMarkerScale : 1.0f));
    // The last cell reached is the goal, so a path cut short by a loop ends at the last new cell.
    Board* goal = pawsboards.empty() ? nullptr : pawsboards.back();
    if (goal && !isMoveGoalVis && goal->Piece()) {
      // The goal cell loses its panel, and its piece becomes the spiral snow with the view
      // switched off, so the marker is what shows there. isMoveGoalVis, cleared in Reset, keeps
      // this from being done twice.
      goal->ResetPanel(GetPanelType<EmptyPanel>(), 0, nullptr, -1);
      goal->Piece()->Reset(spiral, 0, false);
      if (rt::Object* view = goal->Piece()->GO().Get()) view->SetActive(false);
      isMoveGoalVis = true;
    }
    if (rt::Object* marker = createSinkerObj.Get(); marker && goal) {
      glm::vec3 at = goal->LocalPosition();
      constexpr float kMarkerDrop = 0.2f;
      constexpr float kMarkerZ = -30.0f;
      marker->SetLocalPosition({at.x, at.y - kMarkerDrop, kMarkerZ});
    }
  }

  // Places the boss piece once more when all cells have their panels. This also gives it a piece
  // where the loop skipped the cell as unfillable or as starting empty.
  if (boss4Cell)
    boss4Cell->ResetPiece(
        PieceKindOfCode(cells.pieces[(HEIGHT - 1 - boss4Cell->Y()) * WIDTH + boss4Cell->X()]), 0);

  SetupPuzzle(level);
  // Receives the same fixedDict and runs before the start matches are removed, so entries it makes
  // there are respected.
  AllocateStartItems(&fixedDict);
  UpdatePortals();

  if (DashBound* outlineDrawer = bound.Get()) {
    if (!level.isBossGame) {
      outlineDrawer->blockScale = Size();
      outlineDrawer->SetBlockPositions(outline);
      outlineDrawer->Obj().SetActive(true);
    } else {
      outlineDrawer->Obj().SetActive(false);
    }
  }

  if (level.isCollectSinkerGame)
    UpdateSinkerGoal();
  else
    ClearSinkerDecoration();

  SetBossHealth(level.bossHealth, -1);
  // Comes last because a match can be judged only with every piece in place.
  EliminateStartMatch(fixedDict);
}

PieceDefinition* GameManager::PieceKindOfCode(int32_t code) const {
  // Maps a level code to its table entry. A negative code, one past the end and a null entry are
  // all logged and fall back to entry 0; the result is null if the table is empty.
  const bool inTable =
      code >= 0 && static_cast<size_t>(code) < PieceTypes.size() && PieceTypes[static_cast<size_t>(code)];
  if (!inTable) {
    rt::log::Error("{}", "GameManager.SetupBoard : piece code " + std::to_string(code) +
                             " names no kind; a normal piece is used");
    return PieceTypes.empty() ? nullptr : PieceTypes[0];
  }
  return PieceTypes[static_cast<size_t>(code)];
}

PanelDefinition* GameManager::PanelKindOfCode(int32_t code) const {
  const bool inTable =
      code >= 0 && static_cast<size_t>(code) < PanelTypes.size() && PanelTypes[static_cast<size_t>(code)];
  // The same fallback as for pieces: a code without a kind costs a log line and the cell gets
  // entry 0.
  if (!inTable) {
    rt::log::Error("{}", "GameManager.SetupBoard : panel code " + std::to_string(code) +
                             " names no kind; a basic panel is used");
    return PanelTypes.empty() ? nullptr : PanelTypes[0];
  }
  return PanelTypes[static_cast<size_t>(code)];
}

// Start matches --------------------------------------------------------------------------------------

void GameManager::EliminateStartMatch(std::map<Board*, bool>& fixedDict) {
  // Each pass changes at most one cell and the next starts again from the bottom row, since a new
  // colour can complete a match among cells already passed. The limit ends the search on a board
  // whose fixed or few colours allow no solution; the match then stays and is logged.
  constexpr int32_t kMaxPasses = 10000;
  for (int32_t pass = 0; pass < kMaxPasses; ++pass)
    if (!FindMatchAndReplace(fixedDict)) return;
  rt::log::Error("{}", "Failed to eliminate pre-start match.");
}

bool GameManager::FindMatchAndReplace(std::map<Board*, bool>& fixedDict) {
  for (int32_t y = 0; y < HEIGHT; ++y)
    for (int32_t x = 0; x < WIDTH; ++x)
      if (ReplaceMatch(*Item(x, y), fixedDict)) return true;
  return false;
}

bool GameManager::ReplaceMatch(Board& bd, std::map<Board*, bool>& fixedDict) {
  // Returns true only if the cell was changed. A fixed piece in a match gives false, which leaves
  // it to the other cells of that match to give way.
  if (!bd.IsMatchable()) return false;
  auto fixed = fixedDict.find(&bd);
  auto recolor = [&] {
    // The present colour is passed to the draw, and read before the piece is reset.
    bd.ResetPiece(bd.PD(), GetRandomColorIndex(bd.ColorIndex()));
    if (bd.PD()->Is<TimeBombPiece>() && currentLevel_) {
      const int32_t k = (HEIGHT - 1 - bd.Y()) * WIDTH + bd.X();
      // The reset piece needs its countdown again, by the same rule as in SetupBoard. The form of
      // Cells without a name is used, so a short array is not logged at every recolouring.
      const int32_t moves = Cells<int32_t>(currentLevel_->fallBackTime, 0)[k];
      bd.Piece()->SetFallBackTime(moves == 0 ? currentLevel_->defaultFallBackTime : moves);
    }
    return true;
  };
  auto renew = [&] {
    bd.ResetPiece(GetPieceType<NormalPiece>(), GetRandomColorIndex(bd.ColorIndex()));
    return true;
  };
  const int32_t color = bd.ColorIndex();
  // Two or more boards in the answer count as a match. With a true entry the code falls through to
  // the column test, where such a piece is also left alone.
  if (GetRowMatchableBoards(bd, color, QRV_DIRECTION::NONE).size() > 1) {
    if (fixed == fixedDict.end()) return renew();
    if (!fixed->second) return recolor();
  }
  if (GetColMatchableBoards(bd, color, QRV_DIRECTION::NONE).size() < 2) return false;
  if (fixed == fixedDict.end()) return renew();
  if (fixed->second) return false;
  return recolor();
}

// Small set-up operations ----------------------------------------------------------------------------

namespace {

// The spreaders and fountains of the last attempt are pooled views under the game's object: the
// ones still lent go back to the pool. The pool's own stay as they are: the mold that it copies
// new ones from (made under the object that first asked for one) and those on its shelf.
template <class View>
void GiveBackViews(rt::Object& root) {
  // Walks all views of one type under the game's object. A view without a recycler, or one whose
  // recycler is not in use, is passed over.
  for (View* view : root.GetAllInChildren<View>(true)) {
    const KXRecycler* recycler = view->Obj().template Get<KXRecycler>();
    if (recycler && recycler->State() == RecycleState::InUse) KXPool::Abandon(&view->Obj());
  }
}

}  // namespace

void GameManager::RemoveBlockSpreaderBeforeGameStarts() { GiveBackViews<LavaCake>(Obj()); }

void GameManager::RemoveMultiBlockerMakerBeforeGameStarts() { GiveBackViews<PancakeFountain>(Obj()); }

void GameManager::UpdatePortals() {
  // Maps each exit to its entrance, so a cell can find where its pieces come from. Entrances are
  // searched in board order and the first with the same index wins; an exit without a partner gets
  // no entry. Needs the portal data of all cells.
  portalDict.clear();
  for (const auto& exit : boards) {
    if (exit->PortalType != PORTAL_TYPE::OUT) continue;
    for (const auto& entrance : boards)
      if (entrance->PortalType == PORTAL_TYPE::IN && entrance->PortalIndex == exit->PortalIndex) {
        portalDict[exit.get()] = entrance.get();
        break;
      }
  }
}

void GameManager::FindPawsPath(Board* startBd) {
  // Collects the path in walking order, start first. A null start leaves the list empty, which
  // SetupBoard reads as no goal.
  pawsboards.clear();
  for (Board* bd = startBd; bd; bd = PawsControl::GetNext(*bd)) {
    if (std::find(pawsboards.begin(), pawsboards.end(), bd) != pawsboards.end()) {
      // Data that leads back into its own path would be followed for ever.
      rt::log::Error(
          "{}", "Paws error : " + std::to_string(currentLevel_ ? currentLevel_->GlobalIndex() : 0) +
                    " : the path returns to (" + std::to_string(bd->X()) + "," + std::to_string(bd->Y()) +
                    ")");
      // The cells found so far are kept, so a faulty path still has a usable end.
      return;
    }
    pawsboards.push_back(bd);
    if (bd != startBd)
      Kestrune::Diagnostics::Debugger::Log("New DrawPaws! : (x,y) :X :" + std::to_string(bd->X()) +
                                           "Y :" + std::to_string(bd->Y()) + "/n");
  }
}

void GameManager::SetupPuzzle(Data::Level& level) {
  // Must run after the cell loop, which calls ResetPuzzle on every cell and would wipe the
  // pictures. Text that does not convert to a puzzle info is skipped without a message, while a
  // cell index off the board is logged.
  if (!level.puzzleInfos) return;
  for (const std::string& text : *level.puzzleInfos) {
    auto info = std::dynamic_pointer_cast<PuzzleControl::Info>(PuzzleControl::ConvertToPuzzleInfo(text));
    if (!info) continue;
    if (info->CellIndex < 0 || info->CellIndex >= kCells) {
      rt::log::Error("{}", "GameManager.SetupPuzzle : picture cell " + std::to_string(info->CellIndex) +
                               " is off the board");
      continue;
    }
    Item(info->CellIndex)->SetupPuzzle(info);
  }
}

void GameManager::UpdateSinkerGoal() {
  // Old decorations go first, so calling this again does not stack a second set on the same cells.
  ClearSinkerDecoration();
  const Data::Level* level = currentLevel_;
  if (!level || !level->sinkerGoal) return;
  const auto& goal = *level->sinkerGoal;
  const auto& sprites = level->isReverseGravityUseLevel ? SinkerGoalsprutes_Nor : SinkerGoalsprites;
  // The goal list is flat, x then y: {3, 0, 5, 0} means the cells (3,0) and (5,0). Comparing i + 1
  // with the size ignores an odd last value and also holds for an empty list.
  for (size_t i = 0; i + 1 < goal.size(); i += 2) {
    Board* bd = Item(goal[i], goal[i + 1]);
    if (!bd) {
      rt::log::Error("{}", "GameManager.UpdateSinkerGoal : goal cell (" + std::to_string(goal[i]) + "," +
                               std::to_string(goal[i + 1]) + ") is off the board");
      continue;
    }
    rt::Object* decoration = KXPool::GetItem("Chocofondue", &Obj());
    if (!decoration) continue;
    // With no sprites configured the decoration keeps the one it has.
    if (!sprites.empty())
      if (auto* sprite = decoration->Get<rt::SpriteRenderer>())
        sprite->SetSprite(
            sprites[static_cast<size_t>(KXCommon::KXTool::Rand(0, static_cast<int>(sprites.size())))]);
    glm::vec3 at = bd->LocalPosition();
    constexpr float kDecorationZ = -10.0f;
    decoration->SetLocalPosition({at.x, at.y, kDecorationZ});
    // Kept so that ClearSinkerDecoration can hand the view back to the pool.
    chocofondues.emplace_back(decoration);
  }
}

void GameManager::ClearSinkerDecoration() {
  for (auto& decoration : chocofondues)
    if (rt::Object* obj = decoration.Get()) KXPool::Abandon(obj);
  chocofondues.clear();
}

void GameManager::ReSetBoardPieceSize(float fRate) {
  int32_t cnt = 0;
  for (const auto& bd : boards) {
    PieceDefinition* pd = bd->PD();
    rt::Object* view = bd->IsFilled() ? bd->Piece()->GO().Get() : nullptr;
    if (view && !pd->Is<TimeBombPiece>() && !pd->Is<PenguinPiece>()) {
      // Multiplies the present scale, so calls add up: a rate of 0.5 applied twice leaves a
      // quarter of the size. Time bombs and penguins keep theirs.
      view->SetLocalScale(view->LocalScale() * fRate);
      Kestrune::Diagnostics::Debugger::Log("boards[" + std::to_string(cnt) + "] :" + bd->ToString() +
                                           "piecetype :" + pd->Type().Name());
    }
    ++cnt;
  }
}

void GameManager::CheckHideMarshMallow() {
  if (auto* marshmallow = GetPieceType<CocoaMarshmallowPiece>()) marshmallow->CheckHideMarshMallow();
}

void GameManager::SetupReverseGravityLevel(Data::Level& level) {
  if (rt::Object* divider = gravityDivideBar.Get()) divider->SetActive(true);
  // reverseGravityY is the top row of the rising region, from -1 for none up to the last row.
  // Later code uses it as a row index, so a value outside is clamped before it is logged.
  reverseGravityY = std::clamp(level.reverseGravityStartHeight, -1, HEIGHT - 1);
  if (reverseGravityY != level.reverseGravityStartHeight)
    rt::log::Error("{}", "GameManager.SetupReverseGravityLevel : the rising region ends at row " +
                             std::to_string(level.reverseGravityStartHeight) + ", off the board");
  if (blockGap == 0.0f) blockGap = (Item(0, 1)->LocalPosition().y - Item(0, 0)->LocalPosition().y) * 0.5f;

  // The framing counts of this level's own cells: fully empty bottom rows, and the empty columns
  // on the left minus those on the right.
  auto isEmpty = [](const Board* bd) { return bd->PND() && bd->PND()->Is<EmptyPanel>(); };
  // The start values are the far ends, so the first cell that is not empty sets them. On nine
  // columns with 2 to 7 in use, columns is 2 + 7 - 8 = 1: two empty on the left less one on the
  // right. A board of empty cells gives 0.
  int32_t left = WIDTH - 1, right = 0, bottom = HEIGHT - 1;
  for (int32_t x = 0; x < WIDTH; ++x)
    for (int32_t y = 0; y < HEIGHT; ++y)
      if (!isEmpty(Item(x, y))) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
      }
  const int32_t columns = left + right - (WIDTH - 1);
  const int32_t bottomEmptyCount = bottom;

  const float y0 = Item(0, 0)->LocalPosition().y;
  // With no rising row there is no row to measure, so row 0 stands in.
  const float yR = reverseGravityY >= 0 ? Item(0, reverseGravityY)->LocalPosition().y : y0;
  float dividerY = 0.0f;
  float targetY = 0.0f;
  constexpr float kOffset = 0.25f;
  // dividerY is where the bar starts and targetY where it glides to. With no rising row it crosses
  // the lower edge of row 0, from 0.25 below to 0.25 above.
  if (reverseGravityY == -1) {
    dividerY = y0 - blockGap - kOffset;
    targetY = y0 - blockGap + kOffset;
  } else if (reverseGravityY + 1 == bottomEmptyCount) {
    // The rising region covers exactly the empty bottom rows, for example start row 1 with rows 0
    // and 1 empty. The bar then makes the same short move across the region's upper edge.
    dividerY = yR + blockGap - kOffset;
    targetY = yR + blockGap + kOffset;
  } else {
    constexpr float kTargetOffset = 0.2f;
    // Otherwise the bar climbs from the bottom of the board to just under the region's upper edge.
    // With y0 = 0, rows 1 apart and region row 2 it goes from -0.25 to 2 + 0.5 - 0.2 = 2.3, the
    // same resting height that MoveUpGravityEffect uses.
    dividerY = y0 - blockGap + kOffset;
    targetY = yR + blockGap - kTargetOffset;
  }
  // x goes back to 0 first, because RePositioningGravityEffect adds its column shift to the
  // present x; a shift from an earlier level would otherwise remain.
  if (rt::Object* divider = gravityDivideBar.Get()) divider->SetLocalPosition({0.0f, dividerY, GRAVITYBAR_Z});
  RePositioningGravityEffect(columns, {0.0f, targetY, GRAVITYBAR_Z});
}

void GameManager::SetDropLines() {
  // Cleared before the flag is tested, so a level without direction codes leaves no lines from the
  // last one and ShowDropDirectionAnimation starts no task.
  dropGroup.clear();
  if (!isShowableDropDirection) return;
  for (Board* bd : spawnableBottomBoards) dropGroup.push_back(GetDropLine(*bd));
}
