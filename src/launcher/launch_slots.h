#pragma once
// The twelve launch slots of the main window: their hints and icons from the settings, and
// what a click on one does.
#include <memory>
#include <span>
#include <string>

#include "app_exec.h"
#include "platform/icons.h"
#include "shared/settings_store.h"
#include "ui/controls.h"

namespace launcher {

inline constexpr int kLaunchSlotCount = 12;

// The settings value names of slot N (1 … 12).
std::string SlotProgramName(int slot);    // SpeedBtnN
std::string SlotHintName(int slot);       // SpeedBtnNHint
std::string SlotTypeName(int slot);       // SpeedBtnNType
std::string SlotPictureName(int slot);    // PictureNName
std::string SlotIconName(int slot);       // IconN
std::string SlotDirectoryName(int slot);  // DirN
std::string SlotBitmapName(int slot);     // SpeedBtnNBmp: written by the slot editor, read by nothing

// The icon of a file, owned by the kit; empty when the file gives none.
ui::Icon ExtractSlotIcon(platform::Icons& icons, const std::string& fileName, int index);

// Loads the hints, then the pictures, of the slots' images (image i is slot i + 1).
void RefreshSlots(shared::SettingsStore& settings, platform::Icons& icons,
                  std::span<const std::unique_ptr<ui::Image>> images);

// What a screen reader names slot N (1 … 12) by when it has no hint: its program, or "Кнопка N"
// when it has none.
std::string SlotCellName(int slot);
std::string SlotAccessibleName(shared::SettingsStore& settings, int slot);

// A click on slot N: an empty program text does nothing; otherwise the starter gets the
// program, the directory and the slot's run type, and starts it. Errors are raised.
void StartSlot(shared::SettingsStore& settings, TAppExec& exec, int slot);

}  // namespace launcher
