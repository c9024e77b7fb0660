// The tomosynthesis buttons' records, the state they take from the view, their size and their
// JSON description.
#include "views/drawers/CTomosynthCineDrawer.h"

#include "objectmodel/Image.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/PackedPosition.h"

#include <cstdlib>

namespace views {

namespace {

// The members of the JSON description, in the order of the buttons.
constexpr const char* kButtonNames[CTomosynthCineDrawer::kButtonCount] = {"btnFirst", "btnPrevious", "btnPlayStop",
                                                                          "btnNext", "btnLast"};

}

// The commands stand in the same order as kButtonNames, so one index names the same button in
// both.
CTomosynthCineDrawer::CTomosynthCineDrawer()
{
    const int commands[kButtonCount] = {ID_TOMOS_CINE_FIRST, ID_TOMOS_CINE_PREV, ID_TOMOS_CINE_PLAY, ID_TOMOS_CINE_NEXT,
                                        ID_TOMOS_CINE_LAST};
    for (int index = 0; index < kButtonCount; ++index)
        GetButton(index).command = commands[index];
    // A non-zero alternate command marks the record as having two states; UpdateState and
    // ResetPlayIcon test it before they touch the icon.
    GetButton(m_playButton).alternateCommand = ID_TOMOS_CINE_PAUSE;
}

bool CTomosynthCineDrawer::Attach(CBaseView* view)
{
    // The base comes first because UpdateState reads the view it attaches.
    const bool attached = CTextDrawer::Attach(view);
    if (attached)
        UpdateState();
    return attached;
}

// Starts from hidden, and each early return leaves it so. The buttons show only on an image view
// with a current tomosynthesis image whose segment column is longer than 1.
void CTomosynthCineDrawer::UpdateState()
{
    m_shown = false;
    // The cast also gives null for a null `m_view`, which is why the view can be used below
    // without a test of its own.
    auto* imageView = dynamic_cast<CImageView*>(m_view);
    if (imageView == nullptr)
        return;
    const auto image = imageView->GetCurrentImage();
    if (!image)
        return;
    const CSegment* segment = m_view->GetSegment();
    if (segment == nullptr || segment->GetColumnLength(segment->GetViewPosition(m_view).column) <= 1 ||
        !image->IsTomosynthesis())
        return;
    ButtonRecord& play = GetButton(m_playButton);
    if (!imageView->IsCinePlaying())
        ResetPlayIcon();
    else if (play.alternateCommand != 0 && play.alternateIconA.GetPointCount() > 0)
        play.alternateIconShown = true;
    m_shown = true;
}

// Returns true only when the icon really changed; a record without an alternate command or icon
// points is left alone.
bool CTomosynthCineDrawer::ResetPlayIcon()
{
    ButtonRecord& play = GetButton(m_playButton);
    if (!play.alternateIconShown || play.alternateCommand == 0 || play.alternateIconA.GetPointCount() < 1)
        return false;
    play.alternateIconShown = false;
    return true;
}

// Refreshes the state first, so hidden buttons take no room. The size comes from the font height
// alone and not from a text.
void CTomosynthCineDrawer::GetSize(RECT& size, CDC*)
{
    size = RECT{0, 0, 0, 0};
    UpdateState();
    if (!m_shown)
        return;
    // The font height may be negative, hence the absolute value. With height -12, `a` is 24; a gap
    // ratio of 0.25 would give a width of 30 + 120 + 6 = 156 and a height of 30.
    const int a = 2 * std::abs(GetTextFontHeight());
    size.right = static_cast<int>(m_gapRatio * 5.0 * a + 5 * a + 6.0);
    size.bottom = a + 6;
}

// Hidden buttons are left out altogether, while "isVisible" is written either way. The state is
// that of the last UpdateState, as none is made here.
bool CTomosynthCineDrawer::WriteJson(Json::Value& object)
{
    if (m_shown) {
        for (int index = 0; index < kButtonCount; ++index) {
            ButtonRecord& button = GetButton(index);
            Gdiplus::RectF bounds;
            (void)button.outline.GetBounds(&bounds);
            Json::Value rect(Json::objectValue);
            rect["Left"] = bounds.X;
            rect["Top"] = bounds.Y;
            rect["Width"] = bounds.Width;
            rect["Height"] = bounds.Height;
            Json::Value member(Json::objectValue);
            // "Selected" reports whether the button is hovered, not whether it was pressed.
            member["Selected"] = button.hovered;
            member["AlternateIcon"] = button.alternateIconShown;
            member["Rect"] = rect;
            object[kButtonNames[index]] = member;
        }
    }
    object["isVisible"] = m_shown;
    CTextDrawer::WriteJson(object);
    return true;
}

}
