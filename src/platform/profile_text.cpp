#include "profile_text.h"

#include <algorithm>
#include <unordered_set>

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == 0x1A; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool SameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

}  // namespace

std::vector<ProfileSection> ParseProfileText(std::string_view bytes, std::size_t bufferSize) {
    // Lines before the first section make one of an empty name; a repeated section is left out.
    std::vector<ProfileSection> sections{ProfileSection{}};
    ProfileSection* current = &sections.front();
    std::unordered_set<std::string> names{std::string()};
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) end = bytes.find('\r');
        const std::string_view line = Trim(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.empty()) continue;
        if (line.front() == '[') {
            const std::size_t close = line.rfind(']');
            if (close != std::string_view::npos && close > 0) {
                const std::string_view name = Trim(line.substr(1, close - 1));
                current = nullptr;
                if (names.insert(Folded(name)).second) current = &sections.emplace_back(ProfileSection{std::string(name), {}});
                continue;
            }
            // No closing bracket: a line like any other.
        }
        const std::size_t equals = line.find('=');
        if (!current || equals == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, equals));
        std::string_view value = Trim(line.substr(equals + 1));
        if (std::any_of(current->values.begin(), current->values.end(),
                        [&](const auto& entry) { return SameName(entry.first, key); }))
            continue;
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        value = value.substr(0, bufferSize == 0 ? 0 : std::min(value.size(), bufferSize - 1));
        current->values.emplace_back(std::string(key), std::string(value));
    }
    if (sections.front().values.empty()) sections.erase(sections.begin());
    return sections;
}

}  // namespace platform
