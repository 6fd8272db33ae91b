#pragma once
// The single-line edit.
#include <string>

#include "control.h"

namespace ui {

// The browse button's name to a screen reader, alone and after its field's label.
inline constexpr const char* kBrowseButtonName = "Обзор";
inline constexpr const char* kBrowseButtonSuffix = "обзор";

// OnChange fires on every change of the text, typed or set by the program, and not when the
// text is set to what it already is. A change the user makes runs the handler inside the
// error boundary; a change the program makes runs it directly, so an error stops the caller.
class Edit : public Control {
public:
    Edit(Control* parent, std::string name);
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }

    // The most characters the user can type; 0 for no limit. It limits typing only: a text the
    // program sets is kept whole.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    bool CanFocus() const override { return true; }

    NotifyEvent OnChange;

    // What a user does: types characters (UTF-8) at the end of the text, one change per
    // character, within MaxLength; nothing while read-only or disabled.
    virtual void TypeText(const std::string& text);
    // The native peer reports the text after a user's edit.
    void EditedByUser(const std::string& text);

    // Fields with a browse button at their right edge (file name, directory): the button's press.
    virtual bool HasBrowseButton() const { return false; }
    virtual void Browse() {}
    // What a screen reader hears of the browse button ("..." on screen): named for the field.
    std::string BrowseButtonName() const;

protected:
    void TextChanged() override;
    bool Editable() const;

private:
    int maxLength_ = 0;
    bool readOnly_ = false;
};

// The number of characters (code points) of a UTF-8 text.

}  // namespace ui
