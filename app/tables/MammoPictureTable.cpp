/*
 * Holds the constant table that ties each picture's resource number and symbolic name to a view
 * code. The codes come in three forms: grid counts in the low byte, view codes combined from the
 * header's bits, and fixed marker codes. Several pictures share a code, so a code alone does not
 * always identify a row, and a search by code that stops at the first match depends on the row
 * order.
 */
#include "app/tables/MammoPictureTable.h"

namespace {

// Short names for the header's bits, which do not overlap and so can be joined with |: a prior
// left CC tomosynthesis view is 0x100000 + 0x10000 + 0x4000 + 0x100 = 0x114100.
constexpr std::uint32_t kLeft = kMammoViewLeft;
constexpr std::uint32_t kRight = kMammoViewRight;
constexpr std::uint32_t kPrior = kMammoViewPrior;
constexpr std::uint32_t kTomo = kMammoViewTomosynthesis;
// One by one gives 0x11. Twelve rows carry this code, among them current and prior pictures, so
// only the number or the name tells them apart.
constexpr std::uint32_t kSingle = MammoGridViewCode(1, 1);
// The marker pictures' fixed codes.
constexpr std::uint32_t kIdentificationLeft = 0x1100;
// Both identification codes share 0x1000 and contain the breast bit, 0x100 for left and 0x200 for
// right.
constexpr std::uint32_t kIdentificationRight = 0x1200;
// L and R have the same code, without a breast bit; their prior forms add 0x4000 and become
// 0x7400.
constexpr std::uint32_t kLetter = 0x3400;
constexpr std::uint32_t kPlus = 0x3C00;
// This value already contains the prior bit 0x4000, so a test of that bit alone also matches the
// number pictures. The nine numbers share the code and differ by resource number and name.
constexpr std::uint32_t kPriorNumber = 0x7800;

}

// The count includes the end row and must agree with the header's declaration. A new picture goes
// before the end row, since a walk stops at the first resourceId of 0, and the count has to grow
// with it: more rows than the count do not compile.
constexpr std::array<MammoPictureEntry, 60> MammoPictureTable = {{
    {10148, "IDR_MG_OVERVIEW", MammoGridViewCode(4, 4)},
    {10149, "IDR_MG_MLO_CC", MammoGridViewCode(2, 2)},
    {10146, "IDR_MG_MLO_CURRENT", kSingle},
    {10147, "IDR_MG_MLO_PRIOR", kSingle},
    {10142, "IDR_MG_CC_CURRENT", kSingle},
    {10143, "IDR_MG_CC_PRIOR", kSingle},
    {10144, "IDR_MG_ML_CURRENT", kSingle},
    {10145, "IDR_MG_ML_PRIOR", kSingle},
    {10151, "IDR_MG_CC_RIGHT_PRIOR_CURRENT", kSingle},
    {10155, "IDR_MG_MLO_RIGHT_PRIOR_CURRENT", kSingle},
    {10150, "IDR_MG_CC_LEFT_PRIOR_CURRENT", kSingle},
    {10154, "IDR_MG_MLO_LEFT_PRIOR_CURRENT", kSingle},
    {10152, "IDR_MG_MLO_CC_LEFT", kSingle},
    {10153, "IDR_MG_MLO_CC_RIGHT", kSingle},
    {10202, "IDR_MG_CC_LEFT", kMammoViewCC | kLeft},
    {10203, "IDR_MG_CC_RIGHT", kMammoViewCC | kRight},
    {10204, "IDR_MG_ML_LEFT", kMammoViewML | kLeft},
    {10205, "IDR_MG_ML_RIGHT", kMammoViewML | kRight},
    {10206, "IDR_MG_MLO_LEFT", kMammoViewMLO | kLeft},
    {10207, "IDR_MG_MLO_RIGHT", kMammoViewMLO | kRight},
    {10256, "IDR_MG_CC_LEFT_TOMO", kTomo | kMammoViewCC | kLeft},
    {10257, "IDR_MG_CC_RIGHT_TOMO", kTomo | kMammoViewCC | kRight},
    {10258, "IDR_MG_ML_LEFT_TOMO", kTomo | kMammoViewML | kLeft},
    {10259, "IDR_MG_ML_RIGHT_TOMO", kTomo | kMammoViewML | kRight},
    {10260, "IDR_MG_MLO_LEFT_TOMO", kTomo | kMammoViewMLO | kLeft},
    {10261, "IDR_MG_MLO_RIGHT_TOMO", kTomo | kMammoViewMLO | kRight},
    {10229, "IDR_MG_NONE_LEFT", kMammoViewNoProjection | kLeft},
    {10230, "IDR_MG_NONE_RIGHT", kMammoViewNoProjection | kRight},
    {10208, "IDR_MG_PLUS", kPlus},
    {10216, "IDR_MG_PLUS_PRIOR", kPlus | kPrior},
    {10241, "IDR_MG_R", kLetter},
    {10242, "IDR_MG_R_PRIOR", kLetter | kPrior},
    {10239, "IDR_MG_L", kLetter},
    {10240, "IDR_MG_L_PRIOR", kLetter | kPrior},
    {10210, "IDR_MG_CC_LEFT_PRIOR", kMammoViewCC | kPrior | kLeft},
    {10211, "IDR_MG_CC_RIGHT_PRIOR", kMammoViewCC | kPrior | kRight},
    {10212, "IDR_MG_ML_LEFT_PRIOR", kMammoViewML | kPrior | kLeft},
    {10213, "IDR_MG_ML_RIGHT_PRIOR", kMammoViewML | kPrior | kRight},
    {10214, "IDR_MG_MLO_LEFT_PRIOR", kMammoViewMLO | kPrior | kLeft},
    {10215, "IDR_MG_MLO_RIGHT_PRIOR", kMammoViewMLO | kPrior | kRight},
    {10231, "IDR_MG_NONE_LEFT_PRIOR", kMammoViewNoProjection | kPrior | kLeft},
    {10232, "IDR_MG_NONE_RIGHT_PRIOR", kMammoViewNoProjection | kPrior | kRight},
    {10262, "IDR_MG_CC_LEFT_PRIOR_TOMO", kTomo | kMammoViewCC | kPrior | kLeft},
    {10263, "IDR_MG_CC_RIGHT_PRIOR_TOMO", kTomo | kMammoViewCC | kPrior | kRight},
    {10264, "IDR_MG_ML_LEFT_PRIOR_TOMO", kTomo | kMammoViewML | kPrior | kLeft},
    {10265, "IDR_MG_ML_RIGHT_PRIOR_TOMO", kTomo | kMammoViewML | kPrior | kRight},
    {10266, "IDR_MG_MLO_LEFT_PRIOR_TOMO", kTomo | kMammoViewMLO | kPrior | kLeft},
    {10267, "IDR_MG_MLO_RIGHT_PRIOR_TOMO", kTomo | kMammoViewMLO | kPrior | kRight},
    {10217, "IDR_MG_ID_LEFT", kIdentificationLeft},
    {10218, "IDR_MG_ID_RIGHT", kIdentificationRight},
    // Prior number n has the resource 10218 + n.
    {10219, "IDR_MG_PRIOR_1", kPriorNumber},
    {10220, "IDR_MG_PRIOR_2", kPriorNumber},
    {10221, "IDR_MG_PRIOR_3", kPriorNumber},
    {10222, "IDR_MG_PRIOR_4", kPriorNumber},
    {10223, "IDR_MG_PRIOR_5", kPriorNumber},
    {10224, "IDR_MG_PRIOR_6", kPriorNumber},
    {10225, "IDR_MG_PRIOR_7", kPriorNumber},
    {10226, "IDR_MG_PRIOR_8", kPriorNumber},
    {10227, "IDR_MG_PRIOR_9", kPriorNumber},
    {0, nullptr, 0},
}};
