/*
 * Builds a JSON line for each call and appends it to the object's own file under a mutex, so lines
 * from several threads do not mix. The analytics lines pass through `Write`, which drops them
 * while collection is off or after shutdown. The crash reporter has no such gate and appends
 * whatever it is given.
 */
#include "desktop/analytics/desktop_analytics.h"

#include "desktop/analytics/stamped_line.h"

namespace desktop {

DesktopAnalytics::DesktopAnalytics(const std::filesystem::path& profileDir, std::size_t capBytes)
    : file_(profileDir / kFileName, capBytes) {}

void DesktopAnalytics::Write(const std::string& line) {
  std::lock_guard lock(mutex_);
  // Both flags are checked under the same lock as the append, so once
  // `SetCollectionEnabled(false)` or `Shutdown` has returned, no further line gets in.
  if (collecting_ && !shutDown_) file_.Append(line);
}

void DesktopAnalytics::LogEvent(std::string_view name, const Params& params) {
  Write(Dump(EventLine(name, "params", params)));
}

void DesktopAnalytics::SetUserId(std::string_view id) {
  Json line = Stamped("user_id");
  line["value"] = id;
  Write(Dump(line));
}

void DesktopAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  Json line = Stamped("user_property");
  line["name"] = name;
  line["value"] = value;
  Write(Dump(line));
}

void DesktopAnalytics::SetCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  collecting_ = enabled;
}

void DesktopAnalytics::Shutdown() {
  std::lock_guard lock(mutex_);
  // Nothing clears this flag: enabling collection again after a shutdown still writes nothing.
  shutDown_ = true;
}

DesktopCrashReporter::DesktopCrashReporter(const std::filesystem::path& profileDir, std::size_t capBytes)
    : file_(profileDir / kFileName, capBytes) {}

void DesktopCrashReporter::Log(std::string_view text) {
  Json line = Stamped("log");
  line["line"] = text;
  // Taken after the line is built, so the lock covers only the file write.
  std::lock_guard lock(mutex_);
  file_.Append(Dump(line));
}

void DesktopCrashReporter::RecordException(std::string_view what) {
  Json line = Stamped("exception");
  line["what"] = what;
  std::lock_guard lock(mutex_);
  file_.Append(Dump(line));
}

void DesktopCrashReporter::SetUserId(std::string_view id) {
  Json line = Stamped("user_id");
  line["value"] = id;
  std::lock_guard lock(mutex_);
  file_.Append(Dump(line));
}

void DesktopCrashReporter::SetCustomKey(std::string_view key, std::string_view value) {
  Json line = Stamped("custom_key");
  line["key"] = key;
  line["value"] = value;
  std::lock_guard lock(mutex_);
  file_.Append(Dump(line));
}

}  // namespace desktop
