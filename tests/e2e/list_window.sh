#!/usr/bin/env bash
# `corvane LIST` opens, beside the main window, a window titled with the
# list's name that checks every file the list names; its rows and its
# summary read as expected, a file without read permission among them (run
# as an ordinary user: as root, with privileges dropped). 取消 closes the
# main window only; Esc then closes the list window, and the program ends
# with status 0.
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/main_window.sh"
program=$1

make_scratch
start_display
chmod 755 "$scratch"
md5() { printf '%s' "$1" | md5sum | cut -d' ' -f1; }
printf 'good' > "$scratch/good.txt"
printf 'bad!' > "$scratch/bad.txt"
printf 'good' > "$scratch/locked.txt"
chmod 000 "$scratch/locked.txt"
{
  printf '%s  good.txt\n' "$(md5 good)"
  printf '%s  bad.txt\n' "$(md5 good)"
  printf '%s  missing.txt\n' "$(md5 good)"
  printf '%s  locked.txt\n' "$(md5 good)"
  printf 'this line lists nothing\n'
} > "$scratch/MD5SUMS"
chmod 644 "$scratch"/*.txt "$scratch/MD5SUMS"
chmod 000 "$scratch/locked.txt"

user=()
if [ "$(id -u)" = 0 ]; then user=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi
HOME=$scratch XDG_RUNTIME_DIR= "${user[@]}" "$program" "$scratch/MD5SUMS" 2>"$scratch/stderr" &
pid=$!
E2E_PIDS+=($pid)
main=$(wait_window Corvane)
list=$(wait_window MD5SUMS)
echo "ok: the list window is titled with the list's name"
# No window manager places the windows here: the list window, on top of the main one, moves aside.
xdotool windowmove --sync "$list" 420 0
expect_box "$main" "${RESULT[@]}" "$(md5sum < "$scratch/MD5SUMS" | cut -d' ' -f1)" "the main window shows the list's own MD5"

# The rows, copied with Ctrl+C (none selected: every row), tab-separated.
rows=
for _ in $(seq 20); do
  xdotool windowfocus --sync "$list"
  xdotool key --window "$list" ctrl+c
  sleep 0.3
  rows=$(xclip -o -selection clipboard 2>/dev/null || true)
  [[ $rows == *locked.txt* && $rows != *等待检查* ]] && break
  sleep 0.3
done
statuses=$(printf '%s\n' "$rows" | cut -f1,4 | tr '\t' ' ' | paste -sd '|')
expect_eq "$statuses" "good.txt 一致|bad.txt 不一致|missing.txt 缺失|locked.txt 无法读取（没有读取权限）|this line lists nothing 格式有误（第 5 行，无法识别的格式）" "each row's status"

# Tab from the rows to the summary, which the keyboard selects and copies.
xdotool key --window "$list" Tab ctrl+a ctrl+c
sleep 0.3
expect_eq "$(xclip -o -selection clipboard)" "5 个文件中 1 个不一致，1 个缺失，1 个无法读取，1 行格式有误" "the summary"

# 取消 closes the main window; the program goes on while the list window shows.
click "$main" "${CANCEL[@]}"
wait_window_gone Corvane
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended with its list window still open"
xdotool search --onlyvisible --name '^MD5SUMS$' >/dev/null || fail "the list window closed with the main window"
echo "ok: the list window outlives the main window"

# Esc, the run being over, closes the list window: the program ends.
xdotool windowfocus --sync "$list"
xdotool key Escape  # to the focus: the window is gone before the key's release
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program still runs after its last window closed"
status=0
wait "$pid" || status=$?
expect_eq "$status" 0 "exit status once the last window closed"
