// Hotkeys: parsing a long key sequence into its event list, and saving plus loading a large
// definitions file, each against copying the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "hotkeys/definitions_file.h"
#include "hotkeys/key_sequence.h"
#include "support/fake_files.h"
#include "support/fake_keyboard.h"

namespace {

// Measures parsing a key sequence and a save and load of definitions, then relates each to a plain
// string copy. The inputs are fixed and built before the timed loops, so building them costs
// nothing in the results. RatioReporter gathers times by benchmark name as runs are reported and
// prints the quotients at the end, so both benchmarks of a pair have to run for their ratio to
// appear.
std::string LongSequence() {
    const std::string pieces[] = {"Hello, World", "{ENTER}", "^c", "%f", "+a", "~", "{{}", "{TAB}", "abc 123"};
    std::string text;
    for (std::size_t i = 0; text.size() < 10000; ++i) text += pieces[i % std::size(pieces)];
    // The nine pieces total 41 characters: 243 passes give 9963, and the last append reaches
    // 10004, so this cuts "abc 123" to "abc". The brace check below matters only if the pieces or
    // the length change.
    text.resize(10000);
    // Never end inside a brace group.
    if (const auto open = text.rfind('{'); open != std::string::npos && text.find('}', open) == std::string::npos)
        text.resize(open);
    while (text.size() < 10000) text += 'x';
    return text;
}

std::vector<hotkeys::HotkeyDefinition> ManyDefinitions() {
    std::vector<hotkeys::HotkeyDefinition> rows;
    for (int i = 0; i < 10000; ++i) {
        const std::string n = std::to_string(i);
        // Four row shapes in turn, 2500 of each, including an empty hotkey and an empty third
        // field. In the first case i is a multiple of 4, so the keys run F1, F5 up to F21 (i = 20)
        // and return to F1 at i = 24.
        switch (i % 4) {
            case 0: rows.push_back({"Программа " + n, "Запустить программу", "C:\\Tools\\tool" + n + ".exe /x", "Ctrl+Alt+F" + std::to_string(i % 24 + 1), "Да"}); break;
            case 1: rows.push_back({"Текст " + n, "Послать сообщение", "Hello{ENTER}" + n, "Shift+Win+Num " + std::to_string(i % 10), "Нет"}); break;
            case 2: rows.push_back({"Выход " + n, "Выйти из Windows", "Log off", "", "Да"}); break;
            default: rows.push_back({"CD " + n, "Открать/Закрать CD-ROM", "", "Ctrl+Num +", "Да"}); break;
        }
    }
    return rows;
}

void BM_SequenceCopy(benchmark::State& state) {
    const std::string text = LongSequence();
    for (auto _ : state) {
        std::string copy = text;
        // Exposes the buffer, and the clobber then counts as a read of it, so the compiler cannot
        // drop the copy.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SequenceCopy);

void BM_SequenceParse(benchmark::State& state) {
    const std::string text = LongSequence();
    testing_support::FakeKeyboard keyboard;
    std::size_t events = 0;
    for (auto _ : state) {
        // The list dies inside the loop, so freeing it is part of the measured time.
        const auto list = hotkeys::BuildKeyEvents(text, keyboard);
        events = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_SequenceParse);

void BM_DefinitionsCopy(benchmark::State& state) {
    // Encoded once, outside the loop: the baseline pays for copying the bytes, not for producing
    // them.
    const std::string bytes = hotkeys::EncodeDefinitions(ManyDefinitions());
    for (auto _ : state) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DefinitionsCopy);

void BM_DefinitionsSaveLoad(benchmark::State& state) {
    const auto rows = ManyDefinitions();
    testing_support::FakeFiles files;
    for (auto _ : state) {
        hotkeys::SaveDefinitions(files, "dalvoren.hkd", rows);
        const auto loaded = hotkeys::LoadDefinitions(files, "dalvoren.hkd");
        benchmark::DoNotOptimize(loaded->data());
    }
}
BENCHMARK(BM_DefinitionsSaveLoad);

// Prints each measurement's ratio to its baseline after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // A repeated name overwrites the earlier time. Times are in each run's own unit, so both
        // benchmarks of a pair must use the same one.
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // These names must match the registered functions exactly, or the line is silently left
        // out.
        Ratio("sequence parse + event list (10 000 characters)", "BM_SequenceParse", "BM_SequenceCopy");
        Ratio("definitions save + load (10 000 definitions)", "BM_DefinitionsSaveLoad", "BM_DefinitionsCopy");
    }

private:
    void Ratio(const char* what, const std::string& measured, const std::string& baseline) {
        // Skips the ratio when a filter left out either benchmark, and avoids dividing by zero.
        // Checking first also keeps operator[] from inserting an empty entry.
        if (!times_.contains(measured) || !times_.contains(baseline) || times_[baseline] <= 0) return;
        std::printf("%s: %.0f x the copy of the same bytes\n", what, times_[measured] / times_[baseline]);
    }
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, and must come before the run so that they apply.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
