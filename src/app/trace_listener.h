#pragma once
/// `Kestrune::Diagnostics::TraceListener`: sets up the crash reporter once a run, keeps the
/// context table sent with reports, and the rate filters of error lines.
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kestrune::Diagnostics {

class TraceListener {
 public:
  struct EventLog {
    float tick = 0;  // real seconds since start-up
    std::string condition, stacktrace, type;
    bool Equals(const EventLog& o) const {
      return condition == o.condition && stacktrace == o.stacktrace && type == o.type;
    }
    std::string ToString() const;
  };
  enum class FilterType { Duration = 0, Duplicate = 1 };
  struct Filter {
    FilterType type;
    float time;
    int count;
    bool IsFiltered(const std::vector<EventLog>& queue, const EventLog& item) const;
    void Remove(std::vector<EventLog>& queue) const;
  };

  /// Builds the context table and sets up the crash reporter; only the first call acts.
  static void Init(const std::map<std::string, std::string>& param);
  static void AddDefaultTable(const std::string& key, const std::string& val);
  /// Queues an error record unless a filter rejects it.
  static bool FilterPolicyAdd(const EventLog& item);
  static void FilterPolicyRemove();
  /// The two parts of a message split at the first delimiter, trimmed; else "Exception" and it.
  static std::pair<std::string, std::string> GetMessageParts(std::string_view message,
                                                             std::string_view delim);
  static void OnLogCallbackHandler(std::string_view condition, std::string_view stacktrace,
                                   std::string_view level);
  /// Reports an exception that no one caught, when it is of the plain base type.
  static void OnUnresolvedExceptionHandler(std::exception_ptr e);

  static bool EnableLocalLog();
  static void SetEnableLocalLog(bool enable);
  static const std::map<std::string, std::string>* DefaultTable();
  static const std::vector<EventLog>& QueueMsg();
  static const std::vector<Filter>& Filters();
  /// Forgets everything; a test boots a fresh run.
  static void Reset();
};

}  // namespace Kestrune::Diagnostics
