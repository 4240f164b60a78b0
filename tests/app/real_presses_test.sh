#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Presses as a player makes them: the game in a real X window (Xvfb), the mouse moved and clicked from
# outside with xdotool, in English and in Polish. The game's script sets the scene and says where its
# controls are (`locate`), then plays in real time (`play`) while this script presses; what happened is
# read from the script's output and from the save. It shows that
#   - a drag that starts on a shop row's Open or a course's Buy scrolls the list and opens or buys nothing;
#   - a drag on a dialog (the buy panel) moves no list behind it;
#   - a flick keeps a list moving after the finger lifts (the list travels further than the finger);
#   - a decision that falls due while the player taps the phone fast waits for the taps to stop: every
#     tap counts as a tap, and taps that go on where its answer appears answer nothing.
#   real_presses_test.sh GAME [KEEP_DIR]
# KEEP_DIR keeps the screenshots of each case. Exits 77 (skipped) without Xvfb or xdotool.
set -u
game=$(realpath "$1")
keep=${2:+$(realpath -m "$2")}
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
command -v xdotool >/dev/null || { echo "no xdotool: skipped"; exit 77; }
work=$(mktemp -d)
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$work" 1280x720x24
[[ -n $keep ]] && mkdir -p "$keep"
failed=0

fail() {
  echo "FAILED: $lang: $*"
  failed=1
}

# The save's value of KEY (a number, or an array's first number).
saved() {
  grep -o "\"$1\":\[\?[-0-9.e+]*" "$XDG_DATA_HOME/attention-span/Save.json" | head -1 | sed 's/.*[:[]//'
}

# The next line the game's script prints (a `locate` line), once it is there: sets box_x, box_y, box_w,
# box_h, box_on (empty for "none") and the middle mid_x, mid_y.
line_no=0
next_place() {
  local expected=$1 line
  ((line_no++))
  for ((i = 0; i < 2400; i++)); do
    line=$(sed -n "${line_no}p" "$work/out")
    [[ -n $line ]] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
  done
  read -r _ name box_x box_y box_w box_h box_on <<<"$line"
  if [[ ${name:-} != "$expected" ]]; then
    fail "expected where $expected is, the game said '${line:-nothing}'"
    box_x=0 box_y=0 box_w=0 box_h=0 box_on=
  fi
  [[ $box_x == none ]] && box_x=0 box_y=0 box_w=0 box_h=0 box_on=
  mid_x=$((box_x + box_w / 2)) mid_y=$((box_y + box_h / 2))
}

# A finger (the left button) down at X Y, moved by DY in STEPS steps PAUSE seconds apart, lifted at once.
drag() {
  local x=$1 y=$2 dy=$3 steps=$4 pause=$5 moves=() i
  for ((i = 1; i <= steps; i++)); do
    moves+=(sleep "$pause" mousemove --window "$window" "$x" $((y + dy * i / steps)))
  done
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1 "${moves[@]}" mouseup 1
}

# A slow drag up from the control NAME (where the game says it is, before and after): the list under it
# follows the finger.
drag_scrolls() {
  next_place "$1"
  local from=$box_y
  drag "$mid_x" "$mid_y" -150 15 0.03
  next_place "$1"
  ((box_y < from - 100)) || fail "a drag from $1 did not scroll its list: at $from, then $box_y"
}

# Fast taps with the left button where the mouse is: COUNT of them, 20 a second.
taps() {
  xdotool mousemove --window "$window" "$1" "$2" click --repeat "$3" --delay 50 1
}

# The game's script: where the presses go is asked by name, never assumed, so the panels may move.
cat >"$work/presses.script" <<'EOF'
wait 2
click RatingLater
wait 3
click DecisionNo
wait 1
screenshot decision-outcome.png
click InformationPanelClose
wait 112
# The next decision falls due a few seconds into the taps.
locate ClickObject
play 60 DecisionPanel
locate DecisionNo
play 4
locate DecisionNo
screenshot decision.png
wait 3
click DecisionNo
wait 1
click InformationPanelClose
click ShopButton
wait 1
locate ShopItem0Open
play 3
locate ShopItem0Open
locate ShopBuyPanel
screenshot drag-open.png
click ShopItem1Open
wait 1
locate ShopBuyPanel
locate ShopBuyPanelShade
locate ShopItem0Open
play 3
locate ShopItem0Open
locate ShopBuyPanel
screenshot drag-dialog.png
click ShopBuyPanelClose
wait 1
locate ShopList
locate ShopItem0Open
play 1
screenshot flick.png
play 3
locate ShopItem0Open
locate ShopBuyPanel
click ShopPanelClose
click StudyButton
wait 1
locate StudyBuy0
play 3
locate StudyBuy0
screenshot drag-buy.png
click StudyPanelClose
wait 1
EOF

for lang in en pl; do
  export LANGUAGE=$lang XDG_DATA_HOME="$work/$lang/data" XDG_CONFIG_HOME="$work/$lang/config" \
    XDG_CACHE_HOME="$work/$lang/cache"
  mkdir -p "$work/$lang/shots"
  # A new player, past the character panel and the first messages, with a million attention and cash.
  printf '%s\n' "wait 1" "click Portrait1" "type NickField Presser" "type CityField Kraków" "wait 0.1" \
    "click CreateCharacterButton" "wait 1" >"$work/new.script"
  if ! "$game" --clock "2026-03-14 15:00:00" --script "$work/new.script" >/dev/null 2>"$work/err"; then
    fail "the new player's run failed: $(cat "$work/err")"
    continue
  fi
  sed -i -E 's/"actualAttention":[^,]*/"actualAttention":1000000.0/; s/"actualCash":[^,]*/"actualCash":1000000.0/;
             s/"actualInformation":[^,]*/"actualInformation":3/' "$XDG_DATA_HOME/attention-span/Save.json"

  line_no=0
  (cd "$work/$lang/shots" && exec "$game" --clock "2026-03-14 15:00:10" --script "$work/presses.script") \
    >"$work/out" 2>"$work/err" &
  game_pid=$!
  trap 'kill $game_pid 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "'"$work"'"' EXIT
  # Once the script says where the phone is, its window is open.
  next_place ClickObject
  window=$(xdotool search --name 'Attention Span' 2>/dev/null | head -1)
  if [[ -z $window ]]; then
    fail "no game window: $(cat "$work/err")"
    kill "$game_pid" 2>/dev/null
    wait "$game_pid"
    continue
  fi

  # Twenty taps a second on the phone for twenty seconds, through the moment the decision falls due.
  tapped=400
  taps "$mid_x" "$mid_y" "$tapped"
  # Once the taps have stopped a while the decision opens; taps that go on where its No appears, as it
  # grows, answer nothing.
  next_place DecisionNo
  [[ $box_on == off ]] || fail "the decision's No took presses the moment it opened"
  taps "$mid_x" "$mid_y" 40
  next_place DecisionNo
  [[ -n $box_on ]] || fail "taps right after the decision opened answered it"

  # A slow drag from the first row's Open: the list follows, nothing opens.
  drag_scrolls ShopItem0Open
  next_place ShopBuyPanel
  [[ -z $box_on ]] || fail "a drag that started on Open opened the buy panel"

  # The buy panel's empty middle and its dim layer around it keep drags from the list behind.
  next_place ShopBuyPanel
  panel_x=$((box_x + box_w / 5)) panel_y=$((box_y + box_h * 35 / 100))
  next_place ShopBuyPanelShade
  shade_x=$((box_x > 0 ? box_x + 8 : 8)) shade_y=$((box_y + box_h < 720 ? box_y + box_h - 20 : 700))
  next_place ShopItem0Open
  behind=$box_y
  drag "$panel_x" "$panel_y" -150 10 0.02
  drag "$shade_x" "$shade_y" -150 10 0.02
  next_place ShopItem0Open
  [[ $box_y == "$behind" ]] || fail "a drag on the buy panel moved the shop behind it: Open at $behind, then $box_y"
  next_place ShopBuyPanel
  [[ -n $box_on ]] || fail "a drag on the buy panel closed it"

  # A flick: 120 points in a tenth of a second, let go while moving; the list coasts on past that.
  next_place ShopList
  list_x=$mid_x list_y=$((mid_y + 60))
  next_place ShopItem0Open
  flick_from=$box_y
  drag "$list_x" "$list_y" -120 6 0.016
  next_place ShopItem0Open
  ((box_y < flick_from - 240)) || fail "the shop stopped when the finger lifted: Open at $flick_from, then $box_y"
  next_place ShopBuyPanel
  [[ -z $box_on ]] || fail "a flick opened the buy panel"

  # A slow drag from the first course's Buy buys nothing.
  drag_scrolls StudyBuy0

  wait "$game_pid"
  status=$?
  ((status == 0)) || fail "the run failed ($status): $(grep -v renderer "$work/err")"
  [[ $(saved actualClicks) == "$tapped" ]] || fail "$tapped taps on the phone counted $(saved actualClicks)"
  [[ $(saved actualDecision) == 2 ]] || fail "the decisions answered: $(saved actualDecision), not 2"
  [[ $(saved studyProgress) == 0 ]] || fail "a drag from Buy bought the course"
  [[ $(saved shopProgress) == 0 ]] || fail "a drag in the shop bought its first item"
  if [[ -n $keep ]]; then
    for shot in "$work/$lang/shots"/*.png; do cp "$shot" "$keep/$lang-$(basename "$shot")"; done
    cp "$work/out" "$keep/$lang-places.txt"
  fi
  ((failed)) || echo "ok: $lang: drags press nothing, dialogs keep drags, a flick coasts, a decision takes no tap"
done
exit $failed
