#pragma once
// A list of all icons of one file (program, library, icon file), one per cell, in a row that
// scrolls sideways. With caching (the default) a load only counts the icons and each one is
// extracted when its cell is first drawn, so a library of hundreds of icons lists at once.
#include <string>

#include "platform/files.h"
#include "platform/icons.h"
#include "platform/screen.h"
#include "ui/draw_list_box.h"
#include "ui/icon.h"

namespace launcher {

class TIconListBox : public ui::DrawListBox {
public:
    TIconListBox(ui::Control* parent, std::string name, platform::Icons& icons, platform::Files& files,
                 platform::Screen& screen);

    const std::string& FileName() const { return fileName_; }
    // A new name loads its icons; the same name again does nothing.
    void SetFileName(const std::string& name);
    bool AutoDisable() const { return autoDisable_; }
    void SetAutoDisable(bool on);
    bool EnableCaching() const { return enableCaching_; }
    // Switching caching off loads again with every icon extracted.
    void SetEnableCaching(bool on);
    // The count found at the last load; -1 before any load and after the icons were released.
    int NumberOfIcons() const { return numberOfIcons_; }
    int XIcons() const { return xIcons_; }
    void SetXIcons(int count);
    int YIcons() const { return yIcons_; }
    void SetYIcons(int count);
    int CellWidth() const { return cellWidth_; }

    // The icon of item i, extracted now when caching and not yet done; empty when the file has
    // none there.
    const ui::Icon* IconOf(int index);
    // Empties the list and releases its icons.
    void Clear();

    // Sizes the control from the system metrics: cells of an icon plus 6, XIcons by YIcons of
    // them, and room for the scroll bar.
    void ApplyGeometry();

    // A cell to a screen reader: the icon's number in the file and the file's name (the item
    // texts are bare numbers).
    std::string AccessibleItemName(int index) const override;

private:
    void LoadIcons();
    void UpdateEnabled();
    void Draw(ui::Canvas& canvas, int index, ui::Box box, ui::ItemDrawState state);
    ui::Icon Extract(int index);

    platform::Icons& icons_;
    platform::Files& files_;
    platform::Screen& screen_;
    std::string fileName_;
    bool autoDisable_ = true;
    bool enableCaching_ = true;
    int numberOfIcons_ = -1;
    int xIcons_ = 4;
    int yIcons_ = 1;
    int cellWidth_ = 0;
};

}  // namespace launcher
