/*
 * Checks how the widget kit handles errors, form life cycles, timers, tray notifications, menus
 * and controls without a form, with a scripted application in place of the desktop. A test sets up
 * its script first, then acts, then reads the logs of message boxes and notifications. The
 * callback given to ScriptModal runs inside ShowModal and plays the user, so it has to be set
 * before that call. Errors thrown by handlers travel through the form to its application and end
 * as a logged box, which is why the tests check the number of boxes as well as their text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "ui/application.h"
#include "ui/controls.h"
#include "base/exception.h"
#include "ui/form.h"
#include "ui/lazy_form.h"
#include "ui/menu.h"
#include "ui/timer.h"
#include "ui/tray_icon.h"
#include "support/scripted_desktop.h"

namespace {

using ui::Application;
using ui::ModalResult;

TEST(ErrorBox, AddsAFullStopOnlyAfterCharactersAboveTheFullStop) {
    struct Case {
        const char* message;
        const char* shown;
    };
    // The last byte is compared with the full stop, 0x2E: quote 0x27, space 0x20 and dash 0x2D lie
    // below it, slash 0x2F and the digits above. In UTF-8 é ends in 0xA9 and а in 0xB0, which must
    // be read as unsigned to count as above. An empty text has no last byte to look at.
    const Case cases[] = {
        {"Fichier non trouvé", "Fichier non trouvé."},
        {"Invalid data type for 'DiskEn'", "Invalid data type for 'DiskEn'"},
        {"Already.", "Already."},
        {"Failed to create key ", "Failed to create key "},
        {"", ""},
        {"Ends in digit 7", "Ends in digit 7."},
        {"Ошибка", "Ошибка."},
        {"dash-", "dash-"},
        {"slash/", "slash/."},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::ErrorBoxText(c.message), c.shown) << c.message;
}

TEST(Application, DispatchShowsErrorsInTheErrorBoxAndGoesOn) {
    testing_support::ScriptedApplication app;
    app.SetTitle("Dalvoren");
    bool after = false;
    app.Dispatch([] { throw base::Exception("Disk not ready"); });
    app.Dispatch([&] { after = true; });
    // ASSERT and not EXPECT: it leaves the test when the log is empty, before the element is read.
    ASSERT_EQ(app.MessageBoxLog().size(), 1u);
    const auto& box = app.MessageBoxLog()[0];
    EXPECT_EQ(box.text, "Disk not ready.");
    EXPECT_EQ(box.caption, "Dalvoren");
    EXPECT_EQ(box.icon, ui::MsgIcon::Stop);
    EXPECT_EQ(box.buttons, ui::MsgButtons::Ok);
    EXPECT_TRUE(after);
}

TEST(Application, ConfirmIsTheStandardYesNoQuestion) {
    testing_support::ScriptedApplication app;
    EXPECT_EQ(app.Confirm("Sure"), ModalResult::Yes);  // Yes is the default button
    const auto& box = app.MessageBoxLog().back();
    EXPECT_EQ(box.caption, "Confirm");
    EXPECT_EQ(box.icon, ui::MsgIcon::Question);
    EXPECT_EQ(box.buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(box.defaultButton, 0);
    // The default button is Yes, but Escape answers No, so dismissing the question is not taken as
    // consent.
    EXPECT_TRUE(box.escapeAnswersNo);
}

TEST(Form, ShowModalOfAVisibleWindowFailsAndLeavesItAlone) {
    testing_support::ScriptedApplication app;
    ui::Form form(app, "TfmEditor");
    form.Show();
    // A try block and not EXPECT_THROW, because the message is checked too. FAIL() returns from
    // the test if ShowModal comes back without an error.
    try {
        form.ShowModal();
        FAIL() << "no error";
    } catch (const base::EInvalidOperation& error) {
        EXPECT_STREQ(error.what(), "Cannot make a visible window modal");
    }
    EXPECT_TRUE(form.Visible());
}

TEST(Form, ModalLoopEndsWithTheButtonsResultAndHides) {
    testing_support::ScriptedApplication app;
    ui::Form form(app, "TfmEditor");
    ui::Button ok(&form, "btnOk");
    // A click on a button with a modal result hands that result to its form, which is what ends
    // the loop; no OnClick handler is needed.
    ok.SetModalResult(ModalResult::Ok);
    bool wasVisible = false;
    app.ScriptModal([&](ui::Form& shown) {
        wasVisible = shown.Visible();
        ok.Click();
    });
    EXPECT_EQ(form.ShowModal(), ModalResult::Ok);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(form.Visible());

    // The same form is opened a second time, so the Ok of the first run must not linger: a plain
    // Close gives Cancel.
    app.ScriptModal([](ui::Form& shown) { shown.Close(); });
    EXPECT_EQ(form.ShowModal(), ModalResult::Cancel);
}

// A form whose creation event notes whether the form was already open, then raises.
class RaisingCreation : public ui::Form {
public:
    explicit RaisingCreation(Application& app) : ui::Form(app, "TfmEditor") {}
    std::vector<bool> runs;  // Visible() at each run

protected:
    void FormCreate() override {
        // Noted before the throw, so that a run that fails is counted as well.
        runs.push_back(Visible());
        throw base::Exception("Wrong value");
    }
};

TEST(Form, TheCreationEventRunsOnceInsideTheErrorBoundaryBeforeTheFormOpens) {
    struct Case {
        const char* how;
        std::function<void(ui::Form&)> open;
    };
    const Case cases[] = {
        {"made", [](ui::Form& form) { form.Create(); }},
        {"shown", [](ui::Form& form) { form.Show(); }},
        {"shown modal", [](ui::Form& form) { form.ShowModal(); }},
        {"window made hidden", [](ui::Form& form) { form.CreateWindowHandle(); }},
    };
    for (const Case& c : cases) {
        testing_support::ScriptedApplication app;
        app.SetTitle("Dalvoren");
        app.ScriptModal([](ui::Form& shown) { shown.Close(); });
        RaisingCreation form(app);
        // Construction alone does not run the creation event. A virtual call made from the base
        // constructor would not reach the override in RaisingCreation, so the event has to wait
        // for the first opening.
        EXPECT_FALSE(form.Created()) << c.how;
        c.open(form);
        // The second opening must not run the event again, even though the first run ended in an
        // error. For the modal case this works because the script's Close has hidden the form;
        // ShowModal on a visible one would raise.
        c.open(form);
        form.Hide();
        form.Show();
        EXPECT_TRUE(form.Visible()) << c.how;  // the error did not stop it
        EXPECT_EQ(form.runs, std::vector<bool>{false}) << c.how;
        ASSERT_EQ(app.MessageBoxLog().size(), 1u) << c.how;
        EXPECT_EQ(app.MessageBoxLog()[0].text, "Wrong value.") << c.how;
    }
}

TEST(LazyForm, MakesItsWindowAtTheFirstUseAndRunsItsCreationOnce) {
    testing_support::ScriptedApplication app;
    int made = 0;
    ui::LazyForm<RaisingCreation> window([&] {
        ++made;
        return std::make_unique<RaisingCreation>(app);
    });
    EXPECT_EQ(window.IfMade(), nullptr);
    EXPECT_EQ(made, 0);
    // The first Get calls the factory and then runs the creation event. That event raises, but the
    // error ends in the application's box, so Get still returns the form.
    RaisingCreation& first = window.Get();
    EXPECT_TRUE(first.Created());
    EXPECT_EQ(first.runs.size(), 1u);
    window->Show();
    EXPECT_EQ(&window.Get(), &first);
    EXPECT_EQ(window.IfMade(), &first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first.runs.size(), 1u);
}

TEST(Form, CloseHidesAndClosingTheMainFormEndsTheProgram) {
    testing_support::ScriptedApplication app;
    ui::Form main(app, "TForm1");
    ui::Form other(app, "TfmAbout", &main);
    app.SetMainForm(&main);
    main.Show();
    other.Show();
    other.Close();
    EXPECT_FALSE(other.Visible());
    EXPECT_FALSE(app.Terminated());
    main.Close();
    EXPECT_TRUE(app.Terminated());
}

// A close handler that raises closes nothing: one error box, the window stays, the program
// and a modal loop go on.
TEST(Form, ACloseHandlerThatRaisesClosesNothing) {
    struct Case {
        const char* what;
        bool inQuery;
        bool modal;
    };
    for (const Case c : {Case{"main, query", true, false}, Case{"main, close", false, false},
                         Case{"modal, query", true, true}, Case{"modal, close", false, true}}) {
        testing_support::ScriptedApplication app;
        ui::Form form(app, "TForm1");
        if (c.inQuery) {
            form.OnCloseQuery = [](bool&) { throw base::Exception("Cannot close now"); };
        } else {
            form.OnClose = [](ui::CloseAction&) { throw base::Exception("Cannot close now"); };
        }
        bool stillOpen = false;
        if (c.modal) {
            app.ScriptModal([&](ui::Form& shown) {
                shown.Close();
                // A result of None together with a visible window means the modal loop has no
                // reason to end.
                stillOpen = shown.Visible() && shown.GetModalResult() == ModalResult::None;
                // Without the raising handlers the second Close goes through and ends the loop, so
                // ShowModal can return. It adds no error, which keeps the box count at one.
                shown.OnCloseQuery = nullptr;
                shown.OnClose = nullptr;
                shown.Close();
            });
            EXPECT_EQ(form.ShowModal(), ModalResult::Cancel) << c.what;
        } else {
            app.SetMainForm(&form);
            form.Show();
            form.Close();
            stillOpen = form.Visible() && !app.Terminated();
        }
        EXPECT_TRUE(stillOpen) << c.what;
        ASSERT_EQ(app.MessageBoxLog().size(), 1u) << c.what;
        EXPECT_EQ(app.MessageBoxLog()[0].text, "Cannot close now.") << c.what;
    }
}

TEST(Form, KeyPreviewSeesKeysBeforeTheFocusedControl) {
    testing_support::ScriptedApplication app;
    ui::Form form(app, "TForm1");
    ui::GroupBox group(&form, "GroupBox2");
    ui::ListBox list(&group, "SrcList");
    std::vector<std::string> seen;
    // The key comes by reference, and setting it to 0 uses it up: Escape stops at the form, while
    // Return goes on to the list. The list sits in a group box, so the form is found through more
    // than one parent.
    form.OnKeyDown = [&](std::uint16_t& key, ui::ShiftState) {
        seen.push_back("form");
        if (key == ui::keys::Escape) key = 0;
    };
    list.OnKeyDown = [&](std::uint16_t&, ui::ShiftState) { seen.push_back("list"); };

    list.KeyDown(ui::keys::Return);
    EXPECT_EQ(seen, (std::vector<std::string>{"list"}));  // key preview off
    form.SetKeyPreview(true);
    seen.clear();
    list.KeyDown(ui::keys::Return);
    list.KeyDown(ui::keys::Escape, {.ctrl = true});
    EXPECT_EQ(seen, (std::vector<std::string>{"form", "list", "form"}));
}

TEST(Timers, FireInTimeOrderAndNeverAtIntervalZero) {
    testing_support::ScriptedApplication app;
    ui::TimerList list(app);
    std::vector<std::string> ticks;
    ui::Timer& fast = list.Add("Memory", 1000, true);
    ui::Timer& slow = list.Add("Disk", 2500, true);
    ui::Timer& zero = list.Add("Zero", 0, true);
    fast.OnTimer = [&] { ticks.push_back("M"); };
    slow.OnTimer = [&] { ticks.push_back("D"); };
    zero.OnTimer = [&] { ticks.push_back("Z"); };
    app.AdvanceTime(5000);
    // The fast timer is due at 1000, 2000, 3000, 4000 and 5000, the slow one at 2500 and 5000.
    // Where both fall due at 5000, the fast one, added first, goes first.
    EXPECT_EQ(ticks, (std::vector<std::string>{"M", "M", "D", "M", "M", "M", "D"}));

    ticks.clear();
    list.SetActive(false);
    app.AdvanceTime(5000);
    EXPECT_TRUE(ticks.empty());
}

TEST(Timers, KeepTickingWhileAMessageBoxIsOpen) {
    testing_support::ScriptedApplication app;
    ui::Timer timer(app, "Disk", 1000, true);
    int depth = 0;
    std::vector<int> depths;
    timer.OnTimer = [&] {
        depths.push_back(++depth);
        // Only the outer tick opens a box. If nested ticks did so too, each box would advance the
        // time, cause more ticks and open further boxes without end.
        if (depth == 1) app.MessageBox("Low", "Dalvoren");
        --depth;
    };
    app.ScriptMessageBoxes([&](const ui::MessageBoxRequest&) {
        app.AdvanceTime(2000);  // the box stays open for two seconds
        return ModalResult::Ok;
    });
    app.AdvanceTime(1000);
    // The tick at 1000 runs at depth 1 and opens the box. While the box is open the time goes on
    // to 3000, so the ticks at 2000 and 3000 run inside the first, at depth 2.
    EXPECT_EQ(depths, (std::vector<int>{1, 2, 2}));
}

TEST(TrayIcon, NotificationsShowOneAtATimeInTheOrderAsked) {
    testing_support::ScriptedApplication app;
    app.EnableNotificationArea();
    ui::TrayIcon tray(app);
    using Kind = ui::NotifyKind;
    const ui::TrayNotification a{"Горячая клавиша", "первая", Kind::Warning}, b{"B", "вторая"}, c{"C", "третья"};

    tray.Notify(a.title, a.text, a.kind);  // before the icon shows: kept until it does
    EXPECT_TRUE(app.NotificationLog().empty());
    tray.SetActive(true);
    tray.Notify(b.title, b.text);
    tray.Notify(a.title, a.text, a.kind);  // the same again, while it shows: said once
    tray.Notify(b.title, b.text);          // and while it waits
    EXPECT_EQ(app.NotificationLog(), std::vector<ui::TrayNotification>{a});
    // What waits is "B", once: the repeat of the first text was dropped because that one is
    // showing, the repeat of "B" because it is already queued.
    ASSERT_EQ(tray.QueuedNotifications().size(), 1u);

    tray.NotificationGone();  // the system's word: the next one shows
    EXPECT_EQ(app.NotificationLog(), (std::vector<ui::TrayNotification>{a, b}));
    // Without that word the queue moves on after its limit.
    tray.Notify(c.title, c.text);
    app.AdvanceTime(ui::kNotificationLimit - 1);
    EXPECT_EQ(app.NotificationLog().size(), 2u);
    app.AdvanceTime(1);
    EXPECT_EQ(app.NotificationLog(), (std::vector<ui::TrayNotification>{a, b, c}));
    tray.NotificationGone();
    tray.NotificationGone();  // one word too many changes nothing
    EXPECT_FALSE(tray.ShowingNotification());

    // A refusal of the system's keeps it queued for the icon's next change.
    app.Scripted().refuseNotifications = true;
    tray.Notify("D", "четвёртая");
    EXPECT_EQ(tray.QueuedNotifications().size(), 1u);
    app.Scripted().refuseNotifications = false;
    // Changing the hint is enough to offer the queued notification again; the caller does not have
    // to ask a second time.
    tray.SetHint("Dalvoren");
    EXPECT_EQ(app.NotificationLog().back().title, "D");
}

TEST(TrayIcon, NotificationTextsAreCutToWhatTheSystemHolds) {
    testing_support::ScriptedApplication app;
    app.EnableNotificationArea();
    ui::TrayIcon tray(app);
    tray.SetActive(true);
    std::string title, text;
    for (int i = 0; i < 70; ++i) title += "Ж";  // two bytes, one unit each
    for (int i = 0; i < 300; ++i) text += "x";
    tray.Notify(title, text + "\xF0\x9F\x98\x80");
    ASSERT_EQ(app.NotificationLog().size(), 1u);
    // The limit counts UTF-16 units, not bytes. Each Ж is one unit but two bytes in UTF-8, so the
    // title that is kept has twice as many bytes as the limit.
    EXPECT_EQ(app.NotificationLog()[0].title.size(), 2 * ui::kNotificationTitleLimit);
    EXPECT_EQ(app.NotificationLog()[0].text, text.substr(0, ui::kNotificationTextLimit));
    // Frees the place for the next notification, which would otherwise wait in the queue and not
    // reach the log.
    tray.NotificationGone();
    // A character of two units is not split at the limit.
    tray.Notify("t", std::string(254, 'y') + "\xF0\x9F\x98\x80");
    // 254 units and a character of two make 256. The character does not fit whole, so it is left
    // out entirely and no half of it remains.
    EXPECT_EQ(app.NotificationLog()[1].text, std::string(254, 'y'));
}

TEST(Menu, ItemsKeepTheirStateAndFindTheirCommands) {
    testing_support::ScriptedApplication app;
    ui::MainMenu menu(app, "MainMenu1");
    int clicks = 0;
    ui::MenuItem& file = menu.Add("File1", "Меню");
    ui::MenuItem& exit = file.Add("N11", "Выход", [&] { ++clicks; });
    ui::MenuItem& separator = file.Add("N9", "-");
    EXPECT_TRUE(separator.IsSeparator());
    // The item sits one level down, under "File1", so the searches by command and by name both
    // have to go into submenus.
    EXPECT_EQ(menu.FindCommand(exit.Command()), &exit);
    EXPECT_EQ(menu.Find("N11"), &exit);
    exit.Click();
    exit.SetEnabled(false);
    exit.Click();
    EXPECT_EQ(clicks, 1);
}

TEST(Image, ReleasesTheIconItNoLongerShows) {
    // Static so that the release function can count without capturing anything. A static keeps its
    // value when the test is repeated in one process, hence the reset on the next line.
    static int released = 0;
    released = 0;
    testing_support::ScriptedApplication app;
    ui::Form form(app, "TForm1");
    ui::Image image(&form, "ProSpeedButton1");
    int first = 1, second = 2;
    const auto release = [](void*) { ++released; };
    image.SetPicture(ui::Icon(&first, release));
    image.SetPicture(ui::Icon(&second, release));
    // The first icon is released once, when the second replaces it. The temporaries passed to
    // SetPicture must not release what they handed over, or the count would be higher.
    EXPECT_EQ(released, 1);
    EXPECT_EQ(image.Picture().Native(), &second);
    image.SetPicture({});
    EXPECT_EQ(released, 2);
}

// A control that was never placed on a form has no error box: its handlers still run when it
// is clicked or gets a key, and nothing crashes.
TEST(Control, WithoutAFormClicksAndKeysRunTheirHandlers) {
    ui::Button button(nullptr, "loose");
    ui::Label label(nullptr, "alone");
    int clicks = 0;
    int keys = 0;
    button.OnClick = [&] { ++clicks; };
    button.SetModalResult(ModalResult::Ok);
    label.OnKeyDown = [&](std::uint16_t& key, ui::ShiftState) {
        ++keys;
        key = 0;
    };
    button.Click();
    label.Click();
    label.DblClick();
    // The handler set the key to 0, which KeyDown reports as true, the key being used up. The
    // button has no key handler, so its Escape comes back as false.
    EXPECT_TRUE(label.KeyDown(ui::keys::Return));
    EXPECT_FALSE(button.KeyDown(ui::keys::Escape));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(keys, 1);
    ui::Button failing(nullptr, "failing");
    // With no form there is no error box to end in, so the exception leaves Click and reaches the
    // caller.
    failing.OnClick = [] { throw base::Exception("no form to show this in"); };
    EXPECT_THROW(failing.Click(), base::Exception);
}

TEST(Form, KeepsTheActiveControlTheUserOrTheProgramChose) {
    testing_support::ScriptedApplication app;
    ui::Form form(app, "TfrmHotkeyEdit");
    ui::Button first(&form, "first"), second(&form, "second");
    EXPECT_EQ(form.ActiveControl(), nullptr);
    form.SetActiveControl(&second);
    EXPECT_EQ(form.ActiveControl(), &second);
    form.FocusChangedByUser(&first);
    EXPECT_EQ(form.ActiveControl(), &first);
    // The given order replaces the order of creation, in which "first" came first.
    form.SetTabOrder({&second, &first});
    EXPECT_EQ(form.TabOrder().front(), &second);
    form.SetMinTrackSize(411, 244);
    EXPECT_EQ(form.MinTrackSize(), std::make_pair(411, 244));
}

}  // namespace
