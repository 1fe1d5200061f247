#pragma once
/// Counts what goes wrong while the bot plays: every error line of the engine's log, which is how
/// failed assertions ("[ASSERT]_...") and uses of an empty `Ref` (the frame loop catches the throw
/// and logs it) arrive too, and the problems the bot's own checks find. Keeps the first as one line.
#include <string>
#include <string_view>

namespace tool::bot {

class ErrorWatch {
 public:
  /// Listens to the log from now until destroyed.
  ErrorWatch();
  ~ErrorWatch();
  ErrorWatch(const ErrorWatch&) = delete;
  ErrorWatch& operator=(const ErrorWatch&) = delete;

  /// A problem found by the bot itself (a broken board invariant).
  void Add(std::string_view problem);

  int Errors() const { return errors_; }
  /// The first problem's first line, with what kind it was; empty when there was none.
  const std::string& First() const { return first_; }

  /// "assertion: ...", "empty Ref: ..." or "error: ..." for one log line.
  static std::string Describe(std::string_view line);

 private:
  int errors_ = 0;
  std::string first_;
  int sink_ = 0;
};

}  // namespace tool::bot
