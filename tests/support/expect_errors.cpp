/*
 * While the guard lives, a log sink copies error and warning lines into it; its end takes as many
 * errors off the log's count as it caught.
 */
#include "support/expect_errors.h"

namespace test {

ExpectErrors::ExpectErrors() {
  rt::log::SetEchoToStderr(false);
  sink_ = rt::log::AddSink([this](rt::log::Level level, std::string_view text) {
    if (level == rt::log::Level::Error) errors_.emplace_back(text);
    if (level == rt::log::Level::Warning) warnings_.emplace_back(text);
  });
}

ExpectErrors::~ExpectErrors() {
  // The sink captures this, so it must go before the vectors.
  rt::log::RemoveSink(sink_);
  rt::log::SetEchoToStderr(true);
  rt::log::ForgetErrors(static_cast<int>(errors_.size()));
}

bool ExpectErrors::Saw(const std::string& part) const {
  for (auto& e : errors_)
    if (e.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace test
