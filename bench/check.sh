#!/usr/bin/env bash
# FMCHECK reading a full board (32,767 ads and 32,767 messages with their
# indexes, about 133 MB) against cat of the same files to /dev/null: side by
# side, several rounds, medians compared. Both read from the page cache
# after a first warming read, so the figure is the check's own work.
# Target: at most 1.5 times cat, peak memory under 16 MB.
# Runs on its own; bench/run runs it with the others.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$bench_root"
rounds=${ROUNDS:-9}

bench_setup fmcheck fmsample
check=$(realpath "$BUILD/bin/fmcheck")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$BUILD/bin/fmsample" "$work/board" --ads 32767 --messages 32767 --prepaid 500 --seed 5 >/dev/null
board_files="FLEAMART.CFG FLEAMART.CAT FMEXPORT.CAT FLEAMART.DAT FLEAMART.INX FMMSG.DAT FMMSG.INX PREPAID FMSWAP.LOG"
touch "$work/board/FMSWAP.LOG"
echo "board: $(cd "$work/board" && cat $board_files | wc -c) bytes in the checked files"
(cd "$work/board" && cat $board_files >/dev/null)
bench_settle

# The sample's deliberate faults give findings: status 1 is a finished check.
run_check() { bench_time "$work/board" sh -c "\"$check\" --quiet; test \$? -le 1"; }
run_cat() { bench_time "$work/board" sh -c "cat $board_files; true"; }

(cd "$work/board" && "$check" | tail -1) || true

ours=() base=() peaks=()
for round in $(seq "$rounds"); do
  bench_pair "$round" run_check run_cat
  ours+=("$pair_ours") base+=("$pair_base") peaks+=("$pair_ours_kb")
  printf 'round %d: fmcheck %.3f s (peak %d KB), cat %.3f s\n' \
    "$round" "$pair_ours" "$pair_ours_kb" "$pair_base"
done

m_ours=$(median "${ours[@]}") m_base=$(median "${base[@]}")
peak=$(largest "${peaks[@]}")
printf 'median: fmcheck %.3f s, cat %.3f s, ratio %s (target <= 1.5)\n' "$m_ours" "$m_base" "$(ratio "$m_ours" "$m_base")"
printf 'peak memory of fmcheck: %.1f MB (target < 16 MB)\n' "$(awk -v k="$peak" 'BEGIN {print k / 1024}')"
bench_result "check (32,767 ads + 32,767 messages, 133 MB)" "$m_ours" "$m_base" 1.5 "$peak" 16 \
  "baseline: cat of the same files to /dev/null"
