#!/usr/bin/env bash
# Regenerates the game's synthesised assets into assets/.
#   scripts/regen-assets.sh [build-dir]     (default: build)
# The generators are built in the given build tree; the results are written
# over the committed files, so `git diff --stat assets/` shows what changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
case "$dir" in /*) ;; *) dir="$root/$dir" ;; esac
if [ ! -f "$dir/CMakeCache.txt" ]; then
  generator=()
  if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
  cmake -S "$root" -B "$dir" "${generator[@]}" >/dev/null
fi

# --- sounds: assets/sounds/*.wav from tools/sound ---
cmake --build "$dir" --target gloamreach-soundsynth
"$dir/tools/sound/gloamreach-soundsynth" "$root/assets/sounds"

# --- pictures: assets/images/*.png, docs/icons.png and docs/mockup.png from tools/art ---
cmake --build "$dir" --target gloam-art
"$dir/tools/art/gloam-art" render "$root/assets/images" "$root/docs"
