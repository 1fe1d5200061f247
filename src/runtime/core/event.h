#pragma once
/// Owned events: a list of listeners that is raised over a snapshot of itself.
///
/// A listener is added either with an owner (a component or object: the listener is dropped once
/// the owner is destroyed, and never called after) or as a `Subscription`, which removes it when
/// destroyed. Subscriptions have identity: the same function added twice is two listeners, and
/// each goes by its own subscription. Raising calls the listeners present when the raise began, in
/// the order they were added, skipping those whose owner has died or that were removed meanwhile.
/// An exception that escapes a listener is logged; the other listeners still run.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/core/ref.h"

namespace rt {

template <class... Args>
class Event {
  struct Listener {
    int id;
    AnyRef owner;
    bool owned;
    std::function<void(Args...)> fn;
    bool removed = false;
  };
  struct State {
    std::vector<std::shared_ptr<Listener>> listeners;
    int nextId = 1;
  };

 public:
  /// Removes its listener when destroyed or reset. Outliving the event is harmless.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& o) noexcept : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
      if (this != &o) {
        Reset();
        state_ = std::move(o.state_);
        id_ = std::exchange(o.id_, 0);
      }
      return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
      if (auto s = state_.lock()) Remove(*s, id_);
      state_.reset();
      id_ = 0;
    }
    bool Active() const { return id_ != 0 && !state_.expired(); }

   private:
    friend class Event;
    Subscription(std::weak_ptr<State> s, int id) : state_(std::move(s)), id_(id) {}
    std::weak_ptr<State> state_;
    int id_ = 0;
  };

  Event() : state_(std::make_shared<State>()) {}

  [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
    int id = Add(AnyRef(), false, std::move(fn));
    return Subscription(state_, id);
  }
  /// Adds a listener that lives as long as `owner`; answers its id for `Unsubscribe`.
  int Subscribe(const Identity* owner, std::function<void(Args...)> fn) {
    return Add(AnyRef(owner), true, std::move(fn));
  }
  void Unsubscribe(int id) { Remove(*state_, id); }
  /// Removes every listener owned by `owner`.
  void UnsubscribeAll(const Identity* owner) {
    AnyRef o(owner);
    for (auto& l : state_->listeners)
      if (l->owned && l->owner == o) l->removed = true;
    Compact(*state_);
  }
  void Clear() {
    for (auto& l : state_->listeners) l->removed = true;
    state_->listeners.clear();
  }

  void Raise(Args... args) {
    auto snapshot = state_->listeners;
    for (auto& l : snapshot) {
      if (l->removed) continue;
      if (l->owned && !l->owner.Alive()) {
        l->removed = true;
        continue;
      }
      try {
        l->fn(args...);
      } catch (const std::exception& e) {
        log::Error("an event listener failed: {}", e.what());
      } catch (...) {
        log::Error("an event listener failed: unknown exception");
      }
    }
    Compact(*state_);
  }

  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& l : state_->listeners)
      if (!l->removed && (!l->owned || l->owner.Alive())) ++n;
    return n;
  }

 private:
  int Add(AnyRef owner, bool owned, std::function<void(Args...)> fn) {
    int id = state_->nextId++;
    state_->listeners.push_back(std::make_shared<Listener>(Listener{id, owner, owned, std::move(fn)}));
    return id;
  }
  static void Remove(State& s, int id) {
    for (auto& l : s.listeners)
      if (l->id == id) l->removed = true;
    Compact(s);
  }
  static void Compact(State& s) {
    std::erase_if(s.listeners, [](auto& l) { return l->removed; });
  }
  std::shared_ptr<State> state_;
};

}  // namespace rt
