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
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-bench}
rounds=${ROUNDS:-5}

bash tools/install-deps time tmux bsdutils cmake ninja-build g++ libncurses-dev
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFM_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target fmadmin fmsample >/dev/null
fmadmin=$(realpath "$build/bin/fmadmin")

work=$(mktemp -d)
session=none
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT
"$build/bin/fmsample" "$work/board" --ads 32767 --messages 32767 --prepaid 200 \
  --seed 7 >/dev/null
echo "board: FLEAMART.DAT $(stat -c %s "$work/board/FLEAMART.DAT") bytes," \
     "FMMSG.DAT $(stat -c %s "$work/board/FMMSG.DAT") bytes"

# Copies of the board for the timed runs, made and settled on disk before
# anything is timed: deleting and writing hundreds of megabytes leaves the
# disk busy for a while, which would weigh on whichever run comes next.
prepare() {
  rm -rf "$work/copies"
  sync
  sleep 1
  mkdir "$work/copies"
  for name in "$@"; do cp -r "$work/board" "$work/copies/$name"; done
  sync
  sleep "${SETTLE:-2}"
}

run_baseline() {
  (cd "$work/copies/$1" && /usr/bin/time -f '%e %M' -o "$work/time" sh -c \
     'cp FLEAMART.DAT FLEAMART.CPY && cp FMMSG.DAT FMMSG.CPY && sync FLEAMART.CPY FMMSG.CPY')
  read -r seconds _ <"$work/time"
  echo "$seconds"
}

run_purge() {
  (cd "$work/copies/$1" && /usr/bin/time -f '%e %M' -o "$work/time" \
     "$fmadmin" FLEAMART.CFG /EVENT </dev/null >"$work/purge.out")
  cat "$work/time"
}

run_reindex() {
  (cd "$work/copies/$1" && /usr/bin/time -f '%e %M' -o "$work/time" \
     "$fmadmin" FLEAMART.CFG <<<$'8\n9' >/dev/null)
  cat "$work/time"
}

peak=0
note_peak() { peak=$(( $1 > peak ? $1 : peak )); }

# Each round runs ours and the baseline on copies of their own, taking turns
# at going first.
purge=() purge_base=() reindex=() reindex_base=()
for round in $(seq "$rounds"); do
  prepare ours base
  if (( round % 2 )); then
    read -r seconds kilobytes < <(run_purge ours); base_seconds=$(run_baseline base)
  else
    base_seconds=$(run_baseline base); read -r seconds kilobytes < <(run_purge ours)
  fi
  purge+=("$seconds") purge_base+=("$base_seconds"); note_peak "$kilobytes"
  echo "round $round: purge $seconds s (peak $((kilobytes / 1024)) MB), baseline $base_seconds s"
  purged_size=$(stat -c %s "$work/copies/ours/FLEAMART.DAT")

  prepare ours base
  if (( round % 2 )); then
    read -r seconds kilobytes < <(run_reindex ours); base_seconds=$(run_baseline base)
  else
    base_seconds=$(run_baseline base); read -r seconds kilobytes < <(run_reindex ours)
  fi
  reindex+=("$seconds") reindex_base+=("$base_seconds"); note_peak "$kilobytes"
  echo "round $round: re-index $seconds s (peak $((kilobytes / 1024)) MB), baseline $base_seconds s"
done
echo "purge screen (headless):"
grep -E 'Record:|Msg In:' "$work/purge.out" | sed 's/^ */  /'
echo "after the purge: FLEAMART.DAT $purged_size bytes"

# The purge on a real terminal: script(1) inside an 80 x 25 tmux pane keeps
# every byte the program writes to its terminal.
tty=() tty_base=() tty_bytes=0
for round in $(seq "$rounds"); do
  prepare tty base
  rm -f "$work/typescript"
  if (( round % 2 == 0 )); then tty_base+=("$(run_baseline base)"); fi
  session=fmbench$$-$round
  tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/copies/tty' && TERM=xterm-256color script -qefc \
       \"/usr/bin/time -f '%e %M' -o '$work/tty.time' '$fmadmin' FLEAMART.CFG /EVENT\" \
       '$work/typescript' >/dev/null; tmux wait-for -S $session-done"
  tmux wait-for "$session-done"
  tmux kill-session -t "$session" 2>/dev/null || true
  if (( round % 2 )); then tty_base+=("$(run_baseline base)"); fi
  read -r seconds kilobytes <"$work/tty.time"
  tty+=("$seconds"); note_peak "$kilobytes"
  bytes=$(stat -c %s "$work/typescript")
  tty_bytes=$(( bytes > tty_bytes ? bytes : tty_bytes ))
  echo "round $round: purge on a terminal $seconds s, baseline ${tty_base[-1]} s," \
       "$bytes bytes written to the terminal"
done

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
awk -v p="$(median "${purge[@]}")" -v pb="$(median "${purge_base[@]}")" \
    -v r="$(median "${reindex[@]}")" -v rb="$(median "${reindex_base[@]}")" \
    -v t="$(median "${tty[@]}")" -v tb="$(median "${tty_base[@]}")" \
    -v bytes="$tty_bytes" -v peak="$peak" 'BEGIN {
  printf "median purge    %.2f s, baseline %.2f s, ratio %.2f (target <= 1.5)\n", p, pb, (pb > 0 ? p / pb : 0)
  printf "median re-index %.2f s, baseline %.2f s, ratio %.2f (target <= 1.0)\n", r, rb, (rb > 0 ? r / rb : 0)
  printf "median purge on a terminal %.2f s, baseline %.2f s, ratio %.2f (target <= 1.5)\n", t, tb, (tb > 0 ? t / tb : 0)
  printf "bytes written to the terminal: at most %d (%.3f MB, target < 1 MB)\n", bytes, bytes / 1048576
  printf "peak memory: %.1f MB (target < 16 MB)\n", peak / 1024
}'
