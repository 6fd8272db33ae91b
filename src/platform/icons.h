#pragma once
// Icons taken from program, library and icon files (ExtractIconW). The platform layer knows
// nothing of the widget kit: an extracted icon is an opaque handle with the function that
// gives it back to the system: the same owner the kit's images hold.
#include <cstdint>
#include <string>
#include <utility>

#include "base/icon.h"

namespace platform {

// One extracted icon, released when its owner lets it go.
using IconHandle = base::IconOwner;

// What ExtractIconW answered.
enum class ExtractResult {
    Icon,         // an icon handle
    NoIcon,       // 0: the file has no icon of that index (or is missing)
    NotIconFile,  // 1: the file is no executable, library or icon file
};

struct ExtractedIcon {
    ExtractResult result = ExtractResult::NoIcon;
    IconHandle icon;  // set only for ExtractResult::Icon
};

class Icons {
public:
    virtual ~Icons() = default;
    // ExtractIconW with this program's instance, the file name (UTF-8) and the zero-based index.
    virtual ExtractedIcon Extract(const std::string& fileName, std::uint32_t index) = 0;
    // ExtractIconW with the index -1: how many icons the file holds (0 for a missing file or
    // one without icons).
    virtual std::uint32_t Count(const std::string& fileName) = 0;
};

}  // namespace platform
