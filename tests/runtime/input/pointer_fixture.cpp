/*
 * Defines the one list that both probes append to, and describes the two probe components.
 */
#include "runtime/input/pointer_fixture.h"

#include "runtime/core/describe.h"

namespace test {

std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

RT_DESCRIBE(Probe, rt::Component) {}
RT_DESCRIBE(DragProbe, rt::Component) { d.Field("accept", &DragProbe::accept); }

}  // namespace test
