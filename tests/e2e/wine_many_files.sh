#!/usr/bin/env bash
# The Windows program under Wine given many files. A folder opens a list
# window titled with its name whose rows copy as the lines md5sum prints for
# its files, subfolders' too; two files given are compared; SHA-256 chosen
# with the keyboard and the list saved through the save dialog is one
# sha256sum -c checks (MD5 and md5sum -c too); the saved list, given to the
# program, checks every file as 一致. Each program ends with status 0 once its
# windows are closed. Leaves windows-files-window.png in SHOTS.
#   wine_many_files.sh PROGRAM.exe SHOTS
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/main_window.sh"
exe=$(realpath "$1")
shots=$2
wine_run=$(realpath "$(dirname "$0")/../win32/wine-run.sh")
# Built with the Windows tests: reads a static text, which X does not show.
window_texts=$(dirname "$exe")/../../tests/win32/window_texts.exe
[ -f "$window_texts" ] || fail "no $window_texts: build the Windows tests (target window_texts)"

make_scratch
trap '"$wine_run" --stop; cleanup' EXIT
start_display
mkdir -p "$shots"
windows_path() { "$wine_run" winepath -w "$1" | tr -d '\r'; }

# A point in the rows' empty space, below every row: a click there makes the
# list window the active one (for Wine) and selects no row.
EMPTY_ROWS=(400 250)

# start ARGS...: the program on ARGS (Windows paths); $pid, $main.
start() {
  "$wine_run" "$exe" "$@" &
  pid=$!
  E2E_PIDS+=($pid)
  main=$(wait_window Corvane)
}

# open_list TITLE: $list, the list window titled TITLE, moved off the main one.
open_list() {
  list=$(wait_window "$1")
  xdotool windowmove --sync "$list" 420 0 || true
}

# text_of TITLE ID: the text of control ID of the window titled TITLE.
text_of() {
  "$wine_run" "$window_texts" | awk -F'\t' -v title="$1" -v id="$2" '$1 == title && $2 == id { print $4 }'
}

# wait_save_enabled: the list window's Save button (id 108) takes a press:
# its run is over and the window shows so.
wait_save_enabled() {
  local state=
  for _ in $(seq 50); do
    state=$("$wine_run" "$window_texts" | awk -F'\t' '$1 == "album" && $2 == 108 { print $3 }')
    [ "$state" = enabled ] && return 0
    sleep 0.2
  done
  fail "the Save button is $state once the run is over"
}

# summary TITLE: the summary line of the list window titled TITLE (the
# control that follows the rows: id 101).
summary() { text_of "$1" 101; }

# expect_summary TITLE EXPECTED WHAT: the summary of the window titled TITLE
# comes to say EXPECTED (a run ends, a choice starts another) within 20 s.
expect_summary() {
  local said=
  for _ in $(seq 50); do
    said=$(summary "$1")
    [ "$said" = "$2" ] && break
    sleep 0.2
  done
  expect_eq "$said" "$2" "$3"
}

# copied: every row with a digest, copied with Ctrl+C, no row selected.
copied() {
  click "$list" "${EMPTY_ROWS[@]}"
  printf 'none' | xclip -selection clipboard
  xdotool key ctrl+c
  local text=none
  for _ in $(seq 20); do
    sleep 0.2
    text=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ "$text" != none ] && break
  done
  printf '%s\n' "$text"
}

# close_all: the list window by its close command, the main window by 取消;
# the program ends then, with status 0.
close_all() {
  click "$list" "${EMPTY_ROWS[@]}"
  xdotool key alt+F4
  click "$main" "${CANCEL[@]}"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the program still runs after its windows closed ($1)"
  local status=0
  wait "$pid" || status=$?
  expect_eq "$status" 0 "exit status once its windows closed ($1)"
}

# ---- A folder with a subfolder: the rows are what md5sum prints.
album=$scratch/album
mkdir -p "$album/sub/deeper"
printf 'a' > "$album/a.txt"
printf 'b and c' > "$album/b c.txt"
head -c 70000 /dev/urandom > "$album/sub/d.bin"
printf 'e' > "$album/sub/deeper/e.txt"
# lines_of TOOL FOLDER: what TOOL prints, run in FOLDER, for every file of the album, sorted.
lines_of() {
  (cd "$2" && find "$(realpath --relative-to="$2" "$album")" -type f -printf '%p\n' | sed 's|^\./||' |
     LC_ALL=C sort | xargs -d '\n' "$1")
}
md5_lines=$(lines_of md5sum "$album")
sha256_lines=$(lines_of sha256sum "$album")

start "$(windows_path "$album")"
open_list album
echo "ok: the folder's list window is titled album"
expect_summary album "4 个文件的 MD5 已全部算出" "the folder's summary"
wait_save_enabled
import -window "$list" "$shots/windows-files-window.png"
rows=$(copied)
expect_eq "$rows" "$md5_lines" "the copied rows, as md5sum prints them from the folder"
printf '%s\n' "$rows" > "$scratch/copied.md5"
(cd "$album" && md5sum -c --quiet "$scratch/copied.md5") || fail "md5sum -c finds the copied rows wrong"
echo "ok: md5sum -c checks the copied rows in the folder"

# save_as WHERE ALGORITHM FILES DEFAULT: the list saved through the real save
# dialog, which opens in the folder with the name DEFAULT, the file's Windows
# path typed into its name box instead; WHERE appears.
save_as() {
  wait_save_enabled
  click "$list" "${EMPTY_ROWS[@]}"
  xdotool key alt+l
  wait_window 另存为校验清单 >/dev/null
  # The save dialog's own controls: the name box (1148) and the folder's (1137).
  local name=
  for _ in $(seq 25); do
    name=$(text_of 另存为校验清单 1148)
    [ -n "$name" ] && break
    sleep 0.2
  done
  expect_eq "$name" "$4" "the save dialog's name for $2"
  expect_eq "$(text_of 另存为校验清单 1137)" album "the save dialog's folder"
  xdotool key End shift+Home
  xdotool type --delay 20 "$(windows_path "$1")"
  xdotool key Return
  wait_window_gone 另存为校验清单
  for _ in $(seq 50); do [ -f "$1" ] && break; sleep 0.1; done
  [ -f "$1" ] || fail "no $1 after the save dialog"
  expect_summary album "已保存校验清单 $(basename "$1")（$3 个文件）" "the summary once $2 is saved"
}

# expect_plain_list FILE: UTF-8 lines without CR or BOM, names with '/', sorted.
expect_plain_list() {
  [ "$(head -c 3 "$1" | od -An -tx1 | tr -d ' ')" != efbbbf ] || fail "$1 starts with a BOM"
  ! grep -q $'\r' "$1" || fail "$1 has a CR"
  ! grep -q '\\' "$1" || fail "$1 has a backslash"
  grep -q '^[0-9a-f]*  .*sub/deeper/e\.txt$' "$1" || fail "$1 names no file of a subfolder with '/'"
  sed 's/^[0-9a-f]*  //' "$1" | LC_ALL=C sort -c || fail "$1 is not sorted by name"
  echo "ok: $(basename "$1") is plain UTF-8 lines, '/' in names, sorted"
}

# ---- SHA-256 chosen with the keyboard (Alt+A, then Down twice), saved in the folder.
click "$list" "${EMPTY_ROWS[@]}"
xdotool key alt+a Down Down
expect_summary album "4 个文件的 SHA-256 已全部算出" "the summary once SHA-256 is chosen"
save_as "$album/all.sha256" SHA-256 4 SHA256SUMS
expect_eq "$(cat "$album/all.sha256")" "$sha256_lines" "the saved list: the lines sha256sum prints"
expect_plain_list "$album/all.sha256"
(cd "$album" && sha256sum -c --strict all.sha256) || fail "sha256sum -c fails on the saved list"
echo "ok: sha256sum -c checks the saved list"

# ---- MD5 again (Up twice), saved in the folder above: its names start album/.
# A new choice reads the folder again: the list saved in it is a fifth file.
click "$list" "${EMPTY_ROWS[@]}"
xdotool key alt+a Up Up
expect_summary album "5 个文件的 MD5 已全部算出" "the summary once MD5 is chosen again"
save_as "$scratch/album.md5" MD5 5 MD5SUMS
expect_eq "$(cat "$scratch/album.md5")" "$(lines_of md5sum "$scratch")" "the list saved above the folder: names from there"
expect_plain_list "$scratch/album.md5"
(cd "$scratch" && md5sum -c --strict album.md5) || fail "md5sum -c fails on the saved list"
echo "ok: md5sum -c checks the list saved above the folder"
close_all "a folder"

# ---- The saved list given to the program: every file 一致.
start "$(windows_path "$album/all.sha256")"
open_list all.sha256
echo "ok: the saved list's window is titled all.sha256"
statuses=
for _ in $(seq 30); do
  statuses=$(copied | cut -f1,4 | tr '\t' ' ' | paste -sd '|')
  [[ $statuses != *等待* ]] && [ "$(tr '|' '\n' <<<"$statuses" | wc -l)" = 4 ] && break
  sleep 0.3
done
expect_eq "$statuses" "a.txt 一致|b c.txt 一致|sub/d.bin 一致|sub/deeper/e.txt 一致" "the saved list's rows"
expect_summary all.sha256 "4 个文件全部一致" "the saved list's summary"
close_all "a saved list"

# ---- Two files given: compared.
seq 1000 > "$scratch/one.bin"  # 3893 bytes, digits and newlines
cp "$scratch/one.bin" "$scratch/same.bin"
cp "$scratch/one.bin" "$scratch/other.bin"
# The 1025th byte, as a user counts bytes (from 1), is another: no X is in one.bin.
printf 'X' | dd of="$scratch/other.bin" bs=1 seek=1024 conv=notrunc status=none
for case in "same.bin|两个文件相同：MD5 与大小都相同" "other.bin|两个文件不同：从第 1025 个字节起不同"; do
  second=${case%%|*}
  start "$(windows_path "$scratch/one.bin")" "$(windows_path "$scratch/$second")"
  open_list "one.bin 与 $second"
  expect_summary "one.bin 与 $second" "${case#*|}" "one.bin and $second compared"
  close_all "two files"
done
