#include "studies/CDICOMServices.h"

void CDICOMServices::ObjectAccessReceived(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                          const std::string& /*token*/, std::string& /*firstOutput*/,
                                          std::string& /*secondOutput*/)
{
    object.reset();
}

void CDICOMServices::ObjectLocationReceived(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                            const std::string& /*firstText*/, const std::string& /*secondText*/)
{
    object.reset();
}
