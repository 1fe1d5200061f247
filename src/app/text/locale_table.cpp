/*
 * Decides the locale and serves its texts from CSV tables. Public lookups go through Built(),
 * which loads the two standard tables on first use; loading asks for the locale's name, which
 * decides the locale from the installed source or the environment. Each table is cut into rows and
 * then cells, and only the chosen row's texts enter the shared map. All state sits in one static
 * object without locking.
 */
#include "app/text/locale_table.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "runtime/assets/resources.h"
#include "runtime/core/log.h"

namespace {

constexpr std::string_view kFolder = "Localization/";
constexpr std::string_view kExtension = ".csv";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

struct State {
  bool built = false;
  // MAX_LOCALE means that the locale is not decided yet.
  LocaleType current = LocaleType::MAX_LOCALE;
  std::map<std::string, std::string, std::less<>> stringTable;
  std::function<std::string()> systemLanguage;
};

State& S() {
  static State s;
  return s;
}

/// The tables are read on the first use of any member. `built` is set first, since reading a
/// table asks for the locale's name and so comes back here.
State& Built() {
  State& s = S();
  if (!s.built) {
    s.built = true;
    // The second table wins for a key that both hold, since a later load overwrites.
    Locale::LoadStringTable("platformCommonText");
    Locale::LoadStringTable("StringTable");
  }
  return s;
}

/// The language part of a POSIX locale name: "nb_NO.UTF-8" gives "nb".
std::string LanguageOf(std::string_view localeName) {
  std::string out;
  for (char c : localeName) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    // The cast matters because std::tolower is undefined for negative char values.
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string EnvironmentLanguage() {
  // The first variable that is set and not empty decides, even if its language is unknown:
  // LC_ALL=C gives "c", which reads English whatever LANG says.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(var); value && *value) return LanguageOf(value);
  return {};
}

LocaleType FromLanguage(std::string_view language) {
  if (language == "da") return LocaleType::DK;
  if (language == "de") return LocaleType::DE;
  if (language == "nb" || language == "nn" || language == "no") return LocaleType::NO;
  if (language == "sv") return LocaleType::SE;
  return LocaleType::EN;
}

/// The cells of one row, after every backslash-n has become a line break.
std::vector<std::string> SplitRow(std::string_view raw) {
  std::string line;
  for (size_t i = 0; i < raw.size(); ++i) {
    // Replaced before the row is split, so it works inside and outside quotes. A backslash before
    // any other character, or at the end, stays.
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
      line += '\n';
      ++i;
    } else {
      line += raw[i];
    }
  }
  std::vector<std::string> cells;
  size_t i = 0;
  const size_t n = line.size();
  // Each pass yields one cell, so the result is never empty: an empty row gives one empty cell,
  // and "a," gives "a" and an empty cell. Callers rely on this when they read the first cell.
  while (true) {
    std::string cell;
    // Commas inside quotes do not split: the row "x ""y"", z",w gives the cells x "y", z and w.
    if (i < n && line[i] == '"') {
      for (++i; i < n; ++i) {
        if (line[i] != '"') {
          cell += line[i];
        } else if (i + 1 < n && line[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    }
    // What follows a closing quote up to the comma stays part of the cell.
    while (i < n && line[i] != ',') cell += line[i++];
    cells.push_back(std::move(cell));
    if (i >= n) break;
    ++i;
  }
  return cells;
}

/// The rows of a table up to its first empty line, with their line ends removed.
std::vector<std::string_view> Rows(std::string_view text) {
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  std::vector<std::string_view> rows;
  while (!text.empty()) {
    // Rows are cut before quotes are looked at, so a quoted cell cannot span lines.
    size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    if (row.ends_with('\r')) row.remove_suffix(1);
    if (row.empty()) break;
    rows.push_back(row);
    // A last row without a line end must stop here: npos + 1 wraps to 0, nothing would be removed
    // and the loop would never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return rows;
}

}  // namespace

std::string_view LocaleName(LocaleType type) {
  switch (type) {
    case LocaleType::EN:
      return "EN";
    case LocaleType::SE:
      return "SE";
    case LocaleType::DK:
      return "DK";
    case LocaleType::NO:
      return "NO";
    case LocaleType::DE:
      return "DE";
    case LocaleType::MAX_LOCALE:
      break;
  }
  return {};
}

LocaleType Locale::current() {
  State& s = Built();
  // Decided once and kept; the source's answer also passes through LanguageOf, so "de_DE" works as
  // well as "de".
  if (s.current == LocaleType::MAX_LOCALE)
    s.current = FromLanguage(s.systemLanguage ? LanguageOf(s.systemLanguage()) : EnvironmentLanguage());
  return s.current;
}

std::string Locale::name() { return std::string(LocaleName(current())); }

std::string Locale::GetString(std::string_view key) {
  State& s = Built();
  auto it = s.stringTable.find(key);
  return it != s.stringTable.end() ? it->second : std::string(key);
}

bool Locale::LoadStringTable(std::string_view resName) {
  // If this is the first use, the standard tables are read before the requested one, whose texts
  // then replace theirs.
  State& s = Built();
  std::optional<std::string> text =
      rt::Resources::ReadText(std::string(kFolder) + std::string(resName) + std::string(kExtension));
  if (!text) {
    rt::log::Warning("stringTable [{}] not found", resName);
    return false;
  }
  // The rows are views into the text, so the text must outlive them.
  std::vector<std::string_view> rows = Rows(*text);
  if (rows.size() < 2) return true;
  std::vector<std::string> header = SplitRow(rows[0]);
  const std::string wanted = name();
  std::vector<std::string> row;
  // When no row matches, the loop ends with the last row still in place, and that one is used.
  for (size_t r = 1; r < rows.size(); ++r) {
    row = SplitRow(rows[r]);
    if (row.front() == wanted) break;
  }
  // Cell 0 holds the locale code, so keys and texts pair up from 1, as far as both rows reach.
  for (size_t i = 1; i < header.size() && i < row.size(); ++i)
    s.stringTable.insert_or_assign(header[i], row[i]);
  // With a header of 4 cells and a row of 2, texts exist up to index 1, so header[2] is the first
  // key without one.
  if (row.size() < header.size())
    rt::log::Error("Miss match Locale String Table : {}", header[std::max<size_t>(row.size(), 1)]);
  return true;
}

void Locale::ReloadLocale() {}

// Uses S() so that installing a source does not itself load the tables. A locale already decided
// stays until Reset().
void Locale::SetSystemLanguageSource(std::function<std::string()> source) {
  S().systemLanguage = std::move(source);
}

// The installed language source is kept.
void Locale::Reset() {
  State& s = S();
  s.built = false;
  s.current = LocaleType::MAX_LOCALE;
  s.stringTable.clear();
}
