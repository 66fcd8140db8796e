#!/usr/bin/env bash
# FMWEB on a full board of 32,767 ads (about 85 MB), against a baseline
# that reads FLEAMART.DAT with cat to /dev/null and writes as many bytes as
# the site holds into one new file, synced (fmweb syncs every file it
# writes): side by side, several rounds, medians compared.
#   the whole site (fmweb --out, replacing the previous one)  target <= 2.0 x baseline
#   peak memory                                                target < 32 MB
# Runs on its own; bench/run runs it with the others.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$bench_root"
rounds=${ROUNDS:-5}

bench_setup fmweb fmsample
fmweb=$(realpath "$BUILD/bin/fmweb")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$BUILD/bin/fmsample" "$work/board" --ads 32767 --messages 0 --prepaid 0 --seed 7 \
  --today "$(date +%m-%d-%Y)" >/dev/null
# A first run makes the site that every timed run replaces, and tells how
# many bytes the baseline writes.
(cd "$work/board" && "$fmweb" --out ../site)
site_bytes=$(cat "$work"/site/* | wc -c)
echo "board: FLEAMART.DAT $(stat -c %s "$work/board/FLEAMART.DAT") bytes;" \
     "site: $(ls "$work/site" | wc -l) files, $site_bytes bytes"

run_web() { bench_time "$work/board" "$fmweb" --out ../site; }
run_baseline() {
  bench_time "$work/board" sh -c \
    "cat FLEAMART.DAT >/dev/null && head -c $site_bytes /dev/zero >../base.out && sync ../base.out"
}

web=() base=() peaks=()
for round in $(seq "$rounds"); do
  rm -f "$work/base.out"
  bench_settle
  bench_pair "$round" run_web run_baseline
  web+=("$pair_ours") base+=("$pair_base") peaks+=("$pair_ours_kb")
  echo "round $round: fmweb $pair_ours s (peak $((pair_ours_kb / 1024)) MB), baseline $pair_base s"
done

w=$(median "${web[@]}") b=$(median "${base[@]}") peak=$(largest "${peaks[@]}")
printf 'median fmweb %.3f s, baseline %.3f s, ratio %s (target <= 2.0)\n' "$w" "$b" "$(ratio "$w" "$b")"
printf 'peak memory: %.1f MB (target < 32 MB)\n' "$(awk -v k="$peak" 'BEGIN {print k / 1024}')"
bench_result "fmweb, whole site of 32767 ads" "$w" "$b" 2.0 "$peak" 32 \
  "baseline: cat FLEAMART.DAT >/dev/null + write the site's bytes, synced"
