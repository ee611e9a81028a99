#!/usr/bin/env bash
# The Windows program under Wine given a checksum list: `corvane.exe LIST`
# opens the list window beside the main one, titled with the list's name;
# the program goes on while either window is open and ends, with status 0,
# when the last one is closed: the list window by Esc once its run is over,
# or by its close command (Alt+F4, as its system menu gives it).
#   wine_list.sh PROGRAM.exe
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/main_window.sh"
exe=$(realpath "$1")
wine_run=$(realpath "$(dirname "$0")/../win32/wine-run.sh")

make_scratch
trap '"$wine_run" --stop; cleanup' EXIT
start_display

printf 'a' > "$scratch/a.txt"
printf '%s  a.txt\n%s  missing.txt\n' "$(printf 'a' | md5sum | cut -d' ' -f1)" \
  "$(printf 'b' | md5sum | cut -d' ' -f1)" > "$scratch/MD5SUMS"
list_path=$("$wine_run" winepath -w "$scratch/MD5SUMS" | tr -d '\r')

# start: the program on the list, both windows shown, the list window apart
# from the main one, so that the main window's box is clicked, not the rows.
start() {
  "$wine_run" "$exe" "$list_path" &
  pid=$!
  E2E_PIDS+=($pid)
  main=$(wait_window Corvane)
  list=$(wait_window MD5SUMS)
  xdotool windowmove --sync "$list" 500 300 || true
  sleep 1
}

# ends_with_status_0: the program has ended, with status 0.
ends_with_status_0() {
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program still runs after its last window closed ($1)"
  local status=0
  wait "$pid" || status=$?
  expect_eq "$status" 0 "exit status after the last window closed ($1)"
}

# A key to the list window, as the keyboard sends it there once a click
# on its rows has made it the active window (X's focus alone does not, for Wine).
key_to_list() {
  click "$list" 60 60
  sleep 0.5
  xdotool key "$1"
}

# The list window first, by Esc once its run is over; then the main window.
start
echo "ok: the list window opens, titled MD5SUMS"
expect_box "$main" "${RESULT[@]}" "$(md5sum < "$scratch/MD5SUMS" | cut -d' ' -f1)" "the list's own MD5 in the main window"
# Esc stops a run still going and closes a window whose run is over: on a
# slow start the first Esc may find the run going, and a second closes it.
key_to_list Escape
for _ in $(seq 30); do
  xdotool search --onlyvisible --name '^MD5SUMS$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^MD5SUMS$' >/dev/null 2>&1 && key_to_list Escape
wait_window_gone MD5SUMS
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended with its main window open"
echo "ok: Esc closes the list window, the main window stays"
click "$main" "${CANCEL[@]}"
ends_with_status_0 "Esc, then 取消"

# The main window first: the list window keeps the program running until
# it is closed from its system menu's command (Alt+F4).
start
click "$main" "${CANCEL[@]}"
wait_window_gone Corvane
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended with its list window open"
xdotool search --onlyvisible --name '^MD5SUMS$' >/dev/null || fail "the list window went with the main window"
echo "ok: the program runs on while its list window is open"
key_to_list alt+F4
wait_window_gone MD5SUMS
ends_with_status_0 "取消, then Alt+F4"
