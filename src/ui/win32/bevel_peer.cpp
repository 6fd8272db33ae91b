// Separator lines: an etched line drawn across the middle of the bevel.
#include "child_peer.h"
#include "peers.h"
#include "ui/bevel.h"

namespace ui::win32 {

namespace {

class BevelPeer : public ChildPeer {
public:
    BevelPeer(Win32Desktop& desktop, Bevel& bevel) : ChildPeer(desktop, bevel), bevel_(bevel) { CreateOwn(L"DalvorenBevel"); }

private:
    void PaintContent(HDC dc, const RECT& client) override {
        // ChildPeer answers WM_ERASEBKGND without erasing, so the background has to be filled
        // here.
        FillRect(dc, &client, FaceBrush());
        RECT line = client;
        if (bevel_.Shape() == BevelShape::HorizontalLine) {
            // The etched edge is two pixels thick, so it starts one above the middle: a height of
            // 20 gives rows 9 and 10. A height of 0 or 1 would give -1 without the max.
            line.top = std::max(0L, client.bottom / 2 - 1);
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        } else {
            line.left = std::max(0L, client.right / 2 - 1);
            DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
        }
    }

    Bevel& bevel_;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(Bevel& bevel) { return std::make_unique<BevelPeer>(desktop_, bevel); }

}  // namespace ui::win32
