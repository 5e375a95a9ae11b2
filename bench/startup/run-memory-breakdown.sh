#!/usr/bin/env bash
# Where the game's memory goes beyond a bare Qt Widgets window, on a private X
# server.  Usage:
#   bench/startup/run-memory-breakdown.sh BUILD_DIR [SECONDS]
# BUILD_DIR is a built tree (gloamreach and bench_bare_window).  Each program
# runs alone; SECONDS (3 unless given) after exec its /proc/PID/smaps is read:
# the resident size of every mapping, by file (the heap, the threads' malloc
# arenas and stacks are the unnamed ones).  Prints both totals, the files
# whose share differs by 16 KiB or more, largest first, and the difference
# summed by kind.  One run: the figures move by some tens of KiB between runs.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/bench-session.sh"
build="$(cd "${1:?usage: run-memory-breakdown.sh BUILD_DIR [SECONDS]}" && pwd)"
seconds="${2:-3}"
bare="$build/bench/startup/bench_bare_window"
game="$build/src/gloamreach"
for f in "$bare" "$game"; do
  [ -x "$f" ] || { echo "missing $f: build it first" >&2; exit 1; }
done

bench_session

export XDG_DATA_HOME="$work/data"

# Resident KiB by mapped file (its base name; "[anon]" for unnamed mappings).
snapshot() {
  local program="$1" out="$2" pid
  "$program" >/dev/null 2>&1 &
  pid=$!
  sleep "$seconds"
  awk '/^[0-9a-f]+-[0-9a-f]+ / { n = split($6, p, "/"); name = (NF >= 6 ? p[n] : "[anon]"); next }
       /^Rss:/ { kib[name] += $2 }
       END { for (k in kib) print k, kib[k] }' "/proc/$pid/smaps" >"$out"
  ls "/proc/$pid/task" | while read -r task; do cat "/proc/$pid/task/$task/comm"; done >"$out.threads"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
snapshot "$bare" "$work/bare"
snapshot "$game" "$work/game"
echo "threads of the game: $(paste -sd, "$work/game.threads")"
awk '
  # The kinds the difference is summed by, tried in this order.
  function kind(name) {
    if (name ~ /^(window\.so|gloamreach|sound\.so)$/) return "the game'"'"'s own code and tables"
    if (name ~ /^libQt6/) return "Qt'"'"'s libraries"
    if (name ~ /SDL2|asound|pulse|sndfile|vorbis|mp3lame|FLAC|mpg123|opus|ogg|asyncns|samplerate|udev|wayland|drm|gbm|decor|ffi|Xss|Xi\.|Xrandr|Xext|Xcursor|Xfixes/)
      return "SDL and the libraries it brings"
    if (name ~ /freetype|fontconfig|harfbuzz|\.ttf$|\.otf$|cache-|png16|expat|brotli|bz2|graphite/)
      return "fonts (FreeType, fontconfig, the faces)"
    if (name ~ /^\[(heap|anon|stack)\]$/) return "heap, malloc arenas, stacks"
    if (name ~ /sqlite/) return "SQLite"
    return "the rest"
  }
  FNR == NR { bare[$1] = $2; next }
  { game[$1] = $2 }
  END {
    for (k in bare) { totalBare += bare[k]; names[k] = 1 }
    for (k in game) { totalGame += game[k]; names[k] = 1 }
    printf "resident after %s s: bare window %.1f MB, game %.1f MB, difference %.1f MB\n",
      '"$seconds"', totalBare / 1024, totalGame / 1024, (totalGame - totalBare) / 1024
    print "KiB more in the game, by file (bare, game):"
    for (k in names) {
      d = game[k] - bare[k]
      sum[kind(k)] += d
      if (d >= 16 || d <= -16) printf "%7d  %-40s %6d %6d\n", d, k, bare[k], game[k] | "sort -rn"
    }
    close("sort -rn")
    print "KiB more in the game, by kind:"
    for (k in sum) printf "%7d  %s\n", sum[k], k | "sort -rn"
  }' "$work/bare" "$work/game"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
