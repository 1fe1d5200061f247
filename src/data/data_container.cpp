/*
 * Keeps the level set in play, together with the postfix that selects it, in one process-wide
 * state. `Data` loads on first use through `LoadBinary`, which reads the packaged resource,
 * decodes it and swaps the record pool's holders; `Reload` does the same for a changed postfix and
 * goes back on failure. A set that is replaced is kept in a retired list until `Reset`, so
 * pointers into it stay valid. `Load`, `Save` and `SaveBinary` serve authoring and leave the held
 * set alone.
 */
#include "data/data_container.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "data/data_builder.h"
#include "data/json_file_system.h"
#include "data/level_json.h"
#include "platform/analytics/cloud_analytics_helper.h"
#include "platform/analytics/zepta_helper.h"
#include "runtime/assets/resources.h"
#include "runtime/core/log.h"

namespace {

using Set = ::Data::Root;
using Container = DataContainer<Set>;

constexpr std::string_view kTypeName = "Data.Root";
constexpr std::string_view kDefaultSet = "MASTER";

struct State {
  std::unique_ptr<Set> instance;
  std::optional<std::string> postfix;
  /// The postfix that `instance` was loaded under, to go back to when a reload fails.
  std::optional<std::string> instancePostfix;
  /// Sets that a reload replaced: screens may still hold their levels.
  std::vector<std::unique_ptr<Set>> retired;
};

// Built on the first call, so code that runs during static initialization may use it too. No lock
// guards it: callers must not run these methods at the same time.
State& S() {
  static State state;
  return state;
}

void EnsureFileSystem() {
  // A file system installed earlier, for example by a test, is left in place.
  if (!Data::JsonFileSystem::HasVaileFileSystem())
    Data::JsonFileSystem::SetFileSystem(std::make_shared<Data::ResourceFileSystem>());
}

double SecondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string ResourceName() {
  const auto& pf = S().postfix;
  // An empty postfix counts as none, which avoids a doubled dot: "C" gives "Data.Root.C.bin", and
  // both empty and unset give "Data.Root.bin".
  if (!pf || pf->empty()) return std::string(kTypeName) + ".bin";
  return std::string(kTypeName) + "." + *pf + ".bin";
}

// For log texts, where an unset postfix and an empty one may look the same.
std::string PostfixText() { return S().postfix.value_or(""); }

}  // namespace

Set* Container::Data() {
  if (S().instance) return S().instance.get();
  S().instance = LoadBinary();
  // An unset postfix also compares unequal to the default, so a failed "Data.Root.bin" falls back
  // as well. When the default itself failed, a second try is spared.
  if (!S().instance && S().postfix != kDefaultSet) {
    rt::log::Error("The level set \"{}\" could not be loaded; the {} set is used", PostfixText(),
                   kDefaultSet);
    SetPostfix(kDefaultSet);
    S().instance = LoadBinary();
  }
  if (!S().instance) {
    rt::log::Error("No level set could be loaded: {} is missing or damaged", ResourceName());
    return nullptr;
  }
  // Recorded after the fallback, so it names the set that was really loaded, not the one first
  // asked for.
  S().instancePostfix = S().postfix;
  return S().instance.get();
}

void Container::SetPostfix(std::string_view pf) {
  rt::log::Info("DataContainer.SetPostfix : {}", pf);
  // `pf` must not be a view of the stored postfix, because this assignment would leave it dangling
  // for the lines below. `Reload` passes a view of `instancePostfix`, which is a separate string.
  S().postfix = std::string(pf);
  // In front of `::` the name `Data` finds the namespace, as functions are ignored in that lookup;
  // the static method `Data` does not get in the way.
  Data::ResourceFileSystem::subPath = std::string(pf);
  // The analytics name their events' version by the set in play.
  ZEPTAHelper::SetPrefix("." + std::string(pf));
  CloudAnalyticsHelper::SetPrefix("." + std::string(pf));
}

const std::optional<std::string>& Container::GetPostfix() { return S().postfix; }

bool Container::Reload() {
  // Loaded into a local first, so the held set is untouched until success is certain.
  std::unique_ptr<Set> loaded = LoadBinary();
  if (!loaded) {
    rt::log::Error("The level set \"{}\" could not be loaded; the set in play is kept", PostfixText());
    // The variant rules and analytics must go on naming the set that is in play.
    if (S().instancePostfix != S().postfix) {
      if (S().instancePostfix) {
        SetPostfix(*S().instancePostfix);
      } else {
        // The set in play was loaded with no postfix, and `SetPostfix` can store an empty one but
        // not none, so both settings are cleared directly.
        S().postfix.reset();
        Data::ResourceFileSystem::subPath.reset();
      }
    }
    return false;
  }
  // Moving the pointer does not move the set, so addresses of its levels remain good.
  if (S().instance) S().retired.push_back(std::move(S().instance));
  S().instance = std::move(loaded);
  S().instancePostfix = S().postfix;
  return true;
}

std::unique_ptr<Set> Container::LoadBinary() {
  EnsureFileSystem();
  // The holders of the set in play are kept aside, and come back if this load fails.
  std::vector<Data::ContextHolderBase*> previous;
  // `previous` is empty, so this leaves the pool empty for the holders that decoding registers.
  // The second swap, on failure, brings the old ones back; on success the list of plain pointers
  // is dropped, which frees no holder.
  Data::ContextPool::Swap(previous);
  auto t0 = std::chrono::steady_clock::now();
  const std::string name = ResourceName();
  std::unique_ptr<Set> result;
  if (std::optional<std::string> bytes = rt::Resources::ReadText(name); !bytes) {
    rt::log::Error("The level set resource {} is missing", name);
  } else {
    auto decoded = Data::DataBuilder::DecodeRoot(*bytes);
    if (auto* set = std::get_if<std::unique_ptr<Set>>(&decoded)) {
      result = std::move(*set);
    } else {
      rt::log::Error("The level set resource {} cannot be decoded: {}", name, std::get<std::string>(decoded));
    }
  }
  if (!result) Data::ContextPool::Swap(previous);
  // Logged on failure as well, so this line alone does not show that a set was loaded.
  rt::log::Info("{}.{} Binary Loading done - {}", kTypeName, PostfixText(), SecondsSince(t0));
  return result;
}

// The caller owns the result, and the held set is not replaced; `Install` does that. A missing
// text gives an empty set, while a text with problems gives null after each problem is logged.
std::unique_ptr<Set> Container::Load() {
  EnsureFileSystem();
  Data::ContextPoolAdapter::Reset();
  auto t0 = std::chrono::steady_clock::now();
  std::optional<std::string> text = Data::JsonFileSystem::Read(kTypeName);
  if (!text) {
    rt::log::Warning("{}.txt not found {}.Load() Fail, Making empty one", kTypeName, kTypeName);
    return std::make_unique<Set>();
  }
  auto read = Data::ReadRootText(*text);
  std::unique_ptr<Set> result;
  if (auto* set = std::get_if<std::unique_ptr<Set>>(&read)) {
    result = std::move(*set);
  } else {
    for (const auto& p : std::get<std::vector<Data::TextProblem>>(read)) {
      // Without a positive line number there is no position to print, so the problem's own text is
      // logged.
      if (p.line > 0) {
        rt::log::Error("JsonError : {}  on {}.txt Line:{}  Col:{}", p.what, kTypeName, p.line, p.column);
      } else {
        rt::log::Error("JsonError : {}  on {}.txt", p.Text(), kTypeName);
      }
    }
  }
  rt::log::Info("{} Loading done - {}", kTypeName, SecondsSince(t0));
  return result;
}

void Container::Save(Set* target) {
  if (!target) {
    rt::log::Error("{} Saving: no set to save", kTypeName);
    return;
  }
  rt::log::Info("{} Saving", kTypeName);
  EnsureFileSystem();
  // The keys name the holders' places in the set as it is written.
  Data::AssignPositionalKeys(*target);
  Data::JsonFileSystem::Write(kTypeName, Data::WriteRootText(*target));
}

bool Container::SaveBinary(const Set* target) {
  if (!target) {
    rt::log::Error("{}.{} Saving: no set to save", kTypeName, PostfixText());
    return false;
  }
  rt::log::Info("{}.{} Saving", kTypeName, PostfixText());
  const auto& pf = S().postfix;
  std::string file = !pf || pf->empty() ? std::string(kTypeName) + ".bin.bytes"
                                        : std::string(kTypeName) + "." + *pf + ".bin.bytes";
  std::filesystem::path folder = Data::ResourceFileSystem::DataPath() / "Data" / "Resources";
  std::error_code ec;
  // The result is not examined here: without the folder the stream below fails to open, and that
  // is reported.
  std::filesystem::create_directories(folder, ec);
  // Written beside and then moved over, so that a failed write leaves the old file whole.
  std::filesystem::path path = folder / file, part = folder / (file + ".part");
  {
    // The enclosing block closes the file before the rename, which Windows can refuse for an open
    // file.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << Data::DataBuilder::Encode(*target, Data::DataBuilder::Zeros::Written);
    // Flushing brings out errors that buffering would hide until the destructor. A failed open
    // ends here too, as the stream stays in its failed state.
    if (!out.flush()) {
      rt::log::Error("{} could not be written", path.string());
      std::filesystem::remove(part, ec);
      return false;
    }
  }
  std::filesystem::rename(part, path, ec);
  if (ec) {
    rt::log::Error("{} could not be written: {}", path.string(), ec.message());
    return false;
  }
  rt::log::Info("{} Saving Done", file);
  return true;
}

void Container::LoadBinaryFromFile(const std::filesystem::path& fn) {
  EnsureFileSystem();
  rt::log::Info("start loading down loaded file : {}", fn.string());
  std::error_code ec;
  // With an error code the test does not throw, and a folder of that name is refused like a
  // missing file.
  if (!std::filesystem::is_regular_file(fn, ec)) {
    rt::log::Error("File not Exist : {}", fn.string());
    return;
  }
  rt::log::Info("File Exist : {}", fn.string());
  Data::ContextPoolAdapter::Reset();
  auto t0 = std::chrono::steady_clock::now();
  std::ifstream in(fn, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  rt::log::Info("Download Binary Loading done - {}", SecondsSince(t0));
  // Not decoded: the next `Data()` loads the packaged set again.
  if (S().instance) S().retired.push_back(std::move(S().instance));
}

// Takes ownership. After a null `set` the next `Data()` loads from the package again.
void Container::Install(std::unique_ptr<Set> set) {
  if (S().instance) S().retired.push_back(std::move(S().instance));
  S().instance = std::move(set);
  S().instancePostfix = S().postfix;
}

// Frees the held set and the retired ones, so pointers into them must be given up before. The next
// load installs a file system again.
void Container::Reset() {
  S().instance.reset();
  S().retired.clear();
  S().postfix.reset();
  S().instancePostfix.reset();
  Data::ResourceFileSystem::subPath.reset();
  Data::JsonFileSystem::SetFileSystem(nullptr);
  Data::ContextPool::Reset();
}
