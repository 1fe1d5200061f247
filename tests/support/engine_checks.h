#pragma once
/// What every test binary checks around each test.

namespace test {

/// Fails any test that leaves an error in the engine's log: an error line is how the frame loop
/// reports an exception that it caught, so such a test has failed even if its checks passed.
void InstallEngineChecks();

}  // namespace test
