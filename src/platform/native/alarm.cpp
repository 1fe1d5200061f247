/*
 * Schedules device notifications under caller keys and cancels them again. Registering drops what
 * the key held, takes the lowest free code, adds an entry, asks the device to schedule it, and
 * then saves the list and the key's code under separate preferences. Cancelling goes the other
 * way, from key to code to entries. Both work on one in-memory list, which is read from the store
 * at first use and written back whole after a change.
 */
#include "platform/native/alarm.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/debugger.h"
#include "platform/native/local_notification.h"
#include "runtime/core/log.h"
#include "runtime/services/clock.h"
#include "runtime/services/formats.h"
#include "runtime/store/prefs.h"

namespace Kestrune {
namespace {

using Debugger = Diagnostics::Debugger;
using rt::formats::DateFormat;

struct State {
  bool loaded = false;
  std::vector<Alarm::Entry> entries;
};

State& S() {
  static State s;
  return s;
}

std::optional<std::vector<Alarm::Entry>> ReadEntries(const std::string& text) {
  // With exceptions turned off, malformed text parses to a discarded value. That is not an array,
  // so it leaves by the same exit as valid JSON of another shape.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_array()) return std::nullopt;
  std::vector<Alarm::Entry> out;
  // All or nothing: one item with a missing field, a wrong type or an unreadable date rejects the
  // entries before it as well.
  for (const auto& item : doc) {
    if (!item.is_object()) return std::nullopt;
    auto index = item.find("index");
    auto title = item.find("title");
    auto msg = item.find("msg");
    auto date = item.find("date");
    if (index == item.end() || !index->is_number_integer() || title == item.end() || !title->is_string() ||
        msg == item.end() || !msg->is_string() || date == item.end() || !date->is_string())
      return std::nullopt;
    auto when = rt::formats::ParseDate(date->get<std::string>(), DateFormat::SortableUtc);
    // Read as 64 bits so that an oversized code is refused and not narrowed: 2147483647 passes the
    // check below, 2147483648 does not.
    int64_t code = index->get<int64_t>();
    if (!when || code < 0 || code > INT32_MAX) return std::nullopt;
    out.push_back({static_cast<int>(code), title->get<std::string>(), msg->get<std::string>(), *when});
  }
  return out;
}

// The field names, their types and the date format must stay in step with ReadEntries, which would
// otherwise reject the whole list at the next load.
std::string WriteEntries(const std::vector<Alarm::Entry>& entries) {
  nlohmann::json doc = nlohmann::json::array();
  for (const Alarm::Entry& e : entries)
    doc.push_back({{"index", e.index},
                   {"title", e.title},
                   {"msg", e.msg},
                   {"date", rt::formats::FormatDate(e.date, DateFormat::SortableUtc)}});
  return doc.dump();
}

// Cancels each entry on the device; answers how many cancellations failed.
int CancelOnDevice(const std::vector<Alarm::Entry>& entries) {
  Native::LocalNotification* device = Native::LocalNotification::instance();
  int failed = 0;
  // Without a device each entry counts as failed, so three entries answer 3. The count is only
  // logged; callers drop the entries whatever it is.
  for (const Alarm::Entry& e : entries)
    if (!device || !device->unregistNotification(e.index)) ++failed;
  return failed;
}

}  // namespace

std::vector<Alarm::Entry>& Alarm::List() {
  State& s = S();
  if (s.loaded) return s.entries;
  // Set before the store is read, so an absent or unreadable list also counts as loaded and is not
  // read again until Reset.
  s.loaded = true;
  s.entries.clear();
  rt::PrefStore& prefs = rt::Prefs::Get();
  if (!prefs.HasKey(kStoreKey)) return s.entries;
  std::string text = prefs.GetString(kStoreKey);
  if (auto read = ReadEntries(text)) {
    s.entries = std::move(*read);
  } else {
    // The title screen's start-up reads this list; a damaged one must not stop the game, and is no
    // fault of the game: a warning.
    Debugger::LogWarning("Alarm : the stored alarm list cannot be read, starting empty : " + text);
  }
  return s.entries;
}

const std::vector<Alarm::Entry>& Alarm::Entries() { return List(); }

void Alarm::Reset() { S() = {}; }

// Going through List() loads the stored entries first if nothing has used them yet, so a save
// cannot replace them with a list that was never read.
void Alarm::Store() { rt::Prefs::Get().SetString(kStoreKey, WriteEntries(List())); }

std::vector<Alarm::Entry> Alarm::GetUnregisterEntrys(int index) {
  std::vector<Entry> out;
  for (const Entry& e : List())
    if (e.index == index) out.push_back(e);
  return out;
}

void Alarm::UnregisterInternal(int index) {
  Debugger::Assert(index >= 0, "Alarm.UnregisterInternal : index < 0");
  // The matching entries are copied out before the erase below, because the device call needs
  // their codes. The list is saved even when nothing matched.
  std::vector<Entry> found = GetUnregisterEntrys(index);
  AlarmAndroid::Unregister(found, index);
  std::erase_if(List(), [index](const Entry& e) { return e.index == index; });
  Store();
}

void Alarm::Unregister(std::string_view key) {
  rt::PrefStore& prefs = rt::Prefs::Get();
  std::string record = std::string(PREFIX) + std::string(key);
  if (!prefs.HasKey(record)) return;
  // A record that holds no code (damaged, or of another type) cancels nothing: read as 0 it would
  // cancel whichever notification has code 0.
  if (const int code = prefs.GetInt(record, -1); code >= 0)
    UnregisterInternal(code);
  else
    rt::log::Warning("Alarm : the stored code of \"{}\" cannot be read; it is dropped", key);
  // Reached for a readable and an unreadable code alike, so a later call for this key stops at the
  // HasKey test.
  prefs.DeleteKey(record);
}

void Alarm::AllUnregister() {
  // The device gets the live list by reference, so this has to come before the clear; afterwards
  // there would be no codes left to cancel.
  AlarmAndroid::AllUnregister(List());
  List().clear();
  Store();
  // A record left behind would later cancel whichever new notification reused its code.
  rt::PrefStore& prefs = rt::Prefs::Get();
  for (const std::string& record : prefs.KeysWithPrefix(PREFIX)) prefs.DeleteKey(record);
}

void AlarmAndroid::Unregister(const std::vector<Alarm::Entry>& entries, int) {
  rt::log::Info("AlarmUnregister failCnt : {}", CancelOnDevice(entries));
}

void AlarmAndroid::AllUnregister(const std::vector<Alarm::Entry>& entries) {
  rt::log::Info("AllUnregister failCnt : {}", CancelOnDevice(entries));
}

void AlarmDummy::Register() { rt::log::Info("Kestrune.Alarm - Register"); }
void AlarmDummy::Unregister() { rt::log::Info("Kestrune.Alarm - Unregister"); }
void AlarmDummy::AllUnregister() { rt::log::Info("Kestrune.Alarm - AllUnregister"); }

}  // namespace Kestrune

using Kestrune::Alarm;

void AlarmAndroidExt::Register(std::string_view key, std::string_view title, std::string_view message,
                               TimePoint alarmTime, std::string_view pictureName) {
  // A floating-point hour count keeps the fraction: 90 minutes ahead is 1.5, where whole hours
  // would give 1.
  std::chrono::duration<double, std::ratio<3600>> hours = alarmTime - rt::Clocks::UtcNow();
  if (hours.count() > 0) Register(key, title, message, hours.count(), pictureName);
}

void AlarmAndroidExt::Register(std::string_view key, std::string_view title, std::string_view message,
                               double intervalHours, std::string_view pictureName) {
  // Must come before the new registration: it frees the key's old code for reuse, and SetInt below
  // overwrites the only record that leads from the key to the old entry.
  Alarm::Unregister(key);
  auto date = rt::Clocks::UtcNow() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                         std::chrono::duration<double, std::ratio<3600>>(intervalHours));
  int code = RegisterInternal(title, message, date, pictureName, false);
  rt::Prefs::Get().SetInt(std::string(PREFIX) + std::string(key), code);
}

int AlarmAndroidExt::RegisterInternal(std::string_view title, std::string_view message, TimePoint date,
                                      std::string_view pictureName, bool isBgPicture) {
  Kestrune::Diagnostics::Debugger::Assert(!title.empty() && !message.empty(),
                                          "AlarmAndroidExt.RegisterInternal : title or message is empty");
  std::vector<Alarm::Entry>& entries = Alarm::List();
  // The gap search below needs ascending codes. This reorders the shared list itself, so the
  // pending entries have no lasting order of registration.
  std::sort(entries.begin(), entries.end(),
            [](const Alarm::Entry& a, const Alarm::Entry& b) { return a.index < b.index; });
  int code = static_cast<int>(entries.size());
  // In sorted order entry i holds code i up to the first gap. Codes 0, 1, 3 stop at i = 2 and give
  // 2; codes 0, 1, 2 have no gap and give the size, 3. This relies on codes being unique and not
  // negative.
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].index != static_cast<int>(i)) {
      code = static_cast<int>(i);
      break;
    }
  entries.push_back({code, std::string(title), std::string(message), date});
  RegisterBigPictureStyle(title, message, date, pictureName, code, false, isBgPicture);
  Alarm::Store();
  return code;
}

void AlarmAndroidExt::RegisterBigPictureStyle(std::string_view title, std::string_view message,
                                              TimePoint date, std::string_view pictureName, int requestCode,
                                              bool isSoundEnabled, bool isBgPicture) {
  // The offset is taken for the alarm's own date, not for now, so a clock change in between is
  // accounted for. At nine hours ahead, 12:00 UTC becomes 21:00.
  std::string when =
      rt::formats::FormatDate(date + rt::Clocks::UtcOffsetAt(date), rt::formats::DateFormat::GeneralDateTime);
  auto* device = Kestrune::Native::LocalNotification::instance();
  bool answer =
      device && device->registNotification(message, title, when, pictureName, requestCode, isSoundEnabled);
  rt::log::Info("AlarmAndroidExt.RegisterBigPictureStyle : {} (isBgPicture {})", answer, isBgPicture);
}
