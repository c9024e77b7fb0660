#pragma once
// What a response's status detail says beside its status.
#include <string>

class DcmDataset;

namespace zodcm::net {

// The Error Comment (0000,0902) of a response's status detail, trimmed; empty when none.
std::string ErrorCommentOf(DcmDataset* detail);

}
