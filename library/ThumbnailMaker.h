#pragma once
// Makes the thumbnails of a folder listing on all cores while the
// interface goes on: each file's thumbnail is decoded on a worker thread
// and handed, in the order they are made, to a callback on the thread that
// owns the maker (the interface thread), a few milliseconds' worth a turn of
// its event loop. A new batch or Cancel ends the one
// before: nothing of it is handed over afterwards. Destroying the maker
// waits for the decodes still running, so none outlives it.
#include "library/FolderCache.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

class ThumbnailMaker : public QObject {
public:
    struct Job {
        std::filesystem::path file;
        // Made on the interface thread: its reader draws through state
        // the interface shares (a metafile's text).
        bool onInterfaceThread = false;
    };
    // The job's index in the batch and its thumbnail (null: refused).
    using Made = std::function<void(std::size_t job, std::unique_ptr<CNewAlbumObj> thumbnail)>;
    using Done = std::function<void()>;

    // threads: how many decode at once (0: one per core).
    explicit ThumbnailMaker(int threads = 0, QObject* parent = nullptr);
    ~ThumbnailMaker() override;

    // Starts a batch, in order; decoder must be safe to run on any thread
    // for the jobs not marked otherwise. made is called for every job,
    // then done once (at once for an empty batch).
    void Start(std::vector<Job> jobs, FolderScanner::Decoder decoder, Made made, Done done);
    // Makes these jobs of the current batch (those not started yet) before
    // the others and before those hurried earlier: the ones scrolled into
    // sight.
    void Hurry(std::span<const std::size_t> jobs);
    // Ends the current batch: jobs not started are dropped, running ones
    // finish unseen; made and done are not called again.
    void Cancel();
    bool Busy() const { return m_left > 0; }

private:
    struct Batch;
    struct Result {
        std::shared_ptr<Batch> batch;
        std::size_t job;
        std::unique_ptr<CNewAlbumObj> thumbnail;
    };
    // Called by a worker thread.
    void Deliver(Result result);
    // On the owner's thread: hands over what the workers made.
    void HandOver();
    void MakeNextOnInterfaceThread();
    void Hand(std::size_t job, std::unique_ptr<CNewAlbumObj> thumbnail);
    // Queues the workers' decodes of the batch from that job on, a part of
    // them a turn of the event loop: thousands at once would hold the
    // owner's thread.
    void QueueFrom(const std::shared_ptr<Batch>& batch, std::size_t first);
    // Queues a worker's decode of the job at that priority.
    void Queue(const std::shared_ptr<Batch>& batch, std::size_t job, int priority);

    QThreadPool m_pool;
    std::shared_ptr<Batch> m_batch;
    std::size_t m_left = 0;
    std::vector<std::size_t> m_interfaceJobs; // still to make, last first
    // The most time one hand-over takes and the most jobs queued in one turn
    // of the event loop.
    static constexpr qint64 kHandOverSliceMs = 8;
    static constexpr std::size_t kJobsQueuedAtOnce = 256;
    // Taken from the workers, still to hand over.
    std::deque<Result> m_handing;
    int m_hurried = 0; // the priority of the last jobs hurried

    std::mutex m_mutex; // guards what follows
    std::vector<Result> m_ready;
    bool m_handOverPosted = false;
};
