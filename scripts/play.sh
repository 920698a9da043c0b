#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game.
# The build says only what it does: a build that is up to date prints nothing,
# and compiler errors always show.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/deps.sh"
# Only the game itself: the tests and benchmarks are the test command's business.
BUILD_TARGETS=game "$root/scripts/build.sh" 2>&1 | sed -u -E '/^\[ *[0-9]+%\] Built target /d'
exec "${BUILD_DIR:-$root/build}/apps/game" "$@"
