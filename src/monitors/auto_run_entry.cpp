/*
 * Keeps one named value under the Run keys in step with a check box, or adds it at destruction
 * when no box is in charge. The registry is the only record of the entry: EntryExists looks it up
 * afresh, and the box is set from that answer after each change. Name and data have to be set
 * before the first registration, since an empty name makes the lookups and writes do nothing.
 */
#include "auto_run_entry.h"

#include <cstdint>

#include "ui/check_box.h"

namespace monitors {

namespace {

// Machine-wide first: that is where the entry belongs when the user may write there.
constexpr platform::RegistryRoot kRunRoots[] = {platform::RegistryRoot::LocalMachine,
                                                platform::RegistryRoot::CurrentUser};

// Only the result of the query counts; type and size are dropped, so a value of any type is taken
// as existing.
bool ValueExists(platform::Registry& registry, platform::KeyRef key, const std::string& name) {
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    return registry.QueryValueInfo(key, name, type, size) == platform::kErrorSuccess;
}

}  // namespace

std::string QuotedProgramPath(const std::string& programPath) { return "\"" + programPath + "\""; }

AutoRunEntry::AutoRunEntry(platform::Registry& registry) : registry_(registry) {}

AutoRunEntry::~AutoRunEntry() {
    if (autoRegister_) Register();
}

void AutoRunEntry::SetCheckBox(ui::CheckBox* box) {
    // The former box loses its handler first, so its clicks no longer reach this object.
    if (checkBox_) checkBox_->OnClick = nullptr;
    checkBox_ = box;
    if (!box) return;
    autoRegister_ = false;
    box->OnClick = [this] {
        if (checkBox_->Checked()) {
            RegisterEntry();
        } else {
            UnregisterEntry();
        }
    };
}

void AutoRunEntry::UpdateCheckBox() {
    if (checkBox_) checkBox_->SetChecked(EntryExists());
}

bool AutoRunEntry::EntryExists() {
    if (appItemName_.empty()) return false;
    // Opened to read: a user may look at the machine-wide key without the right to change it.
    for (const platform::RegistryRoot root : kRunRoots) {
        platform::RegKey key;
        if (registry_.OpenKeyToRead(root, kRunKey, key) == platform::kErrorSuccess &&
            ValueExists(registry_, key, appItemName_))
            return true;
    }
    return false;
}

bool AutoRunEntry::Register() {
    if (appItemName_.empty() || EntryExists()) return false;
    // A refused key and a refused write both lead on to the next root, and the first success ends
    // the loop, so one call writes at most one entry.
    for (const platform::RegistryRoot root : kRunRoots) {
        platform::RegKey key;
        if (registry_.CreateKey(root, kRunKey, key) == platform::kErrorSuccess &&
            registry_.SetValue(key, appItemName_, platform::kRegSz, appName_) == platform::kErrorSuccess)
            return true;
    }
    return false;
}

// The box then shows what is there, so a refused write never leaves it ticked for nothing.
bool AutoRunEntry::RegisterEntry() {
    const bool written = Register();
    UpdateCheckBox();
    return written;
}

bool AutoRunEntry::UnregisterEntry() {
    if (appItemName_.empty()) return false;
    bool removed = false;
    // Does not stop at the first success, because both keys may hold a value of this name.
    for (const platform::RegistryRoot root : kRunRoots) {
        platform::RegKey key;
        if (registry_.OpenKey(root, kRunKey, key) == platform::kErrorSuccess && ValueExists(registry_, key, appItemName_) &&
            registry_.DeleteValue(key, appItemName_) == platform::kErrorSuccess)
            removed = true;
    }
    // If the user's value was deleted but the machine-wide one was refused, the box is ticked
    // again although the result is true.
    UpdateCheckBox();
    return removed;
}

}  // namespace monitors
