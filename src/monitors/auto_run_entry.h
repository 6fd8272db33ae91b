#pragma once
// The start-with-Windows entry: a text value under the system's Run key that starts the program
// at logon. The machine-wide key is tried first; a user who may not write there gets the entry
// under the current user's key, which the system runs at that user's logon.
#include <string>

#include "platform/registry.h"

namespace ui {
class CheckBox;
}

namespace monitors {

// Below HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER alike.
inline constexpr const char* kRunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kAutoRunItemName = "Dalvoren";

// The entry's data for a program: its full path in quotes, so a path with spaces starts it.
std::string QuotedProgramPath(const std::string& programPath);

class AutoRunEntry {
public:
    explicit AutoRunEntry(platform::Registry& registry);
    AutoRunEntry(const AutoRunEntry&) = delete;
    AutoRunEntry& operator=(const AutoRunEntry&) = delete;
    // With AutoRegister on, adds the entry (as RegisterEntry, the box left alone).
    ~AutoRunEntry();

    // The value's name.
    const std::string& AppItemName() const { return appItemName_; }
    void SetAppItemName(std::string name) { appItemName_ = std::move(name); }
    // The value's data.
    const std::string& AppName() const { return appName_; }
    void SetAppName(std::string data) { appName_ = std::move(data); }
    bool AutoRegister() const { return autoRegister_; }
    void SetAutoRegister(bool on) { autoRegister_ = on; }

    // Ties a check box (nullptr unties): a click on it adds (ticked) or removes (cleared) the
    // entry; AutoRegister goes off. The box is not set here: UpdateCheckBox does that.
    ui::CheckBox* CheckBox() const { return checkBox_; }
    void SetCheckBox(ui::CheckBox* box);
    // The tied box ticked exactly when the entry exists; silent (no click handler runs).
    void UpdateCheckBox();

    // Whether a value named AppItemName exists under either Run key.
    bool EntryExists();
    // Adds the entry unless one of that name exists under either key (its data is then left as
    // it is): under the machine-wide key, else under the user's. True when it wrote one.
    bool RegisterEntry();
    // Removes the entry from each key where it is and may be removed. True when it removed one.
    bool UnregisterEntry();

private:
    bool Register();

    platform::Registry& registry_;
    std::string appItemName_;
    std::string appName_;
    bool autoRegister_ = true;
    ui::CheckBox* checkBox_ = nullptr;
};

}  // namespace monitors
