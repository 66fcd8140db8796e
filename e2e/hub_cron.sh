#!/usr/bin/env bash
# One night of three boards, a hub and two others, run the way cron runs
# the README's crontab lines: read from the README itself, each line with
# `sh -c`, only the crontab's variables, no terminal, in the order of the
# timetable; the transfers between the machines are moves between the
# outboxes and inboxes. An ad placed on each board must reach the other
# two, and no line may fail or say anything (cron would mail it).
source "$(dirname "$0")/lib.sh"

README=$(dirname "$0")/../README.md
TODAY=$(date +%m-%d-%Y)
TOMORROW=$(date -d tomorrow +%Y%m%d)

# crontab TITLE: the lines of the README's indented block headed
# "# crontab of TITLE", without their indent.
crontab() {
  awk -v title="    # crontab of $1" '
    $0 == title { inside = 1; next }
    inside && !/^    / { exit }
    inside { print substr($0, 5) }' "$README"
}

boards=(north south hub)
declare -A seed=([north]=11 [south]=12 [hub]=13)
declare -A base=([north]=NORTH [south]=SOUTH [hub]=HUB)
for b in "${boards[@]}"; do
  mkdir -p "$WORK/$b/swap/in" "$WORK/$b/swap/out"
  "$BIN/fmsample" "$WORK/$b/fleamart" --seed "${seed[$b]}" --ads 40 --messages 10 --prepaid 2 \
    --today "$TODAY" >/dev/null
  rm -f "$WORK/$b/fleamart/"*.AXP "$WORK/$b/fleamart/"*.MXP  # no other boards here
  # Setting 17 (the 15th line: no GT lines) names the board's exports.
  sed -i "15s/^FLEAMART\r\$/${base[$b]}.EXP\r/" "$WORK/$b/fleamart/FLEAMART.CFG"
  check "$b: setting 17" "${base[$b]}.EXP" "$(sed -n 15p "$WORK/$b/fleamart/FLEAMART.CFG" | tr -d '\r')"
done
mkdir "$WORK/hub/swap/out/north" "$WORK/hub/swap/out/south"

# The ad each board sends: live, visible, not yet sent, not kept back by
# FMEXPORT.CAT, not expiring tonight, and known on no other board.
declare -A travelling
for b in "${boards[@]}"; do
  "$RECORDS" ads "$WORK/$b/fleamart/FLEAMART.DAT" >"$WORK/$b.ads"
done
for b in "${boards[@]}"; do
  PICK_SET=" $(tr -d '\r' <"$WORK/$b/fleamart/FMEXPORT.CAT" | awk '{ printf "%d ", $1 }')"
  others=" $(for o in "${boards[@]}"; do [ "$o" = "$b" ] || cut -d'|' -f3 "$WORK/$o.ads"; done |
    cut -d= -f2 | tr '\n' ' ')"
  for number in $(pick "$WORK/$b.ads" \
      "f[\"deleted\"] + 0 == 0 && f[\"visible\"] != \"N\" && f[\"export\"] != \"Y\" &&
       f[\"category\"] + 0 >= 1 && !index(set, \" \" f[\"category\"] \" \") &&
       (f[\"date\"] == \"none\" || f[\"date\"] >= \"$TOMORROW\")" 'f["number"]'); do
    if [[ $others != *" $number "* ]]; then travelling[$b]=$number; break; fi
  done
  [ -n "${travelling[$b]:-}" ] || fail "sample board $b has no ad that would travel"
done
echo "travelling ads: north ${travelling[north]}, south ${travelling[south]}, hub ${travelling[hub]}"

# The night's events as "HHMM board kind text": crontab lines (their
# variables kept per board) and the two transfers.
declare -A vars
events=$WORK/events
: >"$events"
add_crontab() {  # BOARD TITLE
  local line minute hour rest
  vars[$1]=
  while IFS= read -r line; do
    case $line in
      '' | '#'*) ;;
      [A-Z]*=*) vars[$1]+="${line}"$'\n' ;;
      *)
        read -r minute hour _ _ _ rest <<<"$line"
        printf '%02d%02d %s cron %s\n' "$hour" "$minute" "$1" "$rest" >>"$events"
        ;;
    esac
  done < <(crontab "$2")
  [ -n "${vars[$1]}" ] || fail "no crontab \"$2\" in the README"
}
add_crontab north "each board but the hub"
add_crontab south "each board but the hub"
add_crontab hub "the hub"
echo "0130 - carry to-hub" >>"$events"
echo "0230 - carry from-hub" >>"$events"

# The environment cron gives one board's lines: the crontab's variables,
# with the machine's paths and the board's own base put in.
environment() {  # BOARD
  local assignment name
  while IFS= read -r assignment; do
    [ -n "$assignment" ] || continue
    name=${assignment%%=*}
    case $name in
      PATH) echo "PATH=$BIN:/usr/bin:/bin" ;;
      BBS) echo "BBS=$WORK/$1" ;;
      BASE) echo "BASE=${base[$1]}" ;;
      *) echo "$assignment" ;;
    esac
  done <<<"${vars[$1]}"
  echo "HOME=$WORK"
}

ran=0
while read -r time board kind text; do
  if [ "$kind" = carry ]; then
    if [ "$text" = to-hub ]; then
      for b in north south; do
        find "$WORK/$b/swap/out" -maxdepth 1 -type f -exec mv -t "$WORK/hub/swap/in" {} +
      done
    else
      for b in north south; do
        find "$WORK/hub/swap/out/$b" -maxdepth 1 -type f -exec mv -t "$WORK/$b/swap/in" {} +
      done
    fi
    continue
  fi
  mapfile -t env_lines < <(environment "$board")
  status=0
  setsid env -i "${env_lines[@]}" sh -c "$text" </dev/null >"$WORK/mail" 2>&1 || status=$?
  check "$time $board: exit status of: $text" 0 "$status"
  check "$time $board: what cron would mail for: $text" "" "$(cat "$WORK/mail")"
  ran=$((ran + 1))
done < <(sort -s -k1,1 "$events")
check "crontab lines run" 19 "$ran"

# Every board holds the ads of the other two, live; nothing is left over.
for b in "${boards[@]}"; do
  "$RECORDS" ads "$WORK/$b/fleamart/FLEAMART.DAT" >"$WORK/$b.after"
  for o in "${boards[@]}"; do
    [ "$o" = "$b" ] && continue
    check "$o's ad ${travelling[$o]} on $b" 1 \
      "$(pick "$WORK/$b.after" "f[\"number\"] == \"${travelling[$o]}\" && f[\"deleted\"] + 0 == 0" | wc -l)"
  done
  check "$b: exchange files left" "" \
    "$(cd "$WORK/$b" && find . -type f \( -iname '*.axp' -o -iname '*.mxp' \) | sort)"
  check "$b: refusals or stops in the log" "" "$(grep '>' "$WORK/$b/fleamart/FMSWAP.LOG" || true)"
done
echo "hub_cron: passed"
