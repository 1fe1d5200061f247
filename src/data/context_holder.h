#pragma once
/// `ContextHolder<T>`: the base of every object of the level set that keeps a progress record
/// (`Data::GameData`, `Theme`, `Episode`, `Level`), T being its record (data/records.h).
///
/// The record is loaded on the first `record()` and cached; it is written through: whoever changes
/// a member calls `SaveContext()` at once. There is no dirty tracking and no deferred write of our
/// own (the preference store commits at the end of the frame). The store key is the holder's `key`
/// field as the level set gives it, a path of positions such as "themes.0.levels.1": so all level
/// sets share one progress, and reordering levels moves it.
///
/// Every holder registers in `ContextPool` while it lives. The level-set loader resets the pool
/// before each load, so the pool holds the holders of the current set only.
///
/// Holders are neither copied nor moved: the pool and the set's links point at them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/json_file_system.h"
#include "data/record_text.h"
#include "runtime/core/log.h"

namespace Data {

class ContextHolderBase {
 public:
  ContextHolderBase(const ContextHolderBase&) = delete;
  ContextHolderBase& operator=(const ContextHolderBase&) = delete;
  /// Leaves the pool.
  virtual ~ContextHolderBase();

  /// The holder's key; nullopt when the set gives none.
  const std::optional<std::string>& GetKey() const { return *key_; }
  /// Loads the record into the cache (replacing what was cached). Answers false when nothing is
  /// stored (or what is stored is unreadable, which is logged): the record is then a fresh one.
  /// With no key it warns "ContextHolder key is null for Type : " + the record's type, caches a
  /// fresh record and answers true.
  virtual bool LoadContext() = 0;
  /// Stores the cached record; does nothing when none is cached. With no key the save is skipped
  /// and an error logged, so that keyless holders never overwrite one shared entry.
  virtual void SaveContext() = 0;

 protected:
  /// `key` is the derived class's key field; it must outlive the holder (it is a member).
  explicit ContextHolderBase(const std::optional<std::string>* key);

 private:
  const std::optional<std::string>* key_;
};

template <class T>
class ContextHolder : public ContextHolderBase {
 public:
  /// The cached record, loaded first when none is cached.
  T& record() {
    if (!cntx_) LoadContext();
    return *cntx_;
  }
  /// True when a record is cached (it has been read or made).
  bool HasRecord() const { return cntx_ != nullptr; }

  bool LoadContext() override {
    const std::optional<std::string>& key = GetKey();
    if (!key || key->empty()) {
      rt::log::Warning("ContextHolder key is null for Type : {}", T::kTypeName);
      cntx_ = std::make_unique<T>();
      return true;
    }
    std::string text = JsonFileSystem::LoadContext(*key);
    if (text.empty()) {
      cntx_ = std::make_unique<T>();
      return false;
    }
    std::string problem;
    std::optional<T> read = ReadRecord<T>(text, &problem);
    if (!read) {
      // Unreadable text counts as nothing stored; the next save replaces it. A damaged store is no
      // fault of the game: a warning.
      rt::log::Warning("The record under \"{}\" is unreadable ({}); a fresh one is used", *key, problem);
      cntx_ = std::make_unique<T>();
      return false;
    }
    cntx_ = std::make_unique<T>(std::move(*read));
    return true;
  }

  void SaveContext() override {
    if (!cntx_) return;
    const std::optional<std::string>& key = GetKey();
    if (!key || key->empty()) {
      rt::log::Error("ContextHolder key is null for Type : {}; the record is not saved", T::kTypeName);
      return;
    }
    JsonFileSystem::SaveContext(*key, WriteRecord(*cntx_));
  }

 protected:
  explicit ContextHolder(const std::optional<std::string>* key) : ContextHolderBase(key) {}

 private:
  std::unique_ptr<T> cntx_;
};

/// Every holder alive since the last `Reset`, in construction order.
class ContextPool {
 public:
  static const std::vector<ContextHolderBase*>& list();
  /// Forgets every holder (they stay usable; they are just no longer listed).
  static void Reset();
  static void Add(ContextHolderBase* one);
  /// Takes `one` off the list; holders do it when they are destroyed.
  static void Remove(ContextHolderBase* one);
  /// Exchanges the list with `other`: the loader keeps the current set's holders aside while it
  /// decodes a new set, and puts them back when that fails.
  static void Swap(std::vector<ContextHolderBase*>& other);
  /// Logs "LoadAllContext" / "SaveAllContext", then loads or saves every holder in order.
  static void LoadAllContext();
  static void SaveAllContext();
};

/// The same operations under the name the level-set loader uses.
class ContextPoolAdapter {
 public:
  static void LoadAllContext() { ContextPool::LoadAllContext(); }
  static void SaveAllContext() { ContextPool::SaveAllContext(); }
  static void Reset() { ContextPool::Reset(); }
};

}  // namespace Data
