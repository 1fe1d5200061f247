#pragma once
/// The table of the actions a driver may ask for, by name, in the order the server registers
/// them. It is fixed: an action name from the wire only ever picks an entry of this table.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/job.h"

namespace Automation {

struct ActionKind {
  std::string name;
  /// Makes the action from the request's "params"; throws when they cannot make one.
  std::function<std::unique_ptr<JobRequest>(rt::Value params)> make;
};

const std::vector<ActionKind>& ActionTable();

}  // namespace Automation
