#pragma once
// An in-memory registry with the wide functions' contract as the seam gives it: UTF-8 names that
// match without regard to (ASCII) case, text data as UTF-8 without the terminating NUL, sizes as
// the registry counts them in UTF-16, system error codes. Failures can be switched on. The table
// in registry_contract.h runs against this and against the real registry.
#include <cstdint>
#include <map>
#include <string>

#include "platform/registry.h"

namespace testing_support {

class FakeRegistry : public platform::Registry {
public:
    struct Value {
        std::uint32_t type = platform::kRegSz;
        std::string data;
    };

    long CreateKey(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key) override;
    long OpenKey(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key) override;
    long QueryValueInfo(platform::KeyRef key, std::string_view name, std::uint32_t& type, std::uint32_t& size) override;
    long QueryValue(platform::KeyRef key, std::string_view name, std::uint32_t& type, std::string& data,
                    std::uint32_t size) override;
    long SetValue(platform::KeyRef key, std::string_view name, std::uint32_t type, std::string_view data) override;
    long DeleteValue(platform::KeyRef key, std::string_view name) override;

    // Test side: paths like "HKCU\\Software\\Dalvoren".
    bool KeyExists(const std::string& path) const;
    void Put(const std::string& path, const std::string& name, Value value);
    const Value* Get(const std::string& path, const std::string& name) const;
    int OpenHandles() const { return static_cast<int>(handles_.size()); }

    bool failCreate = false;
    bool failOpen = false;
    bool failSet = false;
    std::string failSetOf;  // a value name whose writes fail
    bool failQueryData = false;

protected:
    void CloseKey(std::uintptr_t handle) override;

private:
    static std::string Lower(std::string_view text);
    static std::uint32_t StoredSize(const Value& value);
    std::string PathOf(platform::KeyRef key) const;
    std::map<std::string, Value>* ValuesOf(platform::KeyRef key);

    std::map<std::string, std::map<std::string, Value>> keys_;  // lower-case path → lower-case name → value
    std::map<std::uintptr_t, std::string> handles_;
    std::uintptr_t nextHandle_ = 0x1000;
};

}  // namespace testing_support
