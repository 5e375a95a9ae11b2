#!/usr/bin/env bash
# Rewrites the golden references under tests/golden after an intended change
# of a rule: builds the simulator in build/ (or the folder given) and records
# its output for every case in tests/golden/cases.txt.  Review the diff before
# committing it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  bash "$root/scripts/build.sh" "$dir"
fi
cmake --build "$dir" --parallel "$(nproc)" --target gloamreach-sim
bash "$root/tests/golden/golden.sh" "$dir/tools/gloamreach-sim" regen
