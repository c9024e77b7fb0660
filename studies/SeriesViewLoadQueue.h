#pragma once
// The load queues of views that show whole volumes: 3D and fusion section views load the volume
// lists of up to three series, section (MPR) and CPR views the volume list of their series. A
// series with objects that failed to load makes them report a failure at once.
#include "studies/ViewLoadQueue.h"
#include "studies/ViewLoadSources.h"

namespace OnDemandLoad::Queue {

class ForFusionView final : public Elements::WithElements {
public:
    explicit ForFusionView(FusionView& view, LoaderAccess loader = {});
    ~ForFusionView() override;

    Status GetStatus(bool forView) override;
    void Reset() override;
    void Update(bool force) override;
    void LoadNext() override;

private:
    FusionView& m_view;
    detail::SeriesPtr m_baseSeries;
    detail::SeriesPtr m_fusedSeries;
    detail::SeriesPtr m_thirdSeries;
    Elements::ImageList m_baseList;
    Elements::ImageList m_fusedList;
    Elements::ImageList m_thirdList;
};

// The volume list of one series: the view's image selection, or what GetImageList and GetSeries
// of a derived queue choose.
template <class View>
class ForSeriesRow : public Elements::WithElements {
public:
    explicit ForSeriesRow(View& view, LoaderAccess loader = {}) : WithElements(std::move(loader)), m_view(view)
    {
        m_elements = {&m_list};
    }
    ~ForSeriesRow() override { StopLoading(); }

    Status GetStatus(bool forView) override
    {
        std::lock_guard guard(m_lock);
        if (detail::HasFailedObjects(m_series))
            return Status::Failed;
        return WithElements::GetStatus(forView);
    }
    void Reset() override
    {
        {
            std::lock_guard guard(m_lock);
            m_series = nullptr;
        }
        WithElements::Reset();
    }
    void Update(bool force) override
    {
        std::lock_guard guard(m_lock);
        BeginUpdate(force);
        if (m_list.IsEmpty() || !m_list.IsValid()) {
            m_list.Set(GetImageList());
            m_series = GetSeries();
        }
        StartIfIdle();
    }

    virtual utility::intrusive_ptr<odm::ImageList_C> GetImageList()
    {
        return m_view.GetViewImageSelection().GetVolumeImageList();
    }
    virtual detail::SeriesPtr GetSeries() { return m_view.GetViewImageSelection().series; }

protected:
    View& m_view;

private:
    detail::SeriesPtr m_series;
    Elements::ImageList m_list;
};

// A CPR view loads the series subset it shows.
class ForCPRView final : public ForSeriesRow<CPRView> {
public:
    using ForSeriesRow::ForSeriesRow;

    utility::intrusive_ptr<odm::ImageList_C> GetImageList() override { return m_view.GetSeries().GetVolumeImageList(); }
    detail::SeriesPtr GetSeries() override { return m_view.GetSeries().series; }
};

}
