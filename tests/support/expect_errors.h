#pragma once
/// Lets a test provoke engine errors on purpose: the errors written while it lives are
/// counted here, kept off stderr, and removed from the count that fails a test.
#include <string>
#include <vector>

#include "runtime/core/log.h"

namespace test {

class ExpectErrors {
 public:
  ExpectErrors();
  ~ExpectErrors();
  ExpectErrors(const ExpectErrors&) = delete;
  ExpectErrors& operator=(const ExpectErrors&) = delete;

  /// Error and warning lines seen so far, in order.
  const std::vector<std::string>& Errors() const { return errors_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }
  /// True when some error line contains `part`.
  bool Saw(const std::string& part) const;

 private:
  int sink_;
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
};

}  // namespace test
