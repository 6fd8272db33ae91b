#include <gtest/gtest.h>

#include <string>

#include "launcher/app_exec.h"
#include "support/fake_files.h"
#include "support/fake_process.h"
#include "ui/application.h"
#include "support/scripted_desktop.h"

namespace {

using launcher::TAppExec;
using launcher::TWindowState;
using testing_support::FakeProcesses;

TEST(AppExec, StartsWithItsDefaults) {
    FakeProcesses processes;
    testing_support::FakeFiles files;
    TAppExec exec(processes, files);
    EXPECT_EQ(exec.ExeName(), "");
    EXPECT_TRUE(exec.ExeParams().empty());
    EXPECT_EQ(exec.ExePath(), "");
    EXPECT_TRUE(exec.ChangeDir());
    EXPECT_EQ(exec.WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(exec.ShowCommand(), 1);
    EXPECT_FALSE(exec.Wait());
    // The value -1 stands for nothing executed yet, as its entry in the error table says.
    EXPECT_EQ(exec.ErrNo(), -1);
}

TEST(AppExec, ExePathDropsOneTrailingBackslashExceptFromRoots) {
    // One backslash is dropped at most, so a doubled one leaves a single one behind. The roots
    // "C:\" and "\" keep theirs because without it they would name something else. "1:\" loses its
    // backslash since a digit is no drive letter.
    const struct {
        const char* set;
        const char* stored;
    } cases[] = {
        {"C:\\Tools\\", "C:\\Tools"}, {"C:\\Tools", "C:\\Tools"},   {"C:\\", "C:\\"},
        {"\\", "\\"},                 {"", ""},                     {"C:\\Tools\\\\", "C:\\Tools\\"},
        {"\\\\srv\\share\\", "\\\\srv\\share"}, {"1:\\", "1:"},     {"C:", "C:"},
    };
    for (const auto& c : cases) {
        FakeProcesses processes;
        testing_support::FakeFiles files;
        TAppExec exec(processes, files);
        // Setting another path first shows that the second call replaces it, also when the new
        // value is empty.
        exec.SetExePath("D:\\Before");
        exec.SetExePath(c.set);
        EXPECT_EQ(exec.ExePath(), c.stored) << c.set;
    }
}

TEST(AppExec, WindowStateGivesTheShowCommand) {
    FakeProcesses processes;
    testing_support::FakeFiles files;
    TAppExec exec(processes, files);
    const std::pair<TWindowState, int> cases[] = {
        {TWindowState::wsMaximized, 3}, {TWindowState::wsMinimized, 2}, {TWindowState::wsNormal, 1}};
    for (const auto& [state, show] : cases) {
        exec.SetWindowState(state);
        EXPECT_EQ(exec.ShowCommand(), show);
    }
}

TEST(AppExec, BuildsTheCommandLineQuotingOnlyAnExistingProgramPathWithBlanks) {
    const struct {
        // Quotes are added when the whole name is an existing file with a blank in its path.
        // Parameters are joined with blanks and get no quotes, so "a" and "b c" end up as three
        // words.
        const char* name;
        std::vector<std::string> params;
        const char* line;
    } cases[] = {
        {"p.exe", {"a", "b c"}, "p.exe a b c"},  // the parameters are not told apart again
        {"C:\\Windows\\notepad.exe", {}, "C:\\Windows\\notepad.exe"},
        {"C:\\Program Files\\app.exe", {}, "\"C:\\Program Files\\app.exe\""},
        {"C:\\Program Files\\app.exe", {"x"}, "\"C:\\Program Files\\app.exe\" x"},
        {"\"C:\\Program Files\\app.exe\"", {}, "\"C:\\Program Files\\app.exe\""},
        // Written by hand with its arguments: no such file, so the text passes as it stands.
        {"C:\\Tools\\x.exe -y", {}, "C:\\Tools\\x.exe -y"},
        {"\"C:\\Program Files\\app.exe\" -x", {"y"}, "\"C:\\Program Files\\app.exe\" -x y"},
        {"C:\\Program Files\\gone.exe", {}, "C:\\Program Files\\gone.exe"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        FakeProcesses processes;
        testing_support::FakeFiles files;
        // Just these two files exist. "C:\Program Files\gone.exe" therefore stays unquoted despite
        // its blank.
        files.files["C:\\Program Files\\app.exe"] = "MZ";
        files.files["C:\\Tools\\x.exe"] = "MZ";
        TAppExec exec(processes, files);
        exec.SetExeName(c.name);
        exec.ExeParams() = c.params;
        EXPECT_EQ(exec.CommandLine(), c.line) << c.name;
        exec.Execute();
        // An empty name is not rejected at this level; it too leads to one start, with an empty
        // command line.
        ASSERT_EQ(processes.starts.size(), 1u);
        EXPECT_EQ(processes.starts[0].commandLine, c.line);
    }
}

TEST(AppExec, ErrorTextFollowsTheTable) {
    // Codes missing from the table give an empty text, as 1, 4, 31 and -2 show. The codes tested
    // from 32 up share "Pas d'erreur", even where the system uses them for a failure, as with 193.
    const std::pair<int, const char*> cases[] = {
        {-1, "Pas d'exécution"},
        {0, "Système dépassé en capacité mémoire, exécutable corrompu, ou réallocations invalides"},
        {2, "Fichier non trouvé"},
        {3, "Chemin non trouvé"},
        {5, "Tentative de liaison dynamique à une tâche, ou erreur de partage, ou erreur de protection réseau"},
        {6, "Librairie nécessitant des segments de données séparés pour chaque tâche"},
        {8, "Mémoire insuffisante pour démarrer l'application"},
        {10, "Version de Windows incorrecte"},
        {11, "Exécutable invalide, application non Windows, ou erreur dans l'image du fichier .EXE"},
        {12, "Application écrite pour un système d'exploitation différent"},
        {13, "Application écrite pour MS-DOS 4.0"},
        {14, "Type d'exécutable inconnu"},
        {15, "Tentative de chargement d'une application en mode réel (développée pour une version antérieure de "
             "Windows)"},
        {16, "Tentative de chargement d'une seconde instance d'un exécutable contenant plusieurs segments de "
             "données non marqués en lecture seule"},
        {19, "Tentative de chargement d'un exécutable compressé. Le fichier doit être décompressé avant de pouvoir "
             "être chargé"},
        {20, "Fichier Dynamic-link library (DLL) invalide. Une des DLLs requises pour exécuter cette application "
             "est corrompue"},
        {21, "Application nécessitant des extensions 32-bit"},
        {32, "Pas d'erreur"},
        {193, "Pas d'erreur"},
        {267, "Pas d'erreur"},
        {1, ""},
        {4, ""},
        {31, ""},
        {-2, ""},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(launcher::ErrorText(code), text) << code;
}

TEST(AppExec, IoErrorTextsForAFailedDirectoryChange) {
    // A code without a text of its own, such as 267 or 0, is reported by its number.
    const std::pair<unsigned, const char*> cases[] = {
        {2, "File not found"},         {3, "Invalid filename"},         {4, "Too many open files"},
        {5, "File access denied"},     {100, "Read beyond end of file"}, {101, "Disk full"},
        {106, "Invalid numeric input"}, {267, "I/O error 267"},          {0, "I/O error 0"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(launcher::IoErrorText(code), text) << code;
}

TEST(AppExec, StartsWithTheFlagsAndShowCommandAndKeepsItsPropertiesBetweenStarts) {
    FakeProcesses processes;
    testing_support::FakeFiles files;
    TAppExec exec(processes, files);
    exec.SetExeName("C:\\Tools\\a.exe");
    exec.SetExePath("C:\\Tools\\");
    exec.SetWindowState(TWindowState::wsMinimized);
    exec.Execute();

    // A second start that sets only the program: same directory (no new change), same state.
    exec.SetExeName("b.exe");
    exec.SetExePath("");
    exec.Execute();

    // The path is stored without its trailing backslash, and the empty path of the second start
    // asks for no change, so a single change is recorded for two starts.
    EXPECT_EQ(processes.directoryChanges, std::vector<std::string>{"C:\\Tools"});
    ASSERT_EQ(processes.starts.size(), 2u);
    for (const auto& start : processes.starts) {
        EXPECT_EQ(start.creationFlags, 0x30u);
        // The minimised state was set before the first start and holds for the second, which does
        // not mention it.
        EXPECT_EQ(start.showCommand, 2);
        EXPECT_EQ(start.directory, "C:\\Tools");
    }
    EXPECT_EQ(processes.starts[1].commandLine, "b.exe");
    EXPECT_EQ(processes.waits, 0);
    EXPECT_EQ(exec.ErrNo(), -1);  // nothing failed and nothing waited

    // With ChangeDir off the path is still stored, but Execute ignores it; the count of directory
    // changes stays at 1.
    exec.SetChangeDir(false);
    exec.SetExePath("D:\\Elsewhere");
    exec.Execute();
    EXPECT_EQ(processes.directoryChanges.size(), 1u);

    exec.SetWait(true);
    exec.Execute();
    EXPECT_EQ(processes.waits, 1);
    // Waiting is what turns ErrNo from -1 to 0; the successful starts before it left the value as
    // it was.
    EXPECT_EQ(exec.ErrNo(), 0);
}

TEST(AppExec, AFailedStartSetsErrNoAndReachesTheErrorBoxWithAFullStop) {
    // The box shows the text of the error table with a full stop added. Code 1 has no text, and
    // its box stays empty instead of showing a lone full stop.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {2, "Fichier non trouvé."}, {193, "Pas d'erreur."}, {1, ""}};
    for (const auto& [code, box] : cases) {
        FakeProcesses processes;
        testing_support::FakeFiles files;
        // The capture copies the value under its own name because C++17 does not let a lambda
        // capture a structured binding directly.
        processes.startError = [code = code](const std::string&) { return code; };
        TAppExec exec(processes, files);
        exec.SetExeName("C:\\missing.exe");
        EXPECT_THROW(exec.Execute(), launcher::EAppExecWinExec);
        EXPECT_EQ(exec.ErrNo(), static_cast<std::int32_t>(code));

        testing_support::ScriptedApplication app;
        app.SetTitle("Dalvoren");
        // The same failing start runs twice: above the exception reaches the caller, here the
        // application's dispatcher catches it and turns it into a message box with the title as
        // caption.
        app.Dispatch([&] { exec.Execute(); });
        ASSERT_EQ(app.MessageBoxLog().size(), 1u);
        EXPECT_EQ(app.MessageBoxLog()[0].text, box);
        EXPECT_EQ(app.MessageBoxLog()[0].caption, "Dalvoren");
        EXPECT_EQ(app.MessageBoxLog()[0].icon, ui::MsgIcon::Stop);
    }
}

TEST(AppExec, AFailedDirectoryChangeStartsNothingAndKeepsTheDirectory) {
    FakeProcesses processes;
    testing_support::FakeFiles files;
    // The keys have no trailing backslash. The case "C:\Gone\" matches the first one because
    // SetExePath drops its backslash.
    processes.missingDirectories = {{"C:\\Gone", 2}, {"C:\\Gone\\Deeper", 3}, {"C:\\file.txt", 267}};
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Gone\\", "File not found"}, {"C:\\Gone\\Deeper", "Invalid filename"}, {"C:\\file.txt", "I/O error 267"}};
    for (const auto& [path, text] : cases) {
        TAppExec exec(processes, files);
        exec.SetExeName("a.exe");
        exec.SetExePath(path);
        try {
            exec.Execute();
            ADD_FAILURE() << path;
        } catch (const launcher::EAppExecChDir& error) {
            EXPECT_STREQ(error.what(), text);
        }
        // A failed directory change is reported through the exception alone; ErrNo is reserved for
        // the start itself and keeps its initial value.
        EXPECT_EQ(exec.ErrNo(), -1);
    }
    EXPECT_TRUE(processes.starts.empty());
    EXPECT_EQ(processes.currentDirectory, "C:\\Start");
}

TEST(AppExec, RefusesACommandLineOver511CharactersBeforeTouchingAnything) {
    FakeProcesses processes;
    testing_support::FakeFiles files;
    TAppExec exec(processes, files);
    exec.SetExePath("C:\\Work");
    // Exactly 511 characters, the longest line that is still accepted.
    exec.SetExeName(std::string(511, 'a'));
    exec.Execute();
    ASSERT_EQ(processes.starts.size(), 1u);

    // Counted as the system gets it: UTF-16 units, quotes included (a program file with a blank).
    files.files["a " + std::string(508, 'a')] = "MZ";
    // All four come to 512 units: 512 letters; one Cyrillic letter and 511 more; 510 characters
    // plus the two quotes; and an emoji, which takes two units, with 510 letters.
    for (const std::string& name : {std::string(512, 'a'), "я" + std::string(511, 'a'), "a " + std::string(508, 'a'),
                                    "\xF0\x9F\x98\x80" + std::string(510, 'a')}) {
        // A new directory is requested with each refused line. As it is missing from the recorded
        // changes below, the length must be checked before the directory is touched.
        exec.SetExePath("C:\\Other");
        exec.SetExeName(name);
        testing_support::ScriptedApplication app;
        app.Dispatch([&] { exec.Execute(); });
        ASSERT_EQ(app.MessageBoxLog().size(), 1u);
        EXPECT_EQ(app.MessageBoxLog()[0].text, "Командная строка длиннее 511 символов, программа не запущена.");
    }
    EXPECT_EQ(processes.starts.size(), 1u);
    EXPECT_EQ(processes.directoryChanges, std::vector<std::string>{"C:\\Work"});

    // This is 511 units but 513 bytes, because both leading letters take two bytes in UTF-8. A
    // limit counted in bytes would refuse it.
    exec.SetExeName("яé" + std::string(509, 'a'));
    exec.Execute();
    ASSERT_EQ(processes.starts.size(), 2u);
    EXPECT_EQ(processes.starts[1].commandLine, "яé" + std::string(509, 'a'));  // UTF-8, for the wide call
}

}  // namespace
