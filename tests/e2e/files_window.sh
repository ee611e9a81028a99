#!/usr/bin/env bash
# Many files at once, as a user meets them in the built program under Xvfb:
# `corvane FOLDER` on a folder with a subfolder, a link out of it and a FIFO
# lists its files (the link and the FIFO skipped), and its rows copy as
# lines md5sum -c checks; saved through the real save dialog as MD5SUMS and,
# with SHA-256 chosen in the drop-down, as SHA256SUMS, both checked by the
# real md5sum -c and sha256sum -c, and SHA256SUMS opened again with every
# row 一致; two identical and two different files compared. Leaves the
# pictures of the README in $2.
#   files_window.sh PROGRAM SHOTS
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/main_window.sh"
program=$(realpath "$1")
shots=$2

make_scratch
start_display
mkdir -p "$shots"

folder="$scratch/photos"
mkdir -p "$folder/2024"
printf 'jpeg one' > "$folder/a.jpg"
printf 'jpeg two' > "$folder/2024/b.jpg"
head -c 200000 /dev/urandom > "$folder/2024/长城.jpg"
printf 'not of the folder' > "$scratch/outside.txt"
ln -s ../outside.txt "$folder/elsewhere"
mkfifo "$folder/pipe"

# copied WINDOW PATTERN: Ctrl+C in the window's rows (none selected: every
# row), again until the clipboard matches PATTERN (a run still going copies less).
copied() {
  local text=
  for _ in $(seq 30); do
    xdotool windowfocus --sync "$1"
    xdotool key --window "$1" ctrl+c
    sleep 0.3
    text=$(xclip -o -selection clipboard 2>/dev/null || true)
    [[ $text =~ $2 ]] && break
    sleep 0.3
  done
  printf '%s\n' "$text"
}

# summary WINDOW PATTERN: the summary line, selected and copied by the
# keyboard after a Tab from the rows, until it matches PATTERN.
summary() {
  local text=
  for _ in $(seq 30); do
    xdotool windowfocus --sync "$1"
    click "$1" 60 60  # the rows
    xdotool key --window "$1" Tab ctrl+a ctrl+c
    sleep 0.3
    text=$(xclip -o -selection clipboard 2>/dev/null || true)
    [[ $text =~ $2 ]] && break
    sleep 0.3
  done
  xdotool key --window "$1" Right  # the selection ends, as a picture shows the window
  printf '%s\n' "$text"
}

# save WINDOW NAME: Save by its access key; the save dialog offers NAME in
# the folder digested, which Enter accepts. The dialog is looked for again
# at each try: Qt may replace its window while it shows.
save() {
  xdotool windowfocus --sync "$1"
  xdotool key --window "$1" alt+l
  wait_window '另存为校验清单' >/dev/null
  local dialog
  for _ in $(seq 30); do
    sleep 0.3
    [ -f "$folder/$2" ] && break
    dialog=$(xdotool search --onlyvisible --name '^另存为校验清单$' 2>/dev/null | tail -n 1 || true)
    [ -n "$dialog" ] || continue
    xdotool windowfocus --sync "$dialog" 2>/dev/null && xdotool key --window "$dialog" Return 2>/dev/null || true
  done
  [ -f "$folder/$2" ] || fail "no $2 was written"
  wait_window_gone '另存为校验清单'
}

"$program" "$folder" 2>"$scratch/stderr" &
pid=$!
E2E_PIDS+=($pid)
main=$(wait_window Corvane)
list=$(wait_window photos)
xdotool windowmove --sync "$list" 300 0
expect_box "$main" "${RESULT[@]}" "" "the main window digests nothing"

rows=$(copied "$list" '2024/长城.jpg.*a\.jpg')
expect_eq "$(printf '%s\n' "$rows" | sed 's/^[0-9a-f]\{32\}  //' | paste -sd '|')" "2024/b.jpg|2024/长城.jpg|a.jpg" \
  "the folder's files, its subfolder's too, sorted; the link out and the FIFO not read"
(cd "$folder" && printf '%s\n' "$rows" | md5sum --strict -c --quiet -) || fail "md5sum -c finds the copied rows wrong"
echo "ok: the copied rows pass md5sum -c"
expect_eq "$(summary "$list" '已全部算出')" "3 个文件的 MD5 已全部算出；另有 2 项已跳过" "the folder's summary"
import -window "$list" "$shots/folder-window.png"

save "$list" MD5SUMS
(cd "$folder" && md5sum --strict -c --quiet MD5SUMS) || fail "md5sum -c fails on the saved list: $(cat "$folder/MD5SUMS")"
grep -q $'\r' "$folder/MD5SUMS" && fail "the saved list has a carriage return"
expect_eq "$(summary "$list" '已保存')" "已保存校验清单 MD5SUMS（3 个文件）" "said once saved"
echo "ok: the saved MD5SUMS passes md5sum -c"

# SHA-256 from the drop-down, by the keyboard: its label's access key, then
# two steps down the closed drop-down, each a choice (SHA-1, then SHA-256).
xdotool windowfocus --sync "$list"
xdotool key --window "$list" alt+a
sleep 0.3
xdotool key --window "$list" Down
sleep 0.3
xdotool key --window "$list" Down
expect_eq "$(summary "$list" 'SHA-256')" "4 个文件的 SHA-256 已全部算出；另有 2 项已跳过" "read again in SHA-256, MD5SUMS now among them"
save "$list" SHA256SUMS
(cd "$folder" && sha256sum --strict -c --quiet SHA256SUMS) || fail "sha256sum -c fails on the saved list: $(cat "$folder/SHA256SUMS")"
echo "ok: the saved SHA256SUMS passes sha256sum -c"

# The saved list, opened again: every row 一致.
"$program" "$folder/SHA256SUMS" 2>>"$scratch/stderr" &
E2E_PIDS+=($!)
checked=$(wait_window SHA256SUMS)
xdotool windowmove --sync "$checked" 0 300
statuses=$(copied "$checked" '(一致.*){4}' | cut -f1,4 | tr '\t' ' ' | paste -sd '|')
expect_eq "$statuses" "2024/b.jpg 一致|2024/长城.jpg 一致|MD5SUMS 一致|a.jpg 一致" "every row of the saved list"
expect_eq "$(summary "$checked" '一致')" "4 个文件全部一致" "the saved list's summary"
import -window "$checked" "$shots/list-window.png"

# Two files: the same, or where they part.
printf 'the same bytes' > "$scratch/one.bin"
printf 'the same bytes' > "$scratch/copy.bin"
printf 'the sane bytes' > "$scratch/other.bin"
"$program" "$scratch/one.bin" "$scratch/copy.bin" 2>>"$scratch/stderr" &
E2E_PIDS+=($!)
same=$(wait_window 'one.bin 与 copy.bin')
expect_eq "$(summary "$same" '两个文件')" "两个文件相同：MD5 与大小都相同" "two identical files"
"$program" "$scratch/one.bin" "$scratch/other.bin" 2>>"$scratch/stderr" &
E2E_PIDS+=($!)
differ=$(wait_window 'one.bin 与 other.bin')
xdotool windowmove --sync "$differ" 200 200
expect_eq "$(summary "$differ" '两个文件')" "两个文件不同：从第 7 个字节起不同" "two different files"
import -window "$differ" "$shots/compare-window.png"

# Three files, for the picture.
"$program" "$folder/a.jpg" "$folder/2024/b.jpg" "$folder/2024/长城.jpg" 2>>"$scratch/stderr" &
E2E_PIDS+=($!)
three=$(wait_window 'a.jpg 等 3 项')
summary "$three" '已全部算出' >/dev/null
import -window "$three" "$shots/files-window.png"
grep -q 'corvane：' "$scratch/stderr" && fail "a program said: $(cat "$scratch/stderr")"
echo "ok: folders, comparisons, copies and saved lists"
