// The image view's answers around it: the label of its frame, its scroll and frame positions,
// the dimension position of its image, its title and whether its objects still load.
#include "views/CImageView.h"

#include "objectmodel/Image.h"

CImageView::SeriesPtr CImageView::GetShownObject(bool throughImage)
{
    if (throughImage) {
        if (const ImagePtr image = GetCurrentImage())
            return image->GetSeries();
    }
    return m_shownSeries;
}
