#include "strip_cases.h"

#include <fmt/format.h>

#include "bot_specials.h"
#include "match/board/board.h"
#include "match/board/game_piece.h"
#include "match/engine/game_manager.h"
#include "match/pieces/piece_kinds.h"
#include "runtime/core/log.h"

namespace tool::strip {
namespace {

using bot::SpecialKind;
using bot::SpecialKinds;

// The pattern's five colours; the sixth is the strip's own.
constexpr int kPatternColors = 5;
constexpr int kOwnColor = 5;
// Where a strip sets its pieces: the middle of the board and the row's left end.
constexpr Point kMiddle{4, 4};
constexpr Point kBeside{5, 4};
constexpr Point kRowEnd{1, 4};
// The third piece of the strip's line waits one row up and is dragged down into the row.
constexpr Point kThird{6, 5};
constexpr Point kThirdGoes{6, 4};

/// A colour per cell such that no two neighbours along a row or a column, and no two cells of a
/// square, share one: no line and no square anywhere.
int PatternColor(Point p) { return (p.X + 2 * p.Y) % kPatternColors; }

bool Coloured(const SpecialKind& k) { return k.keepsColor; }

/// Kinds that fire in a match of their colour; the others are set off or stopped by a hit.
bool FiresInAMatch(const SpecialKind& k) { return Coloured(k); }

std::vector<StripCase> Build() {
  std::vector<StripCase> out;
  const auto& kinds = SpecialKinds();
  for (const SpecialKind& k : kinds) {
    StripCase c;
    c.name = k.name;
    if (std::string_view(k.name) == "rainbow") {
      c.summary = "the rainbow swapped with a plain piece";
      c.pieces = {{kMiddle, k.name, 0}};
      c.from = kMiddle;
      c.to = kBeside;
    } else if (FiresInAMatch(k)) {
      c.summary = fmt::format("a {} piece in a line of three", k.name);
      c.pieces = {{kMiddle, k.name, kOwnColor}, {kBeside, "plain", kOwnColor}, {kThird, "plain", kOwnColor}};
      c.from = kThird;
      c.to = kThirdGoes;
    } else {
      c.summary = fmt::format("a {} piece in the row a matched line piece clears", k.name);
      c.pieces = {{kRowEnd, k.name, 0},
                  {kMiddle, "line-h", kOwnColor},
                  {kBeside, "plain", kOwnColor},
                  {kThird, "plain", kOwnColor}};
      c.from = kThird;
      c.to = kThirdGoes;
    }
    out.push_back(std::move(c));
  }
  for (size_t i = 0; i < kinds.size(); ++i)
    for (size_t j = i; j < kinds.size(); ++j) {
      if (!kinds[i].swapped || !kinds[j].swapped) continue;
      StripCase c;
      c.name = fmt::format("{}+{}", kinds[i].name, kinds[j].name);
      c.summary = fmt::format("a {} piece swapped onto a {} piece", kinds[i].name, kinds[j].name);
      // Coloured specials keep the pattern's colour, so that a rainbow partner finds its colour on
      // the board.
      c.pieces = {{kMiddle, kinds[i].name, Coloured(kinds[i]) ? PatternColor(kMiddle) : 0},
                  {kBeside, kinds[j].name, Coloured(kinds[j]) ? PatternColor(kBeside) : 0}};
      c.from = kMiddle;
      c.to = kBeside;
      out.push_back(std::move(c));
    }
  return out;
}

PieceDefinition* KindNamed(const GameManager& gm, const std::string& name) {
  if (name == "plain") return gm.GetPieceType<NormalPiece>();
  for (const SpecialKind& k : SpecialKinds())
    if (name == k.name) return k.find(gm);
  return nullptr;
}

}  // namespace

const std::vector<StripCase>& StripCases() {
  static const std::vector<StripCase> cases = Build();
  return cases;
}

const StripCase* FindStrip(const std::string& name) {
  for (const StripCase& c : StripCases())
    if (c.name == name) return &c;
  return nullptr;
}

bool SetUpStrip(GameManager& gm, const StripCase& strip) {
  PieceDefinition* plain = gm.GetPieceType<NormalPiece>();
  for (const std::unique_ptr<Board>& bd : gm.boards)
    if (bd->IsFilled() && bd->Piece()->GetPieceType() == PIECETYPE::NORMAL)
      bd->ResetPiece(plain, PatternColor(bd->PT()));
  for (const Placement& p : strip.pieces) {
    Board* bd = gm.Item(p.at.X, p.at.Y);
    PieceDefinition* pd = KindNamed(gm, p.kind);
    if (!bd || !bd->IsFilled() || !pd) {
      rt::log::Error("strip {}: no {} piece can stand at [{},{}]", strip.name, p.kind, p.at.X, p.at.Y);
      return false;
    }
    bd->ResetPiece(pd, p.color);
    if (pd->Is<LineCakePiece>()) bd->Piece()->SetPieceDirection(static_cast<int32_t>(PIECE_DIRECTION::UP));
  }
  return true;
}

}  // namespace tool::strip
