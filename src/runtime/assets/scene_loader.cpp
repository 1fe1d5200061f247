/*
 * Builds object trees from parsed documents and brings them to life in a fixed order: make every
 * object, resolve the references between them, then activate the roots. SceneBuilder does the
 * first two steps for one file and starts a nested builder for each template an entry uses, so a
 * template's paths stay relative to its own object. SceneLoader picks the document and the scene,
 * and runs the last step at once or, for a background load, when activation is allowed. Problems
 * are logged and counted in one shared counter, and building goes on past them.
 */
#include "runtime/assets/scene_loader.h"

#include <algorithm>
#include <map>
#include <set>

#include "runtime/assets/resources.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/scene.h"

namespace rt {
namespace {

int g_errors = 0;
// Names of the templates being built right now, outermost first. It is shared by all builders
// because each nested template gets a builder of its own.
std::vector<std::string> g_templateStack;  // guards against a template that uses itself

constexpr const char* kObjectKeys[] = {"name",     "use",      "active", "tag",        "layer",
                                       "position", "rotation", "scale",  "components", "children"};

std::string TemplateFile(std::string_view name) { return "templates/" + std::string(name) + ".yaml"; }

}  // namespace

/// Builds the objects of one file. References are resolved at the end, relative to the file.
class SceneBuilder {
 public:
  // The flag decides where reference paths start: below the single top object for a template, at
  // the named roots for a scene.
  explicit SceneBuilder(bool isTemplate) : isTemplate_(isTemplate) {}

  void Error(const Value& at, const std::string& what) {
    ++g_errors;
    log::Error("{}: {}", at.Where().ToString(), what);
  }

  /// Makes a new object for an entry (from its template, when it uses one) and applies the entry.
  /// A `top` object is one the caller activates at the end: a root, or the object made under a
  /// live parent. Tops are built inactive so that nothing of them runs before they are whole.
  Object* Make(const Value& entry, Object* parent, Scene* scene, bool top = false) {
    Object* obj = nullptr;
    // A template that cannot be used answers null, and the entry then falls through to a plain
    // object, so its own settings, components and children are still built.
    if (const Value* use = entry.Find("use")) obj = MakeFromTemplate(*use, parent, scene, top || !parent);
    if (!obj) {
      std::string name = "Object";
      if (const Value* n = entry.Find("name"); n && n->AsString()) name = *n->AsString();
      obj = parent ? Object::Create(name, parent) : Object::CreateIn(*scene, name);
      if (top || !parent) obj->SetActive(false);
    }
    // Must come before Apply, which asks IsTop to decide whether "active" takes effect now or is
    // only noted.
    if (top || !parent) MarkTop(obj);
    Apply(entry, *obj);
    return obj;
  }

  /// Applies an entry's settings, components and children to an existing object.
  void Apply(const Value& entry, Object& obj) {
    if (!entry.IsMap()) {
      Error(entry, "an object is a map of name, components, children...");
      return;
    }
    // An unknown key is reported and passed over; the known ones still apply. "use" is in the list
    // although Make, not Apply, acts on it.
    for (auto& [key, v] : *entry.AsMap())
      if (std::find_if(std::begin(kObjectKeys), std::end(kObjectKeys),
                       [&](const char* k) { return key == k; }) == std::end(kObjectKeys))
        Error(v, "unknown key '" + key + "' in an object");
    if (const Value* n = entry.Find("name")) {
      if (auto s = n->AsString()) {
        obj.SetName(*s);
      } else {
        Error(*n, "name: expected text");
      }
    }
    if (const Value* a = entry.Find("active")) {
      auto b = a->AsBool();
      if (!b) {
        Error(*a, "active: expected true or false");
      } else if (!IsTop(obj)) {
        obj.SetActive(*b);
      } else {
        // Overwrites what a template asked for: if the template says false and the entry using it
        // says true, the note ends as true, because the entry is applied after the template.
        wantActive_[&obj] = *b;
      }
    }
    if (const Value* t = entry.Find("tag")) obj.SetTag(t->AsString().value_or(""));
    if (const Value* l = entry.Find("layer")) {
      auto i = l->AsInt();
      if (i && *i >= 0 && *i < 32) {
        obj.SetLayer(static_cast<int>(*i));
      } else {
        Error(*l, "layer: expected a number from 0 to 31");
      }
    }
    // A missing key leaves the transform as it is, so an entry that gives only a position keeps
    // the rotation and scale of its template.
    ReadVec(entry, "position", [&](glm::vec3 v) { obj.SetLocalPosition(v); });
    ReadVec(entry, "rotation", [&](glm::vec3 v) { obj.SetLocalEuler(v); });
    ReadVec(entry, "scale", [&](glm::vec3 v) { obj.SetLocalScale(v); });
    if (const Value* comps = entry.Find("components")) ApplyComponents(*comps, obj);
    if (const Value* children = entry.Find("children")) {
      if (!children->IsList()) {
        Error(*children, "children: expected a list");
      } else {
        for (const Value& child : *children->AsList()) {
          Object* existing = nullptr;
          // An entry with "use" adds a new child even if the name is taken. Without it, the first
          // child of that name is modified, but only if a template made it; two plain entries both
          // called "Dot" in one file therefore give two children.
          if (!child.Find("use"))
            if (const Value* n = child.Find("name"); n && n->AsString())
              for (size_t i = 0; i < obj.ChildCount(); ++i)
                if (obj.Child(i)->Name() == *n->AsString() && fromTemplate_.count(obj.Child(i))) {
                  existing = obj.Child(i);
                  break;
                }
          if (existing) {
            Apply(child, *existing);
          } else {
            Make(child, &obj, nullptr);
          }
        }
      }
    }
  }

  /// Resolves the reference fields collected while building.
  void ResolveReferences(const std::vector<Object*>& tops) {
    // Reads through the value pointers collected earlier, so the parsed document must still be
    // alive here.
    for (auto& p : pendingRefs_) {
      Component* c = p.component.Get();
      // The component may be gone by now; its reference is then dropped without an error.
      if (!c) continue;
      Object* self = &c->Obj();
      ReadContext ctx;
      ctx.resolve = [&](std::string_view path) -> Object* { return Resolve(path, self, tops); };
      ApplyField(*c, *p.field, *p.value, ctx);
    }
    pendingRefs_.clear();
  }

  /// The roots whose activation waits until the end, with the state the file asks for.
  const std::map<Object*, bool>& WantActive() const { return wantActive_; }
  void MarkTop(Object* o) { tops_.insert(o); }

 private:
  struct PendingRef {
    Ref<Component> component;
    const FieldInfo* field;
    const Value* value;
  };

  bool IsTop(const Object& o) const { return tops_.count(const_cast<Object*>(&o)) > 0; }

  // In a scene, "Hud/Score" splits into "Hud", matched against the roots, and "Score", looked up
  // below that root; the first root of that name wins. In a template the same path is looked up
  // whole below the template's object. A lone "/" has no meaning in a scene and gives null.
  Object* Resolve(std::string_view path, Object* self, const std::vector<Object*>& tops) {
    if (path == ".") return self;
    if (path.starts_with("./")) return self->Find(path.substr(2));
    if (path == "/") return isTemplate_ && !tops.empty() ? tops.front() : nullptr;
    if (isTemplate_) return tops.empty() ? nullptr : tops.front()->Find(path);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Object* top : tops)
      if (top->Name() == first)
        return slash == std::string_view::npos ? top : top->Find(path.substr(slash + 1));
    return nullptr;
  }

  template <class F>
  void ReadVec(const Value& entry, const char* key, F set) {
    const Value* v = entry.Find(key);
    if (!v) return;
    glm::vec3 out{0.0f};
    if (key == std::string_view("scale")) out = glm::vec3(1.0f);
    std::string err = CodecFor<glm::vec3>().Read(*v, &out, ReadContext{});
    if (!err.empty()) {
      Error(*v, std::string(key) + ": " + err);
      return;
    }
    set(out);
  }

  // A reader answers with an error text, empty on success. A bad value is counted and logged, and
  // the entry's other fields are still read.
  void ApplyField(Component& c, const FieldInfo& f, const Value& v, const ReadContext& ctx) {
    log::Context where(v.Where().ToString() + ": ");
    std::string err = f.read(c, v, ctx);
    if (!err.empty()) {
      ++g_errors;
      log::Error("{}.{}: {}", c.Type().Name(), f.name, err);
    }
  }

  void ApplyComponents(const Value& list, Object& obj) {
    if (!list.IsList()) {
      Error(list, "components: expected a list");
      return;
    }
    // Components this list has already used. With one SpriteRenderer from the template and two in
    // the list, the first entry modifies it and the second, finding it taken, adds another.
    std::set<Component*> matched;
    for (const Value& entry : *list.AsList()) {
      const Value* typeName = entry.Find("type");
      if (!typeName || !typeName->AsString()) {
        Error(entry, "a component needs a type");
        continue;
      }
      const ComponentType* type = ComponentType::Find(*typeName->AsString());
      if (!type) {
        Error(*typeName, "unknown component '" + *typeName->AsString() + "'");
        continue;
      }
      Component* target = nullptr;
      for (size_t i = 0; i < obj.ComponentCount(); ++i) {
        Component* c = obj.ComponentAt(i);
        if (&c->Type() == type && !matched.count(c) && fromTemplate_.count(&obj)) {
          target = c;
          break;
        }
      }
      if (!target) target = obj.Add(*type);
      if (!target) {
        Error(*typeName, "component '" + type->Name() + "' cannot be made");
        continue;
      }
      matched.insert(target);
      for (auto& [key, v] : *entry.AsMap()) {
        if (key == "type") continue;
        if (key == "enabled") {
          if (auto b = v.AsBool()) {
            target->SetEnabled(*b);
          } else {
            Error(v, "enabled: expected true or false");
          }
          continue;
        }
        const FieldInfo* f = type->FindField(key);
        if (!f) {
          Error(v, "unknown field '" + key + "' of " + type->Name());
          continue;
        }
        // Put off until the whole file is built, since the path may name an object that comes
        // later in it.
        if (f->codec->IsReference()) {
          pendingRefs_.push_back({Ref<Component>(target), f, &v});
        } else {
          ApplyField(*target, *f, v, ReadContext{});
        }
      }
    }
  }

  Object* MakeFromTemplate(const Value& use, Object* parent, Scene* scene, bool top) {
    auto name = use.AsString();
    if (!name) {
      Error(use, "use: expected a template name");
      return nullptr;
    }
    // If a uses b and b uses a, the stack holds a and b when a is asked for again; the refusal
    // here is what ends the recursion.
    if (std::find(g_templateStack.begin(), g_templateStack.end(), *name) != g_templateStack.end()) {
      Error(use, "template '" + *name + "' uses itself");
      return nullptr;
    }
    if (!Resources::IsSafeName(TemplateFile(*name))) {
      Error(use, "'" + *name + "' is not a template name");
      return nullptr;
    }
    const Value* doc = Resources::LoadValue(TemplateFile(*name));
    if (!doc) {
      // LoadValue logs a broken file only once, so this line reports the place of each further
      // use.
      ++g_errors;
      log::Error("{}: template '{}' could not be loaded", use.Where().ToString(), *name);
      return nullptr;
    }
    const Value* object = doc->Find("object");
    if (!object) {
      Error(*doc, "a template holds one 'object'");
      return nullptr;
    }
    // There must be no return between here and the pop below: a name left behind would make later
    // uses of that template look like a cycle.
    g_templateStack.push_back(*name);
    SceneBuilder sub(true);
    Object* root = nullptr;
    if (object->Find("use")) {
      // The template's own object starts from another template.
      root = sub.Make(*object, parent, scene, top);
    } else {
      root = parent ? Object::Create("Object", parent) : Object::CreateIn(*scene, "Object");
      if (top) root->SetActive(false);
      // Marked even when it sits below a parent, so that its "active" setting waits until its
      // references are resolved.
      sub.MarkTop(root);
      sub.Apply(*object, *root);
    }
    // Done before the using entry is applied. References set by that entry are collected in the
    // outer builder and follow the outer file's paths.
    sub.ResolveReferences({root});
    g_templateStack.pop_back();
    for (auto& [o, active] : sub.WantActive()) {
      // A top's wish is passed outwards, so the entry can still override it and the outermost
      // caller activates it; for other objects it takes effect here.
      if (o == root && top) {
        wantActive_[o] = active;
      } else {
        o->SetActive(active);
      }
    }
    // Everything the template made may be modified by the entry that uses it.
    root->Walk(true, [&](Object& o) {
      fromTemplate_.insert(&o);
      return true;
    });
    return root;
  }

  bool isTemplate_;
  std::vector<PendingRef> pendingRefs_;
  // Holds only tops whose file or template gave a valid "active"; a top that is not in it is
  // activated.
  std::map<Object*, bool> wantActive_;
  // Objects whose children and components may be matched and modified; on others, entries add.
  std::set<Object*> fromTemplate_;
  std::set<Object*> tops_;
};

namespace {

// All Refs and states are gathered before the first SetActive, because activation can run
// component code that destroys another root; such a root is then skipped.
void Activate(const SceneBuilder& b, const std::vector<Object*>& tops) {
  std::vector<std::pair<Ref<Object>, bool>> order;
  for (Object* top : tops) {
    auto it = b.WantActive().find(top);
    order.emplace_back(top, it == b.WantActive().end() ? true : it->second);
  }
  for (auto& [ref, active] : order)
    if (Object* o = ref.Get()) o->SetActive(active);
}

}  // namespace

std::vector<Object*> SceneLoader::Build(const Value& document, Scene& scene) {
  std::vector<Object*> tops;
  const Value* objects = document.Find("objects");
  SceneBuilder b(false);
  if (!objects || !objects->IsList()) {
    b.Error(document, "a scene holds a list of 'objects'");
    return tops;
  }
  for (const Value& entry : *objects->AsList()) {
    tops.push_back(b.Make(entry, nullptr, &scene, true));
  }
  // Has to follow the loop, so that the first root can refer to the last, and precede Activate, so
  // that components wake with their references set.
  b.ResolveReferences(tops);
  Activate(b, tops);
  return tops;
}

// Uses template rules for paths, with the built object as the top. The entry must live until this
// returns, since collected references point into it.
Object* SceneLoader::BuildObject(const Value& entry, Object* parent) {
  SceneBuilder b(true);
  Scene* scene = parent ? nullptr : &Engine::ActiveScene();
  Object* o = b.Make(entry, parent, scene, true);
  b.ResolveReferences({o});
  auto it = b.WantActive().find(o);
  o->SetActive(it == b.WantActive().end() ? true : it->second);
  return o;
}

Object* SceneLoader::Instantiate(std::string_view templateName, Object* parent) {
  Value entry;
  entry.Set("use", std::string(templateName));
  // Asked first because Make would answer a plain object, not null, for a missing template.
  if (!HasTemplate(templateName)) {
    ++g_errors;
    log::Error("template '{}' not found", templateName);
    return nullptr;
  }
  return BuildObject(entry, parent);
}

bool SceneLoader::HasTemplate(std::string_view templateName) {
  std::string file = TemplateFile(templateName);
  return Resources::IsSafeName(file) && Resources::Exists(file);
}

std::vector<std::string> SceneLoader::SceneNames() { return Resources::List("scenes", ".yaml"); }

bool SceneLoader::HasScene(std::string_view name) {
  auto names = SceneNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

Scene* SceneLoader::Load(std::string_view name) {
  // Compares with the files listed in the folder, so a name such as "../x" matches nothing and
  // never becomes a path.
  if (!HasScene(name)) {
    ++g_errors;
    log::Error("scene '{}' not found", name);
    return nullptr;
  }
  const Value* doc = Resources::LoadValue("scenes/" + std::string(name) + ".yaml");
  // Leaves before CreateScene, so a file that does not parse adds no empty scene to the engine.
  if (!doc) return nullptr;
  Scene& scene = Engine::CreateScene(std::string(name));
  Build(*doc, scene);
  return &scene;
}

std::shared_ptr<SceneLoad> SceneLoader::LoadAsync(std::string_view name) {
  if (!HasScene(name)) {
    ++g_errors;
    log::Error("scene '{}' not found", name);
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->name_ = std::string(name);
  // The task and the caller share the load, so it outlives whichever lets go first.
  StartTask(CoLoad(load));
  return load;
}

Task SceneLoader::CoLoad(std::shared_ptr<SceneLoad> load) {
  co_await NextFrame();
  const Value* doc = Resources::LoadValue("scenes/" + load->name_ + ".yaml");
  if (!doc) {
    load->failed_ = true;
    // A failed load is also done; otherwise a task in Wait would never go on.
    load->done_ = true;
    load->progress_ = 1;
    co_return;
  }
  // Built into a scene of its own that the engine does not know yet, so nothing of it runs.
  auto staging = std::make_unique<Scene>(load->name_);
  // From here to the end of ResolveReferences nothing waits, so all objects of the scene are built
  // within one frame.
  SceneBuilder b(false);
  std::vector<Object*> tops;
  if (const Value* objects = doc->Find("objects"); objects && objects->IsList()) {
    for (const Value& entry : *objects->AsList()) {
      tops.push_back(b.Make(entry, nullptr, staging.get(), true));
    }
  } else {
    b.Error(*doc, "a scene holds a list of 'objects'");
  }
  b.ResolveReferences(tops);
  load->progress_ = 0.9f;
  while (!load->allowActivation_) co_await NextFrame();
  Scene& scene = Engine::CreateScene(load->name_);
  // Roots move into the engine's scene before Activate, so components wake in the scene they will
  // stay in.
  Engine::AdoptRoots(*staging, scene);
  Activate(b, tops);
  // Set after Activate, so code run by activation still sees a load that is not done and has no
  // scene.
  load->scene_ = &scene;
  load->progress_ = 1;
  load->done_ = true;
}

Until SceneLoader::Wait(std::shared_ptr<SceneLoad> load) {
  // A null load counts as done, so the answer of LoadAsync for an unknown name can be awaited
  // directly.
  return Until([load] { return !load || load->IsDone(); });
}

// Reading resets the count to zero, so two callers would each see only part of the errors.
int SceneLoader::TakeErrorCount() { return std::exchange(g_errors, 0); }

}  // namespace rt
