#!/usr/bin/env bash
# What a new user does first, with the built program in a real window: types
# at once after start and presses Enter; starts it with a bare file name in
# the file's folder beside a wrong NAME.md5; and, on Linux, opens and cancels
# the file dialog with an empty HOME (which stays empty), pastes a text that
# starts with U+FEFF, and starts it with a file whose name is GBK bytes.
# With --wine, the Windows program under Wine, and Alt+F4 during a long
# digest ends it.
#   first_use.sh PROGRAM SHOTS [--wine]
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/main_window.sh"
program=$(realpath "$1")
wine=${3:-}
wine_run="$(realpath "$(dirname "$0")/../win32/wine-run.sh")"

make_scratch
trap '[ -n "$wine" ] && "$wine_run" --stop; cleanup' EXIT
start_display

# Starts the program with the given arguments, in the current folder.
start() {
  if [ -n "$wine" ]; then "$wine_run" "$program" "$@" & else "$program" "$@" & fi
  pid=$!
  E2E_PIDS+=($pid)
  window=$(wait_window Corvane)
  sleep 1
}

stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$wine" ] && "$wine_run" --stop
  sleep 0.5
}

# How many pixels of the result box are mostly red.
red_pixels() {
  import -window "$window" "$scratch/shot.png"
  convert "$scratch/shot.png" -crop 336x20+8+80 +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 + 0 > 180 && $4 + 0 < 90 && $5 + 0 < 90 { red++ } END { print red + 0 }'
}

# ---- The first keys go to the input box; Enter calculates, never closes.
# No window manager runs here to give the new window the keyboard: the test
# does, as a desktop would, and touches no control.
start
xdotool windowfocus --sync "$window"
type_text "abc"
xdotool key Return
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Enter right after start closed the window"
expect_box "$window" "${RESULT[@]}" 900150983cd24fb0d6963f7d28e17f72 "a text typed at once after start"
stop

# ---- A bare name in the file's folder is checked against its NAME.md5.
mkdir "$scratch/folder"
printf 'abc' > "$scratch/folder/hello.txt"
printf '0123456789abcdef0123456789abcdef  hello.txt\n' > "$scratch/folder/hello.txt.md5"
pushd "$scratch/folder" >/dev/null
start hello.txt
popd >/dev/null
[ "$(red_pixels)" -gt 20 ] || fail "corvane hello.txt beside a wrong hello.txt.md5 does not show red"
echo "ok: a bare name is checked against the checksum file beside it"
stop

if [ -n "$wine" ]; then
  # ---- Alt+F4 during a long digest ends the program.
  truncate -s 8G "$scratch/big.iso"
  start "$("$wine_run" winepath -w "$scratch/big.iso" | tr -d '\r')"
  xdotool key --window "$window" alt+F4 2>/dev/null || xdotool key alt+F4
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Alt+F4 during a long digest did not end the program within 5 s"
  echo "ok: Alt+F4 during a long digest ends the program"
  exit 0
fi

# ---- Opening and cancelling the dialog writes nothing under HOME.
home="$scratch/home"
runtime="$scratch/runtime"
mkdir -m 700 "$home" "$runtime"
HOME=$home XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME= XDG_CACHE_HOME= XDG_DATA_HOME= start
click "$window" "${FILE_MODE[@]}"
wait_window "选择要计算的文件" >/dev/null
xdotool key Escape
wait_window_gone "选择要计算的文件"
cancel_ends "$window" "$pid"
written=$(find "$home" -mindepth 1 | head -n 5)
[ -z "$written" ] || fail "the program wrote under HOME: $written"
echo "ok: HOME stays empty after the dialog was opened and cancelled"

# ---- A paste keeps a leading U+FEFF (offered as UTF-8 text, as most programs do).
start
printf '\xef\xbb\xbfabc' | xclip -selection clipboard -t 'text/plain;charset=utf-8'
click "$window" "${INPUT[@]}"
xdotool key ctrl+v
sleep 0.3
click "$window" "${CALCULATE[@]}"
expected=$(printf '\x84\x31\x95\x33abc' | md5sum | cut -d' ' -f1)  # U+FEFF in GB18030, then abc
expect_box "$window" "${RESULT[@]}" "$expected" "a pasted text keeps its leading U+FEFF"
stop

# ---- A name in GBK bytes, as a zip from Chinese Windows leaves it.
gbk=$(printf '%s/\xc4\xe3\xba\xc3.txt' "$scratch")  # 你好.txt
printf 'abc' > "$gbk"
start "$gbk"
expect_box "$window" "${RESULT[@]}" 900150983cd24fb0d6963f7d28e17f72 "a file named in GBK bytes is read"
stop
