#!/usr/bin/env bash
# The test command: installs what is missing, configures, builds, runs the whole CTest suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
preset=${TESSORIA_PRESET:-debug}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
if ! ctest --preset "$preset" -j "$(nproc)"; then
  scripts/failing_cases.sh "build/$preset"
  exit 1
fi
