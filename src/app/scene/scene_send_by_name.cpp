/*
 * Sends a message to the members holding a component of the given class name, with a by-name
 * lookup as the filter for `SendMessageWhere`.
 */
#include <string>

#include "app/scene/scene.h"
#include "runtime/core/object.h"

bool Scene::SendMessageToHandler(std::string_view className, std::string_view messageName,
                                 const std::any& param, rt::Receiver options) {
  const std::string name(className);
  return SendMessageWhere([&name](rt::Object& o) { return o.Get(name) != nullptr; }, messageName, param,
                          options);
}
