#include "fake_files.h"

namespace testing_support {

std::optional<std::string> FakeFiles::ReadWhole(const std::string& path) {
    ++reads;
    if (unreadable.contains(path)) return std::nullopt;
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
}

bool FakeFiles::ReplaceWhole(const std::string& path, std::string_view bytes) {
    ++writes;
    if (failWrites || failWritesOf.contains(path)) return false;
    files[path] = std::string(bytes);
    return true;
}

bool FakeFiles::CreateFolder(const std::string& path) {
    if (failWrites) return folders.contains(path);
    folders.insert(path);
    return true;
}

bool FakeFiles::CopyNew(const std::string& from, const std::string& to) {
    const auto source = files.find(from);
    if (failWrites || source == files.end() || files.contains(to)) return false;
    files[to] = source->second;
    return true;
}

}  // namespace testing_support
