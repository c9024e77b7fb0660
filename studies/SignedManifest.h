#pragma once
// Signed manifests: key object selections whose document title (the first item of the Concept
// Name Code Sequence) is the DCM code 113031, 113033 or 113035. They certify what a signature
// covers and are never taken into a study's selections. The security subsystem takes this test
// over.
#include <string_view>

class DcmItem;

namespace sig {

bool IsSignedManifest(std::string_view sopClassUid, DcmItem& dataset);
}
