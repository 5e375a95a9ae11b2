#!/usr/bin/env bash
# Runs every test program as a developer runs one by hand: an empty HOME and
# no XDG folders in the environment.  Each program must pass and leave that
# home exactly as empty as it found it.
#   home-stays-empty.sh program...
set -uo pipefail
work="$(mktemp -d)"
# Open to other users, as /tmp is: a test that drops to an ordinary user
# still reaches its own folders in here.
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
failed=0
for program in "$@"; do
  name="$(basename "$program")"
  home="$work/home-$name"
  mkdir -p "$home"
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
    HOME="$home" TMPDIR="$work" QT_QPA_PLATFORM=offscreen QT_AUDIO_BACKEND=none \
    "$program" >"$work/$name.log" 2>&1 </dev/null
  status=$?
  left="$(cd "$home" && find . -mindepth 1 | head -n 20)"
  if [ "$status" -ne 0 ]; then
    echo "FAIL $name: exit status $status"
    tail -n 30 "$work/$name.log"
    failed=1
  elif [ -n "$left" ]; then
    echo "FAIL $name wrote into the home folder:"
    echo "$left"
    failed=1
  else
    echo "ok   $name"
  fi
  # Nothing of the program's own private folders stays behind either.
  if compgen -G "$work/gloamreach-test-*" >/dev/null; then
    echo "FAIL $name left its private folder behind: $(ls -d "$work"/gloamreach-test-*)"
    rm -rf "$work"/gloamreach-test-*
    failed=1
  fi
done
exit "$failed"
