#include "memory_monitor.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace monitors {

namespace {

constexpr std::uint64_t kKilobyte = 1024;
// The gauges' texts count megabytes of 1,000,000 bytes.
constexpr std::uint64_t kTextMegabyte = 1'000'000;
constexpr std::uint64_t kGaugeLimit = std::numeric_limits<std::int32_t>::max();

constexpr std::array<IntervalItem, 7> kMemoryIntervals = {{
    {"N17", "1 сек", 1000},
    {"N31", "3 сек", 3000},
    {"N53", "5 сек", 5000},
    {"N103", "10 сек", 10000},
    {"N202", "20 сек", 20000},
    {"N302", "30 сек", 30000},
    {"N18", "1 минута", 60000},
}};

constexpr MonitorMenuNames kMemoryMenuNames{"pmMemEn", "pmMemDis", "N16", "MemEn", "TimeMemory"};

}  // namespace

MemoryMonitor::MemoryMonitor(ui::Application& app, TMyGauges& gaPhys, TMyGauges& gaVirt, ui::PopupMenu& menu,
                             ui::Timer& timer, ui::TrayIcon& tray, platform::MemoryInfo& memory,
                             SettingsSource settings)
    : app_(app),
      tray_(tray),
      memory_(memory),
      settings_(settings),
      menu_(menu, timer, settings, kMemoryMenuNames, kMemoryIntervals),
      phys_{gaPhys, "Не достаточно физической памяти", 0, AlarmGuard(app)},
      virt_{gaVirt, "Не достаточно виртуальной памяти", 0, AlarmGuard(app)} {
    gaPhys.SetForeColor(kGaugeNormal);
    gaVirt.SetForeColor(kGaugeNormal);
}

void MemoryMonitor::ArmMemoryMonitor() {
    shared::SettingsStore* store = settings_ ? settings_() : nullptr;
    minPhys_ = store ? store->ReadNumber("MinPhys", 0) : 0;
    minVirt_ = store ? store->ReadNumber("MinVirt", 0) : 0;
    const platform::MemoryStatus status = memory_.GetStatus();
    SetRange(phys_, status.totalPhys);
    SetRange(virt_, status.totalPageFile);
    // The interval changes only through an item; otherwise the timer keeps its own.
    menu_.Apply(store ? store->ReadNumber("MemEn", 0) : 0, store ? store->ReadNumber("TimeMemory", 0) : 0);
}

void MemoryMonitor::SetRange(Watch& watch, std::uint64_t totalBytes) {
    std::uint64_t total = totalBytes / kKilobyte;
    watch.scaleShift = 0;
    while ((total >> watch.scaleShift) > kGaugeLimit) ++watch.scaleShift;
    watch.gauge.SetMaxValue(static_cast<std::int32_t>(total >> watch.scaleShift));
}

void MemoryMonitor::Show(Watch& watch, std::uint64_t availBytes) {
    watch.gauge.SetText(" (" + std::to_string(availBytes / kTextMegabyte) + " Мб)");
    const std::uint64_t progress = (availBytes / kKilobyte) >> watch.scaleShift;
    watch.gauge.SetProgress(static_cast<std::int32_t>(std::min(progress, kGaugeLimit)));
}

void MemoryMonitor::MemoryTimer() {
    const platform::MemoryStatus status = memory_.GetStatus();
    Show(phys_, status.availPhys);
    Show(virt_, status.availPageFile);
    tray_.SetHint("Физическая - " + std::to_string(phys_.gauge.Percent()) + "%" + " Виртуальная - " +
                  std::to_string(virt_.gauge.Percent()) + "%");
    // After a box the figures are stale: ticks inside it may have raised the other alarm, which
    // an old reading would clear again, only for the next tick to repeat it.
    const std::uint64_t availPageFile =
        Check(phys_, status.availPhys, minPhys_) ? memory_.GetStatus().availPageFile : status.availPageFile;
    Check(virt_, availPageFile, minVirt_);
}

bool MemoryMonitor::Check(Watch& watch, std::uint64_t availBytes, std::int32_t threshold) {
    // Compared in 64 bits: free kilobytes of a large machine exceed 32 bits.
    const auto free = static_cast<std::int64_t>(availBytes / kKilobyte);
    // The colour says "below" for exactly as long as it is.
    watch.gauge.SetForeColor(free < threshold ? kGaugeAlarm : kGaugeNormal);
    if (threshold <= 0) return false;
    if (notify_) {
        const std::uint64_t thresholdBytes = static_cast<std::uint64_t>(threshold) * kKilobyte;
        if (availBytes >= thresholdBytes + AlarmMargin(thresholdBytes, kTextMegabyte)) watch.guard.Rearm();
        if (free < threshold && watch.guard.MayAlarm(true)) {
            // Told beside the tray icon: the window the user types in keeps the focus.
            watch.guard.Sounded();
            tray_.Notify(app_.Title(), watch.message, ui::NotifyKind::Warning);
        }
        return false;
    }
    bool shown = false;
    if (free < threshold && watch.guard.MayAlarm(false)) {
        app_.BringToFront();
        // Set before the box: ticks inside its loop do not repeat the alarm.
        watch.guard.Sounded();
        app_.ShowMessage(watch.message);
        shown = true;
    }
    if (free > threshold) watch.guard.Rearm();
    return shown;
}

}  // namespace monitors
