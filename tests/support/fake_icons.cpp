#include "fake_icons.h"

namespace testing_support {

namespace {

struct FakeIcon {
    int* live;
    std::string description;
};

void ReleaseFakeIcon(void* native) {
    auto* icon = static_cast<FakeIcon*>(native);
    --*icon->live;
    delete icon;
}

}  // namespace

platform::ExtractedIcon FakeIcons::Extract(const std::string& fileName, std::uint32_t index) {
    calls.emplace_back(fileName, index);
    const auto file = files.find(fileName);
    if (file == files.end()) return {platform::ExtractResult::NoIcon, {}};
    if (file->second != platform::ExtractResult::Icon) return {file->second, {}};
    if (const auto count = counts.find(fileName); count != counts.end() && index >= count->second)
        return {platform::ExtractResult::NoIcon, {}};
    ++liveIcons;
    auto* icon = new FakeIcon{&liveIcons, fileName + "#" + std::to_string(index)};
    return {platform::ExtractResult::Icon, platform::IconHandle(icon, &ReleaseFakeIcon)};
}

std::uint32_t FakeIcons::Count(const std::string& fileName) {
    countCalls.push_back(fileName);
    const auto count = counts.find(fileName);
    return count == counts.end() ? 0 : count->second;
}

std::string FakeIcons::Describe(const void* native) {
    return native ? static_cast<const FakeIcon*>(native)->description : std::string();
}

}  // namespace testing_support
