#pragma once
// The system's comparison of texts, as lists sorted for the user use it.
#include <string>

namespace platform {

class Collation {
public:
    virtual ~Collation() = default;
    // lstrcmp of two UTF-8 texts: locale-aware and case-sensitive (case decides only between
    // texts that are otherwise equal); negative, zero or positive as a sorts before, with or
    // after b.
    virtual int CompareText(const std::string& a, const std::string& b) = 0;
};

}  // namespace platform
