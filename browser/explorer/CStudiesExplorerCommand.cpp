// The command the explorer closed with: the chosen studies go to the study loading dialog.
#include "browser/explorer/CStudiesExplorer.h"

#include "browser/explorer/CStudiesSearchDlg.h"
#include "dicom/SERIES.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "ui/dialogs/CLoadStudyDlg.h"

#include <vector>

namespace {

// What the loading dialog loads of one chosen study: its record, restricted to the chosen
// series when some were chosen (none chosen: the whole study).
STUDY LoadEntryOf(const SelectedStudy& chosen)
{
    STUDY entry = chosen.study;
    entry.series.clear();
    for (const std::string& uid : chosen.seriesUIDs) {
        SERIES series;
        series.seriesInstanceUID = uid;
        entry.series.push_back(std::move(series));
    }
    return entry;
}

}

std::intptr_t CStudiesExplorer::CarryOutCommand(UINT command)
{
    if (command != kOpenStudyCommand && command != kOpenWorklistStudyCommand &&
        command != kOpenReceivedSentStudyCommand)
        return kNotAnOpenCommand;
    std::vector<STUDY> entries;
    if (m_searchTab != nullptr) {
        entries.reserve(m_searchTab->m_chosen.size());
        for (const SelectedStudy& study : m_searchTab->m_chosen)
            entries.push_back(LoadEntryOf(study));
    }
    OpenStudies().ClearLoadedStudies();
    CLoadStudyDlg dialog(nullptr);
    // The dialog hands out no load requests of its own: the records' jobs travel inside them.
    return dialog.LoadStudies(entries, {}) ? 1 : 0;
}
