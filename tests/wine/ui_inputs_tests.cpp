// The input controls' native peers under the real API: the model's state read back from the
// native controls, native input reported to the model, and no event for the program's echo.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "platform/win32/wide.h"
#include "platform/win32/win32_system.h"
#include "ui/application.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/drive_combo_box.h"
#include "ui/edit.h"
#include "ui/file_edit.h"
#include "ui/form.h"
#include "ui/mask_edit.h"
#include "ui/radio.h"
#include "wine/support/win32_app.h"

namespace {

using platform::win32::Narrow;
using platform::win32::Widen;

// One backend and application for the executable: the backend owns process-wide classes.
ui::Application& App() { return testing_support::Win32Application(); }

using testing_support::Hwnd;

// Cuts anything past 511 characters, since the buffer's last place holds the NUL. The wide call
// keeps Cyrillic whatever the code page, and Narrow makes the result comparable with the model's
// strings.
std::string WindowText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return Narrow(text);
}

// Google Test builds a new fixture for each test. The controls are locals of the test body, so
// they are destroyed before the destructor hides the form, and the form outlives its children.
class ShownForm : public ::testing::Test {
protected:
    ShownForm() {
        form.SetBounds({100, 100, 420, 300});
        form.SetCaption("Inputs");
    }
    // Called once the controls are set up, so the first checks after it see state that was given
    // to the model before the form was shown. Native handles are read only after this call.
    void Show() {
        form.Show();
        App().ProcessMessages();
    }
    ~ShownForm() override { form.Hide(); }
    ui::Form form{App(), "fmInputs"};
};

TEST_F(ShownForm, EditMirrorsTheModelAndReportsTypingWithoutEchoEvents) {
    ui::Edit edit(&form, "Edit2");
    edit.SetBounds({8, 8, 120, 21});
    // Set before the form is shown, so the limit has to reach the native edit when its window is
    // made.
    edit.SetMaxLength(3);
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    Show();
    HWND native = Hwnd(edit);
    EXPECT_EQ(SendMessageW(native, EM_GETLIMITTEXT, 0, 0), 3);

    edit.SetText("12");
    EXPECT_EQ(WindowText(native), "12");
    EXPECT_EQ(changes, 1);  // the program's change, and no second one for the native echo

    // Puts the caret behind "12", so the 7 is appended. SendMessageW returns only after the window
    // procedure has run, so the model can be checked at once without serving the message loop.
    SendMessageW(native, EM_SETSEL, 2, 2);
    SendMessageW(native, WM_CHAR, '7', 0);
    SendMessageW(native, WM_CHAR, '8', 0);  // over MaxLength: the native edit refuses it
    EXPECT_EQ(edit.Text(), "127");
    EXPECT_EQ(changes, 2);

    edit.SetReadOnly(true);
    EXPECT_NE(GetWindowLongW(native, GWL_STYLE) & ES_READONLY, 0);
    // The same text as the field already holds is no change, so the count stays at 2.
    edit.SetText("127");
    EXPECT_EQ(changes, 2);
}

TEST_F(ShownForm, MaskedEditShowsBlanksAndTakesKeysThroughTheMask) {
    ui::MaskEdit edit(&form, "MaskEdit1");
    edit.SetBounds({8, 8, 60, 21});
    edit.SetEditMask("!90:00;1;_");
    edit.SetMaxLength(5);
    std::vector<std::string> changes;
    edit.OnChange = [&] { changes.push_back(edit.Text()); };
    Show();
    HWND native = Hwnd(edit);
    EXPECT_EQ(WindowText(native), "__:__");

    // Four characters for five places: the text is set to the right and the first place stays
    // blank. The window shows that blank as "_", while Text() gives a space, " 9:05".
    edit.SetText("9:05");
    EXPECT_EQ(WindowText(native), "_9:05");
    SendMessageW(native, EM_SETSEL, 0, 0);
    SendMessageW(native, WM_CHAR, '1', 0);
    // Not a digit, so the mask refuses it: the window keeps "19:05" and no entry is added to the
    // list of changes.
    SendMessageW(native, WM_CHAR, 'x', 0);
    EXPECT_EQ(WindowText(native), "19:05");
    SendMessageW(native, WM_KEYDOWN, VK_DELETE, 0);  // the caret is after the 1
    EXPECT_EQ(WindowText(native), "1_:05");
    EXPECT_EQ(edit.Text(), "1 :05");
    // One entry each for SetText, the typed 1 and the Delete key; the refused x left none.
    EXPECT_EQ(changes, (std::vector<std::string>{" 9:05", "19:05", "1 :05"}));

    // A text set from outside, as automation does, and a paste: typed in through the mask, so
    // the window and the field's text never differ.
    SetWindowTextW(native, L"14:18");
    EXPECT_EQ(edit.Text(), "14:18");
    EXPECT_EQ(WindowText(native), "14:18");
    // Too long and with a letter in it. The test does not fix what the mask makes of it, only that
    // the window and the model agree on the result.
    SetWindowTextW(native, L"25:61x");
    EXPECT_EQ(WindowText(native), edit.ShownText());
    // Only one window can have the clipboard open at a time; if it cannot be opened here, the
    // paste is left unchecked.
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        const wchar_t pasted[] = L"7:45";
        // The clipboard takes movable global memory, and CF_UNICODETEXT must end in a NUL, which
        // sizeof counts.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof pasted);
        memcpy(GlobalLock(memory), pasted, sizeof pasted);
        GlobalUnlock(memory);
        // Once this succeeds the system owns the memory, so the test must not free it.
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        // Selects everything, so the paste replaces "25:61x"'s remains instead of going in between
        // them.
        SendMessageW(native, EM_SETSEL, 0, -1);
        SendMessageW(native, WM_PASTE, 0, 0);
        EXPECT_EQ(edit.Text(), " 7:45");
        EXPECT_EQ(WindowText(native), "_7:45");
    }
}

TEST_F(ShownForm, CheckBoxAndRadioGroupReportClicksAndStaySilentForTheProgram) {
    ui::CheckBox box(&form, "CheckBox1");
    box.SetBounds({8, 8, 120, 17});
    box.SetCaption("Авто запуск");
    int boxClicks = 0;
    box.OnClick = [&] { ++boxClicks; };
    ui::RadioGroup group(&form, "rgMMN");
    group.SetBounds({8, 40, 180, 90});
    group.SetCaption("Тип запуска :");
    group.SetItems({"Maximized", "Minimized", "Normal"});
    int groupClicks = 0;
    group.OnClick = [&] { ++groupClicks; };
    group.SetEnabled(false);  // made disabled, as the slot editor's run types until a slot is picked
    Show();
    EXPECT_FALSE(IsWindowEnabled(Hwnd(group.Button(0))));
    group.SetEnabled(true);
    // The buttons are children of the group's window, not of the form, which is why the tab search
    // below has to walk into it.
    EXPECT_EQ(GetParent(Hwnd(group.Button(0))), Hwnd(group));

    // Not counted as a click: the total of 1 below comes from BM_CLICK alone, which turns the
    // checked box off again.
    box.SetChecked(true);
    EXPECT_EQ(SendMessageW(Hwnd(box), BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(Hwnd(box), BM_CLICK, 0, 0);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(SendMessageW(Hwnd(box), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(boxClicks, 1);

    // The program's choice is silent here too; only the click on button 2 raises OnClick, so the
    // count ends at 1.
    group.SetItemIndex(1);
    EXPECT_EQ(SendMessageW(Hwnd(group.Button(1)), BM_GETCHECK, 0, 0), BST_CHECKED);
    // Tab walks into the group's window, to its checked button.
    EXPECT_EQ(GetNextDlgTabItem(Hwnd(form), Hwnd(box), FALSE), Hwnd(group.Button(1)));
    SendMessageW(Hwnd(group.Button(2)), BM_CLICK, 0, 0);
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(SendMessageW(Hwnd(group.Button(1)), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(groupClicks, 1);

    // The first disabling came before the windows existed; this one has to reach buttons that are
    // already made.
    group.SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(Hwnd(group.Button(0))));
    group.SetEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(Hwnd(group.Button(0))));
}

TEST_F(ShownForm, DropDownListReportsTheUsersPickAndOpensToItsItems) {
    ui::ComboBox box(&form, "cboActions");
    box.SetBounds({8, 8, 150, 21});
    box.SetItems({"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"});
    int changes = 0;
    box.OnChange = [&] { ++changes; };
    Show();
    HWND native = Hwnd(box);
    EXPECT_EQ(SendMessageW(native, CB_GETCOUNT, 0, 0), 10);
    // Unlike the edit's SetText, which raises OnChange once, choosing an item from the program
    // raises none.
    box.SetItemIndex(1);
    EXPECT_EQ(SendMessageW(native, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(changes, 0);

    // Indexes count from zero: one step down from 1 gives 2, "three".
    SendMessageW(native, WM_KEYDOWN, VK_DOWN, 0);  // the user steps to the next item
    EXPECT_EQ(box.ItemIndex(), 2);
    EXPECT_EQ(box.Text(), "three");
    EXPECT_EQ(changes, 1);

    // The open list shows DropDownCount items, whatever the DPI.
    SendMessageW(native, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    // GetComboBoxInfo fails unless the size is filled in first.
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(native, &info));
    RECT list{};
    GetClientRect(info.hwndList, &list);
    const int item = static_cast<int>(SendMessageW(native, CB_GETITEMHEIGHT, 0, 0));
    // The client area starts at 0, so its bottom is its height. The list may be taller than the
    // items need, but not shorter.
    EXPECT_GE(list.bottom, item * box.DropDownCount()) << "item " << item;
    SendMessageW(native, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ShownForm, DriveBoxListsThePrefixDrivesAndStartsOnTheCurrentOne) {
    // Declared before the box, so it is destroyed after it: the box uses its drives and its
    // worker.
    platform::win32::Win32System system;
    ui::DriveComboBox box(&form, "DCB", system.Get().drives, system.Get().worker);
    box.SetBounds({8, 8, 200, 21});
    Show();
    // The labels come from the worker, through the message loop.
    const DWORD start = GetTickCount();
    // Waits up to two seconds for a "[" in the first item, the sign that its label has come. The
    // unsigned difference stays right when the tick count wraps round.
    while (GetTickCount() - start < 2000 && box.Items()[0].find('[') == std::string::npos) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(5);
    }
    wchar_t directory[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, directory);
    // Setting bit 0x20 makes an ASCII capital small: "C" is 0x43 and becomes 0x63, "c", the form
    // in which the box reports its drive.
    EXPECT_EQ(box.Drive(), static_cast<char>(directory[0] | 0x20));
    ASSERT_GE(box.Count(), 2);
    EXPECT_EQ(box.Items()[0].substr(0, 2), "c:");
    EXPECT_EQ(SendMessageW(Hwnd(box), CB_GETCOUNT, 0, 0), box.Count());
    EXPECT_EQ(SendMessageW(Hwnd(box), CB_GETCURSEL, 0, 0), box.ItemIndex());
}

// Answers the next dialog of this process: the file name into its name field and OK, or Cancel.
void AnswerDialog(const std::wstring& fileName, std::atomic<bool>& answered) {
    // Up to 500 tries 20 ms apart, about ten seconds. If no dialog shows, `answered` stays false
    // and the caller's assertion fails.
    for (int i = 0; i < 500 && !answered; ++i) {
        HWND dialog = FindWindowW(L"#32770", nullptr);
        if (dialog && IsWindowVisible(dialog)) {
            if (fileName.empty()) {
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            } else {
                // The text is sent, not posted, so it is in the field before the OK posted after
                // it is handled, and the pointer stays valid until then.
                for (int id : {0x47c, 0x480})  // the name box of the newer and older layouts
                    if (HWND field = GetDlgItem(dialog, id)) SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(fileName.c_str()));
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            }
            answered = true;
            return;
        }
        Sleep(20);
    }
}

TEST_F(ShownForm, BrowseButtonsOpenTheRealDialogsAndTakeTheirAnswers) {
    platform::win32::Win32System system;
    ui::FileNameEdit file(&form, "FilenameEdit1", system.Get().files);
    file.SetBounds({8, 8, 250, 21});
    file.SetFilter("*.exe|*.exe|All|*.*");
    file.SetFileMustExist(true);
    ui::DirectoryEdit directory(&form, "DirectoryEdit1");
    directory.SetBounds({8, 40, 250, 21});
    // Kept to show that Cancel leaves the earlier text alone.
    directory.SetText("C:\\windows");
    int changes = 0;
    file.OnChange = [&] { ++changes; };
    Show();

    // The browse button stands right after its edit, at the right end of the field's bounds.
    const auto browseOf = [](HWND edit) {
        // The next sibling in window order. Anything but a button there gives nullptr, which fails
        // the assertion below.
        HWND next = GetWindow(edit, GW_HWNDNEXT);
        wchar_t name[32] = {};
        GetClassNameW(next, name, 32);
        return _wcsicmp(name, L"Button") == 0 ? next : nullptr;
    };
    HWND button = browseOf(Hwnd(file));
    ASSERT_NE(button, nullptr);
    RECT edit{};
    RECT beside{};
    GetWindowRect(Hwnd(file), &edit);
    GetWindowRect(button, &beside);
    EXPECT_EQ(beside.left, edit.right);
    EXPECT_EQ(beside.top, edit.top);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    // The 250 units of the design cover the edit and its button together: 250 pixels at 96 DPI,
    // 375 at 144.
    EXPECT_EQ(beside.right - edit.left, MulDiv(250, dpi, 96));

    // The test's own program is picked because it surely exists, as SetFileMustExist asks.
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::atomic<bool> answered = false;
    // Must start before the click: BM_CLICK does not return until the modal dialog has closed, so
    // another thread has to answer it. std::ref shares the flag, which cannot be copied.
    std::thread helper(AnswerDialog, std::wstring(self), std::ref(answered));
    SendMessageW(button, BM_CLICK, 0, 0);
    helper.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(file.FileName(), Narrow(self));
    EXPECT_EQ(WindowText(Hwnd(file)), file.Text());
    EXPECT_EQ(changes, 1);

    // Left true, the flag would end the second helper's loop before it looked for a dialog.
    answered = false;
    // An empty name makes the helper choose Cancel.
    std::thread canceller(AnswerDialog, std::wstring(), std::ref(answered));
    SendMessageW(browseOf(Hwnd(directory)), BM_CLICK, 0, 0);
    canceller.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(directory.Text(), "C:\\windows");

    directory.SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(browseOf(Hwnd(directory))));
}

// Shows every input control on one form for a while (DALVOREN_HOLD_MS), for a screenshot.
TEST_F(ShownForm, Showcase) {
    const char* hold = std::getenv("DALVOREN_HOLD_MS");
    if (!hold) GTEST_SKIP() << "set DALVOREN_HOLD_MS to look at the form";
    platform::win32::Win32System system;
    form.SetBounds({40, 40, 420, 300});
    ui::Edit edit(&form, "Edit2");
    edit.SetBounds({8, 8, 120, 21});
    edit.SetText("Описание");
    ui::MaskEdit time(&form, "MaskEdit1");
    time.SetBounds({140, 8, 50, 21});
    time.SetEditMask("!90:00;1;_");
    time.SetText("9:05");
    ui::FileNameEdit file(&form, "FilenameEdit1", system.Get().files);
    file.SetBounds({8, 36, 250, 21});
    file.SetFileName("C:\\Program Files\\app.exe");
    ui::DirectoryEdit dir(&form, "DirectoryEdit1");
    dir.SetBounds({8, 64, 250, 21});
    dir.SetText("C:\\windows");
    ui::DriveComboBox drives(&form, "DCB", system.Get().drives, system.Get().worker);
    drives.SetBounds({270, 36, 140, 21});
    ui::CheckBox box(&form, "CheckBox1");
    box.SetBounds({270, 8, 140, 17});
    box.SetCaption("Авто запуск");
    box.SetChecked(true);
    ui::RadioGroup group(&form, "rgMMN");
    group.SetBounds({8, 96, 200, 90});
    group.SetCaption("Тип запуска :");
    group.SetItems({"Maximized", "Minimized", "Normal"});
    group.SetItemIndex(0);
    ui::GroupBox days(&form, "grpDays");
    days.SetBounds({216, 96, 196, 90});
    days.SetCaption("Дни запуска");
    // The radio buttons belong to the group box, so their bounds count from its corner: {8, 18}
    // here lies at {224, 114} on the form.
    ui::RadioButton every(&days, "RadioButton8");
    every.SetBounds({8, 18, 150, 17});
    every.SetCaption("Ежедневно");
    ui::RadioButton monday(&days, "RadioButton1");
    monday.SetBounds({8, 40, 150, 17});
    monday.SetCaption("Понедельник");
    monday.SetChecked(true);
    ui::ComboBox combo(&form, "cboActions");
    combo.SetBounds({8, 196, 200, 21});
    combo.SetItems({"Запуск программы", "Нажатие клавиш"});
    combo.SetItemIndex(0);
    Show();
    // The value is in milliseconds, so 3000 holds the form for three seconds; text that is no
    // number counts as 0 and ends the wait at once.
    const DWORD until = GetTickCount() + static_cast<DWORD>(std::atoi(hold));
    while (GetTickCount() < until) {
        // Serving messages all the while keeps the form painted and usable until the time is up.
        App().ProcessMessages();
        Sleep(20);
    }
}

}  // namespace
