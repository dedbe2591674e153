#pragma once
// A child process killed in the middle of a save: the kill tests of the skin purchase and of
// the progress reset stop a child at one point of one file's replacement and kill it there.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string_view>

#include "packages/savesystem/Runtime/Base/AtomicFile.h"

namespace savetest {

namespace detail {

struct StopPoint {
    com::velmoor::savesystem::Runtime::Base::AtomicFile::Stage stage{};
    int hits = 0;
    int report = -1;
};
inline StopPoint g_stop;

// In the child only: says it got there, then waits to be killed.
inline void StopAt(com::velmoor::savesystem::Runtime::Base::AtomicFile::Stage stage,
                   const std::filesystem::path&, std::string_view) {
    if (stage != g_stop.stage || --g_stop.hits > 0) return;
    const char reached = 1;
    (void)::write(g_stop.report, &reached, 1);
    for (;;) ::pause();
}

}  // namespace detail

struct KilledRun {
    bool forked = false;   // the child was made and reaped
    bool stopped = false;  // it reached the stop point (else its work ended first)
    bool killed = false;   // it died by the kill, not by itself
};

// Runs `prepare` and then `work` in a child process. The file writer stops the child the
// `hits`-th time any write of `work` reaches `stage`, and the parent kills it there.
inline KilledRun RunKilledAt(com::velmoor::savesystem::Runtime::Base::AtomicFile::Stage stage, int hits,
                             const std::function<void()>& work, const std::function<void()>& prepare = {}) {
    using com::velmoor::savesystem::Runtime::Base::AtomicFile;
    KilledRun run;
    int report[2];
    if (::pipe(report) != 0) return run;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return run;
    }
    if (child == 0) {
        ::close(report[0]);
        detail::g_stop = {stage, hits, report[1]};
        try {
            if (prepare) prepare();
            AtomicFile::SetStageHookForTesting(&detail::StopAt);
            work();
        } catch (...) {
        }
        ::_exit(3);  // the work ended before the stop point; never back into the test runner
    }
    ::close(report[1]);
    // Only a guard against a child that never gets there, however loaded the machine.
    pollfd reportPoll{report[0], POLLIN, 0};
    char reached = 0;
    run.stopped = ::poll(&reportPoll, 1, 120'000) == 1 && ::read(report[0], &reached, 1) == 1;
    ::close(report[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    run.forked = ::waitpid(child, &status, 0) == child;
    run.killed = run.forked && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return run;
}

}  // namespace savetest
