#include "delivery/server/RequestLog.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>

RequestLog::Part &RequestLog::partOfThisThread()
{
    static std::atomic<unsigned> nextThread{0};
    thread_local const unsigned thread = nextThread++;
    return m_parts[thread % Parts];
}

void RequestLog::add(const char *path)
{
    const qint64 stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const qsizetype length = std::min<qsizetype>(qstrlen(path), m_pathBytes);
    Part &part = partOfThisThread();
    const std::lock_guard lock(part.mutex);
    if (part.entries.size() >= 2 * size_t(m_capacity)) {
        // The window is not taking them: the older half goes.
        const auto keep = part.entries.begin() + m_capacity;
        const qsizetype cut = (keep - 1)->end;
        part.bytes.remove(0, cut);
        part.entries.erase(part.entries.begin(), keep);
        for (Entry &e : part.entries)
            e.end -= cut;
    }
    part.bytes.append(path, length);
    part.entries.push_back({stamp, part.bytes.size()});
}

QList<QByteArray> RequestLog::take()
{
    struct Taken {
        qint64 stamp;
        QByteArrayView path;
    };
    std::array<QByteArray, Parts> buffers;
    std::vector<Taken> all;
    for (int p = 0; p < Parts; ++p) {
        std::vector<Entry> entries;
        {
            const std::lock_guard lock(m_parts[p].mutex);
            buffers[p].swap(m_parts[p].bytes);
            entries.swap(m_parts[p].entries);
        }
        qsizetype begin = 0;
        for (const Entry &e : entries) {
            all.push_back({e.stamp, QByteArrayView(buffers[p]).sliced(begin, e.end - begin)});
            begin = e.end;
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const Taken &a, const Taken &b) { return a.stamp < b.stamp; });
    const size_t first = all.size() > size_t(m_capacity) ? all.size() - size_t(m_capacity) : 0;
    QList<QByteArray> paths;
    paths.reserve(qsizetype(all.size() - first));
    for (size_t i = first; i < all.size(); ++i)
        paths.append(all[i].path.toByteArray());
    return paths;
}

bool RequestLog::releaseHandOver()
{
    m_claimed.store(false);
    // A path added since the take found the claim held and woke no one.
    bool waiting = false;
    for (Part &part : m_parts) {
        const std::lock_guard lock(part.mutex);
        waiting = waiting || !part.entries.empty();
    }
    return waiting && !m_claimed.exchange(true);
}
