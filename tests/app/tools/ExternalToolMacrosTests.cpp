#include "tests/localstudies/StoredObjectTestSupport.h"

#include "app/core/CViewContext.h"
#include "app/core/OpenStudies.h"
#include "app/tools/CExternalTool.h"
#include "app/tools/ExternalToolMacros.h"
#include "tests/CommandOutput.h"
#include "tests/objectmodel/SeriesTestSeries.h"

#include "ExternalToolTestSupport.h"

namespace {

// The view as the tools see it: its current image and series, either may be missing.
class StandInView : public CViewContext {
public:
    utility::intrusive_ptr<odm::Image> GetCurrentImage() override { return image; }
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return series; }

    // Null means that the view has none; the tests swap both members between calls on the same
    // view.
    utility::intrusive_ptr<odm::Image> image;
    utility::intrusive_ptr<odm::Series> series;
};

// Claims open studies by default yet has no container to give, so a macro can be available while
// the fallback finds nothing.
class StandInOpenStudies : public IOpenStudies {
public:
    bool HasOpenStudies() override { return open; }
    StudiesContainer_C* GetStudiesContainer() override { return nullptr; }
    bool open = true;
};

class ExternalToolMacros : public storetest::StoreFixture {
protected:
    void SetUp() override
    {
        // Starts from empty settings, since the tests write tool sections there that would
        // otherwise still be present in the next one.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Morvask Software");
        StoreFixture::SetUp();
        m_options.configuration = m_folder / "protection.conf";
    }
    void TearDown() override
    {
        // The registered object is a local of the test body, so its pointer must not stay
        // registered for the next test.
        RegisterOpenStudies(nullptr);
        StoreFixture::TearDown();
    }

    // pydicom's CT with the accession number (and so a SOP instance of its own) set by dcmodify.
    storetest::fs::path AccessionCopy()
    {
        const storetest::fs::path copy = m_folder / "accession.dcm";
        // Fails if accession.dcm already exists in the folder, so a test can call this once.
        storetest::fs::copy_file(storetest::kSamples / "CT_small.dcm", copy);
        // The single quotes bring the blank and the double quote through the shell unchanged, and
        // -nb keeps dcmodify from leaving a backup file.
        qvtest::CommandOutput("dcmodify -nb -m '(0008,0050)=A 1\"--x' -m '(0008,0018)=1.2.826.0.1.3680043.2.1143.50.1' '" + copy.string() + "' 2>&1");
        return copy;
    }

    std::wstring Value(const wchar_t* macro, CViewContext* view)
    {
        CExternalTool tool(m_options);
        // The old content shows that a macro replaces the string, also when its value is empty.
        std::wstring value = L"left over";
        GetExternalToolMacros().at(macro).value(value, view, tool);
        return value;
    }
    bool Available(const wchar_t* macro, CViewContext* view)
    {
        const ExternalToolMacro& entry = GetExternalToolMacros().at(macro);
        // A macro without an availability function counts as available.
        return !entry.isAvailable || entry.isAvailable(view, CExternalTool(m_options));
    }

    ExternalToolOptions m_options;
};

}

TEST_F(ExternalToolMacros, FilePathsOnlyForAPlainCurrentImage)
{
    const utility::intrusive_ptr<LocalStudies::DicomObject> plain = AddSample(storetest::kSamples / "CT_small.dcm", false);
    const utility::intrusive_ptr<LocalStudies::DicomObject> encrypted = AddSample(AccessionCopy(), true);
    ASSERT_TRUE(plain);
    ASSERT_TRUE(encrypted);
    ASSERT_TRUE(encrypted->HasEncryptionKey());
    storetest::fs::path file;
    ASSERT_TRUE(plain->GetFilePath(file));

    StandInView view;
    // The view goes from missing to empty, encrypted and plain. Dropping the image at the end lets
    // the next macro begin without one.
    for (const wchar_t* macro : {L"dcmdir", L"dcmpath", L"dcmname"}) {
        EXPECT_FALSE(Available(macro, nullptr));
        EXPECT_FALSE(Available(macro, &view)) << "no current image";
        view.image = qvtest::TestImage::Make(encrypted);
        EXPECT_FALSE(Available(macro, &view)) << "an encrypted object";
        view.image = qvtest::TestImage::Make(plain);
        EXPECT_TRUE(Available(macro, &view));
        view.image = nullptr;
    }
    view.image = qvtest::TestImage::Make(plain);
    EXPECT_EQ(Value(L"dcmpath", &view), file.wstring());
    // The directory comes without a trailing separator, as parent_path gives it.
    EXPECT_EQ(Value(L"dcmdir", &view), file.parent_path().wstring());
    EXPECT_EQ(Value(L"dcmname", &view), file.filename().wstring());

    // A tool that names the path is enabled by the same test.
    ASSERT_TRUE(Profile::WriteString(L"Settings\\ExternalTools\\Path", L"Command", L"viewer %dcmpath%"));
    ASSERT_TRUE(Profile::WriteString(L"Settings\\ExternalTools\\Path", L"Image", L"/none.png"));
    CExternalTool tool(m_options);
    ASSERT_TRUE(tool.ReadSettings(L"Path"));
    EXPECT_TRUE(tool.IsAvailable(&view));
    std::vector<ExternalToolCommandPiece> pieces;
    ASSERT_TRUE(tool.ExpandCommand(&view, pieces));
    EXPECT_EQ(ComposeExternalToolArguments(pieces, false), (std::vector<std::wstring>{L"viewer", file.wstring()}));
    // The same tool object is asked again after the image changed, so its answer has to follow the
    // view and not the first result.
    view.image = qvtest::TestImage::Make(encrypted);
    EXPECT_FALSE(tool.IsAvailable(&view));
    view.image = nullptr;
    EXPECT_FALSE(tool.IsAvailable(&view));
    EXPECT_FALSE(tool.IsAvailable(nullptr));
}

TEST_F(ExternalToolMacros, IdentifiersComeFromTheSeriesElseTheFirstOpenStudy)
{
    DcmFileFormat copy;
    // AccessionCopy ignores what dcmodify prints, so the value is read back to make sure that the
    // blank and the quote arrived.
    ASSERT_TRUE(copy.loadFile(AccessionCopy().c_str()).good());
    OFString accession;
    ASSERT_TRUE(copy.getDataset()->findAndGetOFString(DCM_AccessionNumber, accession).good());
    ASSERT_EQ(std::string(accession.c_str()), "A 1\"--x");

    const utility::intrusive_ptr<seriestest::TestSeries> series = seriestest::TestSeries::Make();
    series->SetAccessionNumber(tooltest::kAccession);
    series->SetPatientID(L"PAT-1");
    series->SetStudyInstanceUID("1.2.3");
    series->SetSeriesUID("1.2.3.4");
    // A negative number shows that the sign is kept in the text.
    series->SetSeriesNumber(-7);
    StandInView view;
    view.series = series;

    // Without open studies the study identifiers are not available; the series' are.
    EXPECT_FALSE(Available(L"anum", &view));
    EXPECT_TRUE(Available(L"seriesUID", &view));
    // Even a series macro needs a view.
    EXPECT_FALSE(Available(L"snum", nullptr));
    StandInOpenStudies openStudies;
    RegisterOpenStudies(&openStudies);
    EXPECT_TRUE(Available(L"anum", &view));

    struct Case {
        const wchar_t* macro;
        std::wstring value;
    };
    const Case cases[] = {
        {L"anum", tooltest::kAccession}, {L"patID", L"PAT-1"}, {L"studyUID", L"1.2.3"}, {L"seriesUID", L"1.2.3.4"}, {L"snum", L"-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.macro, c.macro + std::wcslen(c.macro)));
        EXPECT_EQ(Value(c.macro, &view), c.value);
    }
    // Without a series and without an open study to fall back on, the values are empty.
    view.series = nullptr;
    // There is neither a series nor a container here, and the value function has to cope with both
    // missing.
    EXPECT_EQ(Value(L"anum", &view), L"");
    EXPECT_EQ(Value(L"snum", &view), L"");

    // The accession number goes whole into its argument however it is quoted.
    ASSERT_TRUE(Profile::WriteString(L"Settings\\ExternalTools\\Acc", L"Command", L"ris --acc=%anum% \"%anum%\""));
    ASSERT_TRUE(Profile::WriteString(L"Settings\\ExternalTools\\Acc", L"Image", L"/none.png"));
    view.series = series;
    // The command has the value once joined to "--acc=" and once inside quotes of its own. Those
    // quotes group the argument and are not part of it, so both settings give the same three
    // arguments.
    for (const bool quoteParams : {true, false}) {
        m_options.quoteParams = quoteParams;
        CExternalTool tool(m_options);
        ASSERT_TRUE(tool.ReadSettings(L"Acc"));
        std::vector<ExternalToolCommandPiece> pieces;
        ASSERT_TRUE(tool.ExpandCommand(&view, pieces));
        EXPECT_EQ(ComposeExternalToolArguments(pieces, quoteParams),
                  (std::vector<std::wstring>{L"ris", L"--acc=" + tooltest::kAccession, tooltest::kAccession}));
    }
}
