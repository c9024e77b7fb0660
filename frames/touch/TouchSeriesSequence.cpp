/*
 * Flattens the open studies into one list of entries, each a series with its study's UID, and
 * answers neighbour questions by index in that list. Stepping therefore crosses from one study to
 * the next without special handling. The entries hold counted references, so a series stays alive
 * as long as the sequence does.
 */
#include "frames/touch/TouchSeriesSequence.h"

#include "app/state/Global_C.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

TouchSeriesSequence TouchSeriesSequence::OfOpenStudies()
{
    TouchSeriesSequence sequence;
    Global_C* state = Global_C::Existing();
    if (state == nullptr)
        return sequence;
    const StudiesContainer_C::SnapshotPtr studies = state->GetOpenStudies().GetSortedStudies();
    if (!studies)
        return sequence;
    for (const StudiesContainer_C::StudyPtr& study : *studies) {
        if (!study)
            continue;
        std::vector<SeriesPtr> series;
        for (const SeriesPtr& one : study->GetSeriesDict().GetSortedSeriesList(false)) {
            if (one)
                series.push_back(one);
        }
        // A study without series adds no entry, so later steps pass straight over it.
        sequence.AppendStudy(study->GetStudyInstanceUID(), series);
    }
    return sequence;
}

void TouchSeriesSequence::AppendStudy(const std::string& studyInstanceUid, const std::vector<SeriesPtr>& series)
{
    for (const SeriesPtr& one : series)
        m_entries.push_back({studyInstanceUid, one});
}

int TouchSeriesSequence::Find(const odm::SeriesBase_C* series) const
{
    if (series == nullptr)
        return -1;
    // Series are matched by object identity, not by UID; another object for the same series is not
    // found.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].series.get() == series)
            return static_cast<int>(i);
    }
    return -1;
}

TouchSeriesSequence::SeriesPtr TouchSeriesSequence::Step(const odm::SeriesBase_C* series, bool forwards) const
{
    const int at = Find(series);
    if (at < 0)
        return nullptr;
    const int next = forwards ? at + 1 : at - 1;
    // There is no wrapping: stepping back from index 0 or forwards from the last index gives null.
    if (next < 0 || next >= static_cast<int>(m_entries.size()))
        return nullptr;
    return m_entries[static_cast<std::size_t>(next)].series;
}

TouchSeriesSequence::SeriesPtr TouchSeriesSequence::FirstSeriesOfLastStudy() const
{
    if (m_entries.empty())
        return nullptr;
    // Walks back from the end while the UID stays the same: for studies A, A, B, B, B it goes from
    // index 4 to 2, the first B.
    std::size_t first = m_entries.size() - 1;
    while (first > 0 && m_entries[first - 1].study == m_entries[first].study)
        --first;
    return m_entries[first].series;
}
