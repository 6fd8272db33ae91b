// The Win32 desktop: the taskbar window, message loops, message boxes, timers, pop-up menus
// and the notification-area icon.
#include "win32_desktop.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windowsx.h>

#include <map>
#include <vector>

#include "res/resource.h"
#include "ui/menu.h"
#include "ui/timer.h"
#include "ui/tray_icon.h"
#include "platform/win32/lazy_library.h"
#include "tray_notification.h"
#include "win32_internal.h"

namespace ui::win32 {

// Runs the program's side of the desktop around one application window, which carries the system
// timers, receives the tray icon's callbacks and stands in as owner for dialogs and menus. The
// Win32Desktop constructor stores that window in State(), and has to do so before a timer starts
// or a tray icon is shown, because their peers read it there. Timer and tray messages arrive in
// ApplicationProc, which finds their target through static registries. The message loops written
// here share Dispatch, so keys behave alike in the main loop, in modal forms and in
// ProcessMessages.
bool EnsureCommonControls() {
    // The outcome is kept for the whole run, a failure included: later calls do not try again. The
    // library is not released, so its window classes stay available.
    static const bool loaded = [] {
        HMODULE library = LoadLibraryW(L"comctl32.dll");
        if (!library) return false;
        using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        const auto init = reinterpret_cast<Init>(reinterpret_cast<void*>(GetProcAddress(library, "InitCommonControlsEx")));
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
        return init && init(&controls);
    }();
    return loaded;
}

// Timers of whole seconds (the clock, the checks, the scheduler) tick together on one system
// timer, so an idle program wakes once a second however many of them run. A timer that joins
// first ticks at the beat that ends its interval counted from the next beat.
class SecondBeat {
public:
    // Shares the application window with the timers' own numbers, which count up from 1, so it has
    // to stay far above them.
    static constexpr UINT_PTR kId = 0x5EC0'0000;

    SecondBeat(HWND window, const std::map<UINT_PTR, Timer*>& timers) : window_(window), timers_(timers) {}
    static bool Suits(unsigned interval) { return interval >= 1000 && interval % 1000 == 0; }

    void Join(UINT_PTR id, unsigned interval) {
        if (members_.empty()) SetTimer(window_, kId, 1000, nullptr);
        members_[id] = {interval / 1000, interval / 1000};
    }
    void Leave(UINT_PTR id) {
        if (members_.erase(id) && members_.empty()) KillTimer(window_, kId);
    }
    // A tick may open a nested loop in which timers go, come or tick again: the due ones are
    // taken first and each looked up once more before it ticks.
    void Beat() {
        std::vector<UINT_PTR> due;
        for (auto& [id, member] : members_) {
            if (--member.left == 0) {
                member.left = member.every;
                due.push_back(id);
            }
        }
        for (UINT_PTR id : due) {
            const auto timer = timers_.find(id);
            if (members_.contains(id) && timer != timers_.end()) timer->second->Tick();
        }
    }

private:
    struct Member {
        unsigned every;  // seconds
        unsigned left;
    };
    HWND window_;
    const std::map<UINT_PTR, Timer*>& timers_;
    std::map<UINT_PTR, Member> members_;
};

class TimerPeerImpl : public TimerPeer {
public:
    TimerPeerImpl(Win32Desktop& desktop, Timer& timer) : desktop_(desktop), timer_(timer), id_(desktop.nextTimerId_++) {
        desktop_.timers_[id_] = &timer_;
    }
    ~TimerPeerImpl() override {
        Stop();
        desktop_.timers_.erase(id_);
    }
    void Changed() override {
        Stop();
        if (!timer_.Running()) return;
        if (SecondBeat::Suits(timer_.Interval())) {
            desktop_.beat_->Join(id_, timer_.Interval());
        } else {
            SetTimer(desktop_.TaskbarWindow(), id_, timer_.Interval(), nullptr);
        }
    }

private:
    void Stop() {
        KillTimer(desktop_.TaskbarWindow(), id_);
        desktop_.beat_->Leave(id_);
    }
    Win32Desktop& desktop_;
    Timer& timer_;
    UINT_PTR id_;
};

class TrayPeerImpl : public TrayPeer {
public:
    TrayPeerImpl(Win32Desktop& desktop, TrayIcon& tray) : desktop_(desktop), tray_(tray) { desktop_.tray_ = this; }
    // The icon goes at the end whatever this peer believes: a refused add may have left it there.
    ~TrayPeerImpl() override {
        Remove();
        if (desktop_.tray_ == this) desktop_.tray_ = nullptr;
    }

    void Changed() override {
        if (!tray_.Active()) {
            Remove();
            return;
        }
        NOTIFYICONDATAW data = Data();
        // The shell may hold the icon when this peer thinks it has none (a TaskbarCreated that
        // any program may broadcast, a shell that restarted and kept it): its add is refused as
        // a duplicate and a modify takes. One that lost the icon refuses the modify instead.
        bool viaAdd = false;
        bool shown = false;
        if (added_) {
            shown = Modify(data);
            if (!shown) shown = viaAdd = Add(data);
        } else {
            shown = viaAdd = Add(data);
            if (!shown) shown = Modify(data);
        }
        // The version goes with every add, and with a found icon whose version nobody knows.
        if (viaAdd || (shown && !added_)) SetVersion();
        added_ = shown;
        touched_ = true;
    }

    // After Explorer restarts the taskbar may have forgotten the icon, and its size may be
    // another: the program's own is loaded anew.
    void TaskbarRecreated() {
        desktop_.trayIcon_.reset();
        added_ = false;
        Changed();
    }

    bool ShowNotification(const TrayNotification& notification) override {
        return added_ && ShowTrayNotification(desktop_.TaskbarWindow(), kIconId, notification);
    }

    // The shell's callback. Version 4 names the event in the low word of lParam and gives the
    // anchor (the cursor, or the icon when the keyboard chose it) in wParam; the old version
    // sends the bare mouse message.
    void Notify(WPARAM wParam, LPARAM lParam) {
        const UINT event = LOWORD(lParam);
        if (TrayNotificationGone(lParam)) tray_.NotificationGone();
        if (event == WM_LBUTTONDBLCLK) tray_.DblClick();
        if (version4_) {
            if (event == NIN_SELECT || event == NIN_KEYSELECT) tray_.Click();
            if (event == WM_CONTEXTMENU) ContextMenu(GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam));
        } else {
            if (event == WM_LBUTTONUP) tray_.Click();
            if (event == WM_RBUTTONUP) {
                POINT point{};
                GetCursorPos(&point);
                ContextMenu(point.x, point.y);
            }
        }
    }

private:
    static constexpr UINT kIconId = 1;

    NOTIFYICONDATAW Data() {
        NOTIFYICONDATAW data = Identity();
        // Version 4 leaves the standard tip out unless asked for it.
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
        data.uCallbackMessage = WM_DALVOREN_TRAY;
        data.hIcon = tray_.GetIcon() ? static_cast<HICON>(tray_.GetIcon().Native()) : desktop_.NotificationAreaIcon();
        const std::wstring hint = Widen(tray_.Hint());
        lstrcpynW(data.szTip, hint.c_str(), static_cast<int>(std::size(data.szTip)));
        return data;
    }

    // The icon's name alone, for the calls that change nothing else.
    NOTIFYICONDATAW Identity() const {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof data;
        data.hWnd = desktop_.TaskbarWindow();
        data.uID = kIconId;
        return data;
    }

    static bool Add(NOTIFYICONDATAW& data) { return Shell_NotifyIconW(NIM_ADD, &data) != FALSE; }
    static bool Modify(NOTIFYICONDATAW& data) { return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE; }

    // Asked again after every add: the shell forgets it with the icon.
    void SetVersion() {
        NOTIFYICONDATAW data = Identity();
        data.uVersion = NOTIFYICON_VERSION_4;
        version4_ = Shell_NotifyIconW(NIM_SETVERSION, &data) != FALSE;
    }

    void ContextMenu(int x, int y) {
        tray_.ContextMenu(x, y);
        // A menu closed by Esc leaves the keyboard with the notification area, where it was, not
        // with the hidden taskbar window that owned the menu.
        if (GetForegroundWindow() == desktop_.TaskbarWindow()) {
            NOTIFYICONDATAW data = Identity();
            Shell_NotifyIconW(NIM_SETFOCUS, &data);
        }
    }

    void Remove() {
        if (!touched_) return;
        NOTIFYICONDATAW data = Identity();
        Shell_NotifyIconW(NIM_DELETE, &data);
        added_ = false;
        touched_ = false;
    }

    Win32Desktop& desktop_;
    TrayIcon& tray_;
    bool added_ = false;    // the shell took the icon
    bool touched_ = false;  // an add was tried since the last delete
    bool version4_ = false;
};

namespace {

// A Yes/No box that Esc answers with No. The system box has no Cancel button, so Esc would do
// nothing and its close box, Alt+F4 or WM_CLOSE would answer Cancel; the Esc key itself is
// caught in the box's message loop, and any other way of closing it counts as Yes.
thread_local HHOOK messageBoxCbtHook = nullptr;
thread_local HHOOK messageBoxKeyHook = nullptr;
thread_local HWND messageBox = nullptr;
// The box's own window procedure, and also the sign that the box has been found and subclassed.
thread_local WNDPROC messageBoxProc = nullptr;

LRESULT CALLBACK EscapeAnswersNoProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(window, IDYES);
        return 0;
    }
    return CallWindowProcW(messageBoxProc, window, message, wParam, lParam);
}

LRESULT CALLBACK MessageBoxKeyProc(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    // The focus is normally on one of the box's buttons, so a key message names a child rather
    // than the box itself. Returning TRUE keeps the key from the box's own handling.
    if (code >= 0 && messageBox && message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE &&
        (message->hwnd == messageBox || IsChild(messageBox, message->hwnd))) {
        EndDialog(messageBox, IDNO);
        return TRUE;
    }
    return CallNextHookEx(messageBoxKeyHook, code, wParam, lParam);
}

LRESULT CALLBACK MessageBoxCbtProc(int code, WPARAM wParam, LPARAM lParam) {
    // The box activates again whenever the user returns to it. Without the check on
    // messageBoxProc, a second pass would store EscapeAnswersNoProc as the original procedure, and
    // it would then call itself without end.
    if (code == HCBT_ACTIVATE && !messageBoxProc) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        // This is the system's class name for dialogs, which message boxes share; other windows
        // activated meanwhile are left alone.
        if (lstrcmpW(className, L"#32770") == 0) {
            messageBox = box;
            messageBoxProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EscapeAnswersNoProc)));
        }
    }
    return CallNextHookEx(messageBoxCbtHook, code, wParam, lParam);
}

UINT MessageBoxStyle(const MessageBoxRequest& request) {
    UINT style = MB_TASKMODAL;
    switch (request.buttons) {
        case MsgButtons::Ok: style |= MB_OK; break;
        case MsgButtons::OkCancel: style |= MB_OKCANCEL; break;
        case MsgButtons::YesNo: style |= MB_YESNO; break;
        case MsgButtons::YesNoCancel: style |= MB_YESNOCANCEL; break;
        case MsgButtons::RetryCancel: style |= MB_RETRYCANCEL; break;
    }
    switch (request.icon) {
        case MsgIcon::None: break;
        case MsgIcon::Stop: style |= MB_ICONSTOP; break;
        case MsgIcon::Question: style |= MB_ICONQUESTION; break;
        case MsgIcon::Warning: style |= MB_ICONWARNING; break;
        case MsgIcon::Information: style |= MB_ICONINFORMATION; break;
    }
    // The kit counts buttons from 0, and the first is the system's default, so 0 needs no flag.
    if (request.defaultButton == 1) style |= MB_DEFBUTTON2;
    if (request.defaultButton == 2) style |= MB_DEFBUTTON3;
    return style;
}

void DispatchMessageOf(MSG& message) {
    if (PreTranslate(message)) return;
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && ControlOf(root) && IsDialogMessageW(root, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

LRESULT CALLBACK Win32Desktop::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* desktop = static_cast<Win32Desktop*>(platform::win32::LinkedObject(window, message, lParam));
    return desktop ? desktop->Handle(window, message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

// Read afresh each time: the setting changes under a running program (WM_SETTINGCHANGE).
bool Win32Desktop::HighContrast() const {
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof setting;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
           (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

Win32Desktop::Win32Desktop()
    : instance_(GetModuleHandleW(nullptr)), taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
    {
        platform::win32::WindowDc screen(nullptr);
        const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
        if (dpi > 0) systemDpi_ = dpi;
    }
    const auto programIcon = [this](int size) {
        return static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_DALVOREN), IMAGE_ICON,
                                             GetSystemMetrics(size), GetSystemMetrics(size + 1), LR_SHARED));
    };
    bigIcon_ = programIcon(SM_CXICON);
    smallIcon_ = programIcon(SM_CXSMICON);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance_;
    windowClass.hIcon = bigIcon_;
    windowClass.hIconSm = smallIcon_;
    windowClass.lpszClassName = kApplicationClass;
    RegisterClassExW(&windowClass);
    taskbarWindow_.reset(platform::win32::CreateLinkedWindow(this, 0, kApplicationClass, L"",
                                                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                                                             0, 0, nullptr, nullptr, instance_));
    beat_ = std::make_unique<SecondBeat>(taskbarWindow_.get(), timers_);
    ShowWindow(taskbarWindow_.get(), SW_SHOWNOACTIVATE);
}

// The window goes first, unlinked, so no message of its end reaches a desktop half gone.
Win32Desktop::~Win32Desktop() {
    platform::win32::UnlinkWindow(taskbarWindow_.get());
    taskbarWindow_.reset();
}

// Reached from the window's first message on, before CreateWindowExW has named the window.
LRESULT Win32Desktop::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER: {
            if (wParam == SecondBeat::kId) {
                beat_->Beat();
                return 0;
            }
            const auto found = timers_.find(wParam);
            if (found != timers_.end()) found->second->Tick();
            return 0;
        }
        case WM_DALVOREN_TRAY:
            if (tray_) tray_->Notify(wParam, lParam);
            return 0;
        case WM_CLOSE: return 0;  // the taskbar entry's close ends nothing by itself
        // The notification area's monitor changed its scale: the icon is given again for it.
        case WM_DPICHANGED:
            if (tray_) tray_->Changed();
            return 0;
        default:
            if (message == taskbarCreated_ && tray_) {
                tray_->TaskbarRecreated();
                return 0;
            }
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// From user32, which the program has loaded anyway (the monitor's own function would load
// another library at the start).
int Win32Desktop::WindowDpi(HWND window) const {
    using ForWindow = UINT WINAPI(HWND);
    static const auto forWindow = platform::win32::LazyFunction<ForWindow>(L"user32.dll", "GetDpiForWindow");
    const UINT dpi = window && forWindow ? forWindow(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : systemDpi_;
}

HICON Win32Desktop::ProgramIconAt(int dpi, bool small) {
    if (dpi == systemDpi_) return small ? smallIcon_ : bigIcon_;
    const auto key = std::make_pair(dpi, small);
    if (const auto found = iconsAtDpi_.find(key); found != iconsAtDpi_.end()) return found->second;
    const int size = MetricForDpi(small ? SM_CXSMICON : SM_CXICON, dpi);
    auto* icon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_DALVOREN), IMAGE_ICON, size, size, LR_SHARED));
    return iconsAtDpi_.emplace(key, icon).first->second;
}

HWND Win32Desktop::DialogOwner() const {
    HWND owner = GetActiveWindow();
    return owner ? owner : taskbarWindow_.get();
}

void Win32Desktop::SetTitle(const std::string& title) { SetWindowTextW(taskbarWindow_.get(), Widen(title).c_str()); }

std::unique_ptr<TimerPeer> Win32Desktop::CreateTimerPeer(Timer& timer) { return std::make_unique<TimerPeerImpl>(*this, timer); }

std::unique_ptr<TrayPeer> Win32Desktop::CreateTrayPeer(TrayIcon& tray) { return std::make_unique<TrayPeerImpl>(*this, tray); }

ModalResult Win32Desktop::ShowMessageBox(const MessageBoxRequest& request) {
    HWND owner = GetActiveWindow();
    if (!owner) owner = taskbarWindow_.get();
    const std::wstring text = Widen(request.text);
    const std::wstring caption = Widen(request.caption);
    platform::win32::UniqueHook cbtHook;
    platform::win32::UniqueHook keyHook;
    if (request.escapeAnswersNo) {
        messageBox = nullptr;
        messageBoxProc = nullptr;
        cbtHook.reset(SetWindowsHookExW(WH_CBT, MessageBoxCbtProc, nullptr, GetCurrentThreadId()));
        keyHook.reset(SetWindowsHookExW(WH_MSGFILTER, MessageBoxKeyProc, nullptr, GetCurrentThreadId()));
        messageBoxCbtHook = cbtHook.get();
        messageBoxKeyHook = keyHook.get();
    }
    const int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), MessageBoxStyle(request));
    if (request.escapeAnswersNo) {
        cbtHook.reset();
        keyHook.reset();
        messageBox = nullptr;
        messageBoxProc = nullptr;
    }
    return static_cast<ModalResult>(answer);
}

void Win32Desktop::RunModal(Form& form) {
    // Other windows of the program take no input while the modal one is open.
    std::vector<HWND> disabled;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            if (IsWindowVisible(window) && IsWindowEnabled(window))
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&disabled));
    HWND modal = WindowOf(form);
    std::erase(disabled, modal);
    std::erase(disabled, taskbarWindow_.get());
    for (HWND window : disabled) EnableWindow(window, FALSE);

    MSG message;
    bool quit = false;
    while (form.GetModalResult() == ModalResult::None && form.Visible()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            quit = true;
            break;
        }
        DispatchMessageOf(message);
    }
    for (HWND window : disabled) EnableWindow(window, TRUE);
    if (modal) SetActiveWindow(GetWindow(modal, GW_OWNER));
    if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}

void Win32Desktop::Run(Form& mainForm) {
    (void)mainForm;  // the loop ends with the quit request that closing it posts
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageOf(message);
}

void Win32Desktop::ProcessMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        DispatchMessageOf(message);
    }
}

void Win32Desktop::PostQuit() { PostQuitMessage(0); }

void Win32Desktop::PostFormMessage(Form& form, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    PostMessageW(WindowOf(form), message, wParam, lParam);
}

void Win32Desktop::Minimize() { ShowWindow(taskbarWindow_.get(), SW_MINIMIZE); }

void Win32Desktop::HideTaskbarEntry() { ShowWindow(taskbarWindow_.get(), SW_HIDE); }

// The program's last active window comes forward, and only when it can be used: a program
// hidden in the tray stays hidden. A form other than the main one comes forward itself,
// unless a modal window of its own stands in front of it.
void Win32Desktop::BringToFront(Form& form) {
    HWND window = GetLastActivePopup(taskbarWindow_.get());
    HWND own = WindowOf(form);
    if (form.App().MainForm() != &form && own && IsWindowEnabled(own)) window = own;
    if (!window || window == taskbarWindow_.get()) window = own;
    if (!window || !IsWindowVisible(window) || !IsWindowEnabled(window)) return;
    SetForegroundWindow(window);
    BringWindowToTop(window);
}

void Win32Desktop::Popup(PopupMenu& menu, int screenX, int screenY) {
    platform::win32::UniqueMenu native(BuildMenu(menu.Items(), false));
    HWND owner = GetActiveWindow();
    if (!owner) owner = taskbarWindow_.get();
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(owner);
    const UINT command = static_cast<UINT>(TrackPopupMenu(native.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, screenX,
                                                          screenY, 0, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    if (command == 0) return;
    if (MenuItem* item = menu.FindCommand(command)) item->Click();
}

// The notification area shows small icons: 16 pixels at 96 DPI, 20 at 120, 24 at 144, 32 at 192;
// the icon file holds an image drawn for each, so none is scaled.
HICON Win32Desktop::NotificationAreaIcon() {
    if (trayIcon_) return trayIcon_.get();
    using LoadMetric = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, HICON*);
    static const auto loadMetric = reinterpret_cast<LoadMetric>(
        platform::win32::LazyFunction<void()>(L"comctl32.dll", "LoadIconMetric"));
    HICON icon = nullptr;
    if (!loadMetric || FAILED(loadMetric(instance_, MAKEINTRESOURCEW(IDI_DALVOREN), LIM_SMALL, &icon))) icon = nullptr;
    if (!icon) {
        icon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_DALVOREN), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    }
    trayIcon_.reset(icon);
    return icon;
}

Icon Win32Desktop::ProgramIcon() {
    HICON icon = static_cast<HICON>(
        LoadImageW(instance_, MAKEINTRESOURCEW(IDI_DALVOREN), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    return Icon(icon, [](void* handle) { DestroyIcon(static_cast<HICON>(handle)); });
}

std::optional<std::string> Win32Desktop::OpenFileDialog(const OpenFileRequest& request) {
    // Pairs of strings each ended by a nul, the list ended by another.
    std::wstring filter;
    for (const FileFilter& pair : request.filters) {
        filter += Widen(pair.description);
        filter.push_back(L'\0');
        filter += Widen(pair.pattern);
        filter.push_back(L'\0');
    }
    filter.push_back(L'\0');
    std::wstring file = Widen(request.fileName);
    file.resize(32768, L'\0');
    const std::wstring title = Widen(request.title);
    const std::wstring initialDir = Widen(request.initialDir);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = DialogOwner();
    dialog.lpstrFilter = request.filters.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    // The dialog must not move the program's current directory (the drive box starts there).
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR | (request.hideReadOnly ? OFN_HIDEREADONLY : 0) |
                   (request.pathMustExist ? OFN_PATHMUSTEXIST : 0) | (request.fileMustExist ? OFN_FILEMUSTEXIST : 0) |
                   (request.save ? OFN_OVERWRITEPROMPT : 0);
    const std::wstring defaultExt = Widen(request.defaultExt);
    dialog.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    static const auto open = platform::win32::LazyFunction<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    static const auto save = platform::win32::LazyFunction<decltype(GetSaveFileNameW)>(L"comdlg32.dll", "GetSaveFileNameW");
    const auto& show = request.save ? save : open;
    if (!show || !show(&dialog)) return std::nullopt;
    return Narrow(file.c_str());
}

std::optional<std::string> Win32Desktop::BrowseForFolder(const FolderRequest& request) {
    static const auto initialize = platform::win32::LazyFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
    static const auto uninitialize = platform::win32::LazyFunction<decltype(CoUninitialize)>(L"ole32.dll", "CoUninitialize");
    static const auto free = platform::win32::LazyFunction<decltype(CoTaskMemFree)>(L"ole32.dll", "CoTaskMemFree");
    if (!initialize || !uninitialize || !free) return std::nullopt;
    const HRESULT com = initialize(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring title = Widen(request.title);
    const std::wstring initialDir = Widen(request.initialDir);
    BROWSEINFOW info{};
    info.hwndOwner = DialogOwner();
    info.lpszTitle = title.empty() ? nullptr : title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    // The browser opens on the field's folder.
    info.lpfn = [](HWND window, UINT message, LPARAM, LPARAM data) -> int {
        if (message == BFFM_INITIALIZED && data) SendMessageW(window, BFFM_SETSELECTIONW, TRUE, data);
        return 0;
    };
    info.lParam = initialDir.empty() ? 0 : reinterpret_cast<LPARAM>(initialDir.c_str());
    std::optional<std::string> chosen;
    if (PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info)) {
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(item, path)) chosen = Narrow(path);
        free(item);
    }
    if (SUCCEEDED(com)) uninitialize();
    return chosen;
}

}  // namespace ui::win32
