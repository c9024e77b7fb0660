/*
 * Keeps one process-wide pair of implementation class UID and version name behind a mutex and
 * writes it into association parameters or a file meta header. Both writers first take a copy
 * through Get, so the two texts come from the same Set and the lock is not held while the toolkit
 * works. Until Set is called, the pair is the built-in default.
 */
#include "dicom/ProgramIdentity.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcmetinf.h"
#include "dcmtk/dcmnet/assoc.h"

#include <mutex>

namespace zodcm {

namespace {

// A function-local static is built on first use, so a caller that runs during static
// initialisation still finds the mutex ready.
std::mutex& IdentityLock()
{
    static std::mutex lock;
    return lock;
}

// Guarded by IdentityLock().
ProgramIdentity::Pair& IdentityPair()
{
    static ProgramIdentity::Pair pair{ProgramIdentity::kImplementationClassUid,
                                      ProgramIdentity::kImplementationVersionName};
    return pair;
}

template <std::size_t Size>
void CopyField(char (&field)[Size], const std::string& text)
{
    // One byte stays reserved for the terminator: with Size 8, a text of 10 characters is cut to 7
    // and the zero goes to index 7.
    const std::size_t length = std::min(text.size(), Size - 1);
    text.copy(field, length);
    field[length] = '\0';
}

}

void ProgramIdentity::Set(const std::string& classUid, const std::string& versionName)
{
    const std::lock_guard<std::mutex> guard(IdentityLock());
    IdentityPair() = Pair{classUid, versionName};
}

void ProgramIdentity::SetDefault()
{
    Set(kImplementationClassUid, kImplementationVersionName);
}

ProgramIdentity::Pair ProgramIdentity::Get()
{
    const std::lock_guard<std::mutex> guard(IdentityLock());
    return IdentityPair();
}

void ProgramIdentity::WriteTo(T_ASC_Parameters& parameters)
{
    const Pair pair = Get();
    CopyField(parameters.ourImplementationClassUID, pair.classUid);
    CopyField(parameters.ourImplementationVersionName, pair.versionName);
}

bool ProgramIdentity::WriteTo(DcmMetaInfo& meta)
{
    const Pair pair = Get();
    OFCondition status = meta.putAndInsertString(DCM_ImplementationClassUID, pair.classUid.c_str(), OFTrue);
    if (status.good())
        status = meta.putAndInsertString(DCM_ImplementationVersionName, pair.versionName.c_str(), OFTrue);
    // The header was sized for the toolkit's identity; readers step over it by its group length,
    // so that must be counted again.
    if (status.good())
        status = meta.computeGroupLengthAndPadding(EGL_withGL, EPD_noChange, EXS_LittleEndianExplicit,
                                                   EET_ExplicitLength);
    return status.good();
}

}
