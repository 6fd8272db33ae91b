// The program's windows for users of a high-contrast theme and of the keyboard, under the real
// API: the self-drawn controls (the gauges, the About window's labels, the slot editor's marks)
// drawn in a high-contrast scheme set with SetSysColors, read back pixel by pixel from the
// screen and drawn again when the theme is switched off; the About window's mail links reached
// and used with real keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "launcher/btn_opt_form.h"
#include "monitors/my_gauges.h"
#include "platform/win32/win32_system.h"
#include "shell/about_form.h"
#include "support/fake_shell.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "wine/support/real_input.h"
#include "wine/support/win32_app.h"

namespace {

ui::Application& App() { return testing_support::Win32Application(); }

using testing_support::Hwnd;
using testing_support::PumpUntil;

void Pump(int milliseconds = 150) { PumpUntil([] { return false; }, milliseconds); }

// Wine keeps high contrast off whatever it is asked (SPI_SETHIGHCONTRAST fails with 1439): the
// test answers SPI_GETHIGHCONTRAST itself, in this program's import of SystemParametersInfoW,
// so the program's own question goes the way it goes on Windows.
class HighContrastSetting {
public:
    using Function = BOOL(WINAPI*)(UINT, UINT, void*, UINT);

    HighContrastSetting() {
        real_ = reinterpret_cast<Function>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoW")));
        slot_ = ImportSlot(real_);
    }
    ~HighContrastSetting() { Set(false); }
    HighContrastSetting(const HighContrastSetting&) = delete;
    HighContrastSetting& operator=(const HighContrastSetting&) = delete;

    bool Found() const { return slot_ != nullptr; }
    void Set(bool on) {
        if (!slot_) return;
        DWORD old = 0;
        VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &old);
        *slot_ = on ? &Answer : real_;
        VirtualProtect(slot_, sizeof *slot_, old, &old);
    }

private:
    static BOOL WINAPI Answer(UINT action, UINT parameter, void* data, UINT flags) {
        if (action != SPI_GETHIGHCONTRAST || !data) return real_(action, parameter, data, flags);
        auto* setting = static_cast<HIGHCONTRASTW*>(data);
        setting->dwFlags = HCF_HIGHCONTRASTON | HCF_AVAILABLE;
        setting->lpszDefaultScheme = nullptr;
        return TRUE;
    }

    // The import address table's entry that holds the function, in this program.
    static Function* ImportSlot(Function function) {
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); module->Name;
             ++module) {
            for (auto* thunk = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk); thunk->u1.Function; ++thunk)
                if (thunk->u1.Function == reinterpret_cast<ULONG_PTR>(function))
                    return reinterpret_cast<Function*>(&thunk->u1.Function);
        }
        return nullptr;
    }

    static inline Function real_ = nullptr;
    Function* slot_ = nullptr;
};

// A high-contrast scheme as Windows' "High Contrast Black" has it; the old colours come back at
// the end. SetSysColors reaches this process a moment later under Wine.
class ContrastScheme {
public:
    ContrastScheme() {
        for (std::size_t i = 0; i < std::size(kElements); ++i) old_[i] = GetSysColor(kElements[i]);
        Apply(kColours);
    }
    ~ContrastScheme() { Apply(old_); }
    ContrastScheme(const ContrastScheme&) = delete;
    ContrastScheme& operator=(const ContrastScheme&) = delete;

    static constexpr COLORREF kBlack = RGB(0, 0, 0);
    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    static constexpr COLORREF kHighlight = RGB(26, 235, 255);
    static constexpr COLORREF kHotLight = RGB(255, 255, 0);

private:
    static constexpr int kElements[] = {COLOR_WINDOW,    COLOR_WINDOWTEXT,    COLOR_BTNFACE,  COLOR_BTNTEXT,
                                        COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_HOTLIGHT, COLOR_WINDOWFRAME};
    static constexpr COLORREF kColours[] = {kBlack, kWhite, kBlack, kWhite, kHighlight, kBlack, kHotLight, kWhite};

    static void Apply(const COLORREF (&colours)[std::size(kElements)]) {
        SetSysColors(static_cast<int>(std::size(kElements)), kElements, colours);
        PumpUntil([&] { return GetSysColor(COLOR_HIGHLIGHT) == colours[4] && GetSysColor(COLOR_BTNFACE) == colours[2]; });
    }

    COLORREF old_[std::size(kElements)] = {};
};

// What a window shows on the screen now, without asking it to paint.
class Shot {
public:
    explicit Shot(HWND window) {
        RECT box{};
        GetWindowRect(window, &box);
        width_ = box.right - box.left;
        height_ = box.bottom - box.top;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width_, height_, screen, box.left, box.top, SRCCOPY);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        pixels_.assign(pixels, pixels + width_ * height_);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }

    COLORREF At(int x, int y) const {
        const std::uint32_t p = pixels_[static_cast<std::size_t>(y * width_ + x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    std::set<COLORREF> Colours() const {
        std::set<COLORREF> colours;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) colours.insert(At(x, y));
        return colours;
    }
    bool Has(COLORREF colour) const { return Colours().count(colour) != 0; }

    // Kept beside the end-to-end tests' screenshots, as a bitmap file.
    void Save(const std::string& name) const {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string directory(path);
        directory = directory.substr(0, directory.find_last_of('\\')) + "\\..\\..\\artifacts";
        CreateDirectoryA(directory.c_str(), nullptr);
        FILE* file = std::fopen((directory + "\\" + name + ".bmp").c_str(), "wb");
        if (!file) return;
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = width_;
        header.biHeight = -height_;
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
        const DWORD bytes = static_cast<DWORD>(pixels_.size() * 4);
        BITMAPFILEHEADER fileHeader{};
        fileHeader.bfType = 0x4D42;
        fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
        fileHeader.bfSize = fileHeader.bfOffBits + bytes;
        std::fwrite(&fileHeader, sizeof fileHeader, 1, file);
        std::fwrite(&header, sizeof header, 1, file);
        std::fwrite(pixels_.data(), 1, bytes, file);
        std::fclose(file);
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// A control as it shows with its window in front (the windows of the test overlap).
Shot InFront(ui::Form& window, ui::Control& control) {
    SetForegroundWindow(Hwnd(window));
    Pump(100);
    return Shot(Hwnd(control));
}

std::string Hex(COLORREF colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

std::string Listed(const std::set<COLORREF>& colours) {
    std::string text;
    for (COLORREF colour : colours) text += Hex(colour) + " ";
    return text;
}

constexpr COLORREF kPureBlue = RGB(0, 0, 255);
constexpr COLORREF kShadowGray = RGB(128, 128, 128);

// The memory gauge and its label, the About window's lettering and links, and the slot
// editor's chosen mark: in a high-contrast scheme each shows the scheme's colours and none of
// its own; switched off, the gauge is blue again without anyone asking it to repaint.
TEST(HighContrast, SelfDrawnControlsTakeTheSchemesColoursAndFollowTheSwitch) {
    HighContrastSetting setting;
    ASSERT_TRUE(setting.Found()) << "the program imports SystemParametersInfoW";

    ui::Form form(App(), "TfmContrastTest");
    form.SetCaption("Контраст");
    // Apart from the centred windows and Wine's tray window: nothing but the program repaints it.
    form.SetBounds({40, 120, 200, 80});
    ui::Label label(&form, "Label1");
    label.SetCaption("Физическая");
    label.SetBounds({8, 8, 152, 13});
    monitors::TMyGauges gauge(&form, "gaPhys");
    gauge.SetBounds({8, 24, 152, 14});
    gauge.SetFont({.bold = true});
    gauge.SetForeColor(ui::colors::Blue);
    gauge.SetMaxValue(1000);
    gauge.SetProgress(500);
    gauge.SetText(" (123 Мб)");
    gauge.SetLabelledBy(&label);
    form.Show();
    testing_support::FakeShell shell;
    shell::TfmAbout about(App(), nullptr, {shell});
    about.Show();
    platform::win32::Win32System system;
    const platform::System& s = system.Get();
    launcher::TfmBtnOpt editor(App(), nullptr, {s.files, s.icons, s.screen, [] { return nullptr; }, {}});
    editor.Show();
    editor.ProSpeedButton[0]->Click();  // the chosen cell shows the tick
    Pump();
    ASSERT_TRUE(InFront(form, gauge).Has(kPureBlue)) << "the gauge's own blue, before";
    ASSERT_TRUE(InFront(about, about.ArtLabel1).Has(kPureBlue));
    InFront(form, form);

    setting.Set(true);
    {
        ContrastScheme scheme;  // the colours' change reaches the windows as WM_SYSCOLORCHANGE
        Pump();
        // Read before any window is brought forward: the form has repainted on its own.
        const Shot bar(Hwnd(gauge));
        for (ui::Form* window : {&form, static_cast<ui::Form*>(&about), static_cast<ui::Form*>(&editor)})
            InFront(*window, *window).Save(std::string("high-contrast-") + window->Name());
        const std::set<COLORREF> allowed{ContrastScheme::kBlack, ContrastScheme::kWhite, ContrastScheme::kHighlight};
        for (COLORREF colour : bar.Colours()) EXPECT_TRUE(allowed.count(colour)) << "gauge: " << Hex(colour);
        EXPECT_EQ(bar.At(0, 0), ContrastScheme::kWhite) << "the frame in the text colour";
        EXPECT_EQ(bar.At(2, 2), ContrastScheme::kHighlight) << "the filled half";
        RECT client{};
        GetClientRect(Hwnd(gauge), &client);
        EXPECT_EQ(bar.At(client.right - 3, 2), ContrastScheme::kBlack) << "the empty half, the window's colour";
        // The text shows on both halves: in the window's text colour on the empty one, in the
        // selection's text colour (black) on the filled one.
        int textOnEmpty = 0, textOnFilled = 0;
        for (int y = 2; y < client.bottom - 2; ++y) {
            for (int x = 2; x < client.right - 2; ++x) {
                const bool filledHalf = x < client.right / 2 - 2;
                const bool emptyHalf = x > client.right / 2 + 2;
                if (emptyHalf && bar.At(x, y) == ContrastScheme::kWhite) ++textOnEmpty;
                if (filledHalf && bar.At(x, y) == ContrastScheme::kBlack) ++textOnFilled;
            }
        }
        EXPECT_GT(textOnEmpty, 10);
        EXPECT_GT(textOnFilled, 10);

        const Shot caption = InFront(form, label);
        EXPECT_TRUE(caption.Has(ContrastScheme::kWhite)) << Listed(caption.Colours());

        const Shot lettering = InFront(about, about.ArtLabel1);
        EXPECT_FALSE(lettering.Has(kPureBlue)) << Listed(lettering.Colours());
        EXPECT_FALSE(lettering.Has(kShadowGray)) << "no shadow in its own grey";
        EXPECT_TRUE(lettering.Has(ContrastScheme::kWhite));
        for (ui::Label* link : {&about.URLLabel1, &about.URLLabel2}) {
            const Shot shown = InFront(about, *link);
            EXPECT_TRUE(shown.Has(ContrastScheme::kHotLight)) << Listed(shown.Colours());
            EXPECT_FALSE(shown.Has(kPureBlue));
        }

        const Shot mark = InFront(editor, *editor.ProSpeedButton[0]);
        EXPECT_TRUE(mark.Has(ContrastScheme::kWhite)) << "the tick in the text colour: " << Listed(mark.Colours());
        for (COLORREF colour : mark.Colours())
            EXPECT_TRUE(colour == ContrastScheme::kWhite || colour == ContrastScheme::kBlack) << "mark: " << Hex(colour);

        // The theme is switched off (the scheme's colours stay for a moment, as on Windows):
        // WM_SETTINGCHANGE alone brings the gauge's own colours back.
        InFront(form, form);
        setting.Set(false);
        for (auto* window : {&form, static_cast<ui::Form*>(&about), static_cast<ui::Form*>(&editor)})
            SendMessageW(Hwnd(*window), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
        Pump();
        const Shot after(Hwnd(gauge));
        EXPECT_TRUE(after.Has(kPureBlue)) << Listed(after.Colours());
    }
    editor.Hide();
    about.Hide();
    form.Hide();
}

// The mail addresses are links a keyboard user reaches: the window opens on OK, Tab goes to
// each address, Enter there opens it and leaves the window up, and Enter on OK closes it.
TEST(AboutWindow, TheMailLinksAreTabStopsThatEnterOpens) {
    testing_support::FakeShell shell;
    shell::TfmAbout about(App(), nullptr, {shell});
    about.Show();
    Pump();
    ASSERT_EQ(GetFocus(), Hwnd(about.CorelButton1)) << "the window opens on OK";
    testing_support::PressRealKey(VK_TAB);
    EXPECT_EQ(GetFocus(), Hwnd(about.URLLabel1));
    testing_support::PressRealKey(VK_RETURN);
    testing_support::PressRealKey(VK_TAB);
    EXPECT_EQ(GetFocus(), Hwnd(about.URLLabel2));
    testing_support::PressRealKey(VK_SPACE);  // a link is not a button: Space does nothing
    testing_support::PressRealKey(VK_RETURN);
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"mailto:author@dalvoren.example", "mailto:support@dalvoren.example"}));
    EXPECT_TRUE(IsWindowVisible(Hwnd(about)));
    // The focused link wears the focus frame, drawn by inverting, so the text is seen through it.
    const Shot focused(Hwnd(about.URLLabel2));
    testing_support::PressRealKey(VK_TAB);
    EXPECT_EQ(GetFocus(), Hwnd(about.CorelButton1)) << "round to OK";
    Pump();
    EXPECT_NE(Shot(Hwnd(about.URLLabel2)).Colours(), focused.Colours()) << "the frame goes with the focus";
    testing_support::PressRealKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(Hwnd(about)); }));
}

}  // namespace
