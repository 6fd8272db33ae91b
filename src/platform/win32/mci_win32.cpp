// MCI command strings through the wide entry.
#include <windows.h>
#include <mmsystem.h>

#include "wide.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

// The multimedia library is loaded when the CD door is first used, not at every start.
class Win32Mci : public Mci {
public:
    unsigned long SendString(const std::string& command, std::uintptr_t callbackWindow) override {
        using SendStringW = MCIERROR(WINAPI*)(LPCWSTR, LPWSTR, UINT, HWND);
        if (!library_) library_ = LoadLibraryW(L"winmm.dll");
        const auto send = library_ ? reinterpret_cast<SendStringW>(
                                         reinterpret_cast<void*>(GetProcAddress(library_, "mciSendStringW")))
                                   : nullptr;
        if (!send) return MCIERR_CANNOT_LOAD_DRIVER;
        return send(Widen(command).c_str(), nullptr, 0, reinterpret_cast<HWND>(callbackWindow));
    }

private:
    HMODULE library_ = nullptr;
};

}  // namespace

std::unique_ptr<Mci> CreateMci() { return std::make_unique<Win32Mci>(); }

}  // namespace platform::win32
