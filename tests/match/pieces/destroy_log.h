#pragma once
/// Records every piece destroyed while it lives: the cell, the kind that hit it and when, in seconds
/// of game time since the log was made. The rainbow tests read their cells and delays from it.
#include <cstdint>
#include <string>
#include <vector>

#include "match/board/board.h"
#include "match/board/qrv_relay.h"
#include "match/pieces/piece_definition.h"
#include "runtime/core/time.h"

namespace test {

class DestroyLog {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  /// Each wait of a power ends on a frame, so its hits come up to a few frames after the sum of its
  /// waits.
  static constexpr double kLate = 4 * kFrame;

  struct Entry {
    Point cell;
    /// The class name of the hitting kind, empty for none.
    std::string by;
    /// The class name of the destroyed piece's kind.
    std::string kind;
    double seconds = 0.0;
    /// The piece was falling into its cell.
    bool falling = false;
  };

  DestroyLog()
      : start_(rt::time::Now()),
        subscription_(QRVRelay::OnPieceDestroy.Subscribe([this](GamePiece* gp, PieceDefinition* hitPD) {
          entries.push_back({gp->Owner() != nullptr ? gp->Owner()->PT() : Point{-1, -1},
                             hitPD != nullptr ? hitPD->ClassName() : "",
                             gp->PD() != nullptr ? gp->PD()->ClassName() : "", rt::time::Now() - start_,
                             gp->State() == GamePiece::STATE::DROP});
        })) {}

  /// The cells hit by `by`, in the order they were destroyed.
  std::vector<Point> CellsBy(const std::string& by) const {
    std::vector<Point> out;
    for (const Entry& e : entries)
      if (e.by == by) out.push_back(e.cell);
    return out;
  }
  /// The entries made by `by`.
  std::vector<Entry> By(const std::string& by) const {
    std::vector<Entry> out;
    for (const Entry& e : entries)
      if (e.by == by) out.push_back(e);
    return out;
  }

  std::vector<Entry> entries;

 private:
  double start_;
  rt::Event<GamePiece*, PieceDefinition*>::Subscription subscription_;
};

}  // namespace test
