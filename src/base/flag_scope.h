#pragma once
// Sets a flag for a scope and puts the value it had back on every way out, an exception
// included: an inner scope inside an outer one leaves the flag set. The kit's echo guard and
// the windows that tell their own writes from the user's use it.
namespace base {

class [[nodiscard]] FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    ~FlagScope() { flag_ = before_; }

private:
    bool& flag_;
    bool before_;
};

}  // namespace base
