#!/usr/bin/env bash
# The file managers' "用 Corvane 计算 MD5", each from the file the package
# installs and read as its file manager reads it: Dolphin's service menu,
# Nemo's action and the nautilus-python extension. Each is valid for its
# file manager; its command, run on a file whose name has spaces and
# Chinese in it, opens the built program showing that file's digest; and
# several files and a folder selected together go to one program, in the
# order of the selection, which lists them in one window.
#   file_manager_actions.sh PROGRAM PACKAGING_SOURCE_DIR
source "$(dirname "$0")/../e2e/x11.sh"
source "$(dirname "$0")/../e2e/main_window.sh"
program=$(realpath "$1")
actions=$2/file-managers

make_scratch
file="$scratch/下载 文件 (1).iso"
head -c 100000 /dev/urandom > "$file"
second="$scratch/第二 个.bin"
folder="$scratch/一个 文件夹"
printf 'second' > "$second"
mkdir "$folder"
printf 'inside' > "$folder/inside.txt"
digest=$(md5sum < "$file" | cut -d' ' -f1)
start_display

# run_and_check WHAT ARGUMENT...: the command, with "corvane" the built program.
run_and_check() {
  local what=$1
  shift
  [ "$1" = corvane ] || fail "$what runs $1, not corvane"
  shift
  "$program" "$@" &
  local pid=$!
  E2E_PIDS+=($pid)
  local window
  window=$(wait_window Corvane)
  expect_box "$window" "${RESULT[@]}" "$digest" "$what opens the file's digest"
  cancel_ends "$window" "$pid"
}

# lists_all WHAT ARGUMENT...: the command, run on the three selected items,
# opens one list window of them beside the main window.
lists_all() {
  local what=$1
  shift
  [ "$1" = corvane ] || fail "$what runs $1, not corvane"
  shift
  "$program" "$@" &
  local pid=$!
  E2E_PIDS+=($pid)
  local main list
  main=$(wait_window Corvane)
  list=$(wait_window '下载 文件 \(1\)\.iso 等 3 项')
  echo "ok: $what lists the three selected items in one window"
  # No window manager places the windows: the list window, on top of the main one, moves aside.
  xdotool windowmove --sync "$list" 420 0
  click "$main" "${CANCEL[@]}"
  wait_window_gone Corvane
  # Esc stops a run still going, and closes the window once it is over.
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool windowfocus --sync "$list" 2>/dev/null && xdotool key Escape
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null && fail "$what: the program still runs after its windows closed"
  wait "$pid" || fail "$what: the program ended with status $?"
}

# Dolphin: a KDE service menu, valid but for its type, Service, which the
# freedesktop desktop entry standard does not know.
menu=$actions/dolphin.desktop
errors=$(desktop-file-validate "$menu" 2>&1 | grep -v 'but the type is "Service"' || true)
[ -z "$errors" ] || fail "the Dolphin service menu: $errors"
exec_line=$(awk '/^\[Desktop Action checksum\]/ { on = 1 } on && /^Exec=/ { sub(/^Exec=/, ""); print; exit }' "$menu")
[ "$exec_line" = "corvane %F" ] || fail "Dolphin's action runs: $exec_line"
grep -q '^X-KDE-RequiredNumberOfUrls=' "$menu" && fail "the Dolphin action is offered for one file only"
grep -qx 'MimeType=application/octet-stream;inode/directory;' "$menu" || fail "the Dolphin action is not offered for folders"
run_and_check "Dolphin's action" corvane "$file"
# %F, by the desktop entry standard: each selected path an argument of its own.
lists_all "Dolphin's action" ${exec_line% %F} "$file" "$second" "$folder"

# Nemo: %F is the selected file's path, in double quotes (Quote=double),
# and the line is split as a shell splits it.
action=$actions/corvane.nemo_action
grep -qx 'Selection=notnone' "$action" || fail "the Nemo action is not for any number of files"
grep -qx 'Extensions=any;' "$action" || fail "the Nemo action is not offered for folders"
grep -qx 'Quote=double' "$action" || fail "the Nemo action does not quote the path"
exec_line=$(sed -n 's/^Exec=//p' "$action")
eval "words=(${exec_line//%F/\"$file\"})"
run_and_check "Nemo's action" "${words[@]}"
# Nemo puts every selected path, each quoted, in the place of %F.
eval "words=(${exec_line//%F/\"$file\" \"$second\" \"$folder\"})"
expect_eq "$(printf '%s|' "${words[@]}")" "corvane|$file|$second|$folder|" "Nemo's command for three selected items"
lists_all "Nemo's action" "${words[@]}"

# Nautilus: the extension, loaded with Nautilus stood in for.
mapfile -d '' words < <(/usr/bin/python3 "$(dirname "$0")/nautilus_command.py" "$actions/nautilus.py" "$file")
run_and_check "Nautilus's menu item" "${words[@]}"
mapfile -d '' words < <(/usr/bin/python3 "$(dirname "$0")/nautilus_command.py" "$actions/nautilus.py" \
  "$file" "$second" "$folder")
expect_eq "$(printf '%s|' "${words[@]}")" "corvane|$file|$second|$folder|" "Nautilus's command for three selected items"
lists_all "Nautilus's menu item" "${words[@]}"
