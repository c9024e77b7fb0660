// The output depth of an image view's display bitmap, which the print dialog raises for 12-bit
// films.
#include "views/image/CImageView.h"

#include "imagedata/Graph.h"

void CImageView::SetOutputBits(std::int32_t bits)
{
    // The graph invalidates from the pre-zoom stage when it changed, else from the post-zoom one.
    if (m_graph != nullptr)
        m_graph->SetOutputBits(bits);
}
