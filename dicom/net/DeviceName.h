#pragma once
// How reasons and log lines name a remote device: its description with its AE title, host and
// port, as in "\"Archive\" (ARCHIVE@10.0.0.5:104)". Nothing secret is part of it.
#include <string>

namespace zodcm {
class StudiesSourceConfig;

namespace net {

std::string DescribeDevice(const StudiesSourceConfig& device);

}
}
