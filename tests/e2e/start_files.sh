#!/usr/bin/env bash
# `corvane A B C`, as a file manager's action runs it for three selected
# files: one program takes them all, says no mistake, leaves its main window
# empty and opens one list window, titled by the first file, whose rows copy
# as lines `md5sum -c` checks. It ends with status 0 once both are closed.
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/main_window.sh"
program=$(realpath "$1")

make_scratch
start_display
for name in c a b; do printf '%s' "$name" > "$scratch/$name 文件.txt"; done

cd "$scratch"
"$program" "c 文件.txt" "a 文件.txt" "$scratch/b 文件.txt" 2>"$scratch/stderr" &
pid=$!
E2E_PIDS+=($pid)
main=$(wait_window Corvane)
list=$(wait_window "c 文件.txt 等 3 项")
echo "ok: one list window, titled by the first file given"
xdotool windowmove --sync "$list" 420 0
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$scratch/stderr")"
grep -q 'corvane：' "$scratch/stderr" && fail "the program said: $(cat "$scratch/stderr")"
expect_eq "$(xdotool search --onlyvisible --name '^Corvane$' | wc -l)" 1 "one main window for three files"
expect_box "$main" "${RESULT[@]}" "" "the main window digests none of them"

# Ctrl+C in the rows, none selected: every row with a digest, as md5sum prints it.
lines=
for _ in $(seq 20); do
  xdotool windowfocus --sync "$list"
  xdotool key --window "$list" ctrl+c
  sleep 0.3
  lines=$(xclip -o -selection clipboard 2>/dev/null || true)
  [ "$(printf '%s\n' "$lines" | grep -c '文件.txt$')" = 3 ] && break
  sleep 0.3
done
expect_eq "$(printf '%s\n' "$lines" | sed 's/^[0-9a-f]\{32\}  //' | paste -sd '|')" "a 文件.txt|b 文件.txt|c 文件.txt" \
  "three rows, sorted by name"
printf '%s\n' "$lines" > "$scratch/copied.md5"
md5sum -c --quiet "$scratch/copied.md5" || fail "md5sum -c finds the copied rows wrong: $lines"
echo "ok: md5sum -c checks the three copied rows"

click "$main" "${CANCEL[@]}"
wait_window_gone Corvane
kill -0 "$pid" 2>/dev/null || fail "the program ended with its list window open"
xdotool windowfocus --sync "$list"
xdotool key Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program still runs after its last window closed"
status=0
wait "$pid" || status=$?
expect_eq "$status" 0 "exit status once both windows closed"
