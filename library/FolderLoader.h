#pragma once
// A picture folder opened for a page while the window answers: the folder
// is listed, with the thumbnails its cache holds, on a worker thread; the
// thumbnails the cache lacks are made on all cores (ThumbnailMaker) and
// put in their entries as they come; after the last one the cache is built
// and written on a worker thread. The interface thread only takes the
// results, handed over by queued calls. Opening another folder, Close and
// the loader's end stop the work and join its thread, so nothing of a
// folder left arrives afterwards.
#include "library/FolderCache.h"
#include "library/ThumbnailMaker.h"

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <thread>
#include <vector>

class FolderLoader : public QObject {
    Q_OBJECT
public:
    // entries and rows: the owner's lists, which the folder fills; the owner
    // changes them only after Close and keeps them beyond the loader.
    FolderLoader(const VolumeSource& volumes, std::filesystem::path cacheHome, bool saveCaches,
                 AlbumObjList& entries, std::vector<FolderListRow>& rows, QObject* parent = nullptr);
    ~FolderLoader() override;

    // Stops the work on the folder before, empties the lists and lists the
    // folder: listed, then thumbnailMade for each thumbnail made or
    // refused, then finished once the cache is written (or needs no writing).
    void Open(const std::filesystem::path& folder);
    // Stops the work on the folder; the lists stay as they are.
    void Close();
    // Listing the folder, making its thumbnails or writing its cache.
    bool Busy() const { return m_stage != Stage::idle; }
    const FolderListing& Listing() const { return m_listing; }
    // The entries from first up to end (those the grid shows) are made
    // before the others.
    void Hurry(std::size_t first, std::size_t end);

signals:
    // The lists hold the folder's files, stand-ins for the thumbnails to make.
    void listed();
    // The entry got its thumbnail (made) or keeps its stand-in (refused).
    void thumbnailMade(std::size_t index, bool made);
    void finished();

private:
    enum class Stage { idle, listing, making, writing };
    struct Listed;
    // On the interface thread: the listing the worker made.
    void TakeListing(uint64_t generation, Listed& result);
    void MakeThumbnails();
    // After the last thumbnail: the cache built and written by the worker.
    void WriteCache();

    FolderScanner m_scanner;
    AlbumObjList& m_entries;
    std::vector<FolderListRow>& m_rows;
    std::filesystem::path m_folder;
    FolderListing m_listing;
    Stage m_stage = Stage::idle;
    // Counts the folders opened: a result of an earlier one is dropped.
    uint64_t m_generation = 0;
    std::size_t m_hurryFirst = 0, m_hurryEnd = 0;
    ThumbnailMaker m_maker;
    // Declared last: it is joined before the rest goes.
    std::jthread m_worker;
};
