#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game) and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
if [ ! -f "$root/build/CMakeCache.txt" ]; then
  generator=()
  if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
  cmake -S "$root" -B "$root/build" "${generator[@]}"
fi
cmake --build "$root/build" --target gloamreach --parallel "$(nproc)"
exec "$root/build/src/gloamreach"
