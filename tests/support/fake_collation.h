#pragma once
#include <string>

#include "platform/collation.h"

namespace testing_support {

// lstrcmp's order for the texts the tests use: letters compared without their case first,
// then lower case before upper case; other characters by their UTF-8 bytes.
class FakeCollation : public platform::Collation {
public:
    int CompareText(const std::string& a, const std::string& b) override;
};

}  // namespace testing_support
