#include "task_file.h"

#include <algorithm>
#include <limits>

#include "shared/text_codec.h"
#include "shared/number_reader.h"
#include "shared/settings_store.h"

namespace scheduler {

// The number is written without padding, as in "Program7"; TaskNumbers recognises only this form.
std::string TaskSection(int number) { return "Program" + std::to_string(number); }

// After the leading blanks, the colon must follow one or two characters and be followed by exactly
// two. " 9:05" becomes "9:05" with the colon at 1 and size 4 = 1 + 3, giving 9 * 60 + 5 = 545.
// "9:5" and "9:05 " fail on the size, "9 :05" on the digit test, and "24:00" on the range.
std::optional<int> TaskTimeMinutes(std::string_view time) {
    const std::size_t first = time.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    time.remove_prefix(first);
    const std::size_t colon = time.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || time.size() != colon + 3) return std::nullopt;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < time.size(); ++i)
        if (i != colon && !digit(time[i])) return std::nullopt;
    const int hour = colon == 1 ? time[0] - '0' : (time[0] - '0') * 10 + (time[1] - '0');
    const int minute = (time[colon + 1] - '0') * 10 + (time[colon + 2] - '0');
    if (hour > 23 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

std::string TaskFile::ReadText(std::string_view section, std::string_view key) {
    return profile_.GetString(section, key, "", kProfileBufferSize, fileName_);
}

// Reads through ReadText, so a missing key arrives as an empty text and yields the default.
std::int32_t TaskFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) {
    // The same integer rules as the settings store.
    return shared::ParseNumber(ReadText(section, key)).value_or(defaultValue);
}

// The check stands before the write, so a refused text leaves the old value of the key in place.
void TaskFile::WriteText(std::string_view section, std::string_view key, const std::string& text) {
    RefuseUnstorable(text);
    if (!profile_.WriteString(section, key, text, fileName_)) RaiseWriteError();
}

void TaskFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteText(section, key, std::to_string(value));
}

void TaskFile::EraseSection(std::string_view section) {
    if (!profile_.EraseSection(section, fileName_)) RaiseWriteError();
}

std::int32_t TaskFile::TaskCount() { return ReadInteger(kTaskSection, kCountKey, 0); }

ScheduledTask TaskFile::ReadTask(int number) {
    const std::string section = TaskSection(number);
    ScheduledTask task;
    task.text = ReadText(section, kTextKey);
    task.time = ReadText(section, kTimeKey);
    task.descript = ReadText(section, kDescriptKey);
    task.fileName = ReadText(section, kFileNameKey);
    task.directory = ReadText(section, kDirectoryKey);
    task.run = ReadText(section, kRunKey);
    task.windowsState = ReadInteger(section, kWindowsStateKey, 0);
    return task;
}

void TaskFile::SaveTask(int number, const ScheduledTask& task) {
    // Refused before the first key is written, so no half-saved task is left behind.
    for (const std::string* text : {&task.text, &task.time, &task.descript, &task.fileName, &task.directory, &task.run})
        RefuseUnstorable(*text);
    const std::string section = TaskSection(number);
    WriteText(section, kTextKey, task.text);
    WriteText(section, kTimeKey, task.time);
    WriteText(section, kDescriptKey, task.descript);
    WriteText(section, kFileNameKey, task.fileName);
    WriteText(section, kDirectoryKey, task.directory);
    // Without a day the key is not touched, so a Run already in the section stays. Count is not
    // written here either; a task numbered above it is saved but not listed.
    if (!task.run.empty()) WriteText(section, kRunKey, task.run);
    WriteInteger(section, kWindowsStateKey, task.windowsState);
}

void TaskFile::DeleteTask(int number) { EraseSection(TaskSection(number)); }

namespace {

// Key names match without regard to case, as the reads take them.
bool SameKey(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

// The task number a section name stands for ("Program7", any case, no leading zeros).
std::optional<std::int32_t> SectionTaskNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "program";
    if (name.size() <= kPrefix.size() || name.size() > kPrefix.size() + 10) return std::nullopt;
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        const char c = name[i];
        if (c != kPrefix[i] && c != kPrefix[i] - 'a' + 'A') return std::nullopt;
    }
    // Section names match without regard to case; "Program07" is no task's section.
    const std::string_view digits = name.substr(kPrefix.size());
    if (digits.front() == '0' || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const std::int64_t number = std::stoll(std::string(digits));
    if (number > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(number);
}

}  // namespace

std::vector<std::int32_t> TaskFile::TaskNumbers() {
    std::vector<std::int32_t> numbers;
    for (const std::string& name : profile_.SectionNames(fileName_))
        if (const auto number = SectionTaskNumber(name)) numbers.push_back(*number);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::vector<TaskFile::Listed> TaskFile::ListedTasks() {
    std::vector<Listed> tasks;
    for (const platform::ProfileSection& section : profile_.ReadSections(kProfileBufferSize, fileName_)) {
        const auto number = SectionTaskNumber(section.name);
        if (!number) continue;
        Listed& task = tasks.emplace_back(Listed{*number, {}, {}});
        for (const auto& [key, value] : section.values) {
            if (SameKey(key, kTimeKey)) task.time = value;
            else if (SameKey(key, kDescriptKey)) task.descript = value;
        }
    }
    // Sections repeat only under names the reads take as one (Program7, PROGRAM7): the first holds.
    std::stable_sort(tasks.begin(), tasks.end(), [](const Listed& a, const Listed& b) { return a.number < b.number; });
    tasks.erase(std::unique(tasks.begin(), tasks.end(),
                            [](const Listed& a, const Listed& b) { return a.number == b.number; }),
                tasks.end());
    return tasks;
}

// Static and free of side effects, so the form can ask about each field beforehand and name the
// one at fault; RefuseUnstorable turns the same answer into an exception.
const char* TaskFile::Refusal(std::string_view text) {
    if (!shared::FitsCp1251(text)) return shared::kCp1251Refusal;
    if (text.find_first_of("\r\n") != std::string_view::npos) return kLineBreakRefusal;
    return nullptr;
}

void TaskFile::RefuseUnstorable(std::string_view text) {
    if (const char* refusal = Refusal(text)) throw ETextNotStorable(refusal);
}

std::string PrepareTaskFile(platform::Files& files) {
    const std::string appData = files.KnownFolder(platform::Files::Folder::UserAppData);
    if (appData.empty()) return kTaskFileName;
    const std::string folder = appData + "\\Dalvoren";
    const std::string path = folder + "\\" + kTaskFileName;
    // A folder that cannot be made shows later, as the first save's "Unable to write to" this path.
    if (!files.CreateFolder(folder) || files.FileExists(path)) return path;
    // Reached only when the user has no task file yet, so an old file never replaces tasks saved
    // since. The result of the copy is not needed: the path is the same either way, and a missing
    // file reads as no tasks.
    const std::string windows = files.KnownFolder(platform::Files::Folder::Windows);
    const std::string old = windows.empty() ? std::string() : windows + "\\" + kTaskFileName;
    if (files.FileExists(old)) files.CopyNew(old, path);
    return path;
}

void TaskFile::RaiseWriteError() const { throw EIniFileException("Unable to write to " + fileName_); }

}  // namespace scheduler
