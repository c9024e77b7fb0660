// The pages that register their own makers join the panel under their identifiers: each maker
// makes its own page, with its template and its name, and goes again when it is unregistered.
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/AutoRoiPageRegistration.h"
#include "toolspanel/pages/CTools3DRotateTab.h"
#include "toolspanel/pages/CTools3DTab.h"
#include "toolspanel/pages/CToolsDrrTab.h"
#include "toolspanel/pages/CToolsMipTab.h"
#include "toolspanel/pages/CToolsRoiPropertiesTab.h"
#include "toolspanel/pages/CToolsRoisTab.h"
#include "toolspanel/pages/CToolsRoiSegmentationTab.h"
#include "toolspanel/pages/CToolsRotateTab.h"
#include "toolspanel/pages/DrrPageRegistration.h"
#include "toolspanel/pages/MipPageRegistration.h"
#include "toolspanel/pages/RoiListPagesRegistration.h"
#include "toolspanel/pages/RotatePageRegistration.h"
#include "toolspanel/pages/ThreeDPageRegistration.h"
#include "toolspanel/pages/ThreeDRotatePageRegistration.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace page_registration_tests {

// Tells whether the made page is of class Page or derived from it; a null pointer gives false.
// Each instantiation is a plain function, so the table can hold its address beside the other
// expectations.
template <class Page>
bool IsOf(const CToolsRollUpSubDialog* made)
{
    return dynamic_cast<const Page*>(made) != nullptr;
}

TEST(PageRegistration, ThePanelMakesEachPageUnderItsIdentifier)
{
    // One row: the call that registers the maker, the identifier to look it up by, and what the
    // made page must then report about itself.
    struct Case {
        void (*registration)();
        int identifier;
        UINT templateId;
        bool (*isPage)(const CToolsRollUpSubDialog*);
        std::string name;
    };
    // The ROI list registration stands in two rows because its one call has to serve two
    // identifiers. It must also bear being repeated: when the second of these rows calls it, the
    // first has unregistered only kRoiSubDialog.
    const Case cases[] = {
        {toolspanel::RegisterMipPage, toolspanel::kMipSubDialog, IDD_TOOLS_MIP_TAB, IsOf<CToolsMipTab>, "Mip"},
        {toolspanel::RegisterRotatePage, toolspanel::kRotateSubDialog, IDD_TOOLS_ROTATE_TAB, IsOf<CToolsRotateTab>,
         "Rotate"},
        {toolspanel::RegisterThreeDRotatePage, toolspanel::kThreeDRotateSubDialog, IDD_TOOLS_3D_ROTATE_TAB,
         IsOf<CTools3DRotateTab>, "3D Rotate"},
        {toolspanel::RegisterThreeDPage, toolspanel::kThreeDSubDialog, IDD_TOOLS_3D_TAB, IsOf<CTools3DTab>, "3DTab"},
        {toolspanel::RegisterDrrPage, toolspanel::kDrrSubDialog, IDD_TOOLS_DRR_TAB, IsOf<CToolsDrrTab>, "Drr"},
        {toolspanel::RegisterRoiListPages, toolspanel::kRoiSubDialog, IDD_TOOLS_ROIS_TAB, IsOf<CToolsRoisTab>, "ROI"},
        {toolspanel::RegisterRoiListPages, toolspanel::kRoiPropertiesSubDialog, IDD_TOOLS_ROI_PROP_TAB,
         IsOf<CToolsRoiPropertiesTab>, "ROI_PROP"},
        {toolspanel::RegisterAutoRoiPage, toolspanel::kAutoRoiSubDialog, IDD_TOOLS_AUTO_ROI_TAB,
         IsOf<CToolsRoiSegmentationTab>, "AUTO_ROI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.registration();
        const toolspanel::SubDialogMaker maker = toolspanel::FindSubDialogMaker(c.identifier);
        // An empty maker ends the whole test here, before it could be called, so the rows after it
        // are not run; the same holds for a null page below.
        ASSERT_TRUE(maker);
        // The page is only constructed, never given a window, so its identifier, template and name
        // must be right from construction on.
        const std::unique_ptr<CToolsRollUpSubDialog> made = maker(c.identifier);
        ASSERT_TRUE(made);
        EXPECT_TRUE(c.isPage(made.get()));
        EXPECT_EQ(made->GetIdentifier(), c.identifier);
        EXPECT_EQ(made->GetTemplateId(), c.templateId);
        EXPECT_EQ(made->GetName(), c.name);
        // The lookup after this shows that the maker is really gone, while the page it made is
        // still alive.
        toolspanel::UnregisterSubDialogMaker(c.identifier);
        EXPECT_FALSE(toolspanel::FindSubDialogMaker(c.identifier));
    }
}

}
