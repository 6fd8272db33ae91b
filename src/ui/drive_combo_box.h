#pragma once
// The drive box: a drop-down list of every drive present.
#include <string>
#include <vector>

#include "combo_box.h"
#include "platform/drives.h"
#include "platform/worker.h"

namespace ui {

// Items read "c: [System]" for a drive with a volume label, "z: \\server\share" for a network
// drive and "a:" for a drive without either; a removable drive is not read for its label, so no
// floppy or card reader is woken. It starts on the current directory's drive (the first fixed
// drive, else the first drive, when that is on none). OnChange fires when the user picks.
// The letters show at once; labels and network names are asked on the worker and fill in as
// they come, so a drive that does not answer holds nothing up.
class DriveComboBox : public ComboBox {
public:
    DriveComboBox(Control* parent, std::string name, platform::Drives& drives, platform::Worker& worker);

    // The chosen drive's lower-case letter, 0 when there are no drives.
    char Drive() const;
    // Chooses the drive by letter (either case), silently; an absent drive changes nothing.
    void SetDrive(char letter);
    // Reads the drives again, keeping the chosen one when it is still there.
    void Refresh();

private:
    struct Answer {
        platform::DriveType type = platform::DriveType::Unknown;
        std::string name;  // label or network name
    };
    void Answered(char letter, const Answer& answer);

    platform::Drives& drives_;
    platform::Worker& worker_;
    std::vector<char> letters_;
    char firstFixed_ = 0;
    platform::AnswerToken token_;
};

}  // namespace ui
