#pragma once
/// The stored text of a progress record (data/records.h): one compact JSON object, members in the
/// order of the record's `Visit`, no blanks, absent lists left out. Reading matches members by name
/// and leaves every member that the text does not give (or gives with the wrong type) as it was.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Data {

/// Writes members one after the other into a compact JSON object.
class RecordWriter {
 public:
  void operator()(std::string_view name, std::int32_t value);
  void operator()(std::string_view name, bool value);
  void operator()(std::string_view name, const std::optional<std::vector<std::int32_t>>& value);
  /// The object so far, closed.
  std::string Text() const { return text_ + "}"; }

 private:
  void Name(std::string_view name);
  std::string text_ = "{";
};

/// Reads members by name out of a parsed JSON object. A member of the wrong type, or a number
/// outside the 32-bit range, is skipped with a warning naming it.
class RecordReader {
 public:
  /// Parses `text`; `Valid()` is false when it is not a JSON object (the text "null" included).
  explicit RecordReader(std::string_view text);
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  bool Valid() const { return valid_; }
  /// Why the text was refused, for the log.
  const std::string& Problem() const { return problem_; }

  void operator()(std::string_view name, std::int32_t& value);
  void operator()(std::string_view name, bool& value);
  void operator()(std::string_view name, std::optional<std::vector<std::int32_t>>& value);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool valid_ = false;
  std::string problem_;
};

/// The stored text of a record.
template <class Record>
std::string WriteRecord(Record& record) {
  RecordWriter w;
  record.Visit(w);
  return w.Text();
}

/// A record read from stored text: the defaults of `Record` overwritten by what the text gives, or
/// nullopt when the text is no JSON object (`problem`, when given, says why).
template <class Record>
std::optional<Record> ReadRecord(std::string_view text, std::string* problem = nullptr) {
  RecordReader r(text);
  if (!r.Valid()) {
    if (problem) *problem = r.Problem();
    return std::nullopt;
  }
  Record record;
  record.Visit(r);
  return record;
}

}  // namespace Data
