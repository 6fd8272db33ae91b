#pragma once
// The memory seam: memory is set up by its four figures.
#include "platform/memory_status.h"

namespace testing_support {

class FakeMemoryInfo : public platform::MemoryInfo {
public:
    platform::MemoryStatus GetStatus() override {
        ++queries;
        return status;
    }
    platform::MemoryStatus status{512ull << 20, 256ull << 20, 1024ull << 20, 768ull << 20};
    int queries = 0;
};

}  // namespace testing_support
