/*
 * Turns a widget name into a template path and builds an object from it, remembering the names
 * whose template was found so that the existence check is not repeated for them. The cache holds
 * paths, not objects, so a hit still builds a new object.
 */
#include "app/text/widget.h"

#include "app/debugger.h"
#include "runtime/assets/scene_loader.h"
#include "runtime/core/describe.h"
#include "runtime/core/log.h"

namespace {

constexpr std::string_view kFolder = "widgets/";
constexpr std::string_view kHandler = "Handler";

/// Widget name to template name: the template exists and is built from there.
std::map<std::string, std::string>& ResourceCache() {
  static std::map<std::string, std::string> cache;
  return cache;
}

}  // namespace

std::string Widget::WidgetName(std::string className) {
  // The search restarts from the front after each cut, so a match formed by the cut goes too:
  // "HandHandlerler" becomes "Handler", then an empty string.
  for (size_t at; (at = className.find(kHandler)) != std::string::npos;) className.erase(at, kHandler.size());
  return className;
}

bool Widget::IsCached(const std::string& name) { return ResourceCache().contains(name); }

void Widget::ResetStatics() { ResourceCache().clear(); }

rt::Object* Widget::Instantiate(const std::string& name, bool& missing) {
  missing = false;
  auto it = ResourceCache().find(name);
  if (it == ResourceCache().end()) {
    std::string templateName = std::string(kFolder) + name;
    if (!rt::SceneLoader::HasTemplate(templateName)) {
      rt::log::Error("Widget.Create : no widget template '{}'", templateName);
      missing = true;
      return nullptr;
    }
    it = ResourceCache().emplace(name, std::move(templateName)).first;
  }
  rt::Object* o = rt::SceneLoader::Instantiate(it->second);
  // A null object leaves `missing` false, which makes `Create` report the failure itself.
  if (o) {
    o->SetPosition({0, 0, 0});
    o->SetLocalEuler({0, 0, 0});
  }
  return o;
}

const std::string& Widget::ClassName(const rt::ComponentType& type) { return type.Name(); }

void Widget::Fail(const std::string& className) {
  Kestrune::Diagnostics::Debugger::LogError("Widget.Create Fail : " + className);
}
