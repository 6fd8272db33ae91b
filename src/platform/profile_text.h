#pragma once
// A private-profile file read whole, by the rules the system's functions read it with, for the
// callers that want every section at once (one read of the file, however many it holds).
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct ProfileSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;  // key, value; in file order
    bool operator==(const ProfileSection&) const = default;
};

// The sections of the file's bytes in file order, each with its keys and their values as a read
// into a buffer of `bufferSize` gives them: blanks around names and values gone, one pair of
// enclosing quotes gone, cut to bufferSize - 1 bytes. A section or key whose name came before (letters A-Z in either case) is the earlier
// one's, so it is left out, as a read never reaches it; lines without "=" hold no value, and lines
// before the first section make a section of an empty name. Names and values keep their bytes.
std::vector<ProfileSection> ParseProfileText(std::string_view bytes, std::size_t bufferSize);

}  // namespace platform
