#!/usr/bin/env bash
# The sysop creates a configuration file for a GT-Power board with FMADMIN's
# editor (menu choice 4): a value too long for its field is refused, line 1
# naming GTUSER.BBS brings in lines 5 and 6, and the saved file has 22
# lines that the editor reads back and FMSWAP takes its export name from.
source "$(dirname "$0")/lib.sh"

NOW='1994-03-15 10:20:30'
RUNNING='@1994-03-15 10:20:30'  # the length message pauses 3 seconds
board=$WORK/board
"$BIN/fmsample" "$board" --today 03-15-1994 --ads 12 --messages 4 --prepaid 2 >/dev/null
rm -f "$board"/*.AXP "$board"/*.MXP "$board/FMEXPORT.CAT"

start admin "$board" "$RUNNING" "$BIN/fmadmin" FLEAMART.CFG
wait_for admin "Your Choice:" 14
type_line admin 4
wait_for admin "Configuration File Name: " 5
type_line admin gtboard.cfg
wait_for admin "(C)ontinue    (Q)uit    (R)estart" 9
expect_row admin 7 "$(centred " Configuration File Not Found!     Creating New One! ")"
check_centred_colours admin 7 " Configuration File Not Found!     Creating New One! " "4 on 0"
type_line admin c

# The editing screen of a new file: the defaults, the GT lines without values.
wait_for admin "Change (#)   (Q)uit   (S)ave:" 23
expect_row admin 1 " 1 System File            : C:\\BBS\\DOOR.SYS"
expect_row admin 5 " 5 GT Comm Port Number    :"
expect_row admin 7 ""
expect_row admin 17 "17 FMSWAP EXPORT File Name: FLEAMART"
expect_row admin 25 "$(centred " Configuration FileName: GTBOARD.CFG")"
check_colours admin 1 1 2 "15 on 0"
check_colours admin 1 3 25 "13 on 0"
check_colours admin 1 29 15 "14 on 0"
check_colours admin 23 1 30 "0 on 7"
check_centred_colours admin 25 " Configuration FileName: GTBOARD.CFG" "10 on 0"

# Line 5 is not offered while line 1 names no GTUSER.BBS: the 1 typed
# next is taken as a field number (the help of line 1 shows), not as a
# value for line 5.
type_line admin 5

# Line 1: 46 characters are one too many.
type_line admin 1
wait_for admin "Enter New Data: " 23
squares=$(printf '■%.0s' $(seq 45))
expect_row admin 23 "Enter New Data: $squares"
expect_row admin 24 "$(centred " Drive\\Path\\Filename of System File (Door.Sys, PCBoard.Sys, etc.) ")"
check_centred_colours admin 24 " Drive\\Path\\Filename of System File (Door.Sys, PCBoard.Sys, etc.) " "15 on 4"
check_colours admin 1 29 15 "0 on 3"
type_line admin "C:\\GT-POWER\\BOARDS\\NORTHSIDE\\DATA\\GTUSER.BBS.X"
wait_for admin "ENTRY LENGTH TOO LONG" 24
expect_row admin 24 "$(centred " ENTRY LENGTH TOO LONG !  -  Max = 45 Characters ")"
check_centred_colours admin 24 " ENTRY LENGTH TOO LONG !  -  Max = 45 Characters " "1 on 7"
check_colours admin 24 1 15 "15 on 4"
# After the pause the entry step asks again.
wait_for admin "Drive\\Path\\Filename of System File" 24
type_line admin 'C:\GT\GTUSER.BBS'
wait_for admin "Change (#)   (Q)uit   (S)ave:" 23
expect_row admin 1 " 1 System File            : C:\\GT\\GTUSER.BBS"
expect_row admin 5 " 5 GT Comm Port Number    : 1"
expect_row admin 6 " 6 GT Node Number         : 1"

# Lines 5, 6 and 2; an empty entry keeps line 3.
for change in "5 2" "6 3" "2 Northside GT"; do
  type_line admin "${change%% *}"
  wait_for admin "Enter New Data: " 23
  type_line admin "${change#* }"
  wait_for admin "Change (#)   (Q)uit   (S)ave:" 23
done
type_line admin 3
wait_for admin "Enter New Data: " 23
type_line admin ""
wait_for admin "Change (#)   (Q)uit   (S)ave:" 23
expect_row admin 2 " 2 BBS Name               : Northside GT"
expect_row admin 3 " 3 Sysop's First Name     : Jo"
expect_row admin 5 " 5 GT Comm Port Number    : 2"
expect_row admin 6 " 6 GT Node Number         : 3"

type_line admin s
wait_for admin "Create Another Configuration File? <Y/n>" 21
check_centred_colours admin 21 "Create Another Configuration File? <Y/n> " "0 on 7"
type_line admin n
wait_for admin "Your Choice:" 14
type_line admin 9
check "fmadmin exit status" 0 "$(wait_exit admin)"
close admin

printf -v expected '%s\r\n' 'C:\GT\GTUSER.BBS' 'Northside GT' Jo Hartwell 2 3 '' 2 NONE Y N \
  0 0 0 0 '' FLEAMART WELCOME GOODBYE ' ' SYSOP Y
check "GTBOARD.CFG" "${expected}x" "$(cat "$board/GTBOARD.CFG"; printf x)"
check "GTBOARD.CFG line count" 22 "$(wc -l <"$board/GTBOARD.CFG")"

# Read back by the editor: the 22 lines land on their own rows.
start again "$board" "$NOW" "$BIN/fmadmin" FLEAMART.CFG
wait_for again "Your Choice:" 14
type_line again 4
wait_for again "Configuration File Name: " 5
type_line again GTBOARD.CFG
wait_for again "Change (#)   (Q)uit   (S)ave:" 23
expect_row again 5 " 5 GT Comm Port Number    : 2"
expect_row again 6 " 6 GT Node Number         : 3"
expect_row again 17 "17 FMSWAP EXPORT File Name: FLEAMART"
expect_row again 22 "22 Allow Downloading <Y/N>: Y"
type_line again q
wait_for again "Your Choice:" 14
type_line again 9
check "fmadmin exit status (second run)" 0 "$(wait_exit again)"

# FMSWAP finds line 17 behind the GT lines: the export base is FLEAMA.
(cd "$board" && run_at "$NOW" "$BIN/fmswap" EXPORT GTBOARD.CFG </dev/null >swap.out 2>&1) ||
  fail "fmswap EXPORT GTBOARD.CFG: exit status $?"
[ -s "$board/FLEAMA56.AXP" ] || fail "no FLEAMA56.AXP after the export: $(ls "$board")"
echo "config_editor: passed"
