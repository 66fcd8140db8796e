#!/usr/bin/env bash
# A board moves from the previous release: FMUPGRD converts its ad
# database (ads expiring 20 days on), then with /EXP the old exchange files
# it received; FMSWAP IMPORT takes the converted files in. Every converted
# record is compared byte for byte with one built here from the old record.
source "$(dirname "$0")/lib.sh"

NOW='1994-03-15 10:20:30'
board=$WORK/board
"$BIN/fmsample" "$board" --old --today 03-15-1994 --seed 3 --ads 30 --messages 5 --prepaid 2 >/dev/null
rm -f "$board"/*.AXP "$board"/*.MXP  # only what the old release left
cp "$board/FLEAMART.DAT" "$WORK/old.dat"
for f in "$board"/*.EXP "$board"/*.exp; do cp "$f" "$WORK/$(basename "$f").old"; done
[ -e "$board/FMMSG.DAT" ] && [ -e "$board/FLEAMART.USR" ] || fail "the old sample lacks FMMSG.DAT or FLEAMART.USR"

# live_old FILE: the numbers of the old records (851 bytes) whose deleted
# flag is 0.
live_old() {
  local n count=$(($(stat -c %s "$1") / 851))
  for n in $(seq 1 "$count"); do
    [ "$(od -An -tx1 -j $(((n - 1) * 851)) -N 2 "$1" | tr -d ' ')" = 0000 ] && echo "$n"
  done
  return 0
}

# hex_record FILE SIZE N: record N of a file as one string of hex digits.
hex_record() {
  dd if="$1" bs="$2" skip=$(($3 - 1)) count=1 status=none | od -An -v -tx1 | tr -d ' \n'
}
hex_text() { printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n'; }
BLANKS=$(hex_text "$(printf '%1500s' '')")

# converted OLDFILE N EXPIRATION: the current record (2585 bytes, in hex)
# that old record N becomes, field by field.
converted() {
  local old k out=
  old=$(hex_record "$1" 851 "$2")
  piece() { out+=${old:$(($1 * 2)):$(($2 * 2))}; }
  blanks() { out+=${BLANKS:0:$(($1 * 2))}; }
  piece 0 2; piece 2 25; piece 27 2; piece 29 10   # deleted, caller, category, date
  piece 39 10; blanks 15                         # item cost, 10 wide to 25
  piece 49 50; piece 99 30                       # contact info, item
  for k in $(seq 0 9); do piece $((129 + 65 * k)) 65; blanks 10; done
  blanks $((20 * 75))                            # text lines 11 to 30
  piece 779 35; piece 814 8; piece 822 1; piece 823 25  # origin, number, visible, reserved
  out+=$(hex_text "$3"); blanks 12               # expiration, reserved
  out+=0000$(hex_text V30); blanks 95            # length code, export flag, version
  echo "$out"
}

# check_converted OLDFILE NEWFILE EXPIRATION
check_converted() {
  local k=0 r expected actual i
  for r in $(live_old "$1"); do
    k=$((k + 1))
    expected=$(converted "$1" "$r" "$3")
    actual=$(hex_record "$2" 2585 "$k")
    if [ "$expected" != "$actual" ]; then
      for ((i = 0; i < ${#expected}; i += 2)); do
        [ "${expected:i:2}" = "${actual:i:2}" ] || break
      done
      fail "$(basename "$2") record $k is not old record $r converted: offset $((i / 2)) holds ${actual:i:2}, not ${expected:i:2}"
    fi
  done
  check "$(basename "$2") size" $((2585 * k)) "$(stat -c %s "$2")"
}

# ---- 1. The ad database.
total=$(($(stat -c %s "$WORK/old.dat") / 851))
live=$(live_old "$WORK/old.dat" | wc -l)
start convert "$board" "$NOW" "$BIN/fmupgrd" 20
wait_for convert "(C)ontinue    or   (A)bort Conversion" 24
expect_row convert 2 "$(at_columns 20 " Swapmarket Ads Conversion From v1.8/1.9 to v3.0 ")"
expect_row convert 17 "       All PAID ads will have an expiration date 20 days from today."
check_colours convert 2 20 49 "10 on 0"
check_colours convert 17 1 76 "14 on 1"
check_colours convert 24 14 49 "15 on 5"
type_line convert c
check "fmupgrd exit status" 0 "$(wait_exit convert)"
s=$(final_screen convert)
check "conversion row 1" " Swapmarket Ads v1.9 to v3.0 Conversion" "$(row 1 <<<"$s")"
check "conversion row 3" "$(at_columns 1 "Total   Ads   :" 16 " $total ")" "$(row 3 <<<"$s")"
check "conversion row 5" "$(at_columns 1 "Deleted Ads   :" 17 " $((total - live)) ")" "$(row 5 <<<"$s")"
check "conversion row 6" "$(at_columns 1 "Converted Ads :" 17 " $live ")" "$(row 6 <<<"$s")"
check "conversion row 10" " Conversion Complete" "$(row 10 <<<"$s")"
check "conversion row 11" " Only Run This Once!" "$(row 11 <<<"$s")"
check "conversion row 22" "$(at_columns 1 "Indexing   Ad #:" 17 " $live ")" "$(row 22 <<<"$s")"
check_final_colours convert 1 1 40 "15 on 1"
check_final_colours convert 3 1 15 "13 on 0"
check_final_colours convert 10 1 21 "15 on 5"
close convert

check_converted "$WORK/old.dat" "$board/FLEAMART.DAT" "04-04-1994"  # 03-15-1994 + 20
"$RECORDS" ads "$board/FLEAMART.DAT" >"$WORK/converted.ads"
check "index after the conversion" \
  "$(awk -F'|' -v OFS='|' '{ print $1, "deleted=0", "record=" $1, $10, $12 }' "$WORK/converted.ads")" \
  "$("$RECORDS" adindex "$board/FLEAMART.INX")"
for gone in FLEAMART.USR FMMSG.DAT FMMSG.INX FLEAMART.NEW; do
  [ ! -e "$board/$gone" ] || fail "$gone is still there after the conversion"
done

# ---- 2. The old exchange files.
start exp "$board" "$NOW" "$BIN/fmupgrd" /EXP
wait_for exp "e(X)it  or  (Enter) to continue" 17
expect_row exp 1 " By using the /EXP switch on the command line, you have signaled me that you"
check_colours exp 1 1 77 "14 on 1"
check_colours exp 17 10 33 "10 on 0"
type_line exp ""
check "fmupgrd /EXP exit status" 0 "$(wait_exit exp)"
[[ $(final_screen exp | row 15) == "Converting File: "* ]] || fail "no file name on row 15: $(final_screen exp | row 15)"
close exp
# SWAPSHOP.EXP holds deleted ads only: it goes and leaves no .AXP behind.
check "exchange files after /EXP" "FLEAMA35.AXP LAKESIDE.AXP" \
  "$(cd "$board" && echo $(ls | grep -iE '\.(exp|axp)$' | sort))"
for old in FLEAMA35.EXP lakeside.exp; do
  new=$(tr a-z A-Z <<<"${old%.*}").AXP
  check_converted "$WORK/$old.old" "$board/$new" "3-15-1994 "
  cp "$board/$new" "$WORK/$new"
done

# ---- 3. FMSWAP IMPORT takes them in, in the order the directory lists
# them (the log tells).
# The old board wrote FLEAMA35.EXP under the default export name, which
# this board would take for its own export and leave alone: the board
# gets a name of its own first.
sed -i '15s/^FLEAMART\r$/UPGRADED\r/' "$board/FLEAMART.CFG"
check "this board's export name" "UPGRADED" "$(sed -n 15p "$board/FLEAMART.CFG" | tr -d '\r')"
start import "$board" "$NOW" "$BIN/fmswap" IMPORT FLEAMART.CFG
check "fmswap IMPORT exit status" 0 "$(wait_exit import)"
s=$(final_screen import)
check "import row 5" "Config  File Validation: COMPLETE" "$(row 5 <<<"$s")"
check_final_colours import 13 1 15 "14 on 0"
close import
check "exchange files after the import" "" "$(cd "$board" && ls | grep -iE '\.(axp|mxp)$' || true)"
order=$(tr -d '\r' <"$board/FMSWAP.LOG" | sed -n 's/.*IMPORT File: \([^ ]*\) .*/\1/p; s/.*Invalid Import File Encountered: \([^ ]*\) .*/\1/p')
check "files taken" "FLEAMA35.AXP LAKESIDE.AXP" "$(echo $(sort <<<"$order"))"

held=$(wc -l <"$WORK/converted.ads")
seen=" $(cut -d'|' -f3 "$WORK/converted.ads" | cut -d= -f2 | tr '\n' ' ')"
expected_log=
dupes=0
accepted=0
: >"$WORK/expected.appended"
for file in $order; do
  if [ ! -s "$WORK/$file" ]; then
    expected_log+="03-15-1994>  Invalid Import File Encountered: $file ... File Bypassed!"$'\r\n'
    continue
  fi
  k=0
  for number in $("$RECORDS" ads "$WORK/$file" | cut -d'|' -f3 | cut -d= -f2); do
    k=$((k + 1))
    if [[ $seen == *" $number "* ]]; then
      dupes=$((dupes + 1))
    else
      seen+="$number "
      accepted=$((accepted + 1))
      dd if="$WORK/$file" bs=2585 skip=$((k - 1)) count=1 status=none >>"$WORK/expected.appended"
    fi
  done
  expected_log+="03-15-1994 IMPORT File: $file   Ads In: $k   Dupes: $dupes   Ads Accepted: $accepted"$'\r\n'
done
expected_log+="03-15-1994  No Message Files to Import... "$'\r\n'
check "the exchange log" "${expected_log}x" "$(cat "$board/FMSWAP.LOG"; printf x)"
[ "$accepted" -gt 0 ] || fail "the import accepted nothing"
# The import appends the accepted ads as they came (a plain import keeps
# their export flag) and an index entry for each.
tail -c +$((2585 * held + 1)) "$board/FLEAMART.DAT" >"$WORK/actual.appended"
cmp -s "$WORK/expected.appended" "$WORK/actual.appended" || fail "the appended ads are not the accepted ones"
"$RECORDS" ads "$board/FLEAMART.DAT" >"$WORK/imported.ads"
check "index after the import" \
  "$(awk -F'|' -v OFS='|' '{ print $1, "deleted=0", "record=" $1, $10, $12 }' "$WORK/imported.ads")" \
  "$("$RECORDS" adindex "$board/FLEAMART.INX")"
echo "upgrade: passed ($live ads converted, $accepted imported, $dupes duplicates)"
