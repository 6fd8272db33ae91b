// Icons of program, library and icon files through ExtractIconW.
#include <windows.h>
#include <shellapi.h>

#include "wide.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

void ReleaseIcon(void* icon) { DestroyIcon(static_cast<HICON>(icon)); }

class Win32Icons : public Icons {
public:
    ExtractedIcon Extract(const std::string& fileName, std::uint32_t index) override {
        HICON icon = ExtractIconW(GetModuleHandleW(nullptr), Widen(fileName).c_str(), index);
        // ExtractIconW answers 0 for no such icon and 1 for a file that holds no icons at all.
        const auto value = reinterpret_cast<UINT_PTR>(icon);
        if (value == 0) return {ExtractResult::NoIcon, {}};
        if (value == 1) return {ExtractResult::NotIconFile, {}};
        return {ExtractResult::Icon, IconHandle(icon, &ReleaseIcon)};
    }

    std::uint32_t Count(const std::string& fileName) override {
        // With the index -1 the answer is a number, not a handle.
        const auto count = reinterpret_cast<UINT_PTR>(
            ExtractIconW(GetModuleHandleW(nullptr), Widen(fileName).c_str(), static_cast<UINT>(-1)));
        return static_cast<std::uint32_t>(count);
    }
};

}  // namespace

std::unique_ptr<Icons> CreateIcons() { return std::make_unique<Win32Icons>(); }

}  // namespace platform::win32
