#pragma once
// The caches of the paper definition files: "X.LLI" has its records in
// archive form in "X.LLB". The user's own sheets ("USER.LLI", and
// "DEFAULT.LLI" that stands in for it) have no cache.
#include "paper/CacheFile.h"
#include "paper/FormData.h"

#include <filesystem>

class CFormFileSup {
public:
    // The four comment strings every cache begins with (CP932).
    static const CacheHeader& Header();

    // Whether the definition file has a cache at all: its name ends in "LLI"
    // and is neither "USER.LLI" nor "DEFAULT.LLI" (compared without case).
    static bool HasCache(const std::filesystem::path& textFile);

    // Adds the records of the file's cache to list: appended, or with merge
    // put in the place of the record of the same product. 0 when there is
    // no usable cache (none, older than the text, foreign, damaged); the list
    // is then unchanged.
    static BOOL LoadCache(const std::filesystem::path& textFile, FormList& list, BOOL merge);
    // The same from a stream holding a cache.
    static BOOL ReadCache(ByteStream& stream, FormList& list, BOOL merge);
    // Writes the cache of the file from list; 0 when nothing was written.
    static BOOL SaveCache(const std::filesystem::path& textFile, const FormList& list, uint16_t version);

    // The first record of list that describes the same product: same group,
    // maker (not compared in the groups "定型" and "定形") and model.
    static FormList::iterator FindSameForm(const FORMDATA& record, FormList& list);
    // Adds record to list: with merge in place of the same product, else at
    // the end.
    static void AddForm(std::unique_ptr<FORMDATA> record, FormList& list, BOOL merge);
};
