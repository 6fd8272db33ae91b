// Sliders: the system's trackbar, horizontal, ticks below, 32-bit range and positions.
#include <algorithm>

#include "child_peer.h"
#include "peers.h"
#include "ui/track_bar.h"

namespace ui::win32 {

namespace {

class TrackBarPeer : public ChildPeer {
public:
    TrackBarPeer(Win32Desktop& desktop, TrackBar& bar) : ChildPeer(desktop, bar), bar_(bar) {
        Create(TRACKBAR_CLASSW, TBS_HORZ | TBS_BOTTOM | WS_TABSTOP);
        ApplySteps();
        ApplyRange();
    }

    // Every move of the user's (keys, clicks beside the thumb, dragging) arrives as a scroll
    // notification; the program's own TBM_SETPOS sends none.
    std::optional<LRESULT> Reflect(UINT message, WPARAM, LPARAM) override {
        if (message != WM_HSCROLL && message != WM_VSCROLL) return std::nullopt;
        if (!echo_.Echo()) bar_.MoveByUser(static_cast<int>(SendMessageW(Window(), TBM_GETPOS, 0, 0)));
        return 0;
    }

private:
    bool UpdateKind(Property what) override {
        if (what == Property::Position) {
            ApplyRange();
            return true;
        }
        if (what == Property::Style) {
            ApplySteps();
            return true;
        }
        return false;
    }

    // The range and positions are 32-bit: TBM_SETRANGE would pack them into 16-bit words.
    void ApplyRange() {
        HWND window = Window();
        const EchoGuard::Scope writing = echo_.Writing();
        if (SendMessageW(window, TBM_GETRANGEMIN, 0, 0) != bar_.Min() || SendMessageW(window, TBM_GETRANGEMAX, 0, 0) != bar_.Max()) {
            // Widen first so that the new bounds never cross the old ones.
            SendMessageW(window, TBM_SETRANGEMIN, FALSE, std::min<LPARAM>(bar_.Min(), SendMessageW(window, TBM_GETRANGEMIN, 0, 0)));
            SendMessageW(window, TBM_SETRANGEMAX, FALSE, bar_.Max());
            SendMessageW(window, TBM_SETRANGEMIN, FALSE, bar_.Min());
            ApplyTicks();
        }
        if (SendMessageW(window, TBM_GETPOS, 0, 0) != bar_.Position()) SendMessageW(window, TBM_SETPOS, TRUE, bar_.Position());
        InvalidateRect(window, nullptr, TRUE);
    }

    void ApplySteps() {
        SendMessageW(Window(), TBM_SETPAGESIZE, 0, bar_.PageSize());
        SendMessageW(Window(), TBM_SETLINESIZE, 0, bar_.LineSize());
        ApplyTicks();
    }

    // The ticks between the ends are placed here rather than by the system's automatic ticks:
    // those take their frequency in 16 bits and keep one entry per tick, so a range of billions
    // at the default frequency of 1 would take gigabytes. Ticks closer than two pixels show
    // nothing more, so they are spread out that far at least.
    void ApplyTicks() {
        HWND window = Window();
        SendMessageW(window, TBM_CLEARTICS, FALSE, 0);
        const long long frequency = bar_.Frequency();
        if (frequency > 0) {
            RECT channel{};
            SendMessageW(window, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
            const long long span = static_cast<long long>(bar_.Max()) - bar_.Min();
            const long long pixels = std::max<long long>(channel.right - channel.left, 1);
            const long long step = std::max(frequency, (span * 2 + pixels - 1) / pixels);
            for (long long tick = bar_.Min() + step; tick < bar_.Max(); tick += step)
                SendMessageW(window, TBM_SETTIC, 0, static_cast<LPARAM>(tick));
        }
        InvalidateRect(window, nullptr, TRUE);
    }

    TrackBar& bar_;
    EchoGuard echo_;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(TrackBar& bar) { return std::make_unique<TrackBarPeer>(desktop_, bar); }

}  // namespace ui::win32
