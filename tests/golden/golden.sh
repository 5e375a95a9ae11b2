#!/usr/bin/env bash
# Compares the simulator's output with the committed golden references, or
# rewrites them after an intended change of a rule.
#   golden.sh SIM check NAME   one case; shows the first difference on failure
#   golden.sh SIM regen        rewrites every NAME.out listed in cases.txt
# The speed figure of `play` depends on the machine, so it is blanked before
# any comparison.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sim="$1"
mode="$2"
wanted="${3:-}"

# Runs one case (INPUT ARGUMENTS...) into the file $out, speed blanked; fails
# when the simulator does.
run_case() {
  local out="$1" input="$2"
  shift 2
  local source=/dev/null
  [ "$input" = - ] || source="$here/$input"
  local status=0
  "$sim" "$@" <"$source" >"$out.raw" || status=$?
  sed -E 's/"games_per_second":[0-9.eE+-]+/"games_per_second":0/' "$out.raw" >"$out"
  rm -f "$out.raw"
  if [ "$status" -ne 0 ]; then
    echo "golden: 'gloamreach-sim $*' ended with status $status" >&2
    return 1
  fi
}

status=1
while read -r name input args; do
  case "$name" in '' | '#'*) continue ;; esac
  read -r -a words <<<"$args"
  case "$mode" in
  regen)
    run_case "$here/$name.out" "$input" "${words[@]}"
    echo "golden: wrote tests/golden/$name.out"
    status=0
    ;;
  check)
    [ "$name" = "$wanted" ] || continue
    actual="$(mktemp)"
    trap 'rm -f "$actual"' EXIT
    run_case "$actual" "$input" "${words[@]}"
    if cmp -s "$here/$name.out" "$actual"; then
      status=0
    else
      echo "golden: $name differs from tests/golden/$name.out ('gloamreach-sim $args')" >&2
      cmp "$here/$name.out" "$actual" >&2 || true
      # The first differing line, expected then actual, cut to a readable length.
      line="$(cmp "$here/$name.out" "$actual" 2>/dev/null | sed -nE 's/.* line ([0-9]+).*/\1/p' || true)"
      if [ -n "$line" ]; then
        echo "expected line $line: $(sed -n "${line}p" "$here/$name.out" | cut -c1-400)" >&2
        echo "actual   line $line: $(sed -n "${line}p" "$actual" | cut -c1-400)" >&2
      fi
      echo "If the change is intended: bash scripts/regen-golden.sh" >&2
      status=1
    fi
    ;;
  *)
    echo "usage: golden.sh SIM check NAME | golden.sh SIM regen" >&2
    exit 2
    ;;
  esac
done <"$here/cases.txt"
if [ "$mode" = check ] && [ "$status" -ne 0 ] && ! grep -qE "^$wanted[[:space:]]" "$here/cases.txt"; then
  echo "golden: no case named '$wanted'" >&2
fi
exit "$status"
