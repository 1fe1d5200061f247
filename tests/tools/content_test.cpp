// `pebblo-tool content` as a designer runs it: the shipped content passes, and a copy of it with a
// button's message, a translation and a text key spoilt fails, naming each.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/assets/resources.h"

namespace {

namespace fs = std::filesystem;

struct ContentRun {
  int exitCode = -1;
  std::string output;
};

/// Runs the tool's content check on the assets folder `assets` (the build's own when empty).
ContentRun Content(const fs::path& assets = {}) {
  std::string command = std::string(PEBBLO_TOOL_PROGRAM) + " content 2>&1";
  if (!assets.empty()) command = "PEBBLO_ASSETS='" + assets.string() + "' " + command;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ContentRun run;
  std::array<char, 4096> buffer{};
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) run.output += buffer.data();
  const int status = pipe ? pclose(pipe.release()) : -1;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

/// Replaces the one `from` in `file` with `to`; fails the test when `from` is not there.
void Spoil(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = Read(file);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << file << " no longer holds " << from;
  Write(file, text.replace(at, from.size(), to));
}

/// The build's assets, with the templates and the localization files copied so that a test can
/// spoil them and everything else linked; gone with the fixture.
class SpoiltContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder that the tool itself reads: the build's, or where PEBBLO_ASSETS points.
    const fs::path& built = rt::Resources::Root();
    ASSERT_TRUE(fs::is_directory(built / "templates")) << built;
    root_ = fs::temp_directory_path() / ("pebblo-content-test-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
      const fs::path name = entry.path().filename();
      if (name == "templates" || name == "Localization")
        fs::copy(entry.path(), root_ / name, fs::copy_options::recursive);
      else
        fs::create_symlink(entry.path(), root_ / name);
    }
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path root_;
};

TEST(Content, TheShippedContentResolvesEveryName) {
  const ContentRun run = Content();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(": ok"), std::string::npos) << run.output;
}

TEST_F(SpoiltContent, AnUnsentMessageAMissingTranslationAndAnUnknownKeyEachFailIt) {
  // The play overlay's coin button sends nothing.
  Spoil(root_ / "templates/overlays/PlayOverlay.yaml", "clickMessage: OnClickCoin", "clickMessage: \"\"");
  // One language lacks the title's start word.
  const fs::path portuguese = root_ / "Localization/localization_br.json";
  nlohmann::json texts = nlohmann::json::parse(Read(portuguese));
  const size_t before = texts.size();
  texts.erase(
      std::remove_if(texts.begin(), texts.end(), [](const auto& e) { return e["key"] == "title_start"; }),
      texts.end());
  ASSERT_EQ(texts.size(), before - 1);
  Write(portuguese, texts.dump());
  // The quit popup asks for a key that no language has.
  Spoil(root_ / "templates/popups/QuitPopup.yaml", "key: quit_no}", "key: quit_never}");

  const ContentRun run = Content(root_);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  for (const char* finding : {"PlayOverlayHandler: no button sends 'OnClickCoin' to it",
                              "text key 'title_start' is missing from localization_br",
                              "text key 'quit_never' is in no localization file", ": 3 problems"})
    EXPECT_NE(run.output.find(finding), std::string::npos) << finding << " in\n" << run.output;
}

}  // namespace
