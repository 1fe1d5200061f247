#pragma once
/// Screen elements as a test driver addresses them. An element is one component of a scene object,
/// or the object's transform (the object itself). Its id is its engine instance id as a decimal
/// number: positive and never reused, so an id from an earlier screen never names another element.
///
/// The registry remembers every element an action has looked up or found, by id; it is shared by
/// all actions, and an entry whose element was destroyed answers an error when it is used. Every
/// screen is made of new objects, so it is swept of destroyed elements whenever it has doubled
/// since the last sweep; a swept id answers as one that never was. Everything here runs on the
/// main thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/ref.h"

namespace rt {
class Component;
class Object;
}  // namespace rt

namespace Automation {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
};

class Element {
 public:
  /// The transform of `object`.
  static Element TransformOf(rt::Object& object);
  static Element Of(rt::Component& component);

  /// The object; throws when it has been destroyed.
  rt::Object& Obj() const;
  /// The component, null for a transform; throws when it has been destroyed.
  rt::Component* Comp() const;
  bool IsTransform() const { return component_.Empty(); }
  /// False once its object or its component has been destroyed.
  bool Alive() const;
  int64_t InstanceId() const { return instanceId_; }

 private:
  rt::AnyRef object_;
  rt::AnyRef component_;
  int64_t instanceId_ = 0;
};

/// Parsing element ids: "<object part>[:<component part>]".
struct ElementId {
  /// The text before the first ":", the whole id without one; nothing for an empty id.
  static std::optional<std::string> ObjectPart(std::string_view id);
  /// The text after the last ":" up to the first "[" after it; when that is empty, or there is no
  /// ":", the object part when the id has a ":", else "Transform".
  static std::string ComponentPart(std::string_view id);
  static bool HasComponentPart(std::string_view id) { return id.find(':') != std::string_view::npos; }
};

class Elements {
 public:
  /// The element's id: its instance id as a decimal number.
  static std::string ConstructElementId(const Element& e);
  /// Adds or replaces a registry entry.
  static void RegisterElement(const std::string& id, const Element& e);
  /// The registered element, or else the loaded object or component (inactive ones included)
  /// whose instance id the id reads as; it is registered then. Throws with "No element with id
  /// <id>" when nothing matches or the id is no positive number, and when the element is gone.
  static Element GetElementById(const std::string& id);
  /// Empties the registry (a test's fresh game).
  static void Reset();
  /// The entries the registry holds.
  static std::size_t Count();

  /// The element's simple class name ("UiButton", "Transform").
  static std::string GetName(const Element& e);
  /// Its full class name, namespace included ("rt::UiButton").
  static std::string GetClassName(const Element& e);
  /// "/" + each ancestor's name from the root, "/" + the object's name; for a component ":" and
  /// its simple class name follow, the name left out when it equals the object's (the ":" stays).
  static std::string ConstructXPath(const Element& e);
  /// The element's rectangle in screen pixels: top-left corner and a non-negative size, projected
  /// through the camera that renders its object. It is the world bounds of the object's own
  /// renderer; an object that draws nothing itself (a button whose picture is a child, a board that
  /// holds the pieces) has its position there, with zero size.
  static Rect ConstructScreenRect(const Element& e);
  /// False when the rectangle leaves the screen; else whether the object is active in the hierarchy.
  static bool DetermineDisplayed(const Element& e);
  /// A transform is always enabled; a component by its switch.
  static bool GetEnabled(const Element& e);
  /// Whether the element's object holds the text focus (the engine's one selection).
  static bool GetSelected(const Element& e);
  /// The text of a described field of the element's component, "" when it is empty; the error's
  /// text when there is no such field.
  static std::string ReflectProperty(const Element& e, std::string_view name);
  /// Sends the element's object the message `name` without an argument; "" (messages answer
  /// nothing), or the error's text when the component has no such message.
  static std::string ReflectMethod0(const Element& e, std::string_view name);
};

}  // namespace Automation
