// The program's entry: the one place that wires the Win32 backend to the program.
#include <windows.h>

#include "platform/win32/win32_system.h"
#include "shell/program.h"
#include "ui/application.h"
#include "ui/win32/win32_backend.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    auto backend = ui::win32::CreateWin32Backend();
    ui::Application app(backend.get());
    platform::win32::Win32System system;
    return shell::RunProgram(app, system.Get());
}
