/*
 * Fills a drop-down with the drives present in two passes. Refresh lists the bare letters and
 * picks one, and posts a worker job per drive that looks up its type and name; Answered then
 * rewrites that drive's item. letters_ runs parallel to the items, so an index into one serves for
 * the other.
 */
#include "drive_combo_box.h"

#include <algorithm>
#include <memory>

namespace ui {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

DriveComboBox::DriveComboBox(Control* parent, std::string name, platform::Drives& drives, platform::Worker& worker)
    : ComboBox(parent, std::move(name)), drives_(drives), worker_(worker) {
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
    // Read before letters_ is emptied, because Drive looks the selected index up there.
    const char kept = Drive();
    letters_.clear();
    firstFixed_ = 0;
    std::vector<std::string> items;
    const std::uint32_t present = drives_.LogicalDrives();
    for (int bit = 0; bit < 26; ++bit) {
        // Bit 0 stands for a:, so a mask of 12 (bits 2 and 3) lists c: and d:.
        if ((present & (1u << bit)) == 0) continue;
        const char letter = static_cast<char>('a' + bit);
        letters_.push_back(letter);
        items.push_back(std::string(1, letter) + ":");
    }
    SetItems(std::move(items));
    for (const char letter : letters_) {
        auto answer = std::make_shared<Answer>();
        // The job captures the drives and a shared Answer but not the box, so it touches none of
        // the box's members.
        worker_.Post(
            [&drives = drives_, letter, answer] {
                const std::string root = std::string(1, letter) + ":\\";
                answer->type = drives.RootType(root);
                if (answer->type == platform::DriveType::Remote) {
                    answer->name = drives.RemoteName(root);
                } else if (answer->type != platform::DriveType::Removable) {
                    answer->name = drives.VolumeLabel(root);
                }
            },
            token_.Guard([this, letter, answer] { Answered(letter, *answer); }));
    }
    if (letters_.empty()) return;
    const char current = drives_.CurrentDrive();
    // A letter of 0 or of an absent drive matches nothing and the next is tried: with a: and c:
    // present, kept z and current c, c is chosen.
    for (const char wanted : {kept, current, firstFixed_, letters_.front()}) {
        SetDrive(wanted);
        if (ItemIndex() >= 0) break;
    }
}

void DriveComboBox::Answered(char letter, const Answer& answer) {
    // Searched by letter, since another Refresh may have moved or dropped the drive since the
    // question was posted.
    const auto found = std::find(letters_.begin(), letters_.end(), letter);
    if (found == letters_.end()) return;
    if (answer.type == platform::DriveType::Fixed && !firstFixed_) firstFixed_ = letter;
    std::string item = std::string(1, letter) + ":";
    if (!answer.name.empty()) item += answer.type == platform::DriveType::Remote ? " " + answer.name : " [" + answer.name + "]";
    std::vector<std::string> items = Items();
    const std::size_t n = static_cast<std::size_t>(found - letters_.begin());
    if (items[n] == item) return;
    items[n] = item;
    // The choice is put back after the whole list is replaced.
    const int chosen = ItemIndex();
    SetItems(std::move(items));
    SetItemIndex(chosen);
}

}  // namespace ui
