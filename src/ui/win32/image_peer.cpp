// Picture cells: a bitmap of the program's resources stretched to the cell with one colour left
// out, and an icon drawn at the cell's size.
#include <algorithm>
#include <map>

#include "child_peer.h"
#include "peers.h"
#include "ui/controls.h"

namespace ui::win32 {

namespace {

// Resource bitmaps are loaded once and kept for the run; the cells share them. A name the
// resources do not hold gives no bitmap.
HBITMAP ResourceBitmap(const std::string& name) {
    static std::map<std::string, platform::win32::UniqueBitmap> loaded;
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        auto* bitmap = static_cast<HBITMAP>(
            LoadImageW(State().instance, Widen(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        found = loaded.emplace(name, platform::win32::UniqueBitmap(bitmap)).first;
    }
    return found->second.get();
}

class ImagePeer : public ChildPeer {
public:
    explicit ImagePeer(Image& image) : ChildPeer(image), image_(image) { CreateOwn(L"DalvorenImage"); }

private:
    void PaintContent(HDC dc, const RECT& client) override {
        FillRect(dc, &client, FaceBrush());
        if (!image_.BitmapName().empty()) DrawBitmap(dc, client);
        if (image_.Picture().Empty()) return;
        const HICON icon = static_cast<HICON>(image_.Picture().Native());
        const int size = std::min(client.right, client.bottom);
        const int x = image_.Center() ? (client.right - size) / 2 : 0;
        const int y = image_.Center() ? (client.bottom - size) / 2 : 0;
        DrawIconEx(dc, x, y, icon, size, size, 0, nullptr, DI_NORMAL);
    }

    void DrawBitmap(HDC dc, const RECT& client) {
        HBITMAP bitmap = ResourceBitmap(image_.BitmapName());
        BITMAP info{};
        if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return;
        platform::win32::UniqueMemoryDc source(CreateCompatibleDC(dc));
        platform::win32::SelectGuard selected(source.get(), bitmap);
        GdiTransparentBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, 0, info.bmWidth, info.bmHeight,
                          ToColorRef(image_.TransparentColor()));
    }

    Image& image_;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(Image& image) { return std::make_unique<ImagePeer>(image); }

}  // namespace ui::win32
