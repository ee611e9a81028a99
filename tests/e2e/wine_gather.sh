#!/usr/bin/env bash
# The Windows program under Wine, started as Explorer starts it for several
# selected files: one program per file, all at once, each given one file.
# They gather in one: one program goes on with one main window, empty, and
# one list window of the three files, whose rows copy as lines `md5sum -c`
# checks; the others end at once with status 0 and no window. A program
# given one file once that gathering is over opens it in a window of its
# own, as before.
#   wine_gather.sh PROGRAM.exe
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/main_window.sh"
exe=$(realpath "$1")
wine_run=$(realpath "$(dirname "$0")/../win32/wine-run.sh")

make_scratch
trap '"$wine_run" --stop; cleanup' EXIT
start_display
windows_path() { "$wine_run" winepath -w "$1" | tr -d '\r'; }

for name in a b c late; do printf '%s' "$name" > "$scratch/$name.txt"; done
# Wine's own services, started before the programs, so that these start as
# close together as Explorer's do.
"$wine_run" cmd /c exit

# Corvane's visible windows titled exactly $1.
windows_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }

pids=()
for name in a b c; do
  "$wine_run" "$exe" "$(windows_path "$scratch/$name.txt")" &
  pids+=($!)
  E2E_PIDS+=($!)
done
main=$(wait_window Corvane)
# Titled by the first program's own file, whichever that was.
list=$(wait_window '[abc]\.txt 等 3 项')
xdotool windowmove --sync "$list" 500 300 || true
sleep 3  # past the longest gathering: any window still to come has come

running=() ended=()
for pid in "${pids[@]}"; do
  if kill -0 "$pid" 2>/dev/null; then running+=($pid); else ended+=($pid); fi
done
expect_eq "${#running[@]}" 1 "one program runs on"
for pid in "${ended[@]}"; do
  status=0
  wait "$pid" || status=$?
  expect_eq "$status" 0 "a program that handed its file over ended"
done
expect_eq "$(windows_titled Corvane | wc -l)" 1 "one main window for the three files"
expect_eq "$(windows_titled '.* 等 [0-9]+ 项' | wc -l)" 1 "one list window for the three files"
expect_box "$main" "${RESULT[@]}" "" "the main window digests none of them"

# Every row selected (a click on the rows makes the window the active one,
# for Wine), then copied: the lines md5sum prints, sorted by name.
lines=
for _ in $(seq 20); do
  click "$list" 60 60
  xdotool key Home shift+End ctrl+c
  sleep 0.5
  lines=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true)
  [ "$(printf '%s\n' "$lines" | grep -c '\.txt$')" = 3 ] && break
  sleep 0.5
done
expect_eq "$(printf '%s\n' "$lines" | sed 's/^[0-9a-f]\{32\}  //' | paste -sd '|')" "a.txt|b.txt|c.txt" \
  "the three files' rows, sorted by name"
printf '%s\n' "$lines" > "$scratch/copied.md5"
(cd "$scratch" && md5sum -c --quiet copied.md5) || fail "md5sum -c finds the copied rows wrong: $lines"
echo "ok: md5sum -c checks the three copied rows"

# Later, one file alone: its own program and window, its digest shown.
"$wine_run" "$exe" "$(windows_path "$scratch/late.txt")" &
late=$!
E2E_PIDS+=($late)
other=
for _ in $(seq 200); do
  other=$(windows_titled Corvane | grep -vx "$main" | head -n 1 || true)
  [ -n "$other" ] && break
  sleep 0.1
done
[ -n "$other" ] || fail "a file given after the gathering opened no window of its own"
sleep 1
expect_box "$other" "${RESULT[@]}" "$(printf late | md5sum | cut -d' ' -f1)" "the late file's digest, in its own window"
cancel_ends "$other" "$late"
kill -0 "${running[0]}" 2>/dev/null || fail "the gathering program ended with the late one"
click "$main" "${CANCEL[@]}"
wait_window_gone Corvane
click "$list" 60 60
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "${running[0]}" 2>/dev/null || break; sleep 0.1; done
status=0
wait "${running[0]}" || status=$?
expect_eq "$status" 0 "the gathering program's exit status after 取消"
