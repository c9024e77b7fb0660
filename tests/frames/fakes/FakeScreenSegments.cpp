/*
 * Passes each operation on a segment or manager to the fake behind the interface reference: a
 * question reads a field the test has set, a request bumps a counter or appends an entry there.
 * The results therefore lie in the fakes and not in this object. Managers are only lent out:
 * creating and deleting them counts handovers and returns, and destroys nothing.
 */
#include "tests/frames/fakes/FakeScreenSegments.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/frames/fakes/FakeScopeManager.h"
#include "tests/frames/fakes/FakeSegment.h"
#include "tests/frames/fakes/FakeSegmentManager.h"

namespace framefakes {

namespace {

// Every segment and manager the frames pass in these tests is a fake one.
FakeSegment& Fake(IFrameSegment& segment)
{
    // The cast is unchecked, so the segment must really be a FakeSegment. It also needs the full
    // class definition, which is why the fake's header is included here.
    return static_cast<FakeSegment&>(segment);
}

FakeSegmentManager& Fake(IFrameSegmentManager& manager)
{
    return static_cast<FakeSegmentManager&>(manager);
}

}

FakeScreenSegments::FakeScreenSegments(FakeSegmentManager* manager, FakeScopeManager* scopeManager)
    : m_manager(manager), m_scopeManager(scopeManager)
{
}

// The frame is ignored: two frames created with the same services share one manager, whose
// handedOut then reads 2.
IFrameSegmentManager* FakeScreenSegments::CreateSegmentManager(CGenericFrameWnd&)
{
    // Without a manager from the test the frame gets null and there is nothing to count on.
    if (m_manager != nullptr)
        ++m_manager->handedOut;
    return m_manager;
}

// Counts on the manager that is passed in, not on the stored one, and leaves it alive because the
// test owns it. A test can compare givenBack with handedOut to see that each handover was
// returned; null is accepted and not counted.
void FakeScreenSegments::DeleteSegmentManager(IFrameSegmentManager* manager)
{
    if (manager != nullptr)
        ++Fake(*manager).givenBack;
}

IFrameScopeManager* FakeScreenSegments::CreateScopeManager(CGenericFrameWnd&)
{
    if (m_scopeManager != nullptr)
        ++m_scopeManager->handedOut;
    return m_scopeManager;
}

void FakeScreenSegments::DeleteScopeManager(IFrameScopeManager* manager)
{
    if (manager != nullptr)
        ++static_cast<FakeScopeManager*>(manager)->givenBack;
}

bool FakeScreenSegments::IsLinkedPair(IFrameSegment& segment)
{
    return Fake(segment).linkedPair;
}

IFrameView* FakeScreenSegments::GetViewAtOrAfter(IFrameSegment& segment)
{
    return Fake(segment).viewAtOrAfter;
}

utility::intrusive_ptr<odm::SeriesBase_C> FakeScreenSegments::GetCurrentSeries(IFrameSegment& segment)
{
    return Fake(segment).current;
}

// Counts the call only; which selection was shown is not kept. ShowSelection has a counter of its
// own, so the two paths can be told apart.
void FakeScreenSegments::ShowSelectionInSegment(IFrameSegmentManager&, IFrameSegment& segment, const CImageSelection&)
{
    ++Fake(segment).selectionsShown;
}

void FakeScreenSegments::MarkCellCacheStale(IFrameSegment& segment)
{
    ++Fake(segment).staleMarks;
}

bool FakeScreenSegments::ShowsKeyObjectSelection(IFrameSegment& segment)
{
    return Fake(segment).keyObjects;
}

void FakeScreenSegments::SetFusedSeries(IFrameSegmentManager& manager, IFrameView& view,
                                        const utility::intrusive_ptr<odm::SeriesBase_C>& series, int layer)
{
    Fake(manager).fusedSeries.push_back({&view, series, layer});
}

bool FakeScreenSegments::HasSegmentWithSeveralImageSets(IFrameSegmentManager& manager)
{
    return Fake(manager).severalImageSets;
}

std::uint32_t FakeScreenSegments::GetPairFlags(IFrameSegment& segment)
{
    return Fake(segment).pairFlags;
}

// Keeps the segment's address in call order, repeats included, so a segment reported twice appears
// twice.
void FakeScreenSegments::NotifySegmentChanged(IFrameSegmentManager& manager, IFrameSegment& segment)
{
    Fake(manager).segmentsChanged.push_back(&segment);
}

void FakeScreenSegments::ShowSelection(IFrameSegment& segment, const std::shared_ptr<CImageSelection>&, int,
                                       const utility::intrusive_ptr<odm::Image>&, const FusionSettings&, std::int32_t,
                                       double)
{
    ++Fake(segment).selectionsPut;
}

// The entry is added before the answer is given, so a call answered with false is on record as
// well.
bool FakeScreenSegments::ShowSelectionInView(IFrameSegmentManager& manager, IFrameView& view, const CImageSelection&,
                                             int role)
{
    FakeSegmentManager& fake = Fake(manager);
    fake.viewSelections.push_back({&view, role});
    return fake.showsSelectionInView;
}

void FakeScreenSegments::ApplyViewSettings(IFrameSegment& segment, const ImageData::ViewSettings&, bool, bool)
{
    ++Fake(segment).viewSettingsApplied;
}

// Each call adds its value as a separate entry: clearing 1 and then 4 leaves the entries 1 and 4,
// not a merged 5. No other state of the segment changes.
void FakeScreenSegments::ClearChangedGroups(IFrameSegment& segment, std::uint32_t groups)
{
    Fake(segment).changedGroupsCleared.push_back(groups);
}

// Read from a different field than GetViewAtOrAfter, so a test that needs both answers sets both.
IFrameView* FakeScreenSegments::GetFirstView(IFrameSegment& segment)
{
    return Fake(segment).firstView;
}

void FakeScreenSegments::ResortStudySegments(IFrameSegmentManager& manager, const std::string& studyInstanceUid,
                                             int sortMode)
{
    Fake(manager).resorts.push_back({studyInstanceUid, sortMode});
}

// The view is noted even when the segment is set to answer false.
bool FakeScreenSegments::SyncToView(IFrameSegment& segment, IFrameView& view)
{
    FakeSegment& fake = Fake(segment);
    fake.syncedToViews.push_back(&view);
    return fake.syncsToView;
}

bool FakeScreenSegments::IsSameThickness(IFrameSegment& segment)
{
    return Fake(segment).sameThickness;
}

// Recorded on the manager, while IsSameThickness reads the segment's own flag; a later question
// still gets the answer the test arranged.
void FakeScreenSegments::SetSameThickness(IFrameSegmentManager& manager, IFrameView& view, bool same)
{
    Fake(manager).sameThicknesses.push_back({&view, same});
}

bool FakeScreenSegments::HoldsImageSet(IFrameSegment& segment)
{
    return Fake(segment).holdsImageSet;
}

void FakeScreenSegments::ShowImageAtViewPosition(IFrameSegment& segment, IFrameView& view,
                                                 const utility::intrusive_ptr<odm::Image>& image, bool sameSeries,
                                                 int number)
{
    Fake(segment).shownAtPosition.push_back({&view, image, sameSeries, number});
}

}
