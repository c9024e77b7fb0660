#include "dicom/net/StatusDetail.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"

namespace zodcm::net {

std::string ErrorCommentOf(DcmDataset* detail)
{
    OFString comment;
    if (detail == nullptr || detail->findAndGetOFString(DCM_ErrorComment, comment).bad())
        return {};
    std::string text(comment.c_str());
    const std::size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

}
