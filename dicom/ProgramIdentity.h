#pragma once
// The implementation class UID and version name the program puts into every association it
// proposes and every file meta header it writes. The toolkit fixes its own pair when it is
// built, so the program keeps its pair here and writes it where the toolkit would write its own.
#include <string>

class DcmMetaInfo;
struct T_ASC_Parameters;

namespace zodcm {

class ProgramIdentity {
public:
    static constexpr char kImplementationClassUid[] = "1.3.6.1.4.1.32473.0.1.1.6.6";
    static constexpr char kImplementationVersionName[] = "ZODTK166";

    struct Pair {
        std::string classUid;
        std::string versionName;
    };

    // Sets the program's pair (again); safe on any thread.
    static void Set(const std::string& classUid, const std::string& versionName);
    // Sets the pair above.
    static void SetDefault();
    static Pair Get();

    // Writes the pair into the association's parameters, in place of the toolkit's own.
    static void WriteTo(T_ASC_Parameters& parameters);
    // Writes (0002,0012) and (0002,0013) and counts the header's group length again. A file saved afterwards must be written without
    // letting the toolkit update the meta header, or it replaces them. False when an element
    // cannot be written.
    [[nodiscard]] static bool WriteTo(DcmMetaInfo& meta);
};

}
