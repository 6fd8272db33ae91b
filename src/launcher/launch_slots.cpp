/*
 * Turns the numbered launch slots kept in the settings store into hints, icons and program starts.
 * Slot data is read from the store at the moment of use, under names built from the slot number,
 * so nothing is cached here. Pictures pass through ExtractSlotIcon, which answers a failed
 * extraction with an empty icon. A start fills the caller's TAppExec first and executes it last.
 */
#include "launch_slots.h"

namespace launcher {

std::string SlotProgramName(int slot) { return "SpeedBtn" + std::to_string(slot); }
std::string SlotHintName(int slot) { return "SpeedBtn" + std::to_string(slot) + "Hint"; }
std::string SlotTypeName(int slot) { return "SpeedBtn" + std::to_string(slot) + "Type"; }
std::string SlotPictureName(int slot) { return "Picture" + std::to_string(slot) + "Name"; }
std::string SlotIconName(int slot) { return "Icon" + std::to_string(slot); }
std::string SlotDirectoryName(int slot) { return "Dir" + std::to_string(slot); }
std::string SlotBitmapName(int slot) { return "SpeedBtn" + std::to_string(slot) + "Bmp"; }

ui::Icon ExtractSlotIcon(platform::Icons& icons, const std::string& fileName, int index) {
    // Nothing to ask the system for: no icon chosen, or no file.
    if (index < 0 || fileName.empty()) return {};
    // The check above must come first: the cast would turn an index of -1 into 4294967295.
    platform::ExtractedIcon extracted = icons.Extract(fileName, static_cast<unsigned>(index));
    if (extracted.result != platform::ExtractResult::Icon) return {};
    return std::move(extracted.icon);
}

void RefreshSlots(shared::SettingsStore& settings, platform::Icons& icons,
                  std::span<const std::unique_ptr<ui::Image>> images) {
    for (std::size_t i = 0; i < images.size(); ++i)
        images[i]->SetHint(settings.ReadText(SlotHintName(static_cast<int>(i) + 1)));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        const std::string fileName = settings.ReadText(SlotPictureName(slot));
        // A slot with a file but no stored icon number asks for icon 0, while a stored negative
        // number gives an empty picture.
        const int index = settings.ReadNumber(SlotIconName(slot), 0);
        // Called for an empty icon too, so a slot whose file was cleared is not left with its
        // earlier picture.
        images[i]->SetPicture(ExtractSlotIcon(icons, fileName, index));
    }
}

std::string SlotCellName(int slot) { return "Кнопка " + std::to_string(slot); }

std::string SlotAccessibleName(shared::SettingsStore& settings, int slot) {
    std::string program = settings.ReadText(SlotProgramName(slot));
    return program.empty() ? SlotCellName(slot) : program;
}

void StartSlot(shared::SettingsStore& settings, TAppExec& exec, int slot) {
    const std::string program = settings.ReadText(SlotProgramName(slot));
    // Returns before the starter is touched, so an empty slot leaves its earlier program and
    // directory in place.
    if (program.empty()) return;
    exec.SetExeName(program);
    exec.SetExePath(settings.ReadText(SlotDirectoryName(slot)));
    // The run type chosen in the slot editor; a slot without one keeps the starter's state.
    switch (settings.ReadNumber(SlotTypeName(slot), -1)) {
        case 0: exec.SetWindowState(TWindowState::wsMaximized); break;
        case 1: exec.SetWindowState(TWindowState::wsMinimized); break;
        case 2: exec.SetWindowState(TWindowState::wsNormal); break;
        default: break;
    }
    exec.Execute();
}

}  // namespace launcher
