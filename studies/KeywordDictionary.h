#pragma once
// Hierarchical keyword dictionaries: small DICOM data sets in the data folder's "Keywords"
// folder ("*.kwd"), each holding tab-indented keyword lines in the program's private block.
// They are read once per process; a reference "<dictionary>:<keyword>" then resolves to the
// keyword's description and the reference of its parent.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

class DcmItem;

class KeywordDictionary {
public:
    struct Entry {
        std::string parent;      // empty for a top-level keyword
        std::string description; // bytes as stored
    };

    // Reads every dictionary file of the data folder, once per process; later calls do nothing.
    static void LoadAll();
    // Reads the dictionary files of one folder in name order. Unreadable files, files of
    // another entity type and files lacking a required element are skipped.
    static void LoadFolder(const std::filesystem::path& folder);
    // Adds the dictionary held in the data set; it replaces an earlier one of the same name.
    // Nothing is added without the private block, an Entity ID or an Entity Revision.
    static void Parse(DcmItem& dataset);
    // Resolves "<dictionary>:<keyword>": false without a colon or an entry (`parent` is then
    // left alone); the description is cleared first in any case.
    static bool Lookup(const std::string& reference, std::string& description, std::string& parent);
    // A copy of the dictionary of that name.
    static std::optional<KeywordDictionary> Find(const std::string& name);
    // Forgets every dictionary (LoadAll still runs only once).
    static void Clear();

    std::string name;        // UTF-8
    std::string description; // UTF-8
    std::string revision;    // UTF-8
    std::map<std::string, Entry> keywords;
};
