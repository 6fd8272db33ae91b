// The Win32 desktop: the taskbar window, message loops, message boxes, timers, pop-up menus
// and the notification-area icon.
#include "win32_desktop.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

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

bool EnsureCommonControls() {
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

BackendState& State() {
    static BackendState state;
    return state;
}

namespace {

// Timers of the kit, by the number their system timer carries.
std::map<UINT_PTR, Timer*>& Timers() {
    static std::map<UINT_PTR, Timer*> timers;
    return timers;
}

class TrayPeerImpl;
TrayPeerImpl*& CurrentTray() {
    static TrayPeerImpl* tray = nullptr;
    return tray;
}

UINT TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

// Timers of whole seconds (the clock, the checks, the scheduler) tick together on one system
// timer, so an idle program wakes once a second however many of them run. A timer that joins
// first ticks at the beat that ends its interval counted from the next beat.
class SecondBeat {
public:
    static constexpr UINT_PTR kId = 0x5EC0'0000;

    static SecondBeat& Get() {
        static SecondBeat beat;
        return beat;
    }
    static bool Suits(unsigned interval) { return interval >= 1000 && interval % 1000 == 0; }

    void Join(UINT_PTR id, unsigned interval) {
        if (members_.empty()) SetTimer(State().appWindow, kId, 1000, nullptr);
        members_[id] = {interval / 1000, interval / 1000};
    }
    void Leave(UINT_PTR id) {
        if (members_.erase(id) && members_.empty()) KillTimer(State().appWindow, kId);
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
            const auto timer = Timers().find(id);
            if (members_.contains(id) && timer != Timers().end()) timer->second->Tick();
        }
    }

private:
    struct Member {
        unsigned every;  // seconds
        unsigned left;
    };
    std::map<UINT_PTR, Member> members_;
};

class TimerPeerImpl : public TimerPeer {
public:
    explicit TimerPeerImpl(Timer& timer) : timer_(timer), id_(NextId()) { Timers()[id_] = &timer_; }
    ~TimerPeerImpl() override {
        Stop();
        Timers().erase(id_);
    }
    void Changed() override {
        Stop();
        if (!timer_.Running()) return;
        if (SecondBeat::Suits(timer_.Interval())) {
            SecondBeat::Get().Join(id_, timer_.Interval());
        } else {
            SetTimer(State().appWindow, id_, timer_.Interval(), nullptr);
        }
    }

private:
    void Stop() {
        KillTimer(State().appWindow, id_);
        SecondBeat::Get().Leave(id_);
    }
    static UINT_PTR NextId() {
        static UINT_PTR next = 1;
        return next++;
    }
    Timer& timer_;
    UINT_PTR id_;
};

class TrayPeerImpl : public TrayPeer {
public:
    explicit TrayPeerImpl(TrayIcon& tray) : tray_(tray) { CurrentTray() = this; }
    ~TrayPeerImpl() override {
        Remove();
        if (CurrentTray() == this) CurrentTray() = nullptr;
    }

    void Changed() override {
        if (!tray_.Active()) {
            Remove();
            return;
        }
        NOTIFYICONDATAW data = Data();
        if (!added_) {
            added_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
        } else {
            Shell_NotifyIconW(NIM_MODIFY, &data);
        }
    }

    // After Explorer restarts, the taskbar has forgotten every icon.
    void TaskbarRecreated() {
        added_ = false;
        Changed();
    }

    bool ShowNotification(const TrayNotification& notification) override {
        return added_ && ShowTrayNotification(State().appWindow, 1, notification);
    }

    void Notify(LPARAM event) {
        if (TrayNotificationGone(event)) tray_.NotificationGone();
        if (event == WM_LBUTTONDBLCLK) tray_.DblClick();
        if (event == WM_RBUTTONUP) {
            POINT point{};
            GetCursorPos(&point);
            tray_.ContextMenu(point.x, point.y);
        }
    }

private:
    NOTIFYICONDATAW Data() const {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof data;
        data.hWnd = State().appWindow;
        data.uID = 1;
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = WM_DALVOREN_TRAY;
        data.hIcon = static_cast<HICON>(tray_.GetIcon().Native());
        const std::wstring hint = Widen(tray_.Hint());
        lstrcpynW(data.szTip, hint.c_str(), static_cast<int>(std::size(data.szTip)));
        return data;
    }

    void Remove() {
        if (!added_) return;
        NOTIFYICONDATAW data = Data();
        Shell_NotifyIconW(NIM_DELETE, &data);
        added_ = false;
    }

    TrayIcon& tray_;
    bool added_ = false;
};

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER: {
            if (wParam == SecondBeat::kId) {
                SecondBeat::Get().Beat();
                return 0;
            }
            const auto found = Timers().find(wParam);
            if (found != Timers().end()) found->second->Tick();
            return 0;
        }
        case WM_DALVOREN_TRAY:
            if (CurrentTray()) CurrentTray()->Notify(lParam);
            return 0;
        case WM_CLOSE: return 0;  // the taskbar entry's close ends nothing by itself
        default:
            if (message == TaskbarCreatedMessage() && CurrentTray()) {
                CurrentTray()->TaskbarRecreated();
                return 0;
            }
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A Yes/No box that Esc answers with No. The system box has no Cancel button, so Esc would do
// nothing and its close box, Alt+F4 or WM_CLOSE would answer Cancel; the Esc key itself is
// caught in the box's message loop, and any other way of closing it counts as Yes.
thread_local HHOOK messageBoxCbtHook = nullptr;
thread_local HHOOK messageBoxKeyHook = nullptr;
thread_local HWND messageBox = nullptr;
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
    if (code >= 0 && messageBox && message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE &&
        (message->hwnd == messageBox || IsChild(messageBox, message->hwnd))) {
        EndDialog(messageBox, IDNO);
        return TRUE;
    }
    return CallNextHookEx(messageBoxKeyHook, code, wParam, lParam);
}

LRESULT CALLBACK MessageBoxCbtProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && !messageBoxProc) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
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
    if (request.defaultButton == 1) style |= MB_DEFBUTTON2;
    if (request.defaultButton == 2) style |= MB_DEFBUTTON3;
    return style;
}

class Win32Desktop : public Desktop {
public:
    Win32Desktop() {
        State().instance = GetModuleHandleW(nullptr);

        const auto programIcon = [](int size) {
            return static_cast<HICON>(LoadImageW(State().instance, MAKEINTRESOURCEW(IDI_DALVOREN), IMAGE_ICON,
                                                 GetSystemMetrics(size), GetSystemMetrics(size + 1), LR_SHARED));
        };
        State().bigIcon = programIcon(SM_CXICON);
        State().smallIcon = programIcon(SM_CXSMICON);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ApplicationProc;
        windowClass.hInstance = State().instance;
        windowClass.hIcon = State().bigIcon;
        windowClass.hIconSm = State().smallIcon;
        windowClass.lpszClassName = kApplicationClass;
        RegisterClassExW(&windowClass);
        // The taskbar entry: a window of no size that owns every form.
        appWindow_.reset(CreateWindowExW(0, kApplicationClass, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                         0, 0, 0, 0, nullptr, nullptr, State().instance, nullptr));
        State().appWindow = appWindow_.get();
        ShowWindow(appWindow_.get(), SW_SHOWNOACTIVATE);
    }

    ~Win32Desktop() override { State().appWindow = nullptr; }

    void SetTitle(const std::string& title) override { SetWindowTextW(appWindow_.get(), Widen(title).c_str()); }

    std::unique_ptr<TimerPeer> CreateTimerPeer(Timer& timer) override { return std::make_unique<TimerPeerImpl>(timer); }

    std::unique_ptr<TrayPeer> CreateTrayPeer(TrayIcon& tray) override { return std::make_unique<TrayPeerImpl>(tray); }

    ModalResult ShowMessageBox(const MessageBoxRequest& request) override {
        HWND owner = GetActiveWindow();
        if (!owner) owner = appWindow_.get();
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

    void RunModal(Form& form) override {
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
        std::erase(disabled, appWindow_.get());
        for (HWND window : disabled) EnableWindow(window, FALSE);

        MSG message;
        bool quit = false;
        while (form.GetModalResult() == ModalResult::None && form.Visible()) {
            const BOOL got = GetMessageW(&message, nullptr, 0, 0);
            if (got == 0 || got == -1) {
                quit = true;
                break;
            }
            Dispatch(message);
        }
        for (HWND window : disabled) EnableWindow(window, TRUE);
        if (modal) SetActiveWindow(GetWindow(modal, GW_OWNER));
        if (quit) PostQuitMessage(static_cast<int>(message.wParam));
    }

    void Run(Form& mainForm) override {
        (void)mainForm;  // the loop ends with the quit request that closing it posts
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
    }

    void ProcessMessages() override {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            Dispatch(message);
        }
    }

    void PostQuit() override { PostQuitMessage(0); }

    void PostFormMessage(Form& form, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        PostMessageW(WindowOf(form), message, wParam, lParam);
    }

    void Minimize() override { ShowWindow(appWindow_.get(), SW_MINIMIZE); }

    void HideTaskbarEntry() override { ShowWindow(appWindow_.get(), SW_HIDE); }

    // The program's last active window comes forward, and only when it can be used: a program
    // hidden in the tray stays hidden. A form other than the main one comes forward itself,
    // unless a modal window of its own stands in front of it.
    void BringToFront(Form& form) override {
        HWND window = GetLastActivePopup(appWindow_.get());
        HWND own = WindowOf(form);
        if (form.App().MainForm() != &form && own && IsWindowEnabled(own)) window = own;
        if (!window || window == appWindow_.get()) window = own;
        if (!window || !IsWindowVisible(window) || !IsWindowEnabled(window)) return;
        SetForegroundWindow(window);
        BringWindowToTop(window);
    }

    void Popup(PopupMenu& menu, int screenX, int screenY) override {
        platform::win32::UniqueMenu native(BuildMenu(menu.Items(), false));
        HWND owner = GetActiveWindow();
        if (!owner) owner = appWindow_.get();
        // Without the foreground the menu would not close when the user clicks elsewhere.
        SetForegroundWindow(owner);
        const UINT command = static_cast<UINT>(TrackPopupMenu(native.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, screenX,
                                                              screenY, 0, owner, nullptr));
        PostMessageW(owner, WM_NULL, 0, 0);
        if (command == 0) return;
        if (MenuItem* item = menu.FindCommand(command)) item->Click();
    }

    Icon ProgramIcon() override {
        HICON icon = static_cast<HICON>(
            LoadImageW(State().instance, MAKEINTRESOURCEW(IDI_DALVOREN), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
        return Icon(icon, [](void* handle) { DestroyIcon(static_cast<HICON>(handle)); });
    }

    std::optional<std::string> OpenFileDialog(const OpenFileRequest& request) override {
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
                       (request.pathMustExist ? OFN_PATHMUSTEXIST : 0) | (request.fileMustExist ? OFN_FILEMUSTEXIST : 0);
        static const auto open = platform::win32::LazyFunction<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
        if (!open || !open(&dialog)) return std::nullopt;
        return Narrow(file.c_str());
    }

    std::optional<std::string> BrowseForFolder(const FolderRequest& request) override {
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

private:
    HWND DialogOwner() const {
        HWND owner = GetActiveWindow();
        return owner ? owner : appWindow_.get();
    }

    static void Dispatch(MSG& message) {
        if (PreTranslate(message)) return;
        HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (root && ControlOf(root) && IsDialogMessageW(root, &message)) return;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    platform::win32::UniqueWindow appWindow_;
};

}  // namespace

std::unique_ptr<ui::Desktop> CreateWin32Desktop() { return std::make_unique<Win32Desktop>(); }

}  // namespace ui::win32
