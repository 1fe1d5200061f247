#include "data/context_holder.h"

#include <algorithm>

namespace Data {
namespace {

std::vector<ContextHolderBase*>& Holders() {
  static std::vector<ContextHolderBase*> holders;
  return holders;
}

}  // namespace

ContextHolderBase::ContextHolderBase(const std::optional<std::string>* key) : key_(key) {
  ContextPool::Add(this);
}

ContextHolderBase::~ContextHolderBase() { ContextPool::Remove(this); }

const std::vector<ContextHolderBase*>& ContextPool::list() { return Holders(); }

void ContextPool::Reset() { Holders().clear(); }

void ContextPool::Add(ContextHolderBase* one) { Holders().push_back(one); }

void ContextPool::Remove(ContextHolderBase* one) {
  auto& holders = Holders();
  // Sets are torn down from the back more often than not.
  auto it = std::find(holders.rbegin(), holders.rend(), one);
  if (it != holders.rend()) holders.erase(std::next(it).base());
}

void ContextPool::Swap(std::vector<ContextHolderBase*>& other) { Holders().swap(other); }

void ContextPool::LoadAllContext() {
  rt::log::Info("LoadAllContext");
  std::vector<ContextHolderBase*> snapshot = Holders();
  for (ContextHolderBase* h : snapshot) h->LoadContext();
}

void ContextPool::SaveAllContext() {
  rt::log::Info("SaveAllContext");
  std::vector<ContextHolderBase*> snapshot = Holders();
  for (ContextHolderBase* h : snapshot) h->SaveContext();
}

}  // namespace Data
