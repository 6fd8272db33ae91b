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
    // Finds a top-level window of the class (UTF-8) in another process whose program file has
    // the given name (without its folder, any case), lets that process take the foreground
    // (AllowSetForegroundWindow) and posts it the message, with the same number in wParam.
    // False when no such window was found or the post failed.
    virtual bool PostToOtherCopy(const std::string& windowClass, const std::string& fileName, unsigned message) = 0;
};

}  // namespace platform
