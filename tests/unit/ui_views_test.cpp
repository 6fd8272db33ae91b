// The event rules of the view controls, driven as a user would, without a backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/recording_canvas.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/draw_list_box.h"
#include "ui/form.h"
#include "ui/list_diff.h"
#include "ui/list_view.h"
#include "ui/page_control.h"
#include "ui/speed_button.h"
#include "ui/track_bar.h"
#include "support/scripted_desktop.h"

namespace {

using testing_support::RecordingCanvas;

// GoogleTest builds a fresh fixture for each test, so no state carries over between tests. app_
// stands ahead of form_ because the form is built from it, and members are destroyed in reverse
// order, so the form does not outlive its application.
class Views : public ::testing::Test {
protected:
    testing_support::ScriptedApplication app_;
    ui::Form form_{app_, "TfmViews"};
};

// --- slider ---------------------------------------------------------------------------------

TEST_F(Views, SliderChangeRunsOnlyForTheUsersMovesThatChangeThePosition) {
    ui::TrackBar bar(&form_, "trMem");
    bar.SetRange(0, 2'147'483'647);
    int changes = 0;
    bar.OnChange = [&] { ++changes; };

    bar.SetPosition(1'000'000);  // the program's: silent
    EXPECT_EQ(bar.Position(), 1'000'000);
    bar.MoveByUser(1'010'000);
    bar.MoveByUser(1'010'000);  // no move
    EXPECT_EQ(changes, 1);
    bar.MoveByUser(2'147'483'647);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(bar.Position(), 2'147'483'647);
}

TEST_F(Views, SliderPositionsAreKeptWithinTheRange) {
    struct Case {
        int min, max, set, expected;
    };
    const Case cases[] = {
        {0, 100, 150, 100}, {0, 100, -5, 0}, {0, 0, 7, 0}, {10, 20, 0, 10}, {0, 2'147'483'647, 2'147'483'647, 2'147'483'647},
    };
    for (const Case& c : cases) {
        ui::TrackBar bar(&form_, "trMg");
        bar.OnChange = [] { FAIL() << "the program's change raised OnChange"; };
        bar.SetRange(c.min, c.max);
        bar.SetPosition(c.set);
        EXPECT_EQ(bar.Position(), c.expected) << c.min << ".." << c.max << " set " << c.set;
        // The failing handler is still in place. A move to 150 in 0..100 becomes 100, where the
        // slider already stands, so it must count as no move: limiting has to come before the
        // comparison with the old position.
        bar.MoveByUser(c.set);  // the user's move is kept within the range as well
        EXPECT_EQ(bar.Position(), c.expected);
    }
}

TEST_F(Views, ShrinkingTheRangeMovesThePositionSilently) {
    ui::TrackBar bar(&form_, "trMg");
    bar.SetMax(5000);
    bar.SetPosition(4000);
    bool changed = false;
    bar.OnChange = [&] { changed = true; };
    // The position stays between minimum and maximum after each setter. Here 4000 is cut to 300; a
    // minimum of 400 then lifts the maximum and the position from 300 to 400; a maximum of 0 pulls
    // the minimum and the position down to 0.
    bar.SetMax(300);
    EXPECT_EQ(bar.Position(), 300);
    bar.SetMin(400);  // past the maximum: the maximum follows
    EXPECT_EQ(bar.Max(), 400);
    EXPECT_EQ(bar.Position(), 400);
    bar.SetMax(0);  // below the minimum: the minimum follows
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_FALSE(changed);
}

// --- pages ----------------------------------------------------------------------------------

TEST_F(Views, OnlyTheActivePageIsShownAndOnlyTheUsersChoiceRaisesOnChange) {
    ui::PageControl pages(&form_, "PageControl1");
    pages.SetBounds({8, 8, 300, 200});
    ui::TabSheet memory(&pages, "TabSheet2");
    ui::TabSheet disks(&pages, "TabSheet3");
    ui::Label label(&disks, "Label6");
    int changes = 0;
    pages.OnChange = [&] { ++changes; };

    EXPECT_EQ(pages.ActivePage(), &memory);  // the first page made
    EXPECT_TRUE(memory.Visible());
    EXPECT_FALSE(disks.Visible());

    pages.SetActivePage(&disks);
    EXPECT_EQ(pages.ActivePageIndex(), 1);
    EXPECT_TRUE(disks.Visible());
    EXPECT_FALSE(memory.Visible());
    EXPECT_EQ(changes, 0);

    pages.SelectTabByUser(1);  // the tab already shown
    EXPECT_EQ(changes, 0);
    pages.SelectTabByUser(0);
    EXPECT_EQ(pages.ActivePage(), &memory);
    EXPECT_EQ(changes, 1);
    // With two pages the valid indexes are 0 and 1. Neither 5 nor -1 clears the active page or
    // picks the nearest one; both calls leave page 0 shown and the counter at 1.
    pages.SelectTabByUser(5);
    pages.SetActivePageIndex(-1);
    EXPECT_EQ(pages.ActivePage(), &memory);
    EXPECT_EQ(changes, 1);
}

TEST_F(Views, SheetsCoverThePageAreaAndFollowThePageControl) {
    ui::PageControl pages(&form_, "PageControl1");
    ui::TabSheet sheet(&pages, "TabSheet2");
    // The sheet is already there, so SetBounds itself has to lay it out again. Its place is
    // relative to the page control, so the control's own 8, 8 does not show up in it.
    pages.SetBounds({8, 8, 300, 200});
    const ui::PageMargins m = pages.Margins();
    EXPECT_EQ(sheet.Bounds(), (ui::Rect{m.left, m.top, 300 - m.left - m.right, 200 - m.top - m.bottom}));

    pages.SetMargins({2, 22, 3, 3});
    pages.SetBounds({0, 0, 100, 80});
    // Width 100 - 2 - 3 = 95 and height 80 - 22 - 3 = 55, starting at the left and top margins.
    EXPECT_EQ(sheet.Bounds(), (ui::Rect{2, 22, 95, 55}));
    ui::TabSheet late(&pages, "TabSheet3");
    EXPECT_EQ(late.Bounds(), sheet.Bounds());
    EXPECT_EQ(late.PageIndex(), 1);
}

TEST_F(Views, RemovingTheActivePageShowsTheFirstRemaining) {
    ui::PageControl pages(&form_, "PageControl1");
    ui::TabSheet first(&pages, "TabSheet1");
    {
        // Destroyed at the closing brace while it is the active page, so its destruction has to
        // take it off the page control and hand the display to the sheet that is left.
        ui::TabSheet second(&pages, "TabSheet2");
        pages.SetActivePage(&second);
    }
    EXPECT_EQ(pages.ActivePage(), &first);
    EXPECT_TRUE(first.Visible());
    EXPECT_EQ(pages.PageCount(), 1);
}

// --- list view ------------------------------------------------------------------------------

class HotkeyList : public Views {
protected:
    void SetUp() override {
        for (const char* description : {"Громкость", "Блокнот", "Калькулятор"})
            view_.AddItem({description, {"Запустить программу", "", "Ctrl+Alt+N", "Да"}});
        // Runs with false for the row that loses the selection, then with true for the row that
        // gains it. Sharing one log with the clicks lets a test check the order across handlers.
        view_.OnSelectItem = [&](int index, bool selected) {
            log_.push_back((selected ? "select " : "unselect ") + std::to_string(index));
        };
        view_.OnClick = [&] { log_.push_back("click " + std::to_string(view_.ItemIndex())); };
        view_.OnDblClick = [&] { log_.push_back("dblclick"); };
    }

    // A three-way result, as a sort that tells equal rows apart from smaller ones needs. The
    // comparison goes by bytes, which in UTF-8 follows the code points: Б, then Г, then К.
    static int ByCaption(const ui::ListItem& a, const ui::ListItem& b) { return a.caption.compare(b.caption); }

    ui::ListView view_{&form_, "lvHotkeys"};
    std::vector<std::string> log_;
};

TEST_F(HotkeyList, TheUsersClicksSelectAndReportTheProgramsSelectionIsSilent) {
    view_.SetItemIndex(1);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(view_.Selected()->caption, "Блокнот");

    view_.ClickAt(2);
    view_.ClickAt(2);  // again on the selected row: only the click
    view_.ClickAt(-1);  // empty space leaves no row selected
    view_.DblClickAt(0);
    view_.SelectByKeyboard(1);
    // Row 1 starts out selected, so the first click logs the row lost, the row gained and the
    // click. The double click finds no row selected and therefore selects and clicks row 0 first.
    // The keyboard moves the selection without a click.
    EXPECT_EQ(log_, (std::vector<std::string>{"unselect 1", "select 2", "click 2", "click 2", "unselect 2", "click -1",
                                              "select 0", "click 0", "dblclick", "unselect 0", "select 1"}));
}

TEST_F(HotkeyList, SortingByTheCallersComparisonKeepsTheSelectedRow) {
    view_.SetItemIndex(0);  // "Громкость"
    // The selection belongs to the row, not to the index: "Громкость" moves from 0 to 1 and the
    // index is rewritten with it. The user chose nothing new, hence the empty log.
    view_.SortBy(ByCaption);
    std::vector<std::string> order;
    for (const ui::ListItem& item : view_.Items()) order.push_back(item.caption);
    EXPECT_EQ(order, (std::vector<std::string>{"Блокнот", "Громкость", "Калькулятор"}));
    EXPECT_EQ(view_.ItemIndex(), 1);
    EXPECT_EQ(view_.Selected()->caption, "Громкость");
    EXPECT_TRUE(log_.empty());

    // Rows that compare equal keep their order (a new row without a description among them).
    const int blank = view_.AddItem({"", {}, reinterpret_cast<void*>(1)});
    view_.AddItem({"", {}, reinterpret_cast<void*>(2)});
    view_.SetItemIndex(blank);
    view_.SortBy(ByCaption);
    // Empty captions sort ahead of the others, so both new rows come to the top in the order they
    // were added, and the selected one goes from index 3 to 0. The data pointers serve as tags to
    // tell them apart.
    EXPECT_EQ(view_.Item(0).data, reinterpret_cast<void*>(1));
    EXPECT_EQ(view_.Item(1).data, reinterpret_cast<void*>(2));
    EXPECT_EQ(view_.ItemIndex(), 0);
}

TEST_F(HotkeyList, DeletingRowsKeepsTheSelectionOnItsRow) {
    view_.SetItemIndex(2);
    view_.DeleteItem(0);
    EXPECT_EQ(view_.ItemIndex(), 1);
    EXPECT_EQ(view_.Selected()->caption, "Калькулятор");
    // This removes the selected row itself, now at index 1. The selection is dropped and not
    // passed on to the neighbour that remains.
    view_.DeleteItem(1);
    EXPECT_EQ(view_.ItemIndex(), -1);
    EXPECT_EQ(view_.Selected(), nullptr);
    view_.DeleteItem(7);
    EXPECT_EQ(view_.Count(), 1);
}

// --- owner-drawn list -----------------------------------------------------------------------

// --- native lists updated by row ------------------------------------------------------------

// Replays the edits on the shown rows as a native list would take them.
std::vector<std::string> Replay(std::vector<std::string> rows, const std::vector<ui::RowEdit>& edits,
                                const std::vector<std::string>& wanted) {
    // Edits apply one after another, so an index means a place in the rows as the earlier edits
    // left them. An edit carries no text: it is read from wanted at the same index, so a row must
    // go in at its final place. Moving row 0 to the end of 1000 works as delete 0, insert 999;
    // inserting first would need index 1000, where wanted.at() throws.
    for (const ui::RowEdit& edit : edits) {
        const auto at = static_cast<std::size_t>(edit.index);
        switch (edit.kind) {
            case ui::RowEdit::Kind::Reset: rows.clear(); break;
            case ui::RowEdit::Kind::Insert: rows.insert(rows.begin() + edit.index, wanted.at(at)); break;
            case ui::RowEdit::Kind::Set: rows.at(at) = wanted.at(at); break;
            case ui::RowEdit::Kind::Delete: rows.erase(rows.begin() + edit.index); break;
        }
    }
    return rows;
}

TEST(RowDiff, OneEditForOneChangeAResetForANewList) {
    std::vector<std::string> thousand;
    for (int i = 0; i < 1000; ++i) thousand.push_back("row " + std::to_string(i));
    auto with = [&](auto change) {
        std::vector<std::string> rows = thousand;
        change(rows);
        return rows;
    };
    struct Case {
        const char* what;
        std::vector<std::string> shown, wanted;
        std::size_t edits;
        bool reset;
    };
    // A reset counts as one edit and leaves no rows, so refilling 1000 rows makes 1001. A change
    // in one place or one moved row costs one or two edits, while changes at both ends cost the
    // full refill despite the 998 equal rows between. An empty list needs its inserts but no
    // reset.
    const Case cases[] = {
        {"unchanged", thousand, thousand, 0, false},
        {"a new list into an empty one", {}, thousand, 1000, false},
        {"a new list over another", {"a", "b", "c"}, {"x", "y"}, 3, true},
        {"emptied", thousand, {}, 1, true},
        {"one row changed", thousand, with([](auto& r) { r[500] = "typed"; }), 1, false},
        {"first and last changed", thousand, with([](auto& r) { r.front() = "1"; r.back() = "2"; }), 1001, true},
        {"one row added at the end", thousand, with([](auto& r) { r.push_back("new"); }), 1, false},
        {"one row inserted", thousand, with([](auto& r) { r.insert(r.begin() + 7, "new"); }), 1, false},
        {"one row deleted", thousand, with([](auto& r) { r.erase(r.begin() + 999); }), 1, false},
        {"two rows swapped", thousand, with([](auto& r) { std::swap(r[3], r[4]); }), 2, false},
        // A typed key re-sorts the list: the row leaves its place for another.
        {"the first row changed and moved to the end", thousand,
         with([](auto& r) { r.erase(r.begin()); r.push_back("zz"); }), 2, false},
        {"the last row moved to the top", thousand,
         with([](auto& r) { std::rotate(r.rbegin(), r.rbegin() + 1, r.rend()); }), 2, false},
        {"a row moved down within the list", thousand,
         with([](auto& r) { std::rotate(r.begin() + 5, r.begin() + 6, r.begin() + 501); }), 2, false},
        {"two rows moved", thousand, with([](auto& r) { std::swap(r.front(), r.back()); }), 1001, true},
        {"repeated rows", {"a", "a", "a"}, {"a", "a"}, 1, false},
    };
    for (const Case& c : cases) {
        const std::vector<ui::RowEdit> edits = ui::DiffRows(c.shown, c.wanted);
        EXPECT_EQ(Replay(c.shown, edits, c.wanted), c.wanted) << c.what;
        EXPECT_EQ(edits.size(), c.edits) << c.what;
        // The emptiness test has to come first: the unchanged case yields no edits, and front() on
        // an empty vector is undefined.
        EXPECT_EQ(!edits.empty() && edits.front().kind == ui::RowEdit::Kind::Reset, c.reset) << c.what;
    }
}

TEST_F(Views, DrawListSelectionRulesAndItsObjectsLiveWithTheirItems) {
    ui::DrawListBox list(&form_, "IconBox");
    int clicks = 0;
    list.OnClick = [&] { ++clicks; };
    auto object = std::make_shared<int>(42);
    // Watches the object without keeping it alive. The shared_ptr is moved into the list below, so
    // no reference stays behind in the test and watch expires once Delete drops the item.
    std::weak_ptr<int> watch = object;
    list.Add("0");
    list.Add("1", std::move(object));
    list.Add("2");
    list.SetItemIndex(0);  // the program's: silent
    EXPECT_EQ(clicks, 0);
    list.SelectLine(2);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    list.SelectLine(3);  // no such item
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(*list.ObjectAs<int>(1), 42);

    // Item 1 lies before the selected item 2, so the selected index drops to 1 and still means
    // "2".
    list.Delete(1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"0", "2"}));
    list.Clear();
    EXPECT_EQ(list.ItemIndex(), -1);

    list.SetItemHeight(0);  // ignored
    list.SetColumnWidth(-3);
    EXPECT_EQ(list.ItemHeight(), 16);
    EXPECT_EQ(list.ColumnWidth(), 64);
}

TEST_F(Views, DrawListItemsAreDrawnByTheHandlerOrPlainlyWithout) {
    ui::DrawListBox list(&form_, "IconBox");
    list.Add("7");
    RecordingCanvas plain(100, 40);
    // The order matters: the background first, then the text with a clear brush so that it does
    // not paint over the fill, then the focus frame on top. The text starts 2 in from the left
    // edge.
    list.DrawItem(plain, 0, {0, 0, 38, 38}, {true, true});
    EXPECT_EQ(plain.LogOf("screen"),
              (std::vector<std::string>{"FillRect 0,0,38,38 brush sys:13",
                                        "TextRect \"7\" at 2,0 clip 0,0,38,38 colour sys:14 brush clear",
                                        "DrawFocusRect 0,0,38,38"}));

    // As an icon list draws: the cell's background, then the icon at its own size, centred.
    list.OnDrawItem = [](ui::Canvas& canvas, int, ui::Box box, ui::ItemDrawState state) {
        canvas.SetBrush(state.selected ? ui::colors::Highlight : ui::colors::Window);
        canvas.FillRect(box);
        const ui::Icon icon(reinterpret_cast<void*>(0x1234), nullptr);
        canvas.DrawIcon(box, icon);
        if (state.focused) canvas.DrawFocusRect(box);
    };
    RecordingCanvas drawn(100, 40);
    // A box holds left, top, right and bottom, so this 38 wide cell runs from 38 to 76. The
    // expected log has this item's calls alone, so the draw of item 5 has to stop before the
    // handler.
    list.DrawItem(drawn, 0, {38, 0, 76, 38}, {false, false});
    list.DrawItem(drawn, 5, {0, 0, 38, 38}, {false, false});  // no such item: nothing
    EXPECT_EQ(drawn.LogOf("screen"),
              (std::vector<std::string>{"FillRect 38,0,76,38 brush sys:5", "DrawIcon icon@1234 in 38,0,76,38"}));
}

// --- picture cells, tool-bar buttons, separators --------------------------------------------

TEST_F(Views, PictureCellsKeepTheirBitmapAndTransparentColour) {
    ui::Image cell(&form_, "ProSpeedButton1");
    EXPECT_EQ(cell.BitmapName(), "");  // no bitmap before the first
    cell.SetBitmap("GALKA", ui::colors::White);
    EXPECT_EQ(cell.BitmapName(), "GALKA");
    EXPECT_EQ(cell.TransparentColor(), ui::colors::White);
    cell.SetBitmap("CLEAR", ui::colors::Silver);
    EXPECT_EQ(cell.TransparentColor(), ui::colors::Silver);
}

TEST_F(Views, ADisabledSpeedButtonIgnoresClicks) {
    ui::SpeedButton button(&form_, "ProSpeedButton2");
    button.SetCaption("Добавить");
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    button.Click();
    button.SetEnabled(false);
    button.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.CanFocus());
    EXPECT_TRUE(button.Flat());
}

TEST_F(Views, ErrorsOfViewHandlersEndInTheErrorBox) {
    ui::TrackBar bar(&form_, "trMg");
    bar.SetMax(10);
    // A plain std::runtime_error, so the error boundary has to take standard exceptions and not
    // just base::Exception.
    bar.OnChange = [] { throw std::runtime_error("'x' is not a valid integer value"); };
    bar.MoveByUser(3);
    ASSERT_EQ(app_.MessageBoxLog().size(), 1u);
    EXPECT_EQ(app_.MessageBoxLog()[0].text, "'x' is not a valid integer value.");
    // The new position is stored before OnChange runs and is not rolled back when the handler
    // throws.
    EXPECT_EQ(bar.Position(), 3);
}

}  // namespace

namespace {

// A line's colour goes with the line: a line deleted before it, a refill, a new line.
TEST_F(Views, LineColoursStayWithTheirLines) {
    ui::ListBox list(&form_, "SrcList");
    list.SetColoredLines(true);
    for (const char* line : {"A", "B", "C"}) list.Add(line);
    list.SetItemColor(2, ui::colors::Warning);
    list.SetItemColor(7, ui::colors::Warning);  // no such line: nothing
    // "C" moves from index 2 to 1 and takes its colour along, while "B", now at 0, has none.
    list.Delete(0);
    EXPECT_EQ(list.ItemColor(0), std::nullopt);
    EXPECT_EQ(list.ItemColor(1), ui::colors::Warning);
    // "D" lands at index 2, where "C" was when it got its colour. A colour kept by index would
    // show up here.
    list.Add("D");
    EXPECT_EQ(list.ItemColor(2), std::nullopt);
    list.Clear();
    list.Add("E");
    EXPECT_EQ(list.ItemColor(0), std::nullopt);
    EXPECT_EQ(list.ItemColor(-1), std::nullopt);
}

}  // namespace
