/*
 * Lends from a shelf of prepared objects per name and copies the name's mold when the shelf has
 * nothing to give. `Abandon` only queues an object; `CoRecycle` later marks it prepared and
 * shelves it, and `TakeFromShelf` hands it to the next `GetItem`. The lists in `pools_` record
 * what was made, while `shelves_` holds candidates for lending, so clearing a name must empty its
 * list, its shelf and its queue entries together. Lists, shelves and molds share the lower-case
 * name as key.
 */
#include "app/pool/kx_pool.h"

#include <algorithm>
#include <cctype>

#include "app/debugger.h"
#include "app/task_manager.h"
#include "runtime/assets/resources.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"
#include "runtime/core/value.h"

namespace {

using Kestrune::Diagnostics::Debugger;

constexpr std::string_view kSettingsFile = "settings/KXPoolSetting.yaml";
/// How deep a template may build on others before the recycler check gives up.
constexpr int kMaxTemplateDepth = 16;

// The lambda takes an unsigned char because `std::tolower` is undefined for negative values, which
// a plain char may hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// "pool/gem" gives "gem"; a path without a slash comes back whole.
std::string LastStep(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

/// The template file's object, or one it starts from, carries a `KXRecycler`. Read from the file so
/// that checking a template builds nothing.
bool TemplateHasRecycler(const std::string& templateName, int depth = 0) {
  // The depth limit also ends a chain of `use` that loops back on itself: depths 0 to 16 are read,
  // and depth 17 answers false.
  if (depth > kMaxTemplateDepth || !rt::SceneLoader::HasTemplate(templateName)) return false;
  const rt::Value* doc = rt::Resources::LoadValue("templates/" + templateName + ".yaml");
  const rt::Value* object = doc ? doc->Find("object") : nullptr;
  if (!object) return false;
  if (const rt::Value* components = object->Find("components"); components && components->AsList())
    for (const rt::Value& c : *components->AsList()) {
      const rt::Value* type = c.Find("type");
      std::optional<std::string> name = type ? type->AsString() : std::nullopt;
      const rt::ComponentType* t = name ? rt::ComponentType::Find(*name) : nullptr;
      if (t && t->Is(KXRecycler::StaticType())) return true;
    }
  const rt::Value* use = object->Find("use");
  std::optional<std::string> base = use ? use->AsString() : std::nullopt;
  return base && TemplateHasRecycler(*base, depth + 1);
}

}  // namespace

// A template name wins over an object. `Register` callers fill exactly one of the two, so an empty
// name means the mold is an object in the scene.
rt::Object* KXPool::Mold::Copy() const {
  if (!templateName.empty()) return rt::SceneLoader::Instantiate(templateName);
  if (rt::Object* o = object.Get(); o && !o->IsDestroying()) return rt::Object::Instantiate(*o);
  return nullptr;
}

KXPool& KXPool::Instance() {
  // The recycle task lives on the task runner for the whole run; only an engine reset ends it.
  if (instance_ && instance_->Recycles()) return *instance_;
  instance_.reset(new KXPool());
  if (rt::Resources::Exists(kSettingsFile))
    if (const rt::Value* doc = rt::Resources::LoadValue(kSettingsFile)) {
      if (const rt::Value* list = doc->Find("templates"); list && list->AsList())
        for (const rt::Value& t : *list->AsList())
          if (auto name = t.AsString()) instance_->templates_.push_back(*name);
      if (const rt::Value* path = doc->Find("templatePath"))
        instance_->templatePath_ = path->AsString().value_or("");
    }
  // Must follow the reading of the settings, since it registers the names now in `templates_`.
  instance_->Initialize();
  return *instance_;
}

bool KXPool::Recycles() const { return recycleTask_ == rt::TaskHandle{} || recycleTask_.IsRunning(); }

void KXPool::Initialize() {
  if (initialized_) return;
  for (const std::string& t : templates_) {
    if (t.empty()) continue;
    // The assertion only reports; the template is registered all the same, and `GetItem` then
    // answers null for it.
    Debugger::Assert(TemplateHasRecycler(t), LastStep(t) + " has not 'KXRecycler'");
    // "pool/Gem" is registered as "gem". Of two templates with the same last step, the later one
    // replaces the earlier.
    Register(Lower(LastStep(t)), Mold{.templateName = t, .object = nullptr});
  }
  recycleTask_ = TaskManager::StartCoroutine(CoRecycle());
  initialized_ = true;
}

rt::Task KXPool::CoRecycle() {
  co_await rt::NextFrame();
  for (;;) {
    if (!instance_) co_return;
    // Fetched anew after each wait, because the pool may have been replaced between two frames.
    auto& queue = instance_->prepareQueue_;
    while (!queue.empty()) {
      rt::Ref<KXRecycler> item = queue.front();
      queue.pop_front();
      if (KXRecycler* r = item.Get(); r && !r->IsDestroying()) {
        // Comes before shelving, as `TakeFromShelf` drops whatever is not prepared.
        r->SetState(RecycleState::Prepared);
        instance_->Shelve(*r);
      }
    }
    co_await rt::NextFrame();
  }
}

void KXPool::Register(const std::string& lname, Mold mold) {
  molds_[lname] = std::move(mold);
  // Objects of an earlier list of this name are never lent again.
  for (const auto& entry : pools_[lname])
    if (KXRecycler* r = entry.Get()) r->poolName_.clear();
  // The old objects are forgotten here, not destroyed. The index also creates the list of a new
  // name, without which `Shelve` would refuse its objects.
  pools_[lname].clear();
  shelves_.erase(lname);
}

void KXPool::Enlist(const std::string& lname, KXRecycler& item) {
  item.poolName_ = lname;
  item.poolSerial_ = ++nextSerial_;
  item.shelved_ = false;
  pools_[lname].emplace_back(&item);
}

// An object given back twice is queued twice, and the `shelved_` test makes the second shelving do
// nothing. An object that no list of the pool holds has an empty `poolName_` and is passed over.
void KXPool::Shelve(KXRecycler& item) {
  if (item.shelved_ || item.poolName_.empty() || !pools_.contains(item.poolName_)) return;
  shelves_[item.poolName_].emplace(item.poolSerial_, rt::Ref<KXRecycler>(&item));
  item.shelved_ = true;
}

// Walks the shelf from the lowest serial. With serial 2 abandoned, 5 prepared but active and 9
// prepared and inactive, 2 is dropped, 5 stays and 9 is returned.
KXRecycler* KXPool::TakeFromShelf(const std::string& lname) {
  auto shelf = shelves_.find(lname);
  if (shelf == shelves_.end()) return nullptr;
  for (auto it = shelf->second.begin(); it != shelf->second.end();) {
    KXRecycler* r = it->second.Get();
    if (!r || r->IsDestroying() || r->State() != RecycleState::Prepared) {
      // Gone, or given back again: the recycle step shelves it anew once it is prepared.
      if (r) r->shelved_ = false;
      it = shelf->second.erase(it);
      continue;
    }
    // Prepared but still in use by its owner (active): it stays for a later request.
    if (!r->IsRecycleable()) {
      ++it;
      continue;
    }
    r->shelved_ = false;
    shelf->second.erase(it);
    return r;
  }
  return nullptr;
}

bool KXPool::Contains(std::string_view itemName) { return Instance().molds_.contains(Lower(itemName)); }

void KXPool::CheckMold(std::string_view itemName, rt::Object* parent) {
  std::string lname = Lower(itemName);
  if (molds_.contains(lname)) return;
  std::string where = templatePath_ + "/" + lname;
  // With the path "pool", "Gem" becomes "pool/gem"; with an empty path it is just "gem".
  std::string templateName = templatePath_.empty() ? lname : where;
  bool found = rt::Resources::IsSafeName(templateName) && rt::SceneLoader::HasTemplate(templateName);
  Debugger::Assert(found, where + " is not located");
  if (!found) return;
  rt::Object* mold = rt::SceneLoader::Instantiate(templateName);
  if (!mold) return;
  // The mold stays inactive because it serves only as a source of copies; a lent copy is activated
  // by `Reset`.
  mold->SetActive(false);
  mold->SetName(lname);
  if (parent) mold->SetParent(parent, true);
  Debugger::Assert(mold->Get<KXRecycler>() != nullptr, lname + " has not 'KXRecycler'");
  // The empty template name makes `Copy` clone this object.
  Register(lname, Mold{.templateName = {}, .object = mold});
}

rt::Object* KXPool::GetItem(std::string_view itemName, rt::Object* parent) {
  KXPool& pool = Instance();
  pool.CheckMold(itemName, parent);
  bool known = Contains(itemName);
  Debugger::Assert(known, "Can't find item - " + std::string(itemName));
  if (!known) return nullptr;
  std::string lname = Lower(itemName);
  KXRecycler* item = pool.TakeFromShelf(lname);
  if (!item) {
    rt::Object* copy = pool.molds_[lname].Copy();
    if (!copy) {
      Debugger::LogError("KXPool.GetItem : the mold of " + lname + " is gone");
      return nullptr;
    }
    copy->SetName(std::string(itemName));
    item = copy->Get<KXRecycler>();
    if (!item) return nullptr;  // reported when the mold was registered; the copy stays behind
    pool.Enlist(lname, *item);
  }
  // The parent is set before `Reset`, so a view's override already runs in its new place.
  if (parent) item->Obj().SetParent(parent, true);
  item->Reset();
  // Set after `Reset`, so the state is in use whatever an override did to it.
  item->SetState(RecycleState::InUse);
  return &item->Obj();
}

void KXPool::Abandon(rt::Object* go) {
  if (!go || go->IsDestroying()) return;
  KXRecycler* r = go->Get<KXRecycler>();
  Debugger::Assert(r != nullptr, go->Name() + " is not 'KXRecycler' item");
  if (!r) return;
  // Set before `Release`, so an override of it already sees the abandoned state.
  r->SetState(RecycleState::Abandoned);
  // A view handed back while the engine is reset (an overlay disabled on the way down) would
  // otherwise make a new pool whose recycle task cannot start on the runner being torn down.
  if (instance_ && instance_->Recycles()) instance_->prepareQueue_.emplace_back(r);
  r->Release();
}

void KXPool::WarmUpItem(std::string_view itemName, int count) {
  KXPool& pool = Instance();
  pool.CheckMold(itemName, nullptr);
  bool known = Contains(itemName);
  Debugger::Assert(known, "Can't find item - " + std::string(itemName));
  if (!known) return;
  std::string lname = Lower(itemName);
  // Read once before the loop, because `Enlist` lengthens the list. Lent objects count too: with 3
  // existing and a `count` of 5, two copies are made, ending in "_0" and "_1".
  const int existing = static_cast<int>(pool.pools_[lname].size());
  for (int i = 0; i < count - existing; ++i) {
    rt::Object* copy = pool.molds_[lname].Copy();
    KXRecycler* r = copy ? copy->Get<KXRecycler>() : nullptr;
    if (!r) return;
    copy->SetName(std::string(itemName) + "_" + std::to_string(i));
    // Deactivates the copy by default, without which `TakeFromShelf` would pass it over as still
    // in use.
    r->Release();
    pool.Enlist(lname, *r);
    if (r->State() == RecycleState::Prepared) pool.Shelve(*r);
  }
}

// Wider than `IsOccupied`: it includes abandoned objects awaiting the recycle step and prepared
// ones that are still active. An unknown name gives an empty answer.
std::vector<rt::Object*> KXPool::GetUsingItems(std::optional<std::string_view> itemName) {
  KXPool& pool = Instance();
  std::vector<const std::vector<rt::Ref<KXRecycler>>*> lists;
  if (!itemName) {
    for (const auto& [name, list] : pool.pools_) lists.push_back(&list);
  } else if (Contains(*itemName)) {
    lists.push_back(&pool.pools_[Lower(*itemName)]);
  }
  std::vector<rt::Object*> out;
  for (const auto* list : lists)
    for (const auto& entry : *list)
      if (KXRecycler* r = entry.Get(); r && !r->IsDestroying() && !r->IsPrepared()) out.push_back(&r->Obj());
  return out;
}

bool KXPool::IsOccupied(rt::Object* go) {
  KXRecycler* r = go ? go->Get<KXRecycler>() : nullptr;
  if (!r) {
    rt::log::Error("KXPool.IsOccupied : {} is not 'KXRecycler' item", go ? go->Name() : std::string("null"));
    return false;
  }
  return r->State() == RecycleState::InUse;
}

// Empties the list but keeps its entry in `pools_`. `Clear` and `ClearPool` call this while
// iterating that map and pass its own key, so erasing the entry here would break their loops.
void KXPool::DestroyList(const std::string& lname) {
  shelves_.erase(lname);
  auto found = pools_.find(lname);
  if (found == pools_.end()) return;
  std::vector<rt::Ref<KXRecycler>>& list = found->second;
  for (const auto& entry : list)
    if (KXRecycler* r = entry.Get()) rt::Object::Destroy(&r->Obj());
  // A destroyed object must not be touched by the next recycle step.
  std::erase_if(prepareQueue_, [&](const rt::Ref<KXRecycler>& queued) {
    return std::ranges::find(list, queued) != list.end();
  });
  // Comes last, since the queue is filtered by searching this list.
  list.clear();
}

void KXPool::Clear() {
  KXPool& pool = Instance();
  for (auto& [name, list] : pool.pools_) pool.DestroyList(name);
  pool.pools_.clear();
  pool.molds_.clear();
}

void KXPool::ClearPool() {
  KXPool& pool = Instance();
  for (auto& [name, list] : pool.pools_) pool.DestroyList(name);
}

void KXPool::ClearSpecificObj(std::string_view name) {
  KXPool& pool = Instance();
  pool.DestroyList(Lower(name));
}

// The key is lower-case but the path keeps the caller's spelling: "Gem" looks for "pool/Gem" and
// registers "gem". The answer is a copy, so changing it leaves the pool's mold alone.
std::optional<KXPool::Mold> KXPool::GetMold(std::string_view itemName) {
  std::string lname = Lower(itemName);
  if (!molds_.contains(lname)) {
    std::string templateName =
        templatePath_.empty() ? std::string(itemName) : templatePath_ + "/" + std::string(itemName);
    bool found = rt::Resources::IsSafeName(templateName) && rt::SceneLoader::HasTemplate(templateName);
    Debugger::Assert(found, "Can't load resource - " + std::string(itemName));
    if (!found) return std::nullopt;
    Register(lname, Mold{.templateName = templateName, .object = nullptr});
  }
  return molds_[lname];
}
