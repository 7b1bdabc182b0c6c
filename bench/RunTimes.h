#pragma once

// Timing for the benchmarks. A figure is a few runs of the same work, and
// each prints its fastest, median and slowest run: a run slowed by the
// shared machine shows as a spread instead of passing for the figure. Where
// the program is set against a peer doing the same work, the two run in
// pairs, the program then the peer, so each pair meets the same conditions,
// and their ratio is that of the medians.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace benchtiming {

// Milliseconds run takes.
inline double timed(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return t.nsecsElapsed() / 1e6;
}

// What a few runs of one figure gave (times, or rates).
class Spread {
public:
    void add(double value) { m_values.push_back(value); }
    bool empty() const { return m_values.empty(); }
    int count() const { return int(m_values.size()); }
    double min() const { return empty() ? 0 : *std::min_element(m_values.cbegin(), m_values.cend()); }
    double max() const { return empty() ? 0 : *std::max_element(m_values.cbegin(), m_values.cend()); }
    // The middle value; of an even count, the mean of the two middle ones.
    double median() const
    {
        if (empty())
            return 0;
        std::vector<double> sorted = m_values;
        std::sort(sorted.begin(), sorted.end());
        const size_t half = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
    }

    // Every value times factor (a run's time per item it did).
    Spread scaled(double factor) const
    {
        Spread out;
        for (double value : m_values)
            out.add(value * factor);
        return out;
    }

private:
    std::vector<double> m_values;
};

inline double ratio(double a, double b)
{
    return b > 0 ? a / b : 0.0;
}

// The ratio of the medians, a over b.
inline double medianRatio(const Spread &a, const Spread &b)
{
    return ratio(a.median(), b.median());
}

// Work to time: prepare runs untimed before each run (none when empty).
struct TimedWork {
    std::function<void()> prepare;
    std::function<void()> run;
};

// The time of each of a few runs of the work.
inline Spread timedRuns(int runs, const TimedWork &work)
{
    Spread times;
    for (int i = 0; i < runs; ++i) {
        if (work.prepare)
            work.prepare();
        times.add(timed(work.run));
    }
    return times;
}

// The times of runs pairs: the first work, then the second, each after its
// own preparation.
inline std::pair<Spread, Spread> pairedRuns(int runs, const TimedWork &first, const TimedWork &second)
{
    auto once = [](const TimedWork &work, Spread &times) {
        if (work.prepare)
            work.prepare();
        times.add(timed(work.run));
    };
    Spread a, b;
    for (int i = 0; i < runs; ++i) {
        once(first, a);
        once(second, b);
    }
    return {a, b};
}

// The lines "<name>_min_<unit>", "<name>_median_<unit>" and
// "<name>_max_<unit>".
inline void printSpread(const std::string &name, const Spread &values, const char *unit = "ms", int decimals = 1)
{
    std::printf("%s_min_%s %.*f\n", name.c_str(), unit, decimals, values.min());
    std::printf("%s_median_%s %.*f\n", name.c_str(), unit, decimals, values.median());
    std::printf("%s_max_%s %.*f\n", name.c_str(), unit, decimals, values.max());
    std::fflush(stdout);
}

// The line "<name> <value>", with two decimals unless told otherwise.
inline void printValue(const std::string &name, double value, int decimals = 2)
{
    std::printf("%s %.*f\n", name.c_str(), decimals, value);
    std::fflush(stdout);
}

} // namespace benchtiming
