/*
 * Tests where the study macros get their values when the view has neither image nor series: from
 * the first study open in the registered container. A real container is used, reached through a
 * small adapter, so availability changes as studies are opened.
 */
#include "app/core/CViewContext.h"
#include "app/core/OpenStudies.h"
#include "app/tools/CExternalTool.h"
#include "app/tools/ExternalToolMacros.h"
#include "studies/StudiesContainer_C.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A view of something other than series objects: no current image, no current series.
class OtherView : public CViewContext {
public:
    utility::intrusive_ptr<odm::Image> GetCurrentImage() override { return nullptr; }
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return nullptr; }
};

class OpenContainer : public IOpenStudies {
public:
    // Keeps only a reference, so the container must outlive the adapter.
    explicit OpenContainer(StudiesContainer_C& container) : m_container(container) {}
    bool HasOpenStudies() override { return !m_container.GetStudies()->empty(); }
    StudiesContainer_C* GetStudiesContainer() override { return &m_container; }

private:
    StudiesContainer_C& m_container;
};

class ExternalToolStudyMacros : public ::testing::Test {
protected:
    ~ExternalToolStudyMacros() override
    {
        // Unregisters first, while the adapter still exists; the studies are then removed before
        // the container and the state guard go.
        RegisterOpenStudies(nullptr);
        m_container.RemoveAllStudies();
    }

    std::wstring Value(const wchar_t* macro)
    {
        CExternalTool tool(ExternalToolOptions{});
        std::wstring value;
        GetExternalToolMacros().at(macro).value(value, &m_view, tool);
        return value;
    }
    bool Available(const wchar_t* macro)
    {
        // Calls the function without checking for an empty one, so it is for macros that have an
        // availability test.
        return GetExternalToolMacros().at(macro).isAvailable(&m_view, CExternalTool(ExternalToolOptions{}));
    }

    // Declared first and so destroyed last, after the container that works under it; m_open needs
    // m_container built before it.
    studytest::GlobalStateGuard m_state;
    StudiesContainer_C m_container;
    OpenContainer m_open{m_container};
    OtherView m_view;
};

}

TEST_F(ExternalToolStudyMacros, AViewWithoutSeriesTakesTheFirstOpenStudy)
{
    RegisterOpenStudies(&m_open);
    // Registering alone is not enough, as the container is still empty.
    EXPECT_FALSE(Available(L"anum")) << "no open study";

    STUDY first = studytest::MakeRecord(studytest::kRoot + "5001", "Doe^Jane", "PAT-A");
    first.accessionNumber = "ACC 1";
    // A second study with other values shows that the first one opened is taken.
    STUDY second = studytest::MakeRecord(studytest::kRoot + "5002", "Roe^Rick", "PAT-B");
    second.accessionNumber = "ACC 2";
    ASSERT_TRUE(m_container.OpenStudy(first, false));
    ASSERT_TRUE(m_container.OpenStudy(second, false));

    EXPECT_TRUE(Available(L"anum"));
    EXPECT_TRUE(Available(L"studyUID"));
    // An open study stands in for study identifiers only; series and file macros have no such
    // fallback.
    EXPECT_FALSE(Available(L"seriesUID"));
    EXPECT_FALSE(Available(L"dcmpath"));
    EXPECT_EQ(Value(L"anum"), L"ACC 1");
    EXPECT_EQ(Value(L"patID"), L"PAT-A");
    EXPECT_EQ(Value(L"studyUID"), L"1.2.826.0.1.3680043.10.543.33.5001");
}
