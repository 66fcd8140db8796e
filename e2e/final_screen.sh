#!/usr/bin/env bash
# What stays on an 80 x 25 terminal after a program ends: every row in its
# place, nothing printed below the last row in use, and the shell's prompt
# right under it. Only a screen whose row 25 is in use scrolls, by one.
source "$(dirname "$0")/lib.sh"

: "${FM_CONSOLE_PROBE:?FM_CONSOLE_PROBE names the console probe program}"
NIGHT='1994-03-16 02:45:00'
BOARD=$WORK/board
"$BIN/fmsample" "$BOARD" --today 03-15-1994 --seed 1 --ads 40 --messages 10 --prepaid 4 >/dev/null

# prompt_row NAME: the row the cursor is on once the program has ended
# (the shell's prompt would start there), counted from 1.
prompt_row() { tmux_ display -p -t "$1" '#{e|+:#{cursor_y},1}'; }
history_size() { tmux_ display -p -t "$1" '#{history_size}'; }

# The purge with no keyboard, on a copy of the board: the same screen.
cp -r "$BOARD" "$WORK/copy"
headless=$(cd "$WORK/copy" && run_at "$NIGHT" "$BIN/fmadmin" FLEAMART.CFG /EVENT </dev/null |
  sed -n '1,25p' | sed 's/ *$//')
headless_rows=$(grep -n . <<<"$headless" | tail -1 | cut -d: -f1)
start purge "$BOARD" "$NIGHT" "$BIN/fmadmin" FLEAMART.CFG /EVENT
check "purge: exit status" 0 "$(wait_exit purge)"
check "purge: no row pushed into the history" 0 "$(history_size purge)"
check "purge: the rows as the headless run prints them" "$headless" \
  "$(final_screen purge | sed 's/ *$//' | awk '{ print } END { for (i = NR; i < 25; i++) print "" }')"
check "purge: the prompt right under the last row" $((headless_rows + 1)) "$(prompt_row purge)"
close purge

# A screen that ends on row 5, the cursor on row 6: the prompt on row 7.
start key "$WORK" "$NIGHT" "$FM_CONSOLE_PROBE" key
wait_for key "Waiting" 5
type_keys key "x"
check "probe key: exit status" 0 "$(wait_exit key)"
check "probe key: title in place" "$(centred " Console Probe ")" "$(final_screen key | row 1)"
check "probe key: last row" "Key: x" "$(final_screen key | row 6)"
check "probe key: prompt row" 7 "$(prompt_row key)"
check "probe key: history" 0 "$(history_size key)"
close key

# Row 25 in use: the only case that scrolls, by one row.
start bottom "$WORK" "$NIGHT" "$FM_CONSOLE_PROBE" bottom
check "probe bottom: exit status" 0 "$(wait_exit bottom)"
check "probe bottom: scrolled by one" 1 "$(history_size bottom)"
check "probe bottom: title kept in the history" "$(centred " Console Probe ")" "$(final_screen bottom | row 1)"
check "probe bottom: row 25" "Bottom row" "$(final_screen bottom | row 25)"
check "probe bottom: prompt row" 25 "$(prompt_row bottom)"
close bottom
echo "final screen: ok"
