// The view controls' native peers under Wine: each is created on a shown form, changed from
// the model and read back from the native control, then given native input (messages to the
// control, or the real mouse through SendInput) to check the kit's event rules.
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "launcher/icon_list_box.h"
#include "monitors/my_gauges.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/wide.h"
#include "ui/application.h"
#include "ui/bevel.h"
#include "ui/controls.h"
#include "ui/draw_list_box.h"
#include "ui/form.h"
#include "ui/list_view.h"
#include "ui/page_control.h"
#include "ui/speed_button.h"
#include "ui/track_bar.h"
#include "platform/win32/wide.h"
#include "ui/win32/accessible.h"
#include "ui/win32/win32_internal.h"
#include "wine/support/win32_app.h"

namespace {

// One backend and application for the whole executable.
ui::Application& App() { return testing_support::Win32Application(); }

using testing_support::Hwnd;

void Pump(int milliseconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        App().ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
}

bool PumpUntil(const std::function<bool()>& done, int milliseconds = 2000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Pump(10);
    }
    return true;
}

// The real mouse: a left click at a point of a window's client area.
void MouseClick(HWND window, POINT at) {
    ClientToScreen(window, &at);
    SetCursorPos(at.x, at.y);
    INPUT inputs[2]{};
    for (INPUT& input : inputs) input.type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
    Pump(80);
}

// A key pressed in a control, through the form's message loop (the dialog keys included).
void PressKey(HWND window, WPARAM key) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
    Pump(40);
}

COLORREF PixelOf(HWND window, int x, int y) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    HDC dc = GetDC(window);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return pixel;
}

class ViewForm : public ::testing::Test {
protected:
    void SetUp() override {
        form_.SetCaption("Views");
        form_.SetBounds({40, 40, 560, 380});
        SetCursorPos(0, 0);  // away from the form: no control starts hot
    }
    void TearDown() override { form_.Hide(); }
    void Show() {
        form_.Show();
        Pump(100);
    }

    ui::Form form_{App(), "TfmViewsTest"};
};

// --- slider --------------------------------------------------------------------------------------

TEST_F(ViewForm, SliderHoldsThirtyTwoBitRangesAndReportsOnlyTheUsersMoves) {
    ui::TrackBar bar(&form_, "trMem");
    bar.SetBounds({10, 10, 300, 40});
    bar.SetRange(0, 2'147'483'647);
    bar.SetPageSize(10000);
    bar.SetFrequency(10000);
    bar.SetLineSize(0);
    int changes = 0;
    bar.OnChange = [&] { ++changes; };
    Show();
    HWND window = Hwnd(bar);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_EQ(style & (TBS_TOP | TBS_BOTH | TBS_NOTICKS | TBS_VERT), 0);  // horizontal, ticks below
    EXPECT_EQ(SendMessageW(window, TBM_GETRANGEMAX, 0, 0), 2'147'483'647);

    bar.SetPosition(2'000'000'000);
    Pump();
    EXPECT_EQ(SendMessageW(window, TBM_GETPOS, 0, 0), 2'000'000'000);
    EXPECT_EQ(changes, 0);

    PressKey(window, VK_NEXT);  // a page on
    EXPECT_EQ(bar.Position(), 2'000'010'000);
    EXPECT_EQ(changes, 1);
    PressKey(window, VK_RIGHT);  // line step 0: no move, no event
    EXPECT_EQ(changes, 1);
    PressKey(window, VK_END);
    EXPECT_EQ(bar.Position(), 2'147'483'647);
    EXPECT_EQ(changes, 2);

    // The program's range change keeps the position within it, silently.
    bar.SetMax(100'000);
    Pump();
    EXPECT_EQ(SendMessageW(window, TBM_GETRANGEMAX, 0, 0), 100'000);
    EXPECT_EQ(SendMessageW(window, TBM_GETPOS, 0, 0), 100'000);
    EXPECT_EQ(SendMessageW(window, TBM_GETNUMTICS, 0, 0), 11);  // every 10000, ends included
    EXPECT_EQ(changes, 2);
}

TEST_F(ViewForm, SliderTicksStayFewWhateverTheRangeAndAnEmptyRangeWorks) {
    ui::TrackBar dense(&form_, "trDense");  // the default frequency of 1 over billions
    dense.SetBounds({10, 10, 300, 40});
    dense.SetMax(2'147'483'647);
    ui::TrackBar disk(&form_, "trMg");
    disk.SetBounds({10, 60, 300, 40});
    disk.SetFrequency(0);
    disk.SetRange(0, 0);
    int changes = 0;
    disk.OnChange = [&] { ++changes; };
    Show();
    EXPECT_LE(SendMessageW(Hwnd(dense), TBM_GETNUMTICS, 0, 0), 300);
    HWND window = Hwnd(disk);
    EXPECT_EQ(SendMessageW(window, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessageW(window, TBM_GETRANGEMAX, 0, 0), 0);
    EXPECT_EQ(SendMessageW(window, TBM_GETNUMTICS, 0, 0), 2);  // the ends only
    PressKey(window, VK_NEXT);
    PressKey(window, VK_END);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(disk.Position(), 0);

    disk.SetMax(953'869);  // a drive's megabytes
    disk.SetPageSize(10000);
    disk.SetPosition(1'000'000);
    Pump();
    EXPECT_EQ(SendMessageW(window, TBM_GETPOS, 0, 0), 953'869);
    EXPECT_EQ(changes, 0);

    // A click beside the thumb pages towards the click.
    RECT channel{};
    SendMessageW(window, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    MouseClick(window, POINT{channel.left + 3, (channel.top + channel.bottom) / 2});
    EXPECT_TRUE(PumpUntil([&] { return changes == 1; })) << changes;
    EXPECT_EQ(disk.Position(), 943'869);
    EXPECT_EQ(SendMessageW(window, TBM_GETPOS, 0, 0), disk.Position());
}

// --- pages ---------------------------------------------------------------------------------------

TEST_F(ViewForm, PagesShowTheActiveSheetsControlsAboveTheTabs) {
    ui::PageControl pages(&form_, "PageControl1");
    pages.SetBounds({8, 8, 400, 250});
    ui::TabSheet memory(&pages, "TabSheet2");
    memory.SetCaption("Память");
    ui::TabSheet disks(&pages, "TabSheet3");
    disks.SetCaption("Диски");
    ui::GroupBox group(&memory, "GroupBox3");
    group.SetCaption("Установка порога срабатывания");
    group.SetBounds({4, 4, 380, 150});
    ui::Button first(&group, "btnFirst");
    first.SetBounds({10, 20, 80, 24});
    ui::Button second(&group, "btnSecond");
    second.SetBounds({100, 20, 80, 24});
    ui::Button hidden(&disks, "btnHidden");
    hidden.SetBounds({0, 0, 80, 24});
    int changes = 0;
    pages.OnChange = [&] { ++changes; };
    pages.SetActivePage(&disks);  // the window first opens on the second page
    Show();
    HWND tabs = Hwnd(pages);

    EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    wchar_t caption[32] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = 32;
    SendMessageW(tabs, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(caption, L"Память");
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(IsWindowVisible(Hwnd(hidden)));
    EXPECT_FALSE(IsWindowVisible(Hwnd(first)));

    // A sheet's origin is the display rectangle's: a control at (0, 0) of it sits there.
    RECT display{};
    GetClientRect(tabs, &display);
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    MapWindowPoints(tabs, Hwnd(form_), reinterpret_cast<POINT*>(&display), 2);
    RECT placed{};
    GetWindowRect(Hwnd(hidden), &placed);
    MapWindowPoints(nullptr, Hwnd(form_), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_LE(std::abs(placed.left - display.left), 1) << placed.left << " " << display.left;
    EXPECT_LE(std::abs(placed.top - display.top), 1) << placed.top << " " << display.top;

    // A page's controls live in its sheet's window (a group's in the group's), the tabs' sibling
    // laid over the page area: whatever the stacking order, the page area is the sheet's.
    HWND sheet = Hwnd(disks);
    EXPECT_EQ(GetParent(Hwnd(hidden)), sheet);
    EXPECT_EQ(GetParent(sheet), Hwnd(form_));
    EXPECT_EQ(GetParent(Hwnd(first)), Hwnd(group));
    EXPECT_EQ(GetParent(Hwnd(group)), Hwnd(memory));
    EXPECT_TRUE(GetWindowLongW(sheet, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    EXPECT_FALSE(IsWindowVisible(Hwnd(memory)));
    RECT area{};
    GetWindowRect(sheet, &area);
    MapWindowPoints(nullptr, Hwnd(form_), reinterpret_cast<POINT*>(&area), 2);
    EXPECT_TRUE(EqualRect(&area, &display)) << area.left << "," << area.top << " " << area.right << "," << area.bottom;
    SetWindowPos(tabs, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    POINT inside{(display.left + display.right) / 2, (display.top + display.bottom) / 2};
    ClientToScreen(Hwnd(form_), &inside);
    EXPECT_EQ(WindowFromPoint(inside), sheet);

    // The user picks the first tab: its controls show and OnChange runs once.
    RECT tab{};
    SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    MouseClick(tabs, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return changes == 1; })) << changes;
    EXPECT_EQ(pages.ActivePage(), &memory);
    EXPECT_TRUE(IsWindowVisible(Hwnd(first)));
    EXPECT_FALSE(IsWindowVisible(Hwnd(hidden)));

    // Tab moves between the active page's controls, past the hidden page's.
    SetFocus(Hwnd(first));
    PressKey(Hwnd(first), VK_TAB);
    EXPECT_EQ(GetFocus(), Hwnd(second));
    PressKey(Hwnd(second), VK_TAB);
    EXPECT_NE(GetFocus(), Hwnd(hidden));

    // The program's choice is silent.
    pages.SetActivePageIndex(1);
    Pump();
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(changes, 1);
}

// --- list view -----------------------------------------------------------------------------------

std::wstring CellText(HWND list, int row, int column) {
    wchar_t text[64] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

int NativeSelection(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

TEST_F(ViewForm, ReportListShowsRowsAndReportsOnlyTheUsersSelection) {
    ui::ListView view(&form_, "lvHotkeys");
    view.SetBounds({8, 8, 540, 200});
    view.SetColumns({{"Описание", 130}, {"Действие", 200}, {"Коммандная строка", 130}, {"Клавиша", 60}, {"Вкл/Выкл", 70}});
    for (const char* description : {"Громкость", "Блокнот", "Калькулятор"})
        view.AddItem({description, {"Запустить программу", "calc.exe", "Ctrl+Alt+N", "Да"}});
    std::vector<std::string> log;
    view.OnSelectItem = [&](int index, bool selected) {
        log.push_back((selected ? "select " : "unselect ") + std::to_string(index));
    };
    view.OnClick = [&] { log.push_back("click"); };
    view.OnDblClick = [&] { log.push_back("dblclick"); };
    Show();
    HWND list = Hwnd(view);

    const LONG style = GetWindowLongW(list, GWL_STYLE);
    EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_TRUE((style & LVS_SINGLESEL) && (style & LVS_SHOWSELALWAYS) && (style & LVS_NOSORTHEADER));
    EXPECT_FALSE(style & LVS_EDITLABELS);
    EXPECT_TRUE(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 200);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(CellText(list, 1, 0), L"Блокнот");
    EXPECT_EQ(CellText(list, 1, 3), L"Ctrl+Alt+N");

    // The program selects and sorts: the native list follows, silently, the row keeps its mark.
    view.SetItemIndex(0);
    view.SortBy([](const ui::ListItem& a, const ui::ListItem& b) { return lstrcmpA(a.caption.c_str(), b.caption.c_str()); });
    Pump();
    EXPECT_EQ(CellText(list, 0, 0), L"Блокнот");
    EXPECT_EQ(NativeSelection(list), 1);
    EXPECT_EQ(view.Selected()->caption, "Громкость");
    EXPECT_TRUE(log.empty());

    // The user's click on another row; then the keyboard, which is no click.
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
    MouseClick(list, POINT{row.left + 200, (row.top + row.bottom) / 2});  // in a later column: whole row
    ASSERT_TRUE(PumpUntil([&] { return !log.empty() && log.back() == "click"; })) << log.size();
    EXPECT_EQ(log, (std::vector<std::string>{"unselect 1", "select 2", "click"}));
    EXPECT_EQ(view.ItemIndex(), 2);
    log.clear();
    PressKey(list, VK_UP);
    EXPECT_EQ(log, (std::vector<std::string>{"unselect 2", "select 1"}));
    EXPECT_EQ(view.ItemIndex(), 1);

    // A click on a header sorts nothing and raises nothing.
    log.clear();
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    RECT headerItem{};
    SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&headerItem));
    MouseClick(header, POINT{(headerItem.left + headerItem.right) / 2, (headerItem.top + headerItem.bottom) / 2});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(CellText(list, 0, 0), L"Блокнот");
    EXPECT_EQ(CellText(list, 2, 0), L"Калькулятор");
}

// The real mouse moved onto a point of a window's client area.
void MouseMove(HWND window, POINT at) {
    ClientToScreen(window, &at);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(INPUT));
    Pump(40);
}

// The text of a tooltip of this program that is on screen, or nothing.
std::wstring ShownTooltipText() {
    std::wstring shown;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 || !IsWindowVisible(window)) return TRUE;
            wchar_t text[256] = {};
            TOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            tool.lpszText = text;
            if (SendMessageW(window, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) && text[0])
                *reinterpret_cast<std::wstring*>(found) = text;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

TEST_F(ViewForm, ReportListShowsTheWholeTextOfACutCellInATooltip) {
    ui::ListView view(&form_, "lvTips");
    view.SetBounds({8, 8, 300, 120});
    view.SetColumns({{"Описание", 130}, {"Клавиша", 60}, {"Вкл/Выкл", 70}});
    view.AddItem({"Блокнот", {"Ctrl+Alt+Shift+F12", "Да"}});
    view.AddItem({"Калькулятор", {"F2", "Нет"}});
    view.SetCellTips(true);
    Show();
    HWND list = Hwnd(view);
    const auto cellCentre = [&](int row, int column) {
        RECT cell{};
        cell.top = column;
        cell.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    };

    // "Ctrl+Alt+Shift+F12" does not fit its 60 pixels: resting on it shows it whole.
    MouseMove(list, cellCentre(0, 1));
    EXPECT_TRUE(PumpUntil([] { return ShownTooltipText() == L"Ctrl+Alt+Shift+F12"; }, 3000))
        << platform::win32::Narrow(ShownTooltipText());
    // A cell whose text fits shows no tip.
    MouseMove(list, cellCentre(1, 1));
    PumpUntil([] { return false; }, 1500);
    EXPECT_EQ(ShownTooltipText(), L"");
    // Nor does a cut cell once the list no longer asks for tips.
    view.SetCellTips(false);
    MouseMove(list, cellCentre(0, 1));
    PumpUntil([] { return false; }, 1500);
    EXPECT_EQ(ShownTooltipText(), L"");
    SetCursorPos(0, 0);
}

// --- owner-drawn multi-column list ---------------------------------------------------------------

// In a group box, as the main window's drive list: the group's window measures and draws it.
TEST_F(ViewForm, DrawListMeasuresAtCreationDrawsOnlyVisibleCellsAndScrollsSideways) {
    ui::GroupBox group(&form_, "GroupBox2");
    group.SetBounds({4, 4, 346, 80});
    ui::DrawListBox icons(&group, "IconBox");
    icons.SetBounds({8, 16, 330, 55});  // eight 38-pixel cells in a row, as the slot editor's
    icons.SetItemHeight(38);
    icons.SetColumnWidth(38);
    for (int i = 0; i < 20; ++i) icons.Add(std::to_string(i));
    std::vector<int> drawn;
    icons.OnDrawItem = [&](ui::Canvas& canvas, int index, ui::Box box, ui::ItemDrawState state) {
        drawn.push_back(index);
        canvas.SetBrush(state.selected ? ui::colors::Highlight : ui::Color::Rgb(0, 128, 0));
        canvas.FillRect(box);
    };
    int clicks = 0;
    icons.OnClick = [&] { ++clicks; };
    Show();
    HWND list = Hwnd(icons);
    ASSERT_EQ(GetParent(list), Hwnd(group));

    const LONG style = GetWindowLongW(list, GWL_STYLE);
    EXPECT_TRUE((style & LBS_OWNERDRAWFIXED) && (style & LBS_MULTICOLUMN) && (style & WS_HSCROLL));
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 38);  // answered while it was created
    ASSERT_TRUE(PumpUntil([&] { return !drawn.empty(); }));
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 19), 0) << "an item out of sight was drawn";
    EXPECT_EQ(PixelOf(list, 10, 10), RGB(0, 128, 0));

    icons.SetItemIndex(1);  // the program's: silent
    Pump();
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(PixelOf(list, 38 + 10, 10), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(clicks, 0);

    PressKey(list, VK_RIGHT);  // the next column
    EXPECT_EQ(icons.ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);

    drawn.clear();
    SendMessageW(list, WM_HSCROLL, SB_PAGEDOWN, 0);
    SendMessageW(list, WM_HSCROLL, SB_PAGEDOWN, 0);
    UpdateWindow(list);
    Pump();
    EXPECT_GT(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 8);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 19), 1);
    EXPECT_EQ(clicks, 1);
}

// --- native lists updated by row -----------------------------------------------------------------

// Counts the messages that change a list's rows, as they reach the native controls of this thread.
class RowMessages {
public:
    RowMessages() {
        counts_ = &counts;
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, Count, nullptr, GetCurrentThreadId());
    }
    ~RowMessages() {
        UnhookWindowsHookEx(hook_);
        counts_ = nullptr;
    }
    RowMessages(const RowMessages&) = delete;
    RowMessages& operator=(const RowMessages&) = delete;
    int Of(UINT message) { return counts[message]; }
    int Total() {
        int total = 0;
        for (const auto& [message, count] : counts) total += count;
        return total;
    }
    void Clear() { counts.clear(); }
    std::map<UINT, int> counts;

private:
    static LRESULT CALLBACK Count(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        static const UINT kRowMessages[] = {LB_RESETCONTENT, LB_ADDSTRING,     LB_INSERTSTRING,  LB_DELETESTRING,
                                            LVM_DELETEALLITEMS, LVM_INSERTITEMW, LVM_SETITEMTEXTW, LVM_DELETEITEM};
        if (code == HC_ACTION && counts_ && std::count(std::begin(kRowMessages), std::end(kRowMessages), sent->message))
            ++(*counts_)[sent->message];
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline std::map<UINT, int>* counts_ = nullptr;
    HHOOK hook_;
};

std::wstring LineText(HWND list, int line) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(line), 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text.data()));
    return text;
}

// A list filled anew costs one reset and one add per row, a row changed one row's edit; the
// native rows always read as the model's.
// Counts the pixels of one colour in a band of a window's client area, as painted now.
int CountPixels(HWND window, RECT band, COLORREF color) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    HDC dc = GetDC(window);
    int count = 0;
    for (LONG y = band.top; y < band.bottom; ++y)
        for (LONG x = band.left; x < band.right; ++x) count += GetPixel(dc, x, y) == color;
    ReleaseDC(window, dc);
    return count;
}

// A list whose lines may have colours draws them itself: as tall and as readable as the system's
// own list of the same font, the coloured line in its colour, the others in the font's, and in
// high contrast the warning colour is the scheme's.
TEST_F(ViewForm, ColouredLinesDrawTheirColourAndTheWarningFollowsHighContrast) {
    ui::Font bold;
    bold.bold = true;
    ui::ListBox plain(&form_, "Plain");
    plain.SetBounds({8, 8, 152, 72});
    plain.SetFont(bold);
    ui::ListBox colored(&form_, "SrcList");
    colored.SetBounds({180, 8, 152, 72});
    colored.SetFont(bold);
    colored.SetColoredLines(true);
    for (ui::ListBox* list : {&plain, &colored}) {
        list->Add("C : 71397 Мб");
        list->Add("T : 35 Мб");
    }
    colored.SetItemColor(1, ui::colors::Warning);
    Show();
    HWND window = Hwnd(colored);
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & LBS_OWNERDRAWFIXED);
    EXPECT_EQ(SendMessageW(window, LB_GETITEMHEIGHT, 0, 0), SendMessageW(Hwnd(plain), LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(LineText(window, 1), L"T : 35 Мб");

    const COLORREF caution = RGB(0x9D, 0x5D, 0x00);
    EXPECT_EQ(ui::win32::WarningColorRef(), caution);
    const int height = static_cast<int>(SendMessageW(window, LB_GETITEMHEIGHT, 0, 0));
    RECT client{};
    GetClientRect(window, &client);
    const RECT first{0, 0, client.right, height}, second{0, height, client.right, 2 * height};
    EXPECT_EQ(CountPixels(window, first, caution), 0);
    EXPECT_GT(CountPixels(window, second, caution), 20);
    EXPECT_GT(CountPixels(window, first, GetSysColor(COLOR_WINDOWTEXT)), 20);
    // Back to none: drawn as the others.
    colored.SetItemColor(1, std::nullopt);
    EXPECT_EQ(CountPixels(window, second, caution), 0);

    // High contrast (which this Wine cannot switch on): the scheme's hyperlink colour.
    EXPECT_EQ(ui::win32::WarningColorRef(true), GetSysColor(COLOR_HOTLIGHT));
    EXPECT_EQ(ui::win32::WarningColorRef(false), caution);
}

TEST_F(ViewForm, NativeListsAreUpdatedByRow) {
    ui::ListBox lines(&form_, "ListBox1");
    lines.SetBounds({8, 8, 160, 150});
    ui::DrawListBox icons(&form_, "IconBox");
    icons.SetBounds({180, 8, 330, 55});
    ui::ListView view(&form_, "lvHotkeys");
    view.SetBounds({8, 170, 540, 180});
    view.SetColumns({{"Описание", 130}, {"Клавиша", 60}});
    Show();
    RowMessages sent;

    for (int i = 0; i < 1000; ++i) lines.Add("Задача " + std::to_string(i));
    EXPECT_EQ(sent.Of(LB_INSERTSTRING) + sent.Of(LB_ADDSTRING), 1000);
    EXPECT_EQ(sent.Total(), 1000);
    sent.Clear();
    lines.SetItem(500, "изменена");
    EXPECT_EQ(sent.Total(), 2) << "one line: out and in again";
    EXPECT_EQ(LineText(Hwnd(lines), 500), L"изменена");
    sent.Clear();
    lines.Clear();
    lines.Add("одна");
    EXPECT_EQ(sent.Of(LB_RESETCONTENT), 1);
    EXPECT_EQ(sent.Total(), 2);
    EXPECT_EQ(SendMessageW(Hwnd(lines), LB_GETCOUNT, 0, 0), 1);
    // Cleared and filled again in one update, as a window refills its list from a file: the
    // lines reach the native list at the end, and a refill changes only the line that differs.
    sent.Clear();
    lines.BeginUpdate();
    lines.Clear();
    for (int i = 0; i < 1000; ++i) lines.Add("Задача " + std::to_string(i));
    EXPECT_EQ(sent.Total(), 0);
    lines.EndUpdate();
    EXPECT_EQ(sent.Of(LB_RESETCONTENT), 1);
    EXPECT_EQ(sent.Total(), 1001);
    sent.Clear();
    lines.BeginUpdate();
    lines.Clear();
    for (int i = 0; i < 1000; ++i) lines.Add(i == 700 ? "Задача 700 изменена" : "Задача " + std::to_string(i));
    lines.EndUpdate();
    EXPECT_EQ(sent.Total(), 2) << "one line: out and in again";
    EXPECT_EQ(LineText(Hwnd(lines), 700), L"Задача 700 изменена");
    EXPECT_EQ(SendMessageW(Hwnd(lines), LB_GETCOUNT, 0, 0), 1000);

    sent.Clear();
    icons.BeginUpdate();
    icons.Clear();
    for (int i = 0; i < 1000; ++i) icons.Add(std::to_string(i));
    icons.EndUpdate();
    EXPECT_EQ(sent.Total(), 1000) << "a new file into the empty list: an add per icon";
    sent.Clear();
    icons.BeginUpdate();
    icons.Clear();
    for (int i = 0; i < 10; ++i) icons.Add("b" + std::to_string(i));
    icons.EndUpdate();
    EXPECT_EQ(sent.Of(LB_RESETCONTENT), 1);
    EXPECT_EQ(sent.Total(), 11);
    EXPECT_EQ(LineText(Hwnd(icons), 9), L"b9");

    sent.Clear();
    view.BeginUpdate();
    for (int i = 0; i < 1000; ++i) view.AddItem({"Строка " + std::to_string(i), {"Ctrl+" + std::to_string(i)}});
    view.EndUpdate();
    EXPECT_EQ(sent.Of(LVM_INSERTITEMW), 1000);
    EXPECT_EQ(sent.Of(LVM_SETITEMTEXTW), 1000);
    sent.Clear();
    // The whole list given again with one row changed, as a window refilling its list does.
    view.BeginUpdate();
    std::vector<ui::ListItem> rows = view.Items();
    rows[700].caption = "Строка 700, описание";
    view.Clear();
    for (ui::ListItem& row : rows) view.AddItem(std::move(row));
    view.EndUpdate();
    EXPECT_EQ(sent.Total(), 2) << "one row's two texts";
    EXPECT_EQ(CellText(Hwnd(view), 700, 0), L"Строка 700, описание");
    EXPECT_EQ(CellText(Hwnd(view), 700, 1), L"Ctrl+700");
    EXPECT_EQ(SendMessageW(Hwnd(view), LVM_GETITEMCOUNT, 0, 0), 1000);
    sent.Clear();
    view.DeleteItem(0);
    EXPECT_EQ(sent.Total(), 1);
    EXPECT_EQ(CellText(Hwnd(view), 0, 0), L"Строка 1");

    // A selected row moved from the top to the end (a re-sorted list): one delete, one insert,
    // the list scrolled to it and still shown.
    view.SetItemIndex(0);
    sent.Clear();
    view.BeginUpdate();
    rows = view.Items();
    ui::ListItem moved = rows.front();
    moved.caption = "Я, последняя";
    rows.erase(rows.begin());
    rows.push_back(moved);
    view.Clear();
    for (ui::ListItem& row : rows) view.AddItem(std::move(row));
    view.SetItemIndex(998);
    view.EndUpdate();
    EXPECT_EQ(sent.Of(LVM_DELETEITEM), 1);
    EXPECT_EQ(sent.Of(LVM_INSERTITEMW), 1);
    EXPECT_EQ(CellText(Hwnd(view), 0, 0), L"Строка 2");
    EXPECT_EQ(CellText(Hwnd(view), 998, 0), L"Я, последняя");
    EXPECT_EQ(CellText(Hwnd(view), 998, 1), L"Ctrl+1");
    EXPECT_EQ(NativeSelection(Hwnd(view)), 998);
    EXPECT_TRUE(IsWindowVisible(Hwnd(view)));
    RECT line{LVIR_BOUNDS};
    SendMessageW(Hwnd(view), LVM_GETITEMRECT, 998, reinterpret_cast<LPARAM>(&line));
    RECT client{};
    GetClientRect(Hwnd(view), &client);
    EXPECT_TRUE(line.top >= 0 && line.bottom <= client.bottom) << line.top << " " << client.bottom;
}

// --- screen readers ------------------------------------------------------------------------------

// What a screen reader gets for a window's client area: its name and role. The window answers
// WM_GETOBJECT; the proxy it marshals is read here in the process, as Wine's prefix has no type
// library to marshal IAccessible with.
std::pair<std::string, LONG> Accessible(HWND window) {
    if (SendMessageW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)) == 0) return {"(no answer)", 0};
    IAccessible* accessible = ui::win32::NewControlAccessible(window);
    if (!accessible) return {"(none)", 0};
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string text;
    if (accessible->get_accName(self, &name) == S_OK && name) text = platform::win32::Narrow(name);
    SysFreeString(name);
    VARIANT role{};
    accessible->get_accRole(self, &role);
    accessible->Release();
    return {text, role.vt == VT_I4 ? role.lVal : 0};
}

// The state the window's proxy gives for the window itself.
LONG AccessibleState(HWND window) {
    IAccessible* accessible = ui::win32::NewControlAccessible(window);
    if (!accessible) return 0;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT state{};
    const HRESULT result = accessible->get_accState(self, &state);
    accessible->Release();
    return result == S_OK && state.vt == VT_I4 ? state.lVal : 0;
}

// An item of a list, as a screen reader reads it from the list's proxy: name, role and state.
struct AccessibleItem {
    std::string name;
    LONG role = 0;
    LONG state = 0;
};

std::vector<AccessibleItem> AccessibleItems(HWND window) {
    std::vector<AccessibleItem> items;
    IAccessible* list = ui::win32::NewControlAccessible(window);
    if (!list) return items;
    LONG count = 0;
    list->get_accChildCount(&count);
    for (LONG id = 1; id <= count; ++id) {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = id;
        AccessibleItem item;
        BSTR name = nullptr;
        if (list->get_accName(child, &name) == S_OK && name) item.name = platform::win32::Narrow(name);
        SysFreeString(name);
        VARIANT value{};
        if (list->get_accRole(child, &value) == S_OK && value.vt == VT_I4) item.role = value.lVal;
        if (list->get_accState(child, &value) == S_OK && value.vt == VT_I4) item.state = value.lVal;
        items.push_back(item);
    }
    list->Release();
    return items;
}

std::string ModuleDirectory() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    return directory.substr(0, directory.find_last_of('\\'));
}

TEST_F(ViewForm, SelfDrawnControlsTellScreenReadersTheirNameAndRole) {
    ui::Image slot(&form_, "ProSpeedButton1");
    slot.SetBounds({8, 8, 32, 32});
    slot.SetHint("Блокнот");
    slot.OnClick = [] {};
    ui::SpeedButton tool(&form_, "ProSpeedButton2");
    tool.SetCaption("Добавить");
    tool.SetBounds({50, 8, 74, 25});
    ui::Label clock(&form_, "ProClockLabel1");
    clock.SetCaption("15.12.2026 16:30:00");
    clock.SetBounds({130, 8, 146, 16});
    monitors::TMyGauges gauge(&form_, "gaPhys");
    gauge.SetBounds({8, 50, 140, 16});
    gauge.SetProgress(45);
    gauge.SetText(" (123 Мб)");
    ui::Button ok(&form_, "ok");
    ok.SetCaption("OK");
    ok.SetBounds({8, 80, 75, 25});
    ui::Image empty(&form_, "ProSpeedButton3");
    empty.SetBounds({8, 120, 32, 32});
    empty.OnClick = [] {};
    bool chosen = false;
    empty.OnAccessibleFace = [&chosen] { return ui::Image::AccessibleFace{"Кнопка 3", chosen}; };
    Show();

    EXPECT_EQ(Accessible(Hwnd(slot)), std::make_pair(std::string("Блокнот"), LONG{ROLE_SYSTEM_PUSHBUTTON}));
    // A cell without a hint is named when asked, and may say it is the one chosen.
    EXPECT_EQ(Accessible(Hwnd(empty)), std::make_pair(std::string("Кнопка 3"), LONG{ROLE_SYSTEM_PUSHBUTTON}));
    EXPECT_FALSE(AccessibleState(Hwnd(empty)) & STATE_SYSTEM_CHECKED);
    chosen = true;
    EXPECT_TRUE(AccessibleState(Hwnd(empty)) & STATE_SYSTEM_CHECKED);
    EXPECT_TRUE(AccessibleState(Hwnd(empty)) & STATE_SYSTEM_FOCUSABLE) << "the rest is the system's";
    EXPECT_EQ(Accessible(Hwnd(tool)), std::make_pair(std::string("Добавить"), LONG{ROLE_SYSTEM_PUSHBUTTON}));
    EXPECT_EQ(Accessible(Hwnd(clock)), std::make_pair(std::string("15.12.2026 16:30:00"), LONG{ROLE_SYSTEM_STATICTEXT}));
    EXPECT_EQ(Accessible(Hwnd(gauge)), std::make_pair(std::string("45% (123 Мб)"), LONG{ROLE_SYSTEM_PROGRESSBAR}));
    gauge.SetProgress(60);
    EXPECT_EQ(Accessible(Hwnd(gauge)).first, "60% (123 Мб)") << "asked again, the name is today's";
    // A standard control keeps what the system gives it.
    EXPECT_EQ(SendMessageW(Hwnd(ok), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
}

// The icon list's cells: each named by the icon's number and the file, the selection a state.
TEST_F(ViewForm, IconCellsTellScreenReadersTheIconAndTheFileWithTheSelectionAsState) {
    platform::win32::Win32System system;
    launcher::TIconListBox icons(&form_, "IconBox", system.Get().icons, system.Get().files, system.Get().screen);
    icons.SetBounds({8, 8, 0, 0});
    icons.SetXIcons(8);
    Show();
    icons.SetFileName(ModuleDirectory() + "\\three_icons.exe");
    icons.SetItemIndex(1);
    SetFocus(Hwnd(icons));
    Pump();

    EXPECT_EQ(Accessible(Hwnd(icons)).second, LONG{ROLE_SYSTEM_LIST});
    const std::vector<AccessibleItem> cells = AccessibleItems(Hwnd(icons));
    ASSERT_EQ(cells.size(), 3u);
    const char* names[] = {"Значок 0 из three_icons.exe", "Значок 1 из three_icons.exe", "Значок 2 из three_icons.exe"};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].name, names[i]);
        EXPECT_EQ(cells[i].role, LONG{ROLE_SYSTEM_LISTITEM});
        EXPECT_TRUE(cells[i].state & STATE_SYSTEM_SELECTABLE);
        EXPECT_EQ((cells[i].state & STATE_SYSTEM_SELECTED) != 0, i == 1);
        EXPECT_EQ((cells[i].state & STATE_SYSTEM_FOCUSED) != 0, i == 1);
        EXPECT_FALSE(cells[i].state & STATE_SYSTEM_OFFSCREEN) << "all three are in view";
    }
    // The user picks another cell: the state follows, the names stay.
    icons.SelectLine(2);
    const std::vector<AccessibleItem> after = AccessibleItems(Hwnd(icons));
    ASSERT_EQ(after.size(), 3u);
    EXPECT_FALSE(after[1].state & STATE_SYSTEM_SELECTED);
    EXPECT_TRUE(after[2].state & STATE_SYSTEM_SELECTED);
    EXPECT_EQ(after[2].name, names[2]);
    // A file without icons: no cells.
    icons.SetFileName(ModuleDirectory() + "\\missing.exe");
    EXPECT_TRUE(AccessibleItems(Hwnd(icons)).empty());
}

// --- picture cells -------------------------------------------------------------------------------

TEST_F(ViewForm, PictureCellsStretchTheirBitmapAndLeaveOutTheTransparentColour) {
    ui::Image tick(&form_, "ProSpeedButton1");
    tick.SetBounds({10, 10, 32, 32});
    tick.SetBitmap("galka", ui::colors::White);  // resource names ignore case
    ui::Image clear(&form_, "ProSpeedButton2");
    clear.SetBounds({50, 10, 32, 32});
    clear.SetBitmap("CLEAR", ui::colors::Silver);
    ui::Image none(&form_, "ProSpeedButton3");
    none.SetBounds({90, 10, 32, 32});
    Show();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    ASSERT_NE(face, RGB(192, 192, 192)) << "the light grey would not show through";

    // The bitmap is 16 x 16 in a 32 x 32 cell: bitmap pixel (x, y) covers (2x, 2y) to (2x+1, 2y+1).
    struct Case {
        const char* what;
        ui::Image* cell;
        int x, y;
        COLORREF expected;
    };
    const Case cases[] = {
        {"the tick's corner", &tick, 6, 11, RGB(0, 0, 0)},
        {"the tick's long arm", &tick, 10, 7, RGB(0, 0, 0)},
        {"white, left out", &tick, 0, 0, face},
        {"white beside the tick", &tick, 14, 14, face},
        {"light grey, left out", &clear, 8, 8, face},
        {"no bitmap", &none, 8, 8, face},
    };
    for (const Case& c : cases) {
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, 1}})
            EXPECT_EQ(PixelOf(Hwnd(*c.cell), 2 * c.x + dx, 2 * c.y + dy), c.expected) << c.what;
    }

    tick.SetBitmap("CLEAR", ui::colors::Silver);  // the reset empties the cell
    Pump();
    EXPECT_EQ(PixelOf(Hwnd(tick), 12, 22), face);
}

// --- tool-bar buttons and separators -------------------------------------------------------------

TEST_F(ViewForm, SpeedButtonClicksOncePerPressAndReleaseOnItAndLooksPressedWhileDown) {
    ui::SpeedButton add(&form_, "ProSpeedButton2");
    add.SetCaption("Добавить");
    add.SetBounds({10, 10, 80, 25});
    int clicks = 0;
    add.OnClick = [&] { ++clicks; };
    Show();
    HWND button = Hwnd(add);
    const LPARAM inside = MAKELPARAM(20, 10);
    const LPARAM outside = MAKELPARAM(200, 10);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);

    EXPECT_EQ(PixelOf(button, 0, 0), face);  // flat: no frame at rest
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    EXPECT_EQ(PixelOf(button, 0, 0), GetSysColor(COLOR_BTNSHADOW));  // sunken while held
    SendMessageW(button, WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(GetFocus(), button);

    // Pressed on it, released elsewhere: no click.
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, outside);
    EXPECT_EQ(PixelOf(button, 0, 0), face);  // it pops up when the mouse leaves while held
    SendMessageW(button, WM_LBUTTONUP, 0, outside);
    EXPECT_EQ(clicks, 1);

    // Two quick clicks are two clicks.
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageW(button, WM_LBUTTONUP, 0, inside);
    SendMessageW(button, WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
    SendMessageW(button, WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(clicks, 3);

    add.SetEnabled(false);
    Pump();
    EXPECT_FALSE(IsWindowEnabled(button));
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageW(button, WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ViewForm, BevelDrawsAnEtchedLineAcrossItsMiddle) {
    ui::Bevel across(&form_, "Bevel1");
    across.SetBounds({10, 10, 200, 10});
    ui::Bevel down(&form_, "Bevel2");
    down.SetBounds({220, 10, 10, 100});
    down.SetShape(ui::BevelShape::VerticalLine);
    Show();
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(PixelOf(Hwnd(across), 100, 4), shadow);
    EXPECT_EQ(PixelOf(Hwnd(across), 100, 5), light);
    EXPECT_EQ(PixelOf(Hwnd(across), 100, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelOf(Hwnd(down), 4, 50), shadow);
    EXPECT_EQ(PixelOf(Hwnd(down), 5, 50), light);
}

}  // namespace
