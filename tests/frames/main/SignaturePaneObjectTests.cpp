// The object the main frame's signature pane offers: the pane's own answer while the pane is
// there; nothing before the pane is made or after it closed itself.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Signatures.h"
#include "tests/frames/main/OrderTestSeries.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// One pane at a time: what it was made with, what it shows, whether its check box is checked.
struct PaneRecord {
    SeriesPtr shown;
    bool objectChecked = true;
    std::function<void()> closed;
};

PaneRecord& ThePane()
{
    static PaneRecord pane;
    return pane;
}

CSignatureInformationPaneDlg* AsPane(PaneRecord* record)
{
    return reinterpret_cast<CSignatureInformationPaneDlg*>(record);
}

class Signatures final : public SignatureStandIn {
public:
    CSignatureInformationPaneDlg* CreatePane(CGenericFrameWnd&, const SeriesPtr& object,
                                             std::function<void()> onClose) override
    {
        ThePane().shown = object;
        ThePane().closed = std::move(onClose);
        return AsPane(&ThePane());
    }
    void ShowObject(CSignatureInformationPaneDlg& pane, const SeriesPtr& object) override
    {
        EXPECT_EQ(&pane, AsPane(&ThePane()));
        ThePane().shown = object;
    }
    SeriesPtr GetCurrentObject(CSignatureInformationPaneDlg& pane) override
    {
        EXPECT_EQ(&pane, AsPane(&ThePane()));
        // A cleared check box gives null while the shown object stays in the record, so checking
        // it again brings the same object back.
        return ThePane().objectChecked ? ThePane().shown : nullptr;
    }
};

class SignaturePaneObject : public ::testing::Test {
protected:
    SignaturePaneObject()
    {
        ThePane() = PaneRecord{};
        SetSignatureServices(std::make_unique<Signatures>());
        m_frame.emplace();
    }
    ~SignaturePaneObject() override
    {
        m_frame.reset();
        SetSignatureServices(nullptr);
    }

    ordertest::SeriesMaker m_maker;
    std::optional<CMainFrame> m_frame;
};

TEST_F(SignaturePaneObject, IsWhatThePaneOffersWhileItIsThere)
{
    const SeriesPtr first = m_maker.Series(1);
    const SeriesPtr second = m_maker.Series(2);
    EXPECT_EQ(m_frame->GetSignaturePaneObject(), nullptr) << "no pane yet";

    m_frame->ShowSignatureInformation(first);
    EXPECT_EQ(m_frame->GetSignaturePaneObject(), first);
    m_frame->ShowSignatureInformation(second);
    EXPECT_EQ(m_frame->GetSignaturePaneObject(), second);
    ThePane().objectChecked = false;
    EXPECT_EQ(m_frame->GetSignaturePaneObject(), nullptr) << "the object check box is cleared";

    // The box is checked again first: the record would now answer with the second object, so the
    // null below can only come from the frame no longer asking the closed pane.
    ThePane().objectChecked = true;
    ThePane().closed();
    EXPECT_EQ(m_frame->GetSignaturePaneObject(), nullptr) << "the pane closed itself";
}

} // namespace
