/*
 * Builds replies through small factories and turns them into JSON text, with the status number
 * written as a decimal string.
 */
#include "automation/reply.h"

#include "runtime/assets/value_io.h"

namespace Automation {

Reply Reply::Text(std::string text) { return {Status::Success, rt::Value(std::move(text))}; }

Reply Reply::JsonText(const rt::Value& v) { return Text(rt::WriteJson(v)); }

Reply Reply::Error() { return {Status::UnhandledError, rt::Value(std::string())}; }

Reply Reply::Failure(std::string message) { return {Status::UnhandledError, rt::Value(std::move(message))}; }

std::string Reply::ToJson() const {
  rt::Value out;
  // The enum goes through int to text, so UnhandledError is written as "13" in quotes.
  out.Set("status", rt::Value(std::to_string(static_cast<int>(status))));
  out.Set("value", value);
  return rt::WriteJson(out);
}

// Pairs are appended without looking for an earlier one, so a repeated name gives two entries.
rt::Value TextObject(std::initializer_list<std::pair<std::string_view, std::string>> members) {
  rt::Value::Map out;
  for (const auto& [name, text] : members) out.emplace_back(std::string(name), rt::Value(text));
  return rt::Value(std::move(out));
}

}  // namespace Automation
