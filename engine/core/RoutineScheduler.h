#pragma once
// Runs the routines of one scene. Start() runs a routine up to its first wait; ResumeDue() is
// the frame's routine pass: it resumes, in start order, every routine whose wait is over.
// Routines started during the pass are first checked in the next frame's pass.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler() { StopEverything(); }

    RoutineHandle Start(Behaviour* host, const Lifetime& hostLife, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Behaviour* host);
    void StopEverything();
    void ResumeDue();
    // Routines started and not yet finished or stopped.
    size_t Count() const;

private:
    void Resume(RoutineState& state);
    bool IsDue(const RoutineState& state) const;
    static void Release(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> _states;
    uint64_t _nextId = 0;
    bool _inPass = false;
};

}  // namespace engine
