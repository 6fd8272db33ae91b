#pragma once
// An in-memory registry with the wide functions' contract as the seam gives it: UTF-8 names that
// match without regard to (ASCII) case, text data as UTF-8 without the terminating NUL, sizes as
// the registry counts them in UTF-16, system error codes. Failures can be switched on. The table
// in registry_contract.h runs against this and against the real registry.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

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
    long OpenKeyToRead(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key) override;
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
    // Keys at or below these paths ("HKLM") can be read but not created, opened for writing,
    // written or deleted from, as for a user without rights there.
    std::vector<std::string> readOnlyKeys;

protected:
    void CloseKey(std::uintptr_t handle) override;

private:
    static std::string Lower(std::string_view text);
    static std::uint32_t StoredSize(const Value& value);
    std::string PathOf(platform::KeyRef key) const;
    std::map<std::string, Value>* ValuesOf(platform::KeyRef key);
    bool ReadOnly(const std::string& path) const;
    bool Writable(platform::KeyRef key) const;
    long Open(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key, bool toRead);

    std::map<std::string, std::map<std::string, Value>> keys_;  // lower-case path → lower-case name → value
    std::map<std::uintptr_t, std::string> handles_;
    std::set<std::uintptr_t> readHandles_;
    std::uintptr_t nextHandle_ = 0x1000;
};

}  // namespace testing_support
