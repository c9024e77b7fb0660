// The contexts a retrieval proposes: the syntaxes are exactly those the import reads, and the
// storage contexts stay within what an association carries.
#include "dicom/net/StorageContexts.h"

#include "studies/ImportPixelDescription.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcuid.h"
#include "dcmtk/dcmdata/dcxfer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using StudyImport::TransferSyntaxClass;

TEST(StorageContexts, ProposeExactlyTheSyntaxesTheImportReads)
{
    const std::vector<std::string>& proposed = zodcm::net::ReadableTransferSyntaxes();
    const std::set<std::string> proposedSet(proposed.begin(), proposed.end());
    EXPECT_EQ(proposedSet.size(), proposed.size()) << "no syntax twice";
    EXPECT_EQ(proposed.front(), UID_LittleEndianExplicitTransferSyntax);
    for (const std::string& uid : proposed)
        EXPECT_NE(StudyImport::ClassifyTransferSyntax(uid), TransferSyntaxClass::Unsupported) << uid;
    // Every syntax the toolkit knows (its numbers run from 0 to a few dozen) that the import
    // reads is proposed.
    for (int xfer = EXS_LittleEndianImplicit; xfer < 64; ++xfer) {
        const DcmXfer known(static_cast<E_TransferSyntax>(xfer));
        if (known.getXfer() == EXS_Unknown)
            continue;
        const std::string uid = known.getXferID();
        if (StudyImport::ClassifyTransferSyntax(uid) != TransferSyntaxClass::Unsupported) {
            EXPECT_TRUE(proposedSet.count(uid)) << uid;
        }
    }
}

TEST(StorageContexts, GetContextsKeepToTheLimitAndTakeTheStorageRole)
{
    const struct {
        const char* name;
        std::vector<std::string> classes;
        std::size_t minimum;
    } cases[] = {
        {"the common classes", {}, 100},
        {"one listed class, one context per compressed syntax", {UID_CTImageStorage}, 1 + 1 + 20},
        {"a class listed many times counts once", std::vector<std::string>(200, UID_CTImageStorage), 1 + 1 + 20},
        {"a malformed class is left out", {"1.2.x", UID_MRImageStorage}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto contexts = zodcm::net::GetContexts(c.classes);
        EXPECT_LE(contexts.size(), zodcm::net::kMaxPresentationContexts);
        EXPECT_GE(contexts.size(), c.minimum);
        ASSERT_FALSE(contexts.empty());
        EXPECT_EQ(contexts.front().abstractSyntax, UID_GETStudyRootQueryRetrieveInformationModel);
        EXPECT_FALSE(contexts.front().storageScpRole);
        for (std::size_t i = 1; i < contexts.size(); ++i) {
            EXPECT_TRUE(contexts[i].storageScpRole);
            EXPECT_NE(contexts[i].abstractSyntax, "1.2.x");
        }
    }
    // A class listed many times asks for what it asks for listed once.
    EXPECT_EQ(zodcm::net::GetContexts(std::vector<std::string>(200, UID_CTImageStorage)).size(),
              zodcm::net::GetContexts({UID_CTImageStorage}).size());
    // Many classes: each gets a context with every readable syntax when the room runs short.
    std::vector<std::string> many;
    for (int i = 1; i <= 200; ++i)
        many.push_back("1.2.826.0.1.3680043.10.9." + std::to_string(i));
    const auto crowded = zodcm::net::GetContexts(many);
    EXPECT_EQ(crowded.size(), zodcm::net::kMaxPresentationContexts);
    EXPECT_EQ(crowded[1].transferSyntaxes, zodcm::net::ReadableTransferSyntaxes());
}

}
