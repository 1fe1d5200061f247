/*
 * Lets a test check callback order by comparing lists of strings.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/describe.h"
#include "runtime/core/object.h"

namespace test {

// A static local of an inline function is one object for the whole program, so entries carry over
// between tests until someone clears them.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public rt::Component {
  RT_COMPONENT(Recorder)
 public:
  std::string label = "r";
  rt::Ref<rt::Object> other;

 protected:
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void FixedUpdate() override { Note("fixed"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 public:
  // Public so that tasks and tweens can write too. The label is read at the time of the call, so
  // renaming affects later entries only.
  void Note(const std::string& what) { Journal().push_back(label + ":" + what); }
  void OnPing(const std::string& text) { Note("ping " + text); }
};

}  // namespace test
