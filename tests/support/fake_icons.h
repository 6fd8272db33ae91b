#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/icons.h"

namespace testing_support {

class FakeIcons : public platform::Icons {
public:
    platform::ExtractedIcon Extract(const std::string& fileName, std::uint32_t index) override;
    std::uint32_t Count(const std::string& fileName) override;

    // What a file answers; files not listed have no icons (0).
    std::map<std::string, platform::ExtractResult> files;
    // How many icons a file holds: asked of Count, and an index beyond it gives no icon. A
    // file not listed here answers any index.
    std::map<std::string, std::uint32_t> counts;
    std::vector<std::pair<std::string, std::uint32_t>> calls;  // extractions
    std::vector<std::string> countCalls;
    int liveIcons = 0;
    // "file#index" of an icon this double handed out.
    static std::string Describe(const void* native);
};

}  // namespace testing_support
