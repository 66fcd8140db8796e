#!/usr/bin/env bash
# FMSWAP against cp + sync of the same bytes, side by side, several rounds,
# medians compared:
#   import: a board of 5,000 ads and 5,000 messages receives 9 ad files and
#     9 message files of 3,000 records, a third of them repeats; baseline
#     copies every file the import reads or writes and syncs the copies.
#     Target <= 2 x baseline.
#   message import scaling: 1,000 incoming into 1,000 stored, 4,000 into
#     4,000 and 16,000 into 16,000; linear cost gives at most 16 x from the
#     first to the last (less while start-up costs weigh), a scan of the
#     stored messages per incoming one 256 x.
#   export: 32,767 ads and 32,767 messages, all still to be sent; baseline
#     copies the two data files and syncs. Target <= 1.5 x baseline.
#   peak memory of every FMSWAP run: target < 32 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-bench-exchange}
rounds=${ROUNDS:-5}

bash tools/install-deps time cmake ninja-build g++ libncurses-dev
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFM_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target fmswap fmsample fmbench_exchange >/dev/null
fmswap=$(realpath "$build/bin/fmswap")
fmsample=$(realpath "$build/bin/fmsample")
load=$(realpath "$build/bin/fmbench_exchange")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

board() {  # board DIR ADS MESSAGES: a sample board without exchange files
  "$fmsample" "$1" --ads "$2" --messages "$3" --prepaid 20 --seed 7 >/dev/null
  (cd "$1" && rm -f ./*.AXP ./*.MXP FMEXPORT.CAT)
}

fresh_copy() {  # fresh_copy FROM TO: on disk before anything is timed
  rm -rf "$2"
  cp -r "$1" "$2"
  sync
}

timed() {  # timed DIR COMMAND...: prints seconds; notes fmswap's peak memory
  local dir=$1
  shift
  (cd "$dir" && /usr/bin/time -f '%e %M' -o "$work/time" "$@" </dev/null >/dev/null)
  local seconds kilobytes
  read -r seconds kilobytes <"$work/time"
  if [ "$1" = "$fmswap" ]; then echo "$kilobytes" >>"$work/peaks"; fi
  echo "$seconds"
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }

# --- import -----------------------------------------------------------
board "$work/import" 5000 5000
(cd "$work/import" && "$load" import 9 3000)
echo "import: $(ls "$work/import" | grep -c 'AXP$') ad files, $(ls "$work/import" | grep -c 'MXP$') message files," \
     "$(du -cb "$work/import"/*.AXP "$work/import"/*.MXP | tail -1 | cut -f1) bytes incoming"
ours=() base=()
for round in $(seq "$rounds"); do
  fresh_copy "$work/import" "$work/ours"
  ours+=("$(timed "$work/ours" "$fmswap" IMPORT FLEAMART.CFG)")
  fresh_copy "$work/import" "$work/base"
  base+=("$(timed "$work/base" sh -c 'mkdir copy &&
      cp FLEAMART.DAT FLEAMART.INX FMMSG.DAT FMMSG.INX ./*.AXP ./*.MXP copy/ && sync')")
  echo "  round $round: fmswap IMPORT ${ours[-1]} s, cp + sync ${base[-1]} s"
done
grep -c 'IMPORT File' "$work/ours/FMSWAP.LOG" | sed 's/^/  log lines "IMPORT File": /'
tail -2 "$work/ours/FMSWAP.LOG" | tr -d '\r' | sed 's/^/  /'
import_ours=$(median "${ours[@]}") import_base=$(median "${base[@]}")
echo "import median: fmswap $import_ours s, baseline $import_base s," \
     "ratio $(ratio "$import_ours" "$import_base") (target <= 2)"

# --- message import scaling ---------------------------------------------
scaling=()
for n in 1000 4000 16000; do
  board "$work/scale$n" 0 "$n"
  (cd "$work/scale$n" && "$load" import 1 "$n" && rm -f ./*.AXP)
  times=()
  for round in $(seq "$rounds"); do
    fresh_copy "$work/scale$n" "$work/ours"
    times+=("$(timed "$work/ours" "$fmswap" IMPORT FLEAMART.CFG)")
  done
  scaling+=("$(median "${times[@]}")")
  echo "message import $n into $n: ${scaling[-1]} s" \
       "($(awk -v s="${scaling[-1]}" -v n="$n" 'BEGIN {printf "%.1f", s * 1e6 / n}') us per message)"
done
echo "scaling 16,000 / 1,000: $(ratio "${scaling[2]}" "${scaling[0]}") x," \
     "16,000 / 4,000: $(ratio "${scaling[2]}" "${scaling[1]}") x" \
     "(linear: at most 16 x and 4 x; quadratic: 256 x and 16 x)"

# --- export -------------------------------------------------------------
board "$work/export" 0 0
(cd "$work/export" && "$load" export 32767 32767)
echo "export: FLEAMART.DAT $(stat -c %s "$work/export/FLEAMART.DAT") bytes," \
     "FMMSG.DAT $(stat -c %s "$work/export/FMMSG.DAT") bytes"
ours=() with_sync=() base=()
for round in $(seq "$rounds"); do
  fresh_copy "$work/export" "$work/ours"
  ours+=("$(timed "$work/ours" "$fmswap" EXPORT FLEAMART.CFG)")
  # The marks in the databases go to disk lazily; this is the same run
  # with everything on disk at its end.
  fresh_copy "$work/export" "$work/ours"
  with_sync+=("$(timed "$work/ours" sh -c "'$fmswap' EXPORT FLEAMART.CFG && sync")")
  fresh_copy "$work/export" "$work/base"
  base+=("$(timed "$work/base" sh -c 'cp FLEAMART.DAT FLEAMART.CPY && cp FMMSG.DAT FMMSG.CPY && sync')")
  echo "  round $round: fmswap EXPORT ${ours[-1]} s (then sync: ${with_sync[-1]} s)," \
       "cp + sync ${base[-1]} s"
done
tail -2 "$work/ours/FMSWAP.LOG" | tr -d '\r' | sed 's/^/  /'
export_ours=$(median "${ours[@]}") export_sync=$(median "${with_sync[@]}")
export_base=$(median "${base[@]}")
echo "export median: fmswap $export_ours s, baseline $export_base s," \
     "ratio $(ratio "$export_ours" "$export_base") (target <= 1.5);" \
     "with a final sync $export_sync s, ratio $(ratio "$export_sync" "$export_base")"

peak=$(sort -n "$work/peaks" | tail -1)
echo "peak memory of fmswap: $((peak / 1024)) MB (target < 32 MB)"
