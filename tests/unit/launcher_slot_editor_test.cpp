/*
 * Drives the slot editor window through a faked system, from the menu click that opens it to the
 * registry values that OK writes and the main window then shows. Typed text and clicks go to the
 * editor's own controls, and the results are read from those controls, from the store and from the
 * slot buttons of the main form. One editor object serves the successive openings within a test,
 * so what a field holds depends on how the window was last left. The close box keeps the state,
 * while Cancel and a successful OK reset it except for the run type. Slots are numbered from 1 in
 * the store and in the helpers, but from 0 in the button arrays.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "launcher/btn_opt_form.h"
#include "support/main_window_harness.h"
#include "ui/menu.h"

namespace {

using launcher::TfmBtnOpt;
using platform::ExtractResult;

constexpr const char* kApp = "C:\\Tools\\app.exe";
// The space in this path matters: on a command line it has to be quoted, and the quotes must not
// reach the store.
constexpr const char* kSpaced = "C:\\Program Files\\app.exe";

struct SlotEditor : ::testing::Test, testing_support::MainWindowHarness {
    SlotEditor() {
        for (const char* program : {kApp, kSpaced}) {
            fake.files.files[program] = "MZ";
            fake.icons.files[program] = ExtractResult::Icon;
            fake.icons.counts[program] = 3;
        }
        Start();
    }
    // "Создание элемента" in the main menu.
    TfmBtnOpt& Open() {
        // The editor is dereferenced only after the click, which is what shows it; a reference
        // taken from an earlier call stays usable because the same object comes back.
        form->MainMenu1.Find("N7")->Click();
        return *form->SlotEditor();
    }
    // Takes the slot number from 1, so slot 5 reads button 4. The name is "GALKA" for the chosen
    // slot, "CLEAR" after a reset and empty before the first one.
    static std::string Mark(TfmBtnOpt& editor, int slot) {
        return editor.ProSpeedButton[static_cast<std::size_t>(slot - 1)]->BitmapName();
    }
    // The five inputs switch together, so tests compare the result with five equal flags. The icon
    // list is not among them and has to be checked on its own.
    static std::vector<bool> FieldsEnabled(TfmBtnOpt& editor) {
        return {editor.FilenameEdit1.Enabled(), editor.DirectoryEdit1.Enabled(), editor.lbHint.Enabled(),
                editor.FilenameEdit2.Enabled(), editor.rgMMN.Enabled()};
    }
    // Returns a slot's seven values in the order in which OK writes them, which lets a test see
    // where a failed save stopped. A missing value is nullopt, whereas a value saved as blank is
    // an empty string; the two must not be confused.
    std::vector<std::optional<std::string>> SlotValues(int n) {
        const std::string s = std::to_string(n);
        std::vector<std::optional<std::string>> values;
        for (const std::string& name : {"SpeedBtn" + s, "SpeedBtn" + s + "Hint", "SpeedBtn" + s + "Type",
                                        "SpeedBtn" + s + "Bmp", "Picture" + s + "Name", "Icon" + s, "Dir" + s})
            values.push_back(Stored(name));
        return values;
    }
};

TEST_F(SlotEditor, OpensEmptyAndDisabledFromTheMenuAndKeepsItsWindow) {
    TfmBtnOpt& editor = Open();
    EXPECT_TRUE(editor.Visible());
    EXPECT_FALSE(editor.Modal());
    EXPECT_EQ(editor.Caption(), "Создание элемента");
    EXPECT_EQ(editor.SelectedSlot(), 0);
    EXPECT_EQ(FieldsEnabled(editor), std::vector<bool>(5, false));
    EXPECT_EQ(Mark(editor, 1), "");  // no mark before the first reset
    EXPECT_EQ(editor.rgMMN.ItemIndex(), 0);
    EXPECT_EQ(editor.rgMMN.Items(), (std::vector<std::string>{"Maximized", "Minimized", "Normal"}));
    EXPECT_EQ(editor.IconBox.XIcons(), 8);
    EXPECT_FALSE(editor.IconBox.Enabled());
    EXPECT_EQ(editor.FilenameEdit1.Filter(), "*.exe|*.exe|*.com|*.com|*.com,*.exe|*.com;*.exe");
    EXPECT_EQ(editor.FilenameEdit2.Filter(), "Все возможные|*.exe;*.dll;*.ico;*.icl|Ico|*.ico|Icl|*.icl");
    EXPECT_TRUE(editor.FilenameEdit2.PathMustExist());
    EXPECT_TRUE(editor.FilenameEdit2.HideReadOnly());
    editor.Close();
    // The same address means that closing only hides the window, which is why its fields can
    // survive until the next opening.
    EXPECT_EQ(&Open(), &editor);
}

// A screen reader hears each field and its browse button ("..." on screen) by the field's label.
TEST_F(SlotEditor, FieldsAndBrowseButtonsAreNamedByTheirLabels) {
    TfmBtnOpt& editor = Open();
    const std::pair<ui::Edit*, const char*> fields[] = {
        {&editor.FilenameEdit1, "Путь"}, {&editor.DirectoryEdit1, "Директория"}, {&editor.FilenameEdit2, "Иконка"}};
    for (const auto& [field, label] : fields) {
        ASSERT_TRUE(field->LabelledBy()) << label;
        EXPECT_EQ(field->LabelledBy()->Text(), label);
        EXPECT_EQ(field->BrowseButtonName(), std::string(label) + ": обзор");
    }
    EXPECT_EQ(editor.lbHint.LabelledBy(), &editor.Label3);
    EXPECT_EQ(editor.IconBox.AccessibleName(), "Иконка") << "the icon list, by the icon field's label";
    // With no label to take the name from, the button falls back to the bare word, without a
    // prefix or colon.
    ui::Edit loose(&editor, "loose");
    EXPECT_EQ(loose.BrowseButtonName(), "Обзор") << "a field without a label";
}

TEST_F(SlotEditor, TheFirstSlotChosenStaysUntilOkOrCancel) {
    TfmBtnOpt& editor = Open();
    editor.ProSpeedButton[4]->Click();
    // This second click must change nothing: slot 5 stays selected and slot 7 gets no mark.
    editor.ProSpeedButton[6]->Click();
    EXPECT_EQ(editor.SelectedSlot(), 5);
    EXPECT_EQ(Mark(editor, 5), "GALKA");
    EXPECT_EQ(Mark(editor, 7), "");
    EXPECT_EQ(FieldsEnabled(editor), std::vector<bool>(5, true));
    // To a screen reader the cells are the slots by number, the chosen one checked; the
    // editor never tells a slot's stored program.
    EXPECT_EQ(editor.ProSpeedButton[4]->AccessibleName(), "Кнопка 5");
    EXPECT_TRUE(editor.ProSpeedButton[4]->AccessibleChecked());
    EXPECT_FALSE(editor.ProSpeedButton[6]->AccessibleChecked());
}

TEST_F(SlotEditor, AProgramFillsTheIconFieldAndListsItsIconsAndOkWritesTheSlotInOrder) {
    TfmBtnOpt& editor = Open();
    editor.ProSpeedButton[2]->Click();
    // Typing the program is enough to fill the icon field and the icon list, with the first icon
    // selected; the test then picks the last one so that the saved number differs from this
    // default.
    editor.FilenameEdit1.TypeText(kApp);
    EXPECT_EQ(editor.FilenameEdit2.Text(), kApp);
    EXPECT_EQ(editor.IconBox.FileName(), kApp);
    EXPECT_EQ(editor.IconBox.Items(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(editor.IconBox.ItemIndex(), 0);
    editor.IconBox.SelectLine(2);
    editor.DirectoryEdit1.TypeText("C:\\Tools\\");
    editor.lbHint.TypeText("Приложение");
    editor.rgMMN.PickItem(2);

    editor.CorelButton1.Click();

    // The two "2" values are unrelated: the first is the run type, item 2 or "Normal", and the
    // second is the chosen icon line. The directory is saved with its trailing backslash, exactly
    // as typed.
    EXPECT_EQ(SlotValues(3), (std::vector<std::optional<std::string>>{
                                 kApp, "Приложение", "2", kApp, kApp, "2", "C:\\Tools\\"}));
    EXPECT_FALSE(editor.Visible());
    EXPECT_EQ(editor.SelectedSlot(), 0);
    EXPECT_EQ(Mark(editor, 3), "CLEAR");
    EXPECT_EQ(editor.rgMMN.ItemIndex(), 2);  // the run type is kept
    EXPECT_EQ(editor.FilenameEdit1.Text(), "");
    EXPECT_TRUE(editor.IconBox.Items().empty());
    // The main window shows the new slot.
    EXPECT_EQ(form->ProSpeedButton[2]->Hint(), "Приложение");
    // The fake describes an icon as its file, "#" and its index, so "#2" proves that the chosen
    // icon was loaded and not merely the first.
    EXPECT_EQ(testing_support::FakeIcons::Describe(form->ProSpeedButton[2]->Picture().Native()),
              std::string(kApp) + "#2");
}

TEST_F(SlotEditor, AQuotedPathWithArgumentsIsStoredBareAndAnEmptySlotIsCleared) {
    TfmBtnOpt& editor = Open();
    editor.ProSpeedButton[0]->Click();
    editor.FilenameEdit1.TypeText("\"C:\\Program Files\\app.exe\" -x");
    // The arguments are dropped here but the quotes remain; they disappear only on the way to the
    // store. The three icons show that the list finds the file despite the quotes.
    EXPECT_EQ(editor.FilenameEdit2.Text(), "\"C:\\Program Files\\app.exe\"");
    EXPECT_EQ(editor.IconBox.Count(), 3);
    editor.CorelButton1.Click();
    EXPECT_EQ(Stored("SpeedBtn1"), kSpaced);
    EXPECT_EQ(Stored("Picture1Name"), kSpaced);
    EXPECT_EQ(Stored("Icon1"), "0");

    // Slot 2 starts with old values so that saving blank fields has something to overwrite.
    Seed("SpeedBtn2", kApp);
    Seed("Dir2", "C:\\Tools");
    Seed("SpeedBtn2Hint", "old");
    Open().ProSpeedButton[1]->Click();
    editor.CorelButton1.Click();
    // Clearing writes all seven values instead of deleting them. The run type is still item 0, and
    // "-1" stands for no chosen icon.
    EXPECT_EQ(SlotValues(2), (std::vector<std::optional<std::string>>{"", "", "0", "", "", "-1", ""}));
    EXPECT_EQ(form->ProSpeedButton[1]->Hint(), "");
    EXPECT_TRUE(form->ProSpeedButton[1]->Picture().Empty());
    form->ProSpeedButton[1]->Click();
    EXPECT_TRUE(fake.processes.starts.empty());
}

TEST_F(SlotEditor, OkWithoutASlotWritesNothing) {
    TfmBtnOpt& editor = Open();
    editor.CorelButton1.Click();
    // Seven nullopts per slot mean that nothing was written at all, unlike a cleared slot, which
    // would hold empty strings.
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(SlotValues(n), std::vector<std::optional<std::string>>(7)) << n;
    EXPECT_FALSE(editor.Visible());
    // The reset runs even when no slot was chosen, and it marks cells that were never clicked.
    EXPECT_EQ(Mark(editor, 1), "CLEAR");
}

TEST_F(SlotEditor, CancelResetsButKeepsTheRunTypeAndTheCloseBoxKeepsEverything) {
    TfmBtnOpt& editor = Open();
    editor.ProSpeedButton[3]->Click();
    editor.FilenameEdit1.TypeText(kApp);
    editor.lbHint.TypeText("hint");
    editor.rgMMN.PickItem(1);

    editor.Close();  // the close box
    Open();
    EXPECT_EQ(editor.SelectedSlot(), 4);
    EXPECT_EQ(Mark(editor, 4), "GALKA");
    EXPECT_EQ(editor.FilenameEdit1.Text(), kApp);
    EXPECT_EQ(editor.lbHint.Text(), "hint");
    EXPECT_EQ(editor.IconBox.Count(), 3);

    editor.CorelButton2.Click();
    EXPECT_FALSE(editor.Visible());
    Open();
    EXPECT_EQ(editor.SelectedSlot(), 0);
    EXPECT_EQ(FieldsEnabled(editor), std::vector<bool>(5, false));
    EXPECT_EQ(editor.FilenameEdit1.Text(), "");
    EXPECT_EQ(editor.FilenameEdit2.Text(), "");
    EXPECT_EQ(editor.lbHint.Text(), "");
    EXPECT_EQ(Mark(editor, 4), "CLEAR");
    // The run type picked before Cancel survives it, so the next slot edited starts from
    // "Minimized" rather than from item 0.
    EXPECT_EQ(editor.rgMMN.ItemIndex(), 1);
    EXPECT_EQ(SlotValues(4), std::vector<std::optional<std::string>>(7));
}

TEST_F(SlotEditor, AWriteFailingAtTheFourthValueLeavesTheEditorOpenWithItsFields) {
    TfmBtnOpt& editor = Open();
    editor.ProSpeedButton[5]->Click();
    editor.FilenameEdit1.TypeText(kApp);
    editor.lbHint.TypeText("hint");
    // Only this one value refuses to be written, so the three before it succeed and the three
    // after it are never tried.
    fake.registry.failSetOf = "SpeedBtn6Bmp";

    editor.CorelButton1.Click();

    ASSERT_EQ(Texts().size(), 1u);
    // The values already written stay; there is no rollback. Program, hint and run type are
    // stored, and the other four are absent.
    EXPECT_EQ(SlotValues(6), (std::vector<std::optional<std::string>>{kApp, "hint", "0", std::nullopt,
                                                                       std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_TRUE(editor.Visible());
    EXPECT_EQ(editor.SelectedSlot(), 6);
    EXPECT_EQ(editor.FilenameEdit1.Text(), kApp);
    // The mark is already cleared at this point although slot 6 is still selected, so the mark
    // alone does not tell which slot the editor holds.
    EXPECT_EQ(Mark(editor, 6), "CLEAR");
}

TEST_F(SlotEditor, RefusedCharactersInTheProgramPathShowTheError) {
    TfmBtnOpt& editor = Open();
    editor.ProSpeedButton[0]->Click();
    editor.FilenameEdit1.TypeText("C:\\a|");
    // Guards the call to back() below, which is undefined on an empty list. The last message is
    // compared because the number of messages is not fixed here.
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back(), "Invalid file name - C:\\a|.");
    EXPECT_EQ(editor.FilenameEdit2.Text(), "C:\\a");
}

TEST_F(SlotEditor, ThePopupMenuShowsItModalAndRefusesWhileItIsShownFromTheMainMenu) {
    bool wasModal = false;
    // The script has to be in place before the click, because a modal window runs inside that
    // click. It notes the modal state while the window is shown and then cancels, which lets the
    // click return.
    app.ScriptModal([&](ui::Form& shown) {
        wasModal = static_cast<TfmBtnOpt&>(shown).Modal();
        static_cast<TfmBtnOpt&>(shown).CorelButton2.Click();
    });
    form->PopupMenu1.Find("N1")->Click();
    EXPECT_TRUE(wasModal);
    ASSERT_NE(form->SlotEditor(), nullptr);
    EXPECT_FALSE(form->SlotEditor()->Visible());

    // Now the editor is already open without being modal, so the popup item ends in an error
    // message and leaves the window as it was.
    Open();
    form->PopupMenu1.Find("N1")->Click();
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "Cannot make a visible window modal.");
    EXPECT_TRUE(form->SlotEditor()->Visible());
}

}  // namespace
