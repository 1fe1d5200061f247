#pragma once
/// What the preference store tests share: a scratch profile folder, a look at the file behind the
/// store's back, and a child process for the tests that need a second process.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "runtime/store/pref_store.h"

namespace test {

/// A fresh empty folder, removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// The store file inside a profile folder.
std::filesystem::path StoreFile(const std::filesystem::path& dir);

/// Opens the store in `dir`, failing the test (and answering an in-memory store) when it cannot.
rt::PrefStore OpenOrFail(const std::filesystem::path& dir, rt::PrefStore::Options options = {});

/// What the file itself holds under `key`, read with a connection of our own: the value as text, or
/// nullopt when the row is missing.
std::optional<std::string> ValueOnDisk(const std::filesystem::path& dir, const std::string& key);

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

/// The files in `dir` whose names start with `prefix`, sorted.
std::vector<std::string> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix);

/// Runs `body` in a forked child that ends with its answer as exit code, never returning into the
/// test runner. The child dies with the test process.
pid_t ForkChild(const std::function<int()>& body);
/// Waits for the child; answers its exit code, or -signal when a signal ended it.
int WaitChild(pid_t pid);

}  // namespace test
