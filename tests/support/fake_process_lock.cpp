#include "fake_process_lock.h"

#include <memory>

namespace testing_support {

namespace {
class FakeMutex : public platform::NamedMutex {
public:
    explicit FakeMutex(int& live) : live_(live) { ++live_; }
    ~FakeMutex() override { --live_; }

private:
    int& live_;
};
}  // namespace

platform::MutexResult FakeMutexes::Create(const std::string& name) {
    created.push_back(name);
    if (failCreate) return {};
    return {std::make_unique<FakeMutex>(liveHandles), othersRunning};
}

}  // namespace testing_support
