#include "bot_play.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "bot_error_watch.h"
#include "bot_specials.h"
#include "bot_stall_clock.h"

namespace tool::bot {
namespace {

constexpr double kFrame = 1.0 / 60;
// Keeps the bot's picks apart from the engine's streams, which the same seed also seeds.
constexpr uint64_t kBotStream = 0x626f74ull;
// On a board crowded with specials, the share of turns in which the bot goes for a swap of specials
// when there is one, so that the combinations come up.
constexpr double kSpecialSwapShare = 0.5;

/// "bomb+line-h": the kinds of a swap that may set a combination off (two specials, or a rainbow
/// and any piece), by their short names in name order; nothing for another swap.
std::optional<std::string> SwapName(const Position& p, const Move& m) {
  std::string_view a = SpecialName(p.At(m.from).piece), b = SpecialName(p.At(m.to).piece);
  if ((a.empty() || b.empty()) && a != "rainbow" && b != "rainbow") return std::nullopt;
  if (a.empty()) a = "plain";
  if (b.empty()) b = "plain";
  if (b < a) std::swap(a, b);
  return "swap " + std::string(a) + "+" + std::string(b);
}

std::string Describe(const Move& m) {
  return fmt::format("[{},{}] -> [{},{}]", m.from.X, m.from.Y, m.to.X, m.to.Y);
}

class Game {
 public:
  Game(Table& table, const playtest::GameRequest& request, double timeLimit)
      : table_(table), request_(request), timeLimit_(timeLimit), random_(request.seed ^ kBotStream) {}

  playtest::GameResult Play() {
    if (!table_.Start(request_)) {
      if (watch_.Errors() == 0) watch_.Add("the game could not be started");
      return Result();
    }
    while (!table_.Ended() && !stall_) {
      Frame();
      const bool lesson = !stall_ && !table_.Ended() && FollowLesson();
      if (!lesson && !stall_ && table_.WaitsForMove() && !table_.Ended()) Turn();
      if (!stall_ && static_cast<double>(frames_) * kFrame >= timeLimit_)
        stall_ = fmt::format("the level did not end in {:.0f} s of game time", timeLimit_);
    }
    // Read before the screen moves on from the ended level.
    endScore_ = table_.Snapshot().score;
    if (!stall_) Finish();
    return Result();
  }

 private:
  void Frame() {
    table_.Step();
    ++frames_;
    const bool noMove = table_.WaitsForMove() && !table_.Ended() && table_.LegalMoves().empty();
    if (auto s = clock_.Observe(table_.StepName(), kFrame, noMove)) stall_ = std::move(*s);
  }

  /// An open lesson takes the player's turns; what it does counts as the player's acts.
  bool FollowLesson() {
    if (!table_.FollowLesson(stall_)) return false;
    clock_.Moved();
    lastDrag_.reset();
    return true;
  }

  void Settled() {
    Position p = table_.Snapshot();
    digest_ = FoldPosition(digest_, p);
    for (const std::string& problem : CheckSettled(p, table_.Counters())) watch_.Add(problem);
  }

  void Turn() {
    const int32_t moves = table_.Moves();
    if (moves != foldedMoves_) {
      foldedMoves_ = moves;
      refused_.clear();
      Settled();
    }
    Position position = table_.Snapshot();
    const uint64_t board = HashPosition(position);
    if (board != refusedOn_) {
      refused_.clear();
      refusedOn_ = board;
    }
    // The last drag, if any, was refused: the same board waits with the same move count.
    if (lastDrag_ && lastDragMoves_ == moves) refused_.push_back(*lastDrag_);
    lastDrag_.reset();
    CountSwap();

    std::vector<Move> legal = table_.LegalMoves();
    if (legal.empty()) return;  // the idle step shuffles; the stall clock watches that it does
    std::vector<Move> open;
    for (const Move& m : legal)
      if (std::find(refused_.begin(), refused_.end(), m) == refused_.end()) open.push_back(m);
    if (open.empty()) {
      stall_ = fmt::format("every move the search offers is refused, among them {}", Describe(legal.front()));
      return;
    }
    const bool crowded = request_.specials > 0;
    std::optional<Move> move = ChooseMove(position, open, table_.RemainingGoals(), request_.bot, random_,
                                          crowded ? kSpecialSwapShare : 0);
    if (crowded) swapped_ = SwapName(position, *move);
    table_.Drag(*move);
    clock_.Moved();
    lastDrag_ = move;
    lastDragMoves_ = moves;
    dragged_ = true;
  }

  /// The last drag swapped specials and the game took it: one more of its pair.
  void CountSwap() {
    if (swapped_ && table_.Moves() != lastDragMoves_) ++swaps_[*swapped_];
    swapped_.reset();
  }

  void Finish() {
    CountSwap();
    Settled();
    // Effects may hold views a little past the end; what is still out after the limit never comes back.
    const int64_t limit = frames_ + static_cast<int64_t>(kGiveBackLimit / kFrame);
    std::vector<LentView> unheld = table_.UnheldViews();
    while (!unheld.empty() && frames_ < limit) {
      table_.Step();
      ++frames_;
      unheld = table_.UnheldViews();
    }
    for (const std::string& problem : CheckGivenBack(unheld)) watch_.Add(problem);
  }

  playtest::GameResult Result() const {
    playtest::GameResult r;
    r.won = !stall_ && table_.Ended() && table_.Won();
    r.stalled = stall_.has_value();
    r.errors = watch_.Errors();
    r.moves = table_.Moves();
    r.score = endScore_;
    // The drag that won the level was the last the game took: the moves before it, and itself.
    if (r.won) r.goalMoves = dragged_ ? lastDragMoves_ + 1 : r.moves;
    r.frames = frames_;
    r.seconds = static_cast<double>(frames_) * kFrame;
    r.digest = digest_;
    r.problem = stall_ ? *stall_ : watch_.First();
    r.tally = table_.Tally();
    AddTally(r.tally, swaps_);
    return r;
  }

  Table& table_;
  const playtest::GameRequest& request_;
  double timeLimit_;
  BotRandom random_;
  ErrorWatch watch_;
  StallClock clock_;
  std::optional<std::string> stall_;
  int64_t frames_ = 0;
  uint64_t digest_ = 0;
  int32_t foldedMoves_ = 0;
  std::optional<Move> lastDrag_;
  int32_t lastDragMoves_ = 0;
  bool dragged_ = false;
  int64_t endScore_ = 0;
  std::vector<Move> refused_;
  uint64_t refusedOn_ = 0;
  std::optional<std::string> swapped_;  // the pair of the last drag, until the game takes or refuses it
  Tally swaps_;
};

}  // namespace

playtest::GameResult PlayGame(Table& table, const playtest::GameRequest& request, double gameTimeLimit) {
  return Game(table, request, gameTimeLimit).Play();
}

}  // namespace tool::bot
