#!/usr/bin/env bash
# FMSWAP against cp + sync of the same bytes, side by side, several rounds,
# medians compared:
#   import: a board of 5,000 ads and 5,000 messages receives 9 ad files and
#     9 message files of 3,000 records, a third of them repeats; baseline
#     copies every file the import reads or writes and syncs the copies
#     (sync FILE..., so other writers on the machine are not waited for).
#     Target <= 2 x baseline.
#   message import scaling: 1,000 incoming into 1,000 stored, 4,000 into
#     4,000 and 16,000 into 16,000; linear cost gives at most 16 x from the
#     first to the last (less while start-up costs weigh), a scan of the
#     stored messages per incoming one 256 x.
#   export: 32,767 ads and 32,767 messages, all still to be sent; baseline
#     copies the two data files and syncs. Target <= 1.5 x baseline.
#   peak memory of every FMSWAP run: target < 32 MB.
# Runs on its own; bench/run runs it with the others.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$bench_root"
rounds=${ROUNDS:-5}

bench_setup fmswap fmsample fmbench_exchange
fmswap=$(realpath "$BUILD/bin/fmswap")
fmsample=$(realpath "$BUILD/bin/fmsample")
load=$(realpath "$BUILD/bin/fmbench_exchange")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

board() {  # board DIR ADS MESSAGES: a sample board without exchange files
  "$fmsample" "$1" --ads "$2" --messages "$3" --prepaid 20 --seed 7 >/dev/null
  (cd "$1" && rm -f ./*.AXP ./*.MXP FMEXPORT.CAT)
}

prepare() {  # prepare FROM: fresh copies "ours" and "base", settled on disk
  rm -rf "$work/ours" "$work/base"
  sync
  cp -r "$1" "$work/ours"
  cp -r "$1" "$work/base"
  bench_settle
}

run_import() { bench_time "$work/ours" "$fmswap" IMPORT FLEAMART.CFG; }
run_import_base() {
  bench_time "$work/base" sh -c 'mkdir copy &&
    cp FLEAMART.DAT FLEAMART.INX FMMSG.DAT FMMSG.INX ./*.AXP ./*.MXP copy/ && sync copy/*'
}
run_export() { bench_time "$work/ours" "$fmswap" EXPORT FLEAMART.CFG; }
run_export_base() {
  bench_time "$work/base" sh -c 'cp FLEAMART.DAT FLEAMART.CPY && cp FMMSG.DAT FMMSG.CPY &&
    sync FLEAMART.CPY FMMSG.CPY'
}

# --- import -----------------------------------------------------------
board "$work/import" 5000 5000
(cd "$work/import" && "$load" import 9 3000)
echo "import: $(ls "$work/import" | grep -c 'AXP$') ad files, $(ls "$work/import" | grep -c 'MXP$') message files," \
     "$(du -cb "$work/import"/*.AXP "$work/import"/*.MXP | tail -1 | cut -f1) bytes incoming"
ours=() base=() peaks=()
for round in $(seq "$rounds"); do
  prepare "$work/import"
  bench_pair "$round" run_import run_import_base
  ours+=("$pair_ours") base+=("$pair_base") peaks+=("$pair_ours_kb")
  echo "  round $round: fmswap IMPORT $pair_ours s (peak $((pair_ours_kb / 1024)) MB), cp + sync $pair_base s"
done
grep -c 'IMPORT File' "$work/ours/FMSWAP.LOG" | sed 's/^/  log lines "IMPORT File": /'
tail -2 "$work/ours/FMSWAP.LOG" | tr -d '\r' | sed 's/^/  /'
import_ours=$(median "${ours[@]}") import_base=$(median "${base[@]}")
echo "import median: fmswap $import_ours s, baseline $import_base s," \
     "ratio $(ratio "$import_ours" "$import_base") (target <= 2)"
bench_result "import (9+9 files of 3,000 into 5,000+5,000)" "$import_ours" "$import_base" 2 \
  "$(largest "${peaks[@]}")" 32 "baseline: cp of every file read or written + sync"

# --- message import scaling ---------------------------------------------
sizes=(1000 4000 16000)
scaling=() scale_peaks=()
for n in "${sizes[@]}"; do
  board "$work/scale$n" 0 "$n"
  (cd "$work/scale$n" && "$load" import 1 "$n" && rm -f ./*.AXP)
done
# The three sizes take turns within each round, so a noisy moment of the
# machine weighs on all of them alike.
declare -A scale_times
for round in $(seq "$rounds"); do
  for n in "${sizes[@]}"; do
    prepare "$work/scale$n"
    read -r seconds kilobytes < <(run_import)
    scale_times[$n]+=" $seconds"
    scale_peaks+=("$kilobytes")
  done
done
for n in "${sizes[@]}"; do
  # shellcheck disable=SC2086
  scaling+=("$(median ${scale_times[$n]})")
  echo "message import $n into $n: ${scaling[-1]} s" \
       "($(awk -v s="${scaling[-1]}" -v n="$n" 'BEGIN {printf "%.1f", s * 1e6 / n}') us per message)"
done
echo "scaling 16,000 / 1,000: $(ratio "${scaling[2]}" "${scaling[0]}") x," \
     "16,000 / 4,000: $(ratio "${scaling[2]}" "${scaling[1]}") x" \
     "(linear: at most 16 x and 4 x; quadratic: 256 x and 16 x)"
bench_result "message import scaling: 16,000 into 16,000 / 1,000 into 1,000" \
  "${scaling[2]}" "${scaling[0]}" 16 "$(largest "${scale_peaks[@]}")" 32 \
  "records x16: linear <= 16 x, quadratic 256 x; 4,000 into 4,000: ${scaling[1]} s"

# --- export -------------------------------------------------------------
board "$work/export" 0 0
(cd "$work/export" && "$load" export 32767 32767)
echo "export: FLEAMART.DAT $(stat -c %s "$work/export/FLEAMART.DAT") bytes," \
     "FMMSG.DAT $(stat -c %s "$work/export/FMMSG.DAT") bytes"
ours=() with_sync=() base=() peaks=()
for round in $(seq "$rounds"); do
  prepare "$work/export"
  bench_pair "$round" run_export run_export_base
  ours+=("$pair_ours") base+=("$pair_base") peaks+=("$pair_ours_kb")
  # The marks in the databases go to disk lazily; this is the same run
  # with every file of the board on disk at its end (not part of the ratio).
  prepare "$work/export"
  read -r seconds _ < <(bench_time "$work/ours" sh -c "'$fmswap' EXPORT FLEAMART.CFG && sync ./*")
  with_sync+=("$seconds")
  echo "  round $round: fmswap EXPORT $pair_ours s (peak $((pair_ours_kb / 1024)) MB; then sync: $seconds s)," \
       "cp + sync $pair_base s"
done
tail -2 "$work/ours/FMSWAP.LOG" | tr -d '\r' | sed 's/^/  /'
export_ours=$(median "${ours[@]}") export_sync=$(median "${with_sync[@]}")
export_base=$(median "${base[@]}")
echo "export median: fmswap $export_ours s, baseline $export_base s," \
     "ratio $(ratio "$export_ours" "$export_base") (target <= 1.5);" \
     "with a final sync $export_sync s, ratio $(ratio "$export_sync" "$export_base")"
bench_result "export (32,767 ads + 32,767 messages)" "$export_ours" "$export_base" 1.5 \
  "$(largest "${peaks[@]}")" 32 \
  "baseline: cp both data files + sync; ours with a final sync: $(printf '%.2f' "$export_sync") s, ratio $(ratio "$export_sync" "$export_base")"

peak=$(largest "${peaks[@]}" "${scale_peaks[@]}")
echo "peak memory of fmswap (scaling and export): $((peak / 1024)) MB (target < 32 MB)"
