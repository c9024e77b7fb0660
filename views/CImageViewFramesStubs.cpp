// Owner: frames. Neutral bodies of the image view's frame stepping, value conversions, stored
// display state and drawers until their own files replace them.
#include "views/CImageView.h"

#include "settings/ViewKindNames.h"

void CImageView::GoToFrame(std::int32_t /*index*/) {}

double CImageView::ToDisplayCentre(double centre)
{
    return centre;
}

double CImageView::ToDisplayWidth(double width)
{
    return width;
}

double CImageView::FromDisplayCentre(double centre)
{
    return centre;
}

double CImageView::FromDisplayWidth(double width)
{
    return width;
}

double CImageView::RescaleValue(double value, bool /*applySlope*/, bool /*applyIntercept*/)
{
    return value;
}

bool CImageView::StoreDisplayStateInImage(std::uint32_t /*flags*/)
{
    return false;
}

bool CImageView::ApplySubtractionFromImage()
{
    return m_shownPosition.image != nullptr;
}

void CImageView::StoreSubtractionInImage() {}

void CImageView::CreateDrawers() {}

bool CImageView::AddDrawer(views::CDrawer* drawer)
{
    return CBaseView::AddDrawer(drawer);
}

UINT CImageView::GetContextCommand()
{
    return 236;
}

bool CImageView::CheckQuantitativeAnalysisAllowed()
{
    return true;
}

bool CImageView::MoveCropFaceFromView(POINT /*point*/)
{
    return false;
}

void CImageView::CancelPolygonEdit()
{
    m_qaOutline.Clear();
}

bool CImageView::ApplyDeferredReload()
{
    return false;
}

std::wstring CImageView::GetViewKindName()
{
    return Settings::kImageViewKind;
}

void AdaptZoomAndPanToView(const odm::Image* /*image*/, const RECT& /*rect*/, ImageData::ViewSettings& /*settings*/,
                           std::uint32_t /*flags*/)
{
}
