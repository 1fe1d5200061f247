/*
 * Finds scene objects and components by instance id and answers a driver's questions about them:
 * class, path, screen rectangle, state, properties and messages. An id is looked up in the
 * registry first and then by a walk over the loaded objects, and what the walk finds is registered
 * for the next lookup. The queries reach the live object through Obj and Comp, which throw once it
 * is destroyed. The registry is one static map without a lock, so its callers must share one
 * thread.
 */
#include "automation/element.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "app/scene/scene.h"
#include "automation/game_registry.h"
#include "runtime/core/component.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"
#include "runtime/draw/camera.h"
#include "runtime/draw/renderer.h"
#include "runtime/input/input.h"

namespace Automation {
namespace {

/// The registry is swept of destroyed elements once it holds this many entries, and after that
/// whenever it has doubled since the last sweep.
constexpr std::size_t kFirstSweep = 1024;

struct Registered {
  // Keyed by the id text as it was looked up, so "7" and "007" become two entries for one element.
  std::map<std::string, Element> elements;
  std::size_t sweepAt = kFirstSweep;
};

Registered& Registry() {
  static Registered registry;
  return registry;
}

[[noreturn]] void NoElement(std::string_view id) {
  throw std::runtime_error("No element with id " + std::string(id));
}

// Every loaded object, inactive ones included, in the engine's order.
template <class F>
bool WalkAll(F&& visit) {
  // The visitor is passed as an lvalue because every root uses it again; a false from one root's
  // walk skips the remaining roots.
  for (rt::Object* root : rt::Engine::Roots())
    if (!root->Walk(true, visit)) return false;
  return true;
}

std::string Demangled(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, so the text must be released with free; if it fails, the
  // mangled name is answered instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

/// The two world corners of an element's rectangle: the least and the greatest corner of its
/// object's renderer's world bounds, or twice the object's position when it draws nothing itself
/// (what its children draw has rectangles of their own).
std::pair<glm::vec3, glm::vec3> WorldCorners(const rt::Object& o) {
  if (const rt::Renderer* r = o.Get<rt::Renderer>()) {
    const rt::Bounds b = r->WorldBounds();
    return {b.Min(), b.Max()};
  }
  return {o.Position(), o.Position()};
}

}  // namespace

// The component reference stays empty, and that alone marks the element as a transform.
Element Element::TransformOf(rt::Object& object) {
  Element e;
  e.object_ = rt::AnyRef(&object);
  e.instanceId_ = object.InstanceId();
  return e;
}

// Both references are kept, since losing either one ends the element; the id is the component's,
// not the object's.
Element Element::Of(rt::Component& component) {
  Element e;
  e.object_ = rt::AnyRef(&component.Obj());
  e.component_ = rt::AnyRef(&component);
  e.instanceId_ = component.InstanceId();
  return e;
}

rt::Object& Element::Obj() const {
  auto* o = static_cast<rt::Object*>(object_.Get());
  // For a transform only the object counts. A component that was set must be alive too, even while
  // its object still is.
  if (!o || (component_.Empty() ? false : !component_.Alive()))
    throw std::runtime_error("The element " + std::to_string(instanceId_) + " has been destroyed");
  return *o;
}

bool Element::Alive() const { return object_.Alive() && (component_.Empty() || component_.Alive()); }

rt::Component* Element::Comp() const {
  if (component_.Empty()) return nullptr;
  // Called for its check alone: it throws if the object or the component is gone.
  Obj();
  return static_cast<rt::Component*>(component_.Get());
}

std::optional<std::string> ElementId::ObjectPart(std::string_view id) {
  if (id.empty()) return std::nullopt;
  return std::string(id.substr(0, id.find(':')));
}

std::string ElementId::ComponentPart(std::string_view id) {
  std::size_t colon = id.rfind(':');
  if (colon == std::string_view::npos) return "Transform";
  std::string_view rest = id.substr(colon + 1);
  rest = rest.substr(0, rest.find('['));
  // An id with a ":" is never empty, so the object part has a value here. "Board:" gives "Board",
  // while "Board:Panel[2]" gives "Panel" above.
  if (rest.empty()) return *ObjectPart(id);
  return std::string(rest);
}

std::string Elements::ConstructElementId(const Element& e) { return std::to_string(e.InstanceId()); }

void Elements::RegisterElement(const std::string& id, const Element& e) {
  Registered& r = Registry();
  r.elements.insert_or_assign(id, e);
  if (r.elements.size() < r.sweepAt) return;
  // Every screen is made of new objects with new ids: a long session would keep the ids of all the
  // screens it ever touched.
  std::erase_if(r.elements, [](const auto& entry) { return !entry.second.Alive(); });
  // With 900 live entries left the next sweep comes at 1800; with 300 left it stays at 1024, so a
  // small registry is not swept over and over.
  r.sweepAt = std::max(kFirstSweep, 2 * r.elements.size());
}

Element Elements::GetElementById(const std::string& id) {
  if (auto it = Registry().elements.find(id); it != Registry().elements.end()) {
    it->second.Obj();  // throws for a destroyed element
    return it->second;
  }
  int64_t wanted = 0;
  auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), wanted);
  // The whole text must be one positive number. "12x" stops before its end, "-5" is not positive
  // and an empty text sets the error code, so none of them starts a walk.
  if (ec != std::errc() || end != id.data() + id.size() || wanted <= 0) NoElement(id);
  std::optional<Element> found;
  WalkAll([&](rt::Object& o) {
    if (o.InstanceId() == wanted) found = Element::TransformOf(o);
    // Components are tried only when the object itself did not match, and one that is already
    // being destroyed is passed over.
    for (std::size_t i = 0; !found && i < o.ComponentCount(); ++i)
      if (rt::Component* c = o.ComponentAt(i); c->InstanceId() == wanted && !c->IsDestroying())
        found = Element::Of(*c);
    return !found;
  });
  if (!found) NoElement(id);
  RegisterElement(id, *found);
  return *found;
}

void Elements::Reset() { Registry() = {}; }

std::size_t Elements::Count() { return Registry().elements.size(); }

std::string Elements::GetClassName(const Element& e) {
  rt::Component* c = e.Comp();
  if (!c) {
    // Comp answers null for a transform without checking it, so this call makes a destroyed one
    // throw.
    e.Obj();
    return "rt::Transform";
  }
  return Demangled(typeid(*c));
}

std::string Elements::GetName(const Element& e) {
  std::string full = GetClassName(e);
  std::size_t colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

std::string Elements::ConstructXPath(const Element& e) {
  rt::Object& o = e.Obj();
  std::string path;
  // Climbs from the object to the root and puts each name in front: "/Piece" becomes
  // "/Board/Piece".
  for (rt::Object* p = &o; p; p = p->Parent()) path.insert(0, "/" + p->Name());
  if (!e.IsTransform()) {
    std::string name = GetName(e);
    path += ":";
    // A UiButton on the object "Play" ends in "/Play:UiButton", on an object named "UiButton" just
    // in "/UiButton:".
    if (name != o.Name()) path += name;
  }
  return path;
}

Rect Elements::ConstructScreenRect(const Element& e) {
  rt::Object& o = e.Obj();
  auto [lo, hi] = WorldCorners(o);
  glm::vec2 a{lo}, b{hi};
  // When no camera is found, the world x and y are kept as the screen position.
  if (rt::Camera* cam = ::Scene::FindCameraForObject(&o)) {
    a = cam->WorldToScreen(lo);
    b = cam->WorldToScreen(hi);
  }
  // Projection can swap which corner is smaller, so the corners are sorted again: (10, 80) and
  // (50, 20) give x 10, y 20, width 40, height 60.
  glm::vec2 tl = glm::min(a, b), br = glm::max(a, b);
  return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
}

bool Elements::DetermineDisplayed(const Element& e) {
  Rect r = ConstructScreenRect(e);
  // The rectangle must lie wholly on the screen, edges included: at a width of 1080, x 980 with
  // width 100 passes and x 981 does not.
  if (r.x < 0 || r.y < 0 || r.x + r.width > static_cast<float>(rt::Screen::Width()) ||
      r.y + r.height > static_cast<float>(rt::Screen::Height()))
    return false;
  return e.Obj().ActiveInHierarchy();
}

bool Elements::GetEnabled(const Element& e) {
  rt::Component* c = e.Comp();
  return c ? c->Enabled() : true;
}

bool Elements::GetSelected(const Element& e) {
  rt::Component* focus = rt::Input::TextFocus();
  // Objects are compared, not components, so each element of the focused object answers true.
  return focus && &focus->Obj() == &e.Obj();
}

std::string Elements::ReflectProperty(const Element& e, std::string_view name) {
  rt::Component* c = e.Comp();
  if (!c) return "The transform has no property " + std::string(name);
  // The game registry is asked first, so a name it knows hides a described field of the same name.
  if (auto known = GameRegistry::Property(*c, name)) return *known;
  const rt::FieldInfo* field = c->Type().FindField(name);
  if (!field) return c->Type().Name() + " has no property " + std::string(name);
  rt::Value v = field->write(*c);
  if (v.IsNull()) return "";
  if (v.IsString()) return *v.AsString();
  return v.ToString();
}

std::string Elements::ReflectMethod0(const Element& e, std::string_view name) {
  rt::Component* c = e.Comp();
  if (!c) return "The transform has no method " + std::string(name);
  if (auto known = GameRegistry::Method0(*c, name)) return *known;
  const rt::MessageHandler* handler = c->Type().FindMessage(name);
  if (!handler) return c->Type().Name() + " has no method " + std::string(name);
  // A handler's error is answered as text and does not fail the request; what is not a
  // std::exception still escapes.
  try {
    (*handler)(*c, std::any());
  } catch (const std::exception& ex) {
    return ex.what();
  }
  return "";
}

}  // namespace Automation
