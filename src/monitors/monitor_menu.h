#pragma once
// The context menu of a monitor: "Включено", "Выключено" and the "Обновление" submenu of
// interval items, which switch the monitor's timer and write its two settings.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "shared/settings_store.h"
#include "ui/menu.h"
#include "ui/timer.h"

namespace monitors {

// The store is opened by the main window's first creation step; until then (or when that
// step failed) there is none and the menu writes nothing.
using SettingsSource = std::function<shared::SettingsStore*()>;

struct IntervalItem {
    const char* name;
    const char* caption;
    unsigned interval;  // ms
};

struct MonitorMenuNames {
    const char* on;             // "Включено"
    const char* off;            // "Выключено"
    const char* submenu;        // "Обновление"
    const char* enabledValue;   // 1 on, 0 off
    const char* intervalValue;  // the chosen item's interval
};

class MonitorMenu {
public:
    MonitorMenu(ui::PopupMenu& menu, ui::Timer& timer, SettingsSource settings, const MonitorMenuNames& names,
                std::span<const IntervalItem> intervals);
    MonitorMenu(const MonitorMenu&) = delete;
    MonitorMenu& operator=(const MonitorMenu&) = delete;

    ui::MenuItem& On() { return on_; }
    ui::MenuItem& Off() { return off_; }
    ui::MenuItem& Submenu() { return submenu_; }
    const std::vector<ui::MenuItem*>& IntervalItems() const { return items_; }

    // "Включено": the timer runs with its current interval.
    void OnClick();
    // "Выключено": the timer stops; the interval items keep their marks.
    void OffClick();
    // An interval item: the monitor on, restarted with that interval, only that item checked.
    void IntervalClick(std::size_t index);
    // The start-up rule: enabled exactly 1 switches on and picks the item of that interval,
    // if any; anything else switches off.
    void Apply(std::int32_t enabled, std::int32_t interval);

private:
    void Write(const char* name, std::int32_t value);

    ui::Timer& timer_;
    SettingsSource settings_;
    MonitorMenuNames names_;
    std::vector<unsigned> intervals_;
    ui::MenuItem& on_;
    ui::MenuItem& off_;
    ui::MenuItem& submenu_;
    std::vector<ui::MenuItem*> items_;
};

}  // namespace monitors
