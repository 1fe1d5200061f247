/*
 * Hands out copies of a template object and takes them back by switching their active flag. The
 * shorter Init overloads and both constructors end in the three-argument Init, which fills
 * objectList through MakeCopy. nextFree searches that list and falls back to MakeCopy, so the pool
 * grows on demand.
 */
#include "app/pool/object_recycler.h"

ObjectRecycler::ObjectRecycler() { Init(); }

ObjectRecycler::ObjectRecycler(rt::Object* go, int totalObjectsAtStart) {
  Init(go, totalObjectsAtStart, nullptr);
}

void ObjectRecycler::Init() { Init(objectToRecycle.Get(), totalObjectsAtStart, parent.Get()); }

void ObjectRecycler::Init(rt::Object* newParent) {
  Init(objectToRecycle.Get(), totalObjectsAtStart, newParent);
}

void ObjectRecycler::Init(rt::Object* go, int total, rt::Object* newParent) {
  objectList.clear();
  objectToRecycle = go;
  totalObjectsAtStart = total;
  parent = newParent;
  // A new copy is switched off so that it counts as free; a total of zero or less makes none, and
  // nextFree then creates copies as they are asked for.
  for (int i = 0; i < total; ++i)
    if (rt::Object* copy = MakeCopy()) copy->SetActive(false);
}

rt::Object* ObjectRecycler::MakeCopy() {
  rt::Object* original = objectToRecycle.Get();
  if (!original) return nullptr;
  rt::Object* copy = rt::Object::Instantiate(*original);
  if (rt::Object* p = parent.Get()) copy->SetParent(p, true);
  objectList.emplace_back(copy);
  return copy;
}

rt::Object* ObjectRecycler::nextFree() {
  rt::Object* found = nullptr;
  for (const auto& entry : objectList)
    if (rt::Object* o = entry.Get(); o && !o->IsDestroying() && !o->ActiveSelf()) {
      found = o;
      break;
    }
  if (!found) found = MakeCopy();
  if (!found) return nullptr;
  found->SetActive(true);
  // Raised after the activation, so the copy being handed out is not counted: with three free
  // copies, listeners get 2 and 3.
  RaiseChanged();
  return found;
}

void ObjectRecycler::freeObject(rt::Object* objectToFree) {
  if (!objectToFree) return;
  objectToFree->SetActive(false);
  RaiseChanged();
}

void ObjectRecycler::freeAll() {
  for (const auto& entry : objectList)
    if (rt::Object* o = entry.Get()) o->SetActive(false);
}

void ObjectRecycler::RaiseChanged() {
  // Counting walks the whole list, so it is skipped when nobody listens.
  if (onObjectRecyclerChanged.ListenerCount() == 0) return;
  int available = 0;
  for (const auto& entry : objectList)
    if (rt::Object* o = entry.Get(); o && !o->ActiveSelf()) ++available;
  onObjectRecyclerChanged.Raise(available, static_cast<int>(objectList.size()));
}
