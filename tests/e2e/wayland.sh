#!/usr/bin/env bash
# The built program on Wayland itself (Qt's wayland platform, not XWayland),
# under a headless weston: its toplevel is titled Corvane, its app id is the
# desktop id, and it is shown (a buffer attached after the configure).
source "$(dirname "$0")/x11.sh"
program=$1

runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'cleanup; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket=corvane-test --idle-time=0 >"$runtime/weston.log" 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 50); do [ -S "$runtime/corvane-test" ] && break; sleep 0.1; done
[ -S "$runtime/corvane-test" ] || fail "weston did not start: $(cat "$runtime/weston.log")"

unset DISPLAY
WAYLAND_DISPLAY=corvane-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" 2>"$runtime/protocol.log" &
pid=$!
E2E_PIDS+=($pid)
for _ in $(seq 100); do
  grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$runtime/protocol.log" && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended: $(tail -5 "$runtime/protocol.log")"
  sleep 0.1
done
grep -q 'xdg_toplevel@[0-9]*\.set_title("Corvane")' "$runtime/protocol.log" || fail "no toplevel titled Corvane"
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("org.corvane.Corvane")' "$runtime/protocol.log" || fail "the app id is not the desktop id"
grep -q 'xdg_surface@[0-9]*\.ack_configure' "$runtime/protocol.log" || fail "the window was never configured"
grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$runtime/protocol.log" || fail "the window was never drawn"
echo "ok: a Wayland toplevel titled Corvane, app id org.corvane.Corvane, shown"
