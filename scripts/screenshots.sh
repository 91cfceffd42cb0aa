#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Photographs the real program for the README: the window's three tabs, the tray menu and the preferences.
# The program watches a scripted router made for the pictures (scripts/scripted-router.py: made-up traffic,
# peers and uptime, so the graph and the figures look as they do beside a busy router), in a network
# namespace, on a private keyring and desktop (scripts/dev.sh screenshots sets them up:
# tests/support/with-netns.sh, tests/support/with-keyring.sh, tests/gui/with-desktop.sh).
#   screenshots.sh QUILLMERE_EXECUTABLE OUTPUT_DIR
# QUILLMERE_SCREENSHOT_SETTLE: seconds the window stays open before the first picture, so that the graph
# has a stretch of curve (a sample every 3 seconds, 10 minutes across); 300 unless set.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$1
out=$2
mkdir -p "$out"
log=$(mktemp)
app=
router=
cleanup() {
  [ -z "$app" ] || { kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; } || true
  [ -z "$router" ] || { kill "$router" 2>/dev/null; wait "$router" 2>/dev/null; } || true
  rm -f "$log" "$log.router"
}
trap cleanup EXIT
fail() {
  echo "screenshots: $*" >&2
  tail -n 30 "$log" >&2 || true
  exit 1
}


# geometry WINDOW -> "x y w h" of a mapped window, empty otherwise.
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
    /Map State: IsViewable/ {v=1} END {if (v) print x, y, w, h}'
}
# find_window MIN_W MAX_W [CLASS]: one of our mapped windows whose width is in range.
find_window() {
  local id g x y w h
  for id in $(xdotool search --classname "${3:-^quillmere$}" 2>/dev/null); do
    g=$(geometry "$id")
    [ -n "$g" ] || continue
    read -r x y w h <<<"$g"
    if [ "$w" -ge "$1" ] && [ "$w" -le "$2" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
wait_for() { # wait_for SECONDS COMMAND...
  local deadline=$(($(date +%s) + $1))
  shift
  while [ "$(date +%s)" -lt "$deadline" ]; do "$@" && return 0; sleep 0.1; done
  "$@"
}
# ImageMagick 7 (Debian 13) is `magick`, whose `convert` is only kept for old scripts; 6 has
# only `convert`.
magick=magick
command -v magick >/dev/null || magick=convert
# shoot NAME X Y W H: the screen's rectangle, on a grey margin (the bare X screen is black, as dark as the
# window's edges).
shoot() {
  import -window root png:- |
    "$magick" png:- -crop "${4}x${5}+${2}+${3}" +repage -fill '#5b6670' -opaque black \
      -bordercolor '#5b6670' -border 12 "$out/$1.png"
  echo "wrote $out/$1.png"
}
# union "x y w h" "x y w h" -> the rectangle around both.
union() {
  local ax ay aw ah bx by bw bh
  read -r ax ay aw ah <<<"$1"
  read -r bx by bw bh <<<"$2"
  local x=$((ax < bx ? ax : bx)) y=$((ay < by ? ay : by))
  local r=$((ax + aw > bx + bw ? ax + aw : bx + bw)) b=$((ay + ah > by + bh ? ay + ah : by + bh))
  echo "$x $y $((r - x)) $((b - y))"
}

# The tabs' row: the first tab's coloured underline, found in the column through the first tab's middle.
# Prints the row's distance from the window's top.
tabs_row() {
  local x y w h
  read -r x y w h <<<"$1"
  import -window root -crop "1x${h}+$((x + w / 6))+$y" +repage txt:- |
    awk -F'[(),: ]+' 'NR > 1 && $2 > 40 && !found { if ($4 - ($3 > $5 ? $3 : $5) > 60) { print $2; found = 1 } }'
}

# The scripted router listens where a router's control API does, 127.0.0.1:7650: only in a namespace of our
# own, where nothing else listens there.
[ -n "${QUILLMERE_IN_NETNS:-}" ] || fail "run through tests/support/with-netns.sh"
"$here/scripted-router.py" 7650 >"$log.router" 2>&1 &
router=$!
wait_for 30 bash -c '(exec 3<>/dev/tcp/127.0.0.1/7650) 2>/dev/null' ||
  { cat "$log.router" >&2; fail "the scripted router did not start"; }

# The router's password (i2pd's stock one, which the scripted router takes) goes into the (private) keyring,
# as a user stores it.
printf '%s' itoopie | secret-tool store --label="Quillmere router password" \
  server org.quillmere.Quillmere user RouterPassword type plaintext

"$exe" >"$log" 2>&1 &
app=$!
wait_for 20 find_window 8 32 >/dev/null || fail "no tray icon appeared"
icon=$(find_window 8 32)
icon_geometry=$(geometry "$icon")
read -r ix iy iw ih <<<"$icon_geometry"

# The window, once the router has answered a few polls.
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1
wait_for 10 find_window 150 2000 >/dev/null || fail "a click on the icon opened no window"
window=$(find_window 150 2000)
sleep "${QUILLMERE_SCREENSHOT_SETTLE:-300}"
window_geometry=$(geometry "$window")
read -r wx wy ww wh <<<"$window_geometry"
row=$(tabs_row "$window_geometry")
[ -n "$row" ] || fail "no tabs found in the window"
# The tab's label sits above its underline; the three tabs share the window's width.
tab=0
previous=
for name in network peers control; do
  xdotool mousemove $((wx + ww * (2 * tab + 1) / 6)) $((wy + row - 12)) click 1
  sleep 1.5
  window_geometry=$(geometry "$window")
  shoot "window-$name" $(union "$icon_geometry" "$window_geometry")
  sum=$(md5sum <"$out/window-$name.png")
  [ "$sum" != "$previous" ] || fail "the click on the $name tab changed nothing"
  previous=$sum
  tab=$((tab + 1))
done
xdotool key Escape
wait_for 5 bash -c "! xwininfo -id $window | grep -q IsViewable" || fail "Escape did not close the window"

# The menu, from a right click on the icon.
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 3
sleep 1
menu=$(wait_for 5 find_window 100 600) || fail "a right click on the icon opened no menu"
xdotool mousemove $((ix - 200)) $((iy + 300)) # the pointer off the menu, which would highlight an entry
sleep 0.5
shoot menu $(union "$icon_geometry" "$(geometry "$menu")")

# Preferences, the menu's third entry.
xdotool key Down Down Down Return
wait_for 10 xdotool search --onlyvisible --name '^Preferences$' >/dev/null || fail "Preferences did not open"
sleep 2
prefs=$(xdotool search --onlyvisible --name '^Preferences$' | head -n 1)
import -frame -window "$prefs" "$out/preferences.png"
echo "wrote $out/preferences.png"

kill -TERM "$app"
wait "$app" || true
app=
kill "$router"
wait "$router" 2>/dev/null || true
router=
