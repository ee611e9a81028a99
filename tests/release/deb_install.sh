#!/usr/bin/env bash
# Installs the built package for real with apt, opens a file with the
# installed program as the desktop entry says (as "Open With" does), finds
# its window showing the file's digest and closes it with "取消"; removes
# the package again at the end.
source "$(dirname "$0")/../e2e/x11.sh"
source "$(dirname "$0")/../e2e/main_window.sh"
deb=$(ls "$1"/corvane_*.deb)

was_installed=$(dpkg-query -W -f='${Status}' corvane 2>/dev/null | grep -c 'install ok installed' || true)
remove() { [ "$was_installed" = 1 ] || apt-get -o DPkg::Lock::Timeout=120 remove -y -qq corvane >/dev/null 2>&1 || true; }
make_scratch
trap 'cleanup; remove' EXIT

DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=120 install -y -qq "$deb" >/dev/null || fail "apt-get install $deb"
command -v corvane >/dev/null || fail "corvane is not on the PATH"
entry=/usr/share/applications/org.corvane.Corvane.desktop
[ -f "$entry" ] || fail "no desktop entry installed"
exec_line=$(sed -n 's/^Exec=//p' "$entry")

# Installing Corvane changes no program a file opens with: it becomes the
# default for nothing, neither a disk image, an archive, a checksum list nor
# any file at all (application/octet-stream).
printf 'not a real image' > "$scratch/ubuntu.iso"
printf 'PK\005\006%018d' 0 > "$scratch/release.zip"
printf '%s  ubuntu.iso\n' 0123456789abcdef0123456789abcdef > "$scratch/MD5SUMS"
for file in "$scratch/ubuntu.iso" "$scratch/release.zip" "$scratch/MD5SUMS" ""; do
  type=application/octet-stream
  [ -n "$file" ] && type=$(gio info -a standard::content-type "$file" | sed -n 's/.*standard::content-type: //p')
  default=$(gio mime "$type" | sed -n 's/^Default application for .*: //p')
  [ "$default" != "$(basename "$entry")" ] || fail "installing Corvane made it the default for $type"
  echo "ok: Corvane is not the default for $type (${default:-none})"
done

file="$scratch/opened.txt"
printf 'opened with Corvane\n' > "$file"
[[ "$exec_line" == *' %F' ]] || fail "Exec takes no list of files: $exec_line"
start_display
cd /
${exec_line% %F} "$file" &
pid=$!
E2E_PIDS+=($pid)
window=$(wait_window Corvane)
expect_box "$window" "${RESULT[@]}" "$(md5sum < "$file" | cut -d' ' -f1)" "the digest of the file it was opened with"
cancel_ends "$window" "$pid"
