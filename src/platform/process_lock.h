#pragma once
// Named mutexes, the single-instance lock of the program.
#include <memory>
#include <string>

namespace platform {

class NamedMutex {
public:
    virtual ~NamedMutex() = default;  // releases the handle
};

struct MutexResult {
    std::unique_ptr<NamedMutex> handle;  // empty when the call returned no handle
    bool alreadyExisted = false;         // the last error was ERROR_ALREADY_EXISTS
};

class Mutexes {
public:
    virtual ~Mutexes() = default;
    // CreateMutexW: no security attributes, not initially owned, the given name (UTF-8).
    virtual MutexResult Create(const std::string& name) = 0;
};

}  // namespace platform
