#pragma once
/// The JSON text form of levels and of the level set: the authoring files under Data/text/<set>/.
///
/// A level file ("split/<global level number>.txt") is the JSON object of one level, member names
/// as the field names of data/level_fields.h. `WriteLevelText` lays it out one member per line,
/// each line a tab, the quoted name, ": ", the value, a comma unless it is the last, and a line
/// feed; lists and the blocker settings stay on their member's line. Every scalar is written, and
/// only absent texts and lists are left out (an empty list is written as []).
///
/// Reading takes any JSON object, also one whose last member is followed by a comma (see
/// `WithoutDanglingComma`): an unknown member is an error, as is a value of the wrong type or
/// a number outside 32 bits; null reads as absent, and a null entry of a text list as an empty
/// text (so a cell list keeps its positions). Errors name the member and, for lists, the entry.
///
/// The set file "Data.Root.txt" is the JSON object {"gameData": {...}, "themes": [...]}; a theme
/// holds "key", "id", "name", "levels" and "episodes", an episode "key", "Index", "count",
/// "requireStarCount" and "rewardCoin". An entry of a theme's "levels" may be a text instead of an
/// object: the name of a linked level file, read through `JsonFileSystem::Read` ("split/12").
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/model.h"

namespace Data {

/// One problem found while reading: where (member, entry) and what.
/// The text position of a syntax error, counted from 1.
struct TextPosition {
  int line = 1, column = 1;
};
TextPosition PositionOf(std::string_view text, size_t byte);

struct TextProblem {
  std::string where;  ///< "panels[12]", "themes[0].levels[3]", or empty for the whole text
  std::string what;
  /// Where a syntax error stands in the text, from 1; 0 for the other problems.
  int line = 0, column = 0;
  /// "where: what", or just "what".
  std::string Text() const;
};

/// A level read from its text, or every problem found (all of them, not just the first).
using LevelTextResult = std::variant<std::unique_ptr<Level>, std::vector<TextProblem>>;
LevelTextResult ReadLevelText(std::string_view text);
/// Reads the text into `level` (which keeps fields the text does not give); the problems found.
std::vector<TextProblem> ReadLevelTextInto(std::string_view text, LevelParams& level);
/// The level's text, one member per line (see above).
std::string WriteLevelText(const LevelParams& level);

/// The set read from "Data.Root.txt" text, linked level files read through `JsonFileSystem`.
/// `levelOrigins`, when given, receives where each level came from, in set order: the linked file's
/// name ("split/3") or its place in the text ("themes[0].levels[2]").
using RootTextResult = std::variant<std::unique_ptr<Root>, std::vector<TextProblem>>;
RootTextResult ReadRootText(std::string_view text, std::vector<std::string>* levelOrigins = nullptr);
/// The set's text, levels inline.
std::string WriteRootText(const Root& root);

/// Gives every holder of the set its key by position, as the authoring writer does: "gameData",
/// "themes.0", "themes.0.levels.1", "themes.0.episodes.0".
void AssignPositionalKeys(Root& root);

/// The compact text in which the editor writes a level file: first the settings of features that
/// are switched off are reset in `lv` itself and its information texts lose their layout
/// (`RemoveInfoLayout`), then the text of `WriteLevelText` is written with the default lines of
/// switched-off features deleted. The text stays valid JSON when the last member's line goes.
std::string CompactLevelText(LevelParams& lv);

/// Removes the line breaks and tabs from the information texts embedded in `lv` (`panelInfos`,
/// `conveyorInfos`, `pawsInfos`, `puzzleInfos`). They are JSON texts, whose strings hold no raw line
/// break or tab, so what goes is layout only; a backslash followed by "n" inside a string stays.
void RemoveInfoLayout(LevelParams& lv);

/// `text` without a comma that stands, blanks aside, right before its closing brace: the form in
/// which earlier tools left a level whose last member's line they deleted. Other text is returned
/// as it is.
std::string WithoutDanglingComma(std::string_view text);

}  // namespace Data
