/*
 * Decides whether a data set is a signed manifest by narrowing in steps: the SOP class first, then
 * the title item, its coding scheme and its code value. A part that is absent or unreadable
 * answers false, just like a different title.
 */
#include "studies/SignedManifest.h"

#include "studies/NonImageSopClasses.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <array>
#include <string>

namespace {

std::string TrimmedCode(const OFString& text)
{
    std::string value(text.c_str(), text.length());
    const auto first = value.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // Example: " 113031 " has its first non-blank at 1 and its last at 6, so six characters from
    // index 1 are kept.
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

}

bool sig::IsSignedManifest(std::string_view sopClassUid, DcmItem& dataset)
{
    if (!IsKeyObjectSelectionSOPClass(sopClassUid))
        return false;
    DcmItem* title = nullptr;
    if (dataset.findAndGetSequenceItem(DCM_ConceptNameCodeSequence, title, 0).bad() || title == nullptr)
        return false;
    OFString scheme;
    OFString code;
    if (title->findAndGetOFString(DCM_CodingSchemeDesignator, scheme).bad()
        || title->findAndGetOFString(DCM_CodeValue, code).bad())
        return false;
    // DICOM pads text to an even length, so the scheme may arrive as "DCM " and has to be trimmed
    // before it is compared.
    if (TrimmedCode(scheme) != "DCM")
        return false;
    static constexpr std::array<std::string_view, 3> kManifestTitles = {"113031", "113033", "113035"};
    const std::string value = TrimmedCode(code);
    for (const std::string_view manifest : kManifestTitles) {
        if (value == manifest)
            return true;
    }
    return false;
}
