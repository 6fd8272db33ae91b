#pragma once
// The worker double. By default a job and its answer run at once, inside Post, as if the system
// answered at no cost. Threaded, each job runs on a thread of its own and its answer waits until
// the test delivers it, as the message loop would.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/worker.h"

namespace testing_support {

class FakeWorker : public platform::Worker {
public:
    ~FakeWorker() override {
        for (std::thread& thread : threads_) thread.join();
    }

    void Post(std::function<void()> job, std::function<void()> done) override {
        ++posted;
        if (!threaded) {
            job();
            if (done) done();
            return;
        }
        threads_.emplace_back([this, job = std::move(job), done = std::move(done)]() mutable {
            job();
            std::lock_guard<std::mutex> lock(mutex_);
            answers_.push_back(std::move(done));
            ++finished_;
            changed_.notify_all();
        });
    }

    // Waits (up to a few seconds of real time) until every job has finished or is held (the
    // count `held` gives: a drive that does not answer).
    bool Settle() {
        std::unique_lock<std::mutex> lock(mutex_);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (finished_ + (held ? held() : 0) < posted) {
            if (std::chrono::steady_clock::now() > until) return false;
            changed_.wait_for(lock, std::chrono::milliseconds(1));
        }
        return true;
    }
    // Hands the answers that have come to the user-interface side, in their order.
    int Deliver() {
        int delivered = 0;
        for (;;) {
            std::function<void()> answer;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (answers_.empty()) return delivered;
                answer = std::move(answers_.front());
                answers_.pop_front();
            }
            ++delivered;
            if (answer) answer();
        }
    }
    // Settles and delivers until no answer comes: answers may ask further questions.
    int Answer() {
        int delivered = 0;
        for (;;) {
            Settle();
            const int now = Deliver();
            if (now == 0) return delivered;
            delivered += now;
        }
    }

    std::function<int()> held;
    bool threaded = false;
    int posted = 0;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> answers_;
    std::vector<std::thread> threads_;
    int finished_ = 0;
};

}  // namespace testing_support
