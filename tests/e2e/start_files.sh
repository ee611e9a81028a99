#!/usr/bin/env bash
# `corvane A B C`, as a file manager's action runs it for three selected
# files: one program with one main window takes them all; it says no
# mistake, and ends with status 0 when closed.
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/main_window.sh"
program=$1

make_scratch
start_display
for name in a b c; do printf '%s' "$name" > "$scratch/$name 文件.txt"; done

cd "$scratch"
"$program" "a 文件.txt" "b 文件.txt" "$scratch/c 文件.txt" 2>"$scratch/stderr" &
pid=$!
E2E_PIDS+=($pid)
main=$(wait_window Corvane)
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended: $(cat "$scratch/stderr")"
expect_eq "$(xdotool search --onlyvisible --name '^Corvane$' | wc -l)" 1 "one main window for three files"
grep -q 'corvane：' "$scratch/stderr" && fail "the program said: $(cat "$scratch/stderr")"
expect_box "$main" "${RESULT[@]}" "" "no file's digest and no mistake in the main window"
cancel_ends "$main" "$pid"
