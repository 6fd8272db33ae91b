// The slot editor on the real backend: its icon list reads a program with three icons through
// ExtractIconW and draws them, a click picks one, and OK stores its index.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

#include "launcher/btn_opt_form.h"
#include "platform/win32/win32_system.h"
#include "shared/settings_store.h"
#include "ui/application.h"
#include "wine/support/real_input.h"
#include "wine/support/win32_app.h"

namespace {

ui::Application& App() { return testing_support::Win32Application(); }

using testing_support::Hwnd;
using testing_support::PumpUntil;

std::string ModuleDirectory() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    return directory.substr(0, directory.find_last_of('\\'));
}

COLORREF PixelOf(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return pixel;
}

// Coordinates are relative to the client area. SendMessageW returns after the window has handled
// each message, so the selection can be checked straight afterwards.
void ClickAt(HWND window, int x, int y) {
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

TEST(SlotEditor, AProgramWithThreeIconsListsThreeCellsAndTheChosenOneIsStored) {
    platform::win32::Win32System system;
    shared::SettingsStore settings(system.Get().registry);
    int refreshes = 0;
    const platform::System& s = system.Get();
    launcher::TfmBtnOpt editor(App(), nullptr, {s.files, s.icons, s.screen, [&] { return &settings; }, [&] { ++refreshes; }});
    editor.Show();
    editor.ProSpeedButton[11]->Click();
    const std::string three = ModuleDirectory() + "\\three_icons.exe";
    SetWindowTextW(Hwnd(editor.FilenameEdit2), std::wstring(three.begin(), three.end()).c_str());

    HWND list = Hwnd(editor.IconBox);
    ASSERT_TRUE(PumpUntil([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 3; }));
    EXPECT_EQ(editor.IconBox.NumberOfIcons(), 3);
    EXPECT_TRUE(IsWindowEnabled(list));
    // Eight cells share the client width: the ninth starts within less than a pixel per cell
    // of the edge, where today's wider list showed most of it.
    RECT client{}, first{};
    GetClientRect(list, &client);
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    const int columnWidth = first.right - first.left;
    EXPECT_EQ(columnWidth, client.right / 8);
    EXPECT_GT(8 * columnWidth, client.right - 8);
    // The third cell shows the blue icon, centred in its cell.
    const int cell = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_TRUE(PumpUntil([&] { return PixelOf(list, 2 * columnWidth + columnWidth / 2, cell / 2) == RGB(0, 0, 255); }))
        << std::hex << PixelOf(list, 2 * columnWidth + columnWidth / 2, cell / 2);

    ClickAt(list, columnWidth + columnWidth / 2, cell / 2);
    EXPECT_EQ(editor.IconBox.ItemIndex(), 1);
    SendMessageW(Hwnd(editor.CorelButton1), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(Hwnd(editor)); }));
    EXPECT_EQ(refreshes, 1);

    EXPECT_EQ(settings.ReadNumber("Icon12", -5), 1);
    EXPECT_EQ(settings.ReadText("Picture12Name"), three);
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Dalvoren", 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        for (const char* name : {"SpeedBtn12", "SpeedBtn12Hint", "SpeedBtn12Type", "SpeedBtn12Bmp", "Picture12Name",
                                  "Icon12", "Dir12"})
            RegDeleteValueA(key, name);
        RegCloseKey(key);
    }
}

// Esc ("Отмена") with the focus in a field resets the editor, which disables that field: the
// editor opened again has the focus on a control that takes keys, and Tab goes on from there.
TEST(SlotEditor, ReopenedAfterEscFromAFieldTheFocusIsOnTheNextTabStop) {
    platform::win32::Win32System system;
    const platform::System& s = system.Get();
    launcher::TfmBtnOpt editor(App(), nullptr, {s.files, s.icons, s.screen, [] { return nullptr; }, {}});
    for (ui::Control* field : std::initializer_list<ui::Control*>{&editor.FilenameEdit1, &editor.lbHint, &editor.FilenameEdit2}) {
        editor.Show();
        testing_support::ClickRealMouse(Hwnd(*editor.ProSpeedButton[0]));
        ASSERT_TRUE(editor.FilenameEdit1.Enabled()) << "the cell chose a slot";
        testing_support::ClickRealMouse(Hwnd(*field));
        ASSERT_EQ(GetFocus(), Hwnd(*field)) << field->Name();
        testing_support::PressRealKey(VK_ESCAPE);
        ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(Hwnd(editor)); })) << field->Name();

        editor.Show();
        testing_support::PumpFor(80);
        HWND focus = GetFocus();
        ASSERT_TRUE(focus && IsChild(Hwnd(editor), focus)) << field->Name() << ": nothing focused";
        EXPECT_TRUE(IsWindowEnabled(focus) && IsWindowVisible(focus)) << field->Name();
        testing_support::PressRealKey(VK_TAB);
        EXPECT_NE(GetFocus(), focus) << field->Name() << ": Tab moves on";
        EXPECT_TRUE(IsChild(Hwnd(editor), GetFocus())) << field->Name();
        editor.Hide();
    }
}

}  // namespace
