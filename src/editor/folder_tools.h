#pragma once
/// The editor's folder tools, which rewrite whole folders of level files: the migration of the
/// levels of set A that set B numbers differently (`DataMigration`), and the piece-code converter
/// and the two finders of `LevelDataFinder`.
///
/// Each tool runs to its end in one call and answers what it did, line by line, as it also logs it.
/// A level file that is missing or does not read is logged and skipped; a missing output folder is
/// made; a file that cannot be written is logged as not written and counted as failed, never as
/// done. Written files replace the old ones whole, through a temporary file.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/model.h"

namespace Editor {

/// What a folder tool did.
struct ToolReport {
  std::vector<std::string> lines;
  int written = 0, skipped = 0, failed = 0;
  /// A line of the tool's work; logged as information.
  void Note(std::string line);
  /// A file skipped or not written; logged as a warning.
  void Problem(std::string line);
  /// The tool did not run: "<tool> NOT run: <reason>", a warning and the last line.
  void Refuse(const std::string& tool, const std::string& reason);
  /// "<tool>: N written, N skipped, N failed", noted as the last line.
  void Close(const std::string& tool);
};

/// The levels of set A that the migration copies, and the set-B numbers they are placed among.
inline constexpr std::array kMigrationListA{16,  31,  61,  76,  91,  106, 136, 156,
                                            216, 236, 256, 296, 336, 376, 416, 456};
inline constexpr std::array kMigrationListB{16,  32,  48,  64,  80,  96,  112, 128, 144, 165, 186, 207,
                                            228, 249, 270, 291, 312, 333, 354, 375, 396, 417, 438, 459};

/// The set-B number of set-A level `a`: a + j for the first position j of list B with a + j < B[j];
/// none when no position qualifies (456).
std::optional<int> MigrationTarget(int a);

/// Copies each level of list A from `fromFolder` to its set-B number in `toFolder`, in the compact
/// text, logging "<source> -> <destination>" for each file written. A number without a set-B place
/// is not copied. Refuses, writing nothing, when `toFolder` is `fromFolder` itself (its copies would
/// overwrite the levels still to be read) or `kept`, the folder the editor has open.
ToolReport DataMigration(const std::filesystem::path& fromFolder, const std::filesystem::path& toFolder,
                         const std::filesystem::path& kept = {});

/// Whether `a` and `b` name one folder, however they are spelt (a trailing slash, "..", a link).
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

/// The folders the tools work on by default, for the level folder `levels` ("<root>/A/split"):
/// set B is "<root>/B/split" and the converter writes to "<root>/Convert/A/split". When `levels` is
/// itself set B ("<root>/B/split"), set A is "<root>/A/split" beside it; the migration then refuses
/// to write into the open folder until another set B is given. A folder of any other layout
/// ("~/levels") gives set A alone: set B and the converted folder stay empty, and the tools that
/// would write there refuse until the designer chooses them.
struct FolderToolPaths {
  std::filesystem::path setA, setB, convert;
};
FolderToolPaths DefaultFolderToolPaths(const std::filesystem::path& levels);

/// The index converter and finders over the level files 1..`FileCnt` of `fromTextPath`.
class LevelDataFinder {
 public:
  std::filesystem::path toTextPath, fromTextPath;
  /// The number of level files to process.
  int FileCnt = 0;
  std::map<int, int> IntegrationIndex_Piece, IntegrationIndex_Panel;

  /// Fills the piece conversion (`SetIntegrationIdx_Piece`); the panel conversion stays empty.
  LevelDataFinder(std::filesystem::path from, std::filesystem::path to, int fileCount);
  void SetIntegrationIdx_Piece();

  /// "Chg Lavacake_indexchg_Level Data ": each level whose lava cake makes a piece of an old code
  /// gets the new code and is written to `toTextPath` under its number. Refuses, writing nothing,
  /// when `toTextPath` is `fromTextPath`.
  ToolReport Convertor();
  /// The text the converter writes: the full text of `lv` without the layout of its records
  /// (`CustomSerialize::FixedDataFormatUpdate`).
  static std::string FixedDataFormatUpdate(const Data::LevelParams& lv);
  /// Converts `levels.blockSpreaderGeneratePiece`; false, with a log line, when its code has no
  /// conversion.
  bool ChgIntegrationIndex(Data::LevelParams& levels, int Cnt, ToolReport& report);
  /// "Finder_index_Level Data ": writes "Finder_Index :" and each level's `Index` followed by " , "
  /// to "Finder_Index.txt" in `toTextPath`. A level's `Index` is a run-time number, so it lists 0s.
  ToolReport Finder_IndexNum();
  /// "Finder_HardProbability Data ": logs each level without `hardProbability`; writes nothing.
  ToolReport Finder_SetEmptyHardProbability();
  bool SetHardProbability(const Data::LevelParams& level, int n, ToolReport& report);

 private:
  std::unique_ptr<Data::Level> Read(int n, ToolReport& report) const;
  /// Refuses `tool` in `report` when no converted folder is chosen.
  bool HasNoOutput(const char* tool, ToolReport& report) const;
};

/// The button labels of the finder's tools, in their order.
inline constexpr const char* kConvertorLabel = "Chg Lavacake_indexchg_Level Data ";
inline constexpr const char* kFinderIndexLabel = "Finder_index_Level Data ";
inline constexpr const char* kFinderHardProbabilityLabel = "Finder_HardProbability Data ";

}  // namespace Editor
