/*
 * Runs the data and config folder lookups over one table of XDG values. For each case HOME and the
 * XDG variable are pointed into a scratch folder, so the fallbacks land there too and the user's
 * own folders stay untouched. The old environment returns when the case ends.
 */
#include "runtime/store/user_dirs.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "store_test_support.h"

namespace {

namespace fs = std::filesystem;

/// Sets an environment variable for the test's life and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copies the text, because a later setenv may invalidate the pointer from getenv. If the
    // variable was unset, old_ stays empty and the destructor unsets it again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct Case {
  const char* name;
  const char* xdgValue;  // "@" stands for the scratch folder's "xdg"; nullptr unsets
  const char* expectedUnderScratch;
};

TEST(UserDirs, FollowTheXdgVariablesWithTheirFallbacks) {
  const std::vector<Case> dataCases = {
      {"set", "@", "xdg/pebblo-match"},
      {"unset", nullptr, "home/.local/share/pebblo-match"},
      {"empty", "", "home/.local/share/pebblo-match"},
      {"relative, so ignored", "relative/dir", "home/.local/share/pebblo-match"},
  };
  for (bool config : {false, true}) {
    for (const Case& c : dataCases) {
      SCOPED_TRACE(std::string(config ? "config, " : "data, ") + c.name);
      test::TempDir scratch;
      std::string xdg = (scratch / "xdg").string();
      ScopedEnv home("HOME", (scratch / "home").c_str());
      const char* variable = config ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME";
      ScopedEnv env(variable, c.xdgValue && std::string(c.xdgValue) == "@" ? xdg.c_str() : c.xdgValue);
      std::string expected = c.expectedUnderScratch;
      // The table is written for data. For config only the fallback differs: "xdg/pebblo-match"
      // stays as it is.
      if (config && expected.starts_with("home/.local/share")) expected = "home/.config/pebblo-match";
      auto dir = config ? rt::DefaultConfigDir("pebblo-match") : rt::DefaultDataDir("pebblo-match");
      ASSERT_TRUE(dir);
      EXPECT_EQ(*dir, scratch / expected);
      // The lookup also creates the folder, with its missing parents.
      EXPECT_TRUE(fs::is_directory(*dir));
      // Only the owner has access: mode 0700.
      EXPECT_EQ(fs::status(*dir).permissions() & fs::perms::all, fs::perms::owner_all);
    }
  }
}

}  // namespace
