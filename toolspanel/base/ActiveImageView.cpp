#include "toolspanel/base/ActiveImageView.h"

#include "toolspanel/base/ActiveFrameView.h"
#include "views/image/CImageView.h"

namespace toolspanel {

CImageView* ActiveImageView()
{
    return dynamic_cast<CImageView*>(ActiveFrameView());
}

}
