/*
 * Owns the information drawers of a view and passes attaching, visibility, painting, JSON output
 * and text look on to them. Children enter through AddDrawer, which also records their mouse part,
 * and leave through RemoveChild, which keeps both lists in step. Painting, GetChildRect and
 * WriteJson run Layout first, because the rectangles they read are set there. While the container
 * is detached, Layout changes nothing and the children keep the rectangles they had.
 */
#include "views/drawers/CInformationContainerDrawer.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "platform/gdi/FaceName.h"
#include "platform/mfc/core/CClientDC.h"
#include "settings/ViewKindSettings.h"
#include "views/base/CBaseView.h"
#include "views/drawers/CCustomTextDrawer.h"
#include "views/drawers/CDynamicTextDrawer.h"
#include "views/drawers/CIconDrawer.h"
#include "views/drawers/CIntersectedCubeDrawer.h"
#include "views/drawers/CKeyObjectSelectionDrawer.h"
#include "views/drawers/CLatestStudyDrawer.h"
#include "views/drawers/CMIPGuidericDrawer.h"
#include "views/drawers/CMammoProjectionDrawer.h"
#include "views/drawers/CMammoRulerDrawer.h"
#include "views/drawers/CMammoStackSliderDrawer.h"
#include "views/drawers/CSlabsDrawer.h"
#include "views/drawers/CSwitchBaseSeriesDrawer.h"
#include "views/drawers/CTextDrawer.h"
#include "views/drawers/CTomosynthCineDrawer.h"
#include "views/drawers/CViewIndicatorDrawer.h"
#include "views/drawers/CViewStatusDrawer.h"

#include <optional>

namespace views {

namespace {

// Goes by the type the child reports, not by its class: a text drawer that reports another type is
// not counted, even though it derives from CTextDrawer.
bool IsTemplateText(const CInformationDrawer& child)
{
    const int type = child.GetType();
    return type == static_cast<int>(InformationType::TextDrawer) ||
           type == static_cast<int>(InformationType::CustomTextDrawer);
}

}

// Without a view the switch is asked with a null frame. There are no children yet, so setting the
// base flag is enough; AddDrawer later hands it to each child.
CInformationContainerDrawer::CInformationContainerDrawer(CBaseView* view)
{
    CDrawer::SetVisible(
        Settings::GetTextsVisibile(view != nullptr ? view->GetFrame() : nullptr, Settings::TouchMode::OwnKeys));
}

CInformationContainerDrawer::~CInformationContainerDrawer()
{
    // The flag lives outside this object, so it can still be read once the container is gone.
    if (m_deleted != nullptr)
        *m_deleted = true;
    if (m_view != nullptr)
        CInformationContainerDrawer::Detach();
    // The mouse list holds plain pointers into the children, so it is emptied before they are
    // destroyed.
    m_mouseChildren.clear();
    m_children.clear();
}

bool CInformationContainerDrawer::Attach(CBaseView* view)
{
    // The index moves on only when a child stays, as a removal shifts the next one into its place.
    // With A, B, C and B refusing, C lands at index 1 and is asked there; advancing would skip it.
    for (std::size_t i = 0; i < m_children.size();) {
        if (m_children[i]->Attach(view))
            ++i;
        else
            RemoveChild(i);
    }
    if (!CDrawer::Attach(view))
        return false;
    CreateChildrenFromTemplates();
    return !m_children.empty();
}

bool CInformationContainerDrawer::Detach()
{
    for (const auto& child : m_children)
        child->Detach();
    return CDrawer::Detach();
}

void CInformationContainerDrawer::RemoveChild(std::size_t index)
{
    // The mouse part must be found while the child still exists. A child without one gives null,
    // which matches nothing, since AddDrawer never stores a null.
    auto* mouse = dynamic_cast<CMouseDrawer*>(m_children[index].get());
    std::erase(m_mouseChildren, mouse);
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
}

bool CInformationContainerDrawer::AddDrawer(std::unique_ptr<CInformationDrawer> child, int column, int row)
{
    if (child == nullptr)
        return false;
    // Taken before the child is moved into the list, after which the local pointer is empty.
    auto* mouse = dynamic_cast<CMouseDrawer*>(child.get());
    // While the container is detached the child is stored unattached, and Attach offers it the
    // view later. A refused child is destroyed on return, as it is still owned by the parameter.
    if (m_view != nullptr && !child->Attach(m_view)) {
        if (mouse != nullptr)
            std::erase(m_mouseChildren, mouse);
        return false;
    }
    child->SetCell(column, row);
    // Replaces whatever visibility the child was made with.
    child->SetVisible(IsVisible());
    m_children.push_back(std::move(child));
    if (mouse != nullptr)
        m_mouseChildren.push_back(mouse);
    return true;
}

// The text matters to the two text types only; the other types ignore it.
std::unique_ptr<CInformationDrawer> CInformationContainerDrawer::CreateDrawer(int type, const std::wstring& text)
{
    // The other types gain their drawers with the classes that paint them; until then an item
    // of such a type makes nothing, as an unknown one does.
    switch (type) {
    case static_cast<int>(InformationType::TextDrawer):
        return std::make_unique<CDynamicTextDrawer>(text);
    case static_cast<int>(InformationType::CustomTextDrawer):
        return std::make_unique<CCustomTextDrawer>(text);
    case static_cast<int>(InformationType::ViewStatus):
        return std::make_unique<CViewStatusDrawer>();
    case static_cast<int>(InformationType::IconDrawer):
        return std::make_unique<CIconDrawer>();
    case static_cast<int>(InformationType::SlabsDrawer):
        return std::make_unique<CSlabsDrawer>();
    case static_cast<int>(InformationType::IntersectionCube):
        return std::make_unique<CIntersectedCubeDrawer>();
    case static_cast<int>(InformationType::MIPGuideric):
        return std::make_unique<CMIPGuidericDrawer>();
    case static_cast<int>(InformationType::TomosynthCineDrawer):
        return std::make_unique<CTomosynthCineDrawer>();
    case static_cast<int>(InformationType::MammoStackSlider):
        return std::make_unique<CMammoStackSliderDrawer>();
    case static_cast<int>(InformationType::KeyObjectSelectionDrawer):
        return std::make_unique<CKeyObjectSelectionDrawer>();
    case static_cast<int>(InformationType::SwitchBaseSeriesDrawer):
        return std::make_unique<CSwitchBaseSeriesDrawer>();
    case static_cast<int>(InformationType::LatestStudyDrawer):
        return std::make_unique<CLatestStudyDrawer>();
    case static_cast<int>(InformationType::MammoRuler):
        return std::make_unique<CMammoRulerDrawer>();
    case static_cast<int>(InformationType::MammoProjection):
        return std::make_unique<CMammoProjectionDrawer>();
    case static_cast<int>(InformationType::ViewIndicator):
        return std::make_unique<CViewIndicatorDrawer>();
    default:
        return nullptr;
    }
}

// Overwrites each child's own flag, so a child hidden through SetTextLook shows again after
// SetVisible(true).
void CInformationContainerDrawer::SetVisible(bool visible)
{
    CDrawer::SetVisible(visible);
    for (const auto& child : m_children)
        child->SetVisible(visible);
}

void CInformationContainerDrawer::PaintChildren(CDC* dc, const std::set<int>* types, bool openGl)
{
    if (m_view == nullptr)
        return;
    // All visible children are laid out, also those the type filter then skips, so filtering never
    // moves anything. With a top margin of 10 and two stacked children 20 and 32 high, the second
    // lies at y = 30 whether or not the first is painted.
    Layout(dc);
    for (const auto& child : m_children) {
        if (!child->IsVisible() || (types != nullptr && !types->contains(child->GetType())))
            continue;
        if (openGl)
            child->DrawAtGL(dc, child->GetRect());
        else
            child->DrawAt(dc, child->GetRect());
    }
}

void CInformationContainerDrawer::Draw(CDC* dc)
{
    PaintChildren(dc, nullptr, false);
}

void CInformationContainerDrawer::DrawGLTexts(CDC* dc)
{
    PaintChildren(dc, nullptr, true);
}

void CInformationContainerDrawer::DrawTypes(CDC* dc, const std::set<int>& types)
{
    PaintChildren(dc, &types, false);
}

// The given pointer is only compared, never followed, so null or a foreign drawer simply gives
// false. On false the caller's rectangle is left as it was.
bool CInformationContainerDrawer::GetChildRect(CDC* dc, const CInformationDrawer* child, RECT& rect)
{
    Layout(dc);
    for (const auto& each : m_children) {
        if (each.get() == child && each->IsVisible()) {
            rect = each->GetRect();
            return true;
        }
    }
    return false;
}

bool CInformationContainerDrawer::WriteJson(Json::Value& object)
{
    if (!m_children.empty()) {
        // The rectangles are those the next paint of the view would give.
        std::optional<CClientDC> clientDc;
        // The DC is held in the outer block so that it lasts until the children have been written.
        // Without a window the layout runs with a null DC.
        if (m_view != nullptr && ::IsWindow(m_view->GetSafeHwnd()) != FALSE)
            clientDc.emplace(m_view);
        Layout(clientDc ? &*clientDc : nullptr);
        Json::Value drawers(Json::arrayValue);
        for (const auto& child : m_children) {
            Json::Value each(Json::objectValue);
            child->WriteJson(each);
            drawers.append(each);
        }
        object["drawers"] = drawers;
    }
    return CDrawer::WriteJson(object);
}

int CInformationContainerDrawer::GetTextFontHeight() const
{
    // Hidden children count as well, and a height of 0 means the child has no text font to report.
    for (const auto& child : m_children)
        if (const int height = child->GetTextFontHeight(); height != 0)
            return height;
    return 0;
}

void CInformationContainerDrawer::SetTextLook(const ContainerTextLook& look)
{
    // Fields not set here stay zero, which leaves those choices to GDI's defaults.
    LOGFONTW font{};
    font.lfHeight = look.fontHeight;
    font.lfWeight = look.fontWeight;
    font.lfCharSet = look.fontCharSet;
    platform::SetFaceName(font, look.fontFaceName);
    for (const auto& child : m_children) {
        auto* text = dynamic_cast<CTextDrawer*>(child.get());
        if (text == nullptr)
            continue;
        // Template texts take colours and font, a mammography projection skips the colours, and
        // text drawers of any other type are left wholly alone.
        if (IsTemplateText(*child)) {
            text->SetShadowColor(look.shadowColour);
            text->SetTextColor(look.textColour);
        } else if (child->GetType() != static_cast<int>(InformationType::MammoProjection)) {
            continue;
        }
        text->SetFont(font);
        // When the look does not set visibility, the child keeps its flag. The container's own
        // flag is not touched either way.
        if (look.setVisibility)
            text->SetVisible(look.visible);
    }
}

}
