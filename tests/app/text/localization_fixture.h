#pragma once
// A throw-away assets folder for the text tables, on a fresh engine.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/assets/resources.h"
#include "support/engine_fixture.h"

namespace test {

class TextAssetsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = std::filesystem::temp_directory_path() / ("pebblo-text-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "Localization");
    oldRoot_ = rt::Resources::Root();
    rt::Resources::SetRoot(root_);
  }
  void TearDown() override {
    EngineTest::TearDown();
    rt::Resources::SetRoot(oldRoot_);
    std::filesystem::remove_all(root_);
  }
  /// Writes `Localization/<name>` and drops what the resources remember of it.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "Localization" / name, std::ios::binary) << text;
    rt::Resources::ClearCache();
  }

 private:
  std::filesystem::path root_, oldRoot_;
};

}  // namespace test
