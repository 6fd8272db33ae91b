#include "fake_collation.h"

#include <cctype>

namespace testing_support {

int FakeCollation::CompareText(const std::string& a, const std::string& b) {
    const auto folded = [](const std::string& text) {
        std::string result = text;
        for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return result;
    };
    if (const int byCase = folded(a).compare(folded(b)); byCase != 0) return byCase;
    // Lower case sorts first: the reverse of the bytes' order for ASCII letters.
    return b.compare(a);
}

}  // namespace testing_support
