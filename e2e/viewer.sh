#!/usr/bin/env bash
# A caller reads a packet with FMVIEWER: replies to two ads (word wrap, a
# change and a deletion in the line editor), saves both into one reply
# file, passes over some ads and prints two (one with a remainder, one
# with control bytes in its text) on a stand-in printer; a second run
# finds the reply file and leaves it.
source "$(dirname "$0")/lib.sh"

[ -e /dev/lp0 ] && skip "/dev/lp0 exists: printing would go to that device, not to the stand-in"

# 00:00:10, first name of the run: 0 + 10 + 705 + 1 = 716 = hex 2CC.
NOW='1994-03-15 00:00:10'
"$BIN/fmsample" "$WORK/sample" --today 03-15-1994 --ads 3 --messages 1 --prepaid 1 >/dev/null
caller_dir=$WORK/caller
mkdir "$caller_dir"
cp "$WORK/sample/READER/ADS0421" "$caller_dir/"
packet=$caller_dir/ADS0421
check "ads in the packet" 14 $(($(wc -l <"$packet") / 40))

# The printer layer sends to the `lp` found on PATH when there is no
# /dev/lp0: the stand-in keeps what it is given.
mkdir "$WORK/stand-in"
cat >"$WORK/stand-in/lp" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$WORK/lp.args"
cat >>"$WORK/printed"
EOF
chmod +x "$WORK/stand-in/lp"
PROGRAM_PATH=$WORK/stand-in:$PATH

# packet_line BLOCK N: line N of ad block BLOCK, without its line end.
packet_line() { sed -n "$((($1 - 1) * 40 + $2))p" "$packet" | sed 's/\r$//'; }
caller_of() { packet_line "$1" 4 | cut -c15- | sed 's/ *$//'; }
item_of() { packet_line "$1" 6 | cut -c15- | sed 's/ *$//'; }
# has_remainder BLOCK: text beyond the ad's 10th line.
has_remainder() {
  local n
  for n in $(seq 20 39); do [ "$(packet_line "$1" "$n")" = "$(printf '%75s' '')" ] || return 0; done
  return 1
}
# The ads this caller meets: 1 without a remainder, 2 with one, 13 with
# escape sequences on its first page and no remainder, 14 with a remainder.
escape_line=
for n in $(seq 19 -1 10); do [[ $(packet_line 13 "$n") == *$'\x1b'* ]] && escape_line=$n; done
{ ! has_remainder 1 && has_remainder 2 && ! has_remainder 13 && has_remainder 14 &&
  [ -n "$escape_line" ]; } || fail "the sample packet no longer has the ads this test reads"

start viewer "$caller_dir" "$NOW" "$BIN/fmviewer"

# ---- Ad 1 (no remainder): the second prompt at once.
wait_for viewer "Caller Name : $(caller_of 1)" 7
wait_for viewer "(R)eply   (Q)uit to DOS   (N)ext Ad   (P)rint Ad   (A)gain" 25
expect_row viewer 1 "$(centred " HALCYON DOOR SOFTWARE's   Swapmarket Ads Offline Reader     v3.0   04/21/93 ")"
expect_row viewer 9 "Item        : $(item_of 1)"
expect_row viewer 12 "$(printf '_%.0s' $(seq 79))"
expect_row viewer 18 "$(packet_line 1 15 | iconv -f CP437 -t UTF-8 | sed 's/ *$//')"
check_centred_colours viewer 1 " HALCYON DOOR SOFTWARE's   Swapmarket Ads Offline Reader     v3.0   04/21/93 " "15 on 1"
check_colours viewer 7 1 14 "13 on 0"
check_colours viewer 7 15 25 "14 on 0"
check_colours viewer 12 1 79 "10 on 0"
check_colours viewer 13 1 75 "11 on 0"
check_centred_colours viewer 25 " (R)eply   (Q)uit to DOS   (N)ext Ad   (P)rint Ad   (A)gain " "14 on 1"

# Reply 1: 83 characters wrap at the blank before "Saturday" (the blank
# at 76 lies beyond 74); the rest stays on the next row to be continued.
caller=$(caller_of 1)
type_line viewer r
wait_for viewer "To: $(caller_of 1)" 1
expect_row viewer 1 "$(at_columns 1 "To: $(caller_of 1)" 29 "Subj: $(item_of 1)")"
expect_row viewer 2 "$(printf -- '-%.0s' $(seq 79))"
check_colours viewer 1 1 4 "13 on 0"
check_colours viewer 1 5 ${#caller} "15 on 0"
check_colours viewer 2 1 79 "4 on 0"
type_line viewer "Hello Bernie, is the 16 ft boat still for sale? I could come by on Saturday morning"
wait_for viewer "Saturday morning" 4
expect_row viewer 3 "    Hello Bernie, is the 16 ft boat still for sale? I could come by on"
expect_row viewer 4 "    Saturday morning"
check_colours viewer 3 5 66 "11 on 0"
type_line viewer " with cash."
wait_for viewer "Saturday morning with cash." 4
type_line viewer ""
type_line viewer ""
wait_for viewer "(S)ave    (A)bort    (E)dit" 20
check_centred_colours viewer 20 "(S)ave    (A)bort    (E)dit  " "15 on 1"
type_keys viewer e
wait_for viewer "(E)dit a Line   (D)elete a Line   (A)bort" 20
expect_row viewer 3 " 1> Hello Bernie, is the 16 ft boat still for sale? I could come by on"
expect_row viewer 17 "15>"
check_colours viewer 3 1 2 "12 on 0"
check_colours viewer 3 3 2 "15 on 0"
type_line viewer e
wait_for viewer "Enter line number to Edit:" 20
type_line viewer 1
wait_for viewer "Enter string to CHANGE:" 20
type_line viewer "16 ft boat"
wait_for viewer "Enter NEW string:" 21
type_line viewer "bass boat"
wait_for viewer "(S)ave    (A)bort    (E)dit" 20
expect_row viewer 3 " 1> Hello Bernie, is the bass boat still for sale? I could come by on"
type_keys viewer s

# ---- Ad 2 (a remainder): the continuation page, then reply 2.
wait_for viewer "Caller Name : $(caller_of 2)" 7
wait_for viewer "(ENTER) Remainder of Ad  (R)eply   (N)ext Ad   (P)rint Ad   (Q)uit" 25
type_line viewer ""
wait_for viewer "Message Continued" 2
expect_row viewer 1 "Item        : $(item_of 2)"
expect_row viewer 2 "$(at_columns 1 "Caller Name : $(caller_of 2)" 60 " Message Continued ")"
expect_row viewer 4 "$(packet_line 2 20 | sed 's/ *$//')"
check_colours viewer 2 60 19 "15 on 5"
wait_for viewer "(R)eply   (Q)uit to DOS   (N)ext Ad   (P)rint Ad   (A)gain" 25
type_line viewer R
wait_for viewer "To: $(caller_of 2)" 1
# 200 characters, twenty nine-letter words each with its blank: two lines
# of seven words are stored at once, six words are carried.
sentence="Wonderful machines, certainly something important "
words=($sentence$sentence$sentence$sentence)
type_line viewer "$sentence$sentence$sentence$sentence"
wait_for viewer "${words[*]:14:6}" 5
type_line viewer "Is the remote included?"
wait_for viewer "included?" 6
expect_row viewer 3 "    ${words[*]:0:7}"
expect_row viewer 4 "    ${words[*]:7:7}"
expect_row viewer 5 "    ${words[*]:14:6} Is the remote"
expect_row viewer 6 "    included?"
# ENTER stores the carried word as line 4; two empty lines end the entry.
type_line viewer ""
type_line viewer ""
type_line viewer ""
wait_for viewer "(S)ave    (A)bort    (E)dit" 20
type_keys viewer E
wait_for viewer "(E)dit a Line   (D)elete a Line   (A)bort" 20
type_line viewer d
wait_for viewer "Enter a line number to delete:" 20
type_line viewer 2
wait_for viewer "(S)ave    (A)bort    (E)dit" 20
expect_row viewer 4 " 2> ${words[*]:14:6} Is the remote"
expect_row viewer 5 " 3> included?"
type_keys viewer S

# ---- Ads 3 to 12: passed over.
for block in $(seq 3 12); do
  wait_for viewer "Caller Name : $(caller_of "$block")" 7
  wait_for viewer "(P)rint Ad" 25
  type_line viewer n
done

# ---- Ad 13 (escape sequences and other control bytes in its text, no
# remainder): shown without effect on the screen, printed as blanks.
wait_for viewer "Caller Name : $(caller_of 13)" 7
wait_for viewer "(R)eply   (Q)uit to DOS   (N)ext Ad   (P)rint Ad   (A)gain" 25
expect_row viewer 1 "$(centred " HALCYON DOOR SOFTWARE's   Swapmarket Ads Offline Reader     v3.0   04/21/93 ")"
# An SGR sequence in the text would have coloured part of its row.
check_colours viewer $((escape_line + 3)) 1 75 "11 on 0"
type_line viewer p

# ---- Ad 14 (a remainder): printed from the first prompt.
wait_for viewer "Caller Name : $(caller_of 14)" 7
wait_for viewer "(ENTER) Remainder of Ad" 25
type_line viewer P
check "fmviewer exit status" 0 "$(wait_exit viewer)"
s=$(final_screen viewer)
check "final screen" "$(centred " All Swapmarket Ads Have Been Processed ")" "$(row 12 <<<"$s")"
check_final_colours viewer 12 21 40 "15 on 4"
close viewer

# ---- The reply file: two replies of 18 lines.
[ -f "$caller_dir/FM2CC.REP" ] || fail "no FM2CC.REP: $(ls "$caller_dir")"
blank=$(printf '%75s' '')
expected=(MSG+++++ "$(packet_line 1 4 | cut -c15-)" "$(packet_line 1 6 | cut -c15-)"
  "Hello Bernie, is the bass boat still for sale? I could come by on" "Saturday morning with cash.")
for k in $(seq 3 15); do expected+=("$blank"); done
expected+=(MSG+++++ "$(packet_line 2 4 | cut -c15-)" "$(packet_line 2 6 | cut -c15-)"
  "${words[*]:0:7}" "${words[*]:14:6} Is the remote" "included?")
for k in $(seq 4 15); do expected+=("$blank"); done
printf -v expected_text '%s\r\n' "${expected[@]}"
check "FM2CC.REP" "${expected_text}x" "$(cat "$caller_dir/FM2CC.REP"; printf x)"
check "reply files" "FM2CC.REP" "$(cd "$caller_dir" && ls | grep -i '\.rep$')"

# ---- The printer: two print jobs, each a whole ad ending in a form feed.
# printed_ad BLOCK LAST: the bytes expected for ad BLOCK whose text runs to
# packet line LAST (19, or 39 with a remainder).
printed_ad() {
  local labels=("Message     : " "Category    : " "Ad Origin   : " "Caller Name : "
    "Date        : " "Item        : " "Item Cost   : " "Contact Info: ") n
  for n in $(seq 1 8); do
    printf '%s%s\r\n' "${labels[n - 1]}" "$(packet_line "$1" "$n" | LC_ALL=C cut -c15- | LC_ALL=C tr '\001-\011\013-\037\177' ' ')"
  done
  printf '\r\n\r\n%s\r\n' "$(printf '_%.0s' $(seq 79))"
  for n in $(seq 10 "$2"); do
    printf '%s\r\n' "$(packet_line "$1" "$n" | LC_ALL=C tr '\001-\011\013-\037\177' ' ')"
  done
  printf '\f\r\n'
}
{ printed_ad 13 19; printed_ad 14 39; } >"$WORK/expected.printed"
cmp "$WORK/expected.printed" "$WORK/printed" || fail "printed bytes differ: $(cmp -l "$WORK/expected.printed" "$WORK/printed" | head -5)"
check "printer lines (22 + 42)" 64 "$(wc -l <"$WORK/printed")"
check "lp calls" "$(printf -- '-s\n-s')" "$(cat "$WORK/lp.args")"

# ---- A second run finds the reply file; ENTER keeps it.
start again "$caller_dir" "$NOW" "$BIN/fmviewer"
wait_for again "(D)elete .REP file     (ENTER) to leave it and continue" 16
expect_row again 10 "$(centred " You have a .REP file in the current directory. If you have already  ")"
check_centred_colours again 10 " You have a .REP file in the current directory. If you have already  " "15 on 1"
check_centred_colours again 16 " (D)elete .REP file     (ENTER) to leave it and continue " "0 on 7"
type_line again ""
wait_for again "Caller Name : $(caller_of 1)" 7
type_line again q
check "fmviewer exit status (second run)" 0 "$(wait_exit again)"
[ -f "$caller_dir/FM2CC.REP" ] || fail "the second run lost FM2CC.REP"
echo "viewer: passed"
