#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scheduler/shed_form.h"
#include "shared/text_codec.h"
#include "support/main_window_harness.h"

namespace {

using scheduler::TfmShed;
using Texts = std::vector<std::string>;

constexpr const char* kIni = "Dalvoren.ini";

// The main window on a scripted desktop (Tuesday 9:05:00) and the task editor opened from its
// menu, driven inside the modal loop as the user would.
struct TaskEditor : ::testing::Test {
    testing_support::MainWindowHarness h;
    testing_support::FakeProfile& profile = h.fake.profile;

    void Put(int number, const char* key, const std::string& value) {
        profile.Put(kIni, "Program" + std::to_string(number), key, value);
    }
    void SetCount(int count) { profile.Put(kIni, "Task", "Count", std::to_string(count)); }
    std::string Read(const std::string& section, const char* key) {
        return profile.GetString(section, key, "", 1024, kIni);
    }
    // Opens the editor with "Планирование задач" and runs the user's actions inside it; the
    // editor stays open unless they close it.
    void Open(const std::function<void(TfmShed&)>& actions) {
        if (!h.form) h.Start();
        h.app.ClearMessageBoxLog();
        h.app.ScriptModal([&](ui::Form& shown) {
            auto& editor = dynamic_cast<TfmShed&>(shown);
            EXPECT_TRUE(editor.Modal());
            actions(editor);
            if (editor.Visible()) editor.ProSpeedButton3.Click();
        });
        h.form->MainMenu1.Find("N8")->Click();
    }
    static Texts Days(TfmShed& e) {
        Texts checked;
        for (ui::RadioButton* b : {&e.RadioButton8, &e.RadioButton1, &e.RadioButton2, &e.RadioButton3, &e.RadioButton4,
                                   &e.RadioButton5, &e.RadioButton6, &e.RadioButton7})
            if (b->Checked()) checked.push_back(b->Name());
        return checked;
    }
    static Texts Modes(TfmShed& e) {
        Texts checked;
        for (ui::RadioButton* b : {&e.RadioButton9, &e.RadioButton10, &e.RadioButton11})
            if (b->Checked()) checked.push_back(b->Name());
        return checked;
    }
};

TEST_F(TaskEditor, IsAFixedCentredModalWindowKeptBetweenOpenings) {
    SetCount(1);
    Put(1, "Time", "9:30");
    TfmShed* first = nullptr;
    Open([&](TfmShed& e) {
        first = &e;
        EXPECT_EQ(e.Caption(), "Планирование задач");
        EXPECT_EQ(e.GetBorderStyle(), ui::BorderStyle::Dialog);
        EXPECT_FALSE(e.GetBorderIcons().minimize);
        EXPECT_FALSE(e.GetBorderIcons().maximize);
        EXPECT_EQ(e.Position(), ui::FormPosition::ScreenCenter);
        // The tool bar, from the left.
        const ui::SpeedButton* tools[] = {&e.ProSpeedButton2, &e.ProSpeedButton1, &e.ProSpeedButton4,
                                          &e.ProSpeedButton3};
        Texts captions;
        for (int i = 0; i < 4; ++i) {
            captions.push_back(tools[i]->Caption());
            if (i > 0) {
                EXPECT_GT(tools[i]->Bounds().left, tools[i - 1]->Bounds().left);
            }
        }
        EXPECT_EQ(captions, (Texts{"Добавить", "Удалить", "Применить", "Закрыть"}));
        EXPECT_EQ(e.MaskEdit1.GetEditMask(), "!90:00;1;_");
        EXPECT_EQ(e.MaskEdit1.MaxLength(), 5);
        EXPECT_EQ(e.MaskEdit1.Text(), "  :  ");
        EXPECT_EQ(e.ProClockLabel1.Caption(), h.fake.clock.FormatShortDateLongTime(h.fake.clock.now));
        e.ListBox1.SelectLine(0);
        e.Edit2.TypeText("left as it was");
        e.Close();  // the close box
    });
    EXPECT_FALSE(first->Visible());
    // The second opening shows the window as it was left, without reading the file again.
    SetCount(2);
    Open([&](TfmShed& e) {
        EXPECT_EQ(&e, first);
        EXPECT_EQ(e.ListBox1.Items(), Texts{"1 9:30 "});
        EXPECT_EQ(e.Edit2.Text(), "left as it was");
    });
}

TEST_F(TaskEditor, ListsTheTasksAndShowsTaskZeroWhileNoLineIsSelected) {
    SetCount(3);
    Put(0, "Text", "нулевая");
    Put(0, "Time", "7:00");
    Put(0, "WindowsState", "2");
    Put(0, "Run", "every");
    Put(1, "Time", " 9:05");
    Put(1, "Descript", "Почта");
    Put(3, "Time", "14:30");
    Open([&](TfmShed& e) {
        EXPECT_EQ(e.ListBox1.Items(), (Texts{"1 9:05 Почта", "2  ", "3 14:30 "}));
        EXPECT_EQ(e.ListBox1.ItemIndex(), -1);
        EXPECT_EQ(e.Edit1.Text(), "нулевая");
        EXPECT_EQ(e.MaskEdit1.Text(), " 7:00");
        e.ProSpeedButton4.Click();  // Apply with no line selected writes task 0
        EXPECT_EQ(profile.writes.front(), "Program0/Text=нулевая");
        EXPECT_EQ(profile.writes.back(), "Program0/WindowsState=2");
        profile.writes.clear();
        e.ProSpeedButton1.Click();  // and Delete erases it
        EXPECT_EQ(profile.writes, Texts{"Program0 erased"});
        EXPECT_EQ(e.ListBox1.Count(), 3);
    });
}

TEST_F(TaskEditor, ShowsTheSelectedTasksFieldsAndButtons) {
    const struct {
        const char* run;          // nullptr: no key
        const char* windowsState;  // nullptr: no key
        Texts days;
        Texts modes;
    } cases[] = {
        {"every", "3", {"RadioButton8"}, {"RadioButton11"}},
        {"понедельник", "1", {"RadioButton1"}, {"RadioButton9"}},
        {"воскресенье", "2", {"RadioButton7"}, {"RadioButton10"}},
        {nullptr, nullptr, {}, {}},                       // no Run unchecks all days
        {"Среда", "7", {"RadioButton4"}, {}},            // another Run leaves the days alone
        {"", "0x02", {}, {"RadioButton10"}},
    };
    SetCount(static_cast<int>(std::size(cases)) + 1);
    Put(1, "Run", "четверг");  // the line shown before each case
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int number = static_cast<int>(i) + 2;
        if (cases[i].run) Put(number, "Run", cases[i].run);
        if (cases[i].windowsState) Put(number, "WindowsState", cases[i].windowsState);
    }
    Put(5, "Time", "10:00");
    Put(2, "Text", "Позвонить");
    Put(2, "Time", "9:05");
    Put(2, "Descript", "звонок");
    Put(2, "FileName", "C:\\Program Files\\app.exe");
    Put(2, "Directory", "C:\\Program Files");
    Open([&](TfmShed& e) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            e.ListBox1.SelectLine(0);
            e.ListBox1.SelectLine(static_cast<int>(i) + 1);
            EXPECT_EQ(Days(e), cases[i].days) << i;
            EXPECT_EQ(Modes(e), cases[i].modes) << i;
        }
        e.ListBox1.SelectLine(1);
        EXPECT_EQ(e.Edit1.Text(), "Позвонить");
        EXPECT_EQ(e.MaskEdit1.Text(), " 9:05");
        EXPECT_EQ(e.Edit2.Text(), "звонок");
        EXPECT_EQ(e.FilenameEdit1.Text(), "\"C:\\Program Files\\app.exe\"");
        EXPECT_EQ(e.DirectoryEdit1.Text(), "C:\\Program Files");
        // A task without a launch mode: Apply asks for one and writes nothing.
        e.ListBox1.SelectLine(4);
        profile.writes.clear();
        e.ProSpeedButton4.Click();
        EXPECT_EQ(h.Texts(), Texts{"Не задан способ запуска"});
        EXPECT_TRUE(profile.writes.empty());
    });
}

TEST_F(TaskEditor, ApplySavesTheKeysInOrderRebuildsTheListAndReloadsTheTaskTable) {
    SetCount(1);
    Open([&](TfmShed& e) {
        e.ListBox1.SelectLine(0);
        e.Edit2.TypeText("Резервная копия");
        e.FilenameEdit1.TypeText("C:\\Tools\\backup.exe --all");
        e.DirectoryEdit1.TypeText("D:\\Backup");
        e.MaskEdit1.SetSelection(1);  // a blank first position: the user starts at the second
        e.MaskEdit1.TypeText("906");
        e.RadioButton8.Click();
        e.RadioButton9.Click();
        e.ProSpeedButton4.Click();
        EXPECT_EQ(profile.writes, (Texts{"Program1/Text=", "Program1/Time= 9:06", "Program1/Descript=Резервная копия",
                                         "Program1/FileName=C:\\Tools\\backup.exe", "Program1/Directory=D:\\Backup",
                                         "Program1/Run=every", "Program1/WindowsState=1"}));
        EXPECT_EQ(e.ListBox1.Items(), Texts{"1 9:06 Резервная копия"});
        // The edited task stays selected: a second Apply saves it again, not the hidden task 0.
        EXPECT_EQ(e.ListBox1.ItemIndex(), 0);
        profile.writes.clear();
        e.Edit2.TypeText(" (2)");
        e.ProSpeedButton4.Click();
        EXPECT_EQ(profile.writes.at(2), "Program1/Descript=Резервная копия (2)");
        EXPECT_FALSE(profile.HasSection(kIni, "Program0"));
        EXPECT_EQ(e.ListBox1.ItemIndex(), 0);
        EXPECT_TRUE(h.Texts().empty());
        // The main window's table was reloaded: the task starts at 9:06 while the editor is open.
        h.fake.clock.now.minute = 6;
        h.app.AdvanceTime(60000);
        ASSERT_EQ(h.fake.processes.starts.size(), 1u);
        EXPECT_EQ(h.fake.processes.starts[0].commandLine, "C:\\Tools\\backup.exe");
        EXPECT_EQ(h.fake.processes.starts[0].directory, "D:\\Backup");
    });
}

TEST_F(TaskEditor, ApplyWithoutTimeOrLaunchModeWritesNothing) {
    SetCount(1);
    Open([&](TfmShed& e) {
        e.ListBox1.SelectLine(0);
        e.Edit1.TypeText("напоминание");
        e.RadioButton10.Click();
        e.ProSpeedButton4.Click();  // the time is "  :  "
        e.MaskEdit1.TypeText("1");  // "1 :  " is no empty time, but the mode is asked first
        e.RadioButton10.SetChecked(false);
        e.ProSpeedButton4.Click();
        EXPECT_EQ(h.Texts(), (Texts{"Не задано время", "Не задан способ запуска"}));
        EXPECT_TRUE(profile.writes.empty());
    });
}

TEST_F(TaskEditor, DeleteErasesTheSectionKeepsTheLineAndTheCountAndStopsTheTask) {
    SetCount(3);
    for (int n = 1; n <= 3; ++n) {
        Put(n, "Text", "задача " + std::to_string(n));
        Put(n, "Time", "9:06");
        Put(n, "Run", "every");
    }
    Open([&](TfmShed& e) {
        e.ListBox1.SelectLine(1);
        e.ProSpeedButton1.Click();
        EXPECT_EQ(e.ListBox1.Items(), (Texts{"1 9:06 ", "2  ", "3 9:06 "}));
        EXPECT_EQ(e.ListBox1.ItemIndex(), 1);  // the deleted task's line stays selected
        EXPECT_EQ(Read("Task", "Count"), "3");
        EXPECT_FALSE(profile.HasSection(kIni, "Program2"));
        EXPECT_EQ(e.Edit1.Text(), "задача 2");  // the fields keep the erased task
        h.fake.clock.now.minute = 6;
        h.app.AdvanceTime(60000);
        EXPECT_EQ(h.Texts(), (Texts{"задача 1", "задача 3"}));
    });
}

// Apply refuses a task that could never fire, and says when a saved one takes no part in firing.
TEST_F(TaskEditor, ApplyRefusesATimeNoClockShowsAndATaskWithoutADay) {
    const struct {
        const char* time;  // stored, then loaded into the field
        const char* run;
        const char* said;  // nullptr: saved without a word
    } cases[] = {
        {"09:05", "every", nullptr},         {" 9:05", "вторник", nullptr},
        {"23:59", "every", nullptr},         {"42:30", "every", scheduler::kBadTime},
        {"9:60", "every", scheduler::kBadTime}, {"24:00", "среда", scheduler::kBadTime},
        {"9:05", "", scheduler::kNoDay},     {"9:5", "every", scheduler::kBadTime},  // " 9: 5"
    };
    for (const auto& c : cases) {
        SetCount(1);
        Put(1, "Time", c.time);
        Put(1, "Run", c.run);
        Put(1, "WindowsState", "2");
        Open([&](TfmShed& e) {
            e.ListBox1.SelectLine(0);
            profile.writes.clear();
            e.ProSpeedButton4.Click();
            if (c.said) {
                EXPECT_EQ(h.Texts(), Texts{c.said}) << c.time << " " << c.run;
                EXPECT_TRUE(profile.writes.empty()) << c.time;
            } else {
                EXPECT_TRUE(h.Texts().empty()) << c.time << " " << c.run;
                EXPECT_FALSE(profile.writes.empty()) << c.time;
            }
        });
    }
}

TEST_F(TaskEditor, ApplySaysWhenTheTaskTakesNoPartInFiring) {
    SetCount(101);
    Put(101, "Time", "9:06");
    Put(101, "Run", "every");
    Put(101, "Text", "сто первая");
    Put(101, "WindowsState", "1");
    Open([&](TfmShed& e) {
        e.ListBox1.SelectLine(100);
        e.ProSpeedButton4.Click();
        ASSERT_EQ(h.Texts().size(), 1u);
        EXPECT_NE(h.Texts()[0].find("Задача 101 записана, но выполняться не будет"), std::string::npos);
        EXPECT_EQ(Read("Program101", "Text"), "сто первая");
    });
}

// A Count far beyond the sections the file holds is damage: the editor lists what exists, at
// once, and says so once.
TEST_F(TaskEditor, ACountFarBeyondTheFilesTasksListsTheExistingOnesAndSaysSoOnce) {
    SetCount(2000000000);
    Put(1, "Time", "8:00");
    Put(2, "Descript", "вторая");
    Put(7, "Time", "9:00");
    Put(7, "Descript", "седьмая");
    profile.Put(kIni, "program0012", "Time", "1:00");  // no task's section: leading zeros
    h.Start();
    profile.stringReads = 0;
    Open([&](TfmShed& e) {
        EXPECT_LT(profile.stringReads, 40);
        EXPECT_EQ(e.ListBox1.Items(), (Texts{"1 8:00 ", "2  вторая", "7 9:00 седьмая", "2000000000  "}));
        ASSERT_EQ(h.Texts().size(), 1u);
        EXPECT_NE(h.Texts()[0].find("Файл задач повреждён"), std::string::npos);
        // Every existing task is reachable and is the one saved.
        e.ListBox1.SelectLine(2);
        EXPECT_EQ(e.Edit2.Text(), "седьмая");
        e.RadioButton8.Click();
        e.RadioButton9.Click();
        e.ProSpeedButton4.Click();
        EXPECT_EQ(Read("Program7", "Run"), "every");
        EXPECT_EQ(e.ListBox1.ItemIndex(), 2);
        EXPECT_EQ(h.Texts().size(), 1u);  // said once, not at every refilling
        // Add mends the count to follow the last task.
        e.ProSpeedButton2.Click();
        EXPECT_EQ(Read("Task", "Count"), "8");
        EXPECT_EQ(e.ListBox1.Count(), 8);
        EXPECT_EQ(e.ListBox1.Items().back(), "8  ");
    });
}

// Count at the largest integer, and a task there: nothing overflows, Add is refused.
TEST_F(TaskEditor, ATaskAtTheLargestNumberIsListedAndAddIsRefusedWithoutOverflow) {
    SetCount(2147483647);
    Put(2147483647, "Descript", "последняя");
    Open([&](TfmShed& e) {
        EXPECT_EQ(e.ListBox1.Items().back(), "2147483647  последняя");
        e.ProSpeedButton2.Click();
        EXPECT_EQ(Read("Task", "Count"), "2147483647");
        EXPECT_EQ(h.Texts().back().rfind(scheduler::kTaskCannotBeAdded, 0), 0u);
    });
}

TEST_F(TaskEditor, EmptyTasksAfterTheLastSectionAreListedWithoutReadingTheFile) {
    SetCount(900);
    Put(1, "Time", "8:00");
    h.Start();
    profile.stringReads = 0;
    Open([&](TfmShed& e) {
        EXPECT_LT(profile.stringReads, 40);
        EXPECT_EQ(e.ListBox1.Count(), 900);
        EXPECT_EQ(e.ListBox1.Items()[899], "900  ");
        EXPECT_TRUE(h.Texts().empty());
    });
}

TEST_F(TaskEditor, AddTwiceWithoutSavingMakesTwoEmptyTasks) {
    SetCount(1);
    Put(0, "Descript", "нулевая");
    Put(1, "Time", "8:00");
    Open([&](TfmShed& e) {
        e.ListBox1.SelectLine(0);
        e.ProSpeedButton2.Click();
        e.ProSpeedButton2.Click();
        EXPECT_EQ(Read("Task", "Count"), "3");
        EXPECT_EQ(profile.writes, (Texts{"Task/Count=2", "Task/Count=3"}));
        EXPECT_EQ(e.ListBox1.Items(), (Texts{"1 8:00 ", "2  ", "3  "}));
        EXPECT_EQ(e.ListBox1.ItemIndex(), -1);
        EXPECT_EQ(e.Edit2.Text(), "нулевая");  // task 0 is shown after the clearing
        EXPECT_EQ(e.TaskCount(), 3);
    });
}

// The time field as the user types it and as a stored time loads into it; what Apply saves is
// its text unchanged, when it is a time a clock shows.
TEST_F(TaskEditor, TheTimeFieldTakesTypedKeysAndLoadedTimes) {
    const struct {
        const char* typed;  // at the caret; nullptr: loaded from Time instead
        int caret;
        const char* loaded;
        const char* text;
    } cases[] = {
        {"1430", 0, nullptr, "14:30"},  {"905", 0, nullptr, "90:5 "},    {"905", 1, nullptr, " 9:05"},
        {" 905", 0, nullptr, "90:5 "},  {"0905", 0, nullptr, "09:05"},   {"9a:0x5", 0, nullptr, " 9:05"},
        {"143059", 0, nullptr, "14:30"}, {nullptr, 0, "9:05", " 9:05"},   {nullptr, 0, "14:30", "14:30"},
        {nullptr, 0, "123:45", "23:45"}, {nullptr, 0, "", "  :  "},       {nullptr, 0, "9:5", " 9: 5"},
        {nullptr, 0, "ab:cd", "  :  "},
    };
    SetCount(static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Put(static_cast<int>(i) + 1, "WindowsState", "2");
        Put(static_cast<int>(i) + 1, "Run", "every");
        if (cases[i].loaded) Put(static_cast<int>(i) + 1, "Time", cases[i].loaded);
    }
    Open([&](TfmShed& e) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            e.ListBox1.SelectLine(static_cast<int>(i));
            if (cases[i].typed) {
                e.MaskEdit1.SetSelection(0, 5);
                e.MaskEdit1.DeleteKey();
                e.MaskEdit1.SetSelection(cases[i].caret);
                e.MaskEdit1.TypeText(cases[i].typed);
            }
            EXPECT_EQ(e.MaskEdit1.Text(), cases[i].text) << i;
            if (std::string(cases[i].text) == "  :  ") continue;
            profile.writes.clear();
            h.app.ClearMessageBoxLog();
            e.ProSpeedButton4.Click();
            // A time that no clock shows (a blank in a required place) is refused.
            if (!scheduler::TaskTimeMinutes(cases[i].text)) {
                EXPECT_EQ(h.Texts(), Texts{scheduler::kBadTime}) << i;
                EXPECT_TRUE(profile.writes.empty()) << i;
                continue;
            }
            ASSERT_GE(profile.writes.size(), 2u) << i;
            EXPECT_EQ(profile.writes[1], "Program" + std::to_string(i + 1) + "/Time=" + cases[i].text) << i;
        }
    });
}

// A line break would start a new line of the file and turn the rest of the value into keys or
// sections of their own: the editor refuses it, naming the field, and writes nothing.
TEST_F(TaskEditor, ATextTheFileCannotHoldIsRefusedNamingItsField) {
    SetCount(2);
    Open([&](TfmShed& e) {
        e.ListBox1.SelectLine(0);
        e.Edit1.SetText("Купить хлеб\r\n[Program2]\r\nFileName=C:\\evil.exe");  // pasted
        e.MaskEdit1.TypeText("1200");
        e.RadioButton8.Click();
        e.RadioButton9.Click();
        e.ProSpeedButton4.Click();
        e.Edit1.SetText("Купить хлеб");
        e.Edit2.SetText("日本");
        e.ProSpeedButton4.Click();
        ASSERT_EQ(h.app.MessageBoxLog().size(), 2u);
        EXPECT_EQ(h.app.MessageBoxLog()[0].icon, ui::MsgIcon::Stop);
        EXPECT_EQ(h.app.MessageBoxLog()[0].text, std::string("«Текст сообщения»: ") + scheduler::kLineBreakRefusal);
        EXPECT_EQ(h.app.MessageBoxLog()[1].text, std::string("«Описание»: ") + shared::kCp1251Refusal);
        EXPECT_TRUE(profile.writes.empty());
        EXPECT_FALSE(profile.HasSection(kIni, "Program1"));
    });
}

// The file gives back at most 1023 characters: a longer text is refused naming its field rather
// than saved to read back cut; one of exactly 1023 (one byte each in the file) is saved whole.
TEST_F(TaskEditor, ATextLongerThanTheFileGivesBackIsRefused) {
    EXPECT_EQ(scheduler::LengthRefusal(std::string(1023, 'x')), nullptr);
    EXPECT_STREQ(scheduler::LengthRefusal(std::string(1024, 'x')), scheduler::kTooLongRefusal);
    std::string longest;
    for (int i = 0; i < 1023; ++i) longest += "ж";
    SetCount(1);
    Open([&](TfmShed& e) {
        e.ListBox1.SelectLine(0);
        e.MaskEdit1.TypeText("1200");
        e.RadioButton8.Click();
        e.RadioButton9.Click();
        e.Edit2.SetText(longest + "ж");
        e.ProSpeedButton4.Click();
        e.Edit2.SetText(longest);
        e.FilenameEdit1.SetText("C:\\" + std::string(1021, 'a'));
        e.ProSpeedButton4.Click();
        EXPECT_EQ(h.Texts(), (Texts{std::string("«Описание»: ") + scheduler::kTooLongRefusal,
                                    std::string("«Программа»: ") + scheduler::kTooLongRefusal}));
        EXPECT_TRUE(profile.writes.empty());
        e.FilenameEdit1.SetText("");
        e.ProSpeedButton4.Click();
        EXPECT_EQ(Read("Program1", "Descript"), longest);
    });
}

// A hand-made file name with a tab and no blank is shown quoted and saved unchanged.
TEST_F(TaskEditor, ApplyWithoutAnEditKeepsAFileNameWithATab) {
    SetCount(1);
    Put(1, "Time", "10:00");
    Put(1, "FileName", "C:\\Tools\\a\tb.exe");
    Put(1, "WindowsState", "2");
    Put(1, "Run", "every");
    Open([&](TfmShed& e) {
        e.ListBox1.SelectLine(0);
        e.ProSpeedButton4.Click();
        EXPECT_TRUE(h.Texts().empty());
        EXPECT_EQ(Read("Program1", "FileName"), "C:\\Tools\\a\tb.exe");
    });
}

TEST_F(TaskEditor, AFileNameTheFieldRefusesLeavesTheLaterControlsAsTheyWere) {
    SetCount(2);
    Put(1, "Directory", "C:\\First");
    Put(1, "Run", "среда");
    Put(1, "WindowsState", "1");
    Put(2, "Text", "второй");
    Put(2, "FileName", "C:\\a|b.exe");
    Put(2, "Directory", "C:\\Second");
    Put(2, "Run", "every");
    Put(2, "WindowsState", "3");
    Open([&](TfmShed& e) {
        e.ListBox1.SelectLine(0);
        e.ListBox1.SelectLine(1);
        ASSERT_EQ(h.Texts(), Texts{"Invalid file name - C:\\a|b.exe."});
        EXPECT_EQ(e.Edit1.Text(), "второй");
        EXPECT_EQ(e.FilenameEdit1.Text(), "");
        EXPECT_EQ(e.DirectoryEdit1.Text(), "C:\\First");
        EXPECT_EQ(Days(e), Texts{"RadioButton3"});
        EXPECT_EQ(Modes(e), Texts{"RadioButton9"});
    });
}

// Task 0, shown as the window is created, with a file name the field refuses: the error box
// comes first and the window opens all the same.
TEST_F(TaskEditor, ARefusedFileNameAtCreationStillOpensTheWindow) {
    Put(0, "FileName", "C:\\<a>.exe");
    bool opened = false;
    Open([&](TfmShed& e) {
        opened = true;
        EXPECT_EQ(h.Texts(), Texts{"Invalid file name - C:\\<a>.exe."});
        EXPECT_EQ(e.FilenameEdit1.Text(), "");
    });
    EXPECT_TRUE(opened);
}

TEST_F(TaskEditor, AFailedWriteStopsAtThatKey) {
    SetCount(1);
    Put(1, "Time", "10:00");
    Put(1, "Run", "every");
    Put(1, "WindowsState", "2");
    profile.failKey = "Descript";
    Open([&](TfmShed& e) {
        e.ListBox1.SelectLine(0);
        e.Edit2.TypeText("новое");
        e.ProSpeedButton4.Click();
        EXPECT_EQ(h.Texts(), Texts{"Unable to write to Dalvoren.ini."});
        EXPECT_EQ(profile.writes, (Texts{"Program1/Text=", "Program1/Time=10:00"}));
        EXPECT_EQ(e.ListBox1.ItemIndex(), 0);  // the list was not rebuilt
    });
}

}  // namespace
