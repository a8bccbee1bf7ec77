#!/usr/bin/env bash
# End-to-end run of Lukora, driven as a user would drive it: on a private
# Xvfb display with no window manager, with xdotool for the mouse and the
# keyboard and screenshots to see what the windows show, and xprop for what
# the window system is told about each window. The program is started with
# Qt's command-line options, which it must ignore; a second run ends with
# the display connection broken under it.
#
#   e2e.sh <path of lukora> <folder for the screenshots>
#
# Each step leaves a screenshot NN-<step>.png in the folder; a failing step
# leaves FAILED-<step>.png and says what it expected and what it saw.
set -uo pipefail

prog=${1:?usage: e2e.sh <lukora> <screenshot folder>}
out=${2:?usage: e2e.sh <lukora> <screenshot folder>}
[ -x "$prog" ] || { echo "e2e: no program at $prog" >&2; exit 1; }
for tool in Xvfb xdpyinfo xdotool xwininfo xprop import convert; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (packages xvfb, x11-utils, xdotool, imagemagick)" >&2; exit 1; }
done
mkdir -p "$out" && rm -f "$out"/*.png
work=$(mktemp -d) || exit 1

# The main window's client area, in pixels at 15 twips to the pixel.
readonly CLIENT_W=496 CLIENT_H=201
readonly ABOUT_TITLE='ﾊﾞｰｼﾞｮﾝ情報 Lukora'

step=setup
xvfb_pid='' prog_pid=''
cleanup() {
  [ -n "$prog_pid" ] && kill -9 "$prog_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

now_ms() { date +%s%3N; }
shot() { import -display "$DISPLAY" -window root "$1" 2>/dev/null; }
n=0
snap() { n=$((n + 1)); shot "$(printf '%s/%02d-%s.png' "$out" "$n" "$1")"; }
fail() {
  echo "e2e FAILED at step '$step': $*" >&2
  [ -n "${DISPLAY:-}" ] && shot "$out/FAILED-$step.png" && echo "  screen: $out/FAILED-$step.png" >&2
  local log
  for log in prog xvfb; do
    [ -s "$work/$log.log" ] && { echo "  $log output:" >&2; sed 's/^/    /' "$work/$log.log" >&2; }
  done
  exit 1
}
# poll <bound in ms> <command...>: runs the command until it succeeds; fails
# (status 1) once the bound has passed.
poll() {
  local bound=$1; shift
  local end=$(( $(now_ms) + bound ))
  until "$@"; do
    (( $(now_ms) > end )) && return 1
    sleep 0.02
  done
}

# --- A display of our own ----------------------------------------------------
for d in $(seq 90 160); do
  [ -e "/tmp/.X11-unix/X$d" ] || [ -e "/tmp/.X$d-lock" ] && continue
  # -noreset: the server would otherwise reset each time its last client
  # leaves, and a client connecting meanwhile (the program, just started
  # after a probe) is turned away.
  Xvfb ":$d" -screen 0 1280x800x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # Another run may take the same number at the same moment: the display is
  # ours only once its lock file names our server. Otherwise our server gives
  # up, and we try the next number.
  if poll 10000 eval '! kill -0 $xvfb_pid 2>/dev/null || { [ "$(tr -d " " 2>/dev/null <"/tmp/.X$d-lock")" = "$xvfb_pid" ] && xdpyinfo -display ":$d" >/dev/null 2>&1; }' \
     && kill -0 "$xvfb_pid" 2>/dev/null; then
    export DISPLAY=":$d"
    break
  fi
  kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; xvfb_pid=''
done
[ -n "${DISPLAY:-}" ] && [ -n "$xvfb_pid" ] || fail "expected a free X display from :90 upward; none could be started ($(tail -1 "$work/xvfb.log" 2>/dev/null))"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# No session bus goes with this display: keep the program off the host's
# (and libdbus from leaking the failed attempt under LeakSanitizer).
export DBUS_SESSION_BUS_ADDRESS=disabled: XDG_RUNTIME_DIR=$work
echo "e2e: display $DISPLAY, screenshots in $out"

# --- Helpers on the program's windows ----------------------------------------
# Visible windows of the program whose title is exactly $1 (xdotool's name
# search is a case-blind pattern, and Qt keeps a hidden "lukora" window).
windows_named() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$prog_pid" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w"
  done
}
find_window() { win=$(windows_named "$1" | head -1); [ -n "$win" ]; }
# The splash window: the program's splash-screen window (it has no title).
find_splash() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$prog_pid" 2>/dev/null); do
    window_type "$w" | grep -q '^_NET_WM_WINDOW_TYPE_SPLASH' && { win=$w; return 0; }
  done
  return 1
}
# What the window system is told about window $1: its name (WM_NAME and
# _NET_WM_NAME, each "" when empty or absent), its types, the window it is
# transient for (decimal, or "none").
name_of() {
  xprop -id "$1" "$2" 2>/dev/null | sed -n 's/^[^=]* = "\(.*\)"$/\1/p'
}
window_type() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/^.* = //p'; }
transient_for() {
  local id
  id=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/^.*window id # //p')
  [ -n "$id" ] && echo $((id)) || echo none
}
geometry() {  # sets X Y WIDTH HEIGHT of window $1
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
}
is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
not_viewable() { ! is_viewable "$1"; }
visible_count() { xdotool search --onlyvisible --pid "$prog_pid" 2>/dev/null | wc -l; }
more_windows_than() { (( $(visible_count) > $1 )); }
running() { local s; s=$(ps -o stat= -p "$prog_pid" 2>/dev/null) && [[ $s != Z* ]]; }
# poll_running <bound in ms> <command...>: poll, but fail at once, with the
# program's status, if the program ends meanwhile.
poll_running() {
  local bound=$1 status; shift
  awaited=("$@")
  poll "$bound" awaited_or_ended && running && return 0
  running && return 1
  wait "$prog_pid"; status=$?; prog_pid=''
  fail "the program ended, with status $status, while the test waited for: $*"
}
awaited_or_ended() { "${awaited[@]}" || ! running; }
# Ink in a box of the last screenshot: "<dark fraction> <w> <h> <x> <y>" of
# the dark pixels' bounding box, relative to the box.
ink() {
  convert "$work/now.png" -crop "$3x$4+$1+$2" +repage -colorspace Gray -threshold 50% \
    -format '%[fx:1-mean] %@\n' info: 2>/dev/null | sed 's/[x+]/ /g'
}

# --- Start: the splash window, then the main window ---------------------------
# Qt's own options on the command line: obeyed, they would put the windows
# on no display (-platform), mirror them (-reverse) and paint them red
# (-stylesheet). Lukora takes no command line.
step=start
printf 'QWidget { background-color: #ff0000; }\n' >"$work/red.qss"
t_start=$(now_ms)
"$prog" -platform offscreen -reverse -style windows -stylesheet "$work/red.qss" >"$work/prog.log" 2>&1 &
prog_pid=$!

step=splash
poll_running 10000 find_splash || fail "expected the splash window (a window of the program of the type _NET_WM_WINDOW_TYPE_SPLASH) within 10 s on this display; saw windows: $(for w in $(xdotool search --onlyvisible --pid "$prog_pid" 2>/dev/null); do echo -n "$w ($(window_type "$w")) "; done)"
splash=$win
t_splash=$(now_ms)
snap splash
for prop in WM_NAME _NET_WM_NAME; do
  [ -z "$(name_of "$splash" $prop)" ] || fail "expected the splash window to have no name a task list could show; its $prop is \"$(name_of "$splash" $prop)\""
done
geometry "$splash"
(( WIDTH >= 470 && WIDTH <= 482 && HEIGHT >= 194 && HEIGHT <= 206 )) \
  || fail "expected the splash window about 476x200 px; saw ${WIDTH}x${HEIGHT}"
(( ${X} + WIDTH / 2 >= 636 && X + WIDTH / 2 <= 644 && Y + HEIGHT / 2 >= 396 && Y + HEIGHT / 2 <= 404 )) \
  || fail "expected the splash window centred on the 1280x800 screen; saw ${WIDTH}x${HEIGHT} at $X,$Y"

step=main-window
poll_running 10000 find_window 'Lukora' || fail "expected the window \"Lukora\" within 10 s of start; it did not appear"
main=$win
t_main=$(now_ms)
poll 1000 not_viewable "$splash" || fail "expected the splash window gone once \"Lukora\" is shown; it is still on screen"
held=$((t_main - t_start))
echo "e2e: splash seen after $((t_splash - t_start)) ms, main window after $held ms"
# The hold is 2 s of the program's clock, read after our start; the clock
# counts seconds since midnight in single precision (steps of 8 ms at most)
# and the hold ends early if the clock passes midnight.
if (( t_start / 1000 - $(date -d 'tomorrow 00:00' +%s) < -5 )); then
  (( held >= 1950 )) || fail "expected the splash held 2 s; the main window came $held ms after start"
fi
(( t_main - t_splash <= 3000 )) || fail "expected the main window about 2 s after the splash; it came $((t_main - t_splash)) ms after it"
geometry "$main"
main_x=$X main_y=$Y main_w=$WIDTH main_h=$HEIGHT
menu_h=$((main_h - CLIENT_H))
(( main_w == CLIENT_W && menu_h >= 10 && menu_h <= 40 )) \
  || fail "expected the main window ${CLIENT_W} px wide with a client area ${CLIENT_H} px high below a menu bar; saw ${main_w}x${main_h}"
cx=$main_x cy=$((main_y + menu_h))  # the client area's top left on the screen
snap main-window
[ "$(window_type "$main")" = _NET_WM_WINDOW_TYPE_NORMAL ] && [ "$(transient_for "$main")" = none ] \
  || fail "expected the main window a normal window transient for none; its type is \"$(window_type "$main")\", transient for $(transient_for "$main")"

step=command-line
shot "$work/now.png"
red=$(convert "$work/now.png" -crop "${main_w}x${main_h}+${main_x}+${main_y}" +repage \
  -fx 'r > 0.9 && g < 0.1 && b < 0.1' -format '%[fx:mean]' info: 2>/dev/null)
awk -v r="${red:-1}" 'BEGIN { exit !(r == 0) }' || fail "expected Lukora to ignore -stylesheet; a fraction $red of the main window is red"
read -r dark w h bx by <<<"$(ink "$main_x" "$main_y" 100 "$menu_h")"
awk -v d="$dark" 'BEGIN { exit !(d > 0.02) }' || fail "expected the menu \"ﾌｧｲﾙ(&F)\" at the left of the menu bar (Lukora ignores -reverse); the left 100 px of the menu bar are blank"

# The Numbers 3 page, in client pixels: the page at (8,24) in the tab
# control, Frame4 at (116,12) in the page, the labels at (4|88|172, 48) and
# the draw button at (228,48) in Frame4. A label's inside, without its
# border, is sampled.
frame4_x=$((8 + 116)) frame4_y=$((24 + 12))
label_xs=() ; for l in 4 88 172; do label_xs+=($((cx + frame4_x + l + 3))); done
label_y=$((cy + frame4_y + 48 + 3)) label_side=47
labels_empty() {
  shot "$work/now.png" || return 1
  local x; for x in "${label_xs[@]}"; do
    [ "$(convert "$work/now.png" -crop "${label_side}x${label_side}+$x+$label_y" -format %k info: 2>/dev/null)" = 1 ] || return 1
  done
}
labels_filled() {
  shot "$work/now.png" || return 1
  local x; for x in "${label_xs[@]}"; do
    read -r dark w h bx by <<<"$(ink "$x" "$label_y" "$label_side" "$label_side")"
    awk -v d="$dark" 'BEGIN { exit !(d > 0.03) }' || return 1
  done
}

# --- The Numbers 3 tab ---------------------------------------------------------
step=numbers3-tab
# Four tabs share the row along the top of the tab control (493 px wide);
# the fourth is the last quarter.
xdotool mousemove $((cx + 493 * 7 / 8)) $((cy + 10)) click 1
poll 3000 labels_empty || fail "expected the Numbers 3 page with its three empty result labels at client ($((frame4_x + 4)),$((frame4_y + 48))), ($((frame4_x + 88)),$((frame4_y + 48))), ($((frame4_x + 172)),$((frame4_y + 48))) after a click on the tab \"ナンバーズ スリー\"; they are not there"
snap numbers3-page

# --- A Numbers 3 draw ------------------------------------------------------------
step=numbers3-draw
xdotool mousemove $((cx + frame4_x + 228 + 60)) $((cy + frame4_y + 48 + 26)) click 1
poll 3000 labels_filled || fail "expected a digit in each of the three result labels after a click on \"抽選\"; saw dark fractions: $(for x in "${label_xs[@]}"; do ink "$x" "$label_y" $label_side $label_side | cut -d' ' -f1; done | tr '\n' ' ')"
snap numbers3-drawn
i=0
for x in "${label_xs[@]}"; do
  read -r dark w h bx by <<<"$(ink "$x" "$label_y" "$label_side" "$label_side")"
  # One large character, right-aligned: a 36 pt bold digit is about 27x37 px,
  # and more room is left of it than right of it.
  (( w >= 8 && w <= 34 && h >= 24 && bx - (label_side - bx - w) >= 6 )) \
    || fail "expected one large digit against the right edge of result label $i; saw ink ${w}x${h} at +$bx+$by in its ${label_side} px square inside"
  i=$((i + 1))
done

# --- Help > About ------------------------------------------------------------------
step=about-open
xdotool windowfocus --sync "$main"
base=$(visible_count)
xdotool key alt+h
poll 3000 more_windows_than "$base" || fail "expected the Help menu to open on Alt+H; no menu appeared"
snap help-menu
xdotool key a
poll 5000 find_window "$ABOUT_TITLE" || fail "expected the window \"$ABOUT_TITLE\" after Alt+H, A; it did not appear"
about=$win
snap about
geometry "$about"
dx=$(( (X + WIDTH / 2) - (main_x + main_w / 2) )) dy=$(( (Y + HEIGHT / 2) - (main_y + main_h / 2) ))
(( dx >= -3 && dx <= 3 && dy >= -3 && dy <= 3 )) \
  || fail "expected the about dialog centred on the main window (centre $((main_x + main_w / 2)),$((main_y + main_h / 2))); its ${WIDTH}x${HEIGHT} at $X,$Y has its centre off by $dx,$dy"
(( WIDTH == 340 && HEIGHT == 154 )) || fail "expected the about dialog's client area 340x154 px; saw ${WIDTH}x${HEIGHT}"
# Modal over its owner: a dialog to the window system, transient for the
# main window, so that no task list shows it and it stays above its owner.
types=$(window_type "$about")
[[ $types == _NET_WM_WINDOW_TYPE_DIALOG* ]] || fail "expected the about dialog of the type _NET_WM_WINDOW_TYPE_DIALOG; its _NET_WM_WINDOW_TYPE is \"$types\""
[ "$(transient_for "$about")" = "$main" ] || fail "expected the about dialog transient for the main window ($main); its WM_TRANSIENT_FOR is $(transient_for "$about")"

step=about-esc
xdotool windowfocus --sync "$about"
xdotool key Escape
poll 3000 not_viewable "$about" || fail "expected Esc to close the about dialog; it is still on screen"
find_window 'Lukora' || fail "expected the main window still shown after the about dialog closed; it is gone"
snap about-closed

# --- File > Exit -----------------------------------------------------------------
step=exit
xdotool windowfocus --sync "$main"
base=$(visible_count)
xdotool key alt+f
poll 3000 more_windows_than "$base" || fail "expected the File menu to open on Alt+F; no menu appeared"
snap file-menu
xdotool key x
t_exit=$(now_ms)
poll 1000 eval '! running' || fail "expected the program to end within 1 s of Alt+F, X; it still runs after $(( $(now_ms) - t_exit )) ms"
wait "$prog_pid"; status=$?
echo "e2e: the program ended $(( $(now_ms) - t_exit )) ms after Alt+F, X, with status $status"
prog_pid=''
(( status == 0 )) || fail "expected exit status 0; saw $status"
left=$(for p in $(pgrep -x "$(basename "$prog")"); do
  tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$p"
done)
[ -z "$left" ] || fail "expected no process of the program left; saw $(echo $left)"
snap exited

# --- The display connection broken under the program ----------------------------
# xdotool windowkill closes the program's connection to the X server: Qt
# reports it and ends the process with its status 1. The windows must go
# without a crash.
step=connection-lost
# Ended by exit() from inside Qt, the process leaves Qt's font caches
# allocated: under AddressSanitizer, this run checks crashes, not leaks.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$prog" >"$work/prog.log" 2>&1 &
prog_pid=$!
poll_running 10000 find_window 'Lukora' || fail "expected the window \"Lukora\" within 10 s of a second start; it did not appear"
xdotool windowkill "$win"
t_kill=$(now_ms)
poll 3000 eval '! running' || fail "expected the program to end within 3 s of losing its display connection; it still runs"
wait "$prog_pid"; status=$?
prog_pid=''
echo "e2e: with its display connection broken, the program ended $(( $(now_ms) - t_kill )) ms later, with status $status"
(( status == 1 )) || fail "expected exit status 1 (Qt's, once the X11 connection broke) and no crash; saw $status"
# A sanitizer that caught a crash ends the process with status 1 as well.
! grep -q 'ERROR: AddressSanitizer' "$work/prog.log" || fail "expected no crash as the program ended; a sanitizer reported one"
echo "e2e: passed in $(( $(now_ms) - t_start )) ms"
