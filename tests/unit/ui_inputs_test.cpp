// The input controls' event rules, driven as a user would, without a backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_drives.h"
#include "support/fake_files.h"
#include "support/fake_worker.h"
#include "ui/application.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/drive_combo_box.h"
#include "ui/edit.h"
#include "ui/edit_mask.h"
#include "base/exception.h"
#include "ui/file_edit.h"
#include "ui/form.h"
#include "ui/mask_edit.h"
#include "ui/radio.h"
#include "support/scripted_desktop.h"

namespace {

using platform::DriveType;

// Gives each test an application and a parent form. The form is built with the application, so it
// must be declared after it. Controls are locals of the tests and are destroyed before the form
// they sit on.
class InputForm : public ::testing::Test {
protected:
    testing_support::ScriptedApplication app;
    ui::Form form{app, "fmTest"};
};

// ---- Edit ----

TEST_F(InputForm, EditChangesOnEveryNewTextByUserOrProgramButNotOnTheSame) {
    ui::Edit edit(&form, "Edit1");
    std::vector<std::string> seen;
    edit.OnChange = [&] { seen.push_back(edit.Text()); };
    edit.SetText("12");
    // Setting an equal text fires nothing, so four assignments and one typed character give only
    // three events.
    edit.SetText("12");
    edit.TypeText("3");
    edit.EditedByUser("123");  // the native edit reports what it already shows
    edit.SetText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"12", "123", ""}));
}

TEST_F(InputForm, EditMaxLengthLimitsTypingButNotTheProgram) {
    ui::Edit edit(&form, "Edit2");
    edit.SetMaxLength(3);
    edit.TypeText("1234");
    EXPECT_EQ(edit.Text(), "123");
    // The limit of 3 cuts what is typed, but a text set by the program goes in whole, here five
    // characters.
    edit.SetText("99999");
    EXPECT_EQ(edit.Text(), "99999");
    // 0 lifts the limit instead of forbidding input: all four characters typed next are taken.
    edit.SetMaxLength(0);
    edit.SetText("");
    edit.TypeText("Дата");  // characters, not bytes
    EXPECT_EQ(edit.Text(), "Дата");
}

TEST_F(InputForm, EditTakesNoTypingWhenReadOnlyOrDisabledWithItsGroup) {
    ui::GroupBox group(&form, "grp");
    ui::Edit edit(&group, "Edit1");
    edit.SetReadOnly(true);
    edit.TypeText("a");
    // Read-only is lifted before the group is disabled, so the second refusal can come only from
    // the parent. The edit itself is never disabled.
    edit.SetReadOnly(false);
    group.SetEnabled(false);
    edit.TypeText("b");
    EXPECT_EQ(edit.Text(), "");
}

// The same handler error takes two routes. After typing it is caught and shown in a box, with a
// full stop added to the text; after SetText it reaches the caller, who can handle it.
TEST_F(InputForm, ErrorsOfAUserChangeGoToTheErrorBoxAndOfAProgramChangeToTheCaller) {
    ui::Edit edit(&form, "Edit2");
    edit.OnChange = [&] { throw base::Exception("'x' is not a valid integer value"); };
    edit.TypeText("x");
    ASSERT_EQ(app.MessageBoxLog().size(), 1u);
    EXPECT_EQ(app.MessageBoxLog()[0].text, "'x' is not a valid integer value.");
    // The handler runs after the text is stored and its error does not roll the text back.
    EXPECT_EQ(edit.Text(), "x");
    EXPECT_THROW(edit.SetText("y"), base::Exception);
}

// ---- Edit mask ----

TEST(EditMask, FitsALoadedTimeFromTheRight) {
    // Each loaded text is checked in two forms: "text" is what the field reads back, with spaces
    // at unfilled positions, and "shown" is what the user sees, with the mask's blank character
    // there.
    struct Case {
        const char* loaded;
        const char* text;
        const char* shown;
    };
    // Filling runs from the right. In "123:45" the 5, 4, 3 and 2 take the four positions and the 1
    // finds none; "905" has no colon, so 05 become minutes and 9 lands next to the separator. A
    // colon ends its field: "1:2:3" keeps 2 and 3, each at the right end of its part. Letters are
    // dropped.
    const Case cases[] = {
        {"", "  :  ", "__:__"},         {"9:05", " 9:05", "_9:05"},     {"09:05", "09:05", "09:05"},
        {"123:45", "23:45", "23:45"},   {"12:30:59", "30:59", "30:59"}, {"905", " 9:05", "_9:05"},
        {"  :  ", "  :  ", "__:__"},    {" 9:05", " 9:05", "_9:05"},    {"ab:cd", "  :  ", "__:__"},
        {":5", "  : 5", "__:_5"},       {"7", "  : 7", "__:_7"},        {"1:2:3", " 2: 3", "_2:_3"},
    };
    // Semicolons part three fields: the pattern, whether literals belong to the text (1) or not
    // (0), and the blank character. The leading "!" asks for fitting from the right.
    const ui::EditMask mask("!90:00;1;_");
    for (const Case& c : cases) {
        EXPECT_EQ(mask.Fit(c.loaded), c.shown) << c.loaded;
        EXPECT_EQ(ui::FitToMask("!90:00;1;_", c.loaded), c.text) << c.loaded;
    }
}

TEST(EditMask, ReadsMaskFieldsLiteralsAndBlanks) {
    const ui::EditMask time("!90:00;1;_");
    // The "!" takes no position. Positions count from 0: digits at 0 and 1, the colon at 2, digits
    // at 3 and 4.
    EXPECT_EQ(time.Length(), 5);
    EXPECT_TRUE(time.IsLiteral(2));
    EXPECT_TRUE(time.Accepts(0, '7'));
    EXPECT_FALSE(time.Accepts(1, 'x'));
    // From the separator the next input position is 3, and the one before 3 is 1, so both searches
    // step over the colon. With no position left the result is -1.
    EXPECT_EQ(time.NextInput(2), 3);
    EXPECT_EQ(time.PreviousInput(3), 1);
    EXPECT_EQ(time.PreviousInput(0), -1);

    // Without "!" a text is fitted from the left; without kept literals they are not read back.
    const ui::EditMask date("00/00;0;*");
    EXPECT_EQ(date.Empty(), "**/**");
    // "1231" is shown as "12/31", and with the second field 0 the slash is left out again when the
    // text is read.
    EXPECT_EQ(date.TextOf(date.Fit("1231")), "1231");
    EXPECT_EQ(date.Fit("1"), "1*/**");
    EXPECT_EQ(ui::EditMask("\\900").Fit("912"), "912");  // an escaped 9 is a literal
    // Without kept literals a loaded text has input characters only: the blank read back for an
    // unfilled position is not taken for a blank literal, so loading the read-back text again
    // changes nothing.
    const ui::EditMask blanks("  00;0");
    // The mask has two literal blanks and then two digits. "\t9" leaves the first digit unfilled
    // and reads back as " 9"; loading that must give " 9" again, not lose the blank to a literal.
    EXPECT_EQ(blanks.TextOf(blanks.Fit("\t9")), " 9");
    EXPECT_EQ(blanks.TextOf(blanks.Fit(" 9")), " 9");
}

// ---- Masked edit ----

class TimeField : public InputForm {
protected:
    // The handler is attached last, so whatever the setup itself changes is not recorded and
    // "changes" starts empty.
    TimeField() {
        edit.SetEditMask("!90:00;1;_");
        edit.SetMaxLength(5);
        edit.OnChange = [&] { changes.push_back(edit.Text()); };
    }
    ui::MaskEdit edit{&form, "MaskEdit1"};
    std::vector<std::string> changes;
};

TEST_F(TimeField, StartsEmptyAndFillsThePositionsAsTheUserTypes) {
    EXPECT_EQ(edit.Text(), "  :  ");
    EXPECT_EQ(edit.ShownText(), "__:__");
    edit.TypeText("1");
    // Typing fills from the left at the caret, unlike loading, which would put a single digit at
    // the far right of the minutes.
    EXPECT_EQ(edit.ShownText(), "1_:__");
    EXPECT_EQ(edit.Text(), "1 :  ");
    edit.TypeText("x");  // refused
    edit.TypeText("2304");  // steps over the separator; the last digit finds no position
    EXPECT_EQ(edit.Text(), "12:30");
    // Four digits found a place, so there are four events; the refused "x" and the surplus "4"
    // fire none.
    EXPECT_EQ(changes, (std::vector<std::string>{"1 :  ", "12:  ", "12:3 ", "12:30"}));
}

// The separator ends the hours: what was typed before it moves to their right end, as a loaded
// "9:05" reads; the shown text is always the text's.
TEST_F(TimeField, TypingTheSeparatorStepsOverItAndEndsTheHours) {
    struct Case {
        const char* typed;
        int caret;
        const char* text;
    };
    // A lone "9" stays in the first position, because a second hour digit may follow; "9:" settles
    // it and gives " 9:  ". In "1:2:3" the first colon moves the 1, the second changes nothing,
    // and 2 and 3 fill the minutes. ":05" gives the same from caret 0 as from caret 2.
    const Case cases[] = {
        {"9:05", 0, " 9:05"}, {"9", 0, "9 :  "},   {"9:", 0, " 9:  "},    {"12:3", 0, "12:3 "},
        {":05", 0, "  :05"},  {":05", 2, "  :05"}, {"1:2:3", 0, " 1:23"}, {"0930", 0, "09:30"},
    };
    for (const Case& c : cases) {
        // Clears the result of the previous row; the caret is placed afterwards, so each row
        // starts from its own position.
        edit.SetText("");
        edit.SetSelection(c.caret);
        edit.TypeText(c.typed);
        EXPECT_EQ(edit.Text(), c.text) << c.typed;
        // The rule behind all rows: loading what is shown must give the same text, so display and
        // value never disagree.
        EXPECT_EQ(ui::FitToMask("!90:00;1;_", edit.ShownText()), edit.Text()) << c.typed;
    }
}

// A paste, and a text another program puts into the window, are typed over the selection.
TEST_F(TimeField, PastedAndOutsideTextsGoInAsTyped) {
    edit.SetText("12:34");
    // The arguments are the start and the length, so this selects the whole field.
    edit.SetSelection(0, 5);
    edit.PasteText("14:18");
    EXPECT_EQ(edit.Text(), "14:18");
    edit.SetSelection(0, 5);
    // Handled as typed keys: the colon moves the 9 to the end of the hours, 05 fills the minutes,
    // and " pm" finds no place.
    edit.PasteText("9:05 pm");
    EXPECT_EQ(edit.Text(), " 9:05");
    // Selects the minutes only. Both are blanked before the 4 goes into the first of them, which
    // is why the old second digit is gone.
    edit.SetSelection(3, 2);
    edit.PasteText("4");
    EXPECT_EQ(edit.Text(), " 9:4 ");
    edit.SetSelection(0, 5);
    // An empty paste still replaces the selection, so it clears the digits; the separator is a
    // literal and stays.
    edit.PasteText("");
    EXPECT_EQ(edit.Text(), "  :  ");
    EXPECT_EQ(edit.ShownText(), "__:__");
}

TEST_F(TimeField, BackspaceAndDeleteBlankPositionsAndSkipTheSeparator) {
    edit.SetText("12:34");
    edit.SetSelection(3);
    edit.Backspace();  // over the separator to the hour's last digit
    EXPECT_EQ(edit.Text(), "1 :34");
    EXPECT_EQ(edit.Caret(), 1);
    // The caret stands on the separator, so Delete passes over it and blanks the first minute
    // digit, the 3.
    edit.SetSelection(2);
    edit.DeleteKey();
    EXPECT_EQ(edit.Text(), "1 : 4");
    edit.SetSelection(0, 5);  // the whole field selected
    edit.DeleteKey();
    EXPECT_EQ(edit.Text(), "  :  ");
    edit.SetSelection(0);
    edit.Backspace();  // nothing before the caret: no change
    EXPECT_EQ(changes.size(), 4u);  // the loaded time and three edits
}

TEST_F(TimeField, TypingOverASelectionReplacesIt) {
    edit.SetText("12:34");
    // Both hour digits are selected. They are blanked first, then the 7 takes position 0, and the
    // minutes outside the selection are untouched.
    edit.SetSelection(0, 2);
    edit.TypeText("7");
    EXPECT_EQ(edit.Text(), "7 :34");
}

TEST_F(TimeField, ALoadedTextIsFittedAndTheSameTimeIsNoChange) {
    edit.SetText("9:05");
    EXPECT_EQ(edit.Text(), " 9:05");
    EXPECT_EQ(edit.ShownText(), "_9:05");
    // Already the current text after fitting, so no event follows. Comparing the raw strings
    // "9:05" and " 9:05" would report a change that did not happen.
    edit.SetText(" 9:05");
    edit.SetText("");
    EXPECT_EQ(edit.Text(), "  :  ");
    EXPECT_EQ(changes, (std::vector<std::string>{" 9:05", "  :  "}));
}

// ---- Check box and radio buttons ----

TEST_F(InputForm, CheckBoxClickTogglesAndFiresButTheProgramsChangeIsSilent) {
    ui::CheckBox box(&form, "CheckBox1");
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    box.SetChecked(true);
    EXPECT_EQ(clicks, 0);
    // The box was checked silently by the program, so this click unchecks it and is the first to
    // be reported.
    box.Click();
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 1);
    // A disabled box ignores the click altogether: neither its state nor the counter moves.
    box.SetEnabled(false);
    box.Click();
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 1);
}

// The parent defines the group: checking one button clears only its siblings, so "normal" in the
// other box keeps its state.
TEST_F(InputForm, RadioButtonsOfOneParentExcludeEachOtherAndOtherParentsKeepTheirs) {
    ui::GroupBox days(&form, "grpDays");
    ui::GroupBox modes(&form, "grpModes");
    ui::RadioButton every(&days, "RadioButton8");
    ui::RadioButton monday(&days, "RadioButton1");
    ui::RadioButton normal(&modes, "RadioButton10");
    int clicks = 0;
    monday.OnClick = [&] { ++clicks; };
    normal.SetChecked(true);
    every.SetChecked(true);
    monday.Click();
    EXPECT_TRUE(monday.Checked());
    EXPECT_FALSE(every.Checked());
    EXPECT_TRUE(normal.Checked());
    monday.Click();  // already checked: no change, no event
    EXPECT_EQ(clicks, 1);
    // A change by the program clears the siblings just as a click does, but without firing
    // OnClick.
    every.SetChecked(true);
    EXPECT_FALSE(monday.Checked());
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputForm, RadioGroupBuildsButtonsFromItemsAndReportsOnlyTheUsersPick) {
    ui::RadioGroup group(&form, "rgMMN");
    group.SetBounds({8, 8, 200, 80});
    group.SetItems({"Maximized", "Minimized", "Normal"});
    int clicks = 0;
    group.OnClick = [&] { ++clicks; };
    // -1 stands for no item chosen, which is the state before any choice and can be set again
    // later.
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(0);
    EXPECT_EQ(clicks, 0);
    group.PickItem(2);
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_FALSE(group.Button(0).Checked());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(group.Button(1).Caption(), "Minimized");
    // Three rows in one column below the caption; two columns put the third at the top right.
    EXPECT_LT(group.Button(0).Bounds().Bottom(), group.Button(1).Bounds().top + 1);
    // Items run down the columns: with three items in two columns, 0 and 1 fill the first and 2
    // starts the second.
    group.SetColumns(2);
    EXPECT_EQ(group.Button(2).Bounds().top, group.Button(0).Bounds().top);
    EXPECT_GT(group.Button(2).Bounds().left, group.Button(0).Bounds().left);
    // Disabling stops the user's pick only; the program can still set the index, as the last step
    // shows.
    group.SetEnabled(false);
    group.PickItem(0);
    EXPECT_EQ(group.ItemIndex(), 2);
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
}

// ---- Drop-down lists ----

TEST_F(InputForm, ComboBoxReportsTheUsersPickOnlyAndShowsItsText) {
    ui::ComboBox box(&form, "cboActions");
    box.SetItems({"Запуск", "Клавиши", "CD"});
    std::vector<std::string> events;
    box.OnClick = [&] { events.push_back("click " + box.Text()); };
    box.OnChange = [&] { events.push_back("change " + box.Text()); };
    box.SetItemIndex(1);
    // An index past the last item clears the choice instead of throwing or keeping item 1. The
    // pick of item 0 below therefore starts from nothing chosen.
    box.SetItemIndex(7);  // out of range: nothing chosen
    EXPECT_EQ(box.ItemIndex(), -1);
    box.PickItem(0);
    box.PickItem(0);
    // One pick gives OnClick and then OnChange, both with the new text already in place. The
    // repeated pick and the two program changes add nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"click Запуск", "change Запуск"}));
    EXPECT_EQ(box.IndexOf("CD"), 2);
}

TEST_F(InputForm, DriveBoxListsEveryDriveWithLabelOrNetworkNameAndStartsOnTheCurrentOne) {
    testing_support::FakeDrives drives;
    // The label is set to prove that it is not used: a removable drive is listed by its letter
    // alone.
    drives.Set('A', DriveType::Removable, 0).label = "never read";
    drives.Set('C', DriveType::Fixed, 0).label = "System";
    drives.Set('D', DriveType::CdRom, 0);
    drives.Set('Z', DriveType::Remote, 0).remoteName = "\\\\server\\share";
    drives.currentDrive = 'd';
    testing_support::FakeWorker worker;
    ui::DriveComboBox box(&form, "DCB", drives, worker);
    // The fixed drive shows its label in brackets, the network drive its share name, and a drive
    // without a label only its letter.
    EXPECT_EQ(box.Items(), (std::vector<std::string>{"a:", "c: [System]", "d:", "z: \\\\server\\share"}));
    EXPECT_EQ(box.Drive(), 'd');
    int changes = 0;
    box.OnChange = [&] { ++changes; };
    // Letters are accepted in either case and reported in lower case. Being the program's change,
    // it fires no event.
    box.SetDrive('C');
    EXPECT_EQ(box.Drive(), 'c');
    EXPECT_EQ(changes, 0);
    box.PickItem(3);
    EXPECT_EQ(box.Drive(), 'z');
    EXPECT_EQ(changes, 1);
}

TEST_F(InputForm, DriveBoxOffTheLetteredDrivesStartsOnTheFirstFixedOne) {
    testing_support::FakeDrives drives;
    drives.Set('A', DriveType::Removable, 0);
    drives.Set('E', DriveType::Fixed, 0);
    // 0 means that the current directory is on no lettered drive. The box then passes over the
    // removable A, though it comes first, and starts on the fixed E.
    drives.currentDrive = 0;
    testing_support::FakeWorker worker;
    EXPECT_EQ(ui::DriveComboBox(&form, "DCB", drives, worker).Drive(), 'e');
    testing_support::FakeDrives none;
    // With no drives at all there is nothing to choose, and Drive reports 0 instead of a letter.
    EXPECT_EQ(ui::DriveComboBox(&form, "DCB2", none, worker).Drive(), 0);
}

// ---- File-name and directory fields ----

TEST(FileNameField, ReadsAnExistingFileWholeAndOtherwiseTheFirstCommandLineItem) {
    testing_support::FakeFiles files;
    files.files["C:\\Program Files\\app.exe -x"] = "";  // a file may have any name
    ui::FileNameEdit edit(nullptr, "FilenameEdit1", files);
    struct Case {
        const char* text;
        const char* fileName;
    };
    // The first row is read whole because a file of exactly that name exists. Otherwise the name
    // ends at the closing quote or, without quotes, at the first blank: "C:\\Tools\\app.exe /s"
    // loses its switch. Leading blanks are skipped, and an unclosed quote runs to the end of the
    // text.
    const Case cases[] = {
        {"C:\\Program Files\\app.exe -x", "C:\\Program Files\\app.exe -x"},
        {"\"C:\\Program Files\\app.exe\" -x", "C:\\Program Files\\app.exe"},
        {"C:\\Tools\\app.exe /s", "C:\\Tools\\app.exe"},
        {"  notepad.exe", "notepad.exe"},
        {"\"C:\\unclosed quote", "C:\\unclosed quote"},
        {"", ""},
    };
    for (const Case& c : cases) {
        edit.SetText(c.text);
        EXPECT_EQ(edit.FileName(), c.fileName) << c.text;
    }
}

TEST(FileNameField, SettingQuotesNamesWithBlanksAndRefusesForbiddenCharacters) {
    testing_support::FakeFiles files;
    ui::FileNameEdit edit(nullptr, "FilenameEdit1", files);
    struct Case {
        const char* name;
        const char* text;  // null: refused
    };
    // Blanks or tabs bring quotes round the name, so that reading it back does not cut it there. A
    // name already in quotes is not quoted twice, but a quote inside a name is refused like the
    // other forbidden characters.
    const Case cases[] = {
        {"C:\\Tools\\app.exe", "C:\\Tools\\app.exe"},
        {"C:\\Program Files\\app.exe", "\"C:\\Program Files\\app.exe\""},
        {"\"C:\\Program Files\\app.exe\"", "\"C:\\Program Files\\app.exe\""},
        {"C:\\Tools\\tab\there.exe", "\"C:\\Tools\\tab\there.exe\""},  // a tab parts a command line too
        {"", ""},
        {"C:\\a<b.exe", nullptr},
        {"C:\\a>b", nullptr},
        {"C:\\a\"b", nullptr},
        {"C:\\[x].exe", nullptr},
        {"a]", nullptr},
        {"x|y", nullptr},
    };
    for (const Case& c : cases) {
        // A known text to compare with: a refused name must leave the field as it was, so the
        // check has to come before the assignment.
        edit.SetText("before");
        if (c.text) {
            edit.SetFileName(c.name);
            EXPECT_EQ(edit.Text(), c.text) << c.name;
        } else {
            try {
                edit.SetFileName(c.name);
                // Reached only if the call did not throw, so a wrongly accepted name is reported
                // as a failure.
                ADD_FAILURE() << "accepted " << c.name;
            } catch (const base::EInvalidOperation& error) {
                EXPECT_EQ(std::string(error.what()), std::string("Invalid file name - ") + c.name);
            }
            EXPECT_EQ(edit.Text(), "before");
        }
    }
}

TEST_F(InputForm, BrowseAsksTheOpenFileDialogAndSetsTheAnswerAsTheFileName) {
    testing_support::FakeFiles files;
    ui::FileNameEdit edit(&form, "FilenameEdit2", files);
    edit.SetFilter("Все возможные|*.exe;*.dll;*.ico;*.icl|Ico|*.ico|Icl|*.icl");
    edit.SetDialogTitle("Иконка");
    edit.SetHideReadOnly(true);
    edit.SetPathMustExist(true);
    // The dialog opens where the field points: the text is split into the folder "C:\\Tools" and
    // the name "old.exe".
    edit.SetText("C:\\Tools\\old.exe");
    std::vector<std::string> changes;
    edit.OnChange = [&] { changes.push_back(edit.Text()); };

    app.ScriptOpenFile([](const ui::OpenFileRequest&) { return std::optional<std::string>("C:\\Program Files\\a.ico"); });
    edit.Browse();
    ASSERT_EQ(app.OpenFileLog().size(), 1u);
    const ui::OpenFileRequest& asked = app.OpenFileLog()[0];
    EXPECT_EQ(asked.title, "Иконка");
    EXPECT_EQ(asked.filters, (std::vector<ui::FileFilter>{
                                 {"Все возможные", "*.exe;*.dll;*.ico;*.icl"}, {"Ico", "*.ico"}, {"Icl", "*.icl"}}));
    EXPECT_EQ(asked.initialDir, "C:\\Tools");
    EXPECT_EQ(asked.fileName, "old.exe");
    EXPECT_TRUE(asked.hideReadOnly);
    EXPECT_TRUE(asked.pathMustExist);
    // Not requested by the field, so it must stay off even though the path has to exist.
    EXPECT_FALSE(asked.fileMustExist);
    // The chosen path contains a blank, so it arrives quoted, just as with SetFileName, and in a
    // single change event.
    EXPECT_EQ(changes, (std::vector<std::string>{"\"C:\\Program Files\\a.ico\""}));

    app.ScriptOpenFile({});  // cancelled: the field keeps its text
    edit.Browse();
    EXPECT_EQ(changes.size(), 1u);

    // The dialog's answer passes the same check for forbidden characters. As the user started the
    // browse, the error ends in a message box with a full stop added, not in an exception.
    app.ScriptOpenFile([](const ui::OpenFileRequest&) { return std::optional<std::string>("C:\\a|b"); });
    edit.Browse();
    ASSERT_EQ(app.MessageBoxLog().size(), 1u);
    EXPECT_EQ(app.MessageBoxLog()[0].text, "Invalid file name - C:\\a|b.");
}

TEST_F(InputForm, DirectoryBrowseStartsOnTheTextAndSetsTheChosenFolder) {
    ui::DirectoryEdit edit(&form, "DirectoryEdit1");
    edit.SetText("C:\\Work");
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    app.ScriptBrowseForFolder([](const ui::FolderRequest&) { return std::optional<std::string>("D:\\Папка"); });
    edit.Browse();
    ASSERT_EQ(app.FolderLog().size(), 1u);
    EXPECT_EQ(app.FolderLog()[0].initialDir, "C:\\Work");
    EXPECT_EQ(edit.Text(), "D:\\Папка");
    EXPECT_EQ(changes, 1);
    // A disabled field does not even open the dialog, so the log keeps its single request.
    edit.SetEnabled(false);
    edit.Browse();
    EXPECT_EQ(app.FolderLog().size(), 1u);
}

TEST(FileFilter, PairsDescriptionsWithPatterns) {
    // Only "|" separates. A comma in a description and semicolons in a pattern belong to their
    // part, so six pieces give three pairs.
    EXPECT_EQ(ui::ParseFileFilter("*.exe|*.exe|*.com|*.com|*.com,*.exe|*.com;*.exe"),
              (std::vector<ui::FileFilter>{{"*.exe", "*.exe"}, {"*.com", "*.com"}, {"*.com,*.exe", "*.com;*.exe"}}));
    EXPECT_TRUE(ui::ParseFileFilter("").empty());
    // A last description without a pattern has nothing to pair with and is dropped; the complete
    // pair before it is kept.
    EXPECT_EQ(ui::ParseFileFilter("Text|*.txt|Orphan"), (std::vector<ui::FileFilter>{{"Text", "*.txt"}}));
}

}  // namespace
