#pragma once
/// How the action files add their actions to the table (actions.h), and what they share.
#include <memory>
#include <string>
#include <vector>

#include "automation/actions.h"
#include "automation/element.h"

namespace Automation {

template <class A>
ActionKind Kind(std::string name) {
  return {std::move(name), [](rt::Value params) -> std::unique_ptr<JobRequest> {
            return std::make_unique<A>(std::move(params));
          }};
}

void AddTouchActions(std::vector<ActionKind>& out);
void AddElementActions(std::vector<ActionKind>& out);
void AddSceneActions(std::vector<ActionKind>& out);
void AddGameActions(std::vector<ActionKind>& out);
/// Lets go of the advert units the driver asked for.
void ReleaseAdUnits();

/// The message every unsupported "attribute", "type" and such answers.
inline constexpr const char* kUnsupported = "Unsupported element request";

}  // namespace Automation
