#pragma once
// The task file "Dalvoren.ini": one section per task (Program1, Program2, …) and the section
// Task with the highest task number. Every access goes to the file anew through the system's
// private-profile functions, by the full path of the user's own file (PrepareTaskFile).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/profile.h"
#include "base/exception.h"

namespace scheduler {

inline constexpr const char* kTaskFileName = "Dalvoren.ini";
inline constexpr const char* kTaskSection = "Task";
inline constexpr const char* kCountKey = "Count";
inline constexpr const char* kTextKey = "Text";
inline constexpr const char* kTimeKey = "Time";
inline constexpr const char* kDescriptKey = "Descript";
inline constexpr const char* kFileNameKey = "FileName";
inline constexpr const char* kDirectoryKey = "Directory";
inline constexpr const char* kRunKey = "Run";
inline constexpr const char* kWindowsStateKey = "WindowsState";
inline constexpr const char* kEveryDay = "every";

// The buffer handed to the read: values come back cut to 1023 characters.
inline constexpr std::size_t kProfileBufferSize = 1024;

class EIniFileException : public base::Exception {
public:
    using base::Exception::Exception;
};

// A text that the file's Windows-1251 bytes cannot hold (shared::kCp1251Refusal), or one with a
// line break, which would start a new line of the file and spoil the keys after it
// (kLineBreakRefusal).
class ETextNotStorable : public EIniFileException {
public:
    using EIniFileException::EIniFileException;
};

inline constexpr const char* kLineBreakRefusal =
    "Текст содержит перевод строки, а в файле задач каждое значение занимает одну строку. "
    "Оставьте текст в одну строку.";

// Launch modes of a program task.
inline constexpr int kLaunchMinimized = 1;
inline constexpr int kLaunchNormal = 2;
inline constexpr int kLaunchMaximized = 3;

struct ScheduledTask {
    std::string text;       // a message task when not empty
    std::string time;       // " 9:05", "14:30"
    std::string descript;
    std::string fileName;   // the program of a program task
    std::string directory;
    std::string run;        // a Russian day name or "every"; empty while no day was chosen
    int windowsState = 0;   // 1, 2 or 3; 0 when none was saved
    bool operator==(const ScheduledTask&) const = default;
};

// "Program" followed by the task number.
std::string TaskSection(int number);

// The minute of the day a task's time stands for: the hour in one or two digits (after any
// leading blanks), ":", two minute digits, on the 24-hour clock ("9:05", "09:05", " 9:05" are
// 545). Nothing for a time no clock shows ("42:30", "9 :05", "  :  ").
std::optional<int> TaskTimeMinutes(std::string_view time);

// The full path of this user's task file, %APPDATA%\Dalvoren\Dalvoren.ini, with its folder made.
// Older versions kept the file in the Windows directory, which a standard user may not write: the
// first start that finds no file of the user's but one there copies it over, and leaves it. Without
// a user data folder the bare name stays, which the system keeps in the Windows directory.
std::string PrepareTaskFile(platform::Files& files);

class TaskFile {
public:
    explicit TaskFile(platform::Profile& profile, std::string fileName = kTaskFileName)
        : profile_(profile), fileName_(std::move(fileName)) {}

    const std::string& FileName() const { return fileName_; }

    // Never fails: a missing file, section or key reads as the empty text.
    std::string ReadText(std::string_view section, std::string_view key);
    // "0x"/"0X" (in a text longer than two characters) and "$" introduce hexadecimal; a text that
    // is no integer gives the default.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue);
    // The writes raise "Unable to write to Dalvoren.ini" when the file cannot be written, and
    // ETextNotStorable, writing nothing, for a text that Windows-1251 cannot hold or that has a
    // line break.
    void WriteText(std::string_view section, std::string_view key, const std::string& text);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void EraseSection(std::string_view section);

    // The highest task number; 0 or less means no tasks.
    std::int32_t TaskCount();
    ScheduledTask ReadTask(int number);
    // Writes Text, Time, Descript, FileName, Directory, Run (only when a day is set) and
    // WindowsState, in this order; a text that cannot be stored refuses the whole task.
    void SaveTask(int number, const ScheduledTask& task);
    // Erases the task's section; the count and the other tasks stay as they are.
    void DeleteTask(int number);
    // The numbers of the task sections the file holds (1 and above, as the file's section names
    // read: "Program7", any case, no leading zeros), ascending; one read of the file.
    std::vector<std::int32_t> TaskNumbers();
    // The task sections the file holds with the two values the editor lists, ascending by
    // number; one read of the file, however many tasks it holds.
    struct Listed {
        std::int32_t number = 0;
        std::string time;
        std::string descript;
        bool operator==(const Listed&) const = default;
    };
    std::vector<Listed> ListedTasks();

    // Why the file cannot hold the text (kCp1251Refusal or kLineBreakRefusal), or null when it can.
    static const char* Refusal(std::string_view text);

private:
    static void RefuseUnstorable(std::string_view text);
    [[noreturn]] void RaiseWriteError() const;

    platform::Profile& profile_;
    std::string fileName_;
};

}  // namespace scheduler
