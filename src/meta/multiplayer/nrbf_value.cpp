// Payload values: records, the class registry and type names.
#include "meta/multiplayer/nrbf.h"
#include "meta/multiplayer/nrbf_common.h"

namespace Kestrune::MultiPlayer::Nrbf {

// Null means there is no such member, while a member that holds null gives a pointer to that
// value. The first of several equal names wins, and the pointer is good only while `members` stays
// unchanged.
const Value* Record::Find(std::string_view name) const {
  for (auto& [member, value] : members)
    if (member == name) return &value;
  return nullptr;
}

void Registry::Register(ClassShape shape) {
  // The key needs its own copy, because the shape that holds the name is moved away in the next
  // call. Registering a name again replaces the earlier shape.
  std::string name = shape.name;
  classes_.insert_or_assign(std::move(name), std::move(shape));
}

const ClassShape* Registry::Find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

std::shared_ptr<const Record> MakeRecord(std::string className,
                                         std::vector<std::pair<std::string, Value>> members) {
  return std::make_shared<const Record>(Record{std::move(className), std::move(members)});
}

std::string TypeName(const Value& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool) const { return Code::kBooleanClass; }
    std::string operator()(std::int32_t) const { return Code::kInt32Class; }
    std::string operator()(double) const { return Code::kDoubleClass; }
    std::string operator()(const std::string&) const { return "System.String"; }
    // An empty record pointer counts as null, just like `monostate`.
    std::string operator()(const std::shared_ptr<const Record>& r) const { return r ? r->className : "null"; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace Kestrune::MultiPlayer::Nrbf
