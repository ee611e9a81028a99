#!/bin/bash
# Makes the fixtures the checksum-list figures are measured on, in DIR:
#   big/     200 files of 8 MiB of random bytes, with SHA256SUMS and MD5SUMS
#   small/   100,000 files of 1 KiB, with MD5SUMS
#   million.md5   a list of 1,000,000 entries (of files that are not there)
# and prints the commands that time them. Usage: bench/list_fixtures.sh DIR
set -euo pipefail
dir=${1:?usage: $0 DIR}
mkdir -p "$dir/big" "$dir/small"

if [[ ! -f $dir/big/SHA256SUMS ]]; then
  for i in $(seq -w 1 200); do head -c 8M /dev/urandom >"$dir/big/file$i.bin"; done
  (cd "$dir/big" && sha256sum file*.bin >SHA256SUMS && md5sum file*.bin >MD5SUMS)
fi

if [[ ! -f $dir/small/MD5SUMS ]]; then
  # One random MiB cut into a thousand pieces a hundred times, each piece
  # made distinct by its number.
  python3 - "$dir/small" <<'PY'
import os, sys
root = sys.argv[1]
pool = os.urandom(1 << 20)
for i in range(100_000):
    with open(os.path.join(root, f"f{i:06d}.dat"), "wb") as f:
        f.write(i.to_bytes(8, "little") + pool[(i % 1000) * 1024:(i % 1000) * 1024 + 1016])
PY
  (cd "$dir/small" && find . -name '*.dat' -printf '%P\n' | sort | xargs md5sum >MD5SUMS)
fi

if [[ ! -f $dir/million.md5 ]]; then
  python3 - "$dir/million.md5" <<'PY'
import hashlib, sys
with open(sys.argv[1], "w") as f:
    for i in range(1_000_000):
        f.write(f"{hashlib.md5(str(i).encode()).hexdigest()}  absent/dir{i % 100:02d}/file{i:07d}.bin\n")
PY
fi

# Run in the list's folder, as the sum tools resolve names against the
# current folder; hyperfine -N runs without a shell, so the files are named.
checklist=$(realpath build/main/bench/checklist)
files=$(cd "$dir/big" && echo file*.bin)
cat <<EOF
cd $dir/big && hyperfine -N -w 1 -r 5 '$checklist SHA256SUMS' 'sha256sum -c --quiet SHA256SUMS' '$checklist MD5SUMS' 'md5sum -c --quiet MD5SUMS' 'openssl dgst -sha256 $files' 'openssl dgst -md5 $files'
cd $dir/small && hyperfine -N -w 1 -r 5 '$checklist MD5SUMS' 'md5sum -c --quiet MD5SUMS'
/usr/bin/time -f '%M KiB peak, %e s' $checklist $dir/million.md5 2>&1 >/dev/null | tail -1
EOF
