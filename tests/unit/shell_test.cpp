/*
 * Checks program start, the single-copy check, the main window with its tray icon and menus, and
 * the ways the program ends, against a fake system and a scripted desktop. A test sets up what the
 * fakes report and how message boxes are answered, drives the forms by clicks, keys and posted
 * messages, then reads what the fakes recorded. Posted messages take effect only in
 * ProcessMessages, so each post is followed by that call before anything is checked. Tests on the
 * MainWindow fixture get a started window from SetUp, while the others build their own harness
 * because the fake's state must be set before the window is created.
 */
#include <gtest/gtest.h>

#include "hotkeys/definitions_file.h"
#include "hotkeys/hotkey_edit_form.h"
#include "shell/creation_steps.h"
#include "shell/just_one_ask.h"
#include "shell/main_form.h"
#include "support/fake_system.h"
#include "support/main_window_harness.h"
#include "support/scripted_desktop.h"

namespace {

using testing_support::FakeSystem;
using ui::ModalResult;

// The second step throws, so the result is 1: only "a" was completed and "c" never runs. The error
// does not reach the caller; it becomes one message box with the exception's text unchanged.
TEST(CreationSteps, RunInOrderAndStopAtTheFirstError) {
    testing_support::ScriptedApplication app;
    app.SetTitle("Dalvoren");
    std::vector<std::string> ran;
    const std::vector<shell::CreationStep> steps = {
        [&] { ran.push_back("a"); },
        [&] {
            ran.push_back("b");
            throw base::Exception("Invalid data type for 'TimeDisk'");
        },
        [&] { ran.push_back("c"); },
    };
    EXPECT_EQ(shell::RunCreationSteps(app, steps), 1u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(app.MessageBoxLog().size(), 1u);
    EXPECT_EQ(app.MessageBoxLog()[0].text, "Invalid data type for 'TimeDisk'");
}

// Check takes the lock by creating a named mutex and asks the user only when it could not become
// the owner. Only the answer No terminates the application; any other answer lets this copy go on
// without the lock.
TEST(JustOneAsk, DecidesFromTheLockAndTheAnswer) {
    struct Case {
        const char* what;
        bool othersRunning;
        bool failCreate;
        ModalResult answer;
        bool asked;
        bool owns;
        bool terminated;
    };
    // The Cancel row shows that closing the box counts as consent, not as refusal. In the last row
    // no other copy runs, yet a failed mutex creation leads to the same question, since the copy
    // cannot tell that it is alone.
    const Case cases[] = {
        {"alone", false, false, ModalResult::Yes, false, true, false},
        {"second copy, Yes", true, false, ModalResult::Yes, true, false, false},
        {"second copy, No", true, false, ModalResult::No, true, false, true},
        {"box closed otherwise", true, false, ModalResult::Cancel, true, false, false},
        {"mutex failed", false, true, ModalResult::No, true, false, true},
    };
    for (const Case& c : cases) {
        FakeSystem fake;
        fake.mutexes.othersRunning = c.othersRunning;
        fake.mutexes.failCreate = c.failCreate;
        testing_support::ScriptedApplication app;
        // Set before Check, which shows the box and needs its answer at once. For the row "alone"
        // the answer is never used, and the empty message log proves it.
        app.ScriptMessageBoxes([&](const ui::MessageBoxRequest&) { return c.answer; });
        shell::TJustOneAsk ask(app, fake.mutexes, fake.module);
        ask.Check();
        EXPECT_EQ(fake.mutexes.created, std::vector<std::string>{"dalvoren.exe"}) << c.what;
        EXPECT_EQ(!app.MessageBoxLog().empty(), c.asked) << c.what;
        EXPECT_EQ(ask.OwnsLock(), c.owns) << c.what;
        EXPECT_EQ(app.Terminated(), c.terminated) << c.what;
        // Once its own window is gone, a refused copy brings the running one forward.
        ask.HandOver();
        using Post = testing_support::FakeMutexes::Post;
        // HandOver runs in every row, so the empty list also matters: a copy that stays, whether
        // it owns the lock or was let through by the user, posts nothing.
        const std::vector<Post> handedOver = {{"TForm1", "dalvoren.exe", 3028}};
        EXPECT_EQ(fake.mutexes.posted, c.terminated ? handedOver : std::vector<Post>{}) << c.what;
        if (c.asked) {
            const auto& box = app.MessageBoxLog()[0];
            EXPECT_EQ(box.text,
                      "Приложение dalvoren.exe уже запущено. Вы действительно хотите запустить еще один экземпляр");
            EXPECT_EQ(box.caption, "Confirm");
        }
    }
}

// The mutex is named after the part of the path behind the last backslash. The Cyrillic folder
// drops out and the letter case of "Dalvoren.EXE" is kept.
TEST(JustOneAsk, NamesTheMutexInAnsiBytesAsTheSystemSpellsThePath) {
    FakeSystem fake;
    fake.module.fileName = "C:\\Утилиты\\Dalvoren.EXE";
    testing_support::ScriptedApplication app;
    shell::TJustOneAsk ask(app, fake.mutexes, fake.module);
    ask.Check();
    EXPECT_EQ(fake.mutexes.created, std::vector<std::string>{"Dalvoren.EXE"});
}

// The notification-area icon follows the main window's first show (after its first paint), so
// the window comes first; a copy refused at its start never shows one.
TEST(MainWindowStart, TheTrayIconComesWithTheFirstShowAndNeverForARefusedCopy) {
    for (const bool refused : {false, true}) {
        testing_support::MainWindowHarness start;
        // The lock state and the scripted answer No have to stand before the form is created, or
        // the copy would not be refused.
        start.fake.mutexes.othersRunning = refused;
        start.app.ScriptMessageBoxes([](const ui::MessageBoxRequest&) { return ModalResult::No; });
        start.app.SetTitle("Dalvoren");
        // The window is built by hand instead of by the harness's Start, because the test has to
        // look at the icon between Create and Show.
        start.form = std::make_unique<shell::TForm1>(start.app, start.fake.system);
        start.app.SetMainForm(start.form.get());
        start.form->Create();
        EXPECT_FALSE(start.form->TrayIcon.Active()) << refused;
        start.form->Show();
        EXPECT_EQ(start.form->TrayIcon.Active(), !refused) << refused;
        // A second show must change nothing: an active icon stays, and a refused copy does not get
        // one late.
        start.form->Hide();
        start.form->Show();
        EXPECT_EQ(start.form->TrayIcon.Active(), !refused) << refused;
    }
}

// Each test gets its own window, already created and shown when the body begins, so the tray icon
// is active from the start.
struct MainWindow : ::testing::Test, testing_support::MainWindowHarness {
    void SetUp() override { Start(); }

    // Reads one level of the menu, in order. Separators come out as "-", so comparing the lists
    // also fixes where the groups are divided.
    std::vector<std::string> Captions(const ui::MenuItem& parent) {
        std::vector<std::string> captions;
        for (const auto& item : parent.Items()) captions.push_back(item->Caption());
        return captions;
    }
};

TEST_F(MainWindow, IsBuiltAsDesigned) {
    EXPECT_EQ(form->Caption(), "Dalvoren");
    EXPECT_EQ(form->GetBorderStyle(), ui::BorderStyle::Single);
    EXPECT_FALSE(form->GetBorderIcons().systemMenu);
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_EQ(form->GroupBox2.Caption(), "Диски");
    EXPECT_EQ(form->GroupBox3.Caption(), "Свободная память");
    EXPECT_EQ(form->Label1.Caption(), "Физическая");
    EXPECT_EQ(form->Label2.Caption(), "Виртуальная");
    // The hour carries no leading zero while minutes and seconds do.
    EXPECT_EQ(form->ProClockLabel1.Caption(), "15.12.2026 9:05:00");
    // The array counts from 0 but the control names count from 1, so index 11 holds
    // ProSpeedButton12.
    EXPECT_EQ(form->ProSpeedButton[11]->Name(), "ProSpeedButton12");
    // Buttons are compared with each other, not with fixed coordinates, so the block can be moved
    // without breaking the test. Indexes 4 and 5 share a row from left to right, and index 8 lies
    // in a lower one.
    EXPECT_EQ(form->ProSpeedButton[5]->Bounds().top, form->ProSpeedButton[4]->Bounds().top);
    EXPECT_LT(form->ProSpeedButton[4]->Bounds().left, form->ProSpeedButton[5]->Bounds().left);
    EXPECT_GT(form->ProSpeedButton[8]->Bounds().top, form->ProSpeedButton[4]->Bounds().top);

    EXPECT_TRUE(form->TrayIcon.Active());
    EXPECT_EQ(form->TrayIcon.Hint(), "Dalvoren");
    // Of the three timers only Shedule runs after the start. Disk and Memory already have their
    // intervals but wait to be enabled.
    EXPECT_FALSE(form->Disk.Enabled());
    EXPECT_EQ(form->Disk.Interval(), 10000u);
    EXPECT_TRUE(form->Shedule.Enabled());
    EXPECT_EQ(form->Shedule.Interval(), 60000u);
    EXPECT_FALSE(form->Memory.Enabled());
    EXPECT_EQ(form->Memory.Interval(), 1000u);
    // Agrees with the clock label above: 15.12.2026 is a Tuesday.
    EXPECT_EQ(form->TodayName(), "вторник");
    // The key is there after a plain start, before the user has saved anything.
    EXPECT_TRUE(fake.registry.KeyExists("HKCU\\Software\\Dalvoren"));
}

TEST_F(MainWindow, MenusAreAsTabled) {
    const ui::MenuItem& bar = form->MainMenu1.Items();
    EXPECT_EQ(Captions(bar), (std::vector<std::string>{"Меню", "Скрыть(Esc)"}));
    EXPECT_TRUE(bar.Items()[0]->IsDefault());
    EXPECT_EQ(Captions(*bar.Items()[0]),
              (std::vector<std::string>{"Горячие клавиши", "Создание элемента", "Планирование задач", "-",
                                        "Настройка", "Экспорт настроек...", "Импорт настроек...", "О программе",
                                        "-", "Выход"}));
    EXPECT_EQ(Captions(form->PopupMenu1.Items()), (std::vector<std::string>{"Создание элемента"}));
}

TEST_F(MainWindow, EscAnywhereHidesToTrayAndTheTrayBringsItBack) {
    // The key goes to a child control, not to the form, and with Shift held. The form still reacts
    // because KeyPreview lets it see keys first.
    form->SrcList.KeyDown(ui::keys::Escape, {.shift = true});
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(app.MinimizeCount(), 1);
    EXPECT_TRUE(app.TaskbarEntryHidden());

    form->TrayIcon.DblClick();
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(app.BroughtToFront(), form.get());

    form->MainMenu1.Find("N4")->Click();
    EXPECT_FALSE(form->Visible());
    // A single click (or Enter on the icon) does what "Показать" does.
    form->TrayIcon.Click();
    EXPECT_TRUE(form->Visible());
    // Showing the window again does not bring its taskbar entry back; the tray icon stays the way
    // to reach it.
    EXPECT_TRUE(app.TaskbarEntryHidden());
}

TEST_F(MainWindow, ARefusedSecondCopysMessageShowsTheWindowInFront) {
    form->HideToTray();
    form->PostMessage(shell::MsgShowRunningCopy, 0);  // another number in wParam: not ours
    // Delivers the message, so the check below shows that it was handled and ignored, not that it
    // is still waiting in the queue.
    app.ProcessMessages();
    EXPECT_FALSE(form->Visible());
    form->PostMessage(shell::MsgShowRunningCopy, shell::MsgShowRunningCopy);
    app.ProcessMessages();
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(app.BroughtToFront(), form.get());
    EXPECT_FALSE(app.Terminated());
}

// No hotkey editor is attached here, so there are no edits to ask about and the command ends the
// program directly.
TEST_F(MainWindow, ExitEndsTheProgram) {
    form->MainMenu1.Find("N11")->Click();
    EXPECT_TRUE(app.Terminated());
}

TEST_F(MainWindow, TheTrayMenuShowsTheWindowAndOffersTheCommandsOfMenu) {
    ASSERT_EQ(form->TrayIcon.GetPopupMenu(), &form->TrayMenu);
    const ui::MenuItem& items = form->TrayMenu.Items();
    EXPECT_EQ(Captions(items), (std::vector<std::string>{"Показать", "Горячие клавиши", "Создание элемента",
                                                         "Планирование задач", "-", "Настройка", "Экспорт настроек...",
                                                         "Импорт настроек...", "О программе", "-",
                                                         "Выход"}));
    // The default item differs from the main menu: here it is the one that shows the window,
    // matching a double-click on the icon.
    EXPECT_TRUE(items.Items()[0]->IsDefault());
    EXPECT_FALSE(items.Items()[1]->IsDefault());

    form->HideToTray();
    form->TrayMenu.Find("Show")->Click();  // as a double-click on the icon
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(app.BroughtToFront(), form.get());

    // The window is hidden again first, so the commands below are shown to work from the tray
    // alone.
    form->HideToTray();
    form->TrayMenu.Find("N2")->Click();
    ASSERT_NE(form->About(), nullptr);
    EXPECT_TRUE(form->About()->Visible());
    form->TrayMenu.Find("N3")->Click();
    ASSERT_NE(form->Options(), nullptr);
    EXPECT_TRUE(form->Options()->Visible());
    EXPECT_FALSE(app.Terminated());
    // Comes last because it terminates the application; the check before it proves that opening
    // the other forms did not.
    form->TrayMenu.Find("N11")->Click();
    EXPECT_TRUE(app.Terminated());
}

// "Выход" (from the main menu or the tray) with unapplied hotkey edits asks the editor's question;
// the setup's close and the session's end ask nothing and keep the edits as a draft beside the
// file, which keeps what was applied.
TEST(MainWindowExit, UnappliedHotkeyEditsAreAskedAboutExceptWhenTheSetupOrTheSessionEnds) {
    const std::string hkd = "C:\\Program Files\\Dalvoren\\dalvoren.hkd";
    const std::string applied = hotkeys::EncodeDefinitions({{"Show", "Показать", "", "F12", "Да"}});
    enum class Ending { Exit, Setup, Session };
    const struct {
        const char* how;
        Ending ending;
        // Rows for the setup and the session carry None, because no box may appear there to use
        // it.
        ModalResult answer;  // to the editor's question at "Выход"
        bool ends;
        const char* saved;
    } cases[] = {
        {"Cancel keeps the program", Ending::Exit, ModalResult::Cancel, false, "F12"},
        {"No ends without the edits", Ending::Exit, ModalResult::No, true, "F12"},
        {"Yes saves and ends", Ending::Exit, ModalResult::Yes, true, "Shift+F12"},
        {"the setup", Ending::Setup, ModalResult::None, true, "F12"},
        {"the session's end", Ending::Session, ModalResult::None, true, "F12"},
    };
    for (const auto& c : cases) {
        testing_support::MainWindowHarness h;
        // The file must be in place before the editor is created, so that the editor starts from
        // the applied F12.
        h.fake.files.files[hkd] = applied;
        h.Start();
        // Declared after the harness whose application and system it uses, so it is destroyed
        // first.
        hotkeys::TfrmHotkeyEdit editor(h.app, {h.fake.system, [] {}});
        editor.Create();
        h.form->SetHotkeyEditor(&editor);
        h.app.ScriptMessageBoxes([&](const ui::MessageBoxRequest&) { return c.answer; });
        h.form->MainMenu1.Find("N6")->Click();
        // Turns the loaded F12 into Shift+F12 without applying it. This is the pending edit that
        // every row is about.
        editor.chkShift.Click();
        switch (c.ending) {
            case Ending::Exit:
                h.form->MainMenu1.Find("N11")->Click();
                // Compares the whole list of box texts, so a second question would fail as well as
                // a missing one.
                ASSERT_EQ(h.Texts(), std::vector<std::string>{hotkeys::kSaveQuestion}) << c.how;
                break;
            case Ending::Setup:
                h.form->PostMessage(shell::MsgCloseForSetup, 0);  // not the setup's: ignored
                h.app.ProcessMessages();
                EXPECT_FALSE(h.app.Terminated());
                h.form->PostMessage(shell::MsgCloseForSetup, shell::MsgCloseForSetup);
                h.app.ProcessMessages();
                break;
            case Ending::Session: h.form->EndSession(); break;
        }
        EXPECT_EQ(h.app.Terminated(), c.ends) << c.how;
        // Only the answer Yes gets Shift+F12 into the file itself; every other ending leaves F12
        // there.
        EXPECT_EQ(hotkeys::DecodeDefinitions(h.fake.files.files[hkd])[0].combination, c.saved) << c.how;
        // At "Выход" the user has decided about the edits, or cancelled and still has them in the
        // editor, so no draft is written.
        if (c.ending == Ending::Exit) {
            EXPECT_FALSE(h.fake.files.files.contains(hkd + ".draft")) << c.how;
            continue;
        }
        EXPECT_TRUE(h.app.MessageBoxLog().empty()) << c.how;
        // Stops the test if the draft is absent, since the [] below would otherwise add an empty
        // entry and decode nothing.
        ASSERT_TRUE(h.fake.files.files.contains(hkd + ".draft")) << c.how;
        EXPECT_EQ(hotkeys::DecodeDefinitions(h.fake.files.files[hkd + ".draft"])[0].combination, "Shift+F12") << c.how;
    }
}

TEST_F(MainWindow, ExitAsksNothingWhenNoEditsWait) {
    hotkeys::TfrmHotkeyEdit editor(app, {fake.system, [] {}});
    editor.Create();
    form->SetHotkeyEditor(&editor);
    // Modified alone is therefore not enough to ask or to save: the editor reports a change here
    // although the user made none.
    ASSERT_TRUE(editor.Modified());  // the blank row of a first start, never shown
    form->MainMenu1.Find("N11")->Click();
    EXPECT_TRUE(app.MessageBoxLog().empty());
    EXPECT_TRUE(app.Terminated());
    EXPECT_TRUE(fake.files.files.empty());  // and nothing written for it

    // The setup and session endings are the ones that write a draft, so both are tried on the
    // blank row too.
    form->PostMessage(shell::MsgCloseForSetup, shell::MsgCloseForSetup);
    app.ProcessMessages();
    editor.EndSession();
    EXPECT_TRUE(fake.files.files.empty());  // no draft of the blank row either
}

TEST_F(MainWindow, AboutIsCreatedOnceAndOnlyItsButtonClosesIt) {
    form->MainMenu1.Find("N2")->Click();
    shell::TfmAbout* about = form->About();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->Visible());
    EXPECT_EQ(about->Caption(), "О программе от 09.11.98");
    EXPECT_EQ(about->ArtLabel1.Caption(), "Dalvoren");
    EXPECT_TRUE(about->ArtLabel1.GetFont().bold);
    EXPECT_EQ(about->ArtLabel1.GetFont().color, ui::colors::Blue);
    EXPECT_TRUE(about->ArtLabel1.ShadowColor().has_value());
    // Only the presence of a text is checked, so the wording of these labels may change freely.
    EXPECT_FALSE(about->CryptLabel1.Caption().empty());
    EXPECT_FALSE(about->CryptLabel2.Caption().empty());

    about->Close();  // Alt+F4 and the like
    EXPECT_TRUE(about->Visible());

    about->URLLabel1.Click();
    ASSERT_EQ(fake.shell.opened.size(), 1u);
    // The address is taken from the label's own caption, so the link and the shown text cannot
    // drift apart.
    EXPECT_EQ(fake.shell.opened[0], "mailto:" + about->URLLabel1.Caption());

    about->CorelButton1.Click();
    EXPECT_FALSE(about->Visible());
    form->MainMenu1.Find("N2")->Click();
    // The button hides the form without destroying it: the second menu click shows the same object
    // again.
    EXPECT_EQ(form->About(), about);
    EXPECT_TRUE(about->Visible());
}

TEST_F(MainWindow, ShowsTheHotkeyEditorFromTheMenu) {
    hotkeys::TfrmHotkeyEdit editor(app, {fake.system, [] {}});
    editor.Create();
    form->SetHotkeyEditor(&editor);
    EXPECT_FALSE(editor.Visible());
    form->MainMenu1.Find("N6")->Click();
    EXPECT_TRUE(editor.Visible());

    editor.Hide();
    // Besides the menu, the editor answers a message posted to its own window, with the message
    // number repeated in wParam as for the main window.
    editor.PostMessage(hotkeys::MsgShowEditor, hotkeys::MsgShowEditor);
    app.ProcessMessages();
    EXPECT_TRUE(editor.Visible());
}

}  // namespace
