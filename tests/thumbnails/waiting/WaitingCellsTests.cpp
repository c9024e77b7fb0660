// Cells whose objects wait for the on-demand loader: the waiting picture, the planned loads, the
// load timer's ticks that show each thumbnail once its object is there, and the failed bitmap.
#include "tests/SentMessageCounter.h"
#include "tests/thumbnails/cellimage/CellCanvas.h"
#include "tests/thumbnails/planning/PlanningScene.h"

#include "platform/window/PaintFunctions.h"
#include "ui/controls/drawing/EmfPictures.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

using cellimagetest::CellCanvas;
using LocalStudies::OnDemandLoadStatus;
using planningtest::ObjectPtr;

constexpr COLORREF kBlack = RGB(0, 0, 0);

// An image's object that waits for the on-demand loader and holds the loader's worker in its read
// until the test lets it go; the read then succeeds or fails as the test says.
class HeldObject final : public loadertest::StatusObject {
public:
    explicit HeldObject(std::string uid)
        : StatusObject(std::move(uid), OnDemandLoadStatus::Waiting),
          m_arrived(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_release(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_done(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~HeldObject() override
    {
        CloseHandle(m_arrived);
        CloseHandle(m_release);
        CloseHandle(m_done);
    }
    HeldObject(const HeldObject&) = delete;
    HeldObject& operator=(const HeldObject&) = delete;

    bool LoadDataset(bool) override
    {
        SetEvent(m_arrived);
        WaitForSingleObject(m_release, INFINITE);
        return !fails;
    }
    void SetOnDemandLoadStatus(OnDemandLoadStatus status) override
    {
        StatusObject::SetOnDemandLoadStatus(status);
        if (status != OnDemandLoadStatus::Waiting)
            SetEvent(m_done);
    }

    bool HasArrived() const { return WaitForSingleObject(m_arrived, 0) == WAIT_OBJECT_0; }
    // False when the loader's worker did not come within 20 seconds; messages are answered
    // meanwhile, as the interface thread answers them.
    [[nodiscard]] bool WaitForArrival() const
    {
        return planningtest::PumpUntil(m_arrived, [this] { return HasArrived(); });
    }
    // Lets the worker finish the read; false when it has not set the object's status within 20
    // seconds.
    [[nodiscard]] bool Release() const
    {
        SetEvent(m_release);
        return planningtest::PumpUntil(m_done, [this] { return WaitForSingleObject(m_done, 0) == WAIT_OBJECT_0; });
    }
    void Open() const { SetEvent(m_release); }

    std::atomic<bool> fails{false};

private:
    HANDLE m_arrived;
    HANDLE m_release;
    HANDLE m_done;
};

class WaitingCells : public planningtest::PlanningScene {
protected:
    WaitingCells()
    {
        grid = SeriesGrid(0);
        std::vector<CThumbItemInfo> items;
        for (int i = 0; i < 3; ++i)
            items.emplace_back(HeldImage(i));
        SetItems(grid, items);
        LayOut();
    }
    ~WaitingCells() override
    {
        for (const utility::intrusive_ptr<HeldObject>& object : objects)
            object->Open();
        palette->CancelAllPlannedLoading();
    }

    // An image whose pixels are a stored copy of CT_small and whose object is held.
    utility::intrusive_ptr<odm::Image> HeldImage(int number)
    {
        const std::string uid = itemstest::kRoot + "9." + std::to_string(number + 1);
        const ObjectPtr stored = StoreCopy("CT_small.dcm", uid + ".1");
        objects.emplace_back(new HeldObject(uid));
        const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(ObjectPtr(objects.back().get()), nullptr);
        slice->SetInstanceKey({uid, -1, 1});
        slice->SetSopInstanceKey({uid, -1, 1});
        slice->SetFrameIndex(0);
        if (stored)
            if (const auto input = qvtest::DescribeStoredObject(*stored))
                slice->SetFrameSource(qvtest::CreateSource(*stored, *input));
        return utility::intrusive_ptr<odm::Image>(slice);
    }

    int Side() const { return grid->GetCellSize() - 2; }

    // The cell picture of item `index` as the paint draws it.
    void DrawItem(CellCanvas& canvas, int index)
    {
        ThumbObjectInfo info = grid->GetItem(index).GetObjectInfo();
        grid->DrawCellImage(canvas.dc, canvas.Area(), info, index);
    }

    // The waiting picture on the cell's black.
    void DrawWaitingPicture(CellCanvas& canvas) const
    {
        const RECT area = canvas.Area();
        canvas.dc.FillSolidRect(&area, kBlack);
        const Gdiplus::RectF target(0, 0, static_cast<Gdiplus::REAL>(Side()), static_cast<Gdiplus::REAL>(Side()));
        EXPECT_TRUE(emf_utils::DrawPicture(13750, canvas.dc.GetSafeHdc(), target, 0, false));
    }

    // Whether item `index` now shows the waiting picture.
    bool ShowsWaitingPicture(int index)
    {
        CellCanvas cell(Side(), Side());
        DrawItem(cell, index);
        CellCanvas expected(Side(), Side());
        DrawWaitingPicture(expected);
        return cell.Differences(expected, cell.Area()) == 0;
    }

    // Pixels of item `index`'s picture that differ from its thumbnail graph's output; -1 without
    // a graph.
    int DifferencesFromGraph(int index, const std::string& png)
    {
        CellCanvas cell(Side(), Side());
        DrawItem(cell, index);
        cell.Save(png);
        const utility::intrusive_ptr<odm::Image> image = grid->GetItem(index).GetImage();
        const utility::intrusive_ptr<ImageData::Graph> graph =
            image->GetCachedGraph(image->GetRepresentativeFrame(), grid->GetCellSize());
        if (!graph)
            return -1;
        CellCanvas expected(Side(), Side());
        cellimagetest::DrawExpectedCell(*graph, expected, expected.Area());
        return cell.Differences(expected, cell.Area());
    }

    void Tick() { grid->SendMessage(WM_TIMER, CThumbGrid::kLoadTimerId, 0); }

    planningtest::ThumbnailsOff thumbnailsOff;
    blocklayouttest::GridPtr grid;
    std::vector<utility::intrusive_ptr<HeldObject>> objects;
};

// The first paint shows the waiting picture in the three cells, plans their keys and starts one
// object load; each completion and the next tick show that cell's thumbnail, and the timer stops
// at the tick after the last.
TEST_F(WaitingCells, EachLoadedObjectShowsItsThumbnailAtTheNextTick)
{
    ASSERT_EQ(grid->GetItemCount(), 3);
    ASSERT_GT(Side(), 0);
    CellCanvas first(Side(), Side());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid->GetItem(i).GetObjectInfo().loadStatus, 1);
        EXPECT_TRUE(ShowsWaitingPicture(i));
    }
    DrawItem(first, 0);
    first.Save("waiting-first-paint.png");
    EXPECT_GT(first.Count(first.Area(), [](COLORREF p) { return p != kBlack; }), 20) << "the picture has ink";
    EXPECT_EQ(PlannedKeys().size(), 3u);
    EXPECT_EQ(grid->GetWaitingCells(), (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(grid->IsLoadTimerRunning());

    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(objects[static_cast<std::size_t>(k)]->WaitForArrival());
        for (int later = k + 1; later < 3; ++later)
            EXPECT_FALSE(objects[static_cast<std::size_t>(later)]->HasArrived()) << "one object load at a time";
        ASSERT_TRUE(objects[static_cast<std::size_t>(k)]->Release());
        EXPECT_TRUE(grid->GetWaitingCells().contains(k)) << "until the tick";
        Tick();
        EXPECT_FALSE(grid->GetWaitingCells().contains(k));
        EXPECT_EQ(DifferencesFromGraph(k, "waiting-loaded-" + std::to_string(k) + ".png"), 0);
        for (int later = k + 1; later < 3; ++later)
            EXPECT_TRUE(ShowsWaitingPicture(later)) << later;
        EXPECT_TRUE(grid->IsLoadTimerRunning()) << "stops only at a tick that finds nothing waiting";
    }
    EXPECT_TRUE(grid->GetWaitingCells().empty());
    Tick();
    EXPECT_FALSE(grid->IsLoadTimerRunning());
}

// A failed load shows the failed bitmap on black and leaves the waiting cells.
TEST_F(WaitingCells, AFailedLoadShowsTheFailedBitmap)
{
    ASSERT_TRUE(ShowsWaitingPicture(0));
    objects[0]->fails = true;
    ASSERT_TRUE(objects[0]->WaitForArrival());
    ASSERT_TRUE(objects[0]->Release());
    EXPECT_EQ(objects[0]->GetOnDemandLoadStatus(), OnDemandLoadStatus::Failed);
    Tick();
    EXPECT_FALSE(grid->GetWaitingCells().contains(0));

    CellCanvas cell(Side(), Side());
    DrawItem(cell, 0);
    cell.Save("waiting-failed.png");
    CellCanvas expected(Side(), Side());
    const RECT area = expected.Area();
    expected.dc.FillSolidRect(&area, kBlack);
    utility::intrusive_ptr<Animate::CFailed>(new Animate::CFailed())->Draw(&expected.dc, CRect(area));
    EXPECT_EQ(cell.Differences(expected, area), 0);
    EXPECT_GT(cell.Count(area, [](COLORREF p) { return p != kBlack; }), 20);
    EXPECT_FALSE(grid->IsDrawn(0));
}

// A virtual image waits until the block replaces its item: ticks keep it in the waiting cells and
// the timer running.
TEST_F(WaitingCells, AVirtualImageStaysWaiting)
{
    SetItems(grid, {CThumbItemInfo(ThumbObject(std::in_place_index<ThumbObject::kVirtualImage>, MakeVirtualImage(1)))});
    LayOut();
    EXPECT_TRUE(ShowsWaitingPicture(0));
    for (int tick = 0; tick < 3; ++tick) {
        Tick();
        EXPECT_EQ(grid->GetWaitingCells(), std::set<int>{0});
        EXPECT_TRUE(grid->IsLoadTimerRunning());
    }
    EXPECT_TRUE(ShowsWaitingPicture(0));
}

// A waveform whose object waits for the on-demand loader, and which the test can give the newer
// waveform of the same key that the load made.
class ReplacedWaveform final : public IWaveform {
public:
    explicit ReplacedWaveform(ObjectPtr object) : m_object(std::move(object)) {}
    utility::intrusive_ptr<LocalStudies::IDicomObject> GetDicomObject() override { return m_object; }
    utility::intrusive_ptr<IWaveform> GetReplacementWaveform() override { return replacement; }

    utility::intrusive_ptr<IWaveform> replacement;

private:
    ObjectPtr m_object;
};

// Each tick looks again at a waiting waveform: one whose load made a newer waveform shows that
// one, a failed one leaves the waiting cells, one still waiting (or replaced, with its newer
// waveform not there yet) stays. The first tick finds the object still waiting, so that the item
// holds that status when the object changes.
TEST_F(WaitingCells, TheTickRepointsAWaveformOnceItsObjectLoaded)
{
    const struct {
        const char* name;
        OnDemandLoadStatus after;
        bool replaced;
        bool waits;
    } cases[] = {
        {"loaded into a newer waveform", OnDemandLoadStatus::Replaced, true, false},
        {"replaced, the newer waveform not there yet", OnDemandLoadStatus::Replaced, false, true},
        {"failed", OnDemandLoadStatus::Failed, false, false},
        {"still waiting", OnDemandLoadStatus::Waiting, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const utility::intrusive_ptr<itemstest::StandInObject> object(
            new itemstest::StandInObject(OnDemandLoadStatus::Waiting));
        const utility::intrusive_ptr<ReplacedWaveform> waveform(new ReplacedWaveform(ObjectPtr(object.get())));
        SetItems(grid, {CThumbItemInfo(utility::intrusive_ptr<IWaveform>(waveform))});
        LayOut();
        grid->MarkWaitingCell(0);
        Tick();
        ASSERT_EQ(grid->GetWaitingCells(), std::set<int>{0});

        const utility::intrusive_ptr<IWaveform> newer(new itemstest::StandInWaveform(
            ObjectPtr(new itemstest::StandInObject(OnDemandLoadStatus::Loaded)), L"ECG"));
        if (c.replaced)
            waveform->replacement = newer;
        object->SetOnDemandLoadStatus(c.after);
        Tick();
        EXPECT_EQ(grid->GetWaitingCells().contains(0), c.waits);
        EXPECT_EQ(grid->GetItem(0).GetWaveform(), c.replaced ? newer : utility::intrusive_ptr<IWaveform>(waveform));
        EXPECT_EQ(grid->GetItem(0).GetLoadStatus(), c.waits ? 1 : (c.replaced ? 0 : 3));
        grid->StopLoadAnimation();
    }
}

// A waiting image that a newer image replaced is shown by the newer one once that has loaded.
TEST_F(WaitingCells, TheTickTakesTheLinkedImageOfAWaitingImage)
{
    const utility::intrusive_ptr<odm::Image> newer = grid->GetItem(1).GetImage();
    ASSERT_TRUE(newer);
    objects[1]->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
    const utility::intrusive_ptr<odm::Image> older = grid->GetItem(0).GetImage();
    older->LinkReplacement(newer);
    grid->MarkWaitingCell(0);
    Tick();
    EXPECT_EQ(grid->GetItem(0).GetImage(), newer);
    EXPECT_FALSE(grid->GetWaitingCells().contains(0));
    EXPECT_EQ(grid->GetItem(0).GetLoadStatus(), 0);
}

// Two repaint requests while the timer runs are served by one repaint of the whole window at the
// next tick, erasing when either asked for it and not erasing when neither did. The waiting cell
// lies below the window's client area, so that the tick's own repaint of it adds nothing to the
// window's update region.
TEST_F(WaitingCells, RepaintsRequestedWhileTheTimerRunsComeAtTheNextTick)
{
    const struct {
        const char* name;
        bool first, second, erases;
    } cases[] = {{"erasing, then not", true, false, true},
                 {"not erasing, then erasing", false, true, true},
                 {"neither erasing", false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CThumbItemInfo> items;
        for (int i = 0; i < 8; ++i)
            items.emplace_back(ThumbObject(std::in_place_index<ThumbObject::kMissingObjects>, ThumbMissingObjects{1}));
        items.emplace_back(ThumbObject(std::in_place_index<ThumbObject::kVirtualImage>, MakeVirtualImage(1)));
        SetItems(grid, items);
        LayOut();
        ASSERT_TRUE(ShowsWaitingPicture(8));
        ASSERT_TRUE(grid->IsLoadTimerRunning());
        // Only a shown window with an area collects repaints.
        RECT waiting{};
        ASSERT_TRUE(grid->GetItemRect(8, waiting));
        grid->MoveWindow(0, 0, 200, grid->GetCellSize() / 2);
        grid->ShowGrid(SW_SHOW);
        RECT client{};
        grid->GetClientRect(&client);
        ASSERT_GE(waiting.top, client.bottom) << "the waiting cell lies outside the client area";
        grid->ValidateRect(nullptr);
        grid->Invalidate(c.first);
        grid->Invalidate(c.second);
        RECT pending{};
        EXPECT_FALSE(GetUpdateRect(grid->m_hWnd, &pending, FALSE)) << "nothing repainted before the tick";
        EXPECT_TRUE(grid->HasDeferredRepaint());
        EXPECT_EQ(grid->HasDeferredErase(), c.erases);

        qvtest::SentMessageCounter counter(grid->m_hWnd, WM_ERASEBKGND);
        ASSERT_TRUE(counter.IsSet());
        Tick();
        EXPECT_EQ(grid->GetWaitingCells(), std::set<int>{8}) << "the tick looked at the waiting cell";
        EXPECT_FALSE(grid->HasDeferredRepaint());
        EXPECT_FALSE(grid->HasDeferredErase());
        RECT updated{};
        ASSERT_TRUE(GetUpdateRect(grid->m_hWnd, &updated, FALSE));
        EXPECT_EQ(updated.left, client.left);
        EXPECT_EQ(updated.top, client.top);
        EXPECT_EQ(updated.right, client.right);
        EXPECT_EQ(updated.bottom, client.bottom);
        EXPECT_EQ(counter.Count(), 0) << "the tick only invalidates";
        // Asked with erasing, the update region sends the pending erase at once.
        (void)GetUpdateRect(grid->m_hWnd, &updated, TRUE);
        EXPECT_EQ(counter.Count(), c.erases ? 1 : 0);
        grid->ValidateRect(nullptr);
        grid->StopLoadAnimation();
    }
}
}
