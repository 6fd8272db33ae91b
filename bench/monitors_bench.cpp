// Cost of the monitors per timer event, against an empty timer event measured in the same run:
// one memory pass plus one disk pass of the main window, and one paint of a memory gauge.
// The system calls are doubles, so this is the program's own share of the work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "monitors/my_gauges.h"
#include "shell/main_form.h"
#include "support/fake_system.h"
#include "ui/application.h"
#include "ui/timer.h"
#include "support/scripted_desktop.h"

namespace {

using platform::DriveType;
using testing_support::FakeSystem;

constexpr const char* kBaseline = "EmptyTimerEvent";

// A canvas that draws nothing: what is left is the gauge's own work and the images' upkeep.
class NullCanvas : public ui::Canvas {
public:
    NullCanvas(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetBrush(ui::Color, ui::BrushStyle) override {}
    void SetPen(ui::Color, int) override {}
    void SetFont(const ui::Font&) override {}
    void FillRect(const ui::Box&) override {}
    void Ellipse(const ui::Box&) override {}
    void Pie(const ui::Box&, ui::Point, ui::Point) override {}
    void MoveTo(ui::Point) override {}
    void LineTo(ui::Point) override {}
    void TextRect(const ui::Box&, ui::Point, const std::string& text) override { benchmark::DoNotOptimize(text); }
    int TextWidth(const std::string& text) override { return 6 * static_cast<int>(text.size()); }
    int TextHeight(const std::string&) override { return 13; }
    void DrawIcon(const ui::Box&, const ui::Icon&) override {}
    void DrawFocusRect(const ui::Box&) override {}
    std::unique_ptr<ui::Canvas> CreateImage(int width, int height) override {
        return std::make_unique<NullCanvas>(width, height);
    }
    void CopyRect(const ui::Box&, ui::Canvas&, ui::Point, ui::RasterOp) override {}

private:
    int width_;
    int height_;
};

void EmptyTimerEvent(benchmark::State& state) {
    testing_support::ScriptedApplication app;
    ui::Timer timer(app, "Empty", 1000, true);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    for (auto _ : state) timer.Tick();
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(EmptyTimerEvent);

// Both monitors on, two watched drives, free memory moving by a few kilobytes every event.
void MemoryAndDiskPass(benchmark::State& state) {
    FakeSystem fake;
    const auto seed = [&](const char* name, const char* value) {
        fake.registry.Put("HKCU\\Software\\Dalvoren", name, {platform::kRegSz, value});
    };
    seed("DiskEn", "1");
    seed("TimeDisk", "1000");
    seed("MemEn", "1");
    seed("C", "100");
    seed("MinPhys", "1000");
    fake.drives.Set('C', DriveType::Fixed, 123'456);
    fake.drives.Set('D', DriveType::Remote, 4'321);
    fake.memory.status = {8ull << 30, 3ull << 30, 12ull << 30, 6ull << 30};
    testing_support::ScriptedApplication app;
    app.SetTitle("Dalvoren");
    shell::TForm1 form(app, fake.system);
    app.SetMainForm(&form);
    form.Create();
    std::uint64_t step = 0;
    for (auto _ : state) {
        fake.memory.status.availPhys = (3ull << 30) + (++step % 64) * 4096;
        form.Memory.Tick();
        form.Disk.Tick();
    }
    benchmark::DoNotOptimize(form.SrcList.Items().data());
}
BENCHMARK(MemoryAndDiskPass);

void GaugePaint(benchmark::State& state) {
    monitors::TMyGauges gauge(nullptr, "gaPhys");
    gauge.SetBounds({0, 0, 152, 14});
    gauge.SetForeColor(ui::colors::Blue);
    gauge.SetMaxValue(8 * 1024 * 1024);
    gauge.SetProgress(3 * 1024 * 1024);
    gauge.SetText(" (3221 Мб)");
    NullCanvas screen(152, 14);
    for (auto _ : state) gauge.Paint(screen);
}
BENCHMARK(GaugePaint);

// Prints the usual table, then each benchmark's time per call as a multiple of the baseline's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto base = times_.find(kBaseline);
        if (base == times_.end() || base->second <= 0) return;
        std::printf("\nPer call, relative to an empty timer event (%.1f ns):\n", base->second);
        for (const auto& [name, time] : times_)
            if (name != kBaseline) std::printf("  %-20s %10.1f ns  %8.1fx\n", name.c_str(), time, time / base->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
