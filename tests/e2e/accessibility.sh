#!/usr/bin/env bash
# The window as a screen reader sees it, over a private session bus with its
# own AT-SPI bus: the window is a frame; the radio buttons are radio
# buttons; the input box is named for what it takes and the result box by
# its label "结果："; and a digest, a verdict and a failure are announced as
# Orca speaks them, with the focus left in the input box.
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/main_window.sh"
program=$1
atspi="/usr/bin/python3 $(dirname "$0")/atspi_window.py"

make_scratch
start_display
export DBUS_SESSION_BUS_ADDRESS=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$scratch/dbus.pid")
E2E_PIDS+=($(cat "$scratch/dbus.pid"))
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
E2E_PIDS+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
sleep 1

$atspi listen 90 > "$scratch/announced" 2>/dev/null &
listener=$!
E2E_PIDS+=($listener)
"$program" &
pid=$!
E2E_PIDS+=($pid)
window=$(wait_window Corvane)
sleep 1

# Roles and names: a JSON tree, read with Python's json.
$atspi tree > "$scratch/tree.json"
check_tree() {
  /usr/bin/python3 - "$scratch/tree.json" "$@" <<'PY'
import json, sys
tree = json.load(open(sys.argv[1]))
def all_of(node):
    yield node
    for child in node["children"]:
        yield from all_of(child)
nodes = list(all_of(tree))
want = sys.argv[2]
found = [n for n in nodes if n["role"] == want.split(":")[0] and (":" not in want or n["name"] == want.split(":", 1)[1])]
if not found:
    sys.exit("no %s among %s" % (want, [(n["role"], n["name"]) for n in nodes]))
if len(sys.argv) > 3:
    relation = sys.argv[3].split("=")
    if [relation[0], relation[1]] not in found[0]["relations"]:
        sys.exit("%s lacks %s: %s" % (want, relation, found[0]["relations"]))
PY
}
check_tree "frame:Corvane" || fail "the window is no frame named Corvane"
check_tree "radio button:文本内容计算" || fail "文本内容计算 is no radio button"
check_tree "radio button:文件内容计算" || fail "文件内容计算 is no radio button"
check_tree "text:要计算的文字" || fail "the input box is not named for the text it takes"
check_tree "text:结果：" "labelled-by=结果：" || fail "the result box is not labelled by 结果："
echo "ok: roles and names"

# Enter in the input box: the digest is announced, the focus stays there.
xdotool windowfocus --sync "$window"
type_text "abc"
xdotool key Return
sleep 1
# An expected digest typed into the result box: the verdict is announced.
clear_box "$window" "${RESULT[@]}"
type_text "900150983cd24fb0d6963f7d28e17f72"
xdotool key Return
sleep 1
# A file mode without a file: the failure is announced, and the input box
# is named for the file it now takes.
click "$window" "${FILE_MODE[@]}"
wait_window "选择要计算的文件" >/dev/null
xdotool key Escape
wait_window_gone "选择要计算的文件"
sleep 0.5
click "$window" "${CALCULATE[@]}"
sleep 1
$atspi tree > "$scratch/tree.json"
check_tree "text:要计算的文件" || fail "in file mode the input box is not named for the file it takes"
kill "$pid" "$listener"

grep -q "结果：900150983cd24fb0d6963f7d28e17f72" "$scratch/announced" || fail "the digest was not announced: $(cat "$scratch/announced")"
grep -q "✓ MD5 与输入的预期值一致" "$scratch/announced" || fail "the verdict was not announced: $(cat "$scratch/announced")"
grep -q "请先选择要计算的文件" "$scratch/announced" || fail "the failure was not announced: $(cat "$scratch/announced")"
echo "ok: the digest, the verdict and a failure are announced"
