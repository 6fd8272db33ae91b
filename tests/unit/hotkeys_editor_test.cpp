/*
 * Works the editor window through its controls on a fake system and a scripted desktop, and checks
 * the list, the saved file, the registered hotkeys and the questions asked. Start creates the
 * window on the stored file and shows it; clicks, typing and picks then change the current row,
 * which turns the window modified and silences the hotkeys until the rows are applied or
 * discarded. Message boxes and the conflict window are answered by fixture fields that a test sets
 * before the click that raises them. The fake system outlives the editor, so a restart finds the
 * same files.
 */
#include <gtest/gtest.h>

#include "hotkeys/definitions_file.h"
#include "hotkeys/hotkey_edit_form.h"
#include "shared/text_codec.h"
#include "support/fake_system.h"
#include "support/scripted_desktop.h"

namespace {

using hotkeys::HotkeyDefinition;
using testing_support::FakeSystem;
using ui::ModalResult;

const std::string kPath = "C:\\Program Files\\Dalvoren\\dalvoren.hkd";
constexpr unsigned kCtrlAlt = platform::kModControl | platform::kModAlt;

// The editor as the user meets it: shown from the menu, driven through its controls.
struct Editor : ::testing::Test {
    // Stands for the machine: the files held here stay when the editor is destroyed, which the
    // restart test needs.
    FakeSystem fake;
    testing_support::ScriptedApplication app;
    int mainShown = 0;
    std::unique_ptr<hotkeys::TfrmHotkeyEdit> editor;
    std::vector<std::string> conflictTexts;  // lblEntry and lblDescription, per conflict window
    // The defaults take nothing further: a conflict is reset, a close question cancelled, a yes/no
    // question refused. A test that wants a change to go through has to say so.
    ModalResult conflictAnswer = ModalResult::Cancel;
    ModalResult closeAnswer = ModalResult::Cancel;
    ModalResult sequenceAnswer = ModalResult::No;  // to "apply all the same?"

    // Stores the rows as the file, then starts. Start without rows leaves the file store alone:
    // empty at first, or as an earlier run left it.
    void Start(const std::vector<HotkeyDefinition>& rows) {
        fake.files.files[kPath] = hotkeys::EncodeDefinitions(rows);
        Start();
    }
    void Start() {
        app.ScriptModal([this](ui::Form& form) {
            // Casting to a reference throws if another form is run modally, so an unexpected
            // window fails the test.
            auto& conflict = dynamic_cast<hotkeys::TfrmHotkeyError&>(form);
            conflictTexts.push_back(conflict.lblEntry.Caption());
            conflictTexts.push_back(conflict.lblDescription.Caption());
            // The script returns nothing, so the answer has to come from the form itself, by a
            // click on its button or by closing it.
            if (conflictAnswer == ModalResult::Ok) conflict.btnOk.Click();
            else if (conflictAnswer == ModalResult::Cancel) conflict.btnCancel.Click();
            else conflict.Close();  // the close box
        });
        app.ScriptMessageBoxes([this](const ui::MessageBoxRequest& box) {
            // The button set tells the questions apart: yes/no serves the key sequence, the bare
            // key and the draft, yes/no/cancel the closing; boxes that merely inform get Ok.
            if (box.buttons == ui::MsgButtons::YesNo) return sequenceAnswer;
            return box.buttons == ui::MsgButtons::YesNoCancel ? closeAnswer : ModalResult::Ok;
        });
        editor = std::make_unique<hotkeys::TfrmHotkeyEdit>(app, hotkeys::HotkeyEditContext{fake.system, [this] { ++mainShown; }});
        editor->Create();
        editor->Show();
    }

    // What the list shows, row by row: the description and the four other columns.
    std::vector<std::vector<std::string>> ListTexts() const {
        // Each row comes out as five texts: description, action, parameter, combination, on or
        // off. Tests index them, so [1][3] is the second row's combination.
        std::vector<std::vector<std::string>> texts;
        for (const ui::ListItem& item : editor->lvHotkeys.Items()) {
            texts.push_back({item.caption});
            texts.back().insert(texts.back().end(), item.subItems.begin(), item.subItems.end());
        }
        return texts;
    }
    std::string SelectedDescription() const {
        const ui::ListItem* selected = editor->lvHotkeys.Selected();
        return selected ? selected->caption : "<none>";
    }
    // The check boxes and the key, as "Ctrl+Alt+C" would be composed from them.
    std::string ShownCombination() const {
        // Reads the controls, not the list, so a test can tell a refused combination that still
        // shows from one that was put back.
        return hotkeys::ComposeCombination(editor->chkCtrl.Checked(), editor->chkAlt.Checked(),
                                           editor->chkShift.Checked(), editor->chkWin.Checked(),
                                           editor->cboHotkey.Text());
    }
    void PickKey(const char* name) { editor->cboHotkey.PickItem(editor->cboHotkey.IndexOf(name)); }
    void PickAction(const char* name) { editor->cboActions.PickItem(editor->cboActions.IndexOf(name)); }
    void ClickRow(const std::string& description) {
        // Rows are looked up by description since sorting moves them. A missing row fails the test
        // but ends this helper alone.
        for (int i = 0; i < editor->lvHotkeys.Count(); ++i)
            if (editor->lvHotkeys.Item(i).caption == description) return editor->lvHotkeys.ClickAt(i);
        FAIL() << "no row " << description;
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const ui::MessageBoxRequest& box : app.MessageBoxLog()) texts.push_back(box.text);
        return texts;
    }
    // Reads what is on disk. Indexing the map adds an empty file where there is none, so a check
    // that no file exists must come first.
    std::vector<HotkeyDefinition> Saved() { return hotkeys::DecodeDefinitions(fake.files.files[kPath]); }
};

TEST_F(Editor, IsTheWindowDescribed) {
    Start({{"Calc", "Запустить программу", "calc.exe", "Ctrl+Alt+C", "Да"}});
    EXPECT_EQ(editor->Caption(), "Редактор горячих клавиш");
    EXPECT_TRUE(editor->StayOnTop());
    EXPECT_EQ(editor->GetBorderStyle(), ui::BorderStyle::Single);
    EXPECT_FALSE(editor->GetBorderIcons().minimize);
    EXPECT_FALSE(editor->GetBorderIcons().maximize);
    EXPECT_EQ(editor->Position(), ui::FormPosition::ScreenCenter);
    EXPECT_EQ(editor->Bounds().width, 542);
    EXPECT_EQ(editor->Bounds().height, 364);
    EXPECT_EQ(editor->MinTrackSize(), std::make_pair(411, 244));
    EXPECT_EQ(editor->lvHotkeys.Columns(), (std::vector<ui::ListColumn>{{"Описание", 130},
                                                                        {"Действие", 200},
                                                                        {"Коммандная строка", 130},
                                                                        {"Клавиша", 60},
                                                                        {"Вкл/Выкл", 70}}));
    EXPECT_EQ(editor->cboActions.Items(), (std::vector<std::string>{"Запустить программу", "Послать сообщение",
                                                                    "Выйти из Windows", "Показать",
                                                                    "Открать/Закрать CD-ROM"}));
    EXPECT_EQ(editor->cboParams.Items(), (std::vector<std::string>{"Shutdown", "Log off", "Reboot"}));
    // One entry for each key of the key list; an index into that list is what the file stores.
    EXPECT_EQ(editor->cboHotkey.Count(), 95);
    std::vector<std::string> order;
    for (const ui::Control* control : editor->TabOrder()) order.push_back(control->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"lvHotkeys", "edtDescription", "cboActions", "edtCommandLine",
                                               "btnBrowse", "cboParams", "chkCtrl", "chkAlt", "chkShift", "chkWin",
                                               "cboHotkey", "chkActive", "edtKeysToSend", "btnNew", "btnDelete",
                                               "btnApply", "btnClose"}));
    // The stored row in the controls; nothing changed yet.
    EXPECT_EQ(editor->edtDescription.Text(), "Calc");
    EXPECT_EQ(editor->edtCommandLine.Text(), "calc.exe");
    EXPECT_EQ(ShownCombination(), "Ctrl+Alt+C");
    EXPECT_TRUE(editor->chkActive.Checked());
    // Filling the controls from the row must not pass for an edit; otherwise the hotkeys would
    // fall silent on merely opening the window.
    EXPECT_FALSE(editor->btnApply.Enabled());

    auto& conflict = editor->ErrorForm();
    EXPECT_EQ(conflict.Caption(), "Hotkey definition error");
    EXPECT_EQ(conflict.Bounds().width, 260);
    EXPECT_EQ(conflict.Bounds().height, 121);
    EXPECT_EQ(conflict.lblHotkeyUsed.Caption(), "This hotkey combination is in use by ");
    EXPECT_TRUE(conflict.lblEntry.GetFont().bold);
    EXPECT_TRUE(conflict.lblDescription.WordWrap());
    EXPECT_TRUE(conflict.btnOk.Default());
    EXPECT_TRUE(conflict.btnCancel.Cancel());
}

TEST_F(Editor, FirstStartWithoutAFileOffersOneBlankRowAndAsksOnClosing) {
    Start();
    EXPECT_EQ(ListTexts(), (std::vector<std::vector<std::string>>{{"", "Запустить программу", "", "", "Да"}}));
    EXPECT_EQ(editor->lvHotkeys.ItemIndex(), 0);
    // The blank row already counts as a change, so Apply is offered and closing asks although
    // nothing was typed.
    EXPECT_TRUE(editor->btnApply.Enabled());

    editor->btnClose.Click();  // Cancel: stays open, still modified
    ASSERT_EQ(app.MessageBoxLog().size(), 1u);
    // A reference into the log, used up before the next box is raised: a growing vector may move
    // its elements.
    const ui::MessageBoxRequest& box = app.MessageBoxLog()[0];
    EXPECT_EQ(box.text, "Были произведены изменения. Записать их?");
    EXPECT_EQ(box.caption, "Редактор горячих клавиш");
    EXPECT_EQ(box.buttons, ui::MsgButtons::YesNoCancel);
    EXPECT_EQ(box.icon, ui::MsgIcon::Question);
    EXPECT_TRUE(editor->Visible());
    EXPECT_TRUE(editor->Modified());

    closeAnswer = ModalResult::Yes;
    editor->Close();  // the close box: saves, then hides
    EXPECT_FALSE(editor->Visible());
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(Saved(), (std::vector<HotkeyDefinition>{{"", "Запустить программу", "", "", "Да"}}));

    editor->Close();  // nothing changed since: no question
    // Two in all: the cancelled question and the one answered with Yes. Saving cleared the
    // modified mark, so the third close adds none.
    EXPECT_EQ(app.MessageBoxLog().size(), 2u);
}

TEST_F(Editor, DeletingTheOnlyRowLeavesABlankModifiedRow) {
    Start({{"Show", "Показать", "", "F12", "Да"}});
    editor->btnDelete.Click();
    // The list is not left empty, so the controls still have a row to edit; the blank one has the
    // same content as on a first start without a file.
    EXPECT_EQ(ListTexts(), (std::vector<std::vector<std::string>>{{"", "Запустить программу", "", "", "Да"}}));
    EXPECT_EQ(editor->edtDescription.Text(), "");
    EXPECT_EQ(ShownCombination(), "");
    EXPECT_TRUE(editor->Modified());
    EXPECT_TRUE(editor->btnApply.Enabled());
}

TEST_F(Editor, DeletingARowShowsTheFirst) {
    Start({{"a", "Показать", "", "F1", "Да"}, {"b", "Показать", "", "F2", "Нет"}, {"c", "Показать", "", "F3", "Да"}});
    ClickRow("c");
    editor->btnDelete.Click();
    EXPECT_EQ(editor->lvHotkeys.Count(), 2);
    // The current row goes to the top of the list, not to the neighbour "b" of the deleted row.
    EXPECT_EQ(SelectedDescription(), "a");
    EXPECT_EQ(editor->edtDescription.Text(), "a");
    EXPECT_EQ(ShownCombination(), "F1");
    EXPECT_TRUE(editor->Modified());
}

TEST_F(Editor, TypingADescriptionReSortsAtEachKeyAndKeepsTheRowCurrent) {
    Start({{"b", "Показать", "", "F2", "Да"}, {"d", "Показать", "", "F4", "Да"}});
    editor->btnNew.Click();  // unsorted until its description is set
    EXPECT_EQ(SelectedDescription(), "");
    // An empty description would sort first, but the new row waits at the end, index 2, until its
    // description changes.
    EXPECT_EQ(editor->lvHotkeys.Item(2).caption, "");

    std::vector<std::vector<std::string>> orders;
    // The editor's own handler is copied into the lambda before the assignment replaces it, then
    // called first, so each recorded order is the one after sorting.
    editor->edtDescription.OnChange = [&, handler = editor->edtDescription.OnChange] {
        handler();
        std::vector<std::string> order;
        for (const ui::ListItem& item : editor->lvHotkeys.Items()) order.push_back(item.caption);
        orders.push_back(order);
        EXPECT_EQ(SelectedDescription(), editor->edtDescription.Text());
    };
    editor->edtDescription.TypeText("cz");
    editor->edtDescription.TypeText("A");
    // TypeText reports each character, so "cz" gives two orders and "A" a third; the row passes
    // from the end to between "b" and "d" at the first.
    EXPECT_EQ(orders, (std::vector<std::vector<std::string>>{{"b", "c", "d"}, {"b", "cz", "d"}, {"b", "czA", "d"}}));

    editor->edtDescription.SetText("A");  // upper case sorts with its letter
    EXPECT_EQ(orders.back(), (std::vector<std::string>{"A", "b", "d"}));
    editor->edtDescription.SetText("");
    EXPECT_EQ(orders.back(), (std::vector<std::string>{"", "b", "d"}));

    // Edits after the moves go to the row that moved.
    editor->chkActive.Click();
    // The emptied row has moved to index 0, and the click switches it off there; "b" at index 1
    // stays on.
    EXPECT_EQ(ListTexts()[0], (std::vector<std::string>{"", "Запустить программу", "", "", "Нет"}));
    EXPECT_EQ(ListTexts()[1][4], "Да");
}

TEST_F(Editor, TheListIsSortedByDescriptionFromTheLoadOn) {
    // A file written in another order (by hand, or by an earlier version).
    Start({{"mail", "Показать", "", "F5", "Да"}, {"archive", "Показать", "", "F2", "Да"},
           {"Notepad", "Показать", "", "F3", "Нет"}, {"", "Показать", "", "F4", "Да"}});
    std::vector<std::string> order;
    for (const ui::ListItem& item : editor->lvHotkeys.Items()) order.push_back(item.caption);
    // Case does not count: by character codes "Notepad" would come before "archive".
    EXPECT_EQ(order, (std::vector<std::string>{"", "archive", "mail", "Notepad"}));
    // The first row is the current one, shown in the fields, and nothing counts as changed.
    EXPECT_EQ(SelectedDescription(), "");
    // F4 belongs to the fourth row of the file: the fields follow the sorted first row, not the
    // one read first.
    EXPECT_EQ(editor->cboHotkey.Text(), "F4");
    EXPECT_FALSE(editor->Modified());
    ClickRow("Notepad");
    EXPECT_EQ(editor->cboHotkey.Text(), "F3");
    EXPECT_FALSE(editor->chkActive.Checked());
}

TEST_F(Editor, ChoosingAnotherActionTakesItsFieldAsItStands) {
    Start({{"Tool", "Запустить программу", "tool.exe", "F1", "Да"}, {"Window", "Показать", "", "F2", "Да"}});
    EXPECT_TRUE(editor->edtCommandLine.Visible());
    EXPECT_TRUE(editor->btnBrowse.Visible());
    EXPECT_EQ(editor->lblCommandLine.Caption(), "Коммандная строка:");

    ClickRow("Window");  // its own fields are not set: the command line still shows tool.exe
    EXPECT_FALSE(editor->lblCommandLine.Visible());
    EXPECT_FALSE(editor->edtCommandLine.Visible());
    EXPECT_EQ(editor->edtCommandLine.Text(), "tool.exe");

    // The hidden command line still holds the text of the row "Tool", and the chosen action stores
    // it in this row as it is.
    PickAction("Запустить программу");
    EXPECT_EQ(ListTexts()[1], (std::vector<std::string>{"Window", "Запустить программу", "tool.exe", "F2", "Да"}));
    EXPECT_TRUE(editor->edtCommandLine.Visible());
    EXPECT_TRUE(editor->Modified());

    PickAction("Послать сообщение");
    EXPECT_EQ(editor->lblCommandLine.Caption(), "Строка:");
    EXPECT_TRUE(editor->edtKeysToSend.Visible());
    EXPECT_FALSE(editor->edtCommandLine.Visible());
    // The keys field is still empty, and that empties the parameter: tool.exe is not carried over
    // from the other action.
    EXPECT_EQ(ListTexts()[1][2], "");
    editor->edtKeysToSend.TypeText("^c");
    EXPECT_EQ(ListTexts()[1][2], "^c");

    PickAction("Выйти из Windows");
    EXPECT_EQ(editor->lblCommandLine.Caption(), "Параметры:");
    EXPECT_TRUE(editor->cboParams.Visible());
    // The choice list stands at its first entry, which becomes the parameter at once; index 2 is
    // Reboot.
    EXPECT_EQ(ListTexts()[1][2], "Shutdown");
    editor->cboParams.PickItem(2);
    EXPECT_EQ(ListTexts()[1][2], "Reboot");

    PickAction("Открать/Закрать CD-ROM");
    // An action without a parameter clears the stored one.
    EXPECT_EQ(ListTexts()[1][2], "");
    EXPECT_FALSE(editor->lblCommandLine.Visible());
    EXPECT_FALSE(editor->cboParams.Visible());
}

TEST_F(Editor, BrowsingAsksForAnExistingProgramAndTakesItsPath) {
    Start({{"Tool", "Запустить программу", "tool.exe", "F1", "Да"}});
    app.ScriptOpenFile([](const ui::OpenFileRequest&) { return std::optional<std::string>("C:\\Tools\\new tool.exe"); });
    editor->btnBrowse.Click();
    ASSERT_EQ(app.OpenFileLog().size(), 1u);
    const ui::OpenFileRequest& request = app.OpenFileLog()[0];
    EXPECT_EQ(request.title, "Select Program to Run");
    EXPECT_EQ(request.filters, (std::vector<ui::FileFilter>{{"Program Files (*.exe;*.com)", "*.exe;*.com"},
                                                            {"Batch Files (*.bat)", "*.bat"},
                                                            {"All Files (*.*)", "*.*"}}));
    EXPECT_TRUE(request.hideReadOnly);
    EXPECT_TRUE(request.pathMustExist);
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_EQ(ListTexts()[0][2], "C:\\Tools\\new tool.exe");
    EXPECT_TRUE(editor->Modified());

    app.ScriptOpenFile({});  // cancelled: nothing changes
    editor->btnBrowse.Click();
    EXPECT_EQ(ListTexts()[0][2], "C:\\Tools\\new tool.exe");
}

TEST_F(Editor, AConflictWithARowThatIsOnAsksAndNamesTheLaterRow) {
    Start({{"Calc", "Запустить программу", "calc.exe", "Ctrl+Alt+C", "Да"},
           {"Notes", "Запустить программу", "notepad.exe", "Ctrl+C", "Да"}});
    ClickRow("Notes");

    // "Reset" puts the stored combination back and changes nothing.
    conflictAnswer = ModalResult::Cancel;
    editor->chkAlt.Click();
    // The window's first text is the row that holds Ctrl+Alt+C; the second names the one of the
    // two lower in the list, whose hotkey would not work.
    EXPECT_EQ(conflictTexts,
              (std::vector<std::string>{"Calc", "Если вы продолжите работу. Кобинация клавиш 'Notes' не будет работать."}));
    EXPECT_EQ(ShownCombination(), "Ctrl+C");
    EXPECT_FALSE(editor->Modified());
    // A reset conflict leaves the registrations as they were: both rows keep their hotkeys.
    EXPECT_EQ(fake.hotkeys.Registered().size(), 2u);

    // The close box answers as "Reset" does.
    conflictAnswer = ModalResult::None;
    editor->chkAlt.Click();
    EXPECT_EQ(ShownCombination(), "Ctrl+C");
    EXPECT_FALSE(editor->Modified());

    // "Continue" stores the duplicate; the earlier row keeps the hotkey after Apply.
    conflictAnswer = ModalResult::Ok;
    editor->chkAlt.Click();
    EXPECT_EQ(ListTexts()[1][3], "Ctrl+Alt+C");
    EXPECT_TRUE(editor->Modified());
    editor->btnApply.Click();
    EXPECT_TRUE(fake.hotkeys.Press(kCtrlAlt, 'C'));
    // Both rows now say Ctrl+Alt+C, yet the press starts one program: Calc stands first and got
    // the combination.
    EXPECT_EQ(fake.exec.started, (std::vector<std::pair<std::string, unsigned>>{{"calc.exe", 5u}}));

    // From the earlier row the later one is named too.
    conflictTexts.clear();
    conflictAnswer = ModalResult::Cancel;
    editor->btnNew.Click();
    editor->edtDescription.TypeText("A");  // sorts first
    // Ctrl+C is free by now, since Notes has moved to Ctrl+Alt+C, so the last click alone meets a
    // conflict. Calc and Notes both hold that combination then; the first in the list, Calc, is
    // named.
    PickKey("C");
    editor->chkCtrl.Click();
    editor->chkAlt.Click();
    EXPECT_EQ(conflictTexts,
              (std::vector<std::string>{"Calc", "Если вы продолжите работу. Кобинация клавиш 'Calc' не будет работать."}));
    EXPECT_EQ(ShownCombination(), "Ctrl+C");  // the check box goes back to the row's stored combination
}

TEST_F(Editor, AnInactiveRowsCombinationIsReusedWithoutAQuestion) {
    Start({{"Off", "Показать", "", "Ctrl+F5", "Нет"}, {"On", "Показать", "", "F6", "Да"}});
    ClickRow("On");
    // Bare F5 is stored first, then Ctrl+F5, the combination of the other row; as that row is off,
    // it holds nothing against this one.
    PickKey("F5");
    editor->chkCtrl.Click();
    EXPECT_TRUE(conflictTexts.empty());
    EXPECT_TRUE(app.MessageBoxLog().empty());
    EXPECT_EQ(ListTexts()[1][3], "Ctrl+F5");
    // The trial registration was taken back.
    EXPECT_EQ(editor->SysHotkeys.HotKeyCount(), 0);
    // Not even the row "On" is registered at this point: the accepted edit took the program's own
    // hotkeys down until Apply.
    EXPECT_TRUE(fake.hotkeys.owners.empty());
}

TEST_F(Editor, ACombinationHeldByAnotherProgramIsRefusedAndTheControlsGoBack) {
    // Ctrl+Alt+D belongs to someone else before the editor starts; ticking Alt on Ctrl+D leads
    // straight to it.
    fake.hotkeys.TakeElsewhere(kCtrlAlt, 'D');
    Start({{"Show", "Показать", "", "Ctrl+D", "Да"}});
    editor->chkAlt.Click();
    ASSERT_EQ(app.MessageBoxLog().size(), 1u);
    const ui::MessageBoxRequest& box = app.MessageBoxLog()[0];
    EXPECT_EQ(box.text, "Эта комбинация клавиш используется другим приложением.");
    EXPECT_EQ(box.caption, "Ошибка комбинации клавиш");
    EXPECT_EQ(box.icon, ui::MsgIcon::Information);
    EXPECT_EQ(box.buttons, ui::MsgButtons::Ok);
    // Alt is unticked again, and as the refused combination is not stored, nothing counts as
    // modified and the registered Ctrl+D goes on working.
    EXPECT_EQ(ShownCombination(), "Ctrl+D");
    EXPECT_FALSE(editor->Modified());
    // The program's own hotkeys are untouched by the trial.
    EXPECT_EQ(editor->SysHotkeys.HotKeyCount(), 1);
    EXPECT_TRUE(fake.hotkeys.Press(platform::kModControl, 'D'));
    EXPECT_EQ(mainShown, 1);
}

TEST_F(Editor, AModifierWithoutAKeyStoresNothingUntilAKeyIsChosen) {
    Start();
    editor->chkCtrl.Click();
    editor->chkShift.Click();
    EXPECT_EQ(ListTexts()[0][3], "");
    EXPECT_TRUE(editor->chkCtrl.Checked());
    EXPECT_TRUE(editor->chkShift.Checked());
    // No key, no trial: the system is not asked about a combination that cannot be registered yet.
    EXPECT_TRUE(fake.hotkeys.calls.empty());

    PickKey("Num +");
    EXPECT_EQ(ListTexts()[0][3], "Ctrl+Shift+Num +");
    editor->chkShift.Click();
    EXPECT_EQ(ListTexts()[0][3], "Ctrl+Num +");
}

TEST_F(Editor, NoInTheCloseQuestionDiscardsTheEditsAndRegistersAgain) {
    Start({{"Calc", "Запустить программу", "calc.exe", "Ctrl+Alt+C", "Да"},
           {"Show", "Показать", "", "F12", "Да"}});
    ClickRow("Show");
    // The description becomes "Shown"; with the box switched off and the new blank row, three
    // kinds of edit wait to be thrown away.
    editor->edtDescription.TypeText("n");
    editor->chkActive.Click();
    editor->btnNew.Click();
    EXPECT_EQ(editor->lvHotkeys.Count(), 3);
    EXPECT_FALSE(fake.hotkeys.Press(0, 0x7B));  // nothing fires while modified

    closeAnswer = ModalResult::No;
    editor->btnClose.Click();
    EXPECT_FALSE(editor->Visible());
    EXPECT_FALSE(editor->Modified());
    // The rows come back from the file, which was not written meanwhile.
    EXPECT_EQ(ListTexts(), (std::vector<std::vector<std::string>>{
                               {"Calc", "Запустить программу", "calc.exe", "Ctrl+Alt+C", "Да"},
                               {"Show", "Показать", "", "F12", "Да"}}));
    // The new row was current at index 2; two rows are left, so the position is held to index 1.
    EXPECT_EQ(SelectedDescription(), "Show");  // the remembered position, within the shorter list
    EXPECT_EQ(editor->edtDescription.Text(), "Show");
    EXPECT_EQ(fake.files.writes, 0);
    EXPECT_TRUE(fake.hotkeys.Press(0, 0x7B));
    EXPECT_EQ(mainShown, 1);
}

TEST_F(Editor, AHotkeyPressedAfterTheFirstEditDoesNothingUntilApply) {
    Start({{"Calc", "Запустить программу", "calc.exe", "Ctrl+Alt+C", "Да"}});
    editor->edtCommandLine.TypeText("x");
    // One typed character is enough to take the hotkeys down, so a press cannot run a command line
    // half edited.
    EXPECT_FALSE(fake.hotkeys.Press(kCtrlAlt, 'C'));
    EXPECT_TRUE(fake.exec.started.empty());

    editor->btnApply.Click();
    EXPECT_FALSE(editor->btnApply.Enabled());
    EXPECT_EQ(Saved()[0].parameter, "calc.exex");
    EXPECT_TRUE(fake.hotkeys.Press(kCtrlAlt, 'C'));
    // Apply saves and registers anew from the edited rows, so the new command line runs.
    EXPECT_EQ(fake.exec.started, (std::vector<std::pair<std::string, unsigned>>{{"calc.exex", 5u}}));
}

// A sequence that would type nothing is named, with its position, before it is applied; the user
// may apply it all the same.
TEST_F(Editor, AnUnreadableKeySequenceIsToldAtApplyAndMayStillBeApplied) {
    Start({{"Greeting", "Послать сообщение", "Hello{ENTER}", "F2", "Да"},
           {"Sign", "Послать сообщение", "Здравствуйте", "F3", "Да"}});
    ClickRow("Greeting");
    // Positions count from 1: "H", "i", then the brace at 3. F13 is a key a hotkey may use, yet
    // not a name a sequence knows.
    editor->edtKeysToSend.SetText("Hi{F13}~");
    editor->btnApply.Click();
    // One box names the bad row; "Sign" with its Cyrillic text is not listed in it.
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0], std::string(hotkeys::kKeySequenceQuestionHead) +
                                     "«Greeting»: позиция 3: неизвестное имя клавиши {F13}\n" +
                                     hotkeys::kKeySequenceQuestionTail);
    EXPECT_EQ(app.MessageBoxLog()[0].buttons, ui::MsgButtons::YesNo);
    // No: nothing is saved, the edit stays and waits for mending.
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(Saved()[0].parameter, "Hello{ENTER}");

    // Closing with "save" asks again; No keeps the window open with its edits.
    closeAnswer = ModalResult::Yes;
    // Two questions come here: Yes to saving leads to the sequence question, still answered No,
    // and that calls off the closing as well.
    editor->btnClose.Click();
    EXPECT_TRUE(editor->Visible());
    EXPECT_TRUE(editor->Modified());

    sequenceAnswer = ModalResult::Yes;
    editor->btnApply.Click();
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(Saved()[0].parameter, "Hi{F13}~");

    // A mended sequence, and Cyrillic or accented letters, pass without a word.
    app.ClearMessageBoxLog();
    editor->edtKeysToSend.SetText("Hi{F12}~");
    editor->btnApply.Click();
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_FALSE(editor->Modified());
}

TEST_F(Editor, AKeyWithoutAModifierIsAskedAboutAtApplyOnce) {
    Start({{"Calc", "Запустить программу", "calc.exe", "Ctrl+Alt+C", "Да"}, {"Show", "Показать", "", "F12", "Да"}});
    ClickRow("Calc");
    // Ctrl+Alt+C turns into Alt+C, then C; nothing is asked yet, as the question belongs to Apply.
    editor->chkCtrl.Click();
    editor->chkAlt.Click();  // a bare "C"
    EXPECT_EQ(editor->Rows()[0].combination, "C");
    editor->btnApply.Click();
    // F12 came with the file: only the new bare key is asked about. No keeps everything unapplied.
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_EQ(MessageTexts()[0], std::string(hotkeys::kBareKeyQuestionHead) + "«Calc»: C\n" +
                                     hotkeys::kBareKeyQuestionTail);
    EXPECT_EQ(app.MessageBoxLog()[0].buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(app.MessageBoxLog()[0].icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(Saved()[0].combination, "Ctrl+Alt+C");

    sequenceAnswer = ModalResult::Yes;
    editor->btnApply.Click();
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(Saved()[0].combination, "C");
    EXPECT_TRUE(fake.hotkeys.Press(0, 'C'));

    // Applied once, it is not asked about again; a row that is off is never asked about.
    app.ClearMessageBoxLog();
    editor->edtCommandLine.SetText("calc.exe /x");
    editor->btnApply.Click();
    ClickRow("Show");
    // Switched off first, so the new bare F5 is on a row that registers nothing and needs no
    // question.
    editor->chkActive.Click();
    PickKey("F5");
    editor->btnApply.Click();
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_FALSE(editor->Modified());
}

// The program's folder may not be the user's to write (the zip unpacked under Program Files).
TEST_F(Editor, AFailedSaveSaysWhyAndKeepsTheEditsUntilASaveSucceeds) {
    Start({{"Show", "Показать", "", "F12", "Да"}});
    fake.files.failWrites = true;
    editor->chkShift.Click();
    editor->btnApply.Click();
    ASSERT_EQ(app.MessageBoxLog().size(), 1u);
    const ui::MessageBoxRequest& box = app.MessageBoxLog()[0];
    // The wording is left open; the box has to name the file and the system's reason.
    EXPECT_NE(box.text.find(kPath), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("Access denied."), std::string::npos) << box.text;
    EXPECT_EQ(box.caption, "Редактор горячих клавиш");
    EXPECT_EQ(box.icon, ui::MsgIcon::Stop);
    EXPECT_TRUE(editor->Modified());
    EXPECT_TRUE(editor->btnApply.Enabled());
    EXPECT_EQ(ListTexts()[0][3], "Shift+F12");
    EXPECT_FALSE(fake.hotkeys.Press(0, 0x7B));  // no hotkey fires while edits are unsaved

    // Yes in the close question tries again; the failure keeps the window open with its edits.
    closeAnswer = ModalResult::Yes;
    editor->btnClose.Click();
    // The failed Apply, the close question and the second failure make three.
    EXPECT_EQ(app.MessageBoxLog().size(), 3u);
    EXPECT_TRUE(editor->Visible());
    EXPECT_TRUE(editor->Modified());

    fake.files.failWrites = false;
    editor->btnApply.Click();
    EXPECT_FALSE(editor->Modified());
    EXPECT_EQ(Saved()[0].combination, "Shift+F12");
    EXPECT_TRUE(fake.hotkeys.Press(platform::kModShift, 0x7B));
}

TEST_F(Editor, TextsWindows1251CannotHoldAreRefusedNotStoredAsQuestionMarks) {
    Start({{"Tool", "Запустить программу", "tool.exe", "F1", "Да"}});
    editor->edtDescription.TypeText("😀");
    editor->edtCommandLine.SetText("C:\\家\\x.exe");  // as a pasted or browsed path arrives
    // One refusal for each field; the control goes back to its last accepted text, so nothing is
    // left to save.
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{shared::kCp1251Refusal, shared::kCp1251Refusal}));
    EXPECT_EQ(app.MessageBoxLog()[0].caption, "Редактор горячих клавиш");
    EXPECT_EQ(editor->edtDescription.Text(), "Tool");
    EXPECT_EQ(editor->edtCommandLine.Text(), "tool.exe");
    EXPECT_EQ(ListTexts()[0], (std::vector<std::string>{"Tool", "Запустить программу", "tool.exe", "F1", "Да"}));
    EXPECT_FALSE(editor->Modified());

    PickAction("Послать сообщение");
    editor->edtKeysToSend.TypeText("a€");  // the euro sign has a Windows-1251 byte; the rest does not
    editor->edtKeysToSend.TypeText("ĳ");
    // Two refusals from above and one for the last letter; the "a€" typed before it stays.
    EXPECT_EQ(app.MessageBoxLog().size(), 3u);
    EXPECT_EQ(ListTexts()[0][2], "a€");
    editor->btnApply.Click();
    // The euro sign comes back from the one-byte file as itself, not as a question mark.
    EXPECT_EQ(Saved()[0].parameter, "a€");
}

TEST_F(Editor, TheListKeepsTheEditedRowSelectedWhateverTheUserClicks) {
    Start({{"a", "Показать", "", "F1", "Да"}, {"b", "Выйти из Windows", "Log off", "F2", "Да"}});
    // A click beside the rows could clear the selection, and then the fields would edit a row not
    // marked in the list.
    editor->lvHotkeys.ClickAt(-1);  // empty space
    EXPECT_EQ(SelectedDescription(), "a");
    editor->lvHotkeys.SelectByKeyboard(1);  // arrow down: the row reached is the one edited
    EXPECT_EQ(editor->edtDescription.Text(), "b");
    EXPECT_EQ(editor->cboParams.Text(), "Log off");
    editor->chkActive.Click();
    EXPECT_EQ(ListTexts()[1][4], "Нет");
    // The edit went to the row reached by the arrow key, and the row left behind is untouched.
    EXPECT_EQ(ListTexts()[0][4], "Да");
}

TEST_F(Editor, ClosingHidesAndTheShowMessageBringsItBack) {
    Start({{"Show", "Показать", "", "F12", "Да"}});
    editor->btnClose.Click();
    EXPECT_FALSE(editor->Visible());
    EXPECT_TRUE(fake.hotkeys.Press(0, 0x7B));  // the hotkeys stay with the hidden window

    editor->DeliverMessage(hotkeys::MsgShowEditor, 1, 0);  // a wrong wParam does nothing
    EXPECT_FALSE(editor->Visible());
    editor->DeliverMessage(hotkeys::MsgShowEditor, hotkeys::MsgShowEditor, 0);
    EXPECT_TRUE(editor->Visible());
    // Showing alone is not enough for a window that may lie behind others, so it is also brought
    // to the front.
    EXPECT_EQ(app.BroughtToFront(), editor.get());
}

}  // namespace

namespace {

// The session ends (or the setup closes the program) with edits not applied: they are kept as a
// draft without a question, and the next start offers them back. Without edits nothing is
// written, the blank row of an empty file included.
TEST_F(Editor, EditsLeftAtTheSessionsEndComeBackAtTheNextStart) {
    const std::vector<HotkeyDefinition> applied = {{"Calc", "Запустить программу", "calc.exe", "Ctrl+Alt+C", "Да"},
                                                   {"Show", "Показать", "", "F12", "Да"}};
    // The draft lies beside the definitions file, which stays as last applied.
    const std::string draft = kPath + ".draft";
    Start(applied);
    editor->EndSession();
    // No edit, no draft: otherwise an ordinary shutdown would raise the question at the next
    // start.
    EXPECT_FALSE(fake.files.files.contains(draft));
    ClickRow("Show");
    editor->edtDescription.TypeText(" me");
    editor->chkShift.Click();
    editor->EndSession();
    EXPECT_TRUE(app.MessageBoxLog().empty());
    ASSERT_TRUE(fake.files.files.contains(draft));
    EXPECT_EQ(Saved(), applied);

    // No comes first because it leaves the applied rows as they were; the draft's bytes are put
    // back at the end of that round, as asking uses up the draft.
    for (const ModalResult answer : {ModalResult::No, ModalResult::Yes}) {
        const std::string bytes = fake.files.files[draft];
        app.ClearMessageBoxLog();
        sequenceAnswer = answer;  // the draft's question is a Yes/No box
        // Ended explicitly: the assignment in Start would build the new editor while the old one
        // still lived, and two would share one system.
        editor.reset();  // the program ended
        Start();
        EXPECT_TRUE(app.MessageBoxLog().empty());  // asked once the program runs
        app.ProcessMessages();
        ASSERT_EQ(MessageTexts(), std::vector<std::string>{hotkeys::kDraftQuestion});
        EXPECT_EQ(app.MessageBoxLog()[0].icon, ui::MsgIcon::Question);
        // Gone after either answer, so the question is not repeated at a later start.
        EXPECT_FALSE(fake.files.files.contains(draft));
        EXPECT_EQ(Saved(), applied);
        if (answer == ModalResult::No) {
            EXPECT_FALSE(editor->Modified());
            EXPECT_EQ(ListTexts()[1][0], "Show");
            fake.files.files[draft] = bytes;
            continue;
        }
        // Back as unapplied edits: shown, Apply enabled, no hotkey firing until applied.
        EXPECT_TRUE(editor->Visible());
        EXPECT_EQ(app.BroughtToFront(), editor.get());
        EXPECT_TRUE(editor->btnApply.Enabled());
        EXPECT_EQ(ListTexts()[1], (std::vector<std::string>{"Show me", "Показать", "", "Shift+F12", "Да"}));
        // The file's F12 is not registered, as the restored edits leave the window modified.
        EXPECT_FALSE(fake.hotkeys.Press(0, 0x7B));
        editor->btnApply.Click();
        EXPECT_EQ(Saved()[1].combination, "Shift+F12");
        EXPECT_TRUE(fake.hotkeys.Press(platform::kModShift, 0x7B));
    }

    // A start with an empty file: its blank row is no edit.
    fake.files.files.clear();
    editor.reset();
    Start();
    editor->EndSession();
    // The blank row enables Apply and makes closing ask, yet it is not worth a draft: the file
    // store stays empty, definitions file included.
    EXPECT_TRUE(fake.files.files.empty());
}

}  // namespace
