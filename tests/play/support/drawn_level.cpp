// The match floor's drawn levels, built into the play tests as well.
#include "match/support/drawn_level.cpp"  // NOLINT(bugprone-suspicious-include)
