#!/usr/bin/env bash
# Checks clang-format on every source and the two coroutine rules of clang-tidy:
# coroutines take parameters by value and are never capturing lambdas.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format-19 --dry-run --Werror "${files[@]}"
# Only a source that says co_await, co_yield or co_return defines a coroutine, and clang-tidy reports
# on the source itself, not on its headers: the other sources hold nothing for these two checks.
mapfile -t sources < <(git grep -lwE 'co_(await|yield|return)' -- 'src/*.cpp' 'tools/*.cpp' 'tests/*.cpp')
build=build/sanitize
[[ -f $build/compile_commands.json ]] || cmake --preset sanitize >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
checks='-*,cppcoreguidelines-avoid-capturing-lambda-coroutines,cppcoreguidelines-avoid-reference-coroutine-parameters'
if ! printf '%s\n' "${sources[@]}" | xargs -P "${PEBBLO_JOBS:-3}" -n 16 \
    clang-tidy-19 -p "$build" --quiet --checks="$checks" --warnings-as-errors='*' >"$log" 2>&1; then
  grep -v 'warnings generated' "$log" >&2
  echo "style: coroutine rules broken" >&2
  exit 1
fi
echo "style: format and coroutine rules clean"
