/*
 * Tests how a tool's login and password are stored in its settings section and when the stored
 * values replace the dialog. The stored bytes are checked with OpenSSL rather than with the tool's
 * own reading code, so an error made alike in writing and reading would still show. Key and vector
 * can be replaced by lines in protection.conf, which has to be written before the tool that should
 * use it is read. EnsureCredentials ties the two together: it takes the stored values if they can
 * be read and asks otherwise.
 */
#include "app/tools/CExternalTool.h"

#include "ExternalToolTestSupport.h"

#include <openssl/evp.h>

#include <fstream>

namespace {

using namespace tooltest;

// Each literal has 16 characters; the terminating null is a 17th byte, which AES-128 does not
// read. Both must equal the program's built-in values, or the comparisons below fail.
const unsigned char kPartKey[] = "wqer%ptybvlo&h31";
const unsigned char kPartVector[] = "71!46ghrm{xu]tw8";

// AES-128-CBC without padding through OpenSSL, as another copy of the program stores a value.
std::vector<BYTE> OpenSslCipher(const std::vector<BYTE>& input, bool encrypt)
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // The extra block is the room that EVP_CipherUpdate may need; the final resize cuts the output
    // to the bytes written.
    std::vector<BYTE> output(input.size() + 16);
    int length = 0;
    int final = 0;
    EXPECT_EQ(EVP_CipherInit_ex(context, EVP_aes_128_cbc(), nullptr, kPartKey, kPartVector, encrypt ? 1 : 0), 1);
    // The stored form has padding of its own, which differs from OpenSSL's for whole blocks. With
    // padding off the input must be a multiple of 16 bytes, else EVP_CipherFinal_ex fails.
    EVP_CIPHER_CTX_set_padding(context, 0);
    EXPECT_EQ(EVP_CipherUpdate(context, output.data(), &length, input.data(), static_cast<int>(input.size())), 1);
    EXPECT_EQ(EVP_CipherFinal_ex(context, output.data() + length, &final), 1);
    EVP_CIPHER_CTX_free(context);
    output.resize(static_cast<std::size_t>(length + final));
    return output;
}

std::vector<BYTE> Utf16WithNull(const std::u16string& text)
{
    std::vector<BYTE> bytes;
    // Low byte first, and the terminating null is part of the stored text: "dr.who" gives 7 units
    // and so 14 bytes.
    for (const char16_t unit : text + u'\0') {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

class ExternalToolSecrets : public ToolFixture {
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        PutTool(L"Viewer", L"prog %user% %pwd%", L"/none.png", L"Viewer");
    }
    // Reads the raw value past the tool; a missing one fails the test.
    std::vector<BYTE> Stored(const wchar_t* name) const
    {
        std::vector<BYTE> bytes;
        EXPECT_TRUE(Profile::ReadBinary(Section(L"Viewer").c_str(), name, bytes));
        return bytes;
    }
    // Replaces the whole file, and the temporary stream is closed at the end of the statement, so
    // a tool read next finds all of it.
    void WriteConfiguration(const std::string& text) const { std::ofstream(m_folder / "protection.conf") << text; }
};

}

TEST_F(ExternalToolSecrets, TheStoredFormIsPaddedUtf16UnderTheBuiltInKey)
{
    CExternalTool tool = ReadTool(L"Viewer", Options());
    struct Case {
        const wchar_t* text;
        std::u16string units;
        std::size_t stored;
    };
    // The last text has 9 units, as the emoji is a surrogate pair. With the null that makes 20
    // bytes, and 12 of padding fill the second block.
    const Case cases[] = {
        {L"abcdefg", u"abcdefg", 16},  // 16 plain bytes: no padding
        {L"abcdefgh", u"abcdefgh", 32}, // 18 plain bytes and 14 of value 14
        {L"", u"", 16},
        {L"Stra\u00DFe \U0001F600", u"Stra\u00DFe \U0001F600", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(tool.WriteStoredSecret(L"Password", c.text));
        const std::vector<BYTE> stored = Stored(L"Password");
        ASSERT_EQ(stored.size(), c.stored);
        std::vector<BYTE> expected = Utf16WithNull(c.units);
        // The outer remainder turns a full block of padding into none: 16 bytes give 0, 18 give
        // 14, and the 2 bytes of the empty text also give 14.
        const std::size_t padding = (16 - expected.size() % 16) % 16;
        expected.insert(expected.end(), padding, static_cast<BYTE>(padding));
        EXPECT_EQ(OpenSslCipher(stored, false), expected);
        // Shows that reading replaces the string, also with an empty text.
        std::wstring read = L"left over";
        ASSERT_TRUE(tool.ReadStoredSecret(L"Password", read));
        EXPECT_EQ(read, c.text);
    }
    ASSERT_TRUE(tool.WriteStoredSecret(L"Password", L"abcdefgh"));
    const std::vector<BYTE> plain = OpenSslCipher(Stored(L"Password"), false);
    // Eight letters and the null take 18 bytes; the other 14 each hold their own count.
    EXPECT_EQ(std::vector<BYTE>(plain.begin() + 18, plain.end()), std::vector<BYTE>(14, 14));
}

TEST_F(ExternalToolSecrets, AValueStoredByAnotherCopyReadsBack)
{
    std::vector<BYTE> plain = Utf16WithNull(u"dr.who");
    // Two bytes of value 2 fill the 14 bytes up to one block.
    plain.insert(plain.end(), 2, 2);
    const std::vector<BYTE> stored = OpenSslCipher(plain, true);
    ASSERT_TRUE(Profile::WriteBinary(Section(L"Viewer").c_str(), L"Login", stored.data(), static_cast<UINT>(stored.size())));
    CExternalTool tool = ReadTool(L"Viewer", Options());
    std::wstring login;
    ASSERT_TRUE(tool.ReadStoredSecret(L"Login", login));
    EXPECT_EQ(login, L"dr.who");
}

TEST_F(ExternalToolSecrets, AnotherConfiguredKeyReadsEarlierValuesAsAWrongLogin)
{
    // Written before the configuration file exists, hence under the built-in key.
    ASSERT_TRUE(ReadTool(L"Viewer", Options()).WriteStoredSecret(L"Login", L"before"));
    // The lines end differently on purpose, and an entry for something else comes first; neither
    // may disturb the reading of key and vector.
    WriteConfiguration("StringEntropy=7c41e09a3b5df268a1c47e0b95d3f126\nExternalToolKey=0123456789abcdef\r\nExternalToolVector=fedcba9876543210\n");
    CExternalTool tool = ReadTool(L"Viewer", Options());
    std::wstring login;
    // True says that a value was decrypted, not that it was written under the same key.
    EXPECT_TRUE(tool.ReadStoredSecret(L"Login", login)) << "CBC carries no check";
    EXPECT_NE(login, L"before");
    ASSERT_TRUE(tool.WriteStoredSecret(L"Login", L"after"));
    ASSERT_TRUE(tool.ReadStoredSecret(L"Login", login));
    EXPECT_EQ(login, L"after");
    EXPECT_NE(OpenSslCipher(Stored(L"Login"), false), Utf16WithNull(u"after") ) << "not written under the built-in key";
}

TEST_F(ExternalToolSecrets, AMalformedKeyLineMakesTheStoredLoginsUnusable)
{
    ASSERT_TRUE(ReadTool(L"Viewer", Options()).WriteStoredSecret(L"Login", L"kept"));
    ASSERT_TRUE(ReadTool(L"Viewer", Options()).WriteStoredSecret(L"Password", L"secret"));
    const std::vector<BYTE> before = Stored(L"Login");
    // A key of 15 characters, a vector of 17, and a key that fills 16 bytes but has only 15
    // characters because the last one takes two.
    const char* lines[] = {"ExternalToolKey=0123456789abcde\n", "ExternalToolVector=0123456789abcdef0\n", "ExternalToolKey=0123456789abcd\xC3\xA9\n"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        WriteConfiguration(line);
        CExternalTool tool = ReadTool(L"Viewer", Options());
        std::wstring login;
        // There is no falling back to the built-in key, under which "kept" would be readable.
        EXPECT_FALSE(tool.ReadStoredSecret(L"Login", login));
        EXPECT_TRUE(login.empty());
        EXPECT_FALSE(tool.WriteStoredSecret(L"Login", L"new"));
        EXPECT_EQ(Stored(L"Login"), before) << "nothing is written";

        // The login dialog asks, as if nothing were stored.
        m_logins.requests.clear();
        m_logins.answers = {{true, L"typed", L"pw", true}};
        // Login and password still work for this tool object; only storing them is refused,
        // although the answer has the tick set.
        EXPECT_TRUE(tool.EnsureCredentials());
        ASSERT_EQ(m_logins.requests.size(), 1u);
        EXPECT_TRUE(m_logins.requests[0].login.empty());
        EXPECT_FALSE(m_logins.requests[0].remember);
        EXPECT_EQ(tool.GetLogin(), L"typed");
        EXPECT_EQ(Stored(L"Login"), before) << "remembering writes nothing either";
    }
}

TEST_F(ExternalToolSecrets, NoKeyIsKeptInOrTakenFromTheSettings)
{
    // A key planted in the settings is not used, and writing adds none there.
    ASSERT_TRUE(Profile::WriteString(kExternalToolsSection, L"ExternalToolKey", L"0123456789abcdef"));
    ASSERT_TRUE(Profile::WriteString(Section(L"Viewer").c_str(), L"ExternalToolKey", L"0123456789abcdef"));
    CExternalTool tool = ReadTool(L"Viewer", Options());
    ASSERT_TRUE(tool.WriteStoredSecret(L"Password", L"abcdefg"));
    // Seven letters and the null fill exactly one block, so there is no padding to remove before
    // comparing. A match means that the built-in key was used and neither planted one.
    EXPECT_EQ(OpenSslCipher(Stored(L"Password"), false), Utf16WithNull(u"abcdefg"));

    for (const std::wstring& section : {std::wstring(kExternalToolsSection), Section(L"Viewer"), std::wstring()}) {
        std::set<std::u16string> binary;
        // Lists binary values only, so the two planted strings do not show up, but a key kept as
        // bytes would.
        Profile::EnumValues(section.c_str(), binary, REG_BINARY);
        for (const std::u16string& name : binary)
            EXPECT_TRUE(name == u"Password" || name == u"Login") << Profile::FromUtf16(name).size();
    }
}

TEST_F(ExternalToolSecrets, AStoredValueOfAnotherLengthIsNotStored)
{
    // Cipher text comes in blocks of 16 bytes, so 20 cannot be a stored value. Reading fails and
    // also clears the string passed in.
    const std::vector<BYTE> twenty(20, 0x41);
    ASSERT_TRUE(Profile::WriteBinary(Section(L"Viewer").c_str(), L"Password", twenty.data(), 20));
    CExternalTool tool = ReadTool(L"Viewer", Options());
    std::wstring password = L"left over";
    EXPECT_FALSE(tool.ReadStoredSecret(L"Password", password));
    EXPECT_TRUE(password.empty());
    EXPECT_FALSE(tool.ReadStoredSecret(L"Login", password)) << "missing";
}

TEST_F(ExternalToolSecrets, RememberedValuesSpareTheNextRunTheDialog)
{
    const ExternalToolOptions options = Options();
    {
        // This tool is gone at the end of the block, so the next one can have the login only from
        // the settings.
        CExternalTool tool = ReadTool(L"Viewer", options);
        m_logins.answers = {{true, L"alice", L"pw1", true}};
        ASSERT_TRUE(tool.EnsureCredentials());
        ASSERT_EQ(m_logins.requests.size(), 1u);
        EXPECT_TRUE(m_logins.requests[0].offerRemember);
        EXPECT_FALSE(m_logins.requests[0].remember);
        EXPECT_EQ(m_logins.requests[0].caption, L"Viewer - Login");
    }
    // A later run reads them and does not ask.
    CExternalTool tool = ReadTool(L"Viewer", options);
    ASSERT_TRUE(tool.EnsureCredentials());
    // The only answer is used up; another dialog would raise the count.
    EXPECT_EQ(m_logins.requests.size(), 1u);
    EXPECT_EQ(tool.GetLogin(), L"alice");
    EXPECT_EQ(tool.GetPassword(), L"pw1");

    // Without kept logins the dialog asks every time and offers no remembering.
    m_logins.answers = {{true, L"bob", L"pw2", false}};
    CExternalTool again = ReadTool(L"Viewer", Options(true, false));
    ASSERT_TRUE(again.EnsureCredentials());
    ASSERT_EQ(m_logins.requests.size(), 2u);
    EXPECT_FALSE(m_logins.requests[1].offerRemember);
    // The stored login still fills the dialog, although it no longer replaces it.
    EXPECT_EQ(m_logins.requests[1].login, L"alice");
    EXPECT_EQ(again.GetLogin(), L"bob");
    std::vector<BYTE> bytes;
    // An unticked answer deletes the stored values only where remembering is offered, which is not
    // the case here.
    EXPECT_TRUE(Profile::ReadBinary(Section(L"Viewer").c_str(), L"Login", bytes)) << "kept values stay";
}
