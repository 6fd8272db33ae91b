// Picture cells: an icon drawn at the cell's size.
#include <algorithm>

#include "child_peer.h"
#include "peers.h"
#include "ui/controls.h"

namespace ui::win32 {

namespace {

class ImagePeer : public ChildPeer {
public:
    explicit ImagePeer(Image& image) : ChildPeer(image), image_(image) { CreateOwn(L"DalvorenImage"); }

private:
    void PaintContent(HDC dc, const RECT& client) override {
        FillRect(dc, &client, FaceBrush());
        if (image_.Picture().Empty()) return;
        const HICON icon = static_cast<HICON>(image_.Picture().Native());
        const int size = std::min(client.right, client.bottom);
        const int x = image_.Center() ? (client.right - size) / 2 : 0;
        const int y = image_.Center() ? (client.bottom - size) / 2 : 0;
        DrawIconEx(dc, x, y, icon, size, size, 0, nullptr, DI_NORMAL);
    }

    Image& image_;
};

}  // namespace

std::unique_ptr<ControlPeer> MakePeer(Image& image) { return std::make_unique<ImagePeer>(image); }

}  // namespace ui::win32
