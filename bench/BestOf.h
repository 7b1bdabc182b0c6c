#pragma once

// Timing for the benchmarks that set the program against a peer doing the
// same work: the two run in turn, so both meet the same conditions.

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace benchtiming {

// Milliseconds run takes.
inline double timed(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return t.nsecsElapsed() / 1e6;
}

// Runs the two in turn, runs times, each after prepare (untimed) when there
// is one; the best time of each.
inline std::pair<double, double> bestOfPair(int runs, const std::function<void()> &prepare,
                                            const std::function<void()> &first, const std::function<void()> &second)
{
    double a = 1e300, b = 1e300;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        a = std::min(a, timed(first));
        if (prepare)
            prepare();
        b = std::min(b, timed(second));
    }
    return {a, b};
}

} // namespace benchtiming
