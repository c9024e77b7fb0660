// The selected-contour reference: validity, the null answers of an invalid reference, the
// counted structure that copies keep alive, and the application state's copy of the selection.
#include "app/state/ContourRef_C.h"
#include "app/state/Global_C.h"
#include "core/geometry/Polygon3.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace contourreftest {

// A structure whose geometry holds one contour of two polygons until the test drops it; it
// reports its own end through the flag it is given and may read the state's selection as it
// ends, as a structure that unregisters itself would.
class TwoPolygonStructure final : public IStructure {
public:
    explicit TwoPolygonStructure(bool* ended = nullptr, bool readsSelectionAtEnd = false)
        : m_ended(ended), m_readsSelectionAtEnd(readsSelectionAtEnd)
    {
        // The two polygons start at different points, so GetPoint(0) tells which one was answered:
        // (1, 2, 3) is index 0 and (4, 5, 6) is index 1.
        m_polygons.resize(2);
        m_polygons[0].AddPoint(zolib::Point3(1, 2, 3));
        m_polygons[1].AddPoint(zolib::Point3(4, 5, 6));
    }
    ~TwoPolygonStructure() override
    {
        // Calls back into the state before the flag is raised, so `ended` turns true only if this
        // call came back.
        if (m_readsSelectionAtEnd)
            Global_C::Instance().GetSelectedContour();
        if (m_ended != nullptr)
            *m_ended = true;
    }
    std::wstring GetName() override { return L"Liver"; }
    bool HasGeometry() override { return m_hasGeometry; }
    const zolib::Polygon3* GetContourPolygon(const Contour_C* contour, std::int32_t index) override
    {
        // The sign has to be tested before the conversion below, which would turn -1 into a huge
        // index. At the other end 2 is the first index refused.
        if (!m_hasGeometry || contour != Contour() || index < 0 ||
            index >= static_cast<std::int32_t>(m_polygons.size()))
            return nullptr;
        return &m_polygons[static_cast<std::size_t>(index)];
    }
    // The contour is opaque to the reference: any address the structure recognises names it.
    Contour_C* Contour() { return reinterpret_cast<Contour_C*>(&m_polygons); }
    // Only the flag changes. The polygons and the contour's address stay as they are, so a
    // reference to them turns invalid through HasGeometry alone.
    void DropGeometry() { m_hasGeometry = false; }

private:
    // Belongs to the test and may be null. The flag has to outlive the structure, whose destructor
    // writes to it.
    bool* m_ended;
    bool m_readsSelectionAtEnd;
    bool m_hasGeometry = true;
    std::vector<zolib::Polygon3> m_polygons;
};

using StructurePtr = utility::intrusive_ptr<TwoPolygonStructure>;

// An invalid reference hides even the members that were set: with index -1 its structure and
// contour still read as null. GetPolygonIndex is not checked here because it goes on answering the
// stored index.
void ExpectAllNull(const ContourRef_C& reference)
{
    EXPECT_FALSE(reference.IsValid());
    EXPECT_FALSE(reference.GetStructure());
    EXPECT_EQ(reference.GetContour(), nullptr);
    EXPECT_EQ(reference.GetPolygon(), nullptr);
}

TEST(ContourRef, ADefaultReferenceIsInvalidAndAnswersNull)
{
    const ContourRef_C reference;
    ExpectAllNull(reference);
    EXPECT_EQ(reference.GetPolygonIndex(), -1);
}

TEST(ContourRef, EachMissingMemberMakesTheReferenceInvalid)
{
    const StructurePtr structure(new TwoPolygonStructure);
    struct Case {
        const char* what;
        bool withStructure;
        bool withContour;
        std::int32_t index;
    };
    // Each row lacks one member and has the other two, so each condition is tested by itself.
    const Case cases[] = {
        {"no structure", false, true, 0},
        {"no contour", true, false, 0},
        {"index -1", true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContourRef_C reference;
        reference.Set(c.withStructure ? structure : nullptr, c.withContour ? structure->Contour() : nullptr, c.index);
        ExpectAllNull(reference);
    }
}

TEST(ContourRef, AValidReferenceAnswersItsPolygonAndNullBeyondTheContour)
{
    const StructurePtr structure(new TwoPolygonStructure);
    ContourRef_C reference;
    reference.Set(structure, structure->Contour(), 1);
    ASSERT_TRUE(reference.IsValid());
    EXPECT_EQ(reference.GetStructure().get(), structure.get());
    EXPECT_EQ(reference.GetContour(), structure->Contour());
    ASSERT_NE(reference.GetPolygon(), nullptr);
    EXPECT_EQ(reference.GetPolygon()->GetPoint(0), zolib::Point3(4, 5, 6));

    // Index 2 is one past the two polygons. Validity covers the structure with its geometry, the
    // contour and the index's sign, but not the upper end; that shows only when GetPolygon gets
    // null from the structure.
    reference.Set(structure, structure->Contour(), 2);
    EXPECT_TRUE(reference.IsValid());
    EXPECT_EQ(reference.GetPolygon(), nullptr);
}

// A structure with a geometry that notes each index it is asked a polygon for.
class AskedStructure final : public IStructure {
public:
    std::wstring GetName() override { return L"Kidney"; }
    bool HasGeometry() override { return true; }
    const zolib::Polygon3* GetContourPolygon(const Contour_C*, std::int32_t index) override
    {
        // Noted before the answer is chosen, so an index that gets null leaves a trace too.
        asked.push_back(index);
        return index == 0 ? &polygon : nullptr;
    }
    Contour_C* Contour() { return reinterpret_cast<Contour_C*>(&polygon); }

    zolib::Polygon3 polygon;
    std::vector<std::int32_t> asked;
};

TEST(ContourRef, ANegativeIndexNamesNoPolygonAndIsNeverAskedFor)
{
    const utility::intrusive_ptr<AskedStructure> structure(new AskedStructure);
    // None of these is -1, the index of a default reference, so a check for exactly -1 would let
    // them through.
    for (const std::int32_t index : {-2, -1000, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(index);
        ContourRef_C reference;
        reference.Set(structure, structure->Contour(), index);
        ExpectAllNull(reference);
        EXPECT_EQ(reference.GetPolygonIndex(), index);
    }
    EXPECT_TRUE(structure->asked.empty());

    ContourRef_C reference;
    reference.Set(structure, structure->Contour(), 0);
    EXPECT_EQ(reference.GetPolygon(), &structure->polygon);
    // One GetPolygon has asked once, for index 0. This also shows that the list does record calls,
    // which gives the empty list above its meaning.
    EXPECT_EQ(structure->asked, std::vector<std::int32_t>{0});
}

TEST(ContourRef, AStructureThatLostItsGeometryMakesTheReferenceInvalid)
{
    const StructurePtr structure(new TwoPolygonStructure);
    ContourRef_C reference;
    reference.Set(structure, structure->Contour(), 0);
    ASSERT_TRUE(reference.IsValid());
    // Validity is worked out at each call and not stored by Set: the same untouched reference is
    // valid before this line and invalid after it.
    structure->DropGeometry();
    ExpectAllNull(reference);
    EXPECT_EQ(reference.GetPolygonIndex(), 0);
}

TEST(ContourRef, ACopyKeepsTheStructureAliveAfterTheFirstIsReset)
{
    bool ended = false;
    ContourRef_C first;
    {
        // The local pointer ends with the block, which leaves `first` as the only holder.
        const StructurePtr structure(new TwoPolygonStructure(&ended));
        first.Set(structure, structure->Contour(), 0);
    }
    // After this copy and the assignment below, three references hold the structure. They let go
    // one by one, `first`, then `copy`, then `assigned`, and only the last may raise `ended`.
    ContourRef_C copy(first);
    ContourRef_C assigned;
    assigned = first;
    first.Set(nullptr, nullptr, -1);
    EXPECT_FALSE(ended);
    ASSERT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.GetPolygon()->GetPoint(0), zolib::Point3(1, 2, 3));
    copy = ContourRef_C{};
    EXPECT_FALSE(ended);
    EXPECT_TRUE(assigned.IsValid());
    assigned.Set(nullptr, nullptr, -1);
    EXPECT_TRUE(ended);
}

TEST(ContourRef, TheStatesSelectionIsACopyAndTheStateReleasesItsStructure)
{
    bool ended = false;
    Global_C& state = Global_C::Instance();
    // Relies on a state without a selection, so a test that sets one has to clear it or destroy
    // the state before it ends.
    ExpectAllNull(state.GetSelectedContour());
    {
        const StructurePtr structure(new TwoPolygonStructure(&ended));
        ContourRef_C reference;
        reference.Set(structure, structure->Contour(), 1);
        state.SetSelectedContour(reference);
    }
    ContourRef_C selected = state.GetSelectedContour();
    ASSERT_TRUE(selected.IsValid());
    EXPECT_EQ(selected.GetPolygon()->GetPoint(0), zolib::Point3(4, 5, 6));
    state.ClearSelectedContour();
    ExpectAllNull(state.GetSelectedContour());
    EXPECT_FALSE(ended) << "the copy taken before the clear still holds the structure";

    ContourRef_C again;
    // Built from the copy's structure and contour, as the pointer that created the structure went
    // with its block.
    again.Set(selected.GetStructure(), selected.GetContour(), 0);
    state.SetSelectedContour(again);
    // Both local references must let go before Destroy. Otherwise they would keep the structure
    // alive and the last check could not show that the state releases it.
    again = ContourRef_C{};
    selected = ContourRef_C{};
    EXPECT_FALSE(ended) << "the state holds the selection";
    // Ends the state together with its selection. The next test calls Instance again and has to
    // get a working state from it.
    Global_C::Destroy();
    EXPECT_TRUE(ended);
}

TEST(ContourRef, AStructureEndingWithTheReplacedSelectionMayReadTheSelection)
{
    // The state's lock is not held while the replaced selection lets its structure go.
    for (const bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "cleared" : "replaced");
        bool ended = false;
        {
            // The second argument makes the destructor read the selection, so the read happens in
            // the middle of the clear or the replacement below.
            const StructurePtr structure(new TwoPolygonStructure(&ended, true));
            ContourRef_C reference;
            reference.Set(structure, structure->Contour(), 0);
            Global_C::Instance().SetSelectedContour(reference);
        }
        // The block's own holders are gone, so the state alone keeps the structure, and the next
        // change of the selection ends it.
        ASSERT_FALSE(ended);
        const StructurePtr next(new TwoPolygonStructure);
        if (clear) {
            Global_C::Instance().ClearSelectedContour();
        } else {
            ContourRef_C reference;
            reference.Set(next, next->Contour(), 1);
            Global_C::Instance().SetSelectedContour(reference);
        }
        // The old structure has ended inside the call above, its read of the selection included.
        EXPECT_TRUE(ended);
        EXPECT_EQ(Global_C::Instance().GetSelectedContour().GetStructure().get(), clear ? nullptr : next.get());
        // Empties the state, so that the second round and whichever test runs next start without a
        // selection.
        Global_C::Instance().ClearSelectedContour();
    }
}

}
