# Shared by the end-to-end scripts (sourced): the programs run in windows
# of a private tmux server, 80 x 25 terminals of their own, with the clock
# frozen by libfaketime; the checks print what they expected and what they
# saw. Every wait polls the screen with a time limit, so a slow machine
# only makes a run longer.
set -euo pipefail

: "${FM_BIN_DIR:?FM_BIN_DIR names the directory of the built programs}"
: "${FM_E2E_TOOLS:?FM_E2E_TOOLS names the directory of fmrecords and screen_colours}"
BIN=$FM_BIN_DIR
RECORDS=$FM_E2E_TOOLS/fmrecords
COLOURS=$FM_E2E_TOOLS/screen_colours
WAIT_SECONDS=${FM_E2E_WAIT_SECONDS:-40}

skip() {
  echo "SKIPPED: $*"
  exit 77
}

command -v tmux >/dev/null || skip "tmux is not installed"
FAKETIME_LIB=
for candidate in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
  [ -e "$candidate" ] && FAKETIME_LIB=$candidate && break
done
[ -n "$FAKETIME_LIB" ] || skip "libfaketime is not installed (Debian package faketime)"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/fm-e2e.XXXXXX")
SOCKET="fm-e2e-$$-$RANDOM"
PROGRAM_PATH=$PATH  # what the programs see; a script may put a stand-in first
unset TMUX
cat >"$WORK/tmux.conf" <<'EOF'
set -g default-terminal tmux-256color
set -g status off
set -s escape-time 0
set -s exit-empty off
EOF

tmux_() { tmux -L "$SOCKET" -f "$WORK/tmux.conf" "$@"; }

finish() {
  local status=$?
  tmux_ kill-server 2>/dev/null || true
  if [ "$status" -eq 0 ]; then
    rm -rf "$WORK"
  else
    echo "files of the failed run kept in $WORK" >&2
  fi
}
trap finish EXIT
# A stop from outside (a ctest time-out) still removes the tmux server.
trap 'exit 143' TERM INT HUP

# Prints the visible screens of every window, for a failure report.
show_windows() {
  local name
  for name in $(tmux_ list-sessions -F '#{session_name}' 2>/dev/null); do
    echo "----- screen of $name -----" >&2
    tmux_ capture-pane -p -t "$name" >&2 || true
  done
}

fail() {
  echo "FAILED: $*" >&2
  show_windows
  exit 1
}

# check DESCRIPTION EXPECTED ACTUAL
check() {
  if [ "$2" != "$3" ]; then
    printf 'FAILED: %s\n  expected: [%s]\n  actual:   [%s]\n' "$1" "$2" "$3" >&2
    show_windows
    exit 1
  fi
}

# run_at DATE COMMAND...: runs a command with the clock frozen at DATE
# ("1994-03-15 10:20:30", UTC). A frozen clock stops curses' timed waits
# (they are measured on the wall clock), so a program that pauses on a
# screen gets "@DATE" instead: a clock that starts at DATE and runs on.
run_at() {
  local when=$1
  shift
  env TZ=UTC LANG=C.UTF-8 "LD_PRELOAD=$FAKETIME_LIB" "FAKETIME=$when" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 "PATH=$PROGRAM_PATH" "$@"
}

# start NAME DIRECTORY DATE PROGRAM ARGUMENTS...: starts a program in a new
# 80 x 25 window named NAME, in DIRECTORY, with the clock at DATE (see
# run_at). A small shell runs it and notes its exit status, then sleeps so
# that the window keeps the program's last screen; tmux's own note of a
# dead pane comes late or not at all on a busy machine.
start() {
  local name=$1 dir=$2 when=$3
  shift 3
  local script=$WORK/$name.run
  {
    echo 'cd "$1" || exit 1'
    printf 'env '
    printf '%q ' TZ=UTC LANG=C.UTF-8 "LD_PRELOAD=$FAKETIME_LIB" "FAKETIME=$when" \
      FAKETIME_DONT_FAKE_MONOTONIC=1 "PATH=$PROGRAM_PATH" "$@"
    echo
    printf 'echo $? >%q && mv %q %q\n' "$WORK/$name.status.new" "$WORK/$name.status.new" \
      "$WORK/$name.status"
    echo 'exec sleep 100000'
  } >"$script"
  rm -f "$WORK/$name.status"
  tmux_ new-session -d -s "$name" -x 80 -y 25 "sh $(printf %q "$script") $(printf %q "$dir")"
}

# screen NAME: the visible screen, 25 lines.
screen() {
  tmux_ capture-pane -p -t "$1" | awk '{ print } END { for (i = NR; i < 25; i++) print "" }'
}

# row N: line N of the screen on standard input. Terminals keep no
# trailing blanks, so neither do rows.
row() { sed -n "${1}s/ *$//p"; }

has_ended() { [ -e "$WORK/$1.status" ]; }

# wait_for NAME TEXT [ROW]: waits until TEXT shows on the screen (on row
# ROW when given).
wait_for() {
  local name=$1 text=$2 row_number=${3:-} deadline=$((SECONDS + WAIT_SECONDS)) shown
  while :; do
    shown=$(screen "$name")
    [ -n "$row_number" ] && shown=$(row "$row_number" <<<"$shown")
    [[ $shown == *"${text%"${text##*[! ]}"}"* ]] && return 0
    has_ended "$name" && fail "$name ended while we waited for \"$text\"${row_number:+ on row $row_number}"
    [ "$SECONDS" -ge "$deadline" ] && fail "$name: no \"$text\"${row_number:+ on row $row_number} after ${WAIT_SECONDS}s"
    sleep 0.05
  done
}

# type_line NAME TEXT: types TEXT and Enter. type_keys NAME TEXT: only TEXT.
type_keys() { tmux_ send-keys -t "$1" -l "$2"; }
type_line() {
  [ -n "$2" ] && tmux_ send-keys -t "$1" -l "$2"
  tmux_ send-keys -t "$1" Enter
}

# wait_exit NAME: waits for the program to end and prints its exit status.
wait_exit() {
  local name=$1 deadline=$((SECONDS + WAIT_SECONDS))
  until has_ended "$name"; do
    [ "$SECONDS" -ge "$deadline" ] && fail "$name did not end within ${WAIT_SECONDS}s"
    sleep 0.05
  done
  cat "$WORK/$name.status"
}

# The programs leave their last screen on the terminal's normal screen
# when they end, every row in its place: the windows start empty, so it is
# the first 25 lines, counted through the history (a screen whose row 25 is
# in use scrolls up by one).
final_capture() {
  tmux_ capture-pane -p -S - -t "$1" "${@:2}" | sed -n '1,25p'
}

# final_screen NAME: the screen a program left when it ended, 25 lines.
final_screen() { final_capture "$1"; }

# colours NAME ROW COLUMN LENGTH: the colour pairs of a span of the visible
# screen ("15 on 1"); final_colours: the same on the final screen.
colours() { tmux_ capture-pane -p -e -N -t "$1" | "$COLOURS" "$2" "$3" "$4"; }
final_colours() { final_capture "$1" -e -N | "$COLOURS" "$2" "$3" "$4"; }

# check_colours NAME ROW COLUMN LENGTH EXPECTED: waits (as expect_row) until
# the span shows the EXPECTED colours.
check_colours() {
  local deadline=$((SECONDS + WAIT_SECONDS)) shown
  while :; do
    shown=$(colours "$1" "$2" "$3" "$4")
    [ "$shown" = "$5" ] && return 0
    [ "$SECONDS" -ge "$deadline" ] && check "$1: colours of row $2 from column $3 ($4 cells)" "$5" "$shown"
    sleep 0.05
  done
}
check_final_colours() {
  check "$1: final colours of row $2 from column $3 ($4 cells)" "$5" "$(final_colours "$1" "$2" "$3" "$4")"
}

# close NAME: removes the window of an ended program. The server stays
# (exit-empty off): a new window must not race a server that is going.
close() { tmux_ kill-session -t "$1"; }

# centred TEXT: the text padded with blanks in front as the programs
# centre it on a row (column 41 - (length + 1) div 2).
centred() {
  local text=$1
  text=$(printf "%*s%s" $((40 - (${#text} + 1) / 2)) "" "$text")
  printf "%s" "${text%"${text##*[! ]}"}"
}

# Shows a record dump line's field: field NAME < line.
field() { sed -n "s/.*|$1=\([^|]*\).*/\1/p"; }

# record_bytes FILE SIZE N: record N of a record file, one byte a line in
# hex (line k holds the byte at offset k - 1).
record_bytes() { dd if="$1" bs="$2" skip=$(($3 - 1)) count=1 status=none | od -An -v -tx1 -w1 | tr -d " "; }

# check_centred_colours NAME ROW TEXT EXPECTED: the colours of TEXT where
# the programs centre it on ROW.
check_centred_colours() {
  local text=$3
  check_colours "$1" "$2" $((41 - (${#text} + 1) / 2)) "${#text}" "$4"
}

# pick DUMP CONDITION [OUTPUT]: the lines of a record dump (fmrecords) for
# which the awk CONDITION holds, with the fields in f[] (f["deleted"],
# f["export"] ...; f["n"] is the record number); prints OUTPUT (an awk
# expression, the record number by default) for each. The awk variable
# `set` holds $PICK_SET, for tests such as index(set, " " f["category"] " ").
pick() {
  awk -F'|' -v set="${PICK_SET:-}" "
    { delete f; f[\"n\"] = \$1
      for (i = 2; i <= NF; i++) { e = index(\$i, \"=\"); f[substr(\$i, 1, e - 1)] = substr(\$i, e + 1) } }
    $2 { print ${3:-f[\"n\"]} }" "$1"
}

# count_lines TEXT: the number of non-empty lines.
count_lines() { grep -c . <<<"$1" || true; }

# changed_offsets FILE1 FILE2 SIZE: "record:offset" (both from 1 and 0)
# of every byte that differs between two record files of equal length.
changed_offsets() {
  cmp -l "$1" "$2" | awk -v size="$3" '{ o = $1 - 1; print int(o / size) + 1 ":" o % size }' || true
}

# at_columns COLUMN TEXT [COLUMN TEXT ...]: a screen row with each TEXT
# written from its COLUMN, trailing blanks removed.
at_columns() {
  local line
  printf -v line '%80s' ''
  while [ $# -ge 2 ]; do
    line=${line:0:$(($1 - 1))}$2${line:$(($1 - 1 + ${#2}))}
    shift 2
  done
  printf '%s' "${line%"${line##*[! ]}"}"
}

# outside ALLOWED CHANGED: the lines of CHANGED that ALLOWED does not hold.
outside() { grep -vxF -f <(printf '%s\n' "$1") <<<"$2" || true; }

# expect_row NAME N EXPECTED: waits until row N of the screen reads
# EXPECTED (no trailing blanks). A screen is drawn in pieces, so a check
# of one row after the wait for another could see it unfinished.
expect_row() {
  local deadline=$((SECONDS + WAIT_SECONDS)) shown
  while :; do
    shown=$(screen "$1" | row "$2")
    [ "$shown" = "$3" ] && return 0
    [ "$SECONDS" -ge "$deadline" ] && check "$1: row $2" "$3" "$shown"
    sleep 0.05
  done
}

# expect_rows NAME FIRST LAST EXPECTED: the same for rows FIRST to LAST.
expect_rows() {
  local deadline=$((SECONDS + WAIT_SECONDS)) shown
  while :; do
    shown=$(screen "$1" | sed -n "$2,$3p" | sed 's/ *$//')
    [ "$shown" = "$4" ] && return 0
    [ "$SECONDS" -ge "$deadline" ] && check "$1: rows $2 to $3" "$4" "$shown"
    sleep 0.05
  done
}
