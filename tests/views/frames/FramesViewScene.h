#pragma once
// What the frame, value and drawer tests of image views share: an image view whose linked 3D
// view and action code the test chooses and whose remembered drawers it can read, drawers that
// know their kind and number, and a drawer factory that records what it is asked for.
#include "tests/HeadlessScreen.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "imagedata/Graph.h"
#include "tests/views/frames/FramePhantom.h"
#include "views/image/CImageView.h"
#include "views/base/ViewMouseHooks.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "views/drawers/CDrawer.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment_Image.h"

#include <memory>
#include <vector>

namespace framestest {

using DrawerKind = views::DrawerKind;

// A drawer of a kind, numbered by the test; whether it attaches is chosen too. Counts the living
// ones and its own detachments, so that a test sees every drawer deleted exactly once.
class KindDrawer final : public views::CDrawer {
public:
    KindDrawer(DrawerKind drawerKind, bool attaches, int drawerNumber)
        : kind(drawerKind), accepts(attaches), number(drawerNumber)
    {
        ++living;
    }
    ~KindDrawer() override { --living; }
    KindDrawer(const KindDrawer&) = delete;
    KindDrawer& operator=(const KindDrawer&) = delete;

    void Draw(CDC*) override {}
    bool Attach(CBaseView* view) override { return accepts && CDrawer::Attach(view); }
    std::wstring GetTypeName() const override { return L"TestDrawer"; }
    bool Detach() override
    {
        ++detached;
        return CDrawer::Detach();
    }
    DrawerKind GetDrawerKind() const override { return kind; }
    int GetSelectedCropFace() const override { return selectedFace; }

    // 0 for null.
    static int NumberOf(const views::CDrawer* drawer)
    {
        return drawer != nullptr ? static_cast<const KindDrawer*>(drawer)->number : 0;
    }

    const DrawerKind kind;
    bool accepts;
    const int number;
    int selectedFace = -1;
    int detached = 0;
    static inline int living = 0;
};

// Makes an accepting drawer of every kind asked for, numbered from 100 on.
class RecordingDrawerFactory {
public:
    std::unique_ptr<views::CDrawer> CreateDrawer(DrawerKind kind)
    {
        asked.push_back(kind);
        return std::make_unique<KindDrawer>(kind, true, ++m_made + 99);
    }

    std::vector<DrawerKind> asked;

private:
    int m_made = 0;
};

// A move of a crop face of the linked 3D view is recorded and succeeds.
class RecordingCropMoves final : public viewstest::ViewNeighbours {
public:
    struct Move {
        CBaseView* view3D;
        double x, y, z;
        int face;
    };

    bool MoveCropFaceOf3DView(CBaseView& view3D, double x, double y, double z, int face, bool) override
    {
        moves.push_back({&view3D, x, y, z, face});
        return true;
    }

    std::vector<Move> moves;
};

class FramesTestView : public CImageView {
public:
    // The factory's drawers; none without a factory.
    std::unique_ptr<views::CDrawer> CreateDrawer(DrawerKind kind) override
    {
        return factory != nullptr ? factory->CreateDrawer(kind) : nullptr;
    }
    CBaseView* FindLinkedView() override { return linked; }
    bool ShowsExcludedImage() override { return excludedImage; }
    int GetActionCode(UINT flags, POINT point) override
    {
        return actionCode >= 0 ? actionCode : CImageView::GetActionCode(flags, point);
    }

    // The view's own answer blocks marks it does not keep yet; a test opens them.
    bool IsMarkBlocked(std::uint32_t bits) override { return marksOpen ? false : CImageView::IsMarkBlocked(bits); }

    // A window/level drag starts at the anchor from the given window, which the view shows.
    void PressWindowLevelAt(POINT anchor, const ImageData::WindowLevelPreset& current)
    {
        m_windowLevel = current;
        if (m_graph != nullptr)
            m_graph->SetWindowLevelPreset(current, this);
        m_actionAnchor = anchor;
        SaveWindowLevel();
        m_keyStateAtButtonDown = GetKeyStateFlags();
    }

    views::CDrawer* RememberedCroppingCube() const { return m_croppingCubeDrawer; }
    views::CDrawer* RememberedSection() const { return m_sectionDrawer; }
    views::CDrawer* RememberedReferenceLine() const { return m_referenceLineDrawer; }
    std::vector<DrawerKind> DrawerKinds() const
    {
        std::vector<DrawerKind> kinds;
        for (const auto& drawer : m_drawers)
            kinds.push_back(static_cast<const KindDrawer&>(*drawer).kind);
        return kinds;
    }

    RecordingDrawerFactory* factory = nullptr;
    // The shown image carries the mark that leaves its series out of the listings.
    bool excludedImage = false;
    CBaseView* linked = nullptr;
    int actionCode = -1;
    bool marksOpen = false;
};

// A view without window in a pane of the given tag, making its drawers through the recording
// factory.
struct DrawerScene {
    explicit DrawerScene(std::int32_t tag) : pane(tag, 0)
    {
        view.factory = &recording;
        view.SetPane(&pane);
    }
    ~DrawerScene()
    {
        view.RemoveAllDrawers();
        view.SetPane(nullptr);
    }
    DrawerScene(const DrawerScene&) = delete;
    DrawerScene& operator=(const DrawerScene&) = delete;

    CMultipleViewPane pane;
    RecordingDrawerFactory recording;
    RecordingDrawerFactory* factory = &recording;
    FramesTestView view;
};

// An image view window of `side` x `side` on the headless screen, in a pane with a segment, and a
// temporary store for the images it shows.
struct ShownScene {
    explicit ShownScene(int side = 64) : pane(0, 0)
    {
        display = qvtest::UseHeadlessScreen();
        pane.SetSegment(&segment);
        created =
            view.CreateEx(0, nullptr, L"Frames", WS_POPUP | WS_VISIBLE, 0, 0, side, side, nullptr, nullptr) != FALSE;
        view.SetPane(&pane);
    }
    ~ShownScene()
    {
        if (view.GetSafeHwnd() != nullptr)
            view.DestroyWindow();
        view.SetPane(nullptr);
        pane.SetSegment(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }
    ShownScene(const ShownScene&) = delete;
    ShownScene& operator=(const ShownScene&) = delete;

    // The image entered from the file, shown in the view; false when any step failed.
    bool Show(const std::string& path, const std::string& modality = "OT")
    {
        shown = EnterIntoSeries(store, path, modality);
        if (!shown.image)
            return false;
        view.ShowObject(views::ImagePosition{shown.image, -1, -1}, 0, false, false);
        return view.GetCurrentImage() == shown.image;
    }

    ImageDataTests::ScopedTestSettings settings;
    std::shared_ptr<platform::DisplayHeadless> display;
    qvtest::TemporaryStore store;
    PhantomImage shown;
    CSegment_Image segment;
    CMultipleViewPane pane;
    FramesTestView view;
    bool created = false;
};

}
