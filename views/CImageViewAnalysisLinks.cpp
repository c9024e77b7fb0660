// The image view's links to quantitative analyses: the analysis it works with and the analysis
// view that shows it beside the image.
#include "views/CImageView.h"

std::shared_ptr<CQuantitativeAnalysis> CImageView::FindQuantitativeAnalysis()
{
    return nullptr;
}

bool CImageView::AttachQuantitativeAnalysisView()
{
    return false;
}
