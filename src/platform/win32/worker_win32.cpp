// The worker threads and the hidden window through which their answers reach the
// user-interface thread.
#include <windows.h>

#include <deque>
#include <memory>

#include "handles.h"
#include "window_link.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kClassName[] = L"DalvorenWorkerAnswers";
constexpr UINT kAnswerMessage = WM_APP + 1;
constexpr UINT kStartMessage = WM_APP + 2;
constexpr UINT_PTR kSpareTimer = 1;
// Under Wine a thread commits its whole stack, so it is kept small; the calls made here need a
// few kilobytes.
constexpr SIZE_T kStackSize = 128 * 1024;
// Threads are made only when work waits: one at the first job, another when every thread has
// been busy this long with work still queued (a drive that hangs), up to kMaxThreads. The first
// is made from the message loop, which alone can hand its answers back: a job posted during the
// program's start costs the start no thread before its window shows.
constexpr UINT kSpareAfterMs = 250;
constexpr int kMaxThreads = 4;

struct Job {
    std::function<void()> run;
    std::function<void()> done;
};

// Shared by the threads and the window; a thread that hangs past the end of the run keeps it.
struct Queue {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE wake = CONDITION_VARIABLE_INIT;
    std::deque<Job> waiting;
    std::deque<std::function<void()>> answers;
    HWND window = nullptr;
    int threads = 0;
    int busy = 0;
    bool stopping = false;
};

class Locked {
public:
    explicit Locked(SRWLOCK& lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~Locked() { ReleaseSRWLockExclusive(&lock_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SRWLOCK& lock_;
};

DWORD WINAPI ThreadMain(void* parameter) {
    const std::unique_ptr<std::shared_ptr<Queue>> owned(static_cast<std::shared_ptr<Queue>*>(parameter));
    Queue& queue = **owned;
    AcquireSRWLockExclusive(&queue.lock);
    for (;;) {
        if (queue.stopping) break;
        if (queue.waiting.empty()) {
            // Sleeps until work comes: an idle worker costs no wake-up.
            SleepConditionVariableSRW(&queue.wake, &queue.lock, INFINITE, 0);
            continue;
        }
        Job job = std::move(queue.waiting.front());
        queue.waiting.pop_front();
        ++queue.busy;
        ReleaseSRWLockExclusive(&queue.lock);
        try {
            job.run();
        } catch (...) {
        }
        job.run = nullptr;
        AcquireSRWLockExclusive(&queue.lock);
        --queue.busy;
        queue.answers.push_back(std::move(job.done));
        if (queue.window) PostMessageW(queue.window, kAnswerMessage, 0, 0);
    }
    --queue.threads;
    ReleaseSRWLockExclusive(&queue.lock);
    return 0;
}

class Win32Worker : public Worker {
public:
    Win32Worker() : queue_(std::make_shared<Queue>()) {
        static const ATOM atom = RegisterHelperClass(kClassName, WindowProc);
        if (atom)
            window_.reset(CreateLinkedWindow(this, 0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                             GetModuleHandleW(nullptr)));
        queue_->window = window_.get();
    }

    ~Win32Worker() override {
        {
            Locked locked(queue_->lock);
            queue_->stopping = true;
            queue_->window = nullptr;
            queue_->waiting.clear();
            queue_->answers.clear();
        }
        WakeAllConditionVariable(&queue_->wake);
        UnlinkWindow(window_.get());
        // Threads are not waited for: one may hang in the system until the process ends.
    }

    void Post(std::function<void()> job, std::function<void()> done) override {
        if (!window_) {  // no way back to this thread: answer in place rather than never
            job();
            if (done) done();
            return;
        }
        bool start = false;
        bool spare = false;
        {
            Locked locked(queue_->lock);
            queue_->waiting.push_back({std::move(job), std::move(done)});
            if (queue_->threads == 0) {
                start = !startPosted_;
                startPosted_ = true;
            } else if (MoreWorkThanThreads()) {
                spare = true;
            }
        }
        if (start && !PostMessageW(window_.get(), kStartMessage, 0, 0)) FirstThread();
        if (spare) SetTimer(window_.get(), kSpareTimer, kSpareAfterMs, nullptr);
        WakeConditionVariable(&queue_->wake);
    }

private:
    bool MoreWorkThanThreads() const {
        return queue_->busy + static_cast<int>(queue_->waiting.size()) > queue_->threads;
    }

    void StartThread() {
        {
            Locked locked(queue_->lock);
            if (queue_->threads >= kMaxThreads) return;
            ++queue_->threads;
        }
        auto* parameter = new std::shared_ptr<Queue>(queue_);
        HANDLE thread = CreateThread(nullptr, kStackSize, ThreadMain, parameter, STACK_SIZE_PARAM_IS_A_RESERVATION,
                                     nullptr);
        if (thread) {
            CloseHandle(thread);
            return;
        }
        delete parameter;
        Locked locked(queue_->lock);
        --queue_->threads;
    }

    void FirstThread() {
        startPosted_ = false;
        StartThread();
        WakeConditionVariable(&queue_->wake);
        Locked locked(queue_->lock);
        if (MoreWorkThanThreads() && queue_->threads < kMaxThreads)
            SetTimer(window_.get(), kSpareTimer, kSpareAfterMs, nullptr);
    }

    void SpareTimer() {
        KillTimer(window_.get(), kSpareTimer);
        bool needed = false;
        {
            Locked locked(queue_->lock);
            needed = MoreWorkThanThreads() && queue_->threads < kMaxThreads;
        }
        if (!needed) return;
        StartThread();
        WakeConditionVariable(&queue_->wake);
        Locked locked(queue_->lock);
        if (MoreWorkThanThreads() && queue_->threads < kMaxThreads)
            SetTimer(window_.get(), kSpareTimer, kSpareAfterMs, nullptr);
    }

    // One answer at a time, in the order they came: an answer may open a message box, whose
    // loop hands on the next answers.
    void DeliverAnswers() {
        for (;;) {
            std::function<void()> answer;
            {
                Locked locked(queue_->lock);
                if (queue_->answers.empty()) return;
                answer = std::move(queue_->answers.front());
                queue_->answers.pop_front();
            }
            if (answer) answer();
        }
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = static_cast<Win32Worker*>(LinkedObject(window, message, lParam));
        if (self) {
            // Answers carry their own error boundary; nothing may cross the window procedure.
            try {
                if (message == kStartMessage) {
                    self->FirstThread();
                    return 0;
                }
                if (message == kAnswerMessage) {
                    self->DeliverAnswers();
                    return 0;
                }
                if (message == WM_TIMER && wParam == kSpareTimer) {
                    self->SpareTimer();
                    return 0;
                }
            } catch (...) {
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    std::shared_ptr<Queue> queue_;
    UniqueWindow window_;
    bool startPosted_ = false;  // only touched on the thread that made the worker
};

}  // namespace

std::unique_ptr<Worker> CreateWorker() { return std::make_unique<Win32Worker>(); }

}  // namespace platform::win32
