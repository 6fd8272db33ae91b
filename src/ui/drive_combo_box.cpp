/*
 * Fills the combo box with the drives present and maps each row to its letter through letters_,
 * which runs parallel to the items. Refresh rebuilds both and then chooses a drive through
 * SetDrive, which looks up the letter and sets the index without raising OnChange.
 */
#include "drive_combo_box.h"

#include <algorithm>

namespace ui {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

DriveComboBox::DriveComboBox(Control* parent, std::string name, platform::Drives& drives)
    : ComboBox(parent, std::move(name)), drives_(drives) {
    Refresh();
}

char DriveComboBox::Drive() const {
    const int index = ItemIndex();
    return index >= 0 ? letters_[static_cast<std::size_t>(index)] : 0;
}

void DriveComboBox::SetDrive(char letter) {
    const auto found = std::find(letters_.begin(), letters_.end(), Lower(letter));
    if (found != letters_.end()) SetItemIndex(static_cast<int>(found - letters_.begin()));
}

void DriveComboBox::Refresh() {
    // Must be read before letters_ is cleared, while the index still matches it. During
    // construction nothing is chosen, so this is 0.
    const char kept = Drive();
    letters_.clear();
    std::vector<std::string> items;
    char firstFixed = 0;
    const std::uint32_t present = drives_.LogicalDrives();
    for (int bit = 0; bit < 26; ++bit) {
        // Bit 0 is drive a, so a mask of 0b1100 lists c and d.
        if ((present & (1u << bit)) == 0) continue;
        const char letter = static_cast<char>('a' + bit);
        const std::string root = std::string(1, letter) + ":\\";
        const platform::DriveType type = drives_.RootType(root);
        std::string item = std::string(1, letter) + ":";
        if (type == platform::DriveType::Remote) {
            if (const std::string remote = drives_.RemoteName(root); !remote.empty()) item += " " + remote;
        } else if (type != platform::DriveType::Removable) {
            if (const std::string label = drives_.VolumeLabel(root); !label.empty()) item += " [" + label + "]";
        }
        if (type == platform::DriveType::Fixed && !firstFixed) firstFixed = letter;
        letters_.push_back(letter);
        items.push_back(item);
    }
    SetItems(std::move(items));
    // Without drives, front() below would have no element to read.
    if (letters_.empty()) return;
    const char current = drives_.CurrentDrive();
    // SetItems left the index at -1 and SetDrive ignores absent letters, so the first candidate
    // present wins. If e was chosen but is gone and the current drive is c, c is taken.
    for (const char wanted : {kept, current, firstFixed, letters_.front()}) {
        SetDrive(wanted);
        if (ItemIndex() >= 0) break;
    }
}

}  // namespace ui
