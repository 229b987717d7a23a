/*
 * Handles one folder at a time in three stages. ListFolder runs on a jthread, and a queued call
 * hands its result to TakeListing on the interface thread. ThumbnailMaker then makes the missing
 * thumbnails, and its final callback starts WriteCache, which runs FinishScan on a second jthread.
 * Each queued callback carries the generation it was started under and does nothing once Close has
 * raised m_generation. Hurry moves the jobs of the entries in view to the front of the maker's
 * queue.
 */
#include "library/FolderLoader.h"

#include <algorithm>
#include <memory>

// Shared through a shared_ptr, so the worker's result outlives the jthread lambda and reaches the
// queued TakeListing intact.
struct FolderLoader::Listed {
    AlbumObjList entries;
    std::vector<FolderListRow> rows;
    FolderListing listing;
};

FolderLoader::FolderLoader(const VolumeSource& volumes, std::filesystem::path cacheHome, bool saveCaches,
                           AlbumObjList& entries, std::vector<FolderListRow>& rows, QObject* parent)
    : QObject(parent), m_scanner(volumes, std::move(cacheHome), saveCaches), m_entries(entries), m_rows(rows)
{
}

FolderLoader::~FolderLoader() { Close(); }

void FolderLoader::Close()
{
    // Raised first, so a TakeListing, thumbnail start or finished call already queued sees a stale
    // generation and returns.
    ++m_generation;
    m_maker.Cancel();
    if (m_worker.joinable()) {
        // request_stop lets ListFolder or FinishScan end early; the join makes sure no worker
        // touches m_scanner, m_entries or m_listing after Close returns.
        m_worker.request_stop();
        m_worker.join();
    }
    // Reset so Listing() shows nothing of the folder left; the entries and rows are kept, as the
    // header promises.
    m_listing = {};
    m_stage = Stage::idle;
}

void FolderLoader::Open(const std::filesystem::path& folder)
{
    // Close runs before the lists are cleared, so no FinishScan worker is still reading them.
    Close();
    m_entries.clear();
    m_rows.clear();
    m_folder = folder;
    m_stage = Stage::listing;
    // Captured by value: the worker and its queued call compare it with m_generation, which a
    // later Open or Close changes.
    const uint64_t generation = m_generation;
    m_worker = std::jthread([this, folder, generation](std::stop_token stop) {
        // The folder is read into lists of its own, so the interface thread keeps drawing the
        // owner's emptied lists meanwhile.
        auto result = std::make_shared<Listed>();
        result->listing = m_scanner.ListFolder(folder, result->entries, result->rows, stop);
        // A stopped listing holds only part of the folder and is dropped rather than handed over.
        if (stop.stop_requested())
            return;
        QMetaObject::invokeMethod(
            this, [this, generation, result] { TakeListing(generation, *result); }, Qt::QueuedConnection);
    });
}

void FolderLoader::TakeListing(uint64_t generation, Listed& result)
{
    if (generation != m_generation)
        return; // of a folder left since
    m_entries = std::move(result.entries);
    m_rows = std::move(result.rows);
    m_listing = std::move(result.listing);
    m_stage = Stage::making;
    emit listed();
    // The thumbnails are started on a later turn: input is answered between.
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == m_generation) // not left meanwhile
                MakeThumbnails();
        },
        Qt::QueuedConnection);
}

void FolderLoader::MakeThumbnails()
{
    std::vector<ThumbnailMaker::Job> jobs;
    for (const ThumbnailToMake& thumbnail : m_listing.toMake)
        jobs.push_back({thumbnail.file, m_entries[thumbnail.index]->MetafileFlag() != 0});
    m_maker.Start(
        std::move(jobs), m_scanner.ThumbnailDecoder(),
        [this](std::size_t job, std::unique_ptr<CNewAlbumObj> thumbnail) {
            const ThumbnailToMake& made = m_listing.toMake[job];
            const bool taken = m_scanner.TakeThumbnail(made, std::move(thumbnail), m_entries, m_listing);
            emit thumbnailMade(made.index, taken);
        },
        [this] { WriteCache(); });
    // Applies a range the grid asked for before the maker started, e.g. a Hurry(0, 40) that came
    // during listing.
    Hurry(m_hurryFirst, m_hurryEnd);
}

void FolderLoader::WriteCache()
{
    // Nothing to write, as when every picture came from the cache unchanged, so finished is
    // emitted at once.
    if (!m_listing.cacheStale) {
        m_stage = Stage::idle;
        emit finished();
        return;
    }
    // The entries stay as they are until the thread is joined; the
    // interface thread only draws them meanwhile.
    m_stage = Stage::writing;
    const uint64_t generation = m_generation;
    // Assigning over the listing's jthread stops and joins it first; that thread ends as soon as
    // it has posted its queued call.
    m_worker = std::jthread([this, generation](std::stop_token stop) {
        m_scanner.FinishScan(m_folder, m_entries, m_listing, stop);
        // After a stop from Close the cache may be left unwritten, and finished is not emitted.
        if (stop.stop_requested())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation != m_generation)
                    return;
                m_stage = Stage::idle;
                emit finished();
            },
            Qt::QueuedConnection);
    });
}

void FolderLoader::Hurry(std::size_t first, std::size_t end)
{
    // Remembered even when the maker is idle, so MakeThumbnails can apply it when it starts.
    m_hurryFirst = first;
    m_hurryEnd = end;
    if (!m_maker.Busy())
        return;
    const auto byIndex = [](const ThumbnailToMake& job, std::size_t index) { return job.index < index; };
    // toMake is ordered by entry index, so two lower_bounds find the jobs in [first, end): with
    // jobs at indices 2, 5, 9 and Hurry(4, 10), from is the job for 5 and to is the end, giving
    // positions 1 and 2.
    const auto from = std::lower_bound(m_listing.toMake.begin(), m_listing.toMake.end(), first, byIndex);
    const auto to = std::lower_bound(from, m_listing.toMake.end(), end, byIndex);
    std::vector<std::size_t> shown;
    for (auto job = from; job != to; ++job)
        if (m_listing.standIn[job->index])
            shown.push_back(std::size_t(job - m_listing.toMake.begin()));
    m_maker.Hurry(shown);
}
