#pragma once
// The DSA page's scene: the cine page's main frame and image views (in a pane with a segment),
// showing 10-frame grey phantoms written with the DCMTK API at test time in 8 or 16 bits, or
// pydicom's single-frame CT_small, and the DSA page made from its template in the English pack
// in a popup that stands for its page. The views' segments record the subtraction the views hand
// to them.
#include "imagedata/ImageProcessingType.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/Image.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/window/ScrollBarFunctions.h"
#include "tests/toolspanel/pages/CineTabScene.h"
#include "toolspanel/pages/CToolsDsaDlg.h"
#include "ui/controls/CButtonEx.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dsatest {

// (applicable frame, mask frames) of every mask of a group.
using Entries = std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>;

inline Entries EntriesOf(const ImageData::SubtractionMasksGroup* group)
{
    Entries entries;
    if (group != nullptr) {
        for (const auto& mask : group->masks)
            entries.emplace_back(mask->liveFrame, mask->maskFrames);
    }
    return entries;
}

inline std::optional<bool> OptionOf(const bool* background)
{
    return background != nullptr ? std::optional<bool>(*background) : std::nullopt;
}

// A segment that records the subtraction its views hand to it for their scope: without a mask
// group (the image's own masks, or off) the segment takes the change for its views; with one the
// image's entry takes the group as well.
class RecordingSegment : public CSegment_Image {
public:
    struct Call {
        bool on;
        std::optional<bool> background;
        bool operator==(const Call&) const = default;
    };
    struct ImageCall {
        bool on;
        Entries entries;
        std::optional<bool> background;
        bool operator==(const ImageCall&) const = default;
    };
    void SetSubtraction(bool on, const bool* background) override
    {
        calls.push_back({on, OptionOf(background)});
        CSegment_Image::SetSubtraction(on, background);
    }
    void SetImageSubtraction(const ImagePtr& image, bool on, const ImageData::SubtractionMasksGroup* group,
                             const bool* background) override
    {
        imageCalls.push_back({on, EntriesOf(group), OptionOf(background)});
        CSegment_Image::SetImageSubtraction(image, on, group, background);
    }
    std::vector<Call> calls;
    std::vector<ImageCall> imageCalls;
};

// An image view window on the screen in a pane with a recording segment, showing one image of
// a file.
using DsaView = cinetest::ShownViewOf<RecordingSegment, CImageView>;

class DsaPageScene : public cinetest::CineTabScene {
protected:
    using P = CToolsDsaDlg;

    void TearDown() override
    {
        if (m_dsa && m_dsa->GetSafeHwnd() != nullptr)
            m_dsa->DestroyWindow();
        m_dsa.reset();
        if (m_frame != nullptr)
            m_frame->activeView = nullptr;
        m_dsaViews.clear();
        cinetest::CineTabScene::TearDown();
    }

    // A view showing a 10-frame phantom of `bits` bits; frame f holds the value 10 f (+ x).
    DsaView* ShowFrames(int bits, int frames = kFrames)
    {
        framestest::PhantomSpec spec;
        spec.frames = frames;
        spec.bits = bits;
        spec.value = [](int frame, int x, int) { return static_cast<std::uint16_t>(10 * frame + x); };
        const std::string path =
            framestest::WritePhantom(m_store, "dsa" + std::to_string(m_dsaViews.size()) + ".dcm", spec);
        EXPECT_FALSE(path.empty());
        return ShowDsaFile(path, "XA");
    }
    DsaView* ShowSingleFrame() { return ShowDsaFile(cinetest::kPydicomFiles + "CT_small.dcm", "CT"); }

    DsaView* ShowDsaFile(const std::string& path, const std::string& modality)
    {
        return cinetest::AddShownView(m_dsaViews, m_store, cinetest::ViewPlace(m_dsaViews.size()), L"DSA view", path,
                                      modality);
    }

    void Activate(DsaView* shown) { m_frame->activeView = shown != nullptr ? &shown->view : nullptr; }

    // The page made in its host, shown, with `active` the frame's active view.
    ::testing::AssertionResult MakeDsaPage(DsaView* active)
    {
        Activate(active);
        if (m_host.GetSafeHwnd() == nullptr &&
            !m_host.CreateEx(0, AfxRegisterWndClass(0), L"dsa page", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 700, 100,
                             300, 360, nullptr, nullptr))
            return ::testing::AssertionFailure() << "no host";
        m_dsa = std::make_unique<CToolsDsaDlg>();
        if (m_dsa->Create(IDD_TOOLS_DSA_TAB, &m_host) == FALSE)
            return ::testing::AssertionFailure() << "the page's window is not made from its template";
        m_dsa->ShowWindow(SW_SHOW);
        return ::testing::AssertionSuccess();
    }

    CWnd& Item(int id) { return *m_dsa->GetDlgItem(id); }
    std::wstring Text(int id)
    {
        std::wstring text;
        Item(id).GetWindowText(text);
        return text;
    }
    bool Enabled(int id) { return Item(id).IsWindowEnabled() != FALSE; }
    bool Visible(int id) { return (Item(id).GetStyle() & WS_VISIBLE) != 0; }
    bool Checked(int id) { return Item(id).SendMessage(BM_GETCHECK) == BST_CHECKED; }
    void Click(int id) { Item(id).SendMessage(BM_CLICK); }
    // A scroll code of one of the bars, as the bar sends it to the page.
    void Scroll(int id, WORD code, int position = 0)
    {
        m_dsa->SendMessage(WM_HSCROLL, static_cast<WPARAM>(MAKELONG(code, static_cast<WORD>(position))),
                           reinterpret_cast<LPARAM>(Item(id).GetSafeHwnd()));
    }
    int BarPosition(int id) { return static_cast<CScrollBar&>(Item(id)).GetScrollPos(); }
    // Presses the button, sends its repeat timer `ticks` times and releases it.
    void Hold(int id, int ticks)
    {
        CWnd& button = Item(id);
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>(MAKELONG(4, 4)));
        for (int tick = 0; tick < ticks; ++tick)
            button.SendMessage(WM_TIMER, kButtonRepeatTimer, 0);
        button.SendMessage(WM_LBUTTONUP, 0, static_cast<LPARAM>(MAKELONG(4, 4)));
    }
    // The manual check off and every manual control disabled.
    ::testing::AssertionResult ManualOff()
    {
        if (Checked(P::kManualCheckId))
            return ::testing::AssertionFailure() << "the manual check is on";
        for (const int id : kManualControls) {
            if (Enabled(id))
                return ::testing::AssertionFailure() << "the manual control " << id << " is enabled";
        }
        return ::testing::AssertionSuccess();
    }
    double NumericValue(int id) { return static_cast<CButtonEx&>(Item(id)).GetNumericValue(); }

    // The view's own mask group; null when its processing holds none.
    static const ImageData::SubtractionMasksGroup* ViewMasks(DsaView& shown)
    {
        return shown.view.GetProcessingType().masks.get();
    }

    // The manual controls with their texts, and the two mode buttons.
    static constexpr int kManualControls[] = {P::kStaticRadioId,
                                              P::kDynamicRadioId,
                                              P::kMaskBarId,
                                              P::kFirstFrameBarId,
                                              P::kLastFrameBarId,
                                              P::kUpId,
                                              P::kDownId,
                                              P::kLeftId,
                                              P::kRightId,
                                              P::kCentreId,
                                              P::kMaskCaptionId,
                                              P::kFirstFrameCaptionId,
                                              P::kLastFrameCaptionId,
                                              P::kAlgorithmSeparatorId,
                                              P::kMaskSeparatorId,
                                              P::kRangeSeparatorId};
    static constexpr int kTexts[] = {P::kMaskTextId, P::kFirstFrameTextId, P::kLastFrameTextId, P::kShiftXTextId,
                                     P::kShiftYTextId};

    std::vector<std::unique_ptr<DsaView>> m_dsaViews;
    std::unique_ptr<CToolsDsaDlg> m_dsa;
};

}
