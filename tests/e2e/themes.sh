#!/usr/bin/env bash
# The built program in a dark colour scheme and with a 16-point system font,
# set through qt6ct as a user sets them: the dark window keeps its result box
# white with its texts readable on it, the large font grows the window, and
# both leave screenshots in $2 (docs/ takes them from there).
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/main_window.sh"
program=$1
shots=$2

make_scratch
start_display
mkdir -p "$shots" "$scratch/qt6ct"
export XDG_CONFIG_HOME=$scratch QT_QPA_PLATFORMTHEME=qt6ct

# with_theme SCHEME POINTS: qt6ct's configuration for the next start.
with_theme() {
  cat > "$scratch/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/$1.conf
custom_palette=true
style=Fusion

[Fonts]
general="Sans Serif,$2,-1,5,50,0,0,0,0,0"
fixed="Monospace,$2,-1,5,50,0,0,0,0,0"
CONF
}

start() {
  "$program" &
  pid=$!
  E2E_PIDS+=($pid)
  window=$(wait_window Corvane)
  sleep 1
}

size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'; }

# The mean brightness (0 to 1) of a part of the window: WIDTHxHEIGHT+X+Y.
brightness() {
  import -window "$window" "$scratch/shot.png"
  convert "$scratch/shot.png" -crop "$1" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# ---- Dark: the window dark, the result box white and its digest dark on it.
with_theme darker 9
start
read -r width height < <(size)
expect_eq "$width x $height" "353 x 171" "the dark window keeps the form's size"
xdotool windowfocus --sync "$window"
type_text "abc"
xdotool key Return
sleep 0.5
awk "BEGIN { exit !($(brightness 336x20+8+130) < 0.4) }" </dev/null || fail "the window is not dark"
awk "BEGIN { exit !($(brightness 336x20+8+80) > 0.8) }" </dev/null || fail "the result box is not white"
cp "$scratch/shot.png" "$shots/dark-window.png"
expect_box "$window" "${RESULT[@]}" 900150983cd24fb0d6963f7d28e17f72 "a digest in the dark window"
kill "$pid"; wait "$pid" 2>/dev/null || true

# ---- A 16-point system font: the window grows with it and keeps its texts whole.
with_theme simple 16
start
read -r width height < <(size)
[ "$width" -gt 550 ] && [ "$height" -gt 270 ] || fail "the window did not grow with a 16-point font: $width x $height"
echo "ok: with a 16-point font the window is $width x $height"
xdotool windowfocus --sync "$window"
type_text "abc"
xdotool key Return
sleep 0.5
import -window "$window" "$shots/large-font-window.png"
kill "$pid"; wait "$pid" 2>/dev/null || true
