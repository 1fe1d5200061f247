#pragma once
/// `ObjectRecycler`: keeps copies of one template object and tells free ones by their active flag
/// alone: an inactive copy is free. Much smaller than `KXPool`, for a single kind of object that
/// needs no pool state of its own.
#include <vector>

#include "runtime/core/event.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"

class ObjectRecycler {
 public:
  /// Raised with the number of free copies and the number of all copies.
  using ObjectRecuyclerChangedEventHandler = rt::Event<int, int>;

  /// Initialises from the fields below (set them first, then call `Init`).
  ObjectRecycler();
  /// Initialises with `go` and `totalObjectsAtStart` copies, without a parent.
  ObjectRecycler(rt::Object* go, int totalObjectsAtStart);

  /// Initialises again with the fields' template and count, under the fields' or the given parent.
  void Init();
  void Init(rt::Object* newParent);
  /// Forgets the earlier copies (they are not destroyed) and makes `totalObjectsAtStart` inactive
  /// copies of `go`, under `newParent` when there is one (world placement kept).
  void Init(rt::Object* go, int totalObjectsAtStart, rt::Object* newParent);

  /// The first free copy, or a new one when all are in use, activated. Null when the template has
  /// been destroyed and no copy is free.
  rt::Object* nextFree();
  /// Deactivates the copy, which makes it free.
  void freeObject(rt::Object* objectToFree);
  /// Deactivates every copy; raises no event.
  void freeAll();

  rt::Ref<rt::Object> objectToRecycle;
  int totalObjectsAtStart = 0;
  rt::Ref<rt::Object> parent;
  std::vector<rt::Ref<rt::Object>> objectList;
  ObjectRecuyclerChangedEventHandler onObjectRecyclerChanged;

 private:
  rt::Object* MakeCopy();
  void RaiseChanged();
};
