#!/usr/bin/env bash
# FMADMIN's purge and re-index on a full board of 32,767 ads (about 85 MB)
# and 32,767 messages (about 44 MB), against a baseline that copies both
# data files with cp and syncs the copies: side by side, several rounds,
# medians compared.
#   purge   (fmadmin FLEAMART.CFG /EVENT, headless)   target <= 1.5 x baseline
#   re-index (menu choice 8 then 9, headless)         target <= 1.0 x baseline
#   peak memory of either                             target < 16 MB
# Then the purge once more on a real terminal (tmux, 80 x 25): the bytes
# that reach the terminal must stay under 1 MB, the time within target.
# Runs on its own; bench/run runs it with the others.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$bench_root"
rounds=${ROUNDS:-5}

bench_setup fmadmin fmsample
fmadmin=$(realpath "$BUILD/bin/fmadmin")

work=$(mktemp -d)
trap 'tmux -L "fmbench-$$" kill-server 2>/dev/null || true
      rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/fmbench-$$"; rm -rf "$work"' EXIT
"$BUILD/bin/fmsample" "$work/board" --ads 32767 --messages 32767 --prepaid 200 \
  --seed 7 >/dev/null
echo "board: FLEAMART.DAT $(stat -c %s "$work/board/FLEAMART.DAT") bytes," \
     "FMMSG.DAT $(stat -c %s "$work/board/FMMSG.DAT") bytes"

# Copies of the board for the timed runs, made and settled on disk before
# anything is timed: deleting and writing hundreds of megabytes leaves the
# disk busy for a while, which would weigh on whichever run comes next.
prepare() {
  rm -rf "$work/copies"
  sync
  mkdir "$work/copies"
  for name in "$@"; do cp -r "$work/board" "$work/copies/$name"; done
  bench_settle
}

run_baseline() {
  bench_time "$work/copies/base" sh -c \
    'cp FLEAMART.DAT FLEAMART.CPY && cp FMMSG.DAT FMMSG.CPY && sync FLEAMART.CPY FMMSG.CPY'
}
run_purge() { BENCH_STDOUT="$work/purge.out" bench_time "$work/copies/ours" "$fmadmin" FLEAMART.CFG /EVENT; }
run_reindex() {
  printf '8\n9\n' >"$work/reindex.keys"
  BENCH_STDIN="$work/reindex.keys" bench_time "$work/copies/ours" "$fmadmin" FLEAMART.CFG
}

purge=() purge_base=() purge_peaks=() reindex=() reindex_base=() reindex_peaks=()
for round in $(seq "$rounds"); do
  prepare ours base
  bench_pair "$round" run_purge run_baseline
  purge+=("$pair_ours") purge_base+=("$pair_base") purge_peaks+=("$pair_ours_kb")
  echo "round $round: purge $pair_ours s (peak $((pair_ours_kb / 1024)) MB), baseline $pair_base s"
  purged_size=$(stat -c %s "$work/copies/ours/FLEAMART.DAT")

  prepare ours base
  bench_pair "$round" run_reindex run_baseline
  reindex+=("$pair_ours") reindex_base+=("$pair_base") reindex_peaks+=("$pair_ours_kb")
  echo "round $round: re-index $pair_ours s (peak $((pair_ours_kb / 1024)) MB), baseline $pair_base s"
done
echo "purge screen (headless):"
grep -E 'Record:|Msg In:' "$work/purge.out" | sed 's/^ */  /' || true
echo "after the purge: FLEAMART.DAT $purged_size bytes"

# The purge on a real terminal: script(1) inside an 80 x 25 tmux pane keeps
# every byte the program writes to its terminal.
# A tmux server of its own (socket fmbench-PID), stopped at the end; the
# time and peak memory are taken inside the pane, around fmadmin alone.
# The byte count includes script(1)'s own header and footer lines (about
# 300 bytes).
socket=fmbench-$$
cat >"$work/tty-run.sh" <<SCRIPT
start=\$EPOCHREALTIME
/usr/bin/time -f '%M' -o '$work/tty.memory' '$fmadmin' FLEAMART.CFG /EVENT
end=\$EPOCHREALTIME
awk -v s="\$start" -v e="\$end" -v k="\$(cat '$work/tty.memory')" \
  'BEGIN {printf "%.6f %d\\n", e - s, k}' >'$work/tty.time'
SCRIPT
run_tty() {
  rm -f "$work/typescript" "$work/tty.time"
  local session=purge-$round
  tmux -L "$socket" new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/copies/ours' && TERM=xterm-256color script -qefc 'bash $work/tty-run.sh' \
       '$work/typescript' >/dev/null; tmux -L '$socket' wait-for -S $session-done"
  tmux -L "$socket" wait-for "$session-done"
  tmux -L "$socket" kill-session -t "$session" 2>/dev/null || true
  cat "$work/tty.time"
}
tty=() tty_base=() tty_peaks=() tty_bytes=0
for round in $(seq "$rounds"); do
  prepare ours base
  bench_pair "$round" run_tty run_baseline
  seconds=$pair_ours base_seconds=$pair_base
  tty+=("$seconds") tty_base+=("$base_seconds") tty_peaks+=("$pair_ours_kb")
  if ! grep -q 'Msg In:' "$work/typescript"; then
    echo "purge on a terminal: no purge screen reached the terminal:" >&2
    cat -v "$work/typescript" | head -c 2000 >&2
    exit 1
  fi
  bytes=$(stat -c %s "$work/typescript")
  tty_bytes=$(( bytes > tty_bytes ? bytes : tty_bytes ))
  echo "round $round: purge on a terminal $seconds s, baseline $base_seconds s," \
       "$bytes bytes written to the terminal"
done

p=$(median "${purge[@]}") pb=$(median "${purge_base[@]}")
r=$(median "${reindex[@]}") rb=$(median "${reindex_base[@]}")
t=$(median "${tty[@]}") tb=$(median "${tty_base[@]}")
peak=$(largest "${purge_peaks[@]}" "${reindex_peaks[@]}" "${tty_peaks[@]}")
printf 'median purge    %.2f s, baseline %.2f s, ratio %s (target <= 1.5)\n' "$p" "$pb" "$(ratio "$p" "$pb")"
printf 'median re-index %.2f s, baseline %.2f s, ratio %s (target <= 1.0)\n' "$r" "$rb" "$(ratio "$r" "$rb")"
printf 'median purge on a terminal %.2f s, baseline %.2f s, ratio %s (target <= 1.5)\n' "$t" "$tb" "$(ratio "$t" "$tb")"
printf 'bytes written to the terminal: at most %d (%.3f MB, target < 1 MB)\n' "$tty_bytes" "$(awk -v b="$tty_bytes" 'BEGIN {print b / 1048576}')"
printf 'peak memory: %.1f MB (target < 16 MB)\n' "$(awk -v k="$peak" 'BEGIN {print k / 1024}')"

bench_result "purge (/EVENT, headless)" "$p" "$pb" 1.5 "$(largest "${purge_peaks[@]}")" 16 "baseline: cp both data files + sync"
bench_result "re-index (menu 8, 9)" "$r" "$rb" 1.0 "$(largest "${reindex_peaks[@]}")" 16 "baseline: cp both data files + sync"
bench_result "purge on a pty (tmux 80x25)" "$t" "$tb" 1.5 "$(largest "${tty_peaks[@]}")" 16 \
  "terminal bytes: at most $tty_bytes (limit 1048576)" "$tty_bytes"
