#!/usr/bin/env bash
# Checking a download as a user does: the program is started with a file
# (as "Open With" starts it) and shows its digest, green beside a matching
# MD5SUMS or SHA256SUMS and red beside a wrong one; beside publishers' lists
# in their own names and formats (Gentoo's clear-signed DIGESTS, FreeBSD's
# CHECKSUM.SHA512-RELEASE, Arch's b2sums.txt, a UTF-16 list made by
# Windows PowerShell); against certutil's whole output on the clipboard, and
# never red for an old value there; a typed value that holds when 计算 is
# pressed again, and no clean tick while a list beside disagrees with it. A
# digest the user copied out of the window is not taken for an expected one.
# Leaves screenshots of a match and a mismatch in $2. With --wine, the same
# for the Windows program under Wine.
#   check_download.sh PROGRAM SHOTS [--wine]
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/main_window.sh"
program=$1
shots=$2
wine=${3:-}
wine_run="$(dirname "$0")/../win32/wine-run.sh"
suffix=$([ -n "$wine" ] && echo "-windows" || echo "")

make_scratch
trap '[ -n "$wine" ] && "$wine_run" --stop; cleanup' EXIT
start_display
mkdir -p "$shots"

file="$scratch/下载 文件.iso"
head -c 300000 /dev/urandom > "$file"
digest=$(md5sum < "$file" | cut -d' ' -f1)

# The path as the program is given it: a Windows path under Wine.
argument() { if [ -n "$wine" ]; then "$wine_run" winepath -w "$1" | tr -d '\r'; else echo "$1"; fi; }

start_with() {
  if [ -n "$wine" ]; then "$wine_run" "$program" "$(argument "$1")" & else "$program" "$1" & fi
  pid=$!
  E2E_PIDS+=($pid)
  window=$(wait_window Corvane)
  sleep 1
}

# How many pixels of the result box are mostly green, and mostly red.
colours() {
  import -window "$window" "$scratch/shot.png"
  convert "$scratch/shot.png" -crop 336x20+8+80 +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 { r = $3 + 0; g = $4 + 0; b = $5 + 0;
                            if (g > 90 && r < 80 && b < 80) green++; if (r > 180 && g < 90 && b < 90) red++ }
                   END { print green + 0, red + 0 }'
}

expect_look() {
  local green red
  read -r green red < <(colours)
  case $1 in
    green) [ "$green" -gt 20 ] && [ "$red" -eq 0 ] || fail "$2: $green green and $red red pixels" ;;
    red) [ "$red" -gt 20 ] && [ "$green" -eq 0 ] || fail "$2: $green green and $red red pixels" ;;
    plain) [ "$green" -eq 0 ] && [ "$red" -eq 0 ] || fail "$2: $green green and $red red pixels" ;;
  esac
  echo "ok: $2 ($green green, $red red pixels)"
}

stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$wine" ] && "$wine_run" --stop
  sleep 0.5
}

printf '%s  other.iso\n%s *下载 文件.iso\n' 0123456789abcdef0123456789abcdef "$digest" > "$scratch/MD5SUMS"
start_with "$file"
expect_look green "a digest that MD5SUMS lists"
cp "$scratch/shot.png" "$shots/check-match$suffix.png"
expect_box "$window" "${RESULT[@]}" "$digest" "the digest of the file given at start"
stop

printf '%s  下载 文件.iso\n' 0123456789abcdef0123456789abcdef > "$scratch/MD5SUMS"
start_with "$file"
expect_look red "a digest that MD5SUMS lists otherwise"
cp "$scratch/shot.png" "$shots/check-mismatch$suffix.png"
stop

rm "$scratch/MD5SUMS"

# Most publishers print SHA-256: the same check against a SHA256SUMS.
printf '%s *下载 文件.iso\n' "$(sha256sum < "$file" | cut -d' ' -f1)" > "$scratch/SHA256SUMS"
start_with "$file"
expect_look green "a SHA-256 that SHA256SUMS lists"
cp "$scratch/shot.png" "$shots/check-sha256-match$suffix.png"
stop
printf '%s  下载 文件.iso\n' "$(printf 'other' | sha256sum | cut -d' ' -f1)" > "$scratch/SHA256SUMS"
start_with "$file"
expect_look red "a SHA-256 that SHA256SUMS lists otherwise"
stop
rm "$scratch/SHA256SUMS"

sha256=$(sha256sum < "$file" | cut -d' ' -f1)
sha512=$(sha512sum < "$file" | cut -d' ' -f1)
other512=$(printf 'other' | sha512sum | cut -d' ' -f1)

# Gentoo's DIGESTS, clear-signed: BLAKE2b and SHA-512 of one length under their headers.
printf -- '-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA512\n\n# BLAKE2B HASH\n%s  下载 文件.iso\n# SHA512 HASH\n%s  下载 文件.iso\n-----BEGIN PGP SIGNATURE-----\n\niQIzBAEBCgAd\n-----END PGP SIGNATURE-----\n' \
  "$other512" "$sha512" > "$scratch/下载 文件.iso.DIGESTS"
start_with "$file"
expect_look green "Gentoo's clear-signed DIGESTS"
stop
rm "$scratch/下载 文件.iso.DIGESTS"

# FreeBSD's CHECKSUM.SHA512-RELEASE, listing the file otherwise.
printf 'SHA512 (下载 文件.iso) = %s\n' "$other512" > "$scratch/CHECKSUM.SHA512-FreeBSD-14.0-RELEASE-amd64"
start_with "$file"
expect_look red "FreeBSD's CHECKSUM.SHA512 that lists the file otherwise"
stop
rm "$scratch/CHECKSUM.SHA512-FreeBSD-14.0-RELEASE-amd64"

# Arch's b2sums.txt alone: BLAKE2b, never read as SHA-512, even when it holds the file's SHA-512.
printf '%s  下载 文件.iso\n' "$sha512" > "$scratch/b2sums.txt"
start_with "$file"
expect_look plain "b2sums.txt, an algorithm Corvane does not compute"
stop
rm "$scratch/b2sums.txt"

# A SHA256SUMS written by Windows PowerShell 5's `>`: UTF-16LE, CRLF, ".\" before the name.
{ printf '\xff\xfe'; printf '%s *.\\下载 文件.iso\r\n' "$sha256" | iconv -f UTF-8 -t UTF-16LE; } > "$scratch/SHA256SUMS"
start_with "$file"
expect_look green "a UTF-16 SHA256SUMS made on Windows"
stop
rm "$scratch/SHA256SUMS"

# certutil's whole output in Chinese Windows, copied to the clipboard.
printf 'SHA256 的 下载 文件.iso 哈希:\r\n%s\r\nCertUtil: -hashfile 命令成功完成。\r\n' "$sha256" | xclip -selection clipboard
start_with "$file"
expect_look green "certutil's whole output on the clipboard"
stop
# A value copied earlier for another download never condemns this one.
printf 'other' | sha256sum | cut -d' ' -f1 | xclip -selection clipboard
start_with "$file"
expect_look plain "an old value on the clipboard"
stop
printf 'nothing to check' | xclip -selection clipboard

# A value the user pastes into the result box holds when 计算 is pressed
# again; a SHA256SUMS beside that says the file is corrupt makes it no clean tick.
start_with "$file"
printf '%s' "$digest" | xclip -selection clipboard
clear_box "$window" "${RESULT[@]}"
xdotool key ctrl+v
sleep 0.3
printf 'nothing to check' | xclip -selection clipboard
click "$window" "${CALCULATE[@]}"
expect_look green "a pasted MD5 that agrees"
click "$window" "${CALCULATE[@]}"
expect_look green "the pasted MD5 holds when calculated again"
printf '%s  下载 文件.iso\n' "$(printf 'other' | sha256sum | cut -d' ' -f1)" > "$scratch/SHA256SUMS"
click "$window" "${CALCULATE[@]}"
expect_look plain "the pasted MD5 agrees, SHA256SUMS does not"
stop
rm "$scratch/SHA256SUMS"

start_with "$file"
expect_box "$window" "${RESULT[@]}" "$digest" "the digest, copied out of the window"
click "$window" "${CALCULATE[@]}"
click "$window" "${INPUT[@]}"  # the result box loses its selection
expect_look plain "the program's own digest on the clipboard is no expectation"
cancel_ends "$window" "$pid"

if [ -z "$wine" ]; then
  "$program" --version | grep -qx "Corvane [0-9.]*" || fail "--version"
  "$program" --help | grep -q "用法：corvane \[文件或文件夹\]\.\.\." || fail "--help"
  status=0
  "$program" --no-such-option 2>"$scratch/err" || status=$?
  expect_eq "$status" 2 "exit status of an unknown option"
  grep -q "用法" "$scratch/err" || fail "no usage on stderr"
  status=0
  "$program" a b --bogus 2>/dev/null || status=$?
  expect_eq "$status" 2 "exit status of an unknown option after files"
fi
