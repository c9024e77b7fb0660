#include "dicom/net/DeviceName.h"

#include "dicom/StudiesSourceConfig.h"

namespace zodcm::net {

std::string DescribeDevice(const StudiesSourceConfig& device)
{
    return "\"" + device.description + "\" (" + device.aeTitle + "@" + device.hostname + ":" +
           std::to_string(device.port) + ")";
}

}
