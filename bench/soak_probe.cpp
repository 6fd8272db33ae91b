// soak_probe.dll: counts, from inside the process it is loaded into, what a leak would make
// grow: GDI objects, windows, menus, icons and private memory. GetGuiResources is a stub under
// Wine (0, error 120), so the counts come from the process's own tables: the GDI handle table
// that the PEB points to, and a walk over the user-handle slots.
#include "soak_probe.h"

#include <psapi.h>
#include <winternl.h>

#include <cstdint>
#include <string>

namespace {

// One slot of the GDI handle table (the 64-bit layout that Windows and Wine share).
struct GdiHandleEntry {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint8_t extTypeAndStock;  // low 7 bits: extended type; high bit: a stock object
    std::uint8_t generation;
    std::uint8_t type;
    std::uint8_t flags;
    std::uint64_t userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr std::size_t kGdiSlots = 0x4000;

// The PEB field GdiSharedHandleTable, at offset 0xF8 in 64-bit processes.
const GdiHandleEntry* GdiTable() {
    PROCESS_BASIC_INFORMATION basic{};
    if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return nullptr;
    const auto* peb = reinterpret_cast<const std::uint8_t*>(basic.PebBaseAddress);
    return *reinterpret_cast<const GdiHandleEntry* const*>(peb + 0xF8);
}

int CountGdiObjects() {
    const GdiHandleEntry* table = GdiTable();
    if (!table) return -1;
    int count = 0;
    for (std::size_t i = 0; i < kGdiSlots; ++i)
        if (table[i].type != 0 && (table[i].extTypeAndStock & 0x80) == 0) ++count;
    return count;
}

BOOL CALLBACK CountChild(HWND, LPARAM data) {
    ++*reinterpret_cast<int*>(data);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM data) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != GetCurrentProcessId()) return TRUE;
    ++*reinterpret_cast<int*>(data);
    EnumChildWindows(window, CountChild, data);
    return TRUE;
}

// User handles are 0x20 + 2 × slot; a handle whose high word is 0 matches the slot whatever its
// generation, and another process's objects do not answer. GetIconInfo makes two bitmaps, so
// icons are counted after the GDI objects and the bitmaps are deleted at once.
void CountUserObjects(int& menus, int& icons) {
    menus = icons = 0;
    for (std::uintptr_t slot = 0; slot < 0x8000; ++slot) {
        const auto handle = reinterpret_cast<HANDLE>(0x20 + 2 * slot);
        if (IsMenu(static_cast<HMENU>(handle))) {
            ++menus;
            continue;
        }
        ICONINFO info{};
        if (IsWindow(static_cast<HWND>(handle)) || !GetIconInfo(static_cast<HICON>(handle), &info)) continue;
        ++icons;
        if (info.hbmMask) DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
    }
}

std::wstring Sample() {
    const int gdi = CountGdiObjects();
    int windows = 0;
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&windows));
    int menus = 0, icons = 0;
    CountUserObjects(menus, icons);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    // Wine fills only the page-file figure, which is the same private commit charge.
    const SIZE_T privateBytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
    return L"gdi " + std::to_wstring(gdi) + L" windows " + std::to_wstring(windows) + L" menus " +
           std::to_wstring(menus) + L" icons " + std::to_wstring(icons) + L" private " +
           std::to_wstring(privateBytes / 1024);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK SoakProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == RegisterWindowMessageW(soak_probe::kRequestMessage)) {
            std::wstring sample = Sample();
            COPYDATASTRUCT reply{soak_probe::kReplyTag, static_cast<DWORD>(sample.size() * sizeof(wchar_t)),
                                 sample.data()};
            SendMessageW(reinterpret_cast<HWND>(call->wParam), WM_COPYDATA, reinterpret_cast<WPARAM>(call->hwnd),
                         reinterpret_cast<LPARAM>(&reply));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
