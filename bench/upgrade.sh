#!/usr/bin/env bash
# FMUPGRD converting an old database of 32,767 ads (about 28 MB in, 85 MB
# out) against a baseline that only copies the old file and writes and
# syncs the 85 MB: side by side, several rounds, medians compared.
# Target: at most 1.5 times the baseline, peak memory under 16 MB.
# Runs on its own; bench/run runs it with the others.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$bench_root"
rounds=${ROUNDS:-7}

bench_setup fmupgrd fmsample
upgrd=$(realpath "$BUILD/bin/fmupgrd")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$BUILD/bin/fmsample" "$work/old" --ads 32767 --messages 50 --prepaid 0 --seed 7 --old >/dev/null
echo "old FLEAMART.DAT: $(stat -c %s "$work/old/FLEAMART.DAT") bytes"
echo C >"$work/answer"

prepare() {
  rm -rf "$work/ours" "$work/base"
  sync
  cp -r "$work/old" "$work/ours"
  cp -r "$work/old" "$work/base"
  bench_settle
}
run_upgrade() { BENCH_STDIN="$work/answer" bench_time "$work/ours" "$upgrd" 30; }
run_baseline() {
  bench_time "$work/base" sh -c 'cp FLEAMART.DAT FLEAMART.OLD &&
    dd if=/dev/zero of=FLEAMART.NEW bs=1M count=81 conv=fsync status=none'
}

ours=() base=() peaks=()
for round in $(seq "$rounds"); do
  prepare
  bench_pair "$round" run_upgrade run_baseline
  ours+=("$pair_ours") base+=("$pair_base") peaks+=("$pair_ours_kb")
  printf 'round %d: fmupgrd %.3f s (peak %d KB), baseline %.3f s; new FLEAMART.DAT %d bytes\n' \
    "$round" "$pair_ours" "$pair_ours_kb" "$pair_base" "$(stat -c %s "$work/ours/FLEAMART.DAT")"
done

best() { printf '%s\n' "$@" | sort -g | head -1; }
m_ours=$(median "${ours[@]}") m_base=$(median "${base[@]}")
b_ours=$(best "${ours[@]}") b_base=$(best "${base[@]}")
peak=$(largest "${peaks[@]}")
printf 'median: fmupgrd %.3f s, baseline %.3f s, ratio %s (target <= 1.5)\n' "$m_ours" "$m_base" "$(ratio "$m_ours" "$m_base")"
printf 'best:   fmupgrd %.3f s, baseline %.3f s, ratio %s\n' "$b_ours" "$b_base" "$(ratio "$b_ours" "$b_base")"
printf 'peak memory of fmupgrd: %.1f MB (target < 16 MB)\n' "$(awk -v k="$peak" 'BEGIN {print k / 1024}')"
bench_result "upgrade (32,767 old ads, 28 MB -> 85 MB)" "$m_ours" "$m_base" 1.5 "$peak" 16 \
  "baseline: cp of the old file + dd 81 MiB conv=fsync"
