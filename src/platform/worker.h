#pragma once
// Calls that can wait on the system for seconds (a drive that stops answering, the CD door)
// are made off the user-interface thread. The worker only makes the call; what the answer
// means is decided back on the user-interface thread.
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class Worker {
public:
    virtual ~Worker() = default;
    // Runs `job` on a worker thread and then `done` on the thread that made the worker, from its
    // message loop (nested loops included). A job that hangs holds only its own thread: the next
    // jobs go on elsewhere. Jobs must not throw; `done` may.
    virtual void Post(std::function<void()> job, std::function<void()> done) = 0;
};

// An answer may come after the object that asked has gone (at the end of the run): answers
// wrapped by this token are dropped then.
class AnswerToken {
public:
    template <typename F>
    std::function<void()> Guard(F answer) const {
        return [alive = std::weak_ptr<const char>(alive_), answer = std::move(answer)]() mutable {
            if (alive.lock()) answer();
        };
    }

private:
    std::shared_ptr<const char> alive_ = std::make_shared<const char>(0);
};

}  // namespace platform
