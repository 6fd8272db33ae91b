#pragma once
// The drive box: a drop-down list of every drive present.
#include <string>
#include <vector>

#include "combo_box.h"
#include "platform/drives.h"

namespace ui {

// Items read "c: [System]" for a drive with a volume label, "z: \\server\share" for a network
// drive and "a:" for a drive without either; a removable drive is not read for its label, so no
// floppy or card reader is woken. It starts on the current directory's drive (the first fixed
// drive, else the first drive, when that is on none). OnChange fires when the user picks.
class DriveComboBox : public ComboBox {
public:
    DriveComboBox(Control* parent, std::string name, platform::Drives& drives);

    // The chosen drive's lower-case letter, 0 when there are no drives.
    char Drive() const;
    // Chooses the drive by letter (either case), silently; an absent drive changes nothing.
    void SetDrive(char letter);
    // Reads the drives again, keeping the chosen one when it is still there.
    void Refresh();

private:
    platform::Drives& drives_;
    std::vector<char> letters_;
};

}  // namespace ui
