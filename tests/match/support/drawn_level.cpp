#include "match/support/drawn_level.h"

#include <algorithm>
#include <array>

#include "app/pool/kx_pool.h"
#include "app/tools/kx_random.h"
#include "data/data_container.h"
#include "match/board/qrv_relay.h"
#include "match/board/qrv_utils.h"
#include "match/elements/panel_definition.h"
#include "match/engine/play_hooks.h"
#include "match/engine/pumps.h"
#include "runtime/assets/resources.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/draw/sprite_frame.h"
#include "runtime/services/random.h"

namespace test {
namespace {

constexpr int32_t kSide = GameManager::WIDTH;
constexpr int32_t kCells = GameManager::kCellCount;
constexpr int32_t kHoleCode = 1;  // EmptyPanel in the default panel table

}  // namespace

std::vector<std::string> Tokens(const std::string& row) {
  std::vector<std::string> out;
  std::string token;
  for (char c : row + ' ') {
    if (c != ' ') {
      token += c;
    } else if (!token.empty()) {
      out.push_back(token);
      token.clear();
    }
  }
  return out;
}

std::optional<int32_t> ColourOf(char letter) {
  const std::string letters = Level::kColours;
  const size_t at = letters.find(letter);
  return at == std::string::npos ? std::nullopt : std::optional(static_cast<int32_t>(at));
}

int32_t KindPlace(char letter) {
  switch (letter) {
    case 'H':
      return 1;
    case 'V':
      return 2;
    case 'B':
      return 3;
    case 'R':
      return 4;
    case 'X':
      return 5;
    case 'T':
      return 6;
    case 'A':
      return 16;
    case 'P':
      return 19;
    case 'M':
      return 20;
    case 'W':
      return 38;
    case 'L':
      return 39;
    default:
      return -1;
  }
}

namespace {

/// The default piece table's code for a token (mostly its leading letter); -1 for a plain piece.
int32_t KindCode(const std::string& token) {
  if (token == "RB") return 36;
  if (token == "RX") return 35;
  // The blockers and the cocoa marshmallow, by their places in the default table.
  if (token == "CM") return 7;
  if (token == "SN") return 15;
  if (token == "J1") return 26;
  if (token == "J2") return 27;
  if (token == "CC") return 28;
  if (token == "SC") return 29;
  return KindPlace(token.front());
}

/// Tokens of kinds that have one look.
bool IsColourless(const std::string& token) {
  return token == "CM" || token == "SN" || token == "J1" || token == "J2" || token == "CC" || token == "SC";
}

/// A level's colour code for a colour letter: 1 to 6; 0 for any other.
int32_t ColourCode(char c) { return ColourOf(c).value_or(-1) + 1; }

}  // namespace

Level::Level(std::initializer_list<std::string> rows) { Draw(std::vector<std::string>(rows)); }
Level::Level(const std::vector<std::string>& rows) { Draw(rows); }

void Level::LayOnto(Data::Level& level) const {
  level.pieces = data.pieces;
  level.panels = data.panels;
  level.colors = data.colors;
  level.backlayers = data.backlayers;
  level.startPieces = data.startPieces;
  level.lineCakeDir = data.lineCakeDir;
}

Level::~Level() {
  if (!gm_) return;
  // Gone before the next level's engine takes over the shared door to the rules.
  gm_->StopEngineTasks();
  rt::Object::Destroy(&gm_->Obj());
  rt::Engine::Steps(1);
}

void Level::Draw(const std::vector<std::string>& rows) {
  height = static_cast<int32_t>(rows.size());
  width = 0;
  std::vector<int32_t> pieces(kCells, 0), panels(kCells, kHoleCode), colors(kCells, 0),
      backlayers(kCells, -1), lineCakeDirs(kCells, 0), fallBackTimes(kCells, 0), strengths(kCells, -1);
  std::vector<bool> startPieces(kCells, true);
  for (int32_t r = 0; r < height && r < kSide; ++r) {
    const int32_t y = height - 1 - r;
    const std::vector<std::string> tokens = Tokens(rows.begin()[r]);
    width = std::max(width, static_cast<int32_t>(tokens.size()));
    for (int32_t x = 0; x < static_cast<int32_t>(tokens.size()) && x < kSide; ++x) {
      std::string token = tokens[static_cast<size_t>(x)];
      // Level arrays run from the top row down.
      const auto k = static_cast<size_t>((kSide - 1 - y) * kSide + x);
      int32_t lives = -1;
      while (!token.empty() && token.back() == '+') {
        ++lives;
        token.pop_back();
      }
      backlayers[k] = lives;
      if (token == "#") continue;
      panels[k] = 0;
      if (token == ".") {
        startPieces[k] = false;
        continue;
      }
      if (token == "?") continue;
      // A sinker: "S1" to "S5", the kinds after the 2 x 2's neighbours in the default table.
      if (token.size() == 2 && token[0] == 'S' && token[1] >= '1' && token[1] <= '5') {
        constexpr int32_t kFirstSinker = 8;
        pieces[k] = kFirstSinker + (token[1] - '1');
        continue;
      }
      // A line cake: "L", its colour, then the digit of the way it points ("Lr3" points right).
      if (token.size() == 3 && token[0] == 'L' && token[2] >= '0' && token[2] <= '8') {
        pieces[k] = KindCode("L");
        colors[k] = ColourCode(token[1]);
        lineCakeDirs[k] = token[2] - '0';
        continue;
      }
      // Jam jars and cookie cutters: "Jr", "Cr" (panel codes 35 and 55), holding no piece.
      if (token.size() == 2 && (token[0] == 'J' || token[0] == 'C') && ColourOf(token[1])) {
        constexpr int32_t kJar = 35, kCutter = 55;
        panels[k] = token[0] == 'J' ? kJar : kCutter;
        colors[k] = ColourCode(token[1]);
        startPieces[k] = false;
        continue;
      }
      // A time bomb "@r5" (its colour, then its count of moves) and a gravity-up piece "^r".
      if (token.size() == 3 && token[0] == '@' && token[2] >= '0' && token[2] <= '9') {
        constexpr int32_t kTimeBomb = 14;
        pieces[k] = kTimeBomb;
        colors[k] = ColourCode(token[1]);
        fallBackTimes[k] = token[2] - '0';
        continue;
      }
      if (token.size() == 2 && token[0] == '^') {
        constexpr int32_t kGravityUp = 37;
        pieces[k] = kGravityUp;
        colors[k] = ColourCode(token[1]);
        continue;
      }
      // A portal entrance "<r1" or exit ">r1" holding a piece of that colour, of pair number 1 (the
      // cell's strength is the pair number + 1).
      if (token.size() == 3 && (token[0] == '<' || token[0] == '>') && token[2] >= '0' && token[2] <= '9') {
        constexpr int32_t kEntrance = 56, kExit = 57;
        panels[k] = token[0] == '<' ? kEntrance : kExit;
        strengths[k] = token[2] - '0' + 1;
        if (token[1] == '.')
          startPieces[k] = false;
        else
          colors[k] = ColourCode(token[1]);
        continue;
      }
      const int32_t kind = KindCode(token);
      if (kind >= 0) pieces[k] = kind;
      if (IsColourless(token)) continue;
      if (token.size() > 1 || kind < 0) colors[k] = ColourCode(token.back());
    }
  }
  data.pieces = pieces;
  data.panels = panels;
  data.colors = colors;
  data.backlayers = backlayers;
  data.startPieces = startPieces;
  data.lineCakeDir = lineCakeDirs;
  data.fallBackTime = fallBackTimes;
  data.strengths = strengths;
  constexpr int32_t kEqualWeight = 10;
  data.hardProbability = std::vector<int32_t>(6, kEqualWeight);
  data.allowedMoves = 20;
  // A level without goals is cleared at its first rest; this one asks for more reds than a test makes.
  constexpr int32_t kUnreachable = 999;
  data.isClearNormalBlockGame = true;
  data.numToGet = std::vector<int32_t>{kUnreachable, 0, 0, 0, 0, 0};
}

namespace {

size_t CellOf(Point pt) { return static_cast<size_t>((kSide - 1 - pt.Y) * kSide + pt.X); }

/// The cell text array of a record field, made when the drawing left it absent.
std::vector<std::string>& TextsOf(Data::field::Strings& field) {
  if (!field) field = std::vector<std::string>(kCells);
  return *field;
}

}  // namespace

Level& Level::PanelAt(Point pt, int32_t code, const std::string& record) {
  if (!data.panels) data.panels = std::vector<int32_t>(kCells, kHoleCode);
  (*data.panels)[CellOf(pt)] = code;
  TextsOf(data.panelInfos)[CellOf(pt)] = record;
  return *this;
}

Level& Level::PieceAt(Point pt, int32_t code) {
  (*data.pieces)[CellOf(pt)] = code;
  return *this;
}

Level& Level::BeltAt(Point pt, const std::string& record) {
  TextsOf(data.conveyorInfos)[CellOf(pt)] = record;
  return *this;
}

Level& Level::SetPanel(Point at, int32_t code, int32_t strength, const std::string& info) {
  if (!data.strengths) data.strengths = std::vector<int32_t>(kCells, -1);
  (*data.strengths)[CellOf(at)] = strength;
  return PanelAt(at, code, info);
}

Level& Level::SetCake(Point at, int32_t codeA, int32_t strength) {
  SetPanel(at, codeA, strength);
  SetPanel({at.X + 1, at.Y}, codeA + 1, strength);
  SetPanel({at.X, at.Y + 1}, codeA + 2, strength);
  return SetPanel({at.X + 1, at.Y + 1}, codeA + 3, strength);
}

Level& Level::SetPlate(Point at, int32_t code) {
  const std::array<Point, 4> cells{at, Point{at.X + 1, at.Y}, Point{at.X, at.Y + 1},
                                   Point{at.X + 1, at.Y + 1}};
  for (size_t i = 0; i < cells.size(); ++i)
    SetPanel(cells[i], code, -1, "{\"Index\": " + std::to_string(i) + "}");
  return *this;
}

Level& Level::SetBoss(Point at, int32_t code, int32_t health, int32_t angryHealth) {
  constexpr int32_t kCave = 11, kBoss4 = 43;
  // A boss record's place counted from the root: (0, 0), (1, 0), (0, 1), (1, 1), (2, 0), (2, 1).
  constexpr std::array<Point, 6> kPlaces{Point{0, 0}, Point{1, 0}, Point{0, 1},
                                         Point{1, 1}, Point{2, 0}, Point{2, 1}};
  const size_t cells = code == kBoss4 ? 1 : code == kCave ? 6 : 4;
  for (size_t i = 0; i < cells; ++i)
    SetPanel({at.X + kPlaces[i].X, at.Y + kPlaces[i].Y}, code, 0, "{\"Index\": " + std::to_string(i) + "}");
  data.isBossGame = true;
  data.bossHealth = health;
  data.bossAngryHealth = angryHealth;
  return *this;
}

void Level::Path(const std::vector<Point>& cells) {
  const auto side = [](Point from, Point to) -> const char* {
    if (to.X < from.X) return "LEFT";
    if (to.X > from.X) return "RIGHT";
    if (to.Y < from.Y) return "DOWN";
    return "UP";
  };
  std::vector<std::string> records(kCells);
  for (size_t i = 0; i < cells.size(); ++i) {
    const Point at = cells[i];
    const bool first = i == 0;
    const bool last = i + 1 == cells.size();
    // A start comes in from the side opposite its way out, an end leaves opposite its way in.
    const Point before = first ? Point{2 * at.X - cells[i + 1].X, 2 * at.Y - cells[i + 1].Y} : cells[i - 1];
    const Point after = last ? Point{2 * at.X - cells[i - 1].X, 2 * at.Y - cells[i - 1].Y} : cells[i + 1];
    const char* type = first ? "BEGIN" : last ? "END" : "MIDDLE";
    records[static_cast<size_t>((kSide - 1 - at.Y) * kSide + at.X)] =
        std::string("{\"Type\":\"") + type + "\",\"In\":\"" + side(at, before) + "\",\"Out\":\"" +
        side(at, after) + "\",\"ImageType\":\"DEFAULT\",\"PortalIndex\":0}";
  }
  data.pawsInfos = records;
  data.isPawsuseLevel = true;
}

GameManager& Level::GM() {
  Start();
  return *gm_;
}

Level& Level::Start() {
  if (started_) return *this;
  started_ = true;
  rt::Object* engine = rt::Object::Create("GameManager");
  gm_ = engine->Add<GameManager>();
  gm_->isTwoTwoAvailiable = true;
  if (configure) configure(*gm_);
  Seed();
  gm_->Reset(&data, false);
  gm_->StartGame();
  return Settle();
}

void Level::Seed() {
  KXCommon::KXTool::SetSeed(seed);
  rt::Random::SeedAll(static_cast<std::uint64_t>(seed));
}

bool Level::Rested() {
  if (!gm_->IsStable() || !gm_->IsAllBoardStable() || !gm_->IsFinishDropAndMatch()) return false;
  return true;
}

Level& Level::Step(int frames) {
  Start();
  rt::Engine::Steps(frames);
  return *this;
}

Level& Level::Settle(float maxSeconds) {
  Start();
  const auto maxFrames = static_cast<int>(maxSeconds / rt::time::kStep);
  for (int frame = 0; frame < maxFrames; ++frame) {
    const QRV_GAMESTATE state = gm_->State();
    if (state == QRV_GAMESTATE::OVER) return *this;
    // A rest is seen only after the idle step has had its frame to look at the board.
    if (Rested() && frame > 0) return *this;
    rt::Engine::Steps(1);
  }
  ADD_FAILURE() << "the board did not rest within " << maxSeconds << " s; pump "
                << Name(gm_->Pump() ? gm_->Pump()->State() : PUMP_STATE::IDLE) << ", state "
                << Name(gm_->State()) << "\n"
                << gm_->ToString() << Unrested();
  return *this;
}

std::string Level::Unrested() {
  std::string out;
  for (const auto& bd : gm_->boards)
    if (!bd->IsStable() || bd->IsNeedDropCheck || bd->IsNeedMatchCheck)
      out += " (" + std::to_string(bd->X()) + "," + std::to_string(bd->Y()) + ")" +
             std::string(Name(bd->State())) + (bd->IsNeedDropCheck ? " drop" : "") +
             (bd->IsNeedMatchCheck ? " match" : "") + " count " + std::to_string(bd->UnstableCount());
  return out;
}

Level& Level::Swap(Point from, Point to) {
  Settle();
  gm_->DragFromHere(from, to);
  return *this;
}

Board& Level::At(int32_t x, int32_t y) { return *GM().Item(x, y); }

std::string Level::Row(int32_t y, int32_t w) {
  Start();
  if (w < 0) w = width;
  std::string out;
  for (int32_t x = 0; x < w; ++x) {
    const Board& bd = At(x, y);
    if (bd.PND() && bd.PND()->Type().Name() == "EmptyPanel")
      out += '#';
    else
      out += bd.IsFilled() ? kColours[std::clamp(bd.ColorIndex(), 0, 5)] : '.';
  }
  return out;
}

std::vector<std::string> Level::Rows() {
  std::vector<std::string> out;
  for (int32_t y = height - 1; y >= 0; --y) out.push_back(Row(y));
  return out;
}

void DrawnLevelTest::SetUp() {
  EngineTest::SetUp();
  MatchHooks::Reset();
  QRVRelay::Reset();
  GameManager::reverseGravityY = -1;
  GameManager::startItems = {};
  // The game's sounds, wherever the test runs from, on a device that plays nothing.
  UseGameLooks();
  // A counted move marks the game record; the packaged set holds it.
  DataContainer<Data::Root>::SetPostfix("MASTER");
}

void DrawnLevelTest::TearDown() {
  KXPool::Clear();
  EngineTest::TearDown();
  QRVUtils::GM = nullptr;
}

}  // namespace test
