/*
 * Describes to the engine Recorder's two fields and its Ping message.
 */
#include "runtime/core/recorder.h"

namespace test {

RT_DESCRIBE(Recorder, rt::Component) {
  d.Field("label", &Recorder::label);
  d.Field("other", &Recorder::other);
  d.Message("Ping", &Recorder::OnPing);
}

}  // namespace test
