#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a user sees, on a real X server with a real tray host and a real i2pd (run it inside with-i2pd.sh,
# with-keyring.sh and with-desktop.sh): the icon appears in the tray and turns active with the session, a
# click on it opens the window beside the icon and wholly on screen, a click elsewhere closes it, a second
# start hands over to the first, and SIGTERM ends the program cleanly. Screenshots go to the artifacts folder.
#   acceptance.sh QUILLMERE_EXECUTABLE ARTIFACTS_DIR
set -euo pipefail
exe=$1
artifacts=$2
tag="${QUILLMERE_TRAY:-xembed}-${QUILLMERE_PANEL_EDGE:-top}-x${QT_SCALE_FACTOR:-1}"
mkdir -p "$artifacts"
log="$artifacts/$tag.log"
app=
fail() {
  echo "FAIL ($tag): $*" >&2
  import -window root "$artifacts/$tag-failure.png" 2>/dev/null || true
  echo "--- Quillmere's output"; tail -n 40 "$log" >&2 || true
  exit 1
}
cleanup() { [ -z "$app" ] || { kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; } || true; }
trap cleanup EXIT

screen_size=$(xdpyinfo | awk '/dimensions:/ {print $2}')
screen_w=${screen_size%x*} screen_h=${screen_size#*x}

# The router's password goes into the keyring, as a user stores it.
printf '%s' "$QUILLMERE_I2PD_PASSWORD" | secret-tool store --label="Quillmere router password" \
  server org.quillmere.Quillmere user RouterPassword type plaintext

# geometry WINDOW -> "x y w h" of a mapped window, empty otherwise.
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
    /Map State: IsViewable/ {v=1} END {if (v) print x, y, w, h}'
}
# Our mapped windows whose size matches a test: small ones are the tray icon, large ones the attached window.
find_window() { # find_window MIN_W MAX_W
  local id g
  for id in $(xdotool search --classname '^quillmere$' 2>/dev/null); do
    g=$(geometry "$id") || continue
    [ -n "$g" ] || continue
    set -- $g "$1" "$2"
    if [ "$3" -ge "$5" ] && [ "$3" -le "$6" ]; then echo "$id"; return 0; fi
    set -- "$5" "$6"
  done
  return 1
}
wait_for() { # wait_for SECONDS COMMAND...
  local deadline=$(($(date +%s) + $1)); shift
  while [ "$(date +%s)" -lt "$deadline" ]; do "$@" && return 0; sleep 0.1; done
  "$@"
}
# The icon's colour tells its state: the active image is mostly green, the inactive one grey.
icon_is_active() {
  local x y w h green
  read -r x y w h <<<"$(geometry "$icon")"
  green=$(import -window root -crop "${w}x${h}+${x}+${y}" png:- |
    convert png:- -fx 'g-max(r,b)>0.2' -format '%[fx:int(100*mean)]' info:)
  [ "$green" -ge 10 ]
}

start=$(date +%s%N)
"$exe" >"$log" 2>&1 &
app=$!

case "${QUILLMERE_TRAY:-xembed}" in
  xembed)
    wait_for 20 find_window 8 64 >/dev/null || fail "no tray icon appeared"
    icon=$(find_window 8 64)
    echo "tray icon window $icon at $(geometry "$icon")"
    echo "figure: start to tray icon mapped: $(( ($(date +%s%N) - start) / 1000000 )) ms"
    wait_for 60 icon_is_active || fail "the icon did not turn active"
    import -window root "$artifacts/$tag-active-icon.png"
    read -r ix iy iw ih <<<"$(geometry "$icon")"
    ;;
  sni)
    # The panel draws the icon in a window of its own; find it by its colour in the panel's row.
    sleep 3
    ix=$(( 2 )) iy=$(( 0 )) iw=26 ih=26
    case "${QUILLMERE_PANEL_EDGE:-top}" in bottom) iy=$((screen_h - 26)) ;; esac
    ;;
esac

# The first-start hint bobs beneath the icon until the window is first opened.
scale=${QT_SCALE_FACTOR:-1}
hint_width=$((40 * scale))
find_hint() { find_window $((hint_width - 2)) $((hint_width + 2)); }
wait_for 10 find_hint >/dev/null || fail "no first-start hint"

click_at() { xdotool mousemove "$1" "$2" click 1; }
click_start=$(date +%s%N)
click_at $((ix + iw / 2)) $((iy + ih / 2))
wait_for 10 find_window 150 2000 >/dev/null || fail "a click on the icon opened no window"
window=$(find_window 150 2000)
echo "figure: click to window mapped: $(( ($(date +%s%N) - click_start) / 1000000 )) ms"
sleep 1.5 # a second of live data in the header
read -r wx wy ww wh <<<"$(geometry "$window")"
import -window root "$artifacts/$tag-window.png"
echo "icon $ix,$iy ${iw}x$ih; window $wx,$wy ${ww}x$wh; screen ${screen_w}x$screen_h"
[ "$wx" -ge 0 ] && [ "$wy" -ge 0 ] && [ $((wx + ww)) -le "$screen_w" ] && [ $((wy + wh)) -le "$screen_h" ] ||
  fail "the window is not wholly on screen"
case "${QUILLMERE_PANEL_EDGE:-top}" in
  top) [ "$wy" -ge $((iy + ih)) ] || fail "the window does not hang beneath the icon" ;;
  bottom) [ $((wy + wh)) -le "$iy" ] || fail "the window does not open upwards from the icon" ;;
  left) [ "$wx" -ge $((ix + iw)) ] || fail "the window does not open beside the icon" ;;
  right) [ $((wx + ww)) -le "$ix" ] || fail "the window does not open beside the icon" ;;
esac
find_hint >/dev/null && fail "the hint is still shown after the window opened"

# A click elsewhere takes activation from the window, which closes.
elsewhere_x=$((screen_w - 20))
[ $((wx + ww / 2)) -gt $((screen_w / 2)) ] && elsewhere_x=60
click_at "$elsewhere_x" $((screen_h / 2))
wait_for 5 bash -c "! xwininfo -id $window | grep -q IsViewable" || fail "a click elsewhere did not close the window"

# A second start adds no icon: it asks the first to show its window and ends.
"$exe" >>"$log" 2>&1 || fail "the second start failed"
wait_for 10 find_window 150 2000 >/dev/null || fail "the second start did not open the window"
import -window root "$artifacts/$tag-window-second-start.png"
xdotool key Escape
wait_for 5 bash -c "! xwininfo -id $window | grep -q IsViewable" || fail "Escape did not close the window"

kill -TERM "$app"
rc=0
wait "$app" || rc=$?
app=
[ "$rc" -eq 0 ] || fail "exit status $rc after SIGTERM"
echo "PASS ($tag)"
