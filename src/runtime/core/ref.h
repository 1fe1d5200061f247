#pragma once
/// Generation-checked handles.
///
/// Scenes own their objects; everything else holds a `Ref<T>`. A `Ref` remembers a slot and the
/// serial of the thing that lived there when the `Ref` was made. Once that thing is freed (at the
/// end of the frame in which it was destroyed) the slot's serial changes, and every `Ref` to it
/// reads as empty. Going through an empty `Ref` with `->` or `*` throws `DeadRef`; the frame loop
/// catches it at the boundary of each callback, task step and tween callback and logs an error.
///
/// Serials are never reused during a run, nor after `Handles::Reset`, so a `Ref` kept from an
/// earlier game in the same process reads as empty too. `InstanceId()` is derived from the serial:
/// positive, spaced by four (so id + 1 and id + 2 are free to use as tween tags) and never reused.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace rt {

/// Thrown when code goes through an empty `Ref`.
class DeadRef : public std::runtime_error {
 public:
  explicit DeadRef(const char* what) : std::runtime_error(what) {}
};

class Identity;

/// The process-wide slot table behind every `Ref`.
class Handles {
 public:
  struct Slot {
    Identity* ptr = nullptr;
    uint32_t serial = 0;
  };
  static Identity* Resolve(uint32_t slot, uint32_t serial) {
    if (serial == 0 || slot >= slots_.size()) return nullptr;
    const Slot& e = slots_[slot];
    return e.serial == serial ? e.ptr : nullptr;
  }
  /// Number of live identities; tests use it to find leaks.
  static size_t LiveCount();
  /// Forgets every slot. Only for a test that boots a fresh game; live identities must be gone.
  static void Reset();

 private:
  friend class Identity;
  // Constant-initialised (an empty vector), so it is usable from any static constructor.
  static inline std::vector<Slot> slots_;
  static void Acquire(Identity* who, uint32_t& slot, uint32_t& serial);
  static void Release(uint32_t slot, const Identity* who);
};

/// Base of everything a `Ref` may point at: scene objects and components.
class Identity {
 public:
  Identity() { Handles::Acquire(this, slot_, serial_); }
  Identity(const Identity&) = delete;
  Identity& operator=(const Identity&) = delete;
  virtual ~Identity() { Handles::Release(slot_, this); }

  /// Positive, a multiple of four, unique for the whole run.
  int64_t InstanceId() const { return static_cast<int64_t>(serial_) * 4; }

 private:
  template <class T>
  friend class Ref;
  friend class AnyRef;
  uint32_t slot_ = 0;
  uint32_t serial_ = 0;
};

/// A handle that answers whether its identity is still alive, whatever its type.
class AnyRef {
 public:
  AnyRef() = default;
  AnyRef(const Identity* p) {  // NOLINT(google-explicit-constructor): a pointer converts like a Ref
    if (p) slot_ = p->slot_, serial_ = p->serial_;
  }
  Identity* Get() const { return Handles::Resolve(slot_, serial_); }
  bool Alive() const { return Get() != nullptr; }
  bool Empty() const { return serial_ == 0; }
  bool operator==(const AnyRef& o) const { return serial_ == o.serial_; }
  uint32_t Serial() const { return serial_; }

 private:
  uint32_t slot_ = 0;
  uint32_t serial_ = 0;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* p) {             // NOLINT(google-explicit-constructor)
    if (p) {
      const Identity* id = p;
      slot_ = id->slot_;
      serial_ = id->serial_;
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : Ref(o.Get()) {}  // NOLINT(google-explicit-constructor)

  /// The target, or nullptr once it has been freed.
  T* Get() const { return static_cast<T*>(Handles::Resolve(slot_, serial_)); }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// True when the `Ref` never pointed at anything (as opposed to pointing at something freed).
  bool Empty() const { return serial_ == 0; }

  bool operator==(const Ref& o) const { return serial_ == o.serial_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

  /// The same target as another type, or an empty `Ref` when it is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

 private:
  T* Checked() const {
    T* p = Get();
    if (!p) throw DeadRef(serial_ == 0 ? "use of an empty Ref" : "use of a Ref whose target was destroyed");
    return p;
  }
  uint32_t slot_ = 0;
  uint32_t serial_ = 0;
};

}  // namespace rt
