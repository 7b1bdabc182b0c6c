#pragma once

#include <QByteArray>
#include <QList>

#include <array>
#include <atomic>
#include <mutex>
#include <vector>

// The request paths a server's threads have read and the window's log has
// not shown yet. The threads add to it at every request, so they never wait
// for one another: each adds to a part of its own, and only the window's
// thread, when it takes the paths, visits every part. Bounded: beyond
// `capacity` paths the oldest are dropped, and each path is cut to
// `pathBytes` bytes.
class RequestLog {
public:
    RequestLog(int capacity, int pathBytes) : m_capacity(capacity), m_pathBytes(pathBytes) {}

    // On a server thread: adds a request's path (a NUL-terminated string).
    void add(const char *path);

    // On a server thread, once a reply is out: whether the caller is the one
    // to wake the window's thread for the paths (no one else is doing so).
    bool claimHandOver()
    {
        return !m_claimed.load(std::memory_order_relaxed) && !m_claimed.exchange(true);
    }

    // On the window's thread: every waiting path, oldest first (the newest
    // `capacity` of them).
    QList<QByteArray> take();

    // On the window's thread, after a take that found nothing: lets go of
    // the claim. True when paths came in meanwhile, and the caller holds
    // the claim again.
    bool releaseHandOver();

private:
    // A part's paths lie back to back in one buffer, so that adding one
    // seldom allocates.
    struct Entry {
        qint64 stamp; // when it was added, to put the parts back in order
        qsizetype end; // where the path ends in the buffer
    };
    struct alignas(64) Part {
        std::mutex mutex;
        QByteArray bytes;
        std::vector<Entry> entries;
    };
    static constexpr int Parts = 8;

    Part &partOfThisThread();

    const int m_capacity;
    const int m_pathBytes;
    std::array<Part, Parts> m_parts;
    std::atomic<bool> m_claimed{false};
};
