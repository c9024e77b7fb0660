#include "views/drawers/ImageTexts.h"

namespace views {

std::wstring GetFrameText(CImageView& /*view*/, const odm::Image& /*image*/)
{
    return {};
}

std::wstring GetFrameLine(CImageView& /*view*/, const odm::Image& /*image*/)
{
    return {};
}

std::wstring ImageNumberText(CBaseView* /*view*/)
{
    return {};
}

std::wstring FrameNumberText(CBaseView* /*view*/)
{
    return {};
}

std::wstring ImageIdentificationText(CBaseView* /*view*/)
{
    return {};
}

std::wstring ModalitySpecificText(CBaseView* /*view*/)
{
    return {};
}

std::wstring PatientAgeAndSexText(CBaseView* /*view*/)
{
    return {};
}

std::wstring AcquisitionDateAndTimeText(CBaseView* /*view*/)
{
    return {};
}

}
