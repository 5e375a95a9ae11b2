# The one way every script here starts a private X server (the end-to-end
# runs, the soak, the idle and start-up measurements).  Source it, then
#   private_x FOLDER [WIDTHxHEIGHT]     # default 1024x768
# starts Xvfb, sets DISPLAY and xvfb_pid (the caller kills it on exit), and
# returns non-zero with the server's own words when it cannot start.  The
# server picks a free display itself and writes its number to a descriptor
# (-displayfd), so runs side by side never race for a display number.

private_x() {
  local folder="$1" screen="${2:-1024x768}" deadline
  exec 3>"$folder/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -noreset -nolisten tcp >"$folder/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  deadline=$((SECONDS + 20))
  until [ -s "$folder/display" ]; do
    if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
      return 1
    fi
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$folder/display")"
  deadline=$((SECONDS + 20))
  until xdpyinfo >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "Xvfb did not come up on $DISPLAY" >&2
      return 1
    fi
    sleep 0.05
  done
}
