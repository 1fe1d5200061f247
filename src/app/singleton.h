#pragma once
/// One shared instance of a class.
///
/// `SingletonComponent<T>` is for components: the instance is the first active T found in the
/// loaded scenes, or, when there is none, a T on a new object "Temp Instance of T" (with a
/// warning). A second T destroys itself when it is created (with an error). The instance is
/// forgotten when the game quits, and an instance whose object was destroyed counts as missing.
/// `Singleton<T>` is for plain classes: constructed on first use.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "app/debugger.h"
#include "runtime/core/component.h"
#include "runtime/core/describe.h"
#include "runtime/core/engine.h"
#include "runtime/core/object.h"

template <class T>
class SingletonComponent : public rt::Component {
 public:
  static T* Instance() {
    if (T* t = instance_.Get(); t && !t->IsDestroying()) return t;
    for (T* found : rt::Engine::FindAll<T>())
      if (!found->IsDestroying()) {
        instance_ = found;
        return found;
      }
    const std::string name = FullName();
    Kestrune::Diagnostics::Debugger::LogWarning("No instance of " + name + ", a temporary one is created.");
    rt::Object* o = rt::Object::Create("Temp Instance of " + name);
    T* made = o->Add<T>();
    if (!made) Kestrune::Diagnostics::Debugger::LogError("Problem during the creation of " + name);
    instance_ = made;
    return made;
  }
  /// True when `Instance()` (which may make one) is this component.
  bool IsValid() { return Instance() == this; }
  /// Does nothing; a call only makes sure the type is set up.
  void Idle() {}
  /// The type's name with its namespaces, as the missing-instance warning writes it.
  static std::string FullName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : T::StaticType().Name();
    // A type of a file's own (unnamed) namespace is known by the rest of its name.
    constexpr std::string_view kUnnamed = "(anonymous namespace)::";
    for (size_t at; (at = name.find(kUnnamed)) != std::string::npos;) name.erase(at, kUnnamed.size());
    return name;
  }

 protected:
  /// Set-up of the instance, once, when it becomes the instance.
  virtual void Init() {}
  void Awake() override {
    if (T* t = instance_.Get(); t && t != this && !t->IsDestroying()) {
      Kestrune::Diagnostics::Debugger::LogError("Destory for SingletonComponent<" + T::StaticType().Name() +
                                                ">");
      rt::Object::Destroy(this);
      return;
    }
    instance_ = static_cast<T*>(this);
    Init();
  }
  void OnQuit() override { instance_ = nullptr; }

 private:
  static inline rt::Ref<T> instance_;
};

template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }
};
