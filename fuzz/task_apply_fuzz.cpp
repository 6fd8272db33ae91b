// The task editor's "Применить" over any texts pasted into its fields: line breaks, characters
// outside Windows-1251 and texts longer than the 1023 characters the task file gives back. The
// oracle is the code page as the system converts it (cp1251_table.inc) and the file's reading
// rules: a text the file cannot hold, or would give back cut, is refused in a box naming its
// field and nothing is written; any other task is written and reads back as the file's rules
// say (outer blanks and one pair of quotes dropped), nothing cut. The time field, the day and the
// launch mode are fuzzed too: an empty time, no launch mode, a time no clock shows and no day are
// each refused with their own message, in that order, before any text is looked at.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <regex>
#include <cstdint>
#include <string>
#include <vector>

#include "cp1251_oracle.h"
#include "property.h"
#include "scheduler/shed_form.h"
#include "shared/text_codec.h"
#include "support/fake_system.h"
#include "utf8.h"
#include "support/scripted_desktop.h"

namespace {

constexpr const char* kIni = "Dalvoren.ini";

// A value as the file gives it back: outer blanks dropped, then one pair of enclosing quotes.
std::string ReadBack(const std::string& value) {
    const std::size_t first = value.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::string v = value.substr(first, value.find_last_not_of(" \t") - first + 1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

// Why the file refuses a text, by its rules: a character without a Windows-1251 byte, then a line
// break, then more than 1023 characters; null when it takes it.
const char* RefusalOf(const std::string& text) {
    std::size_t characters = 0;
    bool breaks = false;
    for (const auto& c : fuzz::StrictDecode(text)) {
        if (!c || !fuzz::Cp1251ByteOf(*c)) return shared::kCp1251Refusal;
        breaks = breaks || *c == U'\r' || *c == U'\n';
        ++characters;
    }
    if (breaks) return scheduler::kLineBreakRefusal;
    return characters > 1023 ? scheduler::kTooLongRefusal : nullptr;
}

// A time a clock shows: leading blanks, an hour 0-23 in one or two digits, ":", minutes 00-59.
bool ClockTime(const std::string& time) {
    static const std::regex kClock(" *([0-9]{1,2}):([0-5][0-9])");
    std::smatch parts;
    return std::regex_match(time, parts, kClock) && std::stoi(parts[1]) <= 23;
}

// Any characters, line breaks among them, and now and then many of them.
std::string AnyField(FuzzedDataProvider& in) {
    std::string raw = in.ConsumeRandomLengthString(24);
    std::erase(raw, '\0');  // an edit holds no NUL
    const std::string piece = in.ConsumeBool() ? fuzz::AnyText(raw) : raw;
    std::string text;
    for (int times = in.ConsumeBool() ? 1 : in.ConsumeIntegralInRange(1, 300); times > 0; --times) text += piece;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    testing_support::FakeSystem fake;
    testing_support::ScriptedApplication app;
    fake.profile.Put(kIni, "Task", "Count", "1");
    int reloads = 0;
    scheduler::TfmShed editor(app, nullptr, {fake.profile, fake.clock, fake.files, [&] { ++reloads; }});
    editor.Create();
    editor.Show();
    editor.ListBox1.SelectLine(0);
    fake.profile.writes.clear();

    // A well-formed task, or any time, day and launch mode; then any texts in its five text fields.
    if (in.ConsumeBool()) {
        const int hour = in.ConsumeIntegralInRange(0, 23), minute = in.ConsumeIntegralInRange(0, 59);
        editor.MaskEdit1.SetText((hour < 10 ? " " : "") + std::to_string(hour) + ":" + (minute < 10 ? "0" : "") +
                                 std::to_string(minute));
        editor.RadioButton8.Click();
        editor.RadioButton10.Click();
    } else {
        std::string typed;
        for (int i = in.ConsumeIntegralInRange(0, 6); i > 0; --i) typed += " 0123456789:x"[in.ConsumeIntegralInRange(0, 12)];
        editor.MaskEdit1.SetText(typed);
        ui::RadioButton* const days[] = {nullptr, &editor.RadioButton8, &editor.RadioButton1, &editor.RadioButton2,
                                         &editor.RadioButton3, &editor.RadioButton4, &editor.RadioButton5,
                                         &editor.RadioButton6, &editor.RadioButton7};
        if (ui::RadioButton* day = days[in.ConsumeIntegralInRange(0, 8)]) day->Click();
        ui::RadioButton* const modes[] = {nullptr, &editor.RadioButton9, &editor.RadioButton10, &editor.RadioButton11};
        if (ui::RadioButton* mode = modes[in.ConsumeIntegralInRange(0, 3)]) mode->Click();
    }
    editor.Edit1.SetText(AnyField(in));
    editor.Edit2.SetText(AnyField(in));
    editor.FilenameEdit1.SetText(AnyField(in));
    editor.DirectoryEdit1.SetText(AnyField(in));
    const std::string time = editor.MaskEdit1.Text();

    // The fields in the order Apply takes them, with their labels and keys.
    const std::string fileName = editor.FilenameEdit1.FileName();  // what the field reports
    const std::vector<std::array<std::string, 3>> fields = {
        {"Текст сообщения", "Text", editor.Edit1.Text()},
        {"Время", "Time", time},
        {"Описание", "Descript", editor.Edit2.Text()},
        {"Программа", "FileName", fileName},
        {"Директория", "Directory", editor.DirectoryEdit1.Text()}};

    app.ClearMessageBoxLog();
    editor.ProSpeedButton4.Click();

    const auto& boxes = app.MessageBoxLog();
    const auto checked = [](std::initializer_list<const ui::RadioButton*> buttons) {
        for (const ui::RadioButton* button : buttons)
            if (button->Checked()) return true;
        return false;
    };
    const bool mode = checked({&editor.RadioButton9, &editor.RadioButton10, &editor.RadioButton11});
    const bool day = checked({&editor.RadioButton8, &editor.RadioButton1, &editor.RadioButton2, &editor.RadioButton3,
                              &editor.RadioButton4, &editor.RadioButton5, &editor.RadioButton6, &editor.RadioButton7});
    const char* schedule = nullptr;
    if (time == "  :  ") schedule = "Не задано время";
    else if (!mode) schedule = "Не задан способ запуска";
    else if (!ClockTime(time)) schedule = scheduler::kBadTime;
    else if (!day) schedule = scheduler::kNoDay;
    if (schedule) {
        fuzz::Require(boxes.size() == 1 && boxes.front().text == schedule, "the first thing missing is said",
                      fuzz::Escaped(time) + " -> " + (boxes.empty() ? std::string("no box") : boxes.front().text));
        fuzz::Require(fake.profile.writes.empty() && reloads == 0, "nothing is written", schedule);
        return 0;
    }
    const std::array<std::string, 3>* refused = nullptr;
    const char* why = nullptr;
    for (const auto& field : fields)
        if (!refused && (why = RefusalOf(field[2]))) refused = &field;
    if (refused) {
        fuzz::Require(boxes.size() == 1, "a text the file cannot hold whole is refused in one box", (*refused)[0]);
        const std::string& text = boxes.front().text;
        const std::string expected = "«" + (*refused)[0] + "»: " + why;
        fuzz::Require(text == expected, "the box names the first field that cannot be stored and why",
                      text + " / " + expected);
        fuzz::Require(fake.profile.writes.empty() && reloads == 0, "nothing is written");
        return 0;
    }
    fuzz::Require(boxes.empty(), "a task the file can hold is saved without a box",
                  boxes.empty() ? std::string() : boxes.front().text);
    fuzz::Require(reloads == 1, "the main window's table is reloaded");
    for (const auto& [label, key, value] : fields) {
        const std::string stored = fake.profile.GetString("Program1", key, "", 1024, kIni);
        fuzz::Require(stored == ReadBack(value), "every field reads back whole", key + ": " + fuzz::Escaped(value));
    }
    return 0;
}
