#include "container_peer.h"

namespace ui::win32 {

void ContainerPeer::CreateContainer() {
    CreateOwn(L"DalvorenContainer", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
    // Even when its control starts disabled (see UpdateKind): a disabled window would take its
    // controls out of the dialog manager's Tab order and away from the mouse.
    EnableWindow(Window(), TRUE);
}

LRESULT ContainerPeer::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto reflected = ReflectToChild(Window(), message, wParam, lParam)) return *reflected;
    return ChildPeer::Handle(message, wParam, lParam);
}

// A disabled container keeps its window enabled, so its controls keep their own enabled state
// as the model has it; it grays its caption, and the controls that show their parents' state
// (check boxes and radio buttons) read it again.
bool ContainerPeer::UpdateKind(Property what) {
    if (what != Property::Enabled) return false;
    InvalidateRect(Window(), nullptr, FALSE);
    for (Control* child : control_.Children())
        if (child->Peer()) child->Peer()->Update(Property::Paint);
    return true;
}

void ContainerPeer::PaintContent(HDC dc, const RECT& client) {
    FillRect(dc, &client, FaceBrush());
    if (framed_) PaintFrame(dc, client);
}

void ContainerPeer::PaintFrame(HDC dc, const RECT& client) {
    platform::win32::SelectGuard font(dc, FontFor(control_.GetFont()));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT frame = client;
    frame.top += metrics.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const std::wstring caption = Widen(control_.Text());
    if (caption.empty()) return;
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    const int inset = Scaled(8);
    RECT text{client.left + inset, client.top, client.left + inset + size.cx + Scaled(4), client.top + metrics.tmHeight};
    FillRect(dc, &text, FaceBrush());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(control_.Enabled() ? control_.GetFont().color : colors::GrayText));
    TextOutW(dc, text.left + Scaled(2), text.top, caption.c_str(), static_cast<int>(caption.size()));
}

}  // namespace ui::win32
