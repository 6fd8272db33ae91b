#pragma once
// The machine's memory figures.
#include <cstdint>

namespace platform {

// The byte counts of GlobalMemoryStatusEx that the program uses. "Page file" is the system's
// commit pair (ullTotalPageFile, ullAvailPageFile).
struct MemoryStatus {
    std::uint64_t totalPhys = 0;
    std::uint64_t availPhys = 0;
    std::uint64_t totalPageFile = 0;
    std::uint64_t availPageFile = 0;
};

class MemoryInfo {
public:
    virtual ~MemoryInfo() = default;
    // GlobalMemoryStatusEx (64-bit figures, right above 4 GB); zeros when the call fails.
    virtual MemoryStatus GetStatus() = 0;
};

}  // namespace platform
