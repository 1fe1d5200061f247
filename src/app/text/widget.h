#pragma once
/// `Widget`: makes UI widgets from the templates under "widgets/", by the widget's type.
///
/// `Widget::Create<T>()` builds the template named after T's class, without any "Handler" in the
/// name (`MessageBlockHandler` and `MessageBlock` both come from "widgets/MessageBlock"), at the
/// world origin, and answers its T. A template is looked up once and kept for the whole run; a
/// missing one is an error line that names it (and only that) and is looked up again on the next
/// call. A template that builds nothing, or builds no T, gives "Widget.Create Fail : " and the
/// class name.
#include <map>
#include <string>

#include "runtime/core/object.h"

class Widget {
 public:
  template <class T>
  static T* Create() {
    const std::string& className = ClassName(T::StaticType());
    bool missing = false;
    rt::Object* o = Instantiate(WidgetName(className), missing);
    if (missing) return nullptr;  // the lookup has said which template it lacks
    T* t = o ? o->Get<T>() : nullptr;
    if (!t) Fail(className);
    return t;
  }
  /// The template name for a class name: every "Handler" taken out.
  static std::string WidgetName(std::string className);
  /// Whether the template of that widget name has been found.
  static bool IsCached(const std::string& name);
  /// Forgets the cache, for a test that boots a fresh game.
  static void ResetStatics();

 private:
  /// Builds the cached template, looking it up first when it is not cached; null, with `missing`
  /// set, when there is no such template.
  static rt::Object* Instantiate(const std::string& name, bool& missing);
  static void Fail(const std::string& className);
  static const std::string& ClassName(const rt::ComponentType& type);
};
