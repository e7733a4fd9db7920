/*
 * Plans duplicate marking or deletion from the keys alone, in two passes over the records. The
 * forward pass finds firstPair. The backward pass pairs each record with a later record sharing a
 * key, preferring a name match to a path match, and collects hits that are reversed to ascending
 * order at the end.
 */
#include "DuplicatePlan.h"

#include <QHash>

namespace {

QString keyOf(const QString& text)
{
    // An empty key turns matching off for this field, because empty keys are never looked up or
    // stored.
    if (text.trimmed().isEmpty())
        return {};
    QString key = text;
    for (QChar& c : key)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return key;
}

struct Keyed {
    QString name;
    QString path;
};

}  // namespace

DuplicatePlan PlanDuplicates(const std::vector<DuplicateKeys>& records, bool deleting, bool byName, bool byPath)
{
    const int n = static_cast<int>(records.size());
    std::vector<Keyed> keys(records.size());
    for (int i = 0; i < n; ++i) {
        const DuplicateKeys& r = records[static_cast<size_t>(i)];
        keys[static_cast<size_t>(i)] = {byName ? keyOf(r.name) : QString(), byPath ? keyOf(r.path) : QString()};
    }

    DuplicatePlan plan;
    {
        QHash<QString, int> lastName, lastPath;
        for (int i = 0; i < n; ++i) {
            const Keyed& k = keys[static_cast<size_t>(i)];
            // The nearer of the two earlier matches wins. Each later i overwrites firstPair, so it
            // ends as the last record that has any earlier match.
            const int b = std::max(k.name.isEmpty() ? -1 : lastName.value(k.name, -1),
                                   k.path.isEmpty() ? -1 : lastPath.value(k.path, -1));
            if (b >= 0)
                plan.firstPair = std::pair(i, b);
            if (!k.name.isEmpty())
                lastName.insert(k.name, i);
            if (!k.path.isEmpty())
                lastPath.insert(k.path, i);
        }
    }

    QHash<QString, int> laterName, laterPath;  // key -> the nearest later record holding it
    for (int i = n - 1; i >= 0; --i) {
        const Keyed& k = keys[static_cast<size_t>(i)];
        const int byNameMatch = k.name.isEmpty() ? -1 : laterName.value(k.name, -1);
        const int partner = byNameMatch >= 0 ? byNameMatch : (k.path.isEmpty() ? -1 : laterPath.value(k.path, -1));
        if (partner >= 0)
            plan.hits.push_back({i, partner});
        // With keys A, A, A, marking gives hits (0,1) and (1,2). Deleting gives (0,2) and (1,2),
        // because record 1 goes and record 2 is the survivor both records match.
        if (partner >= 0 && deleting)
            continue;  // a deleted record holds no key for the records before it
        if (!k.name.isEmpty())
            laterName.insert(k.name, i);
        if (!k.path.isEmpty())
            laterPath.insert(k.path, i);
    }
    std::reverse(plan.hits.begin(), plan.hits.end());
    return plan;
}
