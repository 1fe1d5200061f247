/*
 * Plays value, path and delay tweens and sequences, advancing them once per `Update`. Creation
 * puts a record into a slot table and returns a handle of slot and serial, which later calls look
 * up again. `Update` adds the frame time and calls `Goto`, or `CompleteNow` at the end; these
 * write values through the setters, and a sequence passes its time on to its parts through
 * `SequenceGoto`. Killing just marks a record, and the end of `Update` frees it. All state sits
 * behind `S()` without a lock, so use it from one thread.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "runtime/core/component.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"
#include "runtime/core/time.h"
#include "runtime/tween/tween_engine.h"
#include "runtime/tween/tween_record.h"

namespace rt {

using detail::SequenceItem;
using detail::SequenceRecord;
using detail::TweenRecord;

namespace {

// The records know what they are; a virtual question is far cheaper than a cast on the hot path.
SequenceRecord* AsSequence(TweenRecord* r) {
  return r && r->IsSequence() ? static_cast<SequenceRecord*>(r) : nullptr;
}

struct State {
  std::vector<std::unique_ptr<TweenRecord>> records{1};  // slot 0 unused
  // Slots emptied by `Update`, reused by `Register` before the table grows.
  std::vector<uint32_t> free;
  std::vector<uint32_t> order;  // standalone tweens and sequences, in the order made
  uint32_t nextSerial = 1;
  // True while `Update` walks the tweens, so that `Register` can mark those made meanwhile as
  // fresh.
  bool inUpdate = false;
  int silent = 0;  // callbacks are suppressed while completing without callbacks
  size_t live = 0;
  uint32_t last = 0;  // the record made last
  std::string blame;  // what the innermost tween that threw was doing, for the error line
};

// Built on first use, so tweens can be made before other globals have been initialised.
State& S() {
  static State s;
  return s;
}

// Slots are reused, so the serial decides whether a handle still means the same tween: slot 3 with
// serial 17 finds nothing once serial 40 lives there. A killed record is still found until
// `Update` frees it, so callers test `killed` themselves.
TweenRecord* Find(uint32_t index, uint32_t serial) {
  auto& s = S();
  if (serial == 0 || index == 0 || index >= s.records.size()) return nullptr;
  TweenRecord* r = s.records[index].get();
  return r && r->serial == serial ? r : nullptr;
}

// A tween whose target has been destroyed is killed, silently, wherever it would be played.
bool TargetGone(const TweenRecord& r) { return r.hasTarget && !r.target.Alive(); }

inline void Fire(const TweenCallback& cb) {
  if (cb && S().silent == 0) cb();
}

// Who a tween moves, as a log line names it.
std::string TargetText(const TweenRecord& r) {
  if (!r.hasTarget) return "";
  Identity* who = r.target.Get();
  if (!who) return "a destroyed target";
  if (auto* o = dynamic_cast<Object*>(who)) return "'" + o->Path() + "'";
  if (auto* c = dynamic_cast<Component*>(who)) return c->Describe();
  return "a target with no name";
}

// "the OnComplete of a MoveLocalY tween of 'PopupWnd/ClearPopup/Body'": enough to find the code that
// made it. A sequence names the targets of its parts, since it seldom has one of its own.
std::string Describe(const TweenRecord& r, const char* part) {
  std::string text = part ? std::string("the ") + part + " of a " : "a ";
  text += r.kind;
  if (!r.IsSequence()) text += " tween";
  if (std::string target = TargetText(r); !target.empty()) return text + " of " + target;
  if (const auto* seq = AsSequence(const_cast<TweenRecord*>(&r))) {
    // Names each target once, by the first part that has it, so a sequence with ten tweens of one
    // object gives a short line.
    std::vector<std::string> parts;
    for (const SequenceItem& item : seq->items)
      if (TweenRecord* c = Find(item.child, item.childSerial))
        if (std::string target = TargetText(*c);
            !target.empty() && std::find(parts.begin(), parts.end(), target) == parts.end())
          parts.push_back(c->kind + std::string(" of ") + target);
    if (!parts.empty()) {
      text += " (";
      for (size_t i = 0; i < parts.size(); ++i) text += (i ? ", " : "") + parts[i];
      return text + ")";
    }
  }
  return text + " with no target";
}

// Runs a setter or callback of `r`; when it throws, the innermost tween on the way is remembered
// for the error line before the exception goes on to `Guarded`.
template <class F>
void Blame(const TweenRecord& r, const char* part, F&& f) {
  try {
    f();
  } catch (...) {
    // With nested parts the exception passes the inner `Blame` first. The outer ones find the text
    // already set and must not replace it with the enclosing sequence.
    if (S().blame.empty()) S().blame = Describe(r, part);
    throw;
  }
}

void WakeWaiters(TweenRecord& r) {
  // The list is taken out of the record before anything is woken, so a second call, as when a
  // completed tween is then killed, wakes nobody twice.
  auto waiters = std::move(r.waiters);
  r.waiters.clear();
  for (auto& t : waiters) TaskScheduler::Wake(t);
}

// Marks without freeing, so pointers held further up the call stack stay valid until the end of
// `Update`. The flag is set before the parts are visited. Waiters wake here too, so a coroutine
// does not hang on a killed tween.
void MarkKilled(TweenRecord& r) {
  if (r.killed) return;
  r.killed = true;
  if (auto* seq = AsSequence(&r))
    for (auto& item : seq->items)
      if (TweenRecord* c = Find(item.child, item.childSerial)) MarkKilled(*c);
  WakeWaiters(r);
}

void Goto(TweenRecord& r, double t);

// Forward, the parts that have begun are played in the order they were put in. Backward (a yoyo
// loop), they are played in reverse order, each back towards its own start.
void SequenceGoto(SequenceRecord& seq, double pos, bool forward) {
  // A callback may touch the sequence, so each part is looked up afresh by its index.
  size_t n = seq.items.size();
  for (size_t k = 0; k < n && k < seq.items.size(); ++k) {
    size_t i = forward ? k : n - 1 - k;
    SequenceItem& item = seq.items[i];
    // The small tolerance lets a part whose start time was summed from fractions begin on time in
    // spite of rounding.
    bool reached = pos + 1e-9 >= item.at;
    if (!item.child) {
      if (forward && reached && !item.fired) {
        // Set before the call, so a callback that plays the sequence again does not run itself
        // twice. The callback is copied first because it may change `items` and invalidate `item`.
        item.fired = true;
        TweenCallback cb = item.callback;
        Blame(seq, "callback", [&] { Fire(cb); });
      }
      continue;
    }
    TweenRecord* c = Find(item.child, item.childSerial);
    if (!c || c->killed) continue;
    if (TargetGone(*c)) continue;
    // Going forward, a part not yet reached stays untouched, so it reads its start value when its
    // turn comes and sees what earlier parts left behind.
    if (forward ? !reached : !c->started) continue;
    // Copied before `Goto`, which may run callbacks that move the items.
    double at = item.at;
    double full = c->FullInSequence();
    // The part gets its own time, held within its length. A part at 1 that lasts 2 receives 0.5
    // when the sequence is at 1.5, and 2 when a long frame has carried it to 5.
    Goto(*c, std::clamp(pos - at, 0.0, full));
    if (forward && !seq.items[i].fired && pos + 1e-9 >= at + full) {
      // `fired` keeps the completion to once per pass. The end value was written by the `Goto`
      // above, so OnComplete already sees it.
      seq.items[i].fired = true;
      c->complete = true;
      TweenCallback cb = c->onComplete;
      Blame(*c, "OnComplete", [&] { Fire(cb); });
      WakeWaiters(*c);
    }
  }
}

// A sequence made only of tweens whose targets are all gone can never do anything again. (A finite
// one still plays to its end, since something may wait for its completion.)
bool Hollow(const SequenceRecord& seq) {
  // An empty sequence does not count as hollow, and a single callback item is enough to keep one
  // alive. Killed parts count as gone.
  if (seq.items.empty()) return false;
  for (const SequenceItem& item : seq.items) {
    if (!item.child) return false;
    TweenRecord* c = Find(item.child, item.childSerial);
    if (c && !c->killed && !TargetGone(*c)) return false;
  }
  return true;
}

void Rewind(SequenceRecord& seq) {
  // Last to first, so when several parts move the same property, the start value of the earliest
  // is written last and stays.
  for (size_t i = seq.items.size(); i-- > 0;) {
    SequenceItem& item = seq.items[i];
    item.fired = false;
    if (TweenRecord* c = Find(item.child, item.childSerial); c && c->started && !TargetGone(*c)) {
      c->complete = false;
      c->lastLoop = 0;
      if (auto* inner = AsSequence(c)) {
        Rewind(*inner);
      } else {
        // Writes the start value kept from the first run. `started` stays set, so the getter is
        // not read again.
        Blame(*c, "setter", [&] { c->Evaluate(Evaluate(c->ease, 0, c->easeParam, c->easePeriod), 0); });
      }
    }
  }
}

// Moves a tween to `t` seconds into its loops (delay excluded).
void Goto(TweenRecord& r, double t) {
  if (!r.started) {
    r.started = true;
    // The getter is read here, at the first play and not at creation, so the tween departs from
    // wherever the value is by then. `started` is set beforehand so that a nested call cannot
    // start it twice.
    Blame(r, "start value", [&] { r.Startup(); });
    Blame(r, "OnStart", [&] { Fire(r.onStart); });
  }
  if (r.killed || (r.complete && !r.completing)) return;  // OnStart ended it
  auto* seq = AsSequence(&r);
  int loop = 0;
  // Without a duration there is nothing to divide by, and the tween goes straight to its end
  // state.
  double p = 1;
  if (r.duration > 0) {
    double q = t / r.duration;
    loop = q < 1 ? 0 : static_cast<int>(std::floor(q));
    // At the exact end the division gives one loop too many. With duration 2 and 3 loops, t = 5
    // gives loop 2 at 0.5, and t = 6 gives loop 3, which is put back to 2 so that p becomes 1 and
    // not 0 of a new loop.
    if (!r.Endless() && loop >= r.loops) loop = r.loops - 1;
    p = std::clamp(q - loop, 0.0, 1.0);
  } else if (!r.Endless()) {
    loop = r.loops - 1;
  }
  // A long frame may pass several loops, and each one passed gets its OnStepComplete. The last
  // loop of a finite tween is not counted here, so 3 loops fire it twice and then end with
  // OnComplete.
  while (r.lastLoop < loop) {
    if (seq && r.Endless() && Hollow(*seq)) {  // it would be kept for ever, doing nothing
      MarkKilled(r);
      return;
    }
    if (seq) {
      bool backward = r.loopType == LoopType::Yoyo && r.lastLoop % 2 == 1;
      // Brings the loop being left to its end before the next begins, so parts and callbacks near
      // the end are not skipped when a frame jumps over them.
      SequenceGoto(*seq, backward ? 0 : seq->duration, !backward);
      if (r.loopType == LoopType::Restart) Rewind(*seq);
    }
    ++r.lastLoop;
    Blame(r, "OnStepComplete", [&] { Fire(r.onStep); });
  }
  bool backward = r.loopType == LoopType::Yoyo && loop % 2 == 1;
  // Mirrors the time, not the eased value: a quarter into a returning loop gives 0.75, so a plain
  // tween retraces the same curve.
  double lp = backward ? 1 - p : p;
  if (seq) {
    SequenceGoto(*seq, lp * r.duration, !backward);
  } else {
    float eased = Evaluate(r.ease, static_cast<float>(lp), r.easeParam, r.easePeriod);
    // The loop number reaches the record just for Incremental, where it shifts the value by whole
    // changes. Start 10 and change 5 in loop 2 at 0.5 give 22.5.
    Blame(r, "setter", [&] { r.Evaluate(eased, r.loopType == LoopType::Incremental ? loop : 0); });
  }
  Blame(r, "OnUpdate", [&] { Fire(r.onUpdate); });
}

// Callbacks are quiet while it lives, also when a setter throws on the way.
struct Silence {
  explicit Silence(bool on) : on_(on) {
    if (on_) ++S().silent;
  }
  ~Silence() {
    if (on_) --S().silent;
  }
  // A copy would lower the counter a second time and turn callbacks on too early for an enclosing
  // silence. A counter, not a flag, lets silences nest.
  Silence(const Silence&) = delete;
  Silence& operator=(const Silence&) = delete;
  bool on_;
};

// Jumps to the end of the last loop and finishes there. A tween that loops for ever has no end and
// is left as it is. One whose target is gone is killed without writing a value.
void CompleteNow(TweenRecord& r, bool withCallbacks) {
  // A callback fired on the way (its own OnUpdate) may complete the tween again: once is enough.
  if (r.killed || r.complete || r.completing || r.Endless()) return;
  if (TargetGone(r)) {
    MarkKilled(r);
    return;
  }
  r.completing = true;
  {
    Silence quiet(!withCallbacks);
    Goto(r, r.Full());
    if (r.killed) return;  // a callback on the way killed it: it fires nothing more
    r.complete = true;
    Blame(r, "OnComplete", [&] { Fire(r.onComplete); });
  }
  // Waiters are woken even when the callbacks were silenced, since they wait for the end itself.
  // Without `autoKill` the record then stays, marked complete, and its handle remains valid.
  WakeWaiters(r);
  if (r.autoKill) MarkKilled(r);
}

// Runs `f` on a record; an exception from a setter or callback kills the tween. The error line
// names the tween that threw, so that the code that made it can be found.
template <class F>
void Guarded(TweenRecord& r, F&& f) {
  // Prefers the text left by `Blame` and falls back to the record itself. The explicit clear is
  // needed because a moved-from string has no defined content.
  auto who = [&] {
    std::string text = S().blame.empty() ? Describe(r, nullptr) : std::move(S().blame);
    S().blame.clear();
    return text;
  };
  S().blame.clear();  // only an exception on its way out leaves one
  try {
    f();
  } catch (const std::exception& e) {
    log::Error("tween failed: {}, in {}", e.what(), who());
    // Killing it keeps a broken setter from failing again every frame, and releases whoever awaits
    // the tween.
    MarkKilled(r);
  } catch (...) {
    log::Error("tween failed: unknown exception, in {}", who());
    MarkKilled(r);
  }
}

// Takes ownership and gives the record its slot. Growing the table moves just the owning pointers,
// so a `TweenRecord*` held by a running `Goto` stays valid.
Tween Register(std::unique_ptr<TweenRecord> rec) {
  auto& s = S();
  uint32_t index;
  if (s.free.empty()) {
    index = static_cast<uint32_t>(s.records.size());
    s.records.emplace_back();
  } else {
    index = s.free.back();
    s.free.pop_back();
  }
  rec->serial = s.nextSerial++;
  // A tween made by a callback during `Update` sits out that pass and first advances in the next
  // frame.
  rec->fresh = s.inUpdate;
  // Read before `rec` is moved into the table, after which it is empty.
  uint32_t serial = rec->serial;
  s.records[index] = std::move(rec);
  s.order.push_back(index);
  s.last = index;
  ++s.live;
  return TweenEngine::Handle(index, serial);
}

// The length of a change, which speed-based tweens divide by their speed. A change of (3, 4)
// measures 5, and colours include alpha.
template <class V>
float Distance(const V& a) {
  if constexpr (std::is_same_v<V, float>) {
    return std::abs(a);
  } else if constexpr (std::is_same_v<V, Color>) {
    return std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b + a.a * a.a);
  } else {
    float sum = 0;
    for (int i = 0; i < V::length(); ++i) sum += a[i] * a[i];
    return std::sqrt(sum);
  }
}

// These let the shared arithmetic of `ValueRecord` work on colours. Nothing is clamped, so an ease
// that overshoots hands the setter channels beyond its end values.
Color operator+(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color operator-(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color operator*(const Color& a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }

// A float is passed by value; the vectors and colours by reference.
template <class V>
using SetterOf = std::function<void(std::conditional_t<std::is_same_v<V, float>, float, const V&>)>;

template <class V>
struct ValueRecord final : TweenRecord {
  std::function<V()> get;
  SetterOf<V> set;
  // `given` is the caller's value as passed; what it means depends on `from` and `relative`.
  // `start` and `change` are valid after `Startup`.
  V given{}, start{}, change{};
  bool angles = false, beyond360 = false;

  void Startup() override {
    V current = get();
    // With a current value of 10 and 3 given, a plain tween runs 10 to 3 and a relative one 10 to
    // 13. `From` swaps the direction: 3 to 10, or 13 to 10 when relative.
    if (from) {
      start = relative ? current + given : given;
      change = current - start;
    } else {
      start = current;
      change = relative ? given : given - current;
    }
    if constexpr (std::is_same_v<V, glm::vec3>) {
      // The remainder brings each axis into -180 to 180, so going from 10 to 350 degrees changes
      // by -20 instead of 340.
      if (angles && !beyond360)
        for (int i = 0; i < 3; ++i) change[i] = std::remainder(change[i], 360.0f);
    }
    if (speedBased) {
      // Until this point `duration` holds the speed in units per second. A change of 10 at speed 4
      // becomes 2.5 seconds. It comes after the angle wrap, so the shorter turn is what gets
      // measured.
      float speed = duration;
      duration = speed > 0 ? Distance(change) / speed : 0;
    }
  }
  void Evaluate(float eased, int loop) override {
    if constexpr (std::is_same_v<V, float>) {
      set(start + change * (eased + static_cast<float>(loop)));
    } else {
      set(start + change * (eased + static_cast<float>(loop)));
    }
  }
};

struct PathRecord final : TweenRecord {
  std::function<glm::vec3()> get;
  std::function<void(const glm::vec3&)> set;
  std::vector<glm::vec3> points, line;
  // `lengths[i]` is the distance along the line from its beginning to `line[i]`, so both vectors
  // have the same size.
  std::vector<float> lengths;  // cumulative

  // The line begins at the current position. Relative points are offsets from that position, not
  // from the point before. `from` reverses the whole line, so the motion ends where the object
  // stood.
  void Startup() override {
    line.clear();
    line.push_back(get());
    for (auto& p : points) line.push_back(relative ? line.front() + p : p);
    if (from) std::reverse(line.begin(), line.end());
    lengths.assign(1, 0.0f);
    for (size_t i = 1; i < line.size(); ++i)
      lengths.push_back(lengths.back() + glm::length(line[i] - line[i - 1]));
    if (speedBased) {
      float speed = duration;
      duration = speed > 0 ? lengths.back() / speed : 0;
    }
  }
  void Evaluate(float eased, int) override {
    // A path without length has no direction to move in, so its last point is set at once and the
    // divisions below are avoided.
    if (line.size() < 2 || lengths.back() <= 0) {
      if (!line.empty()) set(line.back());
      return;
    }
    // Progress is turned into distance, so speed does not depend on how far apart the points are.
    // The clamp stops overshooting eases at the ends of the line. With lengths 0, 3, 7, progress
    // 5/7 means distance 5, halfway along the second segment.
    float d = std::clamp(eased, 0.0f, 1.0f) * lengths.back();
    size_t i = 1;
    while (i + 1 < line.size() && lengths[i] < d) ++i;
    float seg = lengths[i] - lengths[i - 1];
    // Two equal points in a row make a segment of length 0, which counts as fully passed.
    float k = seg > 0 ? (d - lengths[i - 1]) / seg : 1.0f;
    set(line[i - 1] + (line[i] - line[i - 1]) * k);
  }
};

struct DelayRecord final : TweenRecord {};

template <class V>
Tween MakeValue(std::function<V()> get, SetterOf<V> set, V end, float seconds, const Identity* target,
                bool angles = false, bool beyond = false) {
  auto rec = std::make_unique<ValueRecord<V>>();
  rec->get = std::move(get);
  rec->set = std::move(set);
  rec->given = end;
  rec->duration = std::max(0.0f, seconds);
  rec->angles = angles;
  rec->beyond360 = beyond;
  // Tested first because a rotation is also a vec3 and would otherwise be named as one.
  if (angles) {
    rec->kind = "rotation";
  } else if constexpr (std::is_same_v<V, float>) {
    rec->kind = "float";
  } else if constexpr (std::is_same_v<V, Color>) {
    rec->kind = "colour";
  } else if constexpr (std::is_same_v<V, glm::vec2>) {
    rec->kind = "vec2";
  } else if constexpr (std::is_same_v<V, glm::vec3>) {
    rec->kind = "vec3";
  } else {
    rec->kind = "vec4";
  }
  // Without a target `hasTarget` stays off, so the tween is not tied to the life of anything and
  // whatever its getter and setter use must outlive it.
  if (target) {
    rec->target = target;
    rec->hasTarget = true;
  }
  return Register(std::move(rec));
}

}  // namespace

// ---- Engine ------------------------------------------------------------------------------------

Tween TweenEngine::Handle(uint32_t index, uint32_t serial) { return Tween(index, serial); }

// Before the first tween `last` is 0, the empty slot, and nothing happens.
void detail::SetLastKind(const char* kind) {
  if (TweenRecord* r = S().records[S().last].get()) r->kind = kind;
}

void TweenEngine::Update() {
  auto& s = S();
  s.inUpdate = true;
  double scaled = time::Delta();
  double unscaled = time::UnscaledDelta();
  // The count is fixed up front and the list is read by index, since callbacks may append tweens
  // and reallocate it.
  size_t n = s.order.size();
  for (size_t k = 0; k < n; ++k) {
    TweenRecord* r = s.records[s.order[k]].get();
    // Parts of a sequence stay in `order` but are skipped here, because their sequence sets their
    // time. A paused tween gains no elapsed time, so it resumes where it stopped.
    if (!r || r->killed || r->fresh || r->inSequence || !r->playing || r->complete) continue;
    if (TargetGone(*r)) {
      MarkKilled(*r);
      continue;
    }
    r->elapsed += r->ignoreTimeScale ? unscaled : scaled;
    if (r->elapsed + 1e-9 < r->delay) continue;
    Guarded(*r, [&] {
      // Started before the end is tested, because `Full()` is meaningful for a speed-based tween
      // just after `Startup` has replaced its speed with a duration.
      if (!r->started) {  // a speed-based tween learns its duration here
        r->started = true;
        Blame(*r, "start value", [&] { r->Startup(); });
        Blame(*r, "OnStart", [&] { Fire(r->onStart); });
        if (r->killed || r->complete) return;  // OnStart ended it
      }
      double t = r->elapsed - r->delay;
      // The tolerance ends the tween in this frame when summed frame times fall a rounding error
      // short of the full length.
      if (!r->Endless() && t + 1e-6 >= r->Full()) {
        CompleteNow(*r, true);
      } else {
        Goto(*r, t);
      }
    });
  }
  s.inUpdate = false;
  // Free what was killed, keep the order of the rest.
  size_t w = 0;
  // Freeing waits until the walk is over, so no record disappears under a running callback.
  // Survivors slide down over the gaps: with slot 5 killed, 4 5 6 becomes 4 6.
  for (size_t k = 0; k < s.order.size(); ++k) {
    uint32_t i = s.order[k];
    TweenRecord* r = s.records[i].get();
    if (r && r->killed) {
      s.records[i].reset();
      s.free.push_back(i);
      --s.live;
      continue;
    }
    if (r) r->fresh = false;
    s.order[w++] = i;
  }
  s.order.resize(w);
}

void TweenEngine::Reset() {
  auto& s = S();
  // The serial goes on counting across the reset. Starting again from 1 would let old handles
  // match new tweens in the same slots.
  uint32_t serial = s.nextSerial;
  s = State{};
  s.nextSerial = serial;
}

namespace {

template <class Pred>
int ForMatching(Pred pred, bool includeSequences, const std::function<void(TweenRecord&)>& act) {
  auto& s = S();
  // Matches are collected before any is acted on, because `act` can run callbacks that make or
  // kill tweens. Each is then looked up again by serial, and one killed in the meantime is neither
  // touched nor counted.
  std::vector<std::pair<uint32_t, uint32_t>> hits;
  for (uint32_t i : s.order) {
    TweenRecord* r = s.records[i].get();
    if (!r || r->killed || r->inSequence) continue;
    if (!includeSequences && r->IsSequence()) continue;
    if (pred(*r)) hits.emplace_back(i, r->serial);
  }
  int count = 0;
  for (auto [i, ser] : hits)
    if (TweenRecord* r = Find(i, ser); r && !r->killed) {
      Guarded(*r, [&] { act(*r); });
      ++count;
    }
  return count;
}

void KillOrComplete(TweenRecord& r, bool complete) {
  // An endless tween is not moved by `CompleteNow` and is killed where it stands. If completing
  // has already killed the tween, the second mark does nothing.
  if (complete) CompleteNow(r, true);
  MarkKilled(r);
}

}  // namespace

int TweenEngine::Kill(const TweenId& id, bool complete) {
  if (id.Empty()) return 0;
  return ForMatching([&](TweenRecord& r) { return r.id == id; }, true,
                     [&](TweenRecord& r) { KillOrComplete(r, complete); });
}

// Passes over sequences even when they have this target themselves; they can be reached by id or
// by handle.
int TweenEngine::KillTarget(const Identity* target, bool complete) {
  AnyRef t(target);
  if (t.Empty()) return 0;
  return ForMatching([&](TweenRecord& r) { return r.hasTarget && r.target == t; }, false,
                     [&](TweenRecord& r) { KillOrComplete(r, complete); });
}

int TweenEngine::Complete(const TweenId& id, bool withCallbacks) {
  if (id.Empty()) return 0;
  return ForMatching([&](TweenRecord& r) { return r.id == id && !r.complete; }, true,
                     [&](TweenRecord& r) { CompleteNow(r, withCallbacks); });
}

int TweenEngine::CompleteTarget(const Identity* target, bool withCallbacks) {
  AnyRef t(target);
  if (t.Empty()) return 0;
  return ForMatching([&](TweenRecord& r) { return r.hasTarget && r.target == t && !r.complete; }, false,
                     [&](TweenRecord& r) { CompleteNow(r, withCallbacks); });
}

int TweenEngine::CompleteAll(bool withCallbacks) {
  return ForMatching([](TweenRecord& r) { return !r.complete; }, true,
                     [&](TweenRecord& r) { CompleteNow(r, withCallbacks); });
}

// Fires no callbacks. The records still count in `ActiveCount` until the next `Update` frees them.
int TweenEngine::KillAll() {
  return ForMatching([](TweenRecord&) { return true; }, true, [](TweenRecord& r) { MarkKilled(r); });
}

// Paused tweens and those inside a sequence count as well, although `Kill` does not act on the
// latter.
bool TweenEngine::IsTweening(const TweenId& id) {
  if (id.Empty()) return false;
  for (uint32_t i : S().order)
    if (TweenRecord* r = S().records[i].get(); r && !r->killed && !r->complete && r->id == id) return true;
  return false;
}

bool TweenEngine::IsTweeningTarget(const Identity* target) {
  AnyRef t(target);
  for (uint32_t i : S().order)
    if (TweenRecord* r = S().records[i].get();
        r && !r->killed && !r->complete && r->hasTarget && r->target == t)
      return true;
  return false;
}

size_t TweenEngine::ActiveCount() { return S().live; }

void TweenEngine::SetCapacity(int tweens, int sequences) {
  auto& s = S();
  // Tweens and sequences share one table, so the two numbers are added, with one more record for
  // the unused slot 0. This just reserves memory and sets no limit.
  size_t want = static_cast<size_t>(std::max(0, tweens) + std::max(0, sequences));
  s.records.reserve(want + 1);
  s.order.reserve(want);
}

// ---- Handle ------------------------------------------------------------------------------------

namespace {

TweenRecord* Editable(uint32_t index, uint32_t serial) {
  TweenRecord* r = Find(index, serial);
  return r && !r->killed ? r : nullptr;
}

SequenceRecord* EditableSequence(uint32_t index, uint32_t serial) {
  auto* seq = AsSequence(Editable(index, serial));
  if (!seq && Find(index, serial)) log::Warning("a sequence operation was used on a plain tween");
  // Start times and the total length are worked out while the sequence is built, so it is closed
  // to changes once it plays.
  if (seq && seq->started) {
    log::Warning("a sequence that has begun to play cannot be changed");
    return nullptr;
  }
  return seq;
}

}  // namespace

bool Tween::IsActive() const {
  TweenRecord* r = Find(index_, serial_);
  return r && !r->killed && !r->complete;
}
bool Tween::IsPlaying() const {
  TweenRecord* r = Find(index_, serial_);
  return r && !r->killed && !r->complete && r->playing;
}
// With `autoKill` on, this holds just until `Update` frees the record; afterwards the handle finds
// nothing and the answer is false.
bool Tween::IsComplete() const {
  TweenRecord* r = Find(index_, serial_);
  return r && r->complete;
}
float Tween::Duration(bool includeLoops) const {
  TweenRecord* r = Find(index_, serial_);
  if (!r) return 0;
  return includeLoops ? static_cast<float>(r->Endless() ? std::numeric_limits<float>::infinity() : r->Full())
                      : r->duration;
}
// Leaves out the delay and counts on through all loops.
float Tween::Elapsed() const {
  TweenRecord* r = Find(index_, serial_);
  return r ? static_cast<float>(std::max(0.0, r->elapsed - r->delay)) : 0;
}

// Makes setters do nothing on a dead handle while chaining still works. It ends in a return, so it
// must be the last statement. Several assignments are separated by semicolons, since a comma
// outside parentheses would split the macro argument.
#define RT_TWEEN_SET(body)                          \
  if (TweenRecord* r = Editable(index_, serial_)) { \
    body;                                           \
  }                                                 \
  return *this

Tween& Tween::SetEase(Ease ease, float param, float period) {
  RT_TWEEN_SET(r->ease = ease; r->easeParam = param; r->easePeriod = period);
}
Tween& Tween::SetDelay(float seconds) { RT_TWEEN_SET(r->delay = std::max(0.0f, seconds)); }
// Any negative count is stored as -1, and 0 is raised to 1.
Tween& Tween::SetLoops(int loops, LoopType type) {
  RT_TWEEN_SET(r->loops = loops < 0 ? -1 : std::max(1, loops); r->loopType = type);
}
Tween& Tween::SetRelative(bool relative) { RT_TWEEN_SET(r->relative = relative); }
Tween& Tween::From(bool relative) { RT_TWEEN_SET(r->from = true; r->relative = relative); }
Tween& Tween::SetSpeedBased(bool speedBased) { RT_TWEEN_SET(r->speedBased = speedBased); }
Tween& Tween::SetId(TweenId id) { RT_TWEEN_SET(r->id = std::move(id)); }
Tween& Tween::SetTarget(const Identity* target) {
  RT_TWEEN_SET(r->target = target; r->hasTarget = target != nullptr);
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) { RT_TWEEN_SET(r->ignoreTimeScale = ignore); }
Tween& Tween::SetAutoKill(bool autoKill) { RT_TWEEN_SET(r->autoKill = autoKill); }
Tween& Tween::OnStart(TweenCallback cb) { RT_TWEEN_SET(r->onStart = std::move(cb)); }
Tween& Tween::OnUpdate(TweenCallback cb) { RT_TWEEN_SET(r->onUpdate = std::move(cb)); }
Tween& Tween::OnStepComplete(TweenCallback cb) { RT_TWEEN_SET(r->onStep = std::move(cb)); }
Tween& Tween::OnComplete(TweenCallback cb) { RT_TWEEN_SET(r->onComplete = std::move(cb)); }

void Tween::Pause() {
  if (TweenRecord* r = Editable(index_, serial_)) r->playing = false;
}
void Tween::Play() {
  if (TweenRecord* r = Editable(index_, serial_)) r->playing = true;
}
void Tween::Restart() {
  TweenRecord* r = Editable(index_, serial_);
  // A part cannot be restarted on its own, since its time comes from the sequence. `Kill` and
  // `Complete` refuse parts likewise.
  if (!r || r->inSequence) return;
  if (TargetGone(*r)) {
    MarkKilled(*r);
    return;
  }
  Guarded(*r, [&] {
    // A tween that has begun returns to its stored start value at once, without waiting for the
    // next frame. One that has not begun has no start value yet. The delay runs again, since
    // `elapsed` includes it.
    if (r->started) {
      if (auto* seq = AsSequence(r)) {
        Rewind(*seq);
      } else {
        Blame(*r, "setter", [&] { r->Evaluate(Evaluate(r->ease, 0, r->easeParam, r->easePeriod), 0); });
      }
    }
    r->elapsed = 0;
    r->lastLoop = 0;
    r->complete = false;
    r->playing = true;
  });
}
void Tween::Kill(bool complete) {
  TweenRecord* r = Editable(index_, serial_);
  if (!r || r->inSequence) return;
  Guarded(*r, [&] { KillOrComplete(*r, complete); });
}
void Tween::Complete(bool withCallbacks) {
  TweenRecord* r = Editable(index_, serial_);
  if (!r || r->inSequence) return;
  Guarded(*r, [&] { CompleteNow(*r, withCallbacks); });
}

namespace {

// Takes a tween into a sequence at `at`; answers the time its part ends.
bool Adopt(SequenceRecord& seq, const Tween& t, uint32_t index, uint32_t serial, double at) {
  TweenRecord* c = Editable(index, serial);
  // A speed-based tween does not know its length before it starts, but the sequence needs the
  // length now to place what follows.
  if (!c || c == &seq || c->inSequence || c->started || c->speedBased) {
    log::Warning("a tween that is gone, running, speed-based or already in a sequence cannot join one");
    return false;
  }
  c->inSequence = true;
  SequenceItem item;
  // The delay becomes part of the start time. A tween put at 2 with delay 0.5 and length 1 begins
  // at 2.5 and stretches the sequence to 3.5. Set delay and loops before adding it, because the
  // total is not worked out again.
  item.at = at + c->delay;
  item.child = index;
  item.childSerial = serial;
  seq.items.push_back(std::move(item));
  seq.duration = static_cast<float>(std::max<double>(seq.duration, at + c->delay + c->FullInSequence()));
  return true;
}

}  // namespace

Tween& Tween::Append(Tween t) {
  if (auto* seq = EditableSequence(index_, serial_)) {
    double at = seq->duration;
    // `at` was read before `Adopt` lengthened the sequence. Remembering it lets a following `Join`
    // start together with this tween; a refused tween leaves the mark alone.
    if (Adopt(*seq, t, t.index_, t.serial_, at)) seq->lastAppendAt = at;
  }
  return *this;
}
Tween& Tween::Join(Tween t) {
  if (auto* seq = EditableSequence(index_, serial_)) Adopt(*seq, t, t.index_, t.serial_, seq->lastAppendAt);
  return *this;
}
Tween& Tween::Insert(float at, Tween t) {
  if (auto* seq = EditableSequence(index_, serial_)) Adopt(*seq, t, t.index_, t.serial_, std::max(0.0f, at));
  return *this;
}
Tween& Tween::Prepend(Tween t) {
  auto* seq = EditableSequence(index_, serial_);
  TweenRecord* c = Editable(t.index_, t.serial_);
  if (!seq || !c) return *this;
  double shift = c->delay + c->FullInSequence();
  for (auto& item : seq->items) item.at += shift;
  seq->duration = static_cast<float>(seq->duration + shift);
  seq->lastAppendAt += shift;
  if (Adopt(*seq, t, t.index_, t.serial_, 0)) {
    // `Adopt` added the part at the back. Turning the reversed range by one brings it to the front
    // and keeps the order of the others, which matters because items play in that order.
    std::rotate(seq->items.rbegin(), seq->items.rbegin() + 1, seq->items.rend());
  }
  return *this;
}
Tween& Tween::AppendInterval(float seconds) {
  // Adds no item. The longer duration alone makes the next `Append` start later, while `Join`
  // still lines up with the last appended tween.
  if (auto* seq = EditableSequence(index_, serial_)) seq->duration += std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::PrependInterval(float seconds) {
  if (auto* seq = EditableSequence(index_, serial_)) {
    float s = std::max(0.0f, seconds);
    // Everything moves together, including the mark used by `Join`, so the parts keep their
    // distances.
    for (auto& item : seq->items) item.at += s;
    seq->duration += s;
    seq->lastAppendAt += s;
  }
  return *this;
}
Tween& Tween::AppendCallback(TweenCallback cb) { return InsertCallback(Duration(), std::move(cb)); }
Tween& Tween::InsertCallback(float at, TweenCallback cb) {
  if (auto* seq = EditableSequence(index_, serial_)) {
    SequenceItem item;
    item.at = std::max(0.0f, at);
    item.callback = std::move(cb);
    seq->items.push_back(std::move(item));
    // A callback placed after the last part extends the sequence, so that playback gets as far as
    // its time.
    seq->duration = std::max(seq->duration, static_cast<float>(item.at));
  }
  return *this;
}

bool Tween::Awaiter::await_ready() const {
  TweenRecord* r = Find(index, serial);
  // A tween that is gone counts as finished, so awaiting a stale handle continues at once.
  return !r || r->killed || r->complete;
}
void Tween::Awaiter::await_suspend(std::coroutine_handle<> h) const {
  auto token = TaskScheduler::SuspendExternal(h);
  // The token stays with the record until the tween completes or is killed, and either one wakes
  // it.
  if (TweenRecord* r = Find(index, serial)) r->waiters.push_back(token);
}

// ---- Creation ----------------------------------------------------------------------------------

namespace tween {

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float seconds,
         const Identity* target) {
  return MakeValue<float>(std::move(get), std::move(set), end, seconds, target);
}
Tween To(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set, glm::vec2 end,
         float seconds, const Identity* target) {
  return MakeValue<glm::vec2>(std::move(get), std::move(set), end, seconds, target);
}
Tween To(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, glm::vec3 end,
         float seconds, const Identity* target) {
  return MakeValue<glm::vec3>(std::move(get), std::move(set), end, seconds, target);
}
Tween To(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, glm::vec4 end,
         float seconds, const Identity* target) {
  return MakeValue<glm::vec4>(std::move(get), std::move(set), end, seconds, target);
}
Tween To(std::function<Color()> get, std::function<void(const Color&)> set, Color end, float seconds,
         const Identity* target) {
  return MakeValue<Color>(std::move(get), std::move(set), end, seconds, target);
}
Tween Rotate(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, glm::vec3 end,
             float seconds, bool beyond360, const Identity* target) {
  return MakeValue<glm::vec3>(std::move(get), std::move(set), end, seconds, target, true, beyond360);
}
Tween Path(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
           std::vector<glm::vec3> points, float seconds, const Identity* target) {
  auto rec = std::make_unique<PathRecord>();
  rec->get = std::move(get);
  rec->set = std::move(set);
  rec->points = std::move(points);
  rec->kind = "path";
  rec->duration = std::max(0.0f, seconds);
  // As with value tweens, a target ties the path to an object's life; without one it runs
  // unguarded.
  if (target) {
    rec->target = target;
    rec->hasTarget = true;
  }
  return Register(std::move(rec));
}
Tween Sequence() { return Register(std::make_unique<SequenceRecord>()); }
// A tween that moves nothing: the wait is its duration and the action its OnComplete, so calling
// `OnComplete` on the returned handle replaces `cb`. It has no target, so give it one with
// `SetTarget` if the callback uses an object that may be destroyed first.
Tween DelayedCall(float seconds, TweenCallback cb) {
  auto rec = std::make_unique<DelayRecord>();
  rec->ease = Ease::Linear;
  rec->kind = "delayed call";
  rec->duration = std::max(0.0f, seconds);
  rec->onComplete = std::move(cb);
  return Register(std::move(rec));
}

}  // namespace tween

}  // namespace rt
