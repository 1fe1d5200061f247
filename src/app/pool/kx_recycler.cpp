/*
 * Ties the default lending rule to the object's own active flag, which `Release` clears and
 * `Reset` sets.
 */
#include "app/pool/kx_recycler.h"

#include "runtime/core/describe.h"
#include "runtime/core/object.h"

bool KXRecycler::IsRecycleable() const { return !Obj().ActiveSelf(); }

void KXRecycler::Release() { Obj().SetActive(false); }

void KXRecycler::Reset() { Obj().SetActive(true); }

RT_DESCRIBE(KXRecycler, rt::Component) {}
