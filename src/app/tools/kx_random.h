#pragma once
/// `KXCommon::KXTool` random numbers: the seeded generator that makes a level's random choices
/// repeatable, iteration over a range of indices in random order, and a per-device bucket number.
///
/// The seeded generator is process-wide. It stays idle, and `Rand` draws from the engine's rules
/// stream, until the first assignment to `SetSeed`; from then on every `Rand` call anywhere in the
/// game draws from it, one step of the classic C library's linear congruential generator per call
/// (no step when the bounds are equal). The play scene assigns the seed before a level is set up,
/// so a whole level's draws form one sequence. Main thread only.
#include <functional>
#include <string>

namespace KXCommon::KXTool {

/// The current state of the seeded generator.
int Seed();
/// Restarts the seeded generator from `value` and turns `UseSeed` on for the rest of the run.
void SetSeed(int value);
bool UseSeed();
void SetUseSeed(bool use);

/// A number in [min, max); max itself when min equals max (and then the seed does not move).
/// Seeded, min > max is asserted and the result lies from min to min + |max - min| - 1.
int Rand(int min, int max);
/// Advances `seed` by one generator step and answers the step's value, 0..32767. The shared
/// seed is not touched.
int MS_Rand(int& seed);

/// Calls `predicate` with each index of [beginIndex, endIndex], both ends included, in random
/// order, until it answers false or the indices are used up. The order comes from the engine's
/// rules stream, never from the seeded generator. A negative begin or a begin beyond the end is
/// asserted; an empty range calls nothing.
void ExecuteForEachRandomIndex(int beginIndex, int endIndex, const std::function<bool(int)>& predicate);

/// A number from 0 to max - 1 that stays the same on every start on this device: the sum of the
/// advertising identifier's bytes modulo max (the sum itself for max 0).
int GetUniqueIndex(int max);

/// Where the advertising identifier comes from. The player profile installs its own source when
/// it starts; until then (and after `SetAdidSource({})`) the installation's identifier stands in.
using AdidSource = std::function<std::string()>;
void SetAdidSource(AdidSource source);
/// The advertising identifier that `GetUniqueIndex` uses.
std::string Adid();
/// A random identifier made on first use and kept in the preference store under
/// `installationIdKey`, so it stays the same across starts.
std::string InstallationId();
inline constexpr const char* installationIdKey = "KXTool.InstallationId";

}  // namespace KXCommon::KXTool
