// Decoding of the TLS certificate documents, against material made by openssl at test time.
#include "dicom/TlsCertificate.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The tests share one set of files: a root that signs an intermediate, which signs a leaf, and an
// EC key unrelated to them. They are made once per suite because generating several RSA keys for
// each test would be slow.
class TlsCertificateDocuments : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps test processes running at the same time out of each other's folder.
        s_folder = fs::temp_directory_path() / ("qv-tls-documents-" + std::to_string(::getpid()));
        fs::create_directories(s_folder);
        const std::string f = s_folder.string() + "/";
        const std::string quiet = " >>'" + f + "openssl.log' 2>&1";
        const std::string commands[] = {
            "openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + f + "root.key' -out '" + f +
                "root.pem' -days 2 -subj /CN=Root -addext basicConstraints=critical,CA:TRUE",
            "openssl req -newkey rsa:2048 -nodes -keyout '" + f + "middle.key' -out '" + f +
                "middle.csr' -subj /CN=Middle",
            "printf 'basicConstraints=critical,CA:TRUE\\n' > '" + f + "ca.ext'",
            "openssl x509 -req -in '" + f + "middle.csr' -CA '" + f + "root.pem' -CAkey '" + f +
                "root.key' -set_serial 2 -days 2 -extfile '" + f + "ca.ext' -out '" + f + "middle.pem'",
            "openssl req -newkey rsa:2048 -nodes -keyout '" + f + "leaf.key' -out '" + f + "leaf.csr' -subj /CN=Leaf",
            "openssl x509 -req -in '" + f + "leaf.csr' -CA '" + f + "middle.pem' -CAkey '" + f +
                "middle.key' -set_serial 3 -days 2 -out '" + f + "leaf.pem'",
            "openssl ecparam -name prime256v1 -genkey -noout -out '" + f + "ec.key'",
        };
        // Later commands read the keys and requests written by earlier ones, so the order matters
        // and the first failure ends the setup with the command in the message.
        for (const std::string& command : commands)
            ASSERT_EQ(std::system((command + quiet).c_str()), 0) << command;
    }
    static void TearDownTestSuite() { fs::remove_all(s_folder); }

    // Base64 of the DER form openssl gives for the PEM file.
    static std::string Der64(const std::string& tool, const std::string& stem, const std::string& extra = {})
    {
        const std::string f = s_folder.string() + "/";
        // The -A option writes the Base64 as one line. Without it the text would contain line
        // breaks and could not be compared with what Save produces.
        const std::string command =
            "openssl " + tool + " " + extra + " -in '" + f + stem + "' -outform DER 2>/dev/null | openssl base64 -A";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string text;
        char buffer[4096];
        // A certificate's Base64 may be longer than the buffer, so the pieces are joined until the
        // pipe ends. If the pipe cannot be opened or openssl writes nothing, the result is an
        // empty string, which callers have to check for.
        while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            text += buffer;
        if (pipe != nullptr)
            ::pclose(pipe);
        return text;
    }

    // Static because SetUpTestSuite and TearDownTestSuite run without a fixture object.
    static fs::path s_folder;
};

fs::path TlsCertificateDocuments::s_folder;

TEST_F(TlsCertificateDocuments, AChainOfThreeWithItsKeyRoundTripsWithTheSameBytes)
{
    // Each issuer sits in the "chain" member of the certificate it signed: the leaf at the top,
    // the intermediate one level down, the root two levels down.
    Json::Value document;
    document["cert"] = Der64("x509", "leaf.pem");
    document["chain"]["cert"] = Der64("x509", "middle.pem");
    document["chain"]["chain"]["cert"] = Der64("x509", "root.pem");
    // The -traditional option asks for the PKCS#1 form of the RSA key. The saved document is
    // compared with this one byte for byte, so the key must go in in the same form as Save writes
    // it.
    document["pkey"]["key"] = Der64("rsa", "leaf.key", "-traditional");
    // Catches a failed openssl call here, where it would otherwise look like a fault in loading.
    ASSERT_FALSE(document["cert"].asString().empty());
    ASSERT_FALSE(document["pkey"]["key"].asString().empty());

    tls::Certificate certificate;
    ASSERT_TRUE(certificate.Load(document));
    ASSERT_NE(certificate.GetX509(), nullptr);
    ASSERT_TRUE(certificate.GetChain());
    ASSERT_TRUE(certificate.GetChain()->GetChain());
    // The chain ends with a null pointer after the root, not with an empty certificate object.
    EXPECT_FALSE(certificate.GetChain()->GetChain()->GetChain());
    ASSERT_TRUE(certificate.GetPrivateKey());
    EXPECT_NE(certificate.GetPrivateKey()->Get(), nullptr);

    Json::Value saved;
    ASSERT_TRUE(certificate.Save(saved));
    // Comparing whole JSON values also shows that Save adds no members, such as an empty key for
    // the issuers.
    EXPECT_EQ(saved, document);

    // The same through the document text the settings hold.
    tls::Certificate fromText(Json::writeString(Json::StreamWriterBuilder(), document));
    ASSERT_TRUE(fromText.LoadJson());
    Json::Value savedAgain;
    ASSERT_TRUE(fromText.Save(savedAgain));
    EXPECT_EQ(savedAgain, document);
}

TEST_F(TlsCertificateDocuments, OptionalMembersAndRefusals)
{
    const std::string leaf = Der64("x509", "leaf.pem");
    const std::string rsa = Der64("rsa", "leaf.key", "-traditional");
    // A well-formed key of another type, so its refusal below depends on the key's type and not on
    // broken bytes.
    const std::string ec = Der64("ec", "ec.key");
    ASSERT_FALSE(ec.empty());
    struct Case {
        const char* name;
        std::string json;
        bool loads;
        bool hasCertificate;
        bool hasKeyObject;
    };
    // The last three columns are separate because loading is not all or nothing. An empty "pkey"
    // loads and creates a key object without a key, while a key that fails to decode leaves no key
    // object. In the broken chain the leaf is read before its issuer fails, so Load returns false
    // with the leaf's X509 already set.
    const Case cases[] = {
        {"an empty object", "{}", true, false, false},
        {"a key object without a key", R"({"pkey":{}})", true, false, true},
        {"a certificate that is no string is ignored", R"({"cert":5})", true, false, false},
        {"a certificate alone", "{\"cert\":\"" + leaf + "\"}", true, true, false},
        {"an RSA key", "{\"pkey\":{\"key\":\"" + rsa + "\"}}", true, false, true},
        {"a key that is not RSA", "{\"pkey\":{\"key\":\"" + ec + "\"}}", false, false, false},
        {"a certificate that is not Base64", R"({"cert":"not base64!"})", false, false, false},
        {"a certificate that is not DER", R"({"cert":"AAECAwQF"})", false, false, false},
        {"a key that is not DER", R"({"pkey":{"key":"AAECAwQF"}})", false, false, false},
        {"a broken chain", "{\"cert\":\"" + leaf + R"(","chain":{"cert":"AAECAwQF"}})", false, true, false},
        {"a chain that is no object", "{\"chain\":7}", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value document;
        ASSERT_TRUE(Json::Reader().parse(c.json, document));
        // A new certificate for each case, since what a failed Load has set stays in the object.
        tls::Certificate certificate;
        EXPECT_EQ(certificate.Load(document), c.loads);
        EXPECT_EQ(certificate.GetX509() != nullptr, c.hasCertificate) << "what loaded before the failure stays";
        EXPECT_EQ(static_cast<bool>(certificate.GetPrivateKey()), c.hasKeyObject);
    }
    tls::Certificate notJson("this is not JSON");
    EXPECT_FALSE(notJson.LoadJson());
    // Valid JSON, but an array at the top level is refused just as unparsable text is.
    tls::Certificate notAnObject("[1, 2]");
    EXPECT_FALSE(notAnObject.LoadJson());
}

}
