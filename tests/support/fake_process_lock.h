#pragma once
#include <string>
#include <vector>

#include "platform/process_lock.h"

namespace testing_support {

class FakeMutexes : public platform::Mutexes {
public:
    platform::MutexResult Create(const std::string& name) override;

    std::vector<std::string> created;  // names asked for, in ANSI bytes
    bool othersRunning = false;        // the name exists already
    bool failCreate = false;           // the call returns no handle
    int liveHandles = 0;
};

}  // namespace testing_support
