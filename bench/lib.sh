# Shared by the benchmark scripts of bench/ (sourced, not run).
#
# Every timed pair follows the same rules: the copies both runs work on are
# made first and settled on disk (sync, then a pause, so the writeback of
# one run does not weigh on the next); ours and the baseline take turns at
# going first; several rounds; medians compared.
#
# When BENCH_RESULTS names a file, each script appends its figures there as
# tab-separated rows (see bench_result); bench/run turns them into one table.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${BUILD:-build-bench}

# bench_setup TARGET...: the Debian packages, a RelWithDebInfo build of its
# own in $BUILD, and the targets built. bench/run builds everything once and
# sets BENCH_BUILT=1.
bench_setup() {
  [ "${BENCH_BUILT:-0}" = 1 ] && return 0
  bash "$bench_root/tools/install-deps" time tmux bsdutils cmake ninja-build g++ libncurses-dev
  if [ ! -f "$bench_root/$BUILD/build.ninja" ]; then
    cmake -S "$bench_root" -B "$bench_root/$BUILD" -G Ninja \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFM_TESTS=OFF >/dev/null
  fi
  cmake --build "$bench_root/$BUILD" -j2 --target "$@" >/dev/null
}

# bench_settle: everything written so far on disk, the disk given time to
# finish, before a timed pair.
bench_settle() {
  sync
  sleep "${SETTLE:-2}"
}

# bench_time DIR COMMAND...: runs COMMAND in DIR (standard input from
# /dev/null unless BENCH_STDIN names a file, standard output discarded unless
# BENCH_STDOUT names a file) and prints
# "seconds kilobytes": wall time to the microsecond and peak resident memory
# (GNU time's %M, the largest process of the command).
bench_time() {
  local dir=$1
  shift
  local memory start end
  memory=$(mktemp)
  start=$EPOCHREALTIME
  (cd "$dir" && /usr/bin/time -f '%M' -o "$memory" "$@" <"${BENCH_STDIN:-/dev/null}" >"${BENCH_STDOUT:-/dev/null}")
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" -v k="$(tail -1 "$memory")" 'BEGIN {printf "%.6f %d\n", e - s, k}'
  rm -f "$memory"
}

# bench_pair ROUND OURS BASE: runs the two functions OURS and BASE (each
# prints "seconds kilobytes"), ours first in odd rounds, the baseline first
# in even ones; sets pair_ours, pair_ours_kb, pair_base, pair_base_kb.
bench_pair() {
  local round=$1 ours=$2 base=$3
  if (( round % 2 )); then
    read -r pair_ours pair_ours_kb < <("$ours")
    read -r pair_base pair_base_kb < <("$base")
  else
    read -r pair_base pair_base_kb < <("$base")
    read -r pair_ours pair_ours_kb < <("$ours")
  fi
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
largest() { printf '%s\n' "$@" | sort -g | tail -1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }

# bench_result OPERATION OURS_S BASE_S RATIO_TARGET PEAK_KB MEMORY_TARGET_MB NOTE [TTY_BYTES]
# RATIO_TARGET: the largest ratio allowed; BASE_S: the baseline's median, or
# for a scaling row the smaller case's time; TTY_BYTES: for the terminal row,
# the most bytes one purge wrote to the terminal (limit 1 MB).
bench_result() {
  [ -n "${BENCH_RESULTS:-}" ] || return 0
  local IFS=$'\t'
  printf '%s\n' "$*" >>"$BENCH_RESULTS"
}
