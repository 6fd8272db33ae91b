/*
 * Drives the hotkey editor on a fake system and checks which action a key press ends in. Tests
 * encode rows into the fake file store, create the editor, press function keys and read what the
 * fakes recorded. Key sequences and threaded door commands are deferred, so those tests must pump
 * the messages or step the worker before they look. The last test runs the engine without the
 * editor and does the posting itself.
 */
#include <gtest/gtest.h>

#include "hotkeys/definitions_file.h"
#include "hotkeys/hotkey_edit_form.h"
#include "hotkeys/hotkey_engine.h"
#include "support/definition_bytes.h"
#include "support/fake_system.h"
#include "support/scripted_desktop.h"

namespace {

using hotkeys::HotkeyDefinition;
using testing_support::DefinitionBytes;
using testing_support::FakeSystem;

// The editor is not handed this path; it finds the file from the system it is given, so the two
// must agree.
const std::string kPath = "C:\\Program Files\\Dalvoren\\dalvoren.hkd";

// Each definition gets F1, F2, … in order, so hotkey N is pressed with F(N+1).
struct Actions : ::testing::Test {
    FakeSystem fake;
    testing_support::ScriptedApplication app;
    int shown = 0;
    // Declared last so that it is destroyed first, while the application and the fake system it
    // was built on still exist.
    std::unique_ptr<hotkeys::TfrmHotkeyEdit> editor;

    // The rows come by value because their combinations are overwritten: whatever a test puts
    // there is lost. The file must be stored before Create, and the window is not shown, since the
    // hotkeys work without it.
    void Start(std::vector<HotkeyDefinition> rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i].combination = "F" + std::to_string(i + 1);
        fake.files.files[kPath] = hotkeys::EncodeDefinitions(rows);
        editor = std::make_unique<hotkeys::TfrmHotkeyEdit>(app, hotkeys::HotkeyEditContext{fake.system, [this] { ++shown; }});
        editor->Create();
    }
    // 0x70 is the virtual key of F1, so Press(2) sends 0x72, F3, without modifiers. The result
    // tells whether a registered hotkey took the key, not whether its action did anything.
    bool Press(int number) { return fake.hotkeys.Press(0, 0x70u + static_cast<unsigned>(number)); }
    bool NothingHappened() const {
        return fake.exec.started.empty() && fake.session.calls.empty() && fake.mci.commands.empty() && shown == 0 &&
               fake.keyboard.hooksSet == 0;
    }
};

TEST_F(Actions, StartsTheWholeCommandLineShown) {
    Start({{"Tool", "Запустить программу", "C:\\Утилиты\\tool.exe /x \"a b\"", "", "Да"}});
    EXPECT_TRUE(Press(0));
    ASSERT_EQ(fake.exec.started.size(), 1u);
    EXPECT_EQ(fake.exec.started[0].first, "C:\\Утилиты\\tool.exe /x \"a b\"");
    EXPECT_EQ(fake.exec.started[0].second, 5u);
}

TEST_F(Actions, EndsTheSessionWithExactlyTheTabledFlags) {
    Start({{"", "Выйти из Windows", "Shutdown", "", "Да"},
           {"", "Выйти из Windows", "Log off", "", "Да"},
           {"", "Выйти из Windows", "Reboot", "", "Да"}});
    for (int i = 0; i < 3; ++i) Press(i);
    // The exit flag is not the choice's place in the editor's list: Shutdown stands first there
    // and gives 1, Log off second and gives 0. The privilege is asked for anew before each exit.
    EXPECT_EQ(fake.session.calls, (std::vector<std::string>{"privilege", "exit 1 0", "privilege", "exit 0 0",
                                                            "privilege", "exit 2 0"}));
}

TEST_F(Actions, ShowsTheMainWindow) {
    Start({{"", "Показать", "", "", "Да"}});
    Press(0);
    Press(0);
    EXPECT_EQ(shown, 2);
}

TEST_F(Actions, TheCdDoorMarkFlipsWhateverTheDriveAnswers) {
    Start({{"", "Открать/Закрать CD-ROM", "", "", "Да"}});
    EXPECT_FALSE(editor->CdDoorOpen());
    Press(0);
    EXPECT_TRUE(editor->CdDoorOpen());  // the device answered with an error
    Press(0);
    Press(0);
    EXPECT_EQ(fake.mci.commands, (std::vector<std::string>{"Set cdaudio door open wait", "Set cdaudio door closed wait",
                                                           "Set cdaudio door open wait"}));
}

// The door's command waits until the door has moved: it goes to the worker, and a press while
// the door moves is sent after it, so the hotkeys and the window go on meanwhile.
TEST_F(Actions, TheCdDoorCommandIsSentOffTheWindowsThreadOneAtATime) {
    // Without this flag the commands run within the press, as the test above relies on.
    fake.worker.threaded = true;
    Start({{"", "Открать/Закрать CD-ROM", "", "", "Да"}});
    Press(0);
    Press(0);
    EXPECT_FALSE(editor->CdDoorOpen());  // the mark follows the presses at once
    fake.worker.Settle();
    // The second command is held back until the first is answered; sent together, the two would
    // overlap on a door still moving.
    EXPECT_EQ(fake.mci.commands, (std::vector<std::string>{"Set cdaudio door open wait"}));
    fake.worker.Answer();  // the door has opened: the second press goes now
    fake.worker.Answer();
    EXPECT_EQ(fake.mci.commands, (std::vector<std::string>{"Set cdaudio door open wait", "Set cdaudio door closed wait"}));
    EXPECT_EQ(fake.worker.posted, 2);
}

TEST_F(Actions, AKeySequenceStartsOnlyWhenThePostedMessageArrives) {
    Start({{"", "Послать сообщение", "^v{ENTER}", "", "Да"}});
    Press(0);
    EXPECT_EQ(fake.keyboard.hooksSet, 0);
    app.ProcessMessages();
    EXPECT_TRUE(editor->KeySender().InProgress());

    Press(0);  // again while the first still plays: types nothing more
    app.ProcessMessages();
    EXPECT_EQ(fake.keyboard.hooksSet, 1);
    // The expected events come from BuildKeyEvents, so this checks that the sequence is played
    // once and whole, not how its text is parsed.
    EXPECT_EQ(fake.keyboard.PlayJournal(), hotkeys::BuildKeyEvents("^v{ENTER}", fake.keyboard));

    // Someone else's 3026 with another wParam, or a number without an entry, does nothing.
    editor->DeliverMessage(hotkeys::MsgSendKeys, 0, 0);
    // wParam must repeat the message number and lParam is the entry; the table holds entry 0
    // alone, so 5 and -1 fall outside.
    editor->DeliverMessage(hotkeys::MsgSendKeys, hotkeys::MsgSendKeys, 5);
    editor->DeliverMessage(hotkeys::MsgSendKeys, hotkeys::MsgSendKeys, -1);
    EXPECT_EQ(fake.keyboard.hooksSet, 1);
    EXPECT_TRUE(app.MessageBoxLog().empty());
}

TEST_F(Actions, DamagedDispatchEntriesDoNothing) {
    // Built byte by byte because a HotkeyDefinition names its action in words and there are none
    // for 7 or 12. Key indexes 69 to 73 are F1 to F5 (F12 is 80), the keys Press(0) to Press(4)
    // send.
    DefinitionBytes bytes;
    bytes.Header()
        .Str("Action 7").Int8(7).Flags(0, 0, 0, 0).Int8(69).Byte(0x09)
        .Str("Action 12").Int8(12).Flags(0, 0, 0, 0).Int8(70).Byte(0x09)
        .Str("Parameter 3").Int8(2).Int8(3).Flags(0, 0, 0, 0).Int8(71).Byte(0x09)
        .Str("Parameter -1").Int8(2).Int8(-1).Flags(0, 0, 0, 0).Int8(72).Byte(0x09)
        .Str("Parameter 100000").Int8(2).Int32(100000).Flags(0, 0, 0, 0).Int8(73).Byte(0x09)
        .End();
    fake.files.files[kPath] = bytes.Get();
    editor = std::make_unique<hotkeys::TfrmHotkeyEdit>(app, hotkeys::HotkeyEditContext{fake.system, [this] { ++shown; }});
    editor->Create();
    EXPECT_EQ(editor->DispatchTable(),
              (std::vector<std::string>{"7=", "12=", "2=3", "2=-1", "2=100000"}));
    // The damaged entries are still registered, so the press is taken; it is the action that comes
    // to nothing.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Press(i)) << i;
    editor->RunHotkeyAction(5);
    editor->RunHotkeyAction(-1);
    app.ProcessMessages();
    EXPECT_TRUE(NothingHappened());
    EXPECT_TRUE(app.MessageBoxLog().empty());
}

TEST_F(Actions, TheEditorShowsOnlyForItsOwnMessage) {
    Start({});
    editor->DeliverMessage(hotkeys::MsgShowEditor, 0, 0);
    EXPECT_FALSE(editor->Visible());
    editor->PostMessage(hotkeys::MsgShowEditor, hotkeys::MsgShowEditor);
    app.ProcessMessages();
    EXPECT_TRUE(editor->Visible());
}

// The engine alone, without the editor window: a key sequence's number is handed to whoever
// posts it, and the keys play when it comes back.
TEST(HotkeyEngine, RegistersAndRunsWithoutAWindow) {
    FakeSystem fake;
    testing_support::ScriptedApplication app;
    int shown = 0;
    std::vector<int> posted;
    fake.files.files[kPath] = hotkeys::EncodeDefinitions({{"", "Запустить программу", "calc.exe", "F1", "Да"},
                                                          {"", "Послать сообщение", "ab", "F2", "Да"},
                                                          {"", "Показать", "", "F3", "Да"}});
    hotkeys::THotkeyEngine engine(app, fake.system, [&] { ++shown; }, [&](int number) { posted.push_back(number); });
    EXPECT_EQ(engine.SysHotkeys.HotKeyCount(), 0);  // nothing before the registration
    engine.RegisterDefinitions();
    EXPECT_EQ(engine.DispatchTable(), (std::vector<std::string>{"0=calc.exe", "1=ab", "3="}));
    for (unsigned key = 0x70; key <= 0x72; ++key) EXPECT_TRUE(fake.hotkeys.Press(0, key));
    ASSERT_EQ(fake.exec.started.size(), 1u);
    EXPECT_EQ(fake.exec.started[0].first, "calc.exe");
    EXPECT_EQ(shown, 1);
    // The number handed over is the entry's place in the table: the sequence is the second row,
    // hence 1.
    ASSERT_EQ(posted, std::vector<int>{1});
    EXPECT_EQ(fake.keyboard.hooksSet, 0);
    engine.SendKeys(posted[0]);
    EXPECT_EQ(fake.keyboard.hooksSet, 1);
    EXPECT_EQ(fake.keyboard.PlayJournal(), hotkeys::BuildKeyEvents("ab", fake.keyboard));
}

}  // namespace
