#pragma once
// The masked edit: an edit whose characters are placed by an edit mask (edit_mask.h).
#include <string>

#include "edit.h"
#include "edit_mask.h"

namespace ui {

// Text() is what the field reads back (blanks for unfilled positions, "  :  " for an empty
// "!90:00;1;_"); ShownText() is what it shows while editing ("__:__"). A text set by the
// program is fitted to the mask. OnChange follows the edit's rule.
class MaskEdit : public Edit {
public:
    MaskEdit(Control* parent, std::string name);
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }

    const std::string& GetEditMask() const { return maskText_; }
    void SetEditMask(const std::string& mask);
    const std::string& ShownText() const { return shown_; }
    void SetText(const std::string& text) override;

    // The caret (a position between characters) and the selection after it, as the user left
    // them; the peer reports them before each key.
    int Caret() const { return caret_; }
    int SelectionLength() const { return selLength_; }
    void SetSelection(int start, int length = 0);

    // What a user does: characters typed at the caret (over the selection), Backspace, Delete.
    void TypeText(const std::string& text) override;
    void TypeChar(char c);
    // Pasted text, or a text another program put into the window: typed at the caret over the
    // selection, character by character, so only what the mask takes goes in.
    void PasteText(const std::string& text);
    void Backspace();
    void DeleteKey();

private:
    bool Masked() const { return mask_.Length() > 0; }
    // Clears the selected input positions; false when nothing was selected.
    bool ClearSelection(std::string& shown);
    void CommitByUser(const std::string& shown);
    void AlignPartRight(std::string& shown, int end) const;

    std::string maskText_;
    EditMask mask_{""};
    std::string shown_;
    int caret_ = 0;
    int selLength_ = 0;
};

}  // namespace ui
