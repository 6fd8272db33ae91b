#include "win32_system.h"

namespace platform::win32 {

Win32System::Win32System()
    : registry_(CreateRegistry()),
      mutexes_(CreateMutexes()),
      shell_(CreateShell()),
      module_(CreateModule()),
      clock_(CreateClock()),
      drives_(CreateDrives()),
      memory_(CreateMemoryInfo()),
      processes_(CreateProcesses()),
      icons_(CreateIcons()),
      profile_(CreateProfile()),
      hotkeys_(CreateHotkeys()),
      keyboard_(CreateKeyboard()),
      session_(CreateSession()),
      mci_(CreateMci()),
      exec_(CreateProgramExec()),
      files_(CreateFiles()),
      collation_(CreateCollation()),
      screen_(CreateScreen()),
      worker_(CreateWorker()),
      system_{*registry_, *mutexes_, *shell_, *module_, *clock_, *drives_, *memory_, *processes_, *icons_, *profile_,
              *hotkeys_, *keyboard_, *session_, *mci_, *exec_, *files_, *collation_, *screen_, *worker_} {}

}  // namespace platform::win32
