/*
 * Finds the series that a step forwards or backwards leads to. The step first looks up the series
 * in its study's filtered list, and only at the end of that list turns to the open studies. Both
 * lists are walked as cycles, so a step past the end comes round to the other side.
 */
#include "frames/main/SeriesNavigation.h"

#include "app/core/CQuenryApp.h"
#include "app/state/Global_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

namespace frames {

NavigationStudyPtr NavigationStudyOf(const NavigationSeriesPtr& series)
{
    return series ? utility::dynamic_pointer_cast<Study_C>(series->GetStudy()) : nullptr;
}

std::vector<NavigationSeriesPtr> NavigableSeriesOfStudy(Study_C& study)
{
    std::vector<NavigationSeriesPtr> navigable;
    for (const NavigationSeriesPtr& series : study.GetSeriesDict().GetSortedSeriesList(false)) {
        if (series && !series->HasDerivedImages())
            navigable.push_back(series);
    }
    return navigable;
}

std::vector<NavigationStudyPtr> NavigableStudies()
{
    std::vector<NavigationStudyPtr> navigable;
    if (!CQuenryApp::HasOpenStudies(true))
        return navigable;
    const StudiesContainer_C::SnapshotPtr studies = Global_C::Instance().GetOpenStudies().GetSortedStudies();
    if (!studies)
        return navigable;
    for (const NavigationStudyPtr& study : *studies) {
        // Derived images are not looked at here, so a study listed here can still have no
        // navigable series.
        if (study && !study->GetSeriesDict().GetSeriesList(true).empty())
            navigable.push_back(study);
    }
    return navigable;
}

NavigationSeriesPtr NextSeriesOrStudy(const NavigationSeriesPtr& series, bool forwards)
{
    const NavigationStudyPtr study = NavigationStudyOf(series);
    if (!study)
        return nullptr;
    const std::vector<NavigationSeriesPtr> list = NavigableSeriesOfStudy(*study);
    const auto found = std::find(list.begin(), list.end(), series);
    if (found == list.end())
        return nullptr;
    const bool atEnd = forwards ? std::next(found) == list.end() : found == list.begin();
    NavigationSeriesPtr target;
    if (!atEnd) {
        target = NeighbourInCycle(list, series, forwards);
    } else {
        const std::vector<NavigationStudyPtr> studies = NavigableStudies();
        // Null too when the current study is not among the navigable ones; the step then stays
        // within the study.
        const NavigationStudyPtr other = studies.size() > 1 ? NeighbourInCycle(studies, study, forwards) : nullptr;
        if (other && other != study) {
            // Both directions land on the first series of the other study, as a study step does.
            const std::vector<NavigationSeriesPtr> others = NavigableSeriesOfStudy(*other);
            // If the other study has nothing navigable the step leads nowhere; it does not go on
            // to a third study.
            target = others.empty() ? nullptr : others.front();
        } else {
            target = NeighbourInCycle(list, series, forwards);
        }
    }
    // In a lone study with series A, B and C, a step forwards from C gives A. With A alone the
    // cycle returns A itself, which is reported as no target.
    return target == series ? nullptr : target;
}

}
