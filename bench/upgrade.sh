#!/usr/bin/env bash
# FMUPGRD converting an old database of 32,767 ads (about 28 MB in, 85 MB
# out) against a baseline that only copies the old file and writes and
# syncs the 85 MB: side by side, seven rounds, medians compared.
# Target: at most 1.5 times the baseline, peak memory under 16 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-bench}
rounds=${ROUNDS:-7}

bash tools/install-deps time bc cmake ninja-build g++ libncurses-dev
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFM_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target fmupgrd fmsample >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/fmsample" "$work/old" --ads 32767 --messages 50 --prepaid 0 --seed 7 --old >/dev/null
upgrd=$(realpath "$build/bin/fmupgrd")
echo "old FLEAMART.DAT: $(stat -c %s "$work/old/FLEAMART.DAT") bytes"

now() { date +%s.%N; }
ours=()
base=()
peak=0
for round in $(seq "$rounds"); do
  rm -rf "$work/ours" "$work/base"
  cp -r "$work/old" "$work/ours"
  cp -r "$work/old" "$work/base"
  sync

  start=$(now)
  (cd "$work/ours" && /usr/bin/time -f '%M' -o "$work/ours.mem" "$upgrd" 30 <<<"C" >/dev/null)
  ours+=("$(echo "$(now) - $start" | bc)")
  kilobytes=$(cat "$work/ours.mem")
  peak=$((kilobytes > peak ? kilobytes : peak))

  start=$(now)
  (cd "$work/base" && cp FLEAMART.DAT FLEAMART.OLD &&
     dd if=/dev/zero of=FLEAMART.NEW bs=1M count=81 conv=fsync status=none)
  base+=("$(echo "$(now) - $start" | bc)")

  printf 'round %d: fmupgrd %.3f s (peak %d KB), baseline %.3f s; new FLEAMART.DAT %d bytes\n' \
    "$round" "${ours[-1]}" "$kilobytes" "${base[-1]}" "$(stat -c %s "$work/ours/FLEAMART.DAT")"
done

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
best() { printf '%s\n' "$@" | sort -g | head -1; }
m_ours=$(median "${ours[@]}")
m_base=$(median "${base[@]}")
b_ours=$(best "${ours[@]}")
b_base=$(best "${base[@]}")
awk -v o="$m_ours" -v b="$m_base" -v bo="$b_ours" -v bb="$b_base" -v p="$peak" 'BEGIN {
  printf "median: fmupgrd %.3f s, baseline %.3f s, ratio %.2f (target <= 1.5)\n", o, b, (b > 0 ? o / b : 0)
  printf "best:   fmupgrd %.3f s, baseline %.3f s, ratio %.2f\n", bo, bb, (bb > 0 ? bo / bb : 0)
  printf "peak memory of fmupgrd: %.1f MB (target < 16 MB)\n", p / 1024
}'
