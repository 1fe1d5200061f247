#!/usr/bin/env bash
# Builds the automation server's tests under ThreadSanitizer (build/tsan) and runs the whole suite
# once, in one process. It fails on any failed test and on any report, since ThreadSanitizer then
# ends the process with a non-zero status. Arguments go to the test program (--gtest_filter=...).
#
# The build is apart from the presets' trees and takes a while the first time; PEBBLO_JOBS sets
# its parallelism (3 by default). PEBBLO_ASSETS may name a built assets folder to use instead of
# building this tree's own.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
tree=build/tsan
jobs="${PEBBLO_JOBS:-3}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19 \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DCMAKE_C_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld-19 -fsanitize=thread" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fuse-ld=lld-19 -fsanitize=thread" \
  -DPEBBLO_SANITIZE=OFF >/dev/null
targets=(automation_tests)
[[ -n "${PEBBLO_ASSETS:-}" ]] || targets+=(pebblo_assets)
cmake --build "$tree" -j "$jobs" --target "${targets[@]}"
export PEBBLO_ASSETS="${PEBBLO_ASSETS:-$PWD/$tree/assets}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=0 second_deadlock_stack=1 history_size=4}"
exec "$tree/tests/automation_tests" "$@"
