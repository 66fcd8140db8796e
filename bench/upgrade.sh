#!/usr/bin/env bash
# FMUPGRD converting an old database of 32,767 ads (about 28 MB in, 85 MB
# out) against a baseline that only copies the old file and writes and
# syncs the 85 MB: side by side, three rounds, medians compared.
# Target: at most 1.5 times the baseline, peak memory under 16 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-bench}
rounds=${ROUNDS:-3}

bash tools/install-deps time cmake ninja-build g++ libncurses-dev
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFM_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target fmupgrd fmsample >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/fmsample" "$work/old" --ads 32767 --messages 50 --prepaid 0 --seed 7 --old >/dev/null
upgrd=$(realpath "$build/bin/fmupgrd")
echo "old FLEAMART.DAT: $(stat -c %s "$work/old/FLEAMART.DAT") bytes"

ours=()
base=()
for round in $(seq "$rounds"); do
  rm -rf "$work/ours" "$work/base"
  cp -r "$work/old" "$work/ours"
  cp -r "$work/old" "$work/base"
  sync

  (cd "$work/ours" && /usr/bin/time -f '%e %M' -o "$work/ours.time" \
     "$upgrd" 30 <<<"C" >/dev/null)
  read -r seconds kilobytes <"$work/ours.time"
  ours+=("$seconds")
  peak=$(( kilobytes > ${peak:-0} ? kilobytes : ${peak:-0} ))

  (cd "$work/base" && /usr/bin/time -f '%e %M' -o "$work/base.time" sh -c \
     'cp FLEAMART.DAT FLEAMART.OLD &&
      dd if=/dev/zero of=FLEAMART.NEW bs=2585 count=32767 conv=fsync status=none')
  read -r seconds _ <"$work/base.time"
  base+=("$seconds")

  echo "round $round: fmupgrd ${ours[-1]} s (peak $((kilobytes / 1024)) MB), baseline ${base[-1]} s"
  echo "         new FLEAMART.DAT: $(stat -c %s "$work/ours/FLEAMART.DAT") bytes"
done

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
m_ours=$(median "${ours[@]}")
m_base=$(median "${base[@]}")
awk -v o="$m_ours" -v b="$m_base" -v p="$peak" 'BEGIN {
  printf "median: fmupgrd %.2f s, baseline %.2f s, ratio %.2f (target <= 1.5)\n", o, b, (b > 0 ? o / b : 0)
  printf "peak memory of fmupgrd: %.1f MB (target < 16 MB)\n", p / 1024
}'
