// The window/level page's watch over a selection whose images are still loading: the series'
// load-status event and its study's new-image event post a refresh to the page when they concern
// an image of the selection, so that the percent range is read again from the page's own message
// loop once the images can give it.
#include "toolspanel/pages/CToolsWLTab.h"

#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"

bool CToolsWLTab::IsWatching() const
{
    std::lock_guard guard(m_watchLock);
    return m_watched.series != nullptr;
}

void CToolsWLTab::StartWatching(const odm::SeriesSubset& selection)
{
    {
        std::lock_guard guard(m_watchLock);
        m_watched = selection;
        m_watchedStudy = nullptr;
        if (selection.series) {
            if (auto* study = dynamic_cast<Study_C*>(selection.series->GetStudy().get()))
                m_watchedStudy = utility::intrusive_ptr<Study_C>(study);
        }
    }
    Resubscribe();
}

void CToolsWLTab::StopWatching()
{
    {
        std::lock_guard guard(m_watchLock);
        m_watched = {};
        m_watchedStudy = nullptr;
    }
    EndSubscriptions();
}

void CToolsWLTab::EndSubscriptions()
{
    if (m_loadConnected)
        Disconnect(m_loadHandler);
    if (m_newImageConnected)
        Disconnect(m_newImageHandler);
    m_loadConnected = false;
    m_newImageConnected = false;
}

void CToolsWLTab::Resubscribe()
{
    EndSubscriptions();
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    utility::intrusive_ptr<Study_C> study;
    {
        std::lock_guard guard(m_watchLock);
        series = m_watched.series;
        study = m_watchedStudy;
    }
    if (!series)
        return;
    m_loadConnected = Connect(m_loadHandler, series->OnDemandLoadStatusChanged);
    if (study)
        m_newImageConnected = Connect(m_newImageHandler, study->NewImageAdded);
    m_watchSubscriptions += (m_loadConnected ? 1 : 0) + (m_newImageConnected ? 1 : 0);
}

void CToolsWLTab::OnImageEvent(const utility::intrusive_ptr<odm::Image>& image)
{
    if (!image)
        return;
    // The selection is copied out under the lock and looked into after it: the series' lists take
    // the series' lock, which the loader may hold while it tells this event.
    odm::SeriesSubset watched;
    {
        std::lock_guard guard(m_watchLock);
        watched = m_watched;
    }
    if (!watched.series || image->GetSeries().get() != static_cast<odm::Series*>(watched.series.get()))
        return;
    const utility::intrusive_ptr<odm::ImageList_C> images = watched.GetImageList();
    const utility::intrusive_ptr<odm::Image> linked = image->GetLinkedImage();
    const bool concerned = images && (images->IndexOf(image) >= 0 || (linked && images->IndexOf(linked) >= 0));
    if (concerned && ::IsWindow(m_hWnd))
        PostMessage(kImageEventMessage);
}
