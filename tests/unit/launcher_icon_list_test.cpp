#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/icon_list_box.h"
#include "support/fake_system.h"
#include "support/recording_canvas.h"
#include "ui/application.h"
#include "ui/form.h"
#include "support/scripted_desktop.h"

namespace {

using launcher::TIconListBox;
using platform::ExtractResult;
using testing_support::FakeIcons;

constexpr const char* kFive = "C:\\Apps\\five.exe";
constexpr const char* kMany = "C:\\Windows\\many.dll";

struct IconList : ::testing::Test {
    testing_support::FakeIcons icons;
    testing_support::FakeFiles files;
    testing_support::FakeScreen screen;
    testing_support::ScriptedApplication app;
    ui::Form form{app, "Form"};
    std::unique_ptr<TIconListBox> list;

    // plain.txt exists in the file fake but gets no entry in the icon fake, so it plays the file
    // that is present yet gives no icons.
    IconList() {
        AddFile(kFive, 5);
        AddFile(kMany, 20);
        files.files["C:\\plain.txt"] = "text";
    }
    // A name needs all three entries: that the file exists, that extraction succeeds, and how many
    // icons it reports. A test may change icons.counts alone later to make the file give fewer
    // icons than the box has lines.
    void AddFile(const std::string& name, std::uint32_t count) {
        files.files[name] = "MZ";
        icons.files[name] = ExtractResult::Icon;
        icons.counts[name] = count;
    }
    // The box is created on the first call and reused afterwards. It is held in the last member,
    // so it is destroyed before the form and the fakes it was built with.
    TIconListBox& List() {
        if (!list) list = std::make_unique<TIconListBox>(&form, "IconBox", icons, files, screen);
        return *list;
    }
    // Draws item i as the list would, and gives what the icon of the cell was.
    std::string Draw(int index, bool selected = false, bool focused = false) {
        // A new canvas for each call, so the returned text holds this one draw and nothing from
        // earlier cells.
        testing_support::RecordingCanvas canvas(400, 60);
        List().DrawItem(canvas, index, ui::Box{0, 0, 38, 38}, ui::ItemDrawState{selected, focused});
        std::string drawn;
        for (const std::string& line : canvas.Log()) drawn += line + "\n";
        return drawn;
    }
    // Asking for an icon extracts it if the box does not hold it yet, so this call can itself add
    // to icons.calls. No icon gives an empty string; an icon reads like "C:\Apps\five.exe#3".
    std::string IconText(int index) {
        const ui::Icon* icon = List().IconOf(index);
        return icon ? FakeIcons::Describe(icon->Native()) : std::string();
    }
};

TEST_F(IconList, AFileWithFiveIconsListsThemInOrderWithTheFirstSelected) {
    TIconListBox& box = List();
    // -1 means there is no file to count, unlike 0, which a file without icons gives.
    EXPECT_EQ(box.NumberOfIcons(), -1);
    EXPECT_FALSE(box.Enabled());  // no file yet

    box.SetFileName(kFive);

    EXPECT_EQ(box.Items(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(box.NumberOfIcons(), 5);
    EXPECT_TRUE(box.Enabled());
    // With caching nothing is extracted until a cell is drawn.
    EXPECT_TRUE(icons.calls.empty());
    EXPECT_EQ(icons.countCalls, std::vector<std::string>{kFive});
    EXPECT_EQ(IconText(3), std::string(kFive) + "#3");
    EXPECT_EQ(IconText(3), std::string(kFive) + "#3");  // kept
    EXPECT_EQ(icons.calls.size(), 1u);
}

TEST_F(IconList, TheSameNameDoesNotReloadAndAMissingFileDisables) {
    TIconListBox& box = List();
    box.SetFileName(kFive);
    box.SetItemIndex(2);
    IconText(0);
    box.SetFileName(kFive);
    EXPECT_EQ(box.ItemIndex(), 2);
    EXPECT_EQ(icons.countCalls.size(), 1u);
    EXPECT_EQ(icons.liveIcons, 1);

    box.SetFileName("C:\\gone.exe");
    EXPECT_TRUE(box.Items().empty());
    EXPECT_EQ(box.NumberOfIcons(), -1);
    EXPECT_FALSE(box.Enabled());
    EXPECT_EQ(icons.liveIcons, 0);  // the old file's icons are released

    box.SetFileName(kFive);
    EXPECT_TRUE(box.Enabled());
    EXPECT_EQ(box.Count(), 5);

    // A file without icons: an empty list, no selection, enabled.
    box.SetFileName("C:\\plain.txt");
    EXPECT_EQ(box.NumberOfIcons(), 0);
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_TRUE(box.Enabled());

    // An empty name disables the box as a missing file does. Turning auto-disable off enables it
    // at once, without a new file name.
    box.SetFileName("");
    EXPECT_FALSE(box.Enabled());
    box.SetAutoDisable(false);
    EXPECT_TRUE(box.Enabled());
}

TEST_F(IconList, GeometryFollowsTheMetricsAndIgnoresCountsBelowOne) {
    TIconListBox& box = List();
    box.SetXIcons(8);
    // 330 is 8 cells of 38 plus 26, and 55 is one cell of 38 plus 17. That fits the sums at the
    // end of this test with a 16-pixel scroll bar: 16 + 10 and 16 + 1.
    EXPECT_EQ(box.Bounds().width, 330);
    EXPECT_EQ(box.Bounds().height, 55);
    EXPECT_EQ(box.ItemHeight(), 38);
    EXPECT_EQ(box.ColumnWidth(), 38);
    // The control is wider than eight cells: the columns share its client width (the native
    // list divides it), so exactly eight show.
    EXPECT_EQ(box.ColumnsInView(), 8);
    box.SetXIcons(0);
    box.SetYIcons(-1);
    EXPECT_EQ(box.XIcons(), 8);
    EXPECT_EQ(box.YIcons(), 1);
    EXPECT_EQ(box.Bounds().width, 330);

    // Another display: 48-pixel icons, 17-pixel scroll bars.
    screen.iconWidth = screen.iconHeight = 48;
    screen.vScrollWidth = screen.hScrollHeight = 17;
    // One size setter is enough to pick up the new metrics in both directions. A cell is now 48 +
    // 6 = 54, so the width is 459 and the height 126.
    box.SetYIcons(2);
    EXPECT_EQ(box.Bounds().width, 17 + 54 * 8 + 10);
    EXPECT_EQ(box.Bounds().height, 54 * 2 + 17 + 1);
}

TEST_F(IconList, WithoutCachingEveryIconIsExtractedAtOnceUnderTheHourglass) {
    TIconListBox& box = List();
    box.SetFileName(kFive);
    IconText(1);
    // Clearing the log makes the five calls those of the switch alone. Icon 1 was already held and
    // is extracted again, yet five icons are alive afterwards, so the earlier one was released.
    icons.calls.clear();
    box.SetEnableCaching(false);
    EXPECT_EQ(icons.calls.size(), 5u);
    EXPECT_EQ(icons.liveIcons, 5);
    for (int i = 0; i < 5; ++i) EXPECT_NE(box.Object(i), nullptr) << i;
    EXPECT_EQ(screen.cursorLog, (std::vector<std::string>{"hourglass", "restore 1"}));
    EXPECT_EQ(screen.cursor, 1u);

    // Switching it back on keeps what was extracted.
    box.SetEnableCaching(true);
    EXPECT_EQ(icons.liveIcons, 5);
    IconText(4);
    EXPECT_EQ(icons.calls.size(), 5u);
}

TEST_F(IconList, DrawingFillsCentresTheIconAndMarksTheFocus) {
    TIconListBox& box = List();
    box.SetFileName(kMany);
    const std::string selected = Draw(0, true, true);
    EXPECT_NE(selected.find("FillRect 0,0,38,38 brush sys:13"), std::string::npos) << selected;
    EXPECT_NE(selected.find("DrawIcon"), std::string::npos) << selected;
    EXPECT_NE(selected.find("DrawFocusRect"), std::string::npos) << selected;

    const std::string plain = Draw(1);
    EXPECT_NE(plain.find("FillRect 0,0,38,38 brush sys:5"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("DrawFocusRect"), std::string::npos) << plain;

    // An icon the file does not give leaves the cell filled, and is asked again next time.
    icons.counts[kMany] = 1;
    const std::string empty = Draw(5);
    EXPECT_EQ(empty.find("DrawIcon"), std::string::npos) << empty;
    const auto calls = icons.calls.size();
    Draw(5);
    EXPECT_EQ(icons.calls.size(), calls + 1);
}

TEST_F(IconList, EightVisibleCellsExtractEightIcons) {
    TIconListBox& box = List();
    box.SetXIcons(8);
    box.SetFileName(kMany);
    for (int i = 0; i < 8; ++i) Draw(i);
    for (int i = 0; i < 8; ++i) Draw(i);  // a repaint
    EXPECT_EQ(icons.calls.size(), 8u);
    EXPECT_EQ(box.Count(), 20);
}

// A name beyond 255 characters goes whole to the system: cut, it could name another file.
TEST_F(IconList, ALongFileNameIsNeverCut) {
    // The full name has 3 + 300 + 10 = 313 characters. Its first 255 are registered as another
    // file with 9 icons, so a cut name would show up as 9 instead of 3.
    const std::string longName = "C:\\" + std::string(300, 'd') + "\\icons.dll";
    const std::string cut = longName.substr(0, 255);
    AddFile(longName, 3);
    AddFile(cut, 9);
    TIconListBox& box = List();
    box.SetFileName(longName);
    EXPECT_EQ(box.NumberOfIcons(), 3);
    IconText(2);
    ASSERT_EQ(icons.calls.size(), 1u);
    EXPECT_EQ(icons.calls[0].first, longName);
}

}  // namespace
