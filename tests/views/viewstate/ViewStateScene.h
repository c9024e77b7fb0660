#pragma once
// What the view-state and cut-line tests share: a base view that is a view of series objects
// with the shown series, source series and current image the test names, its load queue and
// pending placeholder requests set by the test, and the description read back as JSON.
#include "app/automation/CompactJson.h"
#include "app/core/CViewContext.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/access/Accessible.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "studies/ViewLoadQueue.h"
#include "tests/views/base/BaseViewStandIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace viewstatetest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using SeriesPtr = utility::intrusive_ptr<odm::Series>;
using OnDemandLoad::Queue::detail::Status;

// A load queue whose status and progress the test sets.
class FixedQueue : public OnDemandLoad::Queue::Instance {
public:
    FixedQueue(Status fixedStatus, OnDemandLoad::Queue::Progress fixedProgress)
        : status(fixedStatus), progress(fixedProgress)
    {
    }
    Status GetStatus(bool /*forView*/) override { return status; }
    void Reset() override {}
    void Update(bool /*force*/) override {}
    void UpdateCine() override {}
    OnDemandLoad::Queue::Progress GetProgress() override { return progress; }

    Status status;
    OnDemandLoad::Queue::Progress progress;
};

class ContextView : public viewstest::BaseViewStandIn, public CViewContext {
public:
    ImagePtr GetCurrentImage() override { return current; }
    SeriesPtr GetShownObject(bool throughImage) override { return throughImage ? source : shown; }

    FixedQueue& UseQueue(Status status, OnDemandLoad::Queue::Progress progress = {0, 0})
    {
        auto queue = std::make_unique<FixedQueue>(status, progress);
        FixedQueue& kept = *queue;
        m_loadingElement = std::move(queue);
        return kept;
    }
    void SetPendingPlaceholder(utility::intrusive_ptr<odm::VirtualImage_C> placeholder, bool waiting)
    {
        const std::lock_guard lock(m_viewLock);
        m_pendingImageRequest.image = std::move(placeholder);
        m_waitingForData.store(waiting);
    }
    void SetPendingOwner(utility::intrusive_ptr<odm::SeriesBase_C> series,
                         utility::intrusive_ptr<odm::VirtualImage_C> object)
    {
        const std::lock_guard lock(m_viewLock);
        m_pendingOwnerRequest.series = std::move(series);
        m_pendingOwnerRequest.image = std::move(object);
    }
    void DropPendingRequests()
    {
        const std::lock_guard lock(m_viewLock);
        m_pendingImageRequest = {};
        m_pendingOwnerRequest = {};
        m_waitingForData.store(false);
    }

    // The series whose plane the view draws as its cut line.
    void HoldCutLineSeries(SeriesRef series) { m_cutLineSourceObject = std::move(series); }
    const SeriesRef& GetHeldCutLineSeries() const { return m_cutLineSourceObject; }

    SeriesPtr shown;
    SeriesPtr source;
    ImagePtr current;
};

// A placeholder of no stored object, still unresolved.
inline utility::intrusive_ptr<odm::VirtualImage_C> Placeholder(const std::string& uid)
{
    return utility::intrusive_ptr<odm::VirtualImage_C>(
        new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", uid, 1, nullptr, nullptr, nullptr));
}

// The view's whole description as the accessibility query gives it, parsed; null on failure.
inline Json::Value Describe(CBaseView& view)
{
    BSTR text = nullptr;
    const HRESULT result = view.get_accDescription(platform::VariantOfLong(CHILDID_SELF), &text);
    EXPECT_EQ(result, S_OK);
    if (text == nullptr)
        return Json::nullValue;
    const std::wstring wide(text, SysStringLen(text));
    SysFreeString(text);
    Json::Value parsed;
    EXPECT_TRUE(automation::ReadLenientJson(platform::WideToUtf8(wide), parsed));
    return parsed;
}

inline Json::Value ViewStateOf(CBaseView& view)
{
    return Describe(view)["viewState"];
}

}
