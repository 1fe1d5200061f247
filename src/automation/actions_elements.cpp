// The actions that find elements and read or change them.
#include <stdexcept>

#include "app/debugger.h"
#include "automation/action_kinds.h"
#include "automation/page_source.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/text/label.h"
#include "runtime/ui/ui_input_field.h"

namespace Automation {
namespace {

// Ends the current request by throwing. The [[noreturn]] mark lets functions that must return a
// value, such as GetElementAttribute::Process, finish on a call to Fail without a return statement
// after it.
[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

// Visits the objects under every root until the visitor answers false. Walk hands that answer
// back, so a stop inside one root also skips the roots after it. Single searches use this to end
// at the first match; a visitor that always answers true sees the whole scene.
template <class F>
void WalkLoaded(F&& visit) {
  for (rt::Object* root : rt::Engine::Roots())
    if (!root->Walk(true, visit)) return;
}

// The element of `o` that a component part names: its transform, or its first component of that
// class (a registered class name, bases included).
std::optional<Element> Part(rt::Object& o, const std::string& component) {
  // "Transform" is tested first because it is answered by TransformOf and not by a lookup among
  // the components. An object without the named part gives an empty result, not an error: One
  // turns that into a failure, while Many leaves the object out of its list.
  if (component == "Transform") return Element::TransformOf(o);
  if (rt::Component* c = o.Get(component)) return Element::Of(*c);
  return std::nullopt;
}

bool HasClass(rt::Object& o, const std::string& className) { return o.Get(className) != nullptr; }

// Finds an active object by a slash-separated path whose first name is that of a root.
// "/Canvas/Panel/Ok" loses its leading slash, then splits into head "Canvas" and rest "Panel/Ok",
// which Find resolves below the root.
rt::Object* ByPath(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string_view head = path.substr(0, path.find('/'));
  // Without a slash the head is the whole path, so the size test keeps substr from starting past
  // the end and the rest stays empty. "Canvas" and "Canvas/" both name the root itself.
  std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view();
  for (rt::Object* root : rt::Engine::Roots()) {
    // Several roots may share a name, so a root that is inactive, or that lacks an active object
    // at the rest of the path, does not end the search; the next root of that name is tried.
    if (!root->ActiveInHierarchy() || root->Name() != head) continue;
    rt::Object* found = rest.empty() ? root : root->Find(rest);
    if (found && found->ActiveInHierarchy()) return found;
  }
  return nullptr;
}

// The shape in which an element id goes back to the driver, the same for a single result and for
// each entry of a list.
rt::Value ElementObject(const std::string& id) { return TextObject({{"ELEMENT", id}}); }

// Splits the selector once into an object part and a component part, then searches by the
// strategy. The object part is the name, id, tag, class or path to look for; the component part
// picks what on the found object is answered.
class FindElement final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override {
    std::string strategy = TextOr("strategy");
    std::string selector = TextOr("selector");
    // A selector without an object part searches with an empty string instead of failing here.
    std::string object = ElementId::ObjectPart(selector).value_or(std::string());
    std::string component = ElementId::ComponentPart(selector);
    return Flag("multiple") ? Many(strategy, selector, object, component)
                            : One(strategy, selector, object, component);
  }

 private:
  // Answers the first match or fails. Most strategies only set `found` and leave the component
  // part to be resolved after the branches; "class name" sets `element` directly and leaves
  // `found` null.
  static Reply One(const std::string& strategy, const std::string& selector, const std::string& object,
                   const std::string& component) {
    rt::Object* found = nullptr;
    std::optional<Element> element;
    if (strategy == "name") {
      WalkLoaded([&](rt::Object& o) {
        // The visitor goes on while nothing is found, so of several objects with one name the
        // first in walk order wins.
        if (o.Name() == object) found = &o;
        return !found;
      });
      if (found) Kestrune::Diagnostics::Debugger::Log(found->Name());
    } else if (strategy == "id") {
      // Only the object behind the id is kept. The component part of the selector is applied to it
      // again below, like for a name or a tag.
      found = &Elements::GetElementById(object).Obj();
    } else if (strategy == "tag name") {
      WalkLoaded([&](rt::Object& o) {
        if (o.Tag() == object) found = &o;
        return !found;
      });
    } else if (strategy == "class name") {
      if (ElementId::HasComponentPart(selector))
        Fail("Find strategy type class name cannot have component part: " + selector);
      // An unregistered class is refused before the scene is walked. The message is the same as
      // for a registered class that no object carries.
      if (!rt::ComponentType::Find(object)) Fail("Could not find <" + component + "> on <" + object + ">");
      WalkLoaded([&](rt::Object& o) {
        // The class only selects the object; the element answered is its transform, which is why a
        // component part is refused above.
        if (HasClass(o, object)) element = Element::TransformOf(o);
        return !element;
      });
    } else if (strategy == "xpath") {
      found = ByPath(object);
    } else {
      Fail("Find strategy type unsupported: " + strategy);
    }
    // Skipped for "class name", whose element is already set. For the others, a missing object and
    // a missing part both leave `element` empty and end in the failure below.
    if (found) element = Part(*found, component);
    if (!element) Fail("Could not find <" + component + "> on <" + object + ">");
    std::string id = Elements::ConstructElementId(*element);
    // The element is registered under its id before the reply carries that id to the driver.
    Elements::RegisterElement(id, *element);
    return {Status::Success, ElementObject(id)};
  }

  // Collects all matches. Unlike One, it treats no match as a success with an empty list.
  // Strategies that cannot give several results are refused before the walk begins.
  static Reply Many(const std::string& strategy, const std::string& selector, const std::string& object,
                    const std::string& component) {
    if (ElementId::HasComponentPart(selector))
      Fail("FindElement - Multiple strategy does not currently support component selection");
    if (strategy == "id") Fail("FindElement - You cannot find multiple of the same id");
    if (strategy == "xpath") Fail("FindElement - Do not currently support xpath");
    if (strategy != "name" && strategy != "tag name" && strategy != "class name")
      Fail("Find strategy type unsupported: " + strategy);
    rt::Value::List list;
    // The visitor answers true on every path, so no match cuts the walk short.
    WalkLoaded([&](rt::Object& o) {
      if (strategy == "class name") {
        if (!HasClass(o, object)) return true;
        // One entry per component of the object, each naming the object's part.
        for (std::size_t i = 0; i < o.ComponentCount(); ++i)
          if (auto e = Part(o, component)) list.push_back(ElementObject(Elements::ConstructElementId(*e)));
        return true;
      }
      bool match = strategy == "name" ? o.Name() == object : o.Tag() == object;
      if (match)
        if (auto e = Part(o, component)) list.push_back(ElementObject(Elements::ConstructElementId(*e)));
      return true;
    });
    return {Status::Success, rt::Value(std::move(list))};
  }
};

// Base of the actions that work on one element already found. The "elementId" parameter is
// resolved anew for each request, so no element is held between requests.
class ElementAction : public JobRequest {
 public:
  using JobRequest::JobRequest;

 protected:
  Element Target() const { return Elements::GetElementById(TextOr("elementId")); }
};

class GetElementAttribute final : public ElementAction {
 public:
  using ElementAction::ElementAction;
  std::optional<Reply> Process() override {
    Element e = Target();
    std::string attribute = TextOr("attribute");
    // Every answer is text, the yes-or-no attributes included. A name outside this list falls
    // through to the failure at the end.
    if (attribute == "name") return Reply::Text(Elements::GetName(e));
    if (attribute == "className") return Reply::Text(Elements::GetClassName(e));
    if (attribute == "displayed") return Reply::Text(LowerBool(Elements::DetermineDisplayed(e)));
    if (attribute == "enabled") return Reply::Text(LowerBool(Elements::GetEnabled(e)));
    if (attribute == "selected") return Reply::Text(LowerBool(Elements::GetSelected(e)));
    Fail(kUnsupported);
  }
};

class GetElementLocation final : public ElementAction {
 public:
  using ElementAction::ElementAction;
  std::optional<Reply> Process() override {
    // The casts to int drop the fraction toward zero, so an x of 12.9 is sent as "12" and one of
    // -3.7 as "-3". The numbers travel as text, and z is fixed at "0".
    Rect r = Elements::ConstructScreenRect(Target());
    return Reply{Status::Success, TextObject({{"x", std::to_string(static_cast<int>(r.x))},
                                              {"y", std::to_string(static_cast<int>(r.y))},
                                              {"z", "0"}})};
  }
};

class GetElementSize final : public ElementAction {
 public:
  using ElementAction::ElementAction;
  std::optional<Reply> Process() override {
    // Width and height come from the same screen rectangle as the location and are cut to whole
    // numbers in the same way, each on its own: 99.9 is sent as "99".
    Rect r = Elements::ConstructScreenRect(Target());
    return Reply{Status::Success, TextObject({{"width", std::to_string(static_cast<int>(r.width))},
                                              {"height", std::to_string(static_cast<int>(r.height))},
                                              {"depth", "0"}})};
  }
};

// The element's text label, or else its input field; an element with neither fails.
struct TextTarget {
  rt::Label* label = nullptr;
  rt::UiInputField* field = nullptr;
  // Once construction succeeds exactly one of the two pointers is set, which Get and Set rely on
  // when they use `field` without a test. The label wins when the object has both. The pointers
  // are plain, so a TextTarget should not outlive the request that made it.
  explicit TextTarget(const Element& e) {
    rt::Object& o = e.Obj();
    label = o.Get<rt::Label>();
    if (!label) field = o.Get<rt::UiInputField>();
    if (!label && !field)
      Fail("The element " + std::to_string(e.InstanceId()) + " has no text label or input field");
  }
  std::string Get() const { return label ? label->Text() : field->Text(); }
  void Set(std::string text) const {
    if (label)
      label->SetText(std::move(text));
    else
      field->SetText(text);
  }
};

class GetElementText final : public ElementAction {
 public:
  using ElementAction::ElementAction;
  std::optional<Reply> Process() override { return Reply::Text(TextTarget(Target()).Get()); }
};

class SetElementText final : public ElementAction {
 public:
  using ElementAction::ElementAction;
  std::optional<Reply> Process() override {
    // Made before the text is read or changed, so an element without a label or field fails with
    // nothing altered.
    TextTarget t(Target());
    std::string text = TextOr("text");
    // Without "replace" the new text is added at the end: "ab" with "cd" becomes "abcd". With it
    // the old text is dropped, giving "cd".
    t.Set(Flag("replace") ? text : t.Get() + text);
    return Reply::Text("");
  }
};

class ClearElementText final : public ElementAction {
 public:
  using ElementAction::ElementAction;
  std::optional<Reply> Process() override {
    // Looks for a label only and does not go through TextTarget, so an object whose only text is
    // an input field is refused here.
    rt::Label* label = Target().Obj().Get<rt::Label>();
    if (!label) Fail("The element has no text label");
    label->SetText("");
    return Reply::Text("");
  }
};

class ElementReflection final : public ElementAction {
 public:
  using ElementAction::ElementAction;
  std::optional<Reply> Process() override {
    Element e = Target();
    std::string type = TextOr("type");
    // "name" is read only once the type is known, and is the property or the method to use on the
    // element.
    if (type == "property") return Reply::Text(Elements::ReflectProperty(e, TextOr("name")));
    if (type == "method0") return Reply::Text(Elements::ReflectMethod0(e, TextOr("name")));
    Fail(kUnsupported);
  }
};

class PageSource final : public JobRequest {
 public:
  using JobRequest::JobRequest;
  std::optional<Reply> Process() override { return Reply::Text(BuildPageSource()); }
};

}  // namespace

// The order of these lines does not matter, since ActionTable sorts the entries by name. The names
// are what drivers send, so renaming one changes the protocol; each should appear once, as the
// sort does not fix the order of equal names.
void AddElementActions(std::vector<ActionKind>& out) {
  out.push_back(Kind<ClearElementText>("ClearElementText"));
  out.push_back(Kind<ElementReflection>("ElementReflection"));
  out.push_back(Kind<FindElement>("FindElement"));
  out.push_back(Kind<GetElementAttribute>("GetElementAttribute"));
  out.push_back(Kind<GetElementLocation>("GetElementLocation"));
  out.push_back(Kind<GetElementSize>("GetElementSize"));
  out.push_back(Kind<GetElementText>("GetElementText"));
  out.push_back(Kind<PageSource>("PageSource"));
  out.push_back(Kind<SetElementText>("SetElementText"));
}

}  // namespace Automation
