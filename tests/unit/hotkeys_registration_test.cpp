#include <gtest/gtest.h>

#include "hotkeys/definitions_file.h"
#include "hotkeys/hotkey_edit_form.h"
#include "hotkeys/sys_hot_key.h"
#include "support/definition_bytes.h"
#include "support/fake_system.h"
#include "support/scripted_desktop.h"

namespace {

using hotkeys::HotkeyDefinition;
using testing_support::FakeHotkeys;
using testing_support::FakeSystem;
using Call = FakeHotkeys::Call;

constexpr unsigned kCtrlAlt = platform::kModControl | platform::kModAlt;
// The form has to look for its file under exactly this path; otherwise the rows given to Start
// would count as a missing file.
const std::string kPath = "C:\\Program Files\\Dalvoren\\dalvoren.hkd";

struct HotkeyEditor : ::testing::Test {
    FakeSystem fake;
    testing_support::ScriptedApplication app;
    int shown = 0;
    std::vector<std::string> told;  // the notifications' texts
    std::unique_ptr<hotkeys::TfrmHotkeyEdit> editor;

    void Start(const std::vector<HotkeyDefinition>& rows) {
        fake.files.files[kPath] = hotkeys::EncodeDefinitions(rows);
        Start();
    }
    void Start() {
        editor = std::make_unique<hotkeys::TfrmHotkeyEdit>(
            app, hotkeys::HotkeyEditContext{fake.system, [this] { ++shown; },
                                            [this](const std::string& title, const std::string& text) {
                                                EXPECT_EQ(title, hotkeys::kRefusedTitle);
                                                told.push_back(text);
                                            }});
        editor->Create();
    }
    std::string ListedKeys(const std::string& description) const {
        for (const ui::ListItem& item : editor->lvHotkeys.Items())
            if (item.caption == description) return item.subItems[2];
        return "<none>";
    }
    std::vector<bool> RegisteredFlags() const {
        std::vector<bool> flags;
        for (int i = 0; i < editor->SysHotkeys.HotKeyCount(); ++i)
            flags.push_back(editor->SysHotkeys.HotKey(i).Registered);
        return flags;
    }
};

TEST_F(HotkeyEditor, RegistersOnlyTakenDefinitionsNumberedInFileOrder) {
    // Three of the eight rows are left out: "Off" is not switched on, and "Empty keys" and "Empty
    // program" lack the argument their action needs. The other five get the numbers 0 to 4 in file
    // order, whether or not the system accepts them later.
    Start({
        {"Calc", "Запустить программу", "calc.exe", "Ctrl+Alt+C", "Да"},
        {"Off", "Запустить программу", "off.exe", "Ctrl+Alt+O", "Нет"},
        {"Empty keys", "Послать сообщение", "", "Ctrl+Alt+K", "Да"},
        {"Empty program", "Запустить программу", "", "Ctrl+Alt+P", "Да"},
        {"Show", "Показать", "", "F12", "Да"},
        {"Same keys", "Запустить программу", "notepad.exe", "Ctrl+Alt+C", "Да"},
        {"No key", "Выйти из Windows", "Log off", "", "Да"},
        {"CD", "Открать/Закрать CD-ROM", "", "Shift+Win+Num 5", "Да"},
    });
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(editor->Rows().size(), 8u);
    EXPECT_EQ(editor->CurrentRow(), 0);
    // An entry is the number of the action, an equals sign and its argument; "Log off", for
    // example, is stored as "2=1".
    EXPECT_EQ(editor->DispatchTable(), (std::vector<std::string>{"0=calc.exe", "3=", "0=notepad.exe", "2=1", "4="}));
    // Entry 2 fails because entry 0 already holds Ctrl+Alt+C, and entry 3 has no key. Both keep
    // their places, so CD stays number 4 in the list and the table alike.
    EXPECT_EQ(RegisteredFlags(), (std::vector<bool>{true, true, false, false, true}));
    EXPECT_EQ(fake.hotkeys.Registered(), (std::map<int, std::pair<unsigned, unsigned>>{
                                             {0, {kCtrlAlt, 'C'}},
                                             {1, {0u, 0x7Bu}},
                                             {4, {platform::kModShift | platform::kModWin, 0x65u}},
                                         }));
    // The definition without a key kept its number but was never handed to the system.
    for (const Call& call : fake.hotkeys.calls) EXPECT_NE(call.id, 3);

    // The later duplicate never fires; the first one does.
    EXPECT_TRUE(fake.hotkeys.Press(kCtrlAlt, 'C'));
    EXPECT_EQ(fake.exec.started, (std::vector<std::pair<std::string, unsigned>>{{"calc.exe", 5u}}));
    EXPECT_TRUE(fake.hotkeys.Press(0, 0x7B));
    EXPECT_EQ(shown, 1);
}

TEST_F(HotkeyEditor, ACombinationHeldByAnotherProgramStaysSilent) {
    // The combination must be taken before Start, since the form registers its hotkeys while it is
    // being constructed.
    fake.hotkeys.TakeElsewhere(kCtrlAlt, 'C');
    Start({{"Calc", "Запустить программу", "calc.exe", "Ctrl+Alt+C", "Да"},
           {"Show", "Показать", "", "F12", "Да"}});
    // A refusal concerns that one entry; the next is still registered and works.
    EXPECT_EQ(RegisteredFlags(), (std::vector<bool>{false, true}));
    EXPECT_FALSE(fake.hotkeys.Press(kCtrlAlt, 'C'));
    EXPECT_TRUE(fake.exec.started.empty());
    EXPECT_TRUE(fake.hotkeys.Press(0, 0x7B));
    EXPECT_EQ(shown, 1);
}

TEST_F(HotkeyEditor, ARefusedCombinationIsToldOncePerRunAndMarkedWhileTheOthersWork) {
    fake.hotkeys.TakeElsewhere(kCtrlAlt, 'K');
    const std::vector<HotkeyDefinition> rows = {
        {"Lock", "Запустить программу", "lock.exe", "Ctrl+Alt+K", "Да"},
        {"Show", "Показать", "", "F12", "Да"},
        {"Spare", "Запустить программу", "spare.exe", "Ctrl+Alt+K", "Нет"},
    };
    Start(rows);
    EXPECT_EQ(told, std::vector<std::string>{"«Lock»: комбинацию Ctrl+Alt+K заняла другая программа. "
                                             "Остальные горячие клавиши работают."});
    EXPECT_EQ(RegisteredFlags(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(fake.hotkeys.Press(0, 0x7B));
    EXPECT_EQ(ListedKeys("Lock"), "занята: Ctrl+Alt+K");
    EXPECT_EQ(ListedKeys("Spare"), "Ctrl+Alt+K");  // off: nothing was asked of the system
    EXPECT_EQ(editor->Rows()[0], rows[0]);          // the row and the file keep their keys
    EXPECT_EQ(hotkeys::DecodeDefinitions(fake.files.files[kPath]), rows);

    // An edit drops every hotkey, and the mark with them; applied, it is back, and not told again.
    editor->SetModified(true);
    EXPECT_EQ(ListedKeys("Lock"), "Ctrl+Alt+K");
    editor->btnApply.Click();
    EXPECT_EQ(ListedKeys("Lock"), "занята: Ctrl+Alt+K");
    EXPECT_EQ(told.size(), 1u);

    // The other program let it go: the next registration takes it.
    fake.hotkeys.owners.erase({kCtrlAlt, 'K'});
    editor->RegisterDefinitions();
    EXPECT_EQ(ListedKeys("Lock"), "Ctrl+Alt+K");
    EXPECT_TRUE(fake.hotkeys.Press(kCtrlAlt, 'K'));
    EXPECT_EQ(fake.exec.started, (std::vector<std::pair<std::string, unsigned>>{{"lock.exe", 5u}}));
}

TEST_F(HotkeyEditor, StartsWithABlankModifiedRowAndNoHotkeysWithoutAFile) {
    Start();
    ASSERT_EQ(editor->Rows().size(), 1u);
    EXPECT_EQ(editor->Rows()[0], (HotkeyDefinition{"", "Запустить программу", "", "", "Да"}));
    EXPECT_EQ(editor->CurrentRow(), 0);
    // The blank row exists nowhere on disk, so it counts as an unsaved change from the start.
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(editor->SysHotkeys.HotKeyCount(), 0);
    EXPECT_TRUE(fake.hotkeys.calls.empty());
}

TEST_F(HotkeyEditor, AMissingFileLaterRegistersNothingAndClearsNothing) {
    Start({{"Show", "Показать", "", "F12", "Да"}});
    // The file disappears after a successful load. Registering again must then leave the table and
    // the live hotkeys alone instead of treating the missing file as an empty list.
    fake.files.files.clear();
    editor->RegisterDefinitions();
    EXPECT_EQ(editor->DispatchTable(), std::vector<std::string>{"3="});
    EXPECT_TRUE(fake.hotkeys.Press(0, 0x7B));

    editor->LoadRows();  // the rows stay as they are, too
    EXPECT_EQ(editor->Rows().size(), 1u);
}

TEST_F(HotkeyEditor, ADamagedFileRegistersWhatCameBeforeTheDamage) {
    // The reader refuses the middle record. The CD record after it is well formed but is not
    // reached, so one row remains.
    testing_support::DefinitionBytes bytes;
    bytes.Header()
        .Str("Show").Int8(3).Flags(0, 0, 0, 0).Int8(80).Byte(0x09)
        .Str("Broken").Int8(4).Flags(0, 0, 0, 0).Int8(95).Byte(0x09)
        .Str("CD").Int8(4).Flags(0, 0, 0, 0).Int8(81).Byte(0x09)
        .End();
    fake.files.files[kPath] = bytes.Get();
    Start();
    EXPECT_EQ(editor->Rows().size(), 1u);
    // The shortened list still counts as unmodified, so the hotkey before the damage is
    // registered.
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(editor->DispatchTable(), std::vector<std::string>{"3="});
}

TEST_F(HotkeyEditor, NoHotkeyFiresWhileThereAreUnsavedChangesAndSavingBringsThemBack) {
    Start({{"Show", "Показать", "", "F12", "Да"}});
    // Marking the form as modified is enough to empty the registration list; no row has to change.
    editor->SetModified(true);
    EXPECT_EQ(editor->SysHotkeys.HotKeyCount(), 0);
    EXPECT_EQ(editor->DispatchTable(), std::vector<std::string>{"3="});
    EXPECT_FALSE(fake.hotkeys.Press(0, 0x7B));

    // Adds a row and saves through the buttons, as a user would, so that writing the file,
    // clearing the flag and registering again are tested together.
    editor->btnNew.Click();
    editor->btnApply.Click();
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(hotkeys::DecodeDefinitions(fake.files.files[kPath]), editor->Rows());
    EXPECT_EQ(editor->DispatchTable(), std::vector<std::string>{"3="});  // the new row has no program yet
    EXPECT_TRUE(fake.hotkeys.Press(0, 0x7B));
}

TEST_F(HotkeyEditor, ClosingTheProgramUnregistersEverything) {
    Start({{"Show", "Показать", "", "F12", "Да"}, {"CD", "Открать/Закрать CD-ROM", "", "F11", "Да"}});
    EXPECT_EQ(fake.hotkeys.owners.size(), 2u);
    // Destroying the form has to release both combinations and the window that receives the hotkey
    // messages.
    editor.reset();
    EXPECT_TRUE(fake.hotkeys.owners.empty());
    EXPECT_EQ(fake.hotkeys.windowsAlive, 0);
}

TEST(SysHotKey, DeletingRenumbersAndRegistersTheRestAgain) {
    FakeHotkeys system;
    hotkeys::TSysHotKey hotkeys(system);
    // Switched on first, so that the additions below register at once and the returned record
    // already shows the result.
    hotkeys.SetActive(true);
    // Keys are given as positions in the unit's own key list, not as virtual key codes: 76 is F1,
    // 77 F2 and 78 F3.
    hotkeys.AddHotKey(76, hotkeys::kHotCtrl);  // Ctrl+F1
    hotkeys.AddHotKey(77, hotkeys::kHotAlt);   // Alt+F2
    const hotkeys::HotKeyRecord third = hotkeys.AddHotKey(78, hotkeys::kHotShift);  // Shift+F3
    EXPECT_TRUE(third.Registered);
    EXPECT_EQ(third.Key, 78);

    // Forgets the calls made while adding, so that the list below holds just those made by the
    // deletion.
    system.calls.clear();
    hotkeys.DeleteHotKey(0);
    // The ids are positions, so removing the first entry shifts the others. The three old ids are
    // released before the new ones are used: Alt+F2 moves from 1 to 0 and Shift+F3 from 2 to 1.
    EXPECT_EQ(system.calls, (std::vector<Call>{{false, 0}, {false, 1}, {false, 2},
                                               {true, 0, platform::kModAlt, 0x71}, {true, 1, platform::kModShift, 0x72}}));
    EXPECT_EQ(hotkeys.HotKeyCount(), 2);
    EXPECT_EQ(system.Registered(), (std::map<int, std::pair<unsigned, unsigned>>{
                                       {0, {platform::kModAlt, 0x71u}}, {1, {platform::kModShift, 0x72u}}}));

    std::vector<int> pressed;
    hotkeys.OnHotKey = [&](hotkeys::TSysHotKey&, int index) { pressed.push_back(index); };
    system.Press(platform::kModShift, 0x72);
    system.events[system.lastWindow].onHotKey(0x7FFF0001);  // only the low 16 bits are the number
    // Both the key press and the message sent by hand arrive as 1, the number Shift+F3 has after
    // the deletion.
    EXPECT_EQ(pressed, (std::vector<int>{1, 1}));
}

TEST(SysHotKey, ActiveSwitchesRegistrationAndTheWindowsEndSwitchesItOff) {
    FakeHotkeys system;
    hotkeys::TSysHotKey hotkeys(system);
    hotkeys.AddHotKey(34, hotkeys::kHotCtrl | hotkeys::kHotWin);  // inactive: only listed
    EXPECT_TRUE(system.calls.empty());
    EXPECT_FALSE(hotkeys.HotKey(0).Registered);

    hotkeys.SetActive(true);
    hotkeys.SetActive(true);  // no change, no calls
    EXPECT_EQ(system.calls, (std::vector<Call>{{true, 0, platform::kModControl | platform::kModWin, 'A'}}));
    hotkeys.SetActive(false);
    hotkeys.SetActive(true);
    // One call for switching on, one for switching off and one for switching on again; the
    // repeated SetActive(true) added none.
    EXPECT_EQ(system.calls.size(), 3u);
    EXPECT_EQ(system.Registered().size(), 1u);

    // Losing the window ends the registrations but not the list, so the entry can still be read
    // below and is merely marked as unregistered.
    system.events[system.lastWindow].onDestroy();  // WM_DESTROY
    EXPECT_FALSE(hotkeys.Active());
    EXPECT_FALSE(hotkeys.HotKey(0).Registered);
    EXPECT_TRUE(system.Registered().empty());

    hotkeys.ClearHotKeys();
    EXPECT_EQ(hotkeys.HotKeyCount(), 0);
}

}  // namespace
