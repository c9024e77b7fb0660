/*
 * Fills the DICOM data dictionary with private attributes and sets the program's implementation
 * identity.
 */
#include "studies/RegisterPrivateDictionaries.h"

#include "dicom/PrivateTags.h"
#include "dicom/ProgramIdentity.h"

#include <mutex>

void RegisterPrivateDictionaries()
{
    PrivateTags::RegisterOwnDictionary();
    PrivateTags::RegisterRTDictionary();
    PrivateTags::RegisterAnatomyModellingDictionary();
    // Guards the vendor rows alone; the other calls run every time.
    static std::once_flag vendorRows;
    std::call_once(vendorRows,
                   [] { PrivateTags::AddDictionaryEntries(PrivateTags::VendorDictionary, PrivateTags::VendorDictionarySize); });
    zodcm::ProgramIdentity::SetDefault();
}
