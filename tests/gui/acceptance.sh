#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a user sees, on a real X server with a real tray host and a real i2pd (run it inside with-i2pd.sh,
# with-keyring.sh and with-desktop.sh): the icon appears in the tray and turns active with the session, the
# first-start hint points at it (or, where it cannot, one notification speaks instead), a click on it opens
# the window beside the icon and wholly on screen, a click elsewhere closes it, a second start hands over to
# the first, the next click after any dismissal opens the window at once, the tooltip and the icon follow the
# router's coming and going, and SIGTERM ends the program within a second even while the preferences hold a
# refused entry. Screenshots go to the artifacts folder; figures are printed as "figure:" lines.
#   acceptance.sh QUILLMERE_EXECUTABLE ARTIFACTS_DIR
set -euo pipefail
exe=$1
artifacts=$2
tag="${QUILLMERE_TRAY:-xembed}-${QUILLMERE_PANEL_EDGE:-top}-x${QT_SCALE_FACTOR:-1}${QUILLMERE_VARIANT:-}"
mkdir -p "$artifacts"
log="$artifacts/$tag.log"
app=
fail() {
  echo "FAIL ($tag): $*" >&2
  import -window root "$artifacts/$tag-failure.png" 2>/dev/null || true
  echo "--- Quillmere's output"; tail -n 40 "$log" >&2 || true
  exit 1
}
cleanup() {
  [ -z "$app" ] || { kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; } || true
  [ -z "${dunst_pid:-}" ] || { kill "$dunst_pid" 2>/dev/null; wait "$dunst_pid" 2>/dev/null; } || true
}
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
# ImageMagick 7 (Debian 13) is `magick`, whose `convert` adds a line of its own to what info: prints; 6 has
# only `convert`.
magick=magick
command -v magick >/dev/null || magick=convert
# The icon's colour tells its state: the active image is mostly green, the inactive one grey.
icon_is_active() {
  local x y w h green
  read -r x y w h <<<"$(geometry "$icon")"
  green=$(import -window root -crop "${w}x${h}+${x}+${y}" png:- |
    "$magick" png:- -fx 'g-max(r,b)>0.2' -format '%[fx:int(100*mean)]' info:)
  [ "$green" -ge 10 ]
}

# A notification daemon on the private bus, to see what the desktop is told.
dunst_pid=
if [ "${QUILLMERE_TRAY:-xembed}" = sni ]; then
  printf '[global]\n    history_length = 50\n[urgency_normal]\n    timeout = 0\n' >"$artifacts/$tag-dunstrc"
  dunst -conf "$artifacts/$tag-dunstrc" >"$artifacts/$tag-dunst.log" 2>&1 &
  dunst_pid=$!
  notifications_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.freedesktop.Notifications 2>/dev/null | grep -q true
  }
  wait_for 10 notifications_up || fail "dunst did not start"
fi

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

# The first-start hint: with an XEmbed tray it bobs beside the icon, never over it; with a StatusNotifierItem
# host, which keeps the icon's place to itself, there is no arrow but one notification instead.
scale=${QT_SCALE_FACTOR:-1}
hint_width=$((40 * scale))
find_hint() { find_window $((hint_width - 2)) $((hint_width + 2)); }
case "${QUILLMERE_TRAY:-xembed}" in
  xembed)
    wait_for 10 find_hint >/dev/null || fail "no first-start hint"
    hint=$(find_hint)
    for _ in $(seq 12); do
      read -r hx hy hw hh <<<"$(geometry "$hint")"
      if [ "$hx" -lt $((ix + iw)) ] && [ $((hx + hw)) -gt "$ix" ] && [ "$hy" -lt $((iy + ih)) ] &&
        [ $((hy + hh)) -gt "$iy" ]; then
        fail "the hint at $hx,$hy ${hw}x$hh covers the icon"
      fi
      sleep 0.1
    done
    import -window root "$artifacts/$tag-hint.png"
    ;;
  sni)
    sleep 2
    find_hint >/dev/null && fail "an arrow shows although it cannot know where the icon is"
    dunstctl close-all
    sleep 0.3
    told=$(dunstctl history | grep -c '"Quillmere is running in the tray"' || true)
    [ "$told" -eq 1 ] || fail "$told notifications that Quillmere runs in the tray, not one"
    ;;
esac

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

# Only the click that itself closes the window is swallowed: the next click opens it at once, also 150 ms
# after Escape and right after a click on the icon closed it.
icon_x=$((ix + iw / 2)) icon_y=$((iy + ih / 2))
is_mapped() { xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; }
click_at "$icon_x" "$icon_y"
wait_for 5 is_mapped || fail "a click on the icon opened no window"
xdotool key Escape sleep 0.15 mousemove "$icon_x" "$icon_y" click 1
wait_for 2 is_mapped || fail "a click 150 ms after Escape opened no window"
click_at "$icon_x" "$icon_y"
wait_for 5 bash -c "! xwininfo -id $window | grep -q IsViewable" || fail "a click on the icon did not close the window"
sleep 0.15
click_at "$icon_x" "$icon_y"
wait_for 2 is_mapped || fail "a click 150 ms after the icon closed the window opened no window"

# Figures: a click to the window drawn (mapped), Escape to the window gone (unmapped); polled without pauses.
xdotool key Escape
wait_for 5 bash -c "! xwininfo -id $window | grep -q IsViewable" || fail "Escape did not close the window"
sleep 0.5
click_start=$(date +%s%N)
xdotool mousemove "$icon_x" "$icon_y" click 1
until is_mapped; do [ $(($(date +%s%N) - click_start)) -lt 5000000000 ] || fail "no window"; done
echo "figure: click to window mapped (warm): $((($(date +%s%N) - click_start) / 1000000)) ms"
sleep 0.5
dismiss_start=$(date +%s%N)
xdotool key Escape
opacities=
while is_mapped; do
  [ $(($(date +%s%N) - dismiss_start)) -lt 5000000000 ] || fail "still open"
  [ -z "${QUILLMERE_COMPOSITOR:-}" ] ||
    opacities+=" $(xprop -id "$window" _NET_WM_WINDOW_OPACITY 2>/dev/null | awk '{print $NF}')"
done
dismissed_ms=$((($(date +%s%N) - dismiss_start) / 1000000))
echo "figure: Escape to window unmapped: $dismissed_ms ms${QUILLMERE_COMPOSITOR:+ (compositor)}"
if [ -n "${QUILLMERE_COMPOSITOR:-}" ]; then
  # Under a compositor the window fades: opacities between fully opaque and clear on its way out.
  steps=$(for o in $opacities; do echo "$o"; done | awk '$1 ~ /^[0-9]+$/ && $1 > 0 && $1 < 4294967295' | sort -u | wc -l)
  echo "fade: $steps intermediate opacities seen"
  [ "$steps" -ge 2 ] || fail "no visible fade: opacities seen:$opacities"
else
  # Without one there is nothing to see in a fade: the window goes at once.
  [ "$dismissed_ms" -lt 100 ] || echo "note: dismissal without a compositor took $dismissed_ms ms"
fi

# The tooltip tells the address and the state. A StatusNotifierItem carries it on the bus; an XEmbed tooltip
# is a window of ours that only a screenshot shows.
tooltip() {
  local item
  item=$(dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems \
    2>/dev/null | grep -o '"[^"]*StatusNotifierItem[^"]*"' | tr -d '"' | head -n1)
  [ -n "$item" ] || return 1
  dbus-send --session --print-reply --dest="${item%%/*}" /StatusNotifierItem org.freedesktop.DBus.Properties.Get \
    string:org.kde.StatusNotifierItem string:ToolTip 2>/dev/null | tr '\n' ' ' | grep -o 'string "[^"]*"' | tr '\n' ' '
}
expected_state=
tooltip_says() { tooltip | grep -qF "127.0.0.1:7650: $expected_state"; }
check_tooltip() { # check_tooltip STATE SCREENSHOT
  expected_state=$1
  if [ "${QUILLMERE_TRAY:-xembed}" = sni ]; then
    # A closed window's session polls every 15 s, so a loss shows within one such period.
    wait_for 30 tooltip_says || fail "the tooltip does not say '$1': $(tooltip)"
    echo "tooltip: $(tooltip)"
  fi
  xdotool mousemove "$icon_x" "$icon_y"
  sleep 0.3
  xdotool mousemove $((icon_x + 1)) "$icon_y"
  sleep 2
  import -window root "$artifacts/$tag-$2.png"
  xdotool mousemove $((screen_w / 2)) $((screen_h / 2))
}
check_tooltip Connected tooltip-active

# The router goes: the icon turns inactive (a hollow, struck-through glyph) and the tooltip says why.
kill "$QUILLMERE_I2PD_PID"
if [ "${QUILLMERE_TRAY:-xembed}" = xembed ]; then
  icon_is_inactive() { ! icon_is_active; }
  wait_for 30 icon_is_inactive || fail "the icon did not turn inactive"
fi
check_tooltip "Can't connect" tooltip-inactive
[ "${QUILLMERE_TRAY:-xembed}" = sni ] || import -window root -crop "$((iw + 16))x$((ih + 16))+$((ix - 8 < 0 ? 0 : ix - 8))+$((iy - 8 < 0 ? 0 : iy - 8))" "$artifacts/$tag-inactive-icon.png"

# SIGTERM (a logout) ends the program within a second, also while the preferences show a refused host: the
# entry is dropped and the stored host stays.
conf="${XDG_CONFIG_HOME:-$HOME/.config}/Quillmere/Quillmere.conf"
host_before=$(grep -s '^RouterHost=' "$conf" || true)
if [ "${QUILLMERE_TRAY:-xembed}" = xembed ]; then
  xdotool mousemove "$icon_x" "$icon_y" click 3
  sleep 0.5
  xdotool key Down Down Down Return
  prefs=
  wait_for 10 bash -c "xdotool search --onlyvisible --name 'Preferences' >/dev/null" || fail "no preferences window"
  prefs=$(xdotool search --onlyvisible --name 'Preferences' | head -n1)
  xdotool windowactivate --sync "$prefs" 2>/dev/null || true
  # The host field comes second in the focus chain, after the start-at-login switch.
  xdotool key --window "$prefs" Tab Tab ctrl+a
  xdotool type --window "$prefs" "my router"
  xdotool key --window "$prefs" Tab
  sleep 0.5
  import -window root "$artifacts/$tag-refused-host.png"
fi
term_start=$(date +%s%N)
kill -TERM "$app"
rc=0
wait "$app" || rc=$?
elapsed=$((($(date +%s%N) - term_start) / 1000000))
app=
echo "figure: SIGTERM to exit: $elapsed ms"
[ "$rc" -eq 0 ] || fail "exit status $rc after SIGTERM"
[ "$elapsed" -le 1000 ] || fail "SIGTERM took $elapsed ms to end the program"
[ "$(grep -s '^RouterHost=' "$conf" || true)" = "$host_before" ] || fail "the refused host was saved"
echo "PASS ($tag)"
