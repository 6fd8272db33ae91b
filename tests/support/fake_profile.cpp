#include "fake_profile.h"

#include <algorithm>
#include <cctype>

#include "shared/text_codec.h"

namespace testing_support {

namespace {

bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

template <typename List>
auto FindNamed(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return SameText(entry.first, name); });
}

}  // namespace

FakeProfile::Sections* FakeProfile::FindFile(std::string_view fileName, bool create) {
    auto file = FindNamed(files_, fileName);
    if (file != files_.end()) return &file->second;
    if (!create) return nullptr;
    files_.emplace_back(std::string(fileName), Sections{});
    return &files_.back().second;
}

const FakeProfile::Sections* FakeProfile::FindFile(std::string_view fileName) const {
    auto file = FindNamed(files_, fileName);
    return file == files_.end() ? nullptr : &file->second;
}

std::string FakeProfile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                   std::size_t bufferSize, std::string_view fileName) {
    ++stringReads;
    std::string value(defaultValue);
    if (const Sections* sections = FindFile(fileName)) {
        auto found = FindNamed(*sections, section);
        if (found != sections->end()) {
            auto entry = FindNamed(found->second, key);
            if (entry != found->second.end()) value = entry->second;
        }
    }
    const auto first = value.find_first_not_of(" \t");
    const auto last = value.find_last_not_of(" \t");
    value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (bufferSize == 0) return {};
    // The buffer counts Windows-1251 bytes, one per character: cut after bufferSize - 1 of them.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
        if (characters++ == bufferSize - 1) {
            value.resize(i);
            break;
        }
    }
    return value;
}

bool FakeProfile::WriteString(std::string_view section, std::string_view key, std::string_view value,
                              std::string_view fileName) {
    if (failWrites || (!failKey.empty() && key == failKey)) return false;
    if (!shared::FitsCp1251(section) || !shared::FitsCp1251(key) || !shared::FitsCp1251(value)) return false;
    Put(fileName, section, key, value);
    writes.push_back(std::string(section) + "/" + std::string(key) + "=" + std::string(value));
    return true;
}

bool FakeProfile::EraseSection(std::string_view section, std::string_view fileName) {
    if (failWrites) return false;
    if (Sections* sections = FindFile(fileName, false)) {
        auto found = FindNamed(*sections, section);
        if (found != sections->end()) sections->erase(found);
    }
    writes.push_back(std::string(section) + " erased");
    return true;
}

std::vector<std::string> FakeProfile::SectionNames(std::string_view fileName) {
    ++sectionNameReads;
    std::vector<std::string> names;
    if (const Sections* sections = FindFile(fileName))
        for (const auto& [name, keys] : *sections) names.push_back(name);
    return names;
}

std::vector<platform::ProfileSection> FakeProfile::ReadSections(std::size_t bufferSize, std::string_view fileName) {
    ++wholeReads;
    std::vector<platform::ProfileSection> sections;
    const Sections* file = FindFile(fileName);
    if (!file) return sections;
    const int reads = stringReads;
    for (const auto& [name, keys] : *file) {
        platform::ProfileSection& section = sections.emplace_back(platform::ProfileSection{name, {}});
        for (const auto& entry : keys)
            section.values.emplace_back(entry.first, GetString(name, entry.first, "", bufferSize, fileName));
    }
    stringReads = reads;
    return sections;
}

void FakeProfile::Put(std::string_view fileName, std::string_view section, std::string_view key,
                      std::string_view value) {
    Sections& sections = *FindFile(fileName, true);
    auto found = FindNamed(sections, section);
    if (found == sections.end()) {
        sections.emplace_back(std::string(section), Keys{});
        found = sections.end() - 1;
    }
    auto entry = FindNamed(found->second, key);
    if (entry == found->second.end())
        found->second.emplace_back(std::string(key), std::string(value));
    else
        entry->second = std::string(value);
}

bool FakeProfile::HasSection(std::string_view fileName, std::string_view section) const {
    const Sections* sections = FindFile(fileName);
    return sections && FindNamed(*sections, section) != sections->end();
}

bool FakeProfile::HasFile(std::string_view fileName) const { return FindFile(fileName) != nullptr; }

}  // namespace testing_support
