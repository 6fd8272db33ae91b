#pragma once
// The memory gauges of the main window and the memory alarms: free physical memory and free
// paging-file space as gauges, both percentages in the tray icon's hint, and an alarm for
// each when its free amount falls below its threshold.
#include <cstdint>

#include "alarm_guard.h"
#include "monitor_menu.h"
#include "my_gauges.h"
#include "platform/memory_status.h"
#include "ui/application.h"
#include "ui/menu.h"
#include "ui/timer.h"
#include "ui/tray_icon.h"

namespace monitors {

// Gauge colours: normal, and below its threshold.
inline constexpr ui::Color kGaugeNormal = ui::colors::Blue;
inline constexpr ui::Color kGaugeAlarm = ui::colors::Warning;

class MemoryMonitor {
public:
    MemoryMonitor(ui::Application& app, TMyGauges& gaPhys, TMyGauges& gaVirt, ui::PopupMenu& menu, ui::Timer& timer,
                  ui::TrayIcon& tray, platform::MemoryInfo& memory, SettingsSource settings);

    // Creation step of the main window: thresholds, gauge ranges, the menu state.
    void ArmMemoryMonitor();
    // The event of the memory timer.
    void MemoryTimer();

    // Thresholds in kilobytes; 0 or less never alarms.
    std::int32_t MinPhys() const { return minPhys_; }
    std::int32_t MinVirt() const { return minVirt_; }
    bool PhysAlarmShown() const { return phys_.guard.Shown(); }
    bool VirtAlarmShown() const { return virt_.guard.Shown(); }
    // Alarms as notifications beside the tray icon instead of message boxes.
    void SetAlarmsAsNotifications(bool notify) { notify_ = notify; }

    void pmMemEnClick() { menu_.OnClick(); }
    void pmMemDisClick() { menu_.OffClick(); }
    MonitorMenu& Menu() { return menu_; }

private:
    struct Watch {
        TMyGauges& gauge;
        const char* message;
        // Kilobyte figures are shifted right by this much so that a total above 2 TB
        // still fits the gauge's 32-bit scale.
        unsigned scaleShift = 0;
        AlarmGuard guard;
    };
    void SetRange(Watch& watch, std::uint64_t totalBytes);
    void Show(Watch& watch, std::uint64_t availBytes);
    // True when it showed the alarm's box.
    bool Check(Watch& watch, std::uint64_t availBytes, std::int32_t threshold);

    ui::Application& app_;
    ui::TrayIcon& tray_;
    platform::MemoryInfo& memory_;
    SettingsSource settings_;
    MonitorMenu menu_;
    Watch phys_;
    Watch virt_;
    std::int32_t minPhys_ = 0;
    std::int32_t minVirt_ = 0;
    bool notify_ = false;
};

}  // namespace monitors
