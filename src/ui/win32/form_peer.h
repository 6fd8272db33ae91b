#pragma once
// A form's native window: a top-level window owned by the taskbar window. Its controls are
// child windows placed at their scaled client positions, those of a tab sheet or group box in
// that container's window; the form reflects its own children's notifications to them.
#include "child_peer.h"

namespace ui::win32 {

class FormPeer : public WindowPeer {
public:
    FormPeer(Win32Desktop& desktop, Form& form);
    ~FormPeer() override;

    Control& Owner() override { return form_; }
    int Dpi() const override { return dpi_; }
    void Update(Property what) override;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    HWND HintWindow() const override { return tooltip_.get(); }
    // The default frame on the focused push button, else on the default button.
    void ShowDefaultFrame(HWND focus);

private:
    std::pair<DWORD, DWORD> Styles() const;
    // The window around the designed client area at a DPI (the window's own by default).
    RECT OuterRect(DWORD style, DWORD exStyle, int dpi = 0) const;
    // The monitor a new window opens on, and where on it.
    HMONITOR OpeningMonitor(HWND owner, DWORD style, DWORD exStyle) const;
    RECT OpeningRect(HMONITOR monitor, DWORD style, DWORD exStyle) const;
    LRESULT ChangeDpi(int dpi, const RECT& suggested);
    void FollowMonitorDpi();
    LRESULT ScaledSize(int dpi, SIZE& size) const;
    void CreateTooltip();
    void Center();
    void ApplyTabOrder();
    LRESULT Activate(bool active, bool minimized);
    void FocusOnShow();
    // The window itself when it can take the focus, else the next tab stop after it, else none.
    HWND ThisOrNextTabStop(HWND window) const;
    void ColoursChanged(bool forwardToChildren);
    HMENU BuildMenuBar() const;  // the form's menu as a native bar, or none
    void RebuildMenu();
    void UpdateIcon();
    LRESULT Command(WPARAM wParam, LPARAM lParam);
    Button* FindButton(bool isDefault);
    HWND FramedButton(HWND focus);
    bool HasCloseBox() const;
    LRESULT ContextMenu(HWND source, LPARAM lParam);

    Form& form_;
    platform::win32::UniqueWindow tooltip_;
    HWND lastFocus_ = nullptr;
    bool shownOnce_ = false;
    bool ownIcon_ = false;  // the window was given an icon of its own
    bool dpiIcon_ = false;  // the window was given the program's icon for its DPI
    int dpi_ = 96;
};

}  // namespace ui::win32
