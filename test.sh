#!/usr/bin/env bash
# Installs what is missing, builds everything under ASan and UBSan and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/setup.sh
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "${PEBBLO_JOBS:-3}"
ctest --preset sanitize -j "${PEBBLO_JOBS:-3}" "$@"
