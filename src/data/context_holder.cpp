#include "data/context_holder.h"

#include <algorithm>

namespace Data {
namespace {

// Never destroyed: the level set is a static too, and its holders leave this list as they go,
// whichever of the two the program tears down first at exit.
std::vector<ContextHolderBase*>& _instances() {
  static auto* holders = new std::vector<ContextHolderBase*>;
  return *holders;
}

}  // namespace

ContextHolderBase::ContextHolderBase(const std::optional<std::string>* key) : key_(key) {
  ContextPool::Add(this);
}

ContextHolderBase::~ContextHolderBase() { ContextPool::Remove(this); }

const std::vector<ContextHolderBase*>& ContextPool::list() { return _instances(); }

void ContextPool::Reset() { _instances().clear(); }

void ContextPool::Add(ContextHolderBase* one) { _instances().push_back(one); }

void ContextPool::Remove(ContextHolderBase* one) {
  auto& holders = _instances();
  // Sets are torn down from the back more often than not.
  auto it = std::find(holders.rbegin(), holders.rend(), one);
  if (it != holders.rend()) holders.erase(std::next(it).base());
}

void ContextPool::Swap(std::vector<ContextHolderBase*>& other) { _instances().swap(other); }

void ContextPool::LoadAllContext() {
  rt::log::Info("LoadAllContext");
  std::vector<ContextHolderBase*> snapshot = _instances();
  for (ContextHolderBase* h : snapshot) h->LoadContext();
}

void ContextPool::SaveAllContext() {
  rt::log::Info("SaveAllContext");
  std::vector<ContextHolderBase*> snapshot = _instances();
  for (ContextHolderBase* h : snapshot) h->SaveContext();
}

}  // namespace Data
