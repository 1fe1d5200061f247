#pragma once
/// `KXRecycler`: the component every pooled view object carries. It holds the object's pool state
/// and the three operations `KXPool` calls on it; view classes derive from it and override
/// `Release` and `Reset` (usually calling these defaults as well).
#include <cstdint>
#include <string>

#include "runtime/core/component.h"

/// Where a pooled object is in its round trip. The values are the ones the views store.
enum class RecycleState : int32_t {
  Abandoned = 0,  ///< given back, waiting for the pool's next recycle step
  Prepared = 1,   ///< available for lending
  InUse = 2,      ///< lent out
};

class KXRecycler : public rt::Component {
  RT_COMPONENT(KXRecycler)
 public:
  RecycleState State() const { return state_; }
  void SetState(RecycleState state) { state_ = state; }
  /// Prepared, and `IsRecycleable`: the pool may lend it now.
  bool IsPrepared() const { return state_ == RecycleState::Prepared && IsRecycleable(); }

  /// May the pool lend this object again. By default: while the object itself is inactive.
  virtual bool IsRecycleable() const;
  /// Called when the object is given back, and on a warm-up copy. By default deactivates it.
  virtual void Release();
  /// Called each time the object is lent. By default activates it.
  virtual void Reset();

 private:
  friend class KXPool;
  RecycleState state_ = RecycleState::Prepared;
  // The pool's bookkeeping: the list this object belongs to, its place in that list's creation
  // order, and whether it sits among the list's lendable objects.
  std::string poolName_;
  uint64_t poolSerial_ = 0;
  bool shelved_ = false;
};
