/*
 * Describes the template components to the runtime, giving for each its base class and the fields
 * it exposes. Most add none to `KXRecycler`, so their descriptions are empty; the last three list
 * the particle system or end points they hold.
 */
#include "match/effects/effect_templates.h"

#include "runtime/core/describe.h"

RT_DESCRIBE(Crash_red, KXRecycler) {}
RT_DESCRIBE(Crash_yellow, KXRecycler) {}
RT_DESCRIBE(Crash_green, KXRecycler) {}
RT_DESCRIBE(Crash_blue, KXRecycler) {}
RT_DESCRIBE(Crash_purple, KXRecycler) {}
RT_DESCRIBE(Crash_orange, KXRecycler) {}
RT_DESCRIBE(Crash_white, KXRecycler) {}
RT_DESCRIBE(Line_red, KXRecycler) {}
RT_DESCRIBE(Line_yellow, KXRecycler) {}
RT_DESCRIBE(Line_green, KXRecycler) {}
RT_DESCRIBE(Line_blue, KXRecycler) {}
RT_DESCRIBE(Line_purple, KXRecycler) {}
RT_DESCRIBE(Line_orange, KXRecycler) {}
RT_DESCRIBE(Change_block, KXRecycler) {}
RT_DESCRIBE(Spinstar, KXRecycler) {}
RT_DESCRIBE(RainbowRainbow, KXRecycler) {}
RT_DESCRIBE(Hammer_particle, KXRecycler) {}
RT_DESCRIBE(HoneyLine, KXRecycler) {}
RT_DESCRIBE(Burn_block, KXRecycler) {}
RT_DESCRIBE(Line_Effect, KXRecycler) { d.Field("lineEffect", &Line_Effect::lineEffect); }
RT_DESCRIBE(Block_Crash_Effect, KXRecycler) {
  d.Field("blockCrashEffect", &Block_Crash_Effect::blockCrashEffect);
}
// Based on `rt::Component` rather than `KXRecycler`, so it brings no pool behaviour of its own.
RT_DESCRIBE(Line, rt::Component) {
  d.Field("p0", &Line::p0);
  d.Field("p1", &Line::p1);
}
