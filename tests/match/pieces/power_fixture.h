#pragma once
/// What the special-piece tests watch on a drawn level: the wave of destroys a power or a
/// combination sets off, with when each came, the points it made and the special-piece goals it
/// counted.
///
/// A wave is everything from an action (a hit on a special, a swap of two specials) to the first
/// frame at which every cell is settled again. The turn loop refills the board only after that
/// frame, so the wave holds the power's own hits and none of the falls and matches that follow.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pool/kx_pool.h"
#include "match/board/board.h"
#include "match/board/qrv_relay.h"
#include "match/effects/effect_manager.h"
#include "match/effects/pool_assets.h"
#include "match/engine/game_manager.h"
#include "match/engine/mission_collect_manager.h"
#include "match/pieces/special_goals.h"
#include "match/support/drawn_level.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"

namespace test {

/// One piece destroyed in a wave.
struct Destroyed {
  Point pt;
  double seconds;       ///< after the action
  std::string kind;     ///< the destroyed piece's kind
  std::string hitKind;  ///< the kind whose power hit it; empty for a match or a plain hit
};

struct Wave {
  std::vector<Destroyed> destroyed;
  int64_t points = 0;
  /// Special-piece uses counted, by `SJ_COMBINE_TYPE`.
  std::array<int32_t, 14> goals{};

  /// The drawing's rows (top first) with "x" where a piece was destroyed, "." elsewhere.
  std::vector<std::string> Mask(int32_t width, int32_t height) const {
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
    for (const Destroyed& d : destroyed)
      if (d.pt.X < width && d.pt.Y < height)
        rows[static_cast<size_t>(height - 1 - d.pt.Y)][static_cast<size_t>(d.pt.X)] = 'x';
    return rows;
  }
  /// When the piece at `pt` was destroyed; -1 when it was not.
  double At(Point pt) const {
    for (const Destroyed& d : destroyed)
      if (d.pt == pt) return d.seconds;
    return -1.0;
  }
};

/// Runs `action` on the rested level and watches its wave, for `minSeconds` at least: a
/// combination whose first hits wait longer than its swapped cells stay busy leaves the board
/// settled in between.
inline Wave Watch(Level& level, const std::function<void()>& action, float maxSeconds = 10.0f,
                  float minSeconds = 0.0f) {
  level.Settle();
  GameManager& gm = level.GM();
  Wave wave;
  const double start = rt::time::Now();
  auto seen = QRVRelay::OnPieceDestroy.Subscribe([&](GamePiece* gp, PieceDefinition* hitPD) {
    wave.destroyed.push_back({gp->Owner() != nullptr ? gp->Owner()->PT() : Point{-1, -1},
                              rt::time::Now() - start, gp->PD() != nullptr ? gp->PD()->ClassName() : "",
                              hitPD != nullptr ? hitPD->ClassName() : ""});
  });
  const int64_t points = gm.Score();
  const std::array<int32_t, 14> goals = gm.SpecialMatchCounts;
  action();
  const int maxFrames = static_cast<int>(maxSeconds / rt::time::kStep);
  for (int frame = 0; frame < maxFrames; ++frame) {
    level.Step();
    // A 2 x 2 piece in flight is still part of the wave.
    bool settled = GameManager::howManyFlyingTwotwo == 0;
    for (const auto& bd : gm.boards) settled = settled && bd->IsStable();
    if (settled && rt::time::Now() - start >= minSeconds) break;
  }
  wave.points = gm.Score() - points;
  for (size_t i = 0; i < goals.size(); ++i) wave.goals[i] = gm.SpecialMatchCounts[i] - goals[i];
  return wave;
}

/// Fires the special at `pt` with a plain hit.
inline Wave Fire(Level& level, Point pt) {
  return Watch(level, [&level, pt] { level.At(pt).Hit(); });
}

/// The player's drag of `from` onto `to`, watched for `minSeconds` at least.
inline Wave Drag(Level& level, Point from, Point to, float minSeconds = 0.0f) {
  constexpr float kLongest = 10.0f;
  return Watch(level, [&level, from, to] { level.GM().DragFromHere(from, to); }, kLongest, minSeconds);
}

/// A board of `width` x `height` plain pieces with no run of three in a row or column (colours
/// cycle through red, green and blue, so no two neighbours share one), with `tokens` put at their
/// cells; rows top first. One move is left in the bottom-left corner (two orange pieces in a row
/// and a third above the next cell), so that the board is not shuffled.
inline std::vector<std::string> Plain(int32_t width, int32_t height,
                                      const std::vector<std::pair<Point, std::string>>& tokens = {}) {
  static const char* kCycle[] = {"r", "g", "b"};
  std::vector<std::string> rows;
  for (int32_t y = height - 1; y >= 0; --y) {
    std::string row;
    for (int32_t x = 0; x < width; ++x) {
      std::string token = kCycle[(x + 2 * y) % 3];
      if ((y == 0 && x < 2) || (y == 1 && x == 2)) token = "o";
      for (const auto& [pt, t] : tokens)
        if (pt == Point{x, y}) token = t;
      row += (x > 0 ? " " : "") + token;
    }
    rows.push_back(row);
  }
  return rows;
}

/// Drawn levels whose specials may show their effects.
/// The game's assets, with the test's own template for every effect the specials, the plain pieces
/// and a swap show.
class PowerTest : public DrawnLevelTest {
 protected:
  void SetUp() override {
    DrawnLevelTest::SetUp();
    assets_ = std::make_unique<PoolAssets>();
    for (const char* name :
         {"crash_red", "crash_yellow", "crash_green", "crash_blue", "crash_purple", "crash_orange",
          "line_orange", "crash_bomb", "makelinebreakerh", "makelinebreakerv", "makelinebreakercross",
          "makebomb", "swipeeffect", "touchblock", "smokeeffect", "twotwo", "maketwotwo"})
      assets_->Effect(name);
  }
  void TearDown() override {
    Board::OnCrushChocoShade = {};
    Board::OnCrushGlassOrIce = {};
    MissionCollectManager::SetIns(nullptr);
    DrawnLevelTest::TearDown();
    assets_.reset();
  }

  /// Gives `level` an effect manager.
  static void ShowEffects(Level& level) {
    auto before = level.configure;
    level.configure = [before](GameManager& gm) {
      if (before) before(gm);
      rt::Object::Create("Effects")->Add<EffectManager>();
    };
  }

  /// The effects of that template now lent.
  static std::vector<rt::Object*> Lent(const std::string& lowerName) {
    std::vector<rt::Object*> out;
    if (!KXPool::Contains(lowerName)) return out;
    for (rt::Object* o : KXPool::GetUsingItems(lowerName))
      if (o->Get<KXRecycler>()->State() == RecycleState::InUse) out.push_back(o);
    return out;
  }

  /// Runs frames until `done` answers true, at most `maxSeconds` of game time; answers `done()`.
  static bool StepUntil(Level& level, const std::function<bool()>& done, float maxSeconds = 5.0f) {
    const int maxFrames = static_cast<int>(maxSeconds / rt::time::kStep);
    for (int frame = 0; frame < maxFrames && !done(); ++frame) level.Step();
    return done();
  }

 private:
  std::unique_ptr<PoolAssets> assets_;
};

}  // namespace test
