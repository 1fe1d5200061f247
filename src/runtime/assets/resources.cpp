/*
 * Turns resource names into files below one root folder and keeps the parsed ones in memory. A
 * name passes IsSafeName, then Resolve joins it to the root and checks the disk, then ReadText
 * takes the bytes and LoadValue parses them. The root, the parsed values and the names that failed
 * live in one shared State, so a change of root also has to drop what was read from the old one.
 */
#include "runtime/assets/resources.h"

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "runtime/assets/value_io.h"
#include "runtime/core/log.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

struct State {
  std::optional<fs::path> root;
  std::map<std::string, std::unique_ptr<Value>, std::less<>> cache;
  std::map<std::string, bool, std::less<>> failed;  // reported once
};

State& S() {
  static State s;
  return s;
}

// Where an installed program's assets lie from its own folder: <prefix>/bin/pebblo reads
// <prefix>/share/pebblo (the install rules put them there), wherever it is started from.
constexpr const char* kInstalledAssets = "../share/pebblo";

// An empty variable counts as unset. A program at /opt/p/bin/pebblo gives /opt/p/share/pebblo when
// that folder exists, while build/dev/src/pebblo gives build/dev/assets. When the link cannot be
// read, the answer is relative to the working directory.
fs::path DefaultRoot() {
  if (const char* env = std::getenv("PEBBLO_ASSETS"); env && *env) return fs::path(env);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::path("assets");
  fs::path installed = (exe.parent_path() / kInstalledAssets).lexically_normal();
  if (fs::is_directory(installed, ec)) return installed;
  // build/<preset>/src/pebblo and build/<preset>/tools/pebblo-tool both sit one folder below.
  return exe.parent_path().parent_path() / "assets";
}

}  // namespace

const fs::path& Resources::Root() {
  auto& s = S();
  if (!s.root) s.root = DefaultRoot();
  return *s.root;
}

void Resources::SetRoot(fs::path root) {
  S().root = std::move(root);
  ClearCache();
}

bool Resources::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // Runs once more when start equals the size, so that the empty step after a trailing slash is
  // seen: for "a/" start becomes 2, the step is empty and the name is refused.
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    std::string_view step = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
    if (step.empty() || step == "." || step == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view name) {
  if (!IsSafeName(name)) return std::nullopt;
  fs::path p = Root() / fs::path(std::string(name));
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  return p;
}

bool Resources::Exists(std::string_view name) { return Resolve(name).has_value(); }

std::optional<std::string> Resources::ReadText(std::string_view name) {
  auto p = Resolve(name);
  if (!p) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The pointer stays valid until ClearCache or SetRoot destroys the values, so callers must not
// hold it across either.
const Value* Resources::LoadValue(std::string_view name) {
  auto& s = S();
  if (auto it = s.cache.find(name); it != s.cache.end()) return it->second.get();
  // A name that failed is not tried again before ClearCache, even if its file has appeared since.
  if (s.failed.count(name)) return nullptr;
  auto text = ReadText(name);
  if (!text) {
    log::Error("{}: no such resource{}", name, IsSafeName(name) ? "" : " (the name is not allowed)");
    s.failed.emplace(std::string(name), true);
    return nullptr;
  }
  bool json = name.size() >= 5 && name.substr(name.size() - 5) == ".json";
  ParseResult r = json ? ParseJson(*text, std::string(name)) : ParseYaml(*text, std::string(name));
  if (!r.value) {
    log::Error("{}", r.error);
    s.failed.emplace(std::string(name), true);
    return nullptr;
  }
  auto owned = std::make_unique<Value>(std::move(*r.value));
  const Value* raw = owned.get();
  s.cache.emplace(std::string(name), std::move(owned));
  return raw;
}

void Resources::ClearCache() {
  S().cache.clear();
  S().failed.clear();
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
  std::vector<std::string> out;
  if (!IsSafeName(folder)) return out;
  std::error_code ec;
  // A folder that cannot be opened sets ec and gives a loop with no steps, so the answer is an
  // empty list.
  for (const auto& e : fs::directory_iterator(Root() / std::string(folder), ec)) {
    if (!e.is_regular_file()) continue;
    std::string file = e.path().filename().string();
    // The strict comparison drops a file whose whole name is the extension, which would give an
    // empty name.
    if (file.size() > extension.size() && file.ends_with(extension))
      out.push_back(file.substr(0, file.size() - extension.size()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace rt
