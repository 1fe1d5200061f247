/*
 * Stamps and serialises log lines; the ordered JSON type keeps "at" and "kind" first.
 */
#include "desktop/analytics/stamped_line.h"

#include "runtime/services/clock.h"
#include "runtime/services/formats.h"

namespace desktop {

Json Stamped(std::string_view kind) {
  Json line;
  line["at"] = rt::formats::FormatDate(rt::Clocks::UtcNow(), rt::formats::DateFormat::GmtDateTime);
  line["kind"] = kind;
  return line;
}

// Indent -1 gives compact output, and line breaks inside values are escaped.
std::string Dump(const Json& line) { return line.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace desktop
