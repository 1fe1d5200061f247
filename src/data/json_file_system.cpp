/*
 * Routes text and record access through one installed file system, and supplies the game's own,
 * which reads authoring files from disk and keeps records in the preferences. Each forwarding call
 * gets its target from `Require`, which logs when none is installed, and the call then does
 * nothing or returns an empty answer. The installed object and the data path live in
 * function-local statics, built on first use.
 */
#include "data/json_file_system.h"

#include <fstream>
#include <sstream>

#include "runtime/assets/resources.h"
#include "runtime/core/log.h"
#include "runtime/store/prefs.h"

namespace Data {
namespace {

std::shared_ptr<IJsonFileSystem>& fsInterface() {
  static std::shared_ptr<IJsonFileSystem> fs;
  return fs;
}

std::optional<std::filesystem::path>& DataPathSetting() {
  static std::optional<std::filesystem::path> path;
  return path;
}

// `what` is the name of the calling method, for the log. The pointer is borrowed and may be null,
// so callers test it.
IJsonFileSystem* Require(std::string_view what) {
  if (!fsInterface()) rt::log::Error("JsonFileSystem.{}: no file system is installed", what);
  return fsInterface().get();
}

}  // namespace

bool JsonFileSystem::HasVaileFileSystem() { return fsInterface() != nullptr; }

void JsonFileSystem::SetFileSystem(std::shared_ptr<IJsonFileSystem> newFS) {
  fsInterface() = std::move(newFS);
}

std::optional<std::string> JsonFileSystem::Read(std::string_view path) {
  auto* fs = Require("Read");
  return fs ? fs->Read(path) : std::nullopt;
}

void JsonFileSystem::Write(std::string_view path, std::string_view content) {
  if (auto* fs = Require("Write")) fs->Write(path, content);
}

// An empty answer can mean no stored record or no installed file system; the log tells the two
// apart.
std::string JsonFileSystem::LoadContext(std::string_view key) {
  auto* fs = Require("LoadContext");
  return fs ? fs->LoadContext(key) : std::string{};
}

void JsonFileSystem::SaveContext(std::string_view key, std::string_view content) {
  if (auto* fs = Require("SaveContext")) fs->SaveContext(key, content);
}

std::filesystem::path ResourceFileSystem::DataPath() {
  // Looked up on each call, so a path set later takes effect at once.
  return DataPathSetting() ? *DataPathSetting() : rt::Resources::Root();
}

void ResourceFileSystem::SetDataPath(std::optional<std::filesystem::path> path) {
  DataPathSetting() = std::move(path);
}

std::optional<std::string> ResourceFileSystem::Read(std::string_view path) {
  // With `subPath` "C", the name "Data.Root" becomes "Data/text/C/Data.Root.txt"; with an unset or
  // empty one it becomes "Data/text/Data.Root.txt".
  std::string folder = subPath && !subPath->empty() ? "Data/text/" + *subPath + "/" : "Data/text/";
  std::string name = folder + std::string(path) + ".txt";
  // The postfix comes from settings: it must not lead out of the data folder.
  if (!rt::Resources::IsSafeName(name)) {
    rt::log::Error("ResourceFileSystem.Read refuses the name {}", name);
    return std::nullopt;
  }
  std::ifstream in(DataPath() / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void ResourceFileSystem::Write(std::string_view path, std::string_view) {
  rt::log::Error("ResourceFileSystem.Write is not implemented while writing {}", path);
}

// The key is used as it is, without `subPath`, so changing the postfix does not change which
// record is found.
std::string ResourceFileSystem::LoadContext(std::string_view key) { return rt::Prefs::Get().GetString(key); }

void ResourceFileSystem::SaveContext(std::string_view key, std::string_view content) {
  rt::Prefs::Get().SetString(key, content);
}

}  // namespace Data
