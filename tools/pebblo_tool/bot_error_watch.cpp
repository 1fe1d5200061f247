/*
 * Turns log lines and the bot's own findings into one error count and one remembered line. The
 * constructor hooks a log sink that captures this, so the object must stay at one address until
 * its destructor unhooks the sink.
 */
#include "bot_error_watch.h"

#include "app/debugger.h"
#include "runtime/core/log.h"

namespace tool::bot {
namespace {

std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('\n')); }

}  // namespace

ErrorWatch::ErrorWatch() {
  sink_ = rt::log::AddSink([this](rt::log::Level level, std::string_view text) {
    if (level != rt::log::Level::Error) return;
    ++errors_;
    if (first_.empty()) first_ = Describe(text);
  });
}

ErrorWatch::~ErrorWatch() { rt::log::RemoveSink(sink_); }

void ErrorWatch::Add(std::string_view problem) {
  ++errors_;
  if (first_.empty()) first_ = "invariant: " + std::string(FirstLine(problem));
}

std::string ErrorWatch::Describe(std::string_view line) {
  std::string_view first = FirstLine(line);
  constexpr std::string_view kAssert = Kestrune::Diagnostics::Debugger::assertPrefix;
  // Tested before the empty Ref texts, so an assertion that mentions one still counts as an
  // assertion; the prefix is cut off.
  if (first.rfind(kAssert, 0) == 0) return "assertion: " + std::string(first.substr(kAssert.size()));
  // The frame loop's line for an escaped throw names the throw's message.
  if (first.find("empty Ref") != std::string_view::npos ||
      first.find("Ref whose target was destroyed") != std::string_view::npos)
    return "empty Ref: " + std::string(first);
  return "error: " + std::string(first);
}

}  // namespace tool::bot
