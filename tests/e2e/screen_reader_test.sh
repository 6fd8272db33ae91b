#!/usr/bin/env bash
# What a screen reader hears, asked from another process through oleacc as a screen reader asks:
# each memory gauge by its label with its figure, the drive list by its group, each field of the
# slot editor and its browse button by the field's label, and the About window's mail addresses
# as links that Tab reaches.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_begin screen_reader

wine_cmd reg add "$SETTINGS_KEY" /v MemEn /t REG_SZ /d 1 /f >/dev/null

# hear <window> <name>: what a screen reader hears of it, kept as an artefact.
hear() {
  driver hear "$1" | tee "$E2E_ARTIFACTS/$E2E_NAME-$2.txt"
}
# expect_heard <what> <pattern>: a line of the last hearing matches (grep -E).
expect_heard() {
  grep -qE "$2" <<<"$heard" || fail "$1: no line like '$2' in:"$'\n'"$heard"
}

start_dalvoren
wait_main_window
# The memory check fills the gauges' figures within a second.
gauges_filled() { driver hear "$E2E_MAIN_HWND" | grep -q 'Физическая: [0-9]*% ([0-9]* Мб)'; }
wait_for 10 gauges_filled || fail "the gauges were never named with their figures"
heard=$(hear "$E2E_MAIN_HWND" main)
expect_heard "physical gauge" $'^DalvorenPaint\t"Физическая: [0-9]+% \\([0-9]+ Мб\\)"\tиндикатор прогресса$'
expect_heard "paging-file gauge" $'^DalvorenPaint\t"Виртуальная: [0-9]+% \\([0-9]+ Мб\\)"\tиндикатор прогресса$'
expect_heard "drive list" $'^DalvorenLISTBOX\t"Диски"\t'
expect_heard "launch slot" $'^DalvorenImage\t"Кнопка 1"\tкнопка$'

editor="Создание элемента"
driver menu-click "$E2E_MAIN_HWND" "Меню/$editor"
window=$(driver wait-window "$editor") || fail "no slot editor"
heard=$(hear "$window" slot-editor)
for label in Путь Директория Иконка; do
  expect_heard "browse button of $label" $'^Button\t"'"$label"$': обзор"\t'
done
for label in Путь Директория Подсказка Иконка; do
  expect_heard "field $label" $'^DalvorenEDIT\t"'"$label"$'"\t'
done
expect_heard "icon list" $'^DalvorenLISTBOX\t"Иконка"\tсписок$'
not grep -q $'"\\.\\.\\."' <<<"$heard" || fail "a browse button is still heard as \"...\""
driver click "$window" "Отмена" >/dev/null

about="О программе от 09.11.98"
driver menu-click "$E2E_MAIN_HWND" "Меню/О программе"
window=$(driver wait-window "$about") || fail "no About window"
heard=$(hear "$window" about)
expect_heard "first mail address" $'^DalvorenLabel\t"author@dalvoren.example"\tссылка$'
expect_heard "second mail address" $'^DalvorenLabel\t"support@dalvoren.example"\tссылка$'
driver focus "$window" >/dev/null
walk=$(driver tab-walk "$window" 3)
expect_eq "Tab from OK through the mail addresses" \
  $'Label author@dalvoren.example\nLabel support@dalvoren.example\nBUTTON OK' "$walk"
driver click "$window" OK >/dev/null
