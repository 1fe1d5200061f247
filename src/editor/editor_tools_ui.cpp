// The folder tools' window: the folders the tools work on, a button for each tool, what the last
// one did, and the row flip of a cell index.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "editor/editor_session.h"
#include "editor/editor_ui.h"

namespace Editor {
namespace {

constexpr float kWindowWidth = 620, kReportHeight = 260;
constexpr int kBoardCells = 81;

void Heading(const char* text) {
  ImGui::Spacing();
  ImGui::Separator();
  ImGui::TextDisabled("%s", text);
}

void FolderField(const char* label, std::filesystem::path& folder) {
  std::string text = folder.string();
  ImGui::SetNextItemWidth(-150);
  if (ImGui::InputText(label, &text)) folder = text;
}

}  // namespace

void DrawFolderTools(EditorSession& s, bool& shown) {
  if (!shown) return;
  ImGui::SetNextWindowSize(ImVec2(kWindowWidth, 0), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x / 2, ImGui::GetIO().DisplaySize.y / 2),
                          ImGuiCond_FirstUseEver, ImVec2(0.5f, 0.5f));
  if (!ImGui::Begin("Folder tools", &shown, ImGuiWindowFlags_NoCollapse)) {
    ImGui::End();
    return;
  }
  ImGui::TextWrapped(
      "Each tool rewrites whole folders of level files. Missing or unreadable files are skipped, "
      "a missing output folder is made, and every file is reported.");
  FolderField("set A levels", s.toolPaths.setA);
  FolderField("set B levels", s.toolPaths.setB);
  FolderField("converted levels", s.toolPaths.convert);
  ImGui::SetNextItemWidth(120);
  if (ImGui::InputInt("level files 1 to", &s.toolFileCount)) s.toolFileCount = std::max(0, s.toolFileCount);

  Heading("Set A to set B");
  if (ImGui::Button("Migrate the set-A levels to set B")) s.RunDataMigration();
  Heading("Level data finder (set A to the converted folder)");
  if (ImGui::Button(kConvertorLabel)) s.RunConvertor();
  ImGui::SameLine();
  if (ImGui::Button(kFinderIndexLabel)) s.RunFinderIndexNum();
  ImGui::SameLine();
  if (ImGui::Button(kFinderHardProbabilityLabel)) s.RunFinderHardProbability();

  Heading("Row flip of a cell index");
  static int index = 0;
  ImGui::SetNextItemWidth(120);
  if (ImGui::InputInt("cell index (x + 9 y)", &index)) index = std::clamp(index, 0, kBoardCells - 1);
  ImGui::SameLine();
  ImGui::Text("-> %d", CustomSerialize::ConvertFlipYIndex(index));

  Heading(s.toolName.empty() ? "No tool has run yet" : s.toolName.c_str());
  ImGui::BeginChild("report", ImVec2(0, kReportHeight), true, ImGuiWindowFlags_HorizontalScrollbar);
  for (const std::string& line : s.toolReport.lines) ImGui::TextUnformatted(line.c_str());
  ImGui::EndChild();
  ImGui::End();
}

}  // namespace Editor
