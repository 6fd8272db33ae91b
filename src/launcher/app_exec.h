#pragma once
// The program starter: one instance on the main window starts the slot programs and the
// scheduled programs. Its properties keep their values between starts.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"
#include "base/exception.h"

namespace launcher {

class EAppExec : public base::Exception {
public:
    using base::Exception::Exception;
};

// The working directory cannot be made current.
class EAppExecChDir : public EAppExec {
public:
    using EAppExec::EAppExec;
};

// The program cannot be started.
class EAppExecWinExec : public EAppExec {
public:
    using EAppExec::EAppExec;
};

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// The longest command line the starter hands to the system.
inline constexpr std::size_t kMaxCommandLine = 511;
inline constexpr const char* kCommandLineTooLong =
    "Командная строка длиннее 511 символов, программа не запущена";

// The starter's texts for the system error code of a failed start.
std::string ErrorText(std::int32_t code);
// The I/O error texts, for a failed change of directory.
std::string IoErrorText(std::uint32_t code);

class TAppExec {
public:
    TAppExec(platform::Processes& processes, platform::Files& files) : processes_(processes), files_(files) {}

    const std::string& ExeName() const { return exeName_; }
    void SetExeName(const std::string& name) { exeName_ = name; }
    std::vector<std::string>& ExeParams() { return exeParams_; }
    const std::vector<std::string>& ExeParams() const { return exeParams_; }
    const std::string& ExePath() const { return exePath_; }
    // Drops one trailing backslash unless the path is "\" or a drive root such as C:\.
    void SetExePath(const std::string& path);
    bool ChangeDir() const { return changeDir_; }
    void SetChangeDir(bool on) { changeDir_ = on; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);
    // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED, after the window state.
    std::uint16_t ShowCommand() const { return showCommand_; }
    bool Wait() const { return wait_; }
    void SetWait(bool on) { wait_ = on; }
    // The system error code of the last failed start; 0 after a start that waited.
    std::int32_t ErrNo() const { return errNo_; }

    // The command line that Execute hands to the system. A program text that names an existing
    // file holding a blank is quoted; any other text (one with arguments) passes as it stands.
    std::string CommandLine() const;
    // Starts the program; raises EAppExecChDir or EAppExecWinExec.
    void Execute();

private:
    platform::Processes& processes_;
    platform::Files& files_;
    std::string exeName_;
    std::vector<std::string> exeParams_;
    std::string exePath_;
    bool changeDir_ = true;
    TWindowState windowState_ = TWindowState::wsNormal;
    std::uint16_t showCommand_ = platform::kSwShowNormal;
    bool wait_ = false;
    std::int32_t errNo_ = -1;
};

}  // namespace launcher
