/*
 * Looks up component classes by name, and their fields and messages along the chain of base types.
 * Classes enter the registry through Register, which RT_DESCRIBE calls during static
 * initialization. Single lookups start at the most derived type, so its entry hides an inherited
 * one of the same name.
 */
#include "runtime/core/describe.h"

#include <map>

namespace rt {
namespace {

// The map is built on first use because classes register from the static initializers of other
// source files, whose order is not fixed. The transparent comparator lets Find search by
// string_view without building a string.
std::map<std::string, const ComponentType*, std::less<>>& Registry() {
  static std::map<std::string, const ComponentType*, std::less<>> r;
  return r;
}

}  // namespace

ComponentType::ComponentType(std::string name, const ComponentType* base,
                             std::unique_ptr<Component> (*create)())
    : name_(std::move(name)), base_(base), create_(create) {}

bool ComponentType::Is(const ComponentType& other) const {
  for (const ComponentType* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

std::vector<const FieldInfo*> ComponentType::Fields() const {
  std::vector<const FieldInfo*> out;
  if (base_) out = base_->Fields();
  for (auto& f : fields_) {
    // A redeclared field replaces the inherited one and moves to the end: base fields a, b and an
    // own field a give b, a.
    std::erase_if(out, [&](const FieldInfo* o) { return o->name == f.name; });
    out.push_back(&f);
  }
  return out;
}

const FieldInfo* ComponentType::FindField(std::string_view name) const {
  for (const ComponentType* t = this; t; t = t->base_)
    for (auto& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const MessageHandler* ComponentType::FindMessage(std::string_view name) const {
  for (const ComponentType* t = this; t; t = t->base_)
    for (auto& [n, h] : t->messages_)
      if (n == name) return &h;
  return nullptr;
}

std::vector<std::string> ComponentType::MessageNames() const {
  std::vector<std::string> out;
  for (const ComponentType* t = this; t; t = t->base_)
    for (auto& [n, h] : t->messages_)
      if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
  return out;
}

const ComponentType* ComponentType::Find(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentType::All() {
  std::vector<const ComponentType*> out;
  for (auto& [n, t] : Registry()) out.push_back(t);
  return out;
}

// Stores the address, so the type must outlive the registry's use; a second class of the same name
// replaces the first.
void ComponentType::Register(const ComponentType& type) { Registry()[type.Name()] = &type; }

}  // namespace rt
