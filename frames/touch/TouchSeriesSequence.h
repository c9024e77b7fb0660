#pragma once
// The series the touch panel steps through: every series of every open study as one list,
// the studies in the thumbnail order of a fresh snapshot of the open studies, within a study its
// series in their display order. It is a snapshot, made when needed and never kept.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/SeriesBase_C.h"

#include <string>
#include <vector>

class TouchSeriesSequence {
public:
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

    // The sequence of the open studies now.
    static TouchSeriesSequence OfOpenStudies();
    TouchSeriesSequence() = default;

    // One study's series, appended (for the snapshot and for tests).
    void AppendStudy(const std::string& studyInstanceUid, const std::vector<SeriesPtr>& series);

    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    // Where the series stands, or -1.
    int Find(const odm::SeriesBase_C* series) const;
    // The series after (`forwards`) or before it; null at either end or when it is not there.
    SeriesPtr Step(const odm::SeriesBase_C* series, bool forwards) const;
    // The first series of the last study that has series; null when there is none.
    SeriesPtr FirstSeriesOfLastStudy() const;

private:
    struct Entry {
        std::string study;
        SeriesPtr series;
    };
    std::vector<Entry> m_entries;
};
