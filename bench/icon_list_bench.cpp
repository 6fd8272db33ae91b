// The icon list on a library of 1000 icons under the real system: listing it with caching
// against one count of its icons (the list should cost about as much), and how many icons the
// eight visible cells extract when drawn (exactly eight).
//   scripts/wine-run build/windows/bench/icon_list_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "launcher/icon_list_box.h"
#include "platform/win32/win32_system.h"
#include "support/recording_canvas.h"
#include "ui/application.h"
#include "ui/form.h"
#include "support/scripted_desktop.h"

#include "bench_clock.h"

namespace {

using bench::Median;
using bench::Now;

// The real extraction, counted.
class CountingIcons : public platform::Icons {
public:
    // Keeps only a reference, so the wrapped object must outlive this one.
    explicit CountingIcons(platform::Icons& real) : real_(real) {}
    platform::ExtractedIcon Extract(const std::string& fileName, std::uint32_t index) override {
        // Counted before the call is forwarded, so an extraction that yields nothing still counts.
        // Count leaves the counter alone.
        ++extractions;
        return real_.Extract(fileName, index);
    }
    std::uint32_t Count(const std::string& fileName) override { return real_.Count(fileName); }
    int extractions = 0;

private:
    platform::Icons& real_;
};

std::string Beside(const char* name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    return directory.substr(0, directory.find_last_of('\\') + 1) + name;
}

}  // namespace

int main(int argc, char** argv) {
    // At least one round runs, since Median reads an element and needs a non-empty vector.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string library = Beside("icons_1000.dll");
    platform::win32::Win32System system;
    // Both the timed lists and the drawn list go through this wrapper; it refers into system,
    // which is declared earlier and so destroyed later.
    CountingIcons icons(system.Get().icons);
    testing_support::ScriptedApplication app;
    ui::Form form(app, "Bench");

    std::vector<double> counts, listings;
    std::uint32_t found = 0;
    for (int round = 0; round < rounds; ++round) {
        double start = Now();
        found = icons.Count(library);
        counts.push_back(Now() - start);

        // A new list each round, so nothing held by the previous round's list can shorten this
        // one. It is constructed before the clock starts, which leaves only SetFileName in the
        // listing time.
        launcher::TIconListBox list(&form, "IconBox", icons, system.Get().files, system.Get().screen);
        start = Now();
        list.SetFileName(library);
        listings.push_back(Now() - start);
    }
    // Checks the count from the last round. A missing or different library would make both times
    // meaningless, so the program stops before printing them.
    if (found != 1000) {
        std::printf("expected 1000 icons in %s, found %u\n", library.c_str(), found);
        return 1;
    }

    launcher::TIconListBox list(&form, "IconBox", icons, system.Get().files, system.Get().screen);
    list.SetXIcons(8);
    list.SetFileName(library);
    // Reset after the file name is set, so that only extractions caused by drawing are counted.
    // The two passes below make 16 DrawItem calls over eight cells, and a total of 8 means half of
    // those calls' worth of icons came without a new extraction.
    icons.extractions = 0;
    testing_support::RecordingCanvas canvas(list.Bounds().width, list.Bounds().height);
    for (int pass = 0; pass < 2; ++pass)  // a paint and a repaint
        for (int i = 0; i < 8; ++i)
            list.DrawItem(canvas, i, ui::Box{i * list.CellWidth(), 0, (i + 1) * list.CellWidth(), list.ItemHeight()},
                          ui::ItemDrawState{i == 0, false});

    const double count = Median(counts);
    const double listing = Median(listings);
    std::printf("icons in the library:          %u\n", found);
    std::printf("count (ExtractIconW -1):       %.3f ms (median of %d)\n", count, rounds);
    std::printf("listing with caching:          %.3f ms (median of %d)\n", listing, rounds);
    std::printf("ratio listing / count:         %.2f\n", listing / count);
    std::printf("icons extracted for 8 cells:   %d (two paints)\n", icons.extractions);
    // Only the extraction count decides the exit status; the timing ratio is printed for the
    // reader.
    return icons.extractions == 8 ? 0 : 1;
}
