/*
 * Drives one timer from a context menu with on, off and interval items, and stores each choice.
 * Clicks and the state restored by Apply run through the same handlers, so timer, ticks and
 * settings change together.
 */
#include "monitor_menu.h"

namespace monitors {

MonitorMenu::MonitorMenu(ui::PopupMenu& menu, ui::Timer& timer, SettingsSource settings, const MonitorMenuNames& names,
                         std::span<const IntervalItem> intervals)
    : timer_(timer),
      settings_(std::move(settings)),
      names_(names),
      on_(menu.Add(names.on, "Включено", [this] { OnClick(); })),
      off_(menu.Add(names.off, "Выключено", [this] { OffClick(); })),
      submenu_(menu.Add(names.submenu, "Обновление")) {
    // Both vectors are filled in step: index i captured by an item finds its interval and its
    // tick.
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        intervals_.push_back(intervals[i].interval);
        items_.push_back(&submenu_.Add(intervals[i].name, intervals[i].caption, [this, i] { IntervalClick(i); }));
    }
}

void MonitorMenu::OnClick() {
    timer_.SetEnabled(true);
    on_.SetChecked(true);
    off_.SetChecked(false);
    Write(names_.enabledValue, 1);
}

void MonitorMenu::OffClick() {
    timer_.SetEnabled(false);
    off_.SetChecked(true);
    on_.SetChecked(false);
    Write(names_.enabledValue, 0);
}

void MonitorMenu::IntervalClick(std::size_t index) {
    for (ui::MenuItem* item : items_) item->SetChecked(false);
    // Choosing an interval also switches a stopped monitor on.
    OnClick();
    // Off, new interval, on: the count starts again from now.
    timer_.SetEnabled(false);
    timer_.SetInterval(intervals_[index]);
    timer_.SetEnabled(true);
    items_[index]->SetChecked(true);
    Write(names_.intervalValue, static_cast<std::int32_t>(intervals_[index]));
}

// Any value but 1 means off and is written back as 0. An interval that matches no item, such as
// 7000 among 5000 and 10000, leaves the timer's own interval and no item ticked.
void MonitorMenu::Apply(std::int32_t enabled, std::int32_t interval) {
    if (enabled != 1) {
        OffClick();
        return;
    }
    OnClick();
    for (std::size_t i = 0; i < intervals_.size(); ++i) {
        if (static_cast<std::int64_t>(intervals_[i]) == interval) {
            IntervalClick(i);
            break;
        }
    }
}

void MonitorMenu::Write(const char* name, std::int32_t value) {
    if (shared::SettingsStore* store = settings_ ? settings_() : nullptr) store->WriteNumber(name, value);
}

}  // namespace monitors
