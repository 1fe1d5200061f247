/*
 * Gives the store tests scratch folders, direct access to files and forked children. OpenOrFail
 * and ValueOnDisk record a failure and still return a value, since gtest's ASSERT macros work only
 * in functions that return void. ValueOnDisk uses its own SQLite connection, so it sees what was
 * committed and not what a store holds in memory.
 */
#include "store_test_support.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::path(testing::TempDir()) / "pebblo-store-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so afterwards the pattern holds the real path.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a scratch folder from " << pattern;
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form reports failure without throwing, which a destructor must not do.
  fs::remove_all(path_, ec);
}

fs::path StoreFile(const fs::path& dir) { return dir / "prefs.sqlite"; }

rt::PrefStore OpenOrFail(const fs::path& dir, rt::PrefStore::Options options) {
  auto opened = rt::PrefStore::Open(dir, std::move(options));
  if (!opened.store) {
    ADD_FAILURE() << "cannot open the store in " << dir << ": " << opened.error->message;
    return rt::PrefStore::OpenInMemory();
  }
  return std::move(*opened.store);
}

std::optional<std::string> ValueOnDisk(const fs::path& dir, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  // Without the CREATE flag a missing file is an error; a look at the disk must not make an empty
  // database.
  if (sqlite3_open_v2(StoreFile(dir).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << StoreFile(dir) << ": " << sqlite3_errmsg(db);
    // SQLite usually hands out a connection even when opening fails, and it has to be closed after
    // its message is read.
    sqlite3_close(db);
    return value;
  }
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot read " << StoreFile(dir) << ": " << sqlite3_errmsg(db);
  } else {
    // Passing the length binds a key with a NUL inside it whole.
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(select) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      // The text is fetched before its size, so the size is that of the text form: 1250 gives 4
      // bytes. An SQL NULL becomes "NULL" to tell it from a missing row.
      value = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(select, 0))) : "NULL";
    }
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return value;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << file;
}

std::vector<std::string> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  // Directory order is unspecified, and callers rely on the index.
  std::sort(names.begin(), names.end());
  return names;
}

pid_t ForkChild(const std::function<int()>& body) {
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid != 0) {
    if (pid < 0) ADD_FAILURE() << "fork failed";
    return pid;
  }
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(EXIT_FAILURE);  // the test died before the line above took effect
  // _exit skips the destructors of the caller's locals; a TempDir destroyed in the child would
  // delete the parent's folder.
  _exit(body());
}

// Exit codes are 0 to 255 and a SIGKILL gives -9, so -1000 can only mean that waiting failed.
int WaitChild(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1000;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return -1000;
}

}  // namespace test
