#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a user sees, on a real X server with a real tray host and a real i2pd (run it inside with-i2pd.sh,
# with-keyring.sh and with-desktop.sh): the icon appears in the tray and turns active with the session, the
# first-start hint points at it (or, where it cannot, one notification speaks instead), a click on it opens
# the window beside the icon and wholly on screen, a click elsewhere closes it, a second start hands over to
# the first, the next click after any dismissal opens the window at once, the tooltip and the icon follow the
# router's coming and going, and SIGTERM ends the program at once (without waiting on any peer) even while the
# preferences hold a refused entry. Screenshots go to the artifacts folder; figures are printed as "figure:" lines.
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
  wait_for 30 notifications_up || fail "dunst did not start"
fi

# Under a compositor the program logs each step of its fade, which is checked below.
verbose=()
[ -z "${QUILLMERE_COMPOSITOR:-}" ] || verbose=(--verbose)
start=$(date +%s%N)
"$exe" "${verbose[@]}" >"$log" 2>&1 &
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
    # The panel draws the icon in a window of its own, first in its row, once the item is registered.
    item_registered() {
      dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems 2>/dev/null | grep -q StatusNotifierItem
    }
    wait_for 60 item_registered || fail "the item did not register with the tray"
    echo "figure: start to item registered: $(( ($(date +%s%N) - start) / 1000000 )) ms"
    sleep 1
    ix=$(( 2 )) iy=$(( 0 )) iw=26 ih=26
    case "${QUILLMERE_PANEL_EDGE:-top}" in bottom) iy=$((screen_h - 26)) ;; esac
    ;;
esac

# The first-start hint: with an XEmbed tray it bobs beside the icon, never over it; with a StatusNotifierItem
# host, which keeps the icon's place to itself, there is no arrow but one notification instead.
scale=${QT_SCALE_FACTOR:-1}
# 40 points wide with the arrow upright, 60 lying on its side beside a side panel's icon.
find_hint() { find_window $((40 * scale - 2)) $((60 * scale + 2)); }
case "${QUILLMERE_TRAY:-xembed}" in
  xembed)
    wait_for 30 find_hint >/dev/null || fail "no first-start hint"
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
    told() {
      dunstctl close-all
      sleep 0.3
      dunstctl history | grep -c '"Quillmere is running in the tray"' || true
    }
    told_once() { [ "$(told)" -ge 1 ]; }
    wait_for 30 told_once || fail "no notification that Quillmere runs in the tray"
    # Nothing more is said meanwhile, nor an arrow shown.
    sleep 2
    find_hint >/dev/null && fail "an arrow shows although it cannot know where the icon is"
    count=$(told)
    [ "$count" -eq 1 ] || fail "$count notifications that Quillmere runs in the tray, not one"
    ;;
esac

click_at() { xdotool mousemove "$1" "$2" click 1; }
click_start=$(date +%s%N)
click_at $((ix + iw / 2)) $((iy + ih / 2))
wait_for 20 find_window 150 2000 >/dev/null || fail "a click on the icon opened no window"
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
wait_for 20 bash -c "! xwininfo -id $window | grep -q IsViewable" || fail "a click elsewhere did not close the window"

# A second start adds no icon: it asks the first to show its window and ends.
"$exe" >>"$log" 2>&1 || fail "the second start failed"
wait_for 20 find_window 150 2000 >/dev/null || fail "the second start did not open the window"
import -window root "$artifacts/$tag-window-second-start.png"
xdotool key Escape
wait_for 20 bash -c "! xwininfo -id $window | grep -q IsViewable" || fail "Escape did not close the window"

# Only the click that itself closes the window is swallowed: the next click opens it at once, also 150 ms
# after Escape and right after a click on the icon closed it. A swallowed click never opens it, so the waits
# for the window are generous.
icon_x=$((ix + iw / 2)) icon_y=$((iy + ih / 2))
is_mapped() { xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; }
click_at "$icon_x" "$icon_y"
wait_for 20 is_mapped || fail "a click on the icon opened no window"
xdotool key Escape sleep 0.15 mousemove "$icon_x" "$icon_y" click 1
wait_for 20 is_mapped || fail "a click 150 ms after Escape opened no window"
click_at "$icon_x" "$icon_y"
wait_for 20 bash -c "! xwininfo -id $window | grep -q IsViewable" || fail "a click on the icon did not close the window"
sleep 0.15
click_at "$icon_x" "$icon_y"
wait_for 20 is_mapped || fail "a click 150 ms after the icon closed the window opened no window"

# Figures: a click to the window drawn (mapped), Escape to the window gone (unmapped); polled without pauses.
xdotool key Escape
wait_for 20 bash -c "! xwininfo -id $window | grep -q IsViewable" || fail "Escape did not close the window"
sleep 0.5
click_start=$(date +%s%N)
xdotool mousemove "$icon_x" "$icon_y" click 1
until is_mapped; do [ $(($(date +%s%N) - click_start)) -lt 20000000000 ] || fail "no window"; done
echo "figure: click to window mapped (warm): $((($(date +%s%N) - click_start) / 1000000)) ms"
sleep 0.5
if [ -z "${QUILLMERE_COMPOSITOR:-}" ]; then
  dismiss_start=$(date +%s%N)
  xdotool key Escape
  while is_mapped; do [ $(($(date +%s%N) - dismiss_start)) -lt 20000000000 ] || fail "still open"; done
  dismissed_ms=$((($(date +%s%N) - dismiss_start) / 1000000))
  echo "figure: Escape to window unmapped: $dismissed_ms ms"
  # Without a compositor there is nothing to see in a fade: the window goes at once.
  [ "$dismissed_ms" -lt 100 ] || echo "note: dismissal without a compositor took $dismissed_ms ms"
else
  # Under a compositor the window fades out, each step sent to the X server as it is made. Sampling the
  # window's opacity from here sees at most a step or two of a 0.1 s fade on a busy machine, so two records
  # are read instead: the steps the program logged (--verbose), and the opacity changes the X server stamped
  # with its own time for a watcher (xev) before the window left the screen. Steps that stay queued until the
  # fade ends reach the server together, within a millisecond or two; sent as they are made, they are spread
  # over the fade. A program starved of the processor for the whole fade sends no step between opaque and
  # clear, and a starved server takes the steps together; the window is then shown and dismissed again.
  fade_reaches_the_server() { # fade_reaches_the_server ATTEMPT
    local events="$artifacts/$tag-fade-$1.xev" from xev_pid dismiss_start steps moments spread
    stdbuf -oL xev -id "$window" -event property -event structure >"$events" 2>&1 &
    xev_pid=$!
    # xev watches once it reports a property set after it started.
    probe_seen() {
      xprop -id "$window" -f _QUILLMERE_PROBE 8s -set _QUILLMERE_PROBE "$1" && grep -q _QUILLMERE_PROBE "$events"
    }
    wait_for 20 probe_seen "$1" || fail "xev did not watch the window"
    from=$(($(wc -l <"$log") + 1))
    dismiss_start=$(date +%s%N)
    xdotool key Escape
    # Polled gently: the fade should not have to share the processor with this loop.
    while is_mapped; do
      [ $(($(date +%s%N) - dismiss_start)) -lt 20000000000 ] || fail "still open"
      sleep 0.01
    done
    echo "figure: Escape to window unmapped: $((($(date +%s%N) - dismiss_start) / 1000000)) ms (compositor)"
    wait_for 20 grep -q UnmapNotify "$events" || fail "the X server reported no unmap of the window"
    kill "$xev_pid" 2>/dev/null || true
    wait "$xev_pid" 2>/dev/null || true
    steps=$(tail -n "+$from" "$log" | awk '/Fade step: opacity / && $NF > 0 && $NF < 1 {print $NF}' | tr '\n' ' ')
    moments=$(awk '/_QUILLMERE_PROBE/ {on = 1; next} /UnmapNotify/ {on = 0}
      on && /[(]_NET_WM_WINDOW_OPACITY[)]/ {for (i = 1; i < NF; i++) if ($i == "time") {sub(",", "", $(i + 1)); print $(i + 1)}}' \
      "$events" | sort -n | tr '\n' ' ')
    spread=0
    [ -z "$moments" ] || spread=$(($(awk '{print $NF - $1}' <<<"$moments")))
    echo "fade, attempt $1: opacities sent between opaque and clear: ${steps:-none}; X server times of the" \
      "window's opacity changes before the unmap: ${moments:-none}(spread over $spread ms)"
    [ -n "$steps" ] && [ "$spread" -ge 5 ]
  }
  for attempt in 1 2 3 4 5; do
    fade_reaches_the_server "$attempt" && break
    [ "$attempt" -lt 5 ] || fail "no fade reached the X server step by step in 5 dismissals"
    xdotool mousemove "$icon_x" "$icon_y" click 1
    wait_for 20 is_mapped || fail "a click on the icon opened no window"
    sleep 0.5
  done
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
    wait_for 60 tooltip_says || fail "the tooltip does not say '$1': $(tooltip)"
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
  wait_for 60 icon_is_inactive || fail "the icon did not turn inactive"
fi
check_tooltip "Can't connect" tooltip-inactive
[ "${QUILLMERE_TRAY:-xembed}" = sni ] || import -window root -crop "$((iw + 16))x$((ih + 16))+$((ix - 8 < 0 ? 0 : ix - 8))+$((iy - 8 < 0 ? 0 : iy - 8))" "$artifacts/$tag-inactive-icon.png"

# SIGTERM (a logout) ends the program at once, also while the preferences show a refused host: the
# entry is dropped and the stored host stays.
conf="${XDG_CONFIG_HOME:-$HOME/.config}/Quillmere/Quillmere.conf"
host_before=$(grep -s '^RouterHost=' "$conf" || true)
if [ "${QUILLMERE_TRAY:-xembed}" = xembed ]; then
  xdotool mousemove "$icon_x" "$icon_y" click 3
  # The menu is a window of ours too; it takes the keyboard right after it shows.
  wait_for 30 find_window 65 2000 >/dev/null || fail "a secondary click on the icon showed no menu"
  sleep 0.5
  xdotool key Down Down Down Return
  prefs=
  wait_for 30 bash -c "xdotool search --onlyvisible --name 'Preferences' >/dev/null" || fail "no preferences window"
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
# The figure above is the measure; the bound tells a prompt end from one that waits on a peer: the shortest
# such wait, a desktop notification call, gives up after 5 s.
[ "$elapsed" -le 4000 ] || fail "SIGTERM took $elapsed ms to end the program"
[ "$(grep -s '^RouterHost=' "$conf" || true)" = "$host_before" ] || fail "the refused host was saved"
echo "PASS ($tag)"
