// Text comparison by the user's locale. The wide call compares what lstrcmpA compares after
// the ANSI texts are widened, without depending on the system's code page.
#include <windows.h>

#include "wide.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

class Win32Collation : public Collation {
public:
    int CompareText(const std::string& a, const std::string& b) override {
        return lstrcmpW(Widen(a).c_str(), Widen(b).c_str());
    }
};

}  // namespace

std::unique_ptr<Collation> CreateCollation() { return std::make_unique<Win32Collation>(); }

}  // namespace platform::win32
