// Writing pictures: a write that fails leaves nothing behind and spoils nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/draw/png_file.h"
#include "runtime/draw/texture_store.h"
#include "support/expect_errors.h"

namespace {

namespace fs = std::filesystem;

TEST(SavePng, WritesAFileWhoseHeaderTellsItsSize) {
  // The process id keeps test runs going at the same time out of each other's folder, and the
  // count of entries below needs a folder that nobody else writes to.
  fs::path dir = fs::temp_directory_path() / ("pebblo-png-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string path = (dir / "a.png").string();
  ASSERT_TRUE(rt::SavePng(path, 3, 2, std::vector<uint8_t>(3 * 2 * 4, 200)));
  std::string why;
  EXPECT_EQ(rt::draw::ReadPngSize(path, &why), glm::ivec2(3, 2));
  // One entry is the picture itself. A temporary file left beside it after a successful write
  // would make this two.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

TEST(SavePng, AFailedWriteLeavesNoHalfFileAndTouchesNothing) {
  fs::path dir = fs::temp_directory_path() / ("pebblo-png-fail-" + std::to_string(getpid()));
  fs::create_directories(dir / "taken" / "inside");  // a non-empty folder where the file should go
  std::vector<uint8_t> px(4 * 4 * 4, 255);
  {
    test::ExpectErrors errors;
    // Three different reasons to fail: a non-empty folder stands at the target path, the parent
    // folder does not exist, and 7 bytes are given where 4 x 4 pixels need 64.
    EXPECT_FALSE(rt::SavePng((dir / "taken").string(), 4, 4, px));
    EXPECT_FALSE(rt::SavePng((dir / "missing" / "b.png").string(), 4, 4, px));
    EXPECT_FALSE(rt::SavePng((dir / "c.png").string(), 4, 4, std::vector<uint8_t>(7)));
    EXPECT_EQ(errors.Errors().size(), 3u);
    EXPECT_TRUE(errors.Saw("taken"));
  }
  // Only the folder that was there is left: no temporary file, no partial picture.
  std::vector<std::string> left;
  for (auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"taken"});
  EXPECT_TRUE(fs::is_directory(dir / "taken" / "inside"));
  fs::remove_all(dir);
}

TEST(PngHeader, RejectsWhatIsNoPng) {
  fs::path path = fs::temp_directory_path() / ("pebblo-notpng-" + std::to_string(getpid()));
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read back.
  std::ofstream(path) << "GIF89a, or anything else that is long enough to read";
  std::string why;
  EXPECT_EQ(rt::draw::ReadPngSize(path.string(), &why), std::nullopt);
  EXPECT_EQ(why, "is not a PNG file");
  // The same string is passed again, so this call must replace the reason left by the one before.
  EXPECT_EQ(rt::draw::ReadPngSize(path.string() + "-missing", &why), std::nullopt);
  EXPECT_EQ(why, "cannot be opened");
  fs::remove(path);
}

}  // namespace
