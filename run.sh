#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game with your arguments.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${PEBBLO_JOBS:-3}"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && " $* " != *" --headless "* && " $* " != *" --help "* && " $* " != *" --version "* ]]; then
  echo "No display found. Without one, try:"
  echo "  build/release/tools/pebblo-tool shot --list          # draw any screen to a PNG"
  echo "  build/release/tools/pebblo-tool playtest --levels 1-10 --games 5 --seed 1"
  exit 1
fi
exec build/release/src/pebblo "$@"
