#!/usr/bin/env bash
# The game as a screen reader meets it: on a private X server with a private
# session bus and the AT-SPI registry, a small script walks the game's
# accessible tree (tests/e2e/a11y-tree.py).  Given the accessibility test
# program as well, runs it there too, where Qt's accessibility events flow.
#   tests/e2e/run-a11y-e2e.sh path/to/gloamreach [path/to/tst_accessibility]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/session.sh"
. "$here/a11y-bus.sh"

program="${1:?usage: run-a11y-e2e.sh path/to/gloamreach [path/to/tst_accessibility]}"
unit_test="${2:-}"
# Debian's own Python carries the AT-SPI bindings, whatever python3 is first on the path.
python=/usr/bin/python3
[ -x "$python" ] || python="$(command -v python3)"
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
  || { echo "a11y-e2e: the AT-SPI Python bindings are missing" >&2; exit 1; }

e2e_session a11y-e2e

a11y_bus_start
echo "a11y-e2e: session bus, AT-SPI bus and registry up"
e2e_start "$program"
timeout 90 "$python" "$here/a11y-tree.py" 60 || fail "the accessible tree is not as it should be"
alive || fail "the program ended under the screen reader's requests"

if [ -n "$unit_test" ]; then
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  GLOAM_EXPECT_ACCESSIBILITY=1 timeout 120 "$unit_test" >"$work/unit.log" 2>&1 \
    || { sed 's/^/  test: /' "$work/unit.log" >&2; fail "the accessibility test failed on the bus"; }
  grep -E '^Totals' "$work/unit.log" | sed 's/^/a11y-e2e: accessibility events: /'
fi
echo "a11y-e2e: passed"
