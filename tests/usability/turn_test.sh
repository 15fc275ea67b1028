#!/usr/bin/env bash
# A phone turned in the hand while a screen shows: every screen, taken through each change of
# the stage's shape (wide → sideways → upright → wide → upright → sideways → wide), is laid out
# at once as the same screen opened afresh in the new shape: every control at the same
# `bounds`, all on the stage, the focus on the same control, the drill's question, score and
# frame as they were. A screenshot of each turn lands in GN_SCREENS_DIR when it is set.
#
#   turn_test.sh GUITAR_NOTES [SCREEN_NAME]
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "usage: turn_test.sh GUITAR_NOTES [SCREEN_NAME]" >&2
  exit 2
fi
app=$(realpath "$1")
only=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
screens=${GN_SCREENS_DIR:-}
[ -n "$screens" ] && mkdir -p "$screens"

content=contentLoader/ContentRoot
menu=$content/section_menu
drill=$menu/launcher_2_con/@mc_ej_esp_con2
first=$menu/@CLIPNOTASEJER1ESP_69
practice=$content/practice/screen
open_section="tap button_1; step 2; tap $content/btn_zoom_esp; tap $content/btn_esp; step 4"
open_drill="$open_section; tap $menu/launcher_2_con/btn_notas_jalar; step 2"
open_practice="$open_section; tap $content/practice/btn_practice; step 2"

# The shapes by the page that asks for them: wide, a phone sideways, a phone upright.
declare -A viewport=([wide]="1280 720" [low]="844 390 3" [tall]="390 844 3")
turns=(low tall wide tall low wide)

# Each screen: its name | how it is reached from the start, on the wide stage (commands
# between ';') | what must not change while the phone turns (queries between ';') | what
# must answer as on the same screen opened in the new shape, besides `controls`.
rows=(
  "shell|set ads.fill false; step 3|"
  "shell with its banner|step 10|shellbanner|bounds banner"
  "consent form|set consent.form true; set consent.status required; step 4|"
  "home|set ads.fill false; tap button_1; step 4|frame $content"
  "home with the section to continue|set data progress; set progress true; set ads.fill false; tap button_1; step 4|frame $content|bounds continue"
  "home with banner|step 3; tap button_1; step 4|banner|bounds banner"
  "language picker|tap button_1; step 2; tap $content/btn_zoom_tab_esp|frame $content"
  "section|$open_section|frame $content"
  "note sheet 1|$open_section; tap $menu/notes_panel/btn_notas_jalar; step 2|"
  "note sheet 2, tablature|tap button_1; step 2; tap $content/btn_zoom_tab_esp; tap $content/btn_fran_bis; step 4; tap $menu/notes_panel/btn_notas_jalar; tap $menu/notes_panel/note_sheets/btn_next_1; step 2|frame $menu/notes_panel/note_sheets"
  "note sheet 3|$open_section; tap $menu/notes_panel/btn_notas_jalar; tap $menu/notes_panel/note_sheets/btn_next_1; tap $menu/notes_panel/note_sheets/btn_next_2; step 2|frame $menu/notes_panel/note_sheets"
  "chart, a place tapped|$open_section; tap $menu/note_chart/button_3; step 2|"
  "drill intro|$open_drill|frame $drill"
  "drill question|$open_drill; random 0.3; tap $drill/btn_play_ej_esp_1; step 2|frame $drill; text $drill/score_txt"
  "drill miss|$open_drill; random 0.3; tap $drill/btn_play_ej_esp_1; step 200|frame $drill; text $drill/score_txt"
  "drill end|$open_section; tap $first/btn_notas_jalar; random 0; tap $first/@mc_ej_esp_sin1/btn_play_ej_esp_1; answer-out-the-drill|frame $first/@mc_ej_esp_sin1"
  "interstitial|step 3; tap button_1; step 4; tap $content/btn_zoom_esp; tap $content/btn_esp; tap $menu/launcher_2_sin/btn_notas_jalar; tap $menu/launcher_2_sin/@mc_ej_esp_sin2/btn_cerrar_ej; step 33|interstitial"
  "practice choices|$open_practice; tap $practice/btn_one_string|frame $practice"
  "practice question|$open_practice; tap $practice/btn_all_notes; random 0.4; tap $practice/btn_start; step 2|frame $practice; text $practice/question_txt"
  "practice pad|$open_practice; tap $practice/btn_place_to_name; random 0.4; tap $practice/btn_start; step 2|frame $practice; text $practice/question_txt"
  "practice miss|$open_practice; random 0.4; tap $practice/btn_start; tap $practice/btn_skip; step 2|frame $practice; text $practice/question_txt"
  "practice end|$open_practice; answer-out-the-practice|frame $practice"
  "more|$open_section; tap $menu/more_screen/btn_mas; step 2|frame $menu/more_screen"
  "more guitar apps|$open_section; tap $menu/more_screen/btn_mas; tap $menu/more_screen/btn_guit; step 2|frame $menu/more_screen"
  "more reading apps|$open_section; tap $menu/more_screen/btn_mas; tap $menu/more_screen/btn_lec; step 2|frame $menu/more_screen"
  "settings|$open_section; tap settings; step 2|"
  "settings, asking whether to delete|set data progress; set progress true; $open_section; tap settings; tap settings_panel/keep_progress; step 2|"
  "my progress|step 3; tap button_1; step 4; tap my_progress; step 2|"
)

# One command a line, the `set` lines (which must come before `start`) first.
script_for() {
  local reach=$1 shape=$2
  echo "set viewport ${viewport[$shape]}"
  tr ';' '\n' <<<"$reach" | sed 's/^ *//' | grep '^set ' || true
  echo "start"
  tr ';' '\n' <<<"$reach" | sed 's/^ *//' | grep -v '^set ' | grep -v '^$' || true
}

run() { (cd "$work" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$app" --headless --script "$1"); }

# The answers, without the trace lines.
answers() { grep -v '^trace: ' "$1"; }

# Every control of a `controls` answer that does not lie on a stage of W×H.
off_stage() {
  local line=$1 w=$2 h=$3
  sed 's/^= //' <<<"$line" | tr ';' '\n' | awk -v W="$w" -v H="$h" \
    'NF >= 5 && ($1 < 0 || $2 < 0 || $1 + $3 > W + 0.01 || $2 + $4 > H + 0.01) { print }'
}

# A store of progress that remembers a section, for the screens that show what is kept (the
# home screen's "continue" control).
printf '%s\n' "set data progress" "set progress true" "set ads.fill false" start "tap button_1" "step 2" \
  "tap $content/btn_zoom_esp" "tap $content/btn_ital" "step 4" quit >"$work/remember.cmd"
run "$work/remember.cmd" >/dev/null

failures=0
fail() {
  echo "FAIL $1" >&2
  failures=$((failures + 1))
}

n=0
for row in "${rows[@]}"; do
  IFS='|' read -r name reach keep placed <<<"$row"
  n=$((n + 1))
  [ -n "$only" ] && [ "$name" != "$only" ] && continue
  # A drill's end is reached by answering it out: its first question (E4, drawn by 0) a
  # hundred times.
  if [[ "$reach" == *answer-out-the-drill* ]]; then
    right=""
    for _ in $(seq 100); do right="$right; random 0; tap $first/@mc_ej_esp_sin1/btn_E4; step 8"; done
    reach=${reach/; answer-out-the-drill/$right}
  fi
  # The practice drill's end likewise: twenty skips and nexts.
  if [[ "$reach" == *answer-out-the-practice* ]]; then
    ends="random 0.4; tap $practice/btn_start"
    for _ in $(seq 20); do ends="$ends; random 0.4 0.4; tap $practice/btn_skip; tap $practice/btn_next"; done
    reach=${reach/answer-out-the-practice/$ends; step 2}
  fi
  keep_lines=$(tr ';' '\n' <<<"$keep" | sed 's/^ *//' | grep -v '^$' || true)
  placed_lines=$(tr ';' '\n' <<<"${placed:-}" | sed 's/^ *//' | grep -v '^$' || true)

  # The screen opened afresh in each shape.
  for shape in wide low tall; do
    {
      script_for "$reach" "$shape"
      echo "stage"
      echo "controls"
      [ -n "$placed_lines" ] && echo "$placed_lines"
      echo "quit"
    } >"$work/fresh-$shape.cmd"
    run "$work/fresh-$shape.cmd" >"$work/fresh-$shape.out"
    answers "$work/fresh-$shape.out" | grep -q '^!' && fail "$name: opening in $shape: $(answers "$work/fresh-$shape.out" | grep '^!' | head -1)"
  done

  # The same screen turned: the focus first put on a control, then each turn and what it shows.
  {
    script_for "$reach" wide
    for _ in 1 2 3 4; do echo "key Tab"; done
    echo "focus"
    [ -n "$keep_lines" ] && echo "$keep_lines"
    for k in "${!turns[@]}"; do
      shape=${turns[$k]}
      echo "set viewport ${viewport[$shape]}"
      echo "stage"
      echo "controls"
      [ -n "$placed_lines" ] && echo "$placed_lines"
      echo "focus"
      [ -n "$keep_lines" ] && echo "$keep_lines"
      [ -n "$screens" ] && echo "screenshot $screens/turn-$n-$((k + 1))-$shape.png"
      # A few frames on (a timed drill's clock runs), the screen stands as it was laid out.
      echo "step 3"
      echo "controls"
    done
    echo "quit"
  } >"$work/turned.cmd"
  run "$work/turned.cmd" >"$work/turned.out"
  mapfile -t got < <(answers "$work/turned.out")
  if printf '%s\n' "${got[@]}" | grep -q '^!'; then
    fail "$name: turning: $(printf '%s\n' "${got[@]}" | grep '^!' | head -1)"
    continue
  fi
  keeps=$(grep -c . <<<"$keep_lines")
  [ -z "$keep_lines" ] && keeps=0
  placeds=$(grep -c . <<<"$placed_lines")
  [ -z "$placed_lines" ] && placeds=0
  before=("${got[@]:0:$((1 + keeps))}")
  i=$((1 + keeps))
  for shape in "${turns[@]}"; do
    stage=${got[$i]}
    controls=${got[$((i + 1))]}
    places=("${got[@]:$((i + 2)):placeds}")
    after=("${got[@]:$((i + 2 + placeds)):$((1 + keeps))}")
    later=${got[$((i + 3 + placeds + keeps))]}
    i=$((i + 4 + placeds + keeps))
    mapfile -t fresh < <(answers "$work/fresh-$shape.out")
    [ "${places[*]}" = "${fresh[*]:2:placeds}" ] ||
      fail "$name, turned to $shape: '$placed' answer '${places[*]}', opened there '${fresh[*]:2:placeds}'"
    [ "$stage" = "${fresh[0]}" ] || fail "$name, turned to $shape: stage $stage, opened there ${fresh[0]}"
    if [ "$controls" != "${fresh[1]}" ]; then
      fail "$name, turned to $shape: controls differ from the screen opened there"
      diff <(tr ';' '\n' <<<"${fresh[1]}" | sed 's/^[= ]*//') <(tr ';' '\n' <<<"$controls" | sed 's/^[= ]*//') |
        grep '^[<>]' | sed 's/^</  opened there:/; s/^>/  turned:     /' >&2
    fi
    [ "$later" = "${fresh[1]}" ] || fail "$name, turned to $shape: controls moved in the frames after the turn"
    read -r _ w h <<<"$stage"
    off=$(off_stage "$controls" "$w" "$h")
    [ -z "$off" ] || fail "$name, turned to $shape: off the stage: $off"
    [ "${after[*]}" = "${before[*]}" ] ||
      fail "$name, turned to $shape: focus and state were '${before[*]}', are '${after[*]}'"
  done
  echo "$name: followed ${#turns[@]} turns"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
