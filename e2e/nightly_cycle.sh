#!/usr/bin/env bash
# The nightly cycle of two boards. On board A the sysop approves a paid ad
# in FMADMIN's review (menu choice 3) and FMSWAP EXPORT writes the exchange
# files; they are carried to board B, a hub, whose FMSWAP HUBIMPEXP takes
# them in and sends them on; then FMADMIN /EVENT purges both boards with
# no terminal. The records are checked after every step.
source "$(dirname "$0")/lib.sh"

DAY='1994-03-15 10:20:30'    # the review and the exchange runs
NIGHT='1994-03-16 02:45:00'  # the purge event, the next night
A=$WORK/A
B=$WORK/B
"$BIN/fmsample" "$A" --today 03-15-1994 --seed 1 --ads 80 --messages 30 --prepaid 6 >/dev/null
"$BIN/fmsample" "$B" --today 03-15-1994 --seed 2 --ads 30 --messages 12 --prepaid 4 >/dev/null
rm -f "$B"/*.AXP "$B"/*.MXP  # B receives only what A sends tonight
# Every board exports under a name of its own (setting 17): an import
# leaves files named as its own exports alone.
sed -i '15s/^FLEAMART\r$/HUBBOARD\r/' "$B/FLEAMART.CFG"
excluded_a=" $(tr -d '\r' <"$A/FMEXPORT.CAT" | awk '{ printf "%d ", $1 }')"
excluded_b=" $(tr -d '\r' <"$B/FMEXPORT.CAT" | awk '{ printf "%d ", $1 }')"

dump() { "$RECORDS" "$1" "$2"; }
# ad_rows DUMPLINE: rows 5 to 10 and 12 of the review's first screen of an
# ad, as the terminal keeps them (no trailing blanks).
ad_rows() {
  local f
  for f in "Ad Origin   : |origin" "Caller  Name: |caller" "Date        : |posted" \
           "Item        : |item" "Item Cost   : |cost" "Contact Info: |contact"; do
    echo "${f%|*}$(field "${f#*|}" <<<"$1")" | sed 's/ *$//'
  done
  echo
  field line1 <<<"$1" | sed 's/ *$//'
}

# ---- 1. Board A: the paid-ads review approves one waiting ad.
dump ads "$A/FLEAMART.DAT" >"$WORK/a0.ads"
dump ads "$B/FLEAMART.DAT" >"$WORK/b0.ads"
cp "$A/FLEAMART.DAT" "$WORK/a0.dat"
# The review shows the ads with visible flag N in index order (here the
# index is in record order). The sysop passes over the ads that would not
# travel (already exported, excluded, or already known on B) and approves
# the first one that will.
waiting=$(pick "$WORK/a0.ads" 'f["visible"] == "N"' 'f["n"]')
b_numbers=" $(pick "$WORK/b0.ads" 1 'f["number"]' | tr '\n' ' ')"
target=
passed=()
for r in $waiting; do
  line=$(sed -n "${r}p" "$WORK/a0.ads")
  number=$(field number <<<"$line")
  category=$(field category <<<"$line")
  if [ -z "$target" ] && [ "$(field deleted <<<"$line")" = 0 ] &&
     [ "$(field export <<<"$line")" != Y ] && [ "$category" -ge 1 ] &&
     [[ $excluded_a != *" $category "* ]] && [[ $b_numbers != *" $number "* ]]; then
    target=$r
  elif [ -z "$target" ]; then
    passed+=("$r")
  fi
done
[ -n "$target" ] || fail "the sample board A has no waiting ad that would travel to B"
target_line=$(sed -n "${target}p" "$WORK/a0.ads")
target_number=$(field number <<<"$target_line")
target_caller=$(field caller <<<"$target_line" | sed 's/ *$//')
target_item=$(field item <<<"$target_line" | sed 's/ *$//')
case $(field length <<<"$target_line") in
  W) days=7 ;; M) days=30 ;; Q) days=90 ;; Y) days=365 ;; *) days=30 ;;
esac
approved_plain=$(printf '%-10s' "$(date -u -d "1994-03-15 +$days days" +%-m-%-d-%Y)")
approved_padded=$(date -u -d "1994-03-15 +$days days" +%m-%d-%Y)
echo "approving record $target (ad number $target_number, ${#passed[@]} passed over first)"

start review "$A" "$DAY" "$BIN/fmadmin" FLEAMART.CFG
wait_for review "Your Choice:" 14
check_colours review 1 23 35 "15 on 1"
check_colours review 4 18 1 "14 on 0"
type_line review 3
for r in "${passed[@]}"; do
  line=$(sed -n "${r}p" "$WORK/a0.ads")
  wait_for review "Caller  Name: $(field caller <<<"$line" | sed 's/ *$//')" 6
  wait_for review "Item        : $(field item <<<"$line" | sed 's/ *$//')" 8
  type_line review ""
done
wait_for review "Caller  Name: $target_caller" 6
wait_for review "Item        : $target_item" 8
check "first screen of the ad" "$(ad_rows "$target_line")" "$(screen review | sed -n 5,12p | sed 's/ *$//')"
expect_row review 1 "$(centred " Swapmarket Pay-To-Advertise Maintenance ")"
expect_row review 23 "(Enter) to ByPass  (V)isible   (D)elete  (2)nd Screen  (R)eDisplay  (Q)uit"
check_colours review 1 20 41 "15 on 1"
check_colours review 6 1 14 "13 on 0"
check_colours review 6 15 25 "11 on 0"
check_colours review 23 1 75 "10 on 0"
type_line review v
wait_for review "Are You Sure? <Y/N> - It is Irreversible!" 23
check_centred_colours review 23 " Are You Sure? <Y/N> - It is Irreversible! " "15 on 4"
type_line review y
# The next waiting ad, if any, is drawn over this one; Q ends the review.
remaining=$(awk -v t="$target" '$1 > t { print; exit }' <<<"$waiting")
if [ -n "$remaining" ]; then
  wait_for review "Caller  Name: $(sed -n "${remaining}p" "$WORK/a0.ads" | field caller | sed 's/ *$//')" 6
  # Drawn over the approved ad: every field at full width, nothing left of it.
  check "first screen of the next ad" "$(ad_rows "$(sed -n "${remaining}p" "$WORK/a0.ads")")" \
    "$(screen review | sed -n 5,12p | sed 's/ *$//')"
  type_line review q
fi
wait_for review "Your Choice:" 14
type_line review 9
check "fmadmin (review) exit status" 0 "$(wait_exit review)"
close review

dump ads "$A/FLEAMART.DAT" >"$WORK/a1.ads"
check "approved ad after the review" "visible=Y|expires=$approved_plain" \
  "$(sed -n "${target}p" "$WORK/a1.ads" | grep -o 'visible=[^|]*' )|$(sed -n "${target}p" "$WORK/a1.ads" | grep -o 'expires=[^|]*')"
# Only the visible flag (offset 2437) and the expiration date (2463-2472)
# of the approved ad changed.
check "bytes changed by the review, beyond the approved ad's two fields" "" \
  "$(outside "$(for o in 2437 $(seq 2463 2472); do echo "$target:$o"; done)" \
     "$(changed_offsets "$WORK/a0.dat" "$A/FLEAMART.DAT" 2585)")"

# ---- 2. Board A: FMSWAP EXPORT.
cp "$A/FLEAMART.DAT" "$WORK/a1.dat"
dump messages "$A/FMMSG.DAT" >"$WORK/a1.msgs"
cp "$A/FMMSG.DAT" "$WORK/a1.msg"
PICK_SET=$excluded_a
expected_ads=$(pick "$WORK/a1.ads" 'f["deleted"] + 0 == 0 && f["visible"] != "N" && f["export"] != "Y" && !index(set, " " f["category"] " ")')
expected_msgs=$(pick "$WORK/a1.msgs" 'f["deleted"] + 0 == 0 && f["export"] != "Y"')
[[ " $(echo $expected_ads) " == *" $target "* ]] || fail "the approved ad is not among those to export"

start export "$A" "$DAY" "$BIN/fmswap" EXPORT FLEAMART.CFG
check "fmswap EXPORT exit status" 0 "$(wait_exit export)"
s=$(final_screen export)
check "export screen row 1" "$(centred " Swapmarket Ads/Messages  IMPORT/EXPORT  System ")" "$(row 1 <<<"$s")"
check "export screen row 4" "Command Line Validation: COMPLETE" "$(row 4 <<<"$s")"
check "export screen row 5" "Config  File Validation: COMPLETE" "$(row 5 <<<"$s")"
check "export screen row 7" "Swapmarket Ads Read         : 80" "$(row 7 <<<"$s")"
check "export screen row 8" "Swapmarket Ads Exported     : $(count_lines "$expected_ads")" "$(row 8 <<<"$s")"
check "export screen row 10" "Swapmarket Messages Read    : 30" "$(row 10 <<<"$s")"
check "export screen row 11" "Swapmarket Messages Exported: $(count_lines "$expected_msgs")" "$(row 11 <<<"$s")"
check_final_colours export 1 17 48 "15 on 1"
check_final_colours export 4 1 25 "10 on 0"
check_final_colours export 4 26 8 "7 on 0"
check_final_colours export 7 1 29 "14 on 0"
check_final_colours export 7 30 3 "7 on 0"
close export

[ -f "$A/FLEAMA56.AXP" ] && [ -f "$A/FLEAMA56.MXP" ] ||
  fail "no FLEAMA56.AXP/.MXP on A (10:20:30: 20 + 30 + 35 + 1 = 86 = hex 56): $(ls "$A")"
check "A's exchange log" \
  "$(printf '03-15-1994 EXPORT Ads Read: 80   Ads Exported: %d\r\n03-15-1994 EXPORT Messages Read: 30   Messages Exported: %d\r\nx' \
     "$(count_lines "$expected_ads")" "$(count_lines "$expected_msgs")")" \
  "$(cat "$A/FMSWAP.LOG"; printf x)"
# The database records exported got export flag Y and version V30 (offsets
# 2486-2489), nothing else; the exchange files hold exact copies, in order.
check "A's ad bytes changed by the export, beyond the flags of the exported ads" "" \
  "$(outside "$(for r in $expected_ads; do for o in 2486 2487 2488 2489; do echo "$r:$o"; done; done)" \
     "$(changed_offsets "$WORK/a1.dat" "$A/FLEAMART.DAT" 2585)")"
dump ads "$A/FLEAMART.DAT" >"$WORK/a2.ads"
check "A's exported ads: export flag and version" "" \
  "$(pick "$WORK/a2.ads" 'f["export"] != "Y" || f["version"] != "V30"' | grep -Fxf <(echo "$expected_ads") || true)"
k=0
for r in $expected_ads; do
  k=$((k + 1))
  [ "$(record_bytes "$A/FLEAMART.DAT" 2585 "$r")" = "$(record_bytes "$A/FLEAMA56.AXP" 2585 "$k")" ] ||
    fail "FLEAMA56.AXP record $k is not a copy of ad record $r"
done
check "FLEAMA56.AXP size" $((2585 * $(count_lines "$expected_ads"))) "$(stat -c %s "$A/FLEAMA56.AXP")"
k=0
for r in $expected_msgs; do
  k=$((k + 1))
  [ "$(record_bytes "$A/FMMSG.DAT" 1340 "$r")" = "$(record_bytes "$A/FLEAMA56.MXP" 1340 "$k")" ] ||
    fail "FLEAMA56.MXP record $k is not a copy of message record $r"
done
check "FLEAMA56.MXP size" $((1340 * $(count_lines "$expected_msgs"))) "$(stat -c %s "$A/FLEAMA56.MXP")"

# ---- 3. The files are carried to board B.
cp "$A/FLEAMA56.AXP" "$A/FLEAMA56.MXP" "$B/"

# ---- 4. Board B, a hub: FMSWAP HUBIMPEXP.
cp "$B/FLEAMART.DAT" "$WORK/b0.dat"
dump messages "$B/FMMSG.DAT" >"$WORK/b0.msgs"
b_ads=$(wc -l <"$WORK/b0.ads")
b_msgs=$(wc -l <"$WORK/b0.msgs")
# The duplicate test: an ad or message whose number B holds (deleted ones
# included) or that came earlier in the same file stays out.
dump ads "$A/FLEAMA56.AXP" >"$WORK/in.ads"
dump messages "$A/FLEAMA56.MXP" >"$WORK/in.msgs"
accepted_ads=$(cat "$WORK/b0.ads" - <"$WORK/in.ads" | awk -F'|' -v held="$b_ads" '
  { n = $3 } NR <= held { seen[n] = 1; next } !(n in seen) { seen[n] = 1; print NR - held }')
accepted_msgs=$(cat "$WORK/b0.msgs" - <"$WORK/in.msgs" | awk -F'|' -v held="$b_msgs" '
  { n = $3 } NR <= held { seen[n] = 1; next } !(n in seen) { seen[n] = 1; print NR - held }')
in_ads=$(wc -l <"$WORK/in.ads")
in_msgs=$(wc -l <"$WORK/in.msgs")
n_accepted_ads=$(count_lines "$accepted_ads")
n_accepted_msgs=$(count_lines "$accepted_msgs")

start hub "$B" "$DAY" "$BIN/fmswap" HUBIMPEXP FLEAMART.CFG
check "fmswap HUBIMPEXP exit status" 0 "$(wait_exit hub)"
s=$(final_screen hub)
check "hub screen row 13" "$(at_columns 1 "Incoming Files:" 16 " 1 " 30 "Incoming Files    :" 50 " 1 ")" "$(row 13 <<<"$s")"
check "hub screen row 16" \
  "$(at_columns 1 "Accepted  Ads :" 16 " $n_accepted_ads " 30 "Accepted  Messages:" 50 " $n_accepted_msgs ")" \
  "$(row 16 <<<"$s")"
check_final_colours hub 14 1 15 "14 on 0"
check_final_colours hub 14 30 19 "14 on 0"
close hub

[ ! -e "$B/FLEAMA56.AXP" ] && [ ! -e "$B/FLEAMA56.MXP" ] || fail "B kept the files it imported"
# B's own name at 10:20:30: HUBBOA + hex 56.
[ -f "$B/HUBBOA56.AXP" ] || fail "no HUBBOA56.AXP on B: $(ls "$B")"
dump ads "$B/FLEAMART.DAT" >"$WORK/b1.ads"
dump adindex "$B/FLEAMART.INX" >"$WORK/b1.inx"
dump messages "$B/FMMSG.DAT" >"$WORK/b1.msgs"
PICK_SET=$excluded_b
b_exported_ads=$(pick "$WORK/b0.ads" 'f["deleted"] + 0 == 0 && f["visible"] != "N" && f["export"] != "Y" && !index(set, " " f["category"] " ")' | wc -l)
b_exported_ads=$((b_exported_ads + $(for i in $accepted_ads; do sed -n "${i}p" "$WORK/in.ads"; done |
  pick /dev/stdin 'f["deleted"] + 0 == 0 && f["visible"] != "N" && !index(set, " " f["category"] " ")' | wc -l)))
b_exported_msgs=$(( $(pick "$WORK/b0.msgs" 'f["deleted"] + 0 == 0 && f["export"] != "Y"' | wc -l) + n_accepted_msgs ))
printf -v expected_log '%s\r\n' \
  "03-15-1994 IMPORT File: FLEAMA56.AXP   Ads In: $in_ads   Dupes: $((in_ads - n_accepted_ads))   Ads Accepted: $n_accepted_ads" \
  "03-15-1994 IMPORT File: FLEAMA56.MXP   Messages In: $in_msgs   Dupes: $((in_msgs - n_accepted_msgs))   Messages Accepted: $n_accepted_msgs" \
  "03-15-1994 EXPORT Ads Read: $((b_ads + n_accepted_ads))   Ads Exported: $b_exported_ads" \
  "03-15-1994 EXPORT Messages Read: $((b_msgs + n_accepted_msgs))   Messages Exported: $b_exported_msgs"
check "B's exchange log" "${expected_log}x" "$(cat "$B/FMSWAP.LOG"; printf x)"
check "B's ad count" $((b_ads + n_accepted_ads)) "$(wc -l <"$WORK/b1.ads")"
check "B's message count" $((b_msgs + n_accepted_msgs)) "$(wc -l <"$WORK/b1.msgs")"
# The appended ads are the incoming ones byte for byte but for the export
# flag (2486), blanked by the hub import and set again by B's export.
k=$b_ads
for i in $accepted_ads; do
  k=$((k + 1))
  diff <(record_bytes "$A/FLEAMA56.AXP" 2585 "$i" | sed 2487d) \
       <(record_bytes "$B/FLEAMART.DAT" 2585 "$k" | sed 2487d) >/dev/null ||
    fail "B's ad record $k differs from incoming ad $i beyond its export flag"
  check "B's index entry $k" \
    "$k|deleted=0|record=$k|category=$(sed -n "${k}p" "$WORK/b1.ads" | field category)|caller=$(sed -n "${k}p" "$WORK/b1.ads" | field caller)" \
    "$(sed -n "${k}p" "$WORK/b1.inx")"
done
check "the approved ad on B" "1" "$(pick "$WORK/b1.ads" "f[\"number\"] == \"$target_number\"" | wc -l)"
check "the approved ad on B: flags" "visible=Y|export=Y|expires=$approved_plain" \
  "$(pick "$WORK/b1.ads" "f[\"number\"] == \"$target_number\"" '"visible=" f["visible"] "|export=" f["export"] "|expires=" f["expires"]')"
check "the approved ad in B's own export" "1" \
  "$(dump ads "$B/HUBBOA56.AXP" | pick /dev/stdin "f[\"number\"] == \"$target_number\" && f[\"export\"] == \"Y\"" | wc -l)"

# ---- 5. The purge event on both boards, headless, the next night.
for board in "$A" "$B"; do
  name=$(basename "$board")
  dump ads "$board/FLEAMART.DAT" >"$WORK/$name.before.ads"
  dump messages "$board/FMMSG.DAT" >"$WORK/$name.before.msgs"
  dump prepaid "$board/PREPAID" >"$WORK/$name.before.pp"
  cp "$board/FLEAMART.DAT" "$WORK/$name.before.dat"
  cp "$board/FMMSG.DAT" "$WORK/$name.before.msg"
  (cd "$board" && run_at "$NIGHT" "$BIN/fmadmin" FLEAMART.CFG /EVENT </dev/null >"$WORK/$name.purge.out" 2>"$WORK/$name.purge.err") ||
    fail "fmadmin /EVENT on $name: exit status $?, $(cat "$WORK/$name.purge.err")"
  check "$name: purge error output" "" "$(cat "$WORK/$name.purge.err")"

  kept=$(pick "$WORK/$name.before.ads" 'f["deleted"] + 0 == 0 && !(f["date"] != "none" && f["date"] < "19940316") && f["category"] + 0 >= 1')
  dropped_msgs=$(pick "$WORK/$name.before.msgs" 'f["deleted"] + 0 != 0' | wc -l)
  total=$(wc -l <"$WORK/$name.before.ads")
  total_msgs=$(wc -l <"$WORK/$name.before.msgs")
  out=$(cat "$WORK/$name.purge.out")
  check "$name: purge output lines (one screen and its separator)" 26 "$(wc -l <<<"$out")"
  check "$name: purge separator" "$(printf '=%.0s' $(seq 81))" "$(sed -n 26p <<<"$out")"
  check "$name: purge row 1" "$(centred " SWAPMARKET  ADS  PURGE ")" "$(row 1 <<<"$out")"
  check "$name: purge row 12" \
    "$(at_columns 28 "Record:        Deleted:   " 36 " $total " 52 " $((total - $(count_lines "$kept"))) ")" \
    "$(row 12 <<<"$out")"
  check "$name: purge row 14" \
    "$(at_columns 28 "Msg In:        Msg Deleted:" 36 " $total_msgs " 56 " $dropped_msgs ")" \
    "$(row 14 <<<"$out")"

  # The kept ads in their order, with their expiration dates padded; the
  # rest of each record unchanged; an index entry for each.
  expected=$(for r in $kept; do sed -n "${r}p" "$WORK/$name.before.ads"; done |
    awk -F'|' -v OFS='|' '{ $1 = NR; d = $8; sub(/^date=/, "", d)
      if (d != "none") $7 = "expires=" substr(d, 5, 2) "-" substr(d, 7, 2) "-" substr(d, 1, 4)
      print }')
  check "$name: ads after the purge" "$expected" "$("$RECORDS" ads "$board/FLEAMART.DAT")"
  k=0
  for r in $kept; do
    k=$((k + 1))
    diff <(record_bytes "$WORK/$name.before.dat" 2585 "$r" | sed 2464,2473d) \
         <(record_bytes "$board/FLEAMART.DAT" 2585 "$k" | sed 2464,2473d) >/dev/null ||
      fail "$name: kept ad $k differs from ad $r beyond its expiration date"
  done
  check "$name: ad index after the purge" \
    "$(awk -F'|' -v OFS='|' '{ print $1, "deleted=0", "record=" $1, $10, $12 }' <<<"$expected")" \
    "$("$RECORDS" adindex "$board/FLEAMART.INX")"
  check "$name: messages after the purge" \
    "$(pick "$WORK/$name.before.msgs" 'f["deleted"] + 0 == 0' '$0' | cut -d'|' -f2- | awk '{ print NR "|" $0 }')" \
    "$("$RECORDS" messages "$board/FMMSG.DAT")"
  check "$name: message index entries" "$((total_msgs - dropped_msgs))" "$("$RECORDS" msgindex "$board/FMMSG.INX" | wc -l)"
  check "$name: prepaid after the purge" \
    "$(pick "$WORK/$name.before.pp" 'f["count"] + 0 != 0' '$0' | cut -d'|' -f2- | awk '{ print NR "|" $0 }')" \
    "$("$RECORDS" prepaid "$board/PREPAID")"
  check "$name: files left behind" "" "$(cd "$board" && ls | grep -iE '\.NEW$|^PPNEW$' || true)"
  check "$name: the approved ad after the purge" "1|visible=Y|export=Y|expires=$approved_padded" \
    "$("$RECORDS" ads "$board/FLEAMART.DAT" | pick /dev/stdin "f[\"number\"] == \"$target_number\"" \
         '"visible=" f["visible"] "|export=" f["export"] "|expires=" f["expires"]' | awk '{ n++; l = $0 } END { print n "|" l }')"
done
echo "nightly_cycle: passed"
