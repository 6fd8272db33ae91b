/*
 * Starts a program from properties set beforehand. Execute builds the command line, checks its
 * length, changes the directory if asked, starts the process and, if asked, waits for its end. A
 * line too long, a failed change of directory or a failed start ends in an exception, and the
 * later steps do not run. The properties are not reset, so the next start reuses what the caller
 * leaves in them.
 */
#include "app_exec.h"

#include <cctype>

#include "base/utf8.h"

namespace launcher {

// -1 is what errNo_ holds before the first start. Codes below 32 without a case, such as 1 or 4,
// give an empty text.
std::string ErrorText(std::int32_t code) {
    switch (code) {
        case -1: return "Pas d'exécution";
        case 0: return "Système dépassé en capacité mémoire, exécutable corrompu, ou réallocations invalides";
        case 2: return "Fichier non trouvé";
        case 3: return "Chemin non trouvé";
        case 5:
            return "Tentative de liaison dynamique à une tâche, ou erreur de partage, ou erreur de protection "
                   "réseau";
        case 6: return "Librairie nécessitant des segments de données séparés pour chaque tâche";
        case 8: return "Mémoire insuffisante pour démarrer l'application";
        case 10: return "Version de Windows incorrecte";
        case 11: return "Exécutable invalide, application non Windows, ou erreur dans l'image du fichier .EXE";
        case 12: return "Application écrite pour un système d'exploitation différent";
        case 13: return "Application écrite pour MS-DOS 4.0";
        case 14: return "Type d'exécutable inconnu";
        case 15:
            return "Tentative de chargement d'une application en mode réel (développée pour une version "
                   "antérieure de Windows)";
        case 16:
            return "Tentative de chargement d'une seconde instance d'un exécutable contenant plusieurs segments "
                   "de données non marqués en lecture seule";
        case 19:
            return "Tentative de chargement d'un exécutable compressé. Le fichier doit être décompressé avant de "
                   "pouvoir être chargé";
        case 20:
            return "Fichier Dynamic-link library (DLL) invalide. Une des DLLs requises pour exécuter cette "
                   "application est corrompue";
        case 21: return "Application nécessitant des extensions 32-bit";
        default: return code >= 32 ? "Pas d'erreur" : "";
    }
}

std::string IoErrorText(std::uint32_t code) {
    switch (code) {
        case 2: return "File not found";
        case 3: return "Invalid filename";
        case 4: return "Too many open files";
        case 5: return "File access denied";
        case 100: return "Read beyond end of file";
        case 101: return "Disk full";
        case 106: return "Invalid numeric input";
        default: return "I/O error " + std::to_string(code);
    }
}

void TAppExec::SetExePath(const std::string& path) {
    if (path == exePath_) return;
    exePath_ = path;
    const bool driveRoot = exePath_.size() == 3 && std::isalpha(static_cast<unsigned char>(exePath_[0])) &&
                           exePath_[1] == ':' && exePath_[2] == '\\';
    if (!exePath_.empty() && exePath_.back() == '\\' && exePath_ != "\\" && !driveRoot) exePath_.pop_back();
}

void TAppExec::SetWindowState(TWindowState state) {
    windowState_ = state;
    switch (state) {
        case TWindowState::wsNormal: showCommand_ = platform::kSwShowNormal; break;
        case TWindowState::wsMinimized: showCommand_ = platform::kSwShowMinimized; break;
        case TWindowState::wsMaximized: showCommand_ = platform::kSwShowMaximized; break;
    }
}

// An empty name contains no blank, so the quote test stops before it reaches front().
std::string TAppExec::CommandLine() const {
    // Unquoted, C:\Program Files\app.exe would first be tried as C:\Program.exe. Only a text that
    // is the path of a file is quoted: C:\Tools\x.exe -y carries its own arguments.
    const bool quote = exeName_.find_first_of(" \t") != std::string::npos && exeName_.front() != '"' &&
                       files_.FileExists(exeName_);
    std::string line = quote ? "\"" + exeName_ + "\"" : exeName_;
    // Parameters follow as they stand, one space before each; one that holds a blank has to bring
    // its own quotes.
    for (const std::string& param : exeParams_) line += " " + param;
    return line;
}

// The length check comes before the change of directory, so a refused line leaves the process as
// it was. It counts UTF-16 units, not bytes: a Cyrillic letter is two bytes in UTF-8 but one unit.
void TAppExec::Execute() {
    const std::string commandLine = CommandLine();
    // A cut command line would start something else than asked for: refuse it whole.
    if (base::Utf16Length(commandLine) > kMaxCommandLine) throw EAppExecWinExec(kCommandLineTooLong);

    // The change is process-wide and stays: a later start without a directory runs here too.
    if (changeDir_ && !exePath_.empty()) {
        if (const std::uint32_t error = processes_.ChangeDirectory(exePath_); error != 0)
            throw EAppExecChDir(IoErrorText(error));
    }

    platform::ProcessStart started = processes_.Start(
        commandLine, platform::kNormalPriorityClass | platform::kCreateNewConsole, showCommand_);
    if (!started.process) {
        // Stored before the throw, so a handler can read ErrNo(). The other two exceptions leave
        // the earlier value.
        errNo_ = static_cast<std::int32_t>(started.error);
        throw EAppExecWinExec(ErrorText(errNo_));
    }
    // Blocks the caller until the program ends. Without wait_ a successful start leaves errNo_
    // unchanged, so success shows in the absence of an exception, not in ErrNo().
    if (wait_) {
        started.process->WaitForExit();
        errNo_ = 0;
    }
}

}  // namespace launcher
