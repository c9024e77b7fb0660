/*
 * Puts the device's quoted description in front of the address text from DescribePeer.
 */
#include "dicom/net/DeviceName.h"

#include "dicom/StudiesSourceConfig.h"
#include "dicom/net/AssociationRequest.h"

namespace zodcm::net {

std::string DescribeDevice(const StudiesSourceConfig& device)
{
    return "\"" + device.description + "\" (" + DescribePeer(device) + ")";
}

}
