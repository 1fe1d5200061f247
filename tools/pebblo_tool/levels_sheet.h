#pragma once
/// Contact sheets of the level set: pages of small boards, each as the play screen shows the level
/// when it starts (its goal panel with the moves and the goal icons, and the board), with the
/// level's number under it. A designer looks over a page to see shapes that repeat, boards that
/// look like noise and neighbours that are too alike.
///
/// Every board is drawn by the real play screen through the software renderer, with the game's own
/// sprites, and shrunk into its place on the page; the play screen is seeded from the level's
/// number, so a page comes out the same every time.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tool::sheet {

/// How a page is laid out: `columns` boards a row, `rows` rows, so a page holds `columns * rows`.
struct Layout {
  int columns = 10;
  int rows = 6;
  int PerPage() const { return columns * rows; }
};

/// The size of a full page in pixels, as `DrawPage` writes it; a last page that is not full is as
/// tall as the rows it uses.
int PageWidth(const Layout& layout);
int PageHeight(const Layout& layout);

/// The file of the page that begins with level `first` and ends with `last`, in `folder`:
/// "levels-001-060.png".
std::filesystem::path PageFile(const std::filesystem::path& folder, int first, int last);

/// The levels `first` .. `last` (at most one page of them) drawn as one page into `file`; the
/// picture is written whole or not at all. False, after an error line, when a level is missing,
/// the screen logged an error while drawing, or the file cannot be written.
bool DrawPage(int first, int last, const Layout& layout, const std::filesystem::path& file);

}  // namespace tool::sheet
