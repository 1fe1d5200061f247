/*
 * Writes a settings file, reads it back field by field, then deletes it and reads the same path
 * again. The second read shows that an absent file is no failure but yields the defaults.
 */
#include "platform/service_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

TEST(ServiceSettings, TheSettingsFileNamesTheServersAndTheKey) {
  // The process number in the name keeps test runs at the same time from sharing a file.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("settings-" + std::to_string(::getpid()));
  // The unnamed stream closes at the end of this statement, so the text is on disk before ReadFile
  // opens it. The log-server line checks that outer spaces and quotes are stripped.
  std::ofstream(file) << "# our servers\n"
                         "country = KR\n"
                         "control-centre = https://cc.example.org\n"
                         "  log-server=\"https://log.example.org/\"  \n"
                         "server-time = http://time.example.org\n"
                         "android-store = https://apps.example.org\n"
                         "phone-store = https://lookup.example.org\n"
                         "; cipher-key = commented-out\n"
                         "cipher-key = 0123456789abcdef\n";
  Kestrune::ServiceSettings s = Kestrune::ServiceSettings::ReadFile(file);
  EXPECT_EQ(s.controlCentre, "https://cc.example.org");
  EXPECT_EQ(s.logServer, "https://log.example.org/");
  // The file does not name this one, so it stays empty.
  EXPECT_EQ(s.logServer2, "");
  EXPECT_EQ(s.serverTime, "http://time.example.org");
  EXPECT_EQ(s.androidStore, "https://apps.example.org");
  EXPECT_EQ(s.phoneStore, "https://lookup.example.org");
  EXPECT_EQ(s.cipherKey, "0123456789abcdef");
  std::filesystem::remove(file);

  Kestrune::ServiceSettings none = Kestrune::ServiceSettings::ReadFile(file);
  EXPECT_EQ(none.controlCentre, "");
  EXPECT_EQ(none.serverTime, "") << "out of the box nothing is sent";
  EXPECT_EQ(none.cipherKey, Kestrune::ServiceSettings::kDefaultCipherKey);
}

}  // namespace
