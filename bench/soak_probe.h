#pragma once
// What soak_sampler and soak_probe.dll (loaded into dalvoren.exe) agree on.
#include <windows.h>

namespace soak_probe {

inline constexpr const wchar_t* kLibraryName = L"soak_probe.dll";
inline constexpr const char* kHookProcName = "SoakProbeHook";
inline constexpr const wchar_t* kRequestMessage = L"DalvorenSoakProbeRequest";
inline constexpr ULONG_PTR kReplyTag = 0x534F414B;  // "SOAK"

}  // namespace soak_probe
