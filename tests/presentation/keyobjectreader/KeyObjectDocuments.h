/*
 * Turns a plan of plain values into a filed key object document. WriteDocument builds the content
 * tree through WriteContent, adds the two reference lists, and lets the plan's edit change the
 * resulting data set before it is saved, checked and stored. Steps without which nothing can
 * follow return null, while the other checks record a test failure and carry on, so callers must
 * test the result. The only state kept between calls is a counter for file names.
 */
#pragma once
// Key object selection documents written at test time with the toolkit's structured-report
// classes, edited afterwards with item access where those classes cannot make the case, read
// by dsrdump before use and filed in a temporary local store.
#include "dicom/StoredObjectInterfaces.h"
#include "tests/CommandOutput.h"
#include "tests/imagedata/DicomSourceFixture.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmsr/dsrdoc.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace keyobjectreadertest {

using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;

inline const std::string kCtImage = "1.2.840.10008.5.1.4.1.1.2";
inline const std::string kMrImage = "1.2.840.10008.5.1.4.1.1.4";
inline const std::string kEcgWaveform = "1.2.840.10008.5.1.4.1.1.9.1.1";
inline const std::string kGrayscaleState = "1.2.840.10008.5.1.4.1.1.11.1";

// The suffix is appended unchecked and takes no leading dot: Uid("2.1") ends in ".130.2.1". The
// root is 31 characters long, which leaves 33 for the suffix within DICOM's limit of 64.
inline std::string Uid(const std::string& suffix)
{
    return "1.2.826.0.1.3680043.10.543.130." + suffix;
}

// One content item below the root.
struct ContentItem {
    // Text and Reference below fill this struct by position, so a change in the order of the
    // fields must be made there too.
    DSRTypes::E_RelationshipType relationship = DSRTypes::RT_contains;
    DSRTypes::E_ValueType valueType = DSRTypes::VT_Image;
    std::string code; // TEXT: the concept name's code value
    std::string text;
    std::string sopClassUid;
    std::string sopInstanceUid;
    // Frame numbers as DICOM counts them, from 1. WriteContent reads them for images only; an
    // empty list refers to the whole object.
    std::vector<Sint32> frames;
};

inline ContentItem Text(const std::string& code, const std::string& text,
                        DSRTypes::E_RelationshipType relationship = DSRTypes::RT_contains)
{
    return {relationship, DSRTypes::VT_Text, code, text, {}, {}, {}};
}

inline ContentItem Reference(DSRTypes::E_ValueType valueType, const std::string& sopClassUid,
                             const std::string& sopInstanceUid, std::vector<Sint32> frames = {})
{
    return {DSRTypes::RT_contains, valueType, {}, {}, sopClassUid, sopInstanceUid, std::move(frames)};
}

// One instance of a hierarchical reference list (evidence, identical documents).
struct ListedInstance {
    // Plans list these four strings by position. Since all have the same type, a swapped pair
    // would still compile and end up in the wrong attribute.
    std::string studyUid;
    std::string seriesUid;
    std::string sopClassUid;
    std::string sopInstanceUid;
};

struct DocumentPlan {
    std::string studyUid = Uid("1");
    std::string characterSet; // empty: none
    std::string contentDate = "20240315";
    std::string contentTime = "101530";
    // Written in this order as siblings below the root, so the position here is the index that
    // ContentAt takes, as long as an edit does not move items.
    std::vector<ContentItem> content;
    std::vector<ListedInstance> evidence;
    std::vector<ListedInstance> identical;
    // Item access after the document is written.
    std::function<void(DcmDataset&)> edit;
};

// Root content item `index` of the written data set.
inline DcmItem* ContentAt(DcmDataset& dataset, unsigned long index)
{
    DcmItem* item = nullptr;
    EXPECT_TRUE(dataset.findAndGetSequenceItem(DCM_ContentSequence, item, static_cast<signed long>(index)).good())
        << "content item " << index;
    return item;
}

inline bool WriteContent(DSRDocumentTree& tree, const ContentItem& content, DSRTypes::E_AddMode mode)
{
    // On success the tree's cursor stands on the new item, which the next lines fill in. A result
    // of 0 means the tree refused the item.
    if (tree.addContentItem(content.relationship, content.valueType, mode) == 0)
        return false;
    DSRContentItem& item = tree.getCurrentContentItem();
    switch (content.valueType) {
    case DSRTypes::VT_Text:
        return item.setConceptName(DSRCodedEntryValue(content.code.c_str(), "DCM", "Text")).good() &&
               item.setStringValue(content.text.c_str()).good();
    case DSRTypes::VT_Image: {
        DSRImageReferenceValue value(content.sopClassUid.c_str(), content.sopInstanceUid.c_str());
        for (const Sint32 frame : content.frames)
            value.getFrameList().addItem(frame);
        return item.setImageReference(value).good();
    }
    case DSRTypes::VT_Waveform:
        return item
            .setWaveformReference(
                DSRWaveformReferenceValue(content.sopClassUid.c_str(), content.sopInstanceUid.c_str()))
            .good();
    case DSRTypes::VT_Composite:
        return item
            .setCompositeReference(
                DSRCompositeReferenceValue(content.sopClassUid.c_str(), content.sopInstanceUid.c_str()))
            .good();
    // Other value types count as a failure, which makes WriteDocument give up on the whole
    // document.
    default:
        return false;
    }
}

// No test rests on a key object document the toolkit's own reader refuses: dsrdump reads the
// file as one, ends with 0 and reports no error line.
inline void ExpectReadByDsrdump(const std::string& path)
{
    // Error output is merged into standard output and the exit status is echoed behind it, so one
    // string holds all that is checked below.
    const std::string dump = qvtest::CommandOutput("dsrdump '" + path + "' 2>&1; echo \"exit $?\"");
    EXPECT_NE(dump.find("Key Object Selection Document"), std::string::npos) << dump;
    EXPECT_NE(dump.find("exit 0"), std::string::npos) << dump;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        // A search from the back that is limited to position 0 matches only at the start of the
        // line, so "E: " further along in a text value does not count.
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
    }
}

// The document written, edited, read back by dsrdump and filed in the store; null (with a
// failure) when a step did not succeed.
inline ObjectPtr WriteDocument(qvtest::TemporaryStore& store, const DocumentPlan& plan)
{
    // Shared by all calls in the process, so the files are named kos-1.dcm, kos-2.dcm and so on,
    // even when one test writes several into the same store.
    static int documents = 0;
    DSRDocument document(DSRTypes::DT_KeyObjectSelectionDocument);
    // The study UID comes from the plan, while the toolkit generates the series and instance UIDs.
    // Two documents from equal plans are therefore still different instances.
    EXPECT_TRUE(document.createNewSeriesInStudy(plan.studyUid.c_str()).good());
    if (!plan.characterSet.empty()) {
        // Texts and names are passed on as raw bytes, so the plan must name the set they are
        // encoded in: byte F6 is "ö" under ISO_IR 100.
        EXPECT_TRUE(document.setSpecificCharacterSet(plan.characterSet.c_str()).good());
    }
    document.setPatientName("Doe^Jane");
    document.setPatientID("KOS-1");
    EXPECT_TRUE(document.setContentDate(plan.contentDate.c_str()).good());
    EXPECT_TRUE(document.setContentTime(plan.contentTime.c_str()).good());

    DSRDocumentTree& tree = document.getTree();
    EXPECT_NE(tree.addContentItem(DSRTypes::RT_isRoot, DSRTypes::VT_Container), 0u);
    EXPECT_TRUE(tree.getCurrentContentItem().setConceptName(DSRCodedEntryValue("113000", "DCM", "Of Interest")).good());
    // The first item goes below the root and later ones after their predecessor. Keeping the first
    // mode would nest each item inside the one before it.
    DSRTypes::E_AddMode mode = DSRTypes::AM_belowCurrent;
    for (const ContentItem& content : plan.content) {
        if (!WriteContent(tree, content, mode)) {
            ADD_FAILURE() << "content item " << content.sopInstanceUid << content.text;
            return nullptr;
        }
        mode = DSRTypes::AM_afterCurrent;
    }
    for (const ListedInstance& listed : plan.evidence) {
        // The evidence is taken from the plan alone and not completed from the content, so a test
        // can leave a referenced instance out or list one that the content lacks.
        EXPECT_TRUE(document.getCurrentRequestedProcedureEvidence()
                        .addItem(listed.studyUid.c_str(), listed.seriesUid.c_str(), listed.sopClassUid.c_str(),
                                 listed.sopInstanceUid.c_str())
                        .good());
    }
    for (const ListedInstance& listed : plan.identical) {
        EXPECT_TRUE(document.getIdenticalDocuments()
                        .addItem(listed.studyUid.c_str(), listed.seriesUid.c_str(), listed.sopClassUid.c_str(),
                                 listed.sopInstanceUid.c_str())
                        .good());
    }

    DcmFileFormat file;
    const OFCondition written = document.write(*file.getDataset());
    EXPECT_TRUE(written.good()) << written.text();
    if (written.bad())
        return nullptr;
    // Runs after the toolkit has written the data set, so it can store values those classes would
    // not produce, and before saving, so that dsrdump and the store see the edited form. An ASSERT
    // inside the edit leaves only the edit; the document is still saved.
    if (plan.edit)
        plan.edit(*file.getDataset());
    const std::string path = store.File("kos-" + std::to_string(++documents) + ".dcm");
    const OFCondition saved = file.saveFile(path.c_str(), EXS_LittleEndianExplicit);
    EXPECT_TRUE(saved.good()) << saved.text();
    if (saved.bad())
        return nullptr;

    ExpectReadByDsrdump(path);
    ObjectPtr object(store.Add(path).get());
    EXPECT_TRUE(object) << "stored";
    return object;
}

}
