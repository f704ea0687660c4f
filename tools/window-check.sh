#!/usr/bin/env bash
# The window build under a virtual display, played by mouse clicks as the README tells a new
# player: the age on the keypad, Skip tutorial, and back (Escape) on the story page. Then, by
# real key presses, one layer over another: the map (its story skipped by back), the bakery
# chosen and routed, the quick
# move asked and answered by Return; under its ad Escape and Return are pressed and must
# reach nothing; back after the countdown closes the ad. Back out to the garage and its
# quit question, Yes by Return. The game quitting (status 0) with the truck saved at the
# bakery shows the map stood under the ad and the move held.
# Usage: tools/window-check.sh [path of the game binary]
# WINDOW_CHECK_DISPLAY picks the virtual display (":61"); else a free-looking one at random.
set -euo pipefail

game=${1:-build/release/game/gravlen}
display=${WINDOW_CHECK_DISPLAY:-":$((70 + RANDOM % 20))"}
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
key() {
  xdotool key --clearmodifiers "$1"
  sleep "${2:-0.6}"
}
click 639 480 2.5  # Skip tutorial
key Escape 1.5     # back on the story page over the garage: it skips the story
key space 0.6      # Choose: the trailers
key space 4        # Choose again: the map, where the rewarded ad gets ready
key Escape 1       # back on the map's story pages: skipped
click 220 510 1    # the bakery
key r 0.6          # its route
key q 0.8          # the quick move's question
key Return 1.5     # Yes: the ad card comes up
key Escape 0.4     # under the ad: nothing may answer these
key Return 6       # (the quit question must not open, nor the garage load)
key Escape 1.5     # the countdown over: back closes the ad, earned, and the truck moves
key Escape 0.6     # the task panel shows the bakery: back closes it
key Escape 2       # no cargo aboard: back leaves for the garage
key Escape 0.8     # the garage's quit question
key Return 0       # Yes

for _ in $(seq 50); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid" && status=0 || status=$?
    game_pid=""
    if [ "$status" -eq 0 ]; then
      # The saved game's node ("nd"), unmasked: the bakery (4) after the quick move.
      saved=$(sed 's/\\"/"/g' "$data/settings.json" 2>/dev/null || true)
      keys=$(grep -o '"DataKey":\[[^]]*\]' <<<"$saved" | sed 's/.*\[//; s/\]//; s/"//g' | tr ',' ' ')
      values=$(grep -o '"DataValue":\[[^]]*\]' <<<"$saved" | sed 's/.*\[//; s/\]//' | tr ',' ' ')
      read -r -a key_list <<<"$keys"
      read -r -a value_list <<<"$values"
      node=-1
      for i in "${!key_list[@]}"; do
        [ "${key_list[$i]}" = nd ] && node=$(( ${value_list[$i]} ^ 0x5C3A ))
      done
      if [ "$node" -eq 4 ]; then
        echo "window check: garage reached by mouse, the quick move held under its ad by keys, quit (status 0)"
        exit 0
      fi
      echo "window check: the game quit, but the truck was saved at node $node, not the bakery (4); its log:" >&2
      tail -20 "$data/log.txt" >&2
      exit 1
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
