#!/usr/bin/env bash
# On a desktop whose session bus has the XDG desktop portal, the file is
# chosen in the desktop's own dialog, through the portal: here a stand-in
# that answers with a file whose name has spaces and Chinese in it. (Without
# a portal, the other end-to-end runs use Qt's own dialog.)
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/main_window.sh"
program=$1

make_scratch
start_display
export DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$scratch/dbus.pid")
E2E_PIDS+=($(cat "$scratch/dbus.pid"))
file="$scratch/门户 选择的 文件.txt"
printf 'chosen in the desktop'"'"'s dialog\n' > "$file"
/usr/bin/python3 "$(dirname "$0")/fake_portal.py" "$file" > "$scratch/portal.log" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 50); do grep -q ready "$scratch/portal.log" && break; sleep 0.1; done

XDG_CURRENT_DESKTOP=GNOME "$program" &
pid=$!
E2E_PIDS+=($pid)
window=$(wait_window Corvane)
click "$window" "${FILE_MODE[@]}"
sleep 1
grep -q 'OpenFile title=选择要计算的文件 modal=True' "$scratch/portal.log" || fail "the portal was not asked: $(cat "$scratch/portal.log")"
xdotool search --onlyvisible --name '^选择要计算的文件$' >/dev/null 2>&1 && fail "Qt's own dialog opened too"
click "$window" "${CALCULATE[@]}"
expect_box "$window" "${RESULT[@]}" "$(md5sum < "$file" | cut -d' ' -f1)" "the digest of the file the portal chose"
cancel_ends "$window" "$pid"
