#pragma once
// What the kit asks of the native peers' maker: one peer per control, by kind. Without a peer
// factory (the unit tests) controls live without peers.
#include <memory>

namespace ui {

// Every kind of control with a native peer of its own, listed once: the factory's methods
// below are declared from this list, and each Win32 peer file defines its kind's. A kind asks
// the factory for its peer through its own overload (Control::CreatePeer), so a kind the
// factory cannot show does not compile. Kinds derived from these (a clock label is a label)
// use their base's peer.
#define DALVOREN_PEER_KINDS(KIND) \
    KIND(Form) \
    KIND(Label) \
    KIND(GroupBox) \
    KIND(ListBox) \
    KIND(Image) \
    KIND(Button) \
    KIND(CustomControl) \
    KIND(Edit) \
    KIND(MaskEdit) \
    KIND(CheckBox) \
    KIND(RadioButton) \
    KIND(ComboBox) \
    KIND(TrackBar) \
    KIND(PageControl) \
    KIND(TabSheet) \
    KIND(Bevel) \
    KIND(ListView) \
    KIND(DrawListBox) \
    KIND(SpeedButton)

#define DALVOREN_DECLARE_KIND(Kind) class Kind;
DALVOREN_PEER_KINDS(DALVOREN_DECLARE_KIND)
#undef DALVOREN_DECLARE_KIND

// Which part of a control's state changed, so a peer refreshes only that.
enum class Property {
    Bounds, Visible, Enabled, Text, Font, Color, Items, ItemIndex, Picture, Hint, Menu, Icon, Style, Paint,
    Focus,     // a form's active control
    Checked,   // check boxes and radio buttons
    Position,  // a slider's position or range, a page control's page
    Columns,   // a list view's columns
    PaintNow,  // a form and its controls: what waits to be painted is painted at once
};

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void Update(Property what) = 0;
    // The native window (HWND under Win32).
    virtual void* NativeHandle() const = 0;
};

class PeerFactory {
public:
    virtual ~PeerFactory() = default;
#define DALVOREN_CREATE_PEER(Kind) virtual std::unique_ptr<ControlPeer> CreatePeer(Kind& control) = 0;
    DALVOREN_PEER_KINDS(DALVOREN_CREATE_PEER)
#undef DALVOREN_CREATE_PEER
};

}  // namespace ui
