/*
 * Checks the registry entry that starts the program with Windows, first on its own and then
 * through the settings window of the main form. The window tests prepare the faked memory, drives
 * and registry, start the main window, open the settings from its menu and act as the user would
 * on edits, sliders and the box. The two pages save differently: memory thresholds wait for OK,
 * while a drive's threshold is written as soon as it is shown or changed, provided the size of the
 * drive is known. Values the window should find must be stored before its first opening, because
 * reopening reads nothing again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "monitors/auto_run_entry.h"
#include "monitors/options_form.h"
#include "shell/main_form.h"
#include "support/fake_registry.h"
#include "support/main_window_harness.h"

namespace {

using platform::DriveType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::FakeRegistry;

// Needed where a test puts a value of a chosen registry type straight under the settings key, or
// checks the type that was written.
constexpr const char* kKey = testing_support::MainWindowHarness::kSettingsKey;

constexpr const char* kMachineRun = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kUserRun = "HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
// The expected entry carries quotes because the path contains a blank, at which Windows could
// otherwise split the command line. The file name differs from the entry name "Dalvoren" on
// purpose: the data must follow the running file, not the title.
constexpr const char* kRenamed = "\"C:\\Program Files\\Tools\\dv2.exe\"";

// Turns a missing value into nullopt, so that "no entry" and "an empty entry" stay distinct in the
// comparisons.
std::optional<std::string> Entry(const FakeRegistry& registry, const char* key) {
    const auto* value = registry.Get(key, "Dalvoren");
    return value ? std::optional(value->data) : std::nullopt;
}

TEST(AutoRunEntry, TheEntryIsTheRunningProgramsOwnPathInQuotes) {
    EXPECT_EQ(monitors::QuotedProgramPath("C:\\Program Files\\Tools\\dv2.exe"), kRenamed);
}

TEST(AutoRunEntry, AddingAndRemovingUnderTheMachineAndTheUserKeys) {
    // The expected result is what the call returns; existsAfter is asked separately, because a
    // removal can succeed while an entry remains.
    enum class Op { Register, Unregister };
    struct Case {
        const char* what;
        std::vector<std::string> readOnly;  // keys the user may not write
        std::optional<std::string> machineBefore, userBefore;
        Op op;
        bool result;
        std::optional<std::string> machineAfter, userAfter;
        bool existsAfter;
    };
    // The bare "HKLM" bars the machine Run key beneath it as well, as the rows with a refused
    // machine key show.
    const std::vector<std::string> machineDenied = {"HKLM"};
    const std::vector<std::string> bothDenied = {"HKLM", kUserRun};
    // Registering looks under both keys first and refuses if either holds an entry, whatever its
    // text. Otherwise it tries the machine key and falls back to the user key. Unregistering tries
    // both and reports true if at least one entry went: with "a" locked and "b" free, "b" is
    // removed, the result is true, and an entry still exists.
    const Case cases[] = {
        {"added machine-wide", {}, {}, {}, Op::Register, true, kRenamed, {}, true},
        {"the machine key refuses: added for the user", machineDenied, {}, {}, Op::Register, true, {}, kRenamed, true},
        {"no key may be written", bothDenied, {}, {}, Op::Register, false, {}, {}, false},
        {"an entry exists machine-wide: untouched", {}, "\"D:\\old.exe\" -x", {}, Op::Register, false,
         "\"D:\\old.exe\" -x", {}, true},
        {"an entry exists for the user: none added machine-wide", {}, {}, "old", Op::Register, false, {}, "old", true},
        {"removed from both", {}, "a", "b", Op::Unregister, true, {}, {}, false},
        {"the machine entry may not be removed: the user's goes", machineDenied, "a", "b", Op::Unregister, true, "a",
         {}, true},
        {"only a machine entry, not removable", machineDenied, "a", {}, Op::Unregister, false, "a", {}, true},
        {"nothing to remove", {}, {}, {}, Op::Unregister, false, {}, {}, false},
    };
    for (const Case& c : cases) {
        FakeRegistry registry;
        if (c.machineBefore) registry.Put(kMachineRun, "Dalvoren", {platform::kRegSz, *c.machineBefore});
        if (c.userBefore) registry.Put(kUserRun, "Dalvoren", {platform::kRegSz, *c.userBefore});
        registry.readOnlyKeys = c.readOnly;
        monitors::AutoRunEntry entry(registry);
        // Switched off so that the explicit call below is the one thing that changes the registry;
        // left on, the destructor would add an entry as well.
        entry.SetAutoRegister(false);
        entry.SetAppItemName("Dalvoren");
        entry.SetAppName(kRenamed);
        EXPECT_EQ(c.op == Op::Register ? entry.RegisterEntry() : entry.UnregisterEntry(), c.result) << c.what;
        EXPECT_EQ(Entry(registry, kMachineRun), c.machineAfter) << c.what;
        EXPECT_EQ(Entry(registry, kUserRun), c.userAfter) << c.what;
        EXPECT_EQ(entry.EntryExists(), c.existsAfter) << c.what;
        // The handles must be closed on the refused paths too, not just after a successful write.
        EXPECT_EQ(registry.OpenHandles(), 0) << c.what;
    }
}

TEST(AutoRunEntry, WithoutANameNothingIsDoneAndAutoRegisterAddsOnDestruction) {
    FakeRegistry registry;
    {
        monitors::AutoRunEntry entry(registry);
        entry.SetAutoRegister(false);
        entry.SetAppName(kRenamed);
        // With no item name both calls return false, and not even the Run key is created.
        EXPECT_FALSE(entry.RegisterEntry());
        EXPECT_FALSE(entry.UnregisterEntry());
        EXPECT_FALSE(registry.KeyExists(kMachineRun));
    }
    {
        // Automatic registration is on unless it is switched off. The inner scope matters: the
        // entry is written when this object is destroyed, so the registry is read after the
        // closing brace.
        monitors::AutoRunEntry entry(registry);
        entry.SetAppItemName("Dalvoren");
        entry.SetAppName(kRenamed);
        EXPECT_TRUE(entry.AutoRegister());
    }
    EXPECT_EQ(Entry(registry, kMachineRun), kRenamed);
}


// --- the monitor settings window -----------------------------------------------------------------

constexpr std::uint64_t kKb = 1024;

// Supplies what the window reads on opening: the program's path for the start entry, and a fixed
// drive C with 400 free of 500. Tests that need other drives or memory change them before Start.
struct OptionsHarness : testing_support::MainWindowHarness {
    OptionsHarness() {
        fake.module.fileName = "C:\\Program Files\\Tools\\dv2.exe";
        fake.drives.Set('C', DriveType::Fixed, 400, 500);
    }
    // "Настройка" in the main menu.
    monitors::TfmOptions& Open() {
        // The first click creates the window, later clicks show the same one again, so a test may
        // call this repeatedly and keep its reference.
        form->MainMenu1.Find("N3")->Click();
        // EXPECT is used because ASSERT can stand only in functions that return void.
        EXPECT_NE(form->Options(), nullptr);
        return *form->Options();
    }
    // Both totals come in KB and half of each is reported free. The totals become the slider
    // ranges, so a total of 1000 makes one percent equal to 10.
    void SetMemory(std::uint64_t physKb, std::uint64_t virtKb) {
        fake.memory.status = {physKb * kKb, physKb * kKb / 2, virtKb * kKb, virtKb * kKb / 2};
    }
};

TEST(OptionsWindow, LayoutNamesAndFirstOpening) {
    OptionsHarness h;
    h.Start();
    monitors::TfmOptions& w = h.Open();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Caption(), "Настройки");
    // Stops the test here if a page is missing, because the next lines index into the pages.
    ASSERT_EQ(w.PageControl1.PageCount(), 2);
    EXPECT_EQ(w.PageControl1.Pages()[0]->Caption(), "Память");
    EXPECT_EQ(w.PageControl1.Pages()[1]->Caption(), "Диски");
    EXPECT_EQ(w.PageControl1.ActivePage(), &w.TabSheet3);
    EXPECT_EQ(w.GroupBox3.Caption(), "Установка порога срабатывания");
    EXPECT_EQ(w.GroupBox2.Caption(), "");
    EXPECT_EQ(w.Label4.Caption(), "процентов");
    EXPECT_EQ(w.Label5.Caption(), "процентов");
    EXPECT_EQ(w.Label6.Caption(), "Диск");
    EXPECT_EQ(w.Label1.Caption(), "Мб");
    EXPECT_EQ(w.CheckBox1.Caption(), "Авто запуск");
    EXPECT_EQ(w.CorelButton1.Caption(), "OK");
    for (ui::TrackBar* slider : {&w.trMem, &w.trVirt}) {
        EXPECT_EQ(slider->PageSize(), 10000);
        EXPECT_EQ(slider->Frequency(), 10000);
        EXPECT_EQ(slider->LineSize(), 0);
    }
    EXPECT_EQ(w.trMg.Frequency(), 0);
    // Three characters are enough for "100" in the percentage edits. Edit1 takes megabytes, which
    // may be longer, and 0 sets no limit.
    EXPECT_EQ(w.Edit2.MaxLength(), 3);
    EXPECT_EQ(w.Edit3.MaxLength(), 3);
    EXPECT_EQ(w.Edit1.MaxLength(), 0);

    // A fresh store: both memory edits 0, the current drive with threshold 0, no entry.
    EXPECT_EQ(w.Edit2.Text(), "0");
    EXPECT_EQ(w.Edit3.Text(), "0");
    EXPECT_EQ(w.lbMinPhys.Caption(), "0");
    EXPECT_EQ(w.lbMaxPhys.Caption(), std::to_string(512 * 1024));
    EXPECT_EQ(w.lbMaxVirt.Caption(), std::to_string(1024 * 1024));
    // The drive box names drives in lower case, while the tests seed them in upper case; the store
    // finds a value under either.
    EXPECT_EQ(w.DCB.Drive(), 'c');
    EXPECT_EQ(w.Edit1.Text(), "0");
    EXPECT_EQ(w.lbMinMg.Caption(), "0");
    // The range ends at the size of the drive, 500, not at the 400 that are free.
    EXPECT_EQ(w.lbMaxMg.Caption(), "500");
    EXPECT_FALSE(w.CheckBox1.Checked());
    EXPECT_THAT(h.app.MessageBoxLog(), IsEmpty());

    // Created once and kept: a second "Настройка" shows the same window.
    w.Close();
    EXPECT_FALSE(w.Visible());
    // Comparing addresses shows that the window was kept, not built again.
    EXPECT_EQ(&h.Open(), &w);
    EXPECT_TRUE(w.Visible());
}

TEST(OptionsWindow, MemoryThresholds) {
    struct Case {
        const char* what;
        std::uint64_t physKb;
        const char* stored;  // MinPhys before; nullptr: absent
        // Left empty where opening the window is the whole action; the loop checks it before
        // calling, since calling an empty function throws.
        std::function<void(monitors::TfmOptions&)> act;
        std::string edit;
        int position;
    };
    // The edit holds a whole percentage, and the slider position is worked out from it, cut
    // downward: 50 % of 999 is 499.5, so 499. A stored 495 of 1000 reads as 49 % and the slider
    // stands at 490; a drag to 567 becomes 56 % and 560. For 64 GB, 67 108 864 KB times 50 is 3
    // 355 443 200, beyond a signed 32-bit value, before the division by 100 gives 32 << 20.
    const Case cases[] = {
        {"typing 50 with P = 999", 999, nullptr, [](auto& w) { w.Edit2.EditedByUser("50"); }, "50", 499},
        {"stored 495 with P = 1000", 1000, "495", {}, "49", 490},
        {"a drag snaps to the whole percent", 1000, nullptr, [](auto& w) { w.trMem.MoveByUser(567); }, "56", 560},
        {"above 100 %: the far end, the text kept", 1000, nullptr, [](auto& w) { w.Edit2.EditedByUser("150"); },
         "150", 1000},
        {"a negative percentage: the near end", 1000, "300", [](auto& w) { w.Edit2.EditedByUser("-5"); }, "-5", 0},
        {"emptied: 0", 1000, "300", [](auto& w) { w.Edit2.EditedByUser(""); }, "0", 0},
        // 64 GB: percent × total needs more than 32 bits.
        {"a large machine", 64ull << 20, nullptr, [](auto& w) { w.Edit2.EditedByUser("50"); }, "50", 32 << 20},
    };
    for (const Case& c : cases) {
        OptionsHarness h;
        h.SetMemory(c.physKb, 1000);
        if (c.stored) h.Seed("MinPhys", c.stored);
        h.Start();
        monitors::TfmOptions& w = h.Open();
        if (c.act) c.act(w);
        EXPECT_EQ(w.Edit2.Text(), c.edit) << c.what;
        EXPECT_EQ(w.trMem.Position(), c.position) << c.what;
        // Before OK the store is as it was, even where the slider has already moved away from the
        // stored value.
        EXPECT_EQ(h.Stored("MinPhys"), c.stored ? std::optional<std::string>(c.stored) : std::nullopt) << c.what;
        w.CorelButton1.Click();
        // OK saves the slider position in KB, not the text: "150" in the edit is stored as 1000.
        // It writes both thresholds, so MinVirt appears as "0" although nobody touched it.
        EXPECT_EQ(h.Stored("MinPhys"), std::to_string(c.position)) << c.what;
        EXPECT_EQ(h.Stored("MinVirt"), "0") << c.what;
    }
}

// With a total of 0 there is nothing to take a percentage of. The stored 700 shows as 0 and typing
// 40 leaves the slider at 0, with no error box for a division by zero.
TEST(OptionsWindow, APagingFileOfZeroShowsZeroPercent) {
    OptionsHarness h;
    h.SetMemory(1000, 0);
    h.Seed("MinVirt", "700");
    h.Start();
    monitors::TfmOptions& w = h.Open();
    EXPECT_EQ(w.lbMaxVirt.Caption(), "0");
    EXPECT_EQ(w.trVirt.Max(), 0);
    EXPECT_EQ(w.Edit3.Text(), "0");
    w.Edit3.EditedByUser("40");
    EXPECT_EQ(w.trVirt.Position(), 0);
    EXPECT_THAT(h.app.MessageBoxLog(), IsEmpty());
}

TEST(OptionsWindow, DriveThresholds) {
    struct Case {
        const char* what;
        const char* stored;  // under "C"; nullptr: absent
        std::function<void(monitors::TfmOptions&)> act;
        std::string edit;
        int position;
        // Compared without any click on OK, because a drive's threshold is saved at once.
        std::optional<std::string> after;  // the store's value for the drive
    };
    // Showing a drive already writes: a stored 700 on a drive of 500 is replaced by "500" before
    // the user does anything. When the user types 9999, the slider and the store are held to 500
    // but the edit keeps the text, so that typing is not rewritten under the cursor.
    const Case cases[] = {
        {"showing a drive stores its threshold", "120", {}, "120", 120, "120"},
        {"above the drive's size: stored as the size", "700", {}, "500", 500, "500"},
        {"emptied: 0", "120", [](auto& w) { w.Edit1.EditedByUser(""); }, "0", 0, "0"},
        {"typed", nullptr, [](auto& w) { w.Edit1.EditedByUser("250"); }, "250", 250, "250"},
        {"typed beyond the size: the edit keeps it", nullptr, [](auto& w) { w.Edit1.EditedByUser("9999"); }, "9999",
         500, "500"},
        {"dragged", nullptr, [](auto& w) { w.trMg.MoveByUser(321); }, "321", 321, "321"},
    };
    for (const Case& c : cases) {
        OptionsHarness h;
        if (c.stored) h.Seed("C", c.stored);
        h.Start();
        monitors::TfmOptions& w = h.Open();
        if (c.act) c.act(w);
        EXPECT_EQ(w.Edit1.Text(), c.edit) << c.what;
        EXPECT_EQ(w.trMg.Position(), c.position) << c.what;
        EXPECT_EQ(h.Stored("c"), c.after) << c.what;
        EXPECT_THAT(h.app.MessageBoxLog(), IsEmpty()) << c.what;
    }
}

TEST(OptionsWindow, ChoosingADriveWithoutAMediumGivesAnEmptyRange) {
    OptionsHarness h;
    // With reports off, the size of the drive cannot be read, as with an empty floppy drive.
    h.fake.drives.Set('A', DriveType::Removable, 0).reports = false;
    h.fake.drives.Set('D', DriveType::Fixed, 10, 80);
    h.Seed("A", "30");
    h.Seed("D", "40");
    h.Start();
    monitors::TfmOptions& w = h.Open();
    // The list holds a:, c: and d:, so the indexes 0 and 2 used below exist.
    ASSERT_EQ(w.DCB.Count(), 3);
    w.DCB.PickItem(0);  // a:
    EXPECT_EQ(w.DCB.Drive(), 'a');
    EXPECT_EQ(w.trMg.Min(), 0);
    EXPECT_EQ(w.trMg.Max(), 0);
    EXPECT_EQ(w.lbMaxMg.Caption(), "0");
    // The stored threshold shows and stays: a size that cannot be read writes none.
    EXPECT_EQ(w.Edit1.Text(), "30");
    EXPECT_FALSE(w.Edit1.Enabled());
    EXPECT_FALSE(w.trMg.Enabled());
    EXPECT_EQ(h.Stored("a"), "30");
    // Moving to a drive with a readable size must enable the slider and the edit again, not just
    // fill in the range.
    w.DCB.PickItem(2);  // d:
    EXPECT_EQ(w.lbMaxMg.Caption(), "80");
    EXPECT_EQ(w.Edit1.Text(), "40");
    EXPECT_TRUE(w.Edit1.Enabled());
    EXPECT_TRUE(w.trMg.Enabled());
    EXPECT_THAT(h.app.MessageBoxLog(), IsEmpty());
}

TEST(OptionsWindow, ANetworkDriveOutOfReachGetsNoThreshold) {
    OptionsHarness h;
    h.fake.drives.Set('N', DriveType::Remote, 0).reports = false;
    h.Seed("N", "700");
    h.Start();
    monitors::TfmOptions& w = h.Open();
    ASSERT_EQ(w.DCB.Count(), 2);
    w.DCB.PickItem(1);  // n:, showing its stored 700
    ASSERT_EQ(w.DCB.Drive(), 'n');
    EXPECT_EQ(w.Edit1.Text(), "700");
    // On a drive of known size an emptied edit stores "0". Here the size is unknown, so the 700
    // must survive.
    w.Edit1.EditedByUser("");
    EXPECT_EQ(h.Stored("N"), "700");
    // Leaving the drive and coming back reads the store again, so the emptied text gives way to
    // 700.
    w.DCB.PickItem(0);
    w.DCB.PickItem(1);
    EXPECT_EQ(h.Stored("N"), "700");
    EXPECT_EQ(w.Edit1.Text(), "700");
}

// The window opens at once on a drive that does not answer: its slider and edit wait,
// disabled, and nothing is stored until its size comes; an answer for a drive the user has
// left meanwhile changes nothing.
TEST(OptionsWindow, ADriveThatDoesNotAnswerHoldsUpNothing) {
    OptionsHarness h;
    // From here on answers about drives are held until Answer is called, which lets the test look
    // at the window while a question is still pending.
    h.fake.worker.threaded = true;
    h.fake.drives.Set('N', DriveType::Remote, 10, 800);
    // Makes the window open on the drive that will stop answering.
    h.fake.drives.currentDrive = 'n';
    h.Seed("N", "300");
    h.Start();
    // Lets the questions of the start be answered first; N: hangs just afterwards, so the window
    // is the one left waiting.
    h.fake.worker.Answer();
    h.fake.drives.Hang('N');
    monitors::TfmOptions& w = h.Open();
    // N: still hangs, so this delivers nothing for it and the window stays in its waiting state.
    h.fake.worker.Answer();
    ASSERT_TRUE(w.Visible());
    ASSERT_EQ(w.DCB.Drive(), 'n');
    EXPECT_FALSE(w.trMg.Enabled());
    EXPECT_FALSE(w.Edit1.Enabled());
    EXPECT_EQ(w.Edit1.Text(), "300");
    EXPECT_EQ(w.lbMaxMg.Caption(), "0");

    // The answer for C: arrives while the question to N: is pending, and it must enable the
    // controls for C: alone.
    w.DCB.PickItem(0);  // the user goes to C: and back while N: still says nothing
    h.fake.worker.Answer();
    EXPECT_TRUE(w.trMg.Enabled());
    EXPECT_EQ(w.lbMaxMg.Caption(), "500");
    w.DCB.PickItem(1);
    EXPECT_FALSE(w.trMg.Enabled());
    // C: and N: at the start, then N: and C: in the window: N: is not asked again.
    EXPECT_EQ(h.fake.drives.spaceQueries, 4) << "a second question to N:";

    // The question asked when the window opened is answered now, and it serves the drive the user
    // has come back to.
    h.fake.drives.Release('N');
    h.fake.worker.Answer();
    EXPECT_TRUE(w.trMg.Enabled());
    EXPECT_TRUE(w.Edit1.Enabled());
    EXPECT_EQ(w.lbMaxMg.Caption(), "800");
    // The stored 300 is placed once the range reaches 800. Had the empty range been applied and
    // saved earlier, the threshold would have been cut to 0.
    EXPECT_EQ(w.trMg.Position(), 300);
    EXPECT_EQ(h.Stored("N"), "300");
    EXPECT_THAT(h.app.MessageBoxLog(), IsEmpty());
}

TEST(OptionsWindow, AMemoryThresholdOfTheWrongTypeLeavesTheRestOfTheWindowWhole) {
    for (const char* name : {"MinPhys", "MinVirt"}) {
        OptionsHarness h;
        h.SetMemory(1000, 2000);
        // Compares contents by way of std::string; two char pointers would compare addresses. The
        // other threshold gets 500, which is 50 % of 1000 or 25 % of 2000.
        h.Seed(name == std::string("MinPhys") ? "MinVirt" : "MinPhys", "500");
        h.Seed("C", "100");
        h.Start();
        // Put after Start, so that the message checked below comes from opening the window. The
        // length 4 is given because the data contains zero bytes, at which a plain C string would
        // end.
        h.fake.registry.Put(kKey, name, {platform::kRegDword, std::string("\x14\0\0\0", 4)});
        monitors::TfmOptions& w = h.Open();
        EXPECT_THAT(h.Texts(), ElementsAre(std::string("Invalid data type for '") + name + "'")) << name;
        // The other memory threshold is read, and the unreadable one shows 0.
        EXPECT_EQ(w.Edit2.Text(), name == std::string("MinPhys") ? "0" : "50") << name;
        EXPECT_EQ(w.Edit3.Text(), name == std::string("MinVirt") ? "0" : "25") << name;
        // The drive page has its range: 500 is kept, not cut to 10.
        EXPECT_EQ(w.lbMaxMg.Caption(), "500") << name;
        EXPECT_EQ(w.Edit1.Text(), "100") << name;
        w.Edit1.EditedByUser("500");
        EXPECT_EQ(h.Stored("C"), "500") << name;
        // The entry has its name: ticking the box adds it and the box stays ticked.
        w.CheckBox1.Click();
        EXPECT_TRUE(w.CheckBox1.Checked()) << name;
        EXPECT_EQ(Entry(h.fake.registry, kMachineRun), kRenamed) << name;
    }
}

TEST(OptionsWindow, TextThatIsNoWholeNumberIsReportedAndChangesNothing) {
    OptionsHarness h;
    h.SetMemory(1000, 1000);
    h.Seed("C", "120");
    h.Start();
    monitors::TfmOptions& w = h.Open();
    // Sets the slider to 300 beforehand, so that the check after the loop can tell "left alone"
    // from "reset to 0" when "5.5" is refused.
    w.Edit2.EditedByUser("30");
    const std::pair<ui::Edit*, const char*> edits[] = {{&w.Edit1, "12a"}, {&w.Edit2, "5.5"}, {&w.Edit3, "0x1"}};
    for (const auto& [edit, text] : edits) {
        // Cleared for each edit, so that exactly one box belongs to the text just typed.
        h.app.ClearMessageBoxLog();
        edit->EditedByUser(text);
        ASSERT_EQ(h.app.MessageBoxLog().size(), 1u) << text;
        const ui::MessageBoxRequest& box = h.app.MessageBoxLog()[0];
        EXPECT_EQ(box.text, "'" + std::string(text) + "' is not a valid integer value.") << text;
        EXPECT_EQ(box.caption, "Dalvoren");
        EXPECT_EQ(box.icon, ui::MsgIcon::Stop);
        // The refused text stays in the edit for the user to correct; the position and the store
        // keep the last good value.
        EXPECT_EQ(edit->Text(), text);
    }
    EXPECT_EQ(w.trMg.Position(), 120);
    EXPECT_EQ(h.Stored("C"), "120");
    EXPECT_EQ(w.trMem.Position(), 300);
    EXPECT_EQ(w.trVirt.Position(), 0);
}

TEST(OptionsWindow, OkSavesTellsAndReArmsTheDiskAlarmTheCloseBoxDoesNeither) {
    OptionsHarness h;
    h.SetMemory(1000, 2000);
    // 10 free against a threshold of 20 makes the disk alarm due at the first tick.
    h.fake.drives.Set('C', DriveType::Fixed, 10, 500);
    h.Seed("C", "20");
    h.Seed("DiskEn", "1");
    h.Seed("TimeDisk", "3000");
    h.Start();
    h.app.AdvanceTime(3000);
    EXPECT_THAT(h.Texts(), ElementsAre("Недостаточно места на диске C"));

    // The close box: thresholds of memory unsaved, the alarm still held back.
    monitors::TfmOptions& w = h.Open();
    w.Edit2.EditedByUser("10");
    w.Edit3.EditedByUser("20");
    w.Close();
    EXPECT_FALSE(w.Visible());
    // Closing drops the memory changes from the store but not from the window: the edits still
    // show them when it is reopened.
    EXPECT_EQ(h.Stored("MinPhys"), std::nullopt);
    h.app.AdvanceTime(3000);
    EXPECT_EQ(h.Texts().size(), 1u);

    // Reopened as left, without reading the store again.
    h.Seed("MinPhys", "900");
    h.Open();
    EXPECT_EQ(w.Edit2.Text(), "10");
    w.CorelButton1.Click();
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(h.Stored("MinPhys"), "100");
    // 20 % of the 2000 KB paging file.
    EXPECT_EQ(h.Stored("MinVirt"), "400");
    ASSERT_EQ(h.Texts().size(), 2u);
    EXPECT_EQ(h.Texts()[1], "Новые параметры вступят в силу только после перезагрузки");
    EXPECT_EQ(h.app.MessageBoxLog()[1].icon, ui::MsgIcon::None);
    EXPECT_EQ(h.app.MessageBoxLog()[1].caption, "Dalvoren");
    // OK clears the mark that held the alarm back, so the next tick reports the disk again
    // although its free space has not changed.
    EXPECT_FALSE(h.form->Disks().DiskAlarmShown());
    h.app.AdvanceTime(3000);
    EXPECT_THAT(h.Texts(), ElementsAre("Недостаточно места на диске C",
                                       "Новые параметры вступят в силу только после перезагрузки",
                                       "Недостаточно места на диске C"));
}

TEST(OptionsWindow, TheStartWithWindowsBox) {
    // EntriesAppearThenOk adds entries after the window has opened with its box clear, so that OK
    // has something to remove which the box never showed.
    enum class Act { None, Click, EntriesAppearThenOk, Ok };
    struct Case {
        const char* what;
        std::vector<std::string> readOnly;
        std::optional<std::string> machineBefore, userBefore;
        Act act;
        bool boxAfter;
        std::optional<std::string> machineAfter, userAfter;
    };
    const std::vector<std::string> machineDenied = {"HKLM"};
    const std::vector<std::string> bothDenied = {"HKLM", kUserRun};
    // After a click the box shows what is really in the registry, not what was asked for. If
    // neither key can be written it goes back to clear; if the machine entry "a" cannot be removed
    // it is ticked again.
    const Case cases[] = {
        {"opens ticked for a user entry", {}, {}, "x", Act::None, true, {}, "x"},
        {"ticking writes the program's own path", {}, {}, {}, Act::Click, true, kRenamed, {}},
        {"ticking without rights to the machine key", machineDenied, {}, {}, Act::Click, true, {}, kRenamed},
        {"ticking where nothing may be written clears the box", bothDenied, {}, {}, Act::Click, false, {}, {}},
        {"an existing entry is left as it is", {}, "\"D:\\old.exe\"", {}, Act::Ok, true, "\"D:\\old.exe\"", {}},
        {"clearing the box removes both entries", {}, "a", "b", Act::Click, false, {}, {}},
        {"OK with the box cleared removes entries made meanwhile", {}, {}, {}, Act::EntriesAppearThenOk, false, {},
         {}},
        {"a machine entry the user may not remove stays, and shows", machineDenied, "a", {}, Act::Click, true, "a",
         {}},
    };
    for (const Case& c : cases) {
        OptionsHarness h;
        if (c.machineBefore) h.fake.registry.Put(kMachineRun, "Dalvoren", {platform::kRegSz, *c.machineBefore});
        if (c.userBefore) h.fake.registry.Put(kUserRun, "Dalvoren", {platform::kRegSz, *c.userBefore});
        h.fake.registry.readOnlyKeys = c.readOnly;
        h.Start();
        monitors::TfmOptions& w = h.Open();
        // The box opens ticked if either key holds an entry, whatever that entry says.
        EXPECT_EQ(w.CheckBox1.Checked(), c.machineBefore || c.userBefore) << c.what;
        switch (c.act) {
            case Act::None: break;
            case Act::Click: w.CheckBox1.Click(); break;
            case Act::EntriesAppearThenOk:
                h.fake.registry.Put(kMachineRun, "Dalvoren", {platform::kRegSz, "a"});
                h.fake.registry.Put(kUserRun, "Dalvoren", {platform::kRegSz, "b"});
                w.CorelButton1.Click();
                break;
            case Act::Ok: w.CorelButton1.Click(); break;
        }
        EXPECT_EQ(w.CheckBox1.Checked(), c.boxAfter) << c.what;
        EXPECT_EQ(Entry(h.fake.registry, kMachineRun), c.machineAfter) << c.what;
        EXPECT_EQ(Entry(h.fake.registry, kUserRun), c.userAfter) << c.what;
    }
}

TEST(OptionsWindow, AThresholdOfTheWrongTypeIsShownOnceAndCanBeReplaced) {
    OptionsHarness h;
    h.Start();
    // Put after Start, so the start does not meet it and the one message comes from opening the
    // window.
    h.fake.registry.Put(kKey, "C", {platform::kRegDword, std::string("\x14\0\0\0", 4)});
    monitors::TfmOptions& w = h.Open();
    EXPECT_THAT(h.Texts(), ElementsAre("Invalid data type for 'c'"));  // read as the drive box names it
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Edit2.Text(), "0");
    w.Edit1.EditedByUser("30");
    // Typing a threshold replaces the value together with its type, so the next read finds text
    // and raises no message.
    EXPECT_EQ(h.fake.registry.Get(kKey, "C")->type, platform::kRegSz);
    EXPECT_EQ(h.Stored("C"), "30");
    // Opening the kept window again does not read the value a second time, so the log stays at one
    // message.
    h.Open();
    EXPECT_EQ(h.Texts().size(), 1u);
}

}  // namespace
