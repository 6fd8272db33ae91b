// Picture cells: a bitmap of the program's resources stretched to the cell with one colour left
// out, and an icon drawn at the cell's size. Cells the user clicks (launch slots) are buttons to
// the keyboard too: the cells of one group are a single tab stop, the arrows move between them
// as on their grid, and Space or Enter on a cell is a click, as on a push button.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "child_peer.h"
#include "peers.h"
#include "ui/controls.h"

namespace ui::win32 {

namespace {

// Resource bitmaps are loaded once and kept for the run; the cells share them. A name the
// resources do not hold gives no bitmap.
HBITMAP ResourceBitmap(HINSTANCE instance, const std::string& name) {
    static std::map<std::string, platform::win32::UniqueBitmap> loaded;
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        auto* bitmap = static_cast<HBITMAP>(
            LoadImageW(instance, Widen(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        found = loaded.emplace(name, platform::win32::UniqueBitmap(bitmap)).first;
    }
    return found->second.get();
}

// The clickable cells beside this one under the same parent, in their order (this one included).
std::vector<Image*> ClickableCells(Image& image) {
    std::vector<Image*> cells;
    if (!image.Parent()) return cells;
    for (Control* sibling : image.Parent()->Children()) {
        auto* cell = dynamic_cast<Image*>(sibling);
        if (cell && cell->CanFocus()) cells.push_back(cell);
    }
    return cells;
}

bool Reachable(Image& cell) {
    HWND window = WindowOf(cell);
    return window && IsWindowVisible(window) && IsWindowEnabled(window);
}

class ImagePeer : public PressablePeer {
public:
    ImagePeer(Win32Desktop& desktop, Image& image) : PressablePeer(desktop, image), image_(image) {
        CreateOwn(L"DalvorenImage");
        // The group's tab stop starts on its first cell; it then stays on the cell last focused.
        const std::vector<Image*> cells = ClickableCells(image);
        if (!cells.empty() && cells.front() == &image) SetTabStop(Window(), true);
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (!image_.CanFocus()) return ChildPeer::Handle(message, wParam, lParam);
        if (const auto clicked = SpaceKey(message, wParam)) return *clicked;
        switch (message) {
            case WM_GETDLGCODE: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_WANTARROWS;
            case BM_CLICK: control_.Click(); return 0;
            case WM_SETFOCUS:
                for (Image* cell : ClickableCells(image_))
                    if (HWND window = WindowOf(*cell)) SetTabStop(window, cell == &image_);
                InvalidateRect(Window(), nullptr, FALSE);
                break;
            case WM_KILLFOCUS:
                spaceDown_ = false;
                InvalidateRect(Window(), nullptr, FALSE);
                break;
            case WM_KEYDOWN:
                if (wParam == VK_SPACE) break;
                if (Image* next = Neighbour(static_cast<UINT>(wParam))) SetFocus(WindowOf(*next));
                break;
            default: break;
        }
        return ChildPeer::Handle(message, wParam, lParam);
    }

private:
    bool Pressable() const override { return image_.CanFocus(); }
    bool Pressed() const override { return spaceDown_; }
    void SetPressed(bool pressed) override { spaceDown_ = pressed; }

    static void SetTabStop(HWND window, bool on) {
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        SetWindowLongPtrW(window, GWL_STYLE, on ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    }

    // Left and Right go to the previous and next cell in reading order; Up and Down to the
    // nearest cell of the same column in the row above or below. Nothing past the ends.
    Image* Neighbour(UINT key) {
        const std::vector<Image*> cells = ClickableCells(image_);
        const auto self = std::find(cells.begin(), cells.end(), &image_);
        if (self == cells.end()) return nullptr;
        if (key == VK_RIGHT) {
            for (auto it = self + 1; it != cells.end(); ++it)
                if (Reachable(**it)) return *it;
            return nullptr;
        }
        if (key == VK_LEFT) {
            for (auto it = self; it != cells.begin();)
                if (Reachable(**--it)) return *it;
            return nullptr;
        }
        if (key != VK_UP && key != VK_DOWN) return nullptr;
        const Rect& mine = image_.Bounds();
        Image* best = nullptr;
        int bestDistance = 0;
        for (Image* cell : cells) {
            const Rect& other = cell->Bounds();
            const int dy = other.top - mine.top;
            const bool ahead = key == VK_DOWN ? dy > 0 : dy < 0;
            if (!ahead || std::abs(other.left - mine.left) * 2 >= std::max(1, mine.width) || !Reachable(*cell)) continue;
            if (!best || std::abs(dy) < bestDistance) {
                best = cell;
                bestDistance = std::abs(dy);
            }
        }
        return best;
    }

    void PaintContent(HDC dc, const RECT& client) override {
        FillRect(dc, &client, FaceBrush());
        if (!image_.BitmapName().empty()) DrawBitmap(dc, client);
        if (!image_.Picture().Empty()) {
            const int size = std::min(client.right, client.bottom);
            const HICON icon = sized_.At(static_cast<HICON>(image_.Picture().Native()), size, size);
            const int x = image_.Center() ? (client.right - size) / 2 : 0;
            const int y = image_.Center() ? (client.bottom - size) / 2 : 0;
            DrawIconEx(dc, x, y, icon, size, size, 0, nullptr, DI_NORMAL);
        }
        // The focus mark: the dotted frame round the cell, as thick as a pixel at 96 DPI is.
        if (GetFocus() == Window()) {
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            for (int ring = 0; ring < std::max(1, Scaled(1)); ++ring) {
                RECT focus{client.left + ring, client.top + ring, client.right - ring, client.bottom - ring};
                DrawFocusRect(dc, &focus);
            }
        }
    }

    void DrawBitmap(HDC dc, const RECT& client) {
        HBITMAP bitmap = ResourceBitmap(Desktop().Instance(), image_.BitmapName());
        BITMAP info{};
        if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return;
        platform::win32::UniqueMemoryDc source(CreateCompatibleDC(dc));
        platform::win32::SelectGuard selected(source.get(), bitmap);
        if (Desktop().HighContrast()) {
            DrawMark(dc, client, source.get(), info);
            return;
        }
        GdiTransparentBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, 0, info.bmWidth, info.bmHeight,
                          ToColorRef(image_.TransparentColor()));
    }

    bool UpdateKind(Property what) override {
        if (what == Property::Picture) sized_.Forget();
        return false;
    }

    // With a high-contrast theme the bitmap (a mark) is drawn as a shape in the system's text
    // colour: a black tick would vanish on a black face. The mask is 1 where the left-out colour is.
    void DrawMark(HDC dc, const RECT& client, HDC source, const BITMAP& info) {
        platform::win32::UniqueMemoryDc maskDc(CreateCompatibleDC(dc));
        platform::win32::UniqueBitmap mask(CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr));
        platform::win32::SelectGuard maskSelected(maskDc.get(), mask.get());
        SetBkColor(source, ToColorRef(image_.TransparentColor()));
        BitBlt(maskDc.get(), 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
        // The mark's pixels cleared (the mask's 0 becomes black, its 1 white, and AND keeps the
        // cell), then the text colour put into them (0 becomes the colour, 1 black, and OR).
        const int w = info.bmWidth;
        const int h = info.bmHeight;
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        StretchBlt(dc, 0, 0, client.right, client.bottom, maskDc.get(), 0, 0, w, h, SRCAND);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        SetBkColor(dc, RGB(0, 0, 0));
        StretchBlt(dc, 0, 0, client.right, client.bottom, maskDc.get(), 0, 0, w, h, SRCPAINT);
    }

    Image& image_;
    SizedIcon sized_;
    bool spaceDown_ = false;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(Image& image) { return std::make_unique<ImagePeer>(desktop_, image); }

}  // namespace ui::win32
