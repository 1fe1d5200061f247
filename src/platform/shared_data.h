#pragma once
/// `SharedData`: a key-value store meant to be shared with the maker's other apps on the device.
/// In this game it stores nothing: every read answers its fixed value (0, the empty text, false),
/// even right after a write, and every write does nothing. `KXCommon::SharedDataAndroid` holds the
/// same operations for the device; its `Instance` only notes the company the engine reports.
#include <string>
#include <string_view>

class SharedData {
 public:
  static int GetInt(std::string_view) { return 0; }
  static std::string GetString(std::string_view) { return {}; }
  static float GetFloat(std::string_view) { return 0; }
  static bool HasKey(std::string_view) { return false; }
  static void SetInt(std::string_view, int) {}
  static void SetString(std::string_view, std::string_view) {}
  static void SetFloat(std::string_view, float) {}
  static void DeleteKey(std::string_view) {}
  static void DeleteAll() {}
  static void Save() {}
  static void Sync() {}
};

namespace KXCommon {

class SharedDataAndroid : public ::SharedData {
 public:
  /// The company name recorded at the first use of `Instance`.
  static const std::string& Instance();
};

}  // namespace KXCommon
