// Writing the image's stored object to a file.
#include "objectmodel/Image.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcfilefo.h"
#include "dcmtk/dcmdata/dcmetinf.h"
#include "dcmtk/dcmdata/dcuid.h"

#include "dicom/ProgramIdentity.h"
#include "dicom/StoredObjectInterfaces.h"

#include <memory>

namespace odm {
namespace {

// The program's own maximum-intensity secondary captures, which other systems do not know.
constexpr const char* kOwnMipSopClassUid = "1.3.6.1.4.1.32473.1.14";

bool SaveAsSecondaryCapture(LocalStudies::IDicomObject& object, const std::filesystem::path& path)
{
    DcmFileFormat stored;
    if (!object.ReadFileFormat(stored))
        return false;
    std::unique_ptr<DcmDataset> dataset(stored.getAndRemoveDataset());
    if (dataset == nullptr)
        return false;
    if (dataset->putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage, OFTrue).bad())
        return false;

    DcmFileFormat file(dataset.release(), OFFalse);
    const E_TransferSyntax transferSyntax = EXS_LittleEndianExplicit;
    // A compressed capture would need decoding first; the caller learns only that it failed.
    if (!file.getDataset()->canWriteXfer(transferSyntax))
        return false;
    OFCondition status = file.validateMetaInfo(transferSyntax, EWM_createNewMeta);
    DcmMetaInfo* meta = file.getMetaInfo();
    // The toolkit's own identity is fixed when it is built; files carry the program's only
    // when it is written by hand.
    if (status.good() && (meta == nullptr || !zodcm::ProgramIdentity::WriteTo(*meta)))
        status = EC_IllegalCall;
    if (status.good()) {
        // The meta header is complete: writing must not replace the program's identity.
        status = file.saveFile(path.c_str(), transferSyntax, EET_ExplicitLength, EGL_recalcGL, EPD_noChange, 0, 0,
                               EWM_dontUpdateMeta);
    }
    return status.good();
}

}

bool Image::SaveObjectToFile(const std::filesystem::path& path)
{
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = GetDicomObject();
    if (object == nullptr)
        return false;
    object->RecordUse(true);
    if (GetSopClassUid() == kOwnMipSopClassUid)
        return SaveAsSecondaryCapture(*object, path);
    return object->SaveToFile(path);
}

}
