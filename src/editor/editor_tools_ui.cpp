// The folder tools' window: the folders the tools work on, a button for each tool, the boss
// attack block of the open level, the row flip of a cell index, and what the last tool did.
#include <fmt/format.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "editor/editor_session.h"
#include "editor/editor_ui.h"

namespace Editor {
namespace {

constexpr float kWindowWidth = 760, kReportHeight = 240;
// Nine rows of nine cells, so a cell index runs from 0 to 80.
constexpr int kBoardCells = 81;

void Heading(const char* text) {
  ImGui::Spacing();
  ImGui::Separator();
  // The text goes through "%s" because a tool name is passed here too, and a percent sign in it
  // would otherwise be read as a format.
  ImGui::TextDisabled("%s", text);
}

std::string KindLabel(int type) {
  const auto kind = static_cast<BOSS_ATTACK_TYPE>(type);
  return fmt::format("{} (block {})", BossAttackName(kind), CustomSerialize::BossAttackValue(kind));
}

// Edits a text copy of the path and writes it back only in a frame where the field changed, so an
// untouched folder keeps its exact value.
void FolderField(const char* label, std::filesystem::path& folder) {
  std::string text = folder.string();
  // A negative width leaves 150 pixels free at the window's right edge for the label.
  ImGui::SetNextItemWidth(-150);
  if (ImGui::InputText(label, &text)) folder = text;
}

}  // namespace

void DrawFolderTools(EditorSession& s, bool& shown) {
  if (!shown) return;
  ImGui::SetNextWindowSize(ImVec2(kWindowWidth, 0), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x / 2, ImGui::GetIO().DisplaySize.y / 2),
                          ImGuiCond_FirstUseEver, ImVec2(0.5f, 0.5f));
  // Begin clears `shown` when the close box is clicked. It returns false when nothing of the
  // window is visible, and ImGui still needs the matching End then.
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

  Heading("Boss attack of the open level: the block its first row throws");
  // Static, so the choice outlives the frame; both buttons below use it.
  static int kind = static_cast<int>(BOSS_ATTACK_TYPE::LINE_BOMB);
  ImGui::SetNextItemWidth(220);
  if (ImGui::BeginCombo("##boss attack", KindLabel(kind).c_str())) {
    // Type 0 is not offered, and `kBossAttackTypes` is the exclusive end.
    for (int type = 1; type < kBossAttackTypes; ++type)
      if (ImGui::Selectable(KindLabel(type).c_str(), type == kind)) kind = type;
    ImGui::EndCombo();
  }
  ImGui::SameLine();
  if (ImGui::Button("Set the boss's attack")) s.SetBossAttack(false, static_cast<BOSS_ATTACK_TYPE>(kind));
  ImGui::SameLine();
  if (ImGui::Button("Set the angry boss's attack"))
    s.SetBossAttack(true, static_cast<BOSS_ATTACK_TYPE>(kind));
  if (!s.bossStatus.empty()) ImGui::TextUnformatted(s.bossStatus.c_str());

  Heading("Row flip of a cell index");
  static int index = 0;
  ImGui::SetNextItemWidth(120);
  // Column 2 of row 1 is index 2 + 9 = 11. A typed 100 becomes 80 and -1 becomes 0, so the flip
  // gets an index on the board.
  if (ImGui::InputInt("cell index (x + 9 y)", &index)) index = std::clamp(index, 0, kBoardCells - 1);
  ImGui::SameLine();
  ImGui::Text("-> %d", CustomSerialize::ConvertFlipYIndex(index));

  Heading(s.toolName.empty() ? "No tool has run yet" : s.toolName.c_str());
  // The fixed height and own scroll bars keep a long report from stretching the window. EndChild
  // is due whatever BeginChild returns.
  ImGui::BeginChild("report", ImVec2(0, kReportHeight), true, ImGuiWindowFlags_HorizontalScrollbar);
  for (const std::string& line : s.toolReport.lines) ImGui::TextUnformatted(line.c_str());
  ImGui::EndChild();
  ImGui::End();
}

}  // namespace Editor
