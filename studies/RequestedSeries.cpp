/*
 * Keeps counted registrations of studies and their series in one shared map. Register and
 * Unregister move the counts, and IsRequested and GetEntry read them, each under the same
 * recursive lock. A thread that already holds that lock through GetLock can therefore still call
 * these methods.
 */
#include "studies/RequestedSeries.h"

namespace {

// A one-element list for the whole-study entry lets Register and Unregister run the same loop for
// whole studies and for named series.
const std::vector<std::string>& WholeStudy()
{
    static const std::vector<std::string> whole{std::string()};
    return whole;
}

const std::vector<std::string>& SeriesOrWholeStudy(const std::vector<std::string>* series)
{
    return series == nullptr || series->empty() ? WholeStudy() : *series;
}

}

RequestedSeries& RequestedSeries::Instance()
{
    static RequestedSeries registry;
    return registry;
}

void RequestedSeries::Register(const std::string& studyInstanceUid, const std::vector<std::string>* seriesInstanceUids)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    Entry& entry = m_studies[studyInstanceUid];
    // Registering a study once for series A and once as a whole gives count 2, with 1 for A and 1
    // for the whole-study entry.
    ++entry.count;
    for (const std::string& series : SeriesOrWholeStudy(seriesInstanceUids))
        ++entry.series[series];
}

void RequestedSeries::Unregister(const std::string& studyInstanceUid,
                                 const std::vector<std::string>* seriesInstanceUids)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    const auto study = m_studies.find(studyInstanceUid);
    if (study == m_studies.end())
        return;
    // The last registration removes the study with its series counts, whatever series the caller
    // lists.
    if (study->second.count <= 1) {
        m_studies.erase(study);
        return;
    }
    --study->second.count;
    std::map<std::string, std::int32_t>& registered = study->second.series;
    for (const std::string& series : SeriesOrWholeStudy(seriesInstanceUids)) {
        const auto found = registered.find(series);
        if (found == registered.end())
            break;
        if (found->second <= 1)
            registered.erase(found);
        else
            --found->second;
    }
}

bool RequestedSeries::IsRequested(const std::string& studyInstanceUid, const std::string& seriesInstanceUid)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    const auto study = m_studies.find(studyInstanceUid);
    if (study == m_studies.end())
        return false;
    const std::map<std::string, std::int32_t>& series = study->second.series;
    // A whole-study entry answers for any series, even one never registered by name.
    return series.contains(std::string()) || series.contains(seriesInstanceUid);
}

bool RequestedSeries::GetEntry(const std::string& studyInstanceUid, Entry& entry)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    const auto study = m_studies.find(studyInstanceUid);
    if (study == m_studies.end())
        return false;
    // Copied under the lock, so the caller can read it later without holding the lock. On false
    // the caller's entry is left unchanged.
    entry = study->second;
    return true;
}

void RequestedSeries::Clear()
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_studies.clear();
}
