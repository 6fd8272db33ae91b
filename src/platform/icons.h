#pragma once
// Icons taken from program, library and icon files (ExtractIconW). The platform layer knows
// nothing of the widget kit: an extracted icon is an opaque handle with the function that
// gives it back to the system, which is what the kit's ui::Icon takes over.
#include <cstdint>
#include <string>
#include <utility>

namespace platform {

// A move-only owner of one native icon handle.
class IconHandle {
public:
    using Release = void (*)(void* native);

    IconHandle() = default;
    IconHandle(void* native, Release release) : native_(native), release_(release) {}
    IconHandle(const IconHandle&) = delete;
    IconHandle& operator=(const IconHandle&) = delete;
    IconHandle(IconHandle&& other) noexcept
        : native_(std::exchange(other.native_, nullptr)), release_(std::exchange(other.release_, nullptr)) {}
    IconHandle& operator=(IconHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            native_ = std::exchange(other.native_, nullptr);
            release_ = std::exchange(other.release_, nullptr);
        }
        return *this;
    }
    ~IconHandle() { Reset(); }

    void Reset() {
        if (native_ && release_) release_(native_);
        native_ = nullptr;
        release_ = nullptr;
    }
    explicit operator bool() const { return native_ != nullptr; }
    // Hands the handle and its release function to a new owner.
    std::pair<void*, Release> Detach() {
        return {std::exchange(native_, nullptr), std::exchange(release_, nullptr)};
    }

private:
    void* native_ = nullptr;
    Release release_ = nullptr;
};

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
