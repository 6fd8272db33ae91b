#pragma once
// System functions of libraries the program needs only now and then (the file dialogs, network
// drive names): the library is loaded on first use, not at start, so it costs the start nothing.
#include <windows.h>

namespace platform::win32 {

// The function `name` of the system library `library`, loaded once; null when either is missing.
template <typename Function>
Function* LazyFunction(const wchar_t* library, const char* name) {
    HMODULE module = GetModuleHandleW(library);
    if (!module) module = LoadLibraryW(library);
    if (!module) return nullptr;
    // Through void (*)(): GetProcAddress's type says nothing about the real signature.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace platform::win32
