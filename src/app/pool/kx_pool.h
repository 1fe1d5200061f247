#pragma once
/// `KXPool`: lends view objects out by template name and takes them back, so that pieces, panels,
/// effects and banners that appear and vanish all through play are made once and reused.
///
/// Every pooled object carries a `KXRecycler`. Names are matched without case: each lower-case name
/// has a mold (what new objects are copied from) and a list of every object ever made for it, lent
/// or not, in creation order. A given-back object becomes lendable only at the next step of the
/// pool's recycle task, which runs once a frame, so it is never handed out again in the frame in
/// which it was released. Beside its list each name keeps its lendable objects ordered by creation,
/// so lending and giving back cost the same however many objects are out.
///
/// The pool is one settings asset for the whole run, "settings/KXPoolSetting.yaml":
///
///     templates: [pool/gem]   # templates known from the start, registered once per run
///     templatePath: pool      # the templates folder where every other name is found
///
/// Molds are either a template itself (from `templates`, or `GetMold`) or an inactive copy made by
/// `CheckMold` from `templatePath` + "/" + the lower-case name. The templates of `templates` are
/// registered only at the first use of a run; after a `Clear` every name comes from `templatePath`.
///
/// Callers hold lent objects until they give them back with `Abandon` and never destroy them; only
/// `Clear`, `ClearPool` and `ClearSpecificObj` destroy pooled objects. Every failure is reported
/// through `Debugger::Assert`, and the request then does nothing (an empty answer). Main thread only.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/pool/kx_recycler.h"
#include "runtime/core/object.h"
#include "runtime/core/ref.h"
#include "runtime/core/task.h"

class KXPool {
 public:
  /// What new objects of a name are copied from: a template by name, or an inactive copy.
  struct Mold {
    std::string templateName;
    rt::Ref<rt::Object> object;
    /// A new copy: beside an object mold, or a root of the active scene for a template. Null when
    /// the template is missing or the mold was destroyed.
    rt::Object* Copy() const;
  };

  /// The shared pool, loaded (or made empty) and initialised on first use. A pool whose recycle
  /// task has gone, which only an engine reset for a fresh game does, is replaced by a new one.
  static KXPool& Instance();

  /// A mold is registered under lower(itemName).
  static bool Contains(std::string_view itemName);
  /// Lends an object of that name: the oldest prepared one, else a new copy named `itemName` as
  /// spelled. Moved under `parent` when one is given (world placement kept), then `Reset` and in
  /// use. Null when the name has no mold and none can be found, or the copy has no `KXRecycler`.
  static rt::Object* GetItem(std::string_view itemName, rt::Object* parent = nullptr);
  /// `GetItem`, then its T; null when it has none (the object stays lent all the same).
  template <class T>
  static T* GetItem(std::string_view itemName, rt::Object* parent = nullptr) {
    rt::Object* o = GetItem(itemName, parent);
    return o ? o->Get<T>() : nullptr;
  }
  /// Gives a lent object back: abandoned, queued for the next recycle step, then `Release`. Its
  /// parent does not change. An object without `KXRecycler` is reported; a destroyed one ignored.
  /// While an engine reset tears the game down (the pool's recycle task has gone), the object is
  /// only abandoned and released: it goes with the engine, and no new pool is made for it.
  static void Abandon(rt::Object* go);
  /// Makes prepared copies named itemName + "_" + i until the name's list holds `count` objects.
  static void WarmUpItem(std::string_view itemName, int count);
  /// Objects that are not prepared, of one name (none: of every name), list by list in order.
  static std::vector<rt::Object*> GetUsingItems(std::optional<std::string_view> itemName = std::nullopt);
  template <class T>
  static std::vector<rt::Object*> GetUsingItems(std::optional<std::string_view> itemName = std::nullopt) {
    std::vector<rt::Object*> out;
    for (rt::Object* o : GetUsingItems(itemName))
      if (o->Get<T>()) out.push_back(o);
    return out;
  }
  /// Lent out; false, with an error line, for an object without `KXRecycler`.
  static bool IsOccupied(rt::Object* go);
  /// Destroys every pooled object (lent ones too) and forgets every mold.
  static void Clear();
  /// Destroys every pooled object; the molds stay.
  static void ClearPool();
  /// Destroys the pooled objects of one name; its mold stays.
  static void ClearSpecificObj(std::string_view name);

  /// The mold of that name, registering the template at `templatePath` + "/" + itemName (case as
  /// given) itself when the name has none; nullopt, after an assertion, when it cannot be loaded.
  std::optional<Mold> GetMold(std::string_view itemName);
  /// Registers an inactive copy of the template at `templatePath` + "/" + lower(itemName) under
  /// `parent` as the mold, when the name has none. Reports a template that is missing.
  void CheckMold(std::string_view itemName, rt::Object* parent = nullptr);

  const std::string& TemplatePath() const { return templatePath_; }

 private:
  KXPool() = default;
  void Initialize();
  void Register(const std::string& lname, Mold mold);
  void DestroyList(const std::string& lname);
  /// Adds a new object to the end of the list of `lname`.
  void Enlist(const std::string& lname, KXRecycler& item);
  /// Makes a prepared object of a list lendable.
  void Shelve(KXRecycler& item);
  /// Its recycle task runs (or was never started): an engine reset has not ended it.
  bool Recycles() const;
  /// Takes the oldest lendable object of `lname` off its shelf; null when there is none.
  KXRecycler* TakeFromShelf(const std::string& lname);
  static rt::Task CoRecycle();

  std::vector<std::string> templates_;
  std::string templatePath_;
  std::map<std::string, Mold> molds_;
  std::map<std::string, std::vector<rt::Ref<KXRecycler>>> pools_;
  /// Per name, the prepared objects by creation serial: the first is the oldest one.
  std::map<std::string, std::map<uint64_t, rt::Ref<KXRecycler>>> shelves_;
  uint64_t nextSerial_ = 0;
  std::deque<rt::Ref<KXRecycler>> prepareQueue_;
  rt::TaskHandle recycleTask_;
  bool initialized_ = false;

  static inline std::unique_ptr<KXPool> instance_;
};
