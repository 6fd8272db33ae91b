/*
 * Checks how the main window turns stored slot values into hints, icons and program starts, with
 * the registry, icons and processes replaced by fakes. Values are put into the store first, then
 * the form is created and loads its hints and pictures, which change later only through a refresh.
 * The program, directory and run type are instead picked up at the click, so they may be stored
 * after creation. The slots share one launcher object, AppExec1, and its directory and window
 * state carry over from one start to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "launcher/launch_slots.h"
#include "shell/main_form.h"
#include "support/fake_system.h"
#include "support/scripted_desktop.h"

namespace {

using launcher::TWindowState;
using platform::ExtractResult;
using testing_support::FakeIcons;
using testing_support::FakeSystem;

constexpr const char* kKey = "HKCU\\Software\\Dalvoren";

struct LaunchSlots : ::testing::Test {
    // The order of these members matters: they are destroyed in reverse, so the form goes first,
    // while the application and the fake system it was built on still exist.
    FakeSystem fake;
    testing_support::ScriptedApplication app;
    std::unique_ptr<shell::TForm1> form;

    void Put(const std::string& name, const std::string& text) {
        fake.registry.Put(kKey, name, {platform::kRegSz, text});
    }
    // Hints and icons are loaded by the last call here, so a test has to store them before calling
    // this or refresh the form afterwards.
    void Create() {
        app.SetTitle("Dalvoren");
        form = std::make_unique<shell::TForm1>(app, fake.system);
        app.SetMainForm(form.get());
        form->Create();
    }
    // Slots count from 1 as in the value names, so slot 12 is button 11.
    ui::Image& Slot(int n) { return *form->ProSpeedButton[static_cast<std::size_t>(n - 1)]; }
    std::string PictureOf(int n) { return FakeIcons::Describe(Slot(n).Picture().Native()); }
};

TEST_F(LaunchSlots, RefreshLoadsHintsAndIconsAndReleasesTheOldIcons) {
    // One file answers that it holds no icon, and missing.exe is left out altogether, which gives
    // two different ways for a picture to fail.
    fake.icons.files = {{"C:\\Apps\\Блокнот.exe", ExtractResult::Icon},
                        {"C:\\readme.txt", ExtractResult::NotIconFile},
                        {"C:\\Apps\\tool.exe", ExtractResult::Icon}};
    Put("SpeedBtn1Hint", "Блокнот");
    Put("Picture1Name", "C:\\Apps\\Блокнот.exe");
    Put("Icon1", "2");
    Put("Picture2Name", "C:\\Apps\\tool.exe");  // no icon number: index 0
    Put("Picture3Name", "C:\\Apps\\tool.exe");
    Put("Icon3", "-1");
    Put("Picture4Name", "C:\\readme.txt");
    Put("Picture5Name", "C:\\missing.exe");
    Put("SpeedBtn12Hint", "последний");
    Create();

    EXPECT_EQ(Slot(1).Hint(), "Блокнот");
    EXPECT_TRUE(Slot(1).ShowHint());
    EXPECT_EQ(Slot(12).Hint(), "последний");
    EXPECT_EQ(Slot(2).Hint(), "");
    EXPECT_EQ(PictureOf(1), "C:\\Apps\\Блокнот.exe#2");
    EXPECT_EQ(PictureOf(2), "C:\\Apps\\tool.exe#0");
    // Each of these stays empty for its own reason: icon number -1, a file without icons, a
    // missing file, nothing stored, and a hint alone.
    for (int n : {3, 4, 5, 6, 12}) EXPECT_TRUE(Slot(n).Picture().Empty()) << n;
    // The system is asked in ANSI bytes; not for an unchosen icon nor without a file.
    EXPECT_EQ(fake.icons.calls,
              (std::vector<std::pair<std::string, std::uint32_t>>{
                  {"C:\\Apps\\Блокнот.exe", 2},
                  {"C:\\Apps\\tool.exe", 0},
                  {"C:\\readme.txt", 0},
                  {"C:\\missing.exe", 0}}));
    // Only slots 1 and 2 received an icon.
    EXPECT_EQ(fake.icons.liveIcons, 2);

    // The slot editor saved slot 1 without a picture and slot 2 with another icon.
    Put("Icon1", "-1");
    Put("Icon2", "1");
    Put("SpeedBtn1Hint", "");
    // Slot 1 gives its icon up and slot 2 swaps one for another. If the old icons were kept, the
    // count would be 3 (two old and one new) instead of 1.
    form->RefreshSlots();
    EXPECT_TRUE(Slot(1).Picture().Empty());
    EXPECT_EQ(PictureOf(2), "C:\\Apps\\tool.exe#1");
    EXPECT_EQ(Slot(1).Hint(), "");
    EXPECT_EQ(fake.icons.liveIcons, 1);

    // Destroying the form must release the last icon too.
    form.reset();
    EXPECT_EQ(fake.icons.liveIcons, 0);
}

// A screen reader names a slot by its hint, else by its program as it is stored now, else by its
// number; asked later, it hears what the slot editor has saved since.
TEST_F(LaunchSlots, AScreenReaderNamesASlotByItsHintOrProgramOrNumber) {
    Put("SpeedBtn1Hint", "Блокнот");
    Put("SpeedBtn1", "C:\\Apps\\notepad.exe");
    Put("SpeedBtn2", "C:\\Apps\\Редактор.exe -n");
    Create();
    EXPECT_EQ(Slot(1).AccessibleName(), "Блокнот");
    EXPECT_EQ(Slot(2).AccessibleName(), "C:\\Apps\\Редактор.exe -n");
    EXPECT_EQ(Slot(12).AccessibleName(), "Кнопка 12");
    // Stored after creation and without a refresh, so the name below can only come from reading
    // the store when it is asked for.
    Put("SpeedBtn12", "C:\\calc.exe");
    EXPECT_EQ(Slot(12).AccessibleName(), "C:\\calc.exe");
    EXPECT_FALSE(Slot(12).AccessibleChecked());
}

TEST_F(LaunchSlots, AClickStartsTheSlotProgramInItsDirectory) {
    Put("SpeedBtn3", "C:\\Tools\\calc.exe");
    Put("Dir3", "C:\\Tools\\");
    Put("SpeedBtn4", "C:\\Program Files\\Редактор\\edit.exe");
    Put("SpeedBtn5", "D:\\x.exe");
    Put("Dir5", "C:\\");
    fake.files.files["C:\\Program Files\\Редактор\\edit.exe"] = "MZ";
    Create();

    Slot(3).Click();
    Slot(4).Click();  // no directory: runs where the last start left the program
    Slot(5).Click();

    ASSERT_EQ(fake.processes.starts.size(), 3u);
    EXPECT_EQ(fake.processes.starts[0].commandLine, "C:\\Tools\\calc.exe");
    // The trailing backslash is removed before the directory is used, but the root "C:\" of slot 5
    // keeps its own, since "C:" alone would mean the current directory of that drive.
    EXPECT_EQ(fake.processes.starts[0].directory, "C:\\Tools");
    // This path contains spaces and is therefore quoted as a whole; calc.exe above has none and is
    // passed as it is.
    EXPECT_EQ(fake.processes.starts[1].commandLine,
              "\"C:\\Program Files\\Редактор\\edit.exe\"");
    EXPECT_EQ(fake.processes.starts[1].directory, "C:\\Tools");
    EXPECT_EQ(fake.processes.starts[2].directory, "C:\\");
    EXPECT_EQ(form->AppExec1.ExeName(), "D:\\x.exe");
    EXPECT_TRUE(app.MessageBoxLog().empty());
}

TEST_F(LaunchSlots, AnEmptySlotDoesNothing) {
    // Everything except the program is stored. The missing program alone must stop the click
    // before it changes directory or passes the run type on, so the window state below is still
    // normal and not maximized.
    Put("Dir1", "C:\\Tools");
    Put("SpeedBtn1Hint", "пусто");
    Put("Picture1Name", "C:\\a.exe");
    Put("SpeedBtn1Type", "0");
    Create();
    Slot(1).Click();
    Slot(2).Click();
    EXPECT_TRUE(fake.processes.starts.empty());
    EXPECT_TRUE(fake.processes.directoryChanges.empty());
    EXPECT_TRUE(app.MessageBoxLog().empty());
    EXPECT_EQ(form->AppExec1.ExePath(), "");
    EXPECT_EQ(form->AppExec1.WindowState(), TWindowState::wsNormal);
}

TEST_F(LaunchSlots, TheStoredRunTypeIsTheWindowStateOfTheStart) {
    const struct {
        const char* type;  // nullptr: no value stored
        // The numbers are the Windows show commands: 3 maximized, 2 minimized and 1 normal. The
        // stored types count in the editor's order, Maximized, Minimized, Normal, so "0" becomes 3
        // and "2" becomes 1.
        int show;
    } cases[] = {{"0", 3}, {"1", 2}, {"2", 1}, {nullptr, 2}, {"7", 2}, {"x", 2}};
    Create();
    form->AppExec1.SetWindowState(TWindowState::wsMinimized);  // as a scheduled task may leave it
    int slot = 0;
    for (const auto& c : cases) {
        ++slot;
        // Each case gets its own slot, so no run type stored for an earlier case can leak into a
        // later one.
        Put("SpeedBtn" + std::to_string(slot), "p" + std::to_string(slot) + ".exe");
        if (c.type) Put("SpeedBtn" + std::to_string(slot) + "Type", c.type);
        Slot(slot).Click();
        ASSERT_EQ(fake.processes.starts.size(), static_cast<std::size_t>(slot));
        EXPECT_EQ(fake.processes.starts.back().showCommand, c.show) << (c.type ? c.type : "none");
        // Case 3 has just left the launcher in the normal state. Making it minimized again gives
        // the last three cases, whose type is absent or unusable, the state behind their expected
        // 2.
        if (slot == 3) form->AppExec1.SetWindowState(TWindowState::wsMinimized);
    }
}

TEST_F(LaunchSlots, AFailedStartEndsTheClickInTheErrorBox) {
    Put("SpeedBtn1", "C:\\Tools\\a.exe");
    Put("Dir1", "C:\\Gone\\");
    Put("SpeedBtn2", "C:\\missing.exe");
    // The key has no trailing backslash, matching the directory after it has been trimmed.
    fake.processes.missingDirectories = {{"C:\\Gone", 2}};
    // Returns the error code for a command line, 0 meaning success. Slot 2 has no directory, so it
    // gets as far as the start and fails there.
    fake.processes.startError = [](const std::string& line) { return line == "C:\\missing.exe" ? 2u : 0u; };
    Create();

    Slot(1).Click();
    // Checked before the second click, so it speaks for slot 1 alone: when the directory cannot be
    // entered, the program is not started and the current directory does not move.
    EXPECT_TRUE(fake.processes.starts.empty());
    EXPECT_EQ(fake.processes.currentDirectory, "C:\\Start");
    Slot(2).Click();

    ASSERT_EQ(app.MessageBoxLog().size(), 2u);
    // Both failures carry code 2 but have different texts, which tells a failed directory change
    // from a failed start.
    EXPECT_EQ(app.MessageBoxLog()[0].text, "File not found.");
    EXPECT_EQ(app.MessageBoxLog()[1].text, "Fichier non trouvé.");
    EXPECT_EQ(app.MessageBoxLog()[1].caption, "Dalvoren");
    EXPECT_EQ(app.MessageBoxLog()[1].icon, ui::MsgIcon::Stop);
    EXPECT_EQ(form->AppExec1.ErrNo(), 2);
}

}  // namespace
