#pragma once
#include <string>
#include <vector>

#include "platform/process_lock.h"

namespace testing_support {

class FakeMutexes : public platform::Mutexes {
public:
    platform::MutexResult Create(const std::string& name) override;
    bool PostToOtherCopy(const std::string& windowClass, const std::string& fileName, unsigned message) override {
        posted.push_back({windowClass, fileName, message});
        return othersRunning;
    }

    std::vector<std::string> created;  // names asked for, in ANSI bytes
    bool othersRunning = false;        // the name exists already
    bool failCreate = false;           // the call returns no handle
    int liveHandles = 0;
    struct Post {
        std::string windowClass, fileName;
        unsigned message = 0;
        bool operator==(const Post&) const = default;
    };
    std::vector<Post> posted;  // by PostToOtherCopy
};

}  // namespace testing_support
