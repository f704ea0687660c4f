#!/usr/bin/env bash
# The window build under a virtual display, played by mouse clicks as the README tells a new
# player: the age on the keypad, Skip tutorial, Skip on the story page, and then the garage's
# quit button and Yes. The game quitting from there (status 0) shows the garage was reached.
# Usage: tools/window-check.sh [path of the game binary]
set -euo pipefail

game=${1:-build/release/game/gravlen}
display=":$((70 + RANDOM % 20))"
data=$(mktemp -d)
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT
export DISPLAY=$display
sleep 1

GRAVLEN_DATA_DIR="$data" GRAVLEN_LANGUAGE=English "$game" >"$data/log.txt" 2>&1 &
game_pid=$!
if ! timeout 20 xdotool search --sync --onlyvisible --name Gravlen >/dev/null; then
  echo "window check: no game window on $display" >&2
  exit 1
fi
sleep 2

# Points on the 1280 x 720 window, from the screens' layout.
click() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep "${3:-0.6}"
}
click 639 317      # keypad 2
click 639 412      # keypad 5
click 743 603 1.5  # Accept
click 639 480 2.5  # Skip tutorial
click 469 635 1.5  # Skip, on the story page over the garage
click 55 52 1      # the garage's quit button
click 505 458 0    # Yes

for _ in $(seq 50); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid" && status=0 || status=$?
    game_pid=""
    if [ "$status" -eq 0 ]; then
      echo "window check: the garage was reached by mouse and quit (status 0)"
      exit 0
    fi
    echo "window check: the game ended with status $status; its log:" >&2
    cat "$data/log.txt" >&2
    exit 1
  fi
  sleep 0.2
done
echo "window check: the game did not quit from the garage; its log:" >&2
tail -20 "$data/log.txt" >&2
exit 1
