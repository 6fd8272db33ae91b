// Single-line edits (with the browse button of the file-name and directory fields) and masked
// edits.
#include "accessible.h"
#include "child_peer.h"
#include "peers.h"
#include "ui/mask_edit.h"

namespace ui::win32 {

namespace {

std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = Narrow(wide);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::string NativeText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return Narrow(text);
}

class EditPeer : public ChildPeer {
public:
    EditPeer(Win32Desktop& desktop, Edit& edit) : ChildPeer(desktop, edit), edit_(edit) {
        Create(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
        WriteText();
        ApplyStyle();
        if (edit.HasBrowseButton()) CreateBrowseButton();
    }

    ~EditPeer() override {
        if (!browse_) return;
        RemovePropW(browse_.get(), kPartOfProperty);
        RemovePropW(browse_.get(), kBrowseOfProperty);
    }

    std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_COMMAND) return std::nullopt;
        if (browse_ && reinterpret_cast<HWND>(lParam) == browse_.get()) {
            if (HIWORD(wParam) == BN_CLICKED) edit_.Browse();
            return 0;
        }
        if (HIWORD(wParam) == EN_CHANGE && !echo_.Echo()) ReportText();
        return 0;
    }

    void DpiChanged() override {
        ChildPeer::DpiChanged();
        if (browse_) SendMessageW(browse_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(edit_.GetFont())), TRUE);
    }

protected:
    // What the native edit shows for the model's state.
    virtual std::string Shown() const { return edit_.Text(); }
    virtual void ReportText() { edit_.EditedByUser(NativeText(Window())); }

    bool UpdateKind(Property what) override {
        switch (what) {
            case Property::Text: WriteText(); return true;
            case Property::Style: ApplyStyle(); return true;
            case Property::Enabled: {
                const bool hadFocus = FieldHoldsFocus();
                EnableWindow(Window(), edit_.Enabled() ? TRUE : FALSE);
                if (browse_) EnableWindow(browse_.get(), edit_.Enabled() ? TRUE : FALSE);
                if (hadFocus && !edit_.Enabled()) PassFocusOn(browse_.get());
                return true;
            }
            case Property::Bounds:
                if (browse_) PlaceBrowseButton();
                return false;
            case Property::Visible: {
                const bool hadFocus = FieldHoldsFocus();
                ShowWindow(Window(), edit_.Visible() ? SW_SHOWNA : SW_HIDE);
                if (browse_) ShowWindow(browse_.get(), edit_.Visible() ? SW_SHOWNA : SW_HIDE);
                if (hadFocus && !edit_.Visible()) PassFocusOn(browse_.get());
                return true;
            }
            default: return false;
        }
    }

    // Only a text that differs is written, so a user's edit is not echoed back over the caret.
    void WriteText() {
        const std::string shown = Shown();
        if (NativeText(Window()) == shown) return;
        const EchoGuard::Scope writing = echo_.Writing();
        SetWindowTextW(Window(), Widen(shown).c_str());
    }

    Edit& edit_;
    bool Writing() const { return echo_.Echo(); }

private:
    // The edit or its browse button.
    bool FieldHoldsFocus() const { return HoldsFocus() || (browse_ && GetFocus() == browse_.get()); }

    void ApplyStyle() {
        SendMessageW(Window(), EM_LIMITTEXT, static_cast<WPARAM>(edit_.MaxLength()), 0);
        SendMessageW(Window(), EM_SETREADONLY, edit_.ReadOnly() ? TRUE : FALSE, 0);
    }

    // The field's bounds hold the edit and, at their right end, a square browse button beside it.
    // The button is the edit's sibling (a child drawn over by the edit shows nothing under some
    // systems); it names the edit's peer, so the form passes its clicks here.
    static int ButtonWidth(const RECT& field) {
        return std::min<int>(field.bottom - field.top, (field.right - field.left) / 2);
    }

    RECT PlacedRect() const override {
        RECT rect = ScaledBounds(edit_);
        if (edit_.HasBrowseButton()) rect.right -= ButtonWidth(rect);
        return rect;
    }

    void CreateBrowseButton() {
        const DWORD visible = edit_.Visible() ? WS_VISIBLE : 0;
        browse_.reset(CreateWindowExW(0, L"BUTTON", L"...", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | visible | BS_PUSHBUTTON, 0, 0,
                                      0, 0, GetParent(Window()), nullptr, Desktop().Instance(), nullptr));
        SetPropW(browse_.get(), kPartOfProperty, static_cast<ChildPeer*>(this));
        SetPropW(browse_.get(), kBrowseOfProperty, this);
        SystemButtonProc() = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(browse_.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BrowseButtonProc)));
        SendMessageW(browse_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(edit_.GetFont())), FALSE);
        EnableWindow(browse_.get(), edit_.Enabled() ? TRUE : FALSE);
        // Right after the edit in the stacking order, so Tab order and overlap follow the field.
        SetWindowPos(browse_.get(), Window(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        PlaceBrowseButton();
    }

    void PlaceBrowseButton() {
        const RECT field = ScaledBounds(edit_);
        const int width = ButtonWidth(field);
        MoveWindow(browse_.get(), field.right - width, field.top, width, field.bottom - field.top, TRUE);
    }

    // The browse button is a plain system button: it is named for its field to a screen reader,
    // and its focus moves the default frame like a kit button's.
    static constexpr wchar_t kBrowseOfProperty[] = L"Dalvoren.BrowseOf";
    static WNDPROC& SystemButtonProc() {
        static WNDPROC proc = nullptr;
        return proc;
    }
    static LRESULT CALLBACK BrowseButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* peer = static_cast<EditPeer*>(GetPropW(window, kBrowseOfProperty));
        if (peer && message == WM_GETOBJECT) {
            LRESULT answer = 0;
            bool answered = false;
            // Looked up at each question: a screen reader may hold the answer longer than the field lives.
            peer->control_.App().Dispatch([&] {
                answered = AnswerGetObject(window, wParam, lParam, [window] {
                    const auto* owner = static_cast<EditPeer*>(GetPropW(window, kBrowseOfProperty));
                    return owner ? owner->edit_.BrowseButtonName() : std::string();
                }, answer);
            });
            if (answered) return answer;
        }
        const LRESULT result = CallWindowProcW(SystemButtonProc(), window, message, wParam, lParam);
        if (peer && message == WM_SETFOCUS) FocusMovedTo(window);
        return result;
    }

    platform::win32::UniqueWindow browse_;
    EchoGuard echo_;
};

// The model places every character: keys that would change the text go to it, and the native
// edit only shows the result.
class MaskEditPeer : public EditPeer {
public:
    MaskEditPeer(Win32Desktop& desktop, MaskEdit& edit) : EditPeer(desktop, edit), mask_(edit) {
        WriteText();
        SendMessageW(Window(), EM_LIMITTEXT, 0, 0);
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (!Masked()) return EditPeer::Handle(message, wParam, lParam);
        switch (message) {
            case WM_CHAR:
                // Control characters other than Backspace (copy, select all) keep their native
                // meaning; paste and cut would bypass the mask.
                if (wParam == 0x16 || wParam == 0x18 || wParam == VK_BACK) return 0;
                if (wParam < 0x20) break;
                ReportSelection();
                if (wParam < 0x80) mask_.TypeChar(static_cast<char>(wParam));
                PlaceCaret();
                return 0;
            case WM_KEYDOWN:
                if (wParam != VK_DELETE && wParam != VK_BACK) break;
                ReportSelection();
                if (wParam == VK_DELETE) {
                    mask_.DeleteKey();
                } else {
                    mask_.Backspace();
                }
                PlaceCaret();
                return 0;
            case WM_PASTE:
                ReportSelection();
                mask_.PasteText(ClipboardText());
                PlaceCaret();
                return 0;
            // Another program's text (automation, a screen reader's value) is typed in through
            // the mask like a paste over the whole field; our own writes pass.
            case WM_SETTEXT:
                if (Writing()) break;
                mask_.SetSelection(0, static_cast<int>(mask_.ShownText().size()));
                mask_.PasteText(lParam ? Narrow(reinterpret_cast<const wchar_t*>(lParam)) : std::string());
                PlaceCaret();
                return TRUE;
            case WM_CUT:
            case WM_CLEAR:
            case WM_UNDO:
            case EM_UNDO: return 0;
            default: break;
        }
        return EditPeer::Handle(message, wParam, lParam);
    }

private:
    bool Masked() const { return !mask_.GetEditMask().empty(); }
    std::string Shown() const override { return mask_.ShownText(); }
    // With a mask the native edit changes only when we write it.
    void ReportText() override {
        if (!Masked()) EditPeer::ReportText();
    }

    void ReportSelection() {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(Window(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        mask_.SetSelection(static_cast<int>(start), static_cast<int>(end) - static_cast<int>(start));
    }

    void PlaceCaret() { SendMessageW(Window(), EM_SETSEL, static_cast<WPARAM>(mask_.Caret()), mask_.Caret()); }

    MaskEdit& mask_;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(Edit& edit) { return std::make_unique<EditPeer>(desktop_, edit); }
std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(MaskEdit& edit) { return std::make_unique<MaskEditPeer>(desktop_, edit); }

}  // namespace ui::win32
