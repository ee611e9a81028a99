# Helpers for driving a program in a real X window under Xvfb with xdotool.
# Source it; every helper fails the test loudly.

set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

E2E_PIDS=()
E2E_SCRATCH=
# Ends what the test started, and waits until it is gone: an X server that
# is still shutting down would answer the next test's first request. Then
# removes the test's scratch folder, which nothing writes into any more.
cleanup() {
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  E2E_PIDS=()
  [ -z "$E2E_SCRATCH" ] || rm -rf "$E2E_SCRATCH"
  E2E_SCRATCH=
}
trap cleanup EXIT

# make_scratch: sets $scratch to a new folder of the test's own, which
# cleanup removes.
make_scratch() {
  scratch=$(mktemp -d)
  E2E_SCRATCH=$scratch
}

# Starts Xvfb on a free display and exports DISPLAY. -noreset: the server
# resets when its last client leaves, and a program started again just
# then (a test's second start) cannot connect.
start_display() {
  local n
  for n in $(seq 91 160); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    local server=$!
    E2E_PIDS+=($server)
    export DISPLAY=":$n"
    for _ in $(seq 100); do
      kill -0 "$server" 2>/dev/null || break  # lost the race for this display
      xdpyinfo >/dev/null 2>&1 && sleep 0.2 && kill -0 "$server" 2>/dev/null && return 0
      sleep 0.1
    done
    kill -0 "$server" 2>/dev/null && fail "Xvfb did not start on :$n"
  done
  fail "no free X display"
}

# Prints the id of the visible window whose title is exactly $1, waiting for it.
# xdotool's search fails outright when a window it walks past is destroyed
# meanwhile (Wine makes and drops hidden windows as it starts and ends a
# program), so it is asked again rather than trusted to wait.
wait_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window titled '$1'"
}

# Waits until no visible window is titled $1.
wait_window_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window '$1' is still open"
}

# click WINDOW X Y: a left click at client coordinates X, Y.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

# type_text TEXT: types into the focused control, Chinese and emoji included.
type_text() {
  bind_characters "$1"
  xdotool type --delay 30 "$1"
  sleep 0.3
}

# xdotool types a character the keymap lacks by binding it to a spare key for
# that one press and unbinding it at once; a program that looks the key up
# after the unbinding loses the character, and a fast machine does. So each
# such character of TEXT is first bound to a spare key of its own, which stays
# bound while xdotool types.
E2E_SPARE_KEYS=()
bind_characters() {
  local LC_ALL=C.UTF-8
  local text=$1 ch i next=0 bindings=()
  local -A bound=()
  [ ${#E2E_SPARE_KEYS[@]} -gt 0 ] ||
    mapfile -t E2E_SPARE_KEYS < <(xmodmap -pke | awk 'NF == 3 && $2 > 8 { print $2 }')
  for ((i = 0; i < ${#text}; i++)); do
    ch=${text:i:1}
    [[ $ch == [[:ascii:]] || -n ${bound[$ch]:-} ]] && continue
    [ "$next" -lt ${#E2E_SPARE_KEYS[@]} ] || fail "more distinct characters to type than spare keys: $text"
    bound[$ch]=1
    bindings+=(-e "keycode ${E2E_SPARE_KEYS[next]} = $(printf 'U%04X' "'$ch")")
    next=$((next + 1))
  done
  [ ${#bindings[@]} -eq 0 ] && return 0
  xmodmap "${bindings[@]}"
  sleep 0.2  # every program takes in the new keymap before the first key
}

# read_box WINDOW X Y: the whole text of the edit box at X, Y, through the clipboard.
read_box() {
  click "$1" "$2" "$3"
  xdotool key End shift+Home ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null || true  # empty until the program has answered
}

# clear_box WINDOW X Y: empties the edit box at X, Y.
clear_box() {
  click "$1" "$2" "$3"
  xdotool key End shift+Home BackSpace
  sleep 0.2
}

# expect_box WINDOW X Y EXPECTED WHAT: the box at X, Y comes to hold EXPECTED
# within a few seconds (a click right after a dialog closes may wait).
expect_box() {
  local got
  for _ in $(seq 10); do
    got=$(read_box "$1" "$2" "$3")
    [ "$got" = "$4" ] && break
    sleep 0.3
  done
  expect_eq "$got" "$4" "$5"
}

# expect_typed_digest WINDOW TEXT DIGEST: typed into the emptied input box,
# TEXT gives DIGEST in the result box.
expect_typed_digest() {
  clear_box "$1" "${INPUT[@]}"
  type_text "$2"
  click "$1" "${CALCULATE[@]}"
  expect_box "$1" "${RESULT[@]}" "$3" "digest of $2"
}

# cancel_ends WINDOW PID: a click on "取消" ends the program, with status 0.
cancel_ends() {
  click "$1" "${CANCEL[@]}"
  for _ in $(seq 100); do
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$2" 2>/dev/null && fail "the program still runs after 取消"
  local status=0
  wait "$2" || status=$?
  expect_eq "$status" 0 "exit status after 取消"
}

expect_eq() {
  [ "$1" = "$2" ] || fail "$3: got '$1', expected '$2'"
  echo "ok: $3"
}
