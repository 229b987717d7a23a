/*
 * Start puts a shared Batch in m_batch. Worker decodes are queued kJobsQueuedAtOnce per turn of
 * the event loop, while jobs marked onInterfaceThread are decoded one per turn on the owner's
 * thread. Workers append results to m_ready under m_mutex and post a single HandOver, which moves
 * them to m_handing and passes them to Hand within a time slice. Hand counts m_left down and calls
 * done after the last job. Each queued lambda holds its batch, and comparing that batch with
 * m_batch drops work from a batch that was cancelled or replaced.
 */
#include "library/ThumbnailMaker.h"

#include <QThread>
#include <QElapsedTimer>

#include <algorithm>
#include <iterator>

struct ThumbnailMaker::Batch {
    std::vector<Job> jobs;
    FolderScanner::Decoder decoder;
    Made made;
    Done done;
    std::atomic<bool> cancelled{false};
    // One flag per job: a worker has taken it (a hurried job is queued twice).
    std::unique_ptr<std::atomic<bool>[]> taken;

    // A decoder that fails by throwing refuses the file.
    std::unique_ptr<CNewAlbumObj> Decode(std::size_t job) const
    {
        try {
            return decoder(jobs[job].file);
        } catch (...) {
            return nullptr;
        }
    }
};

ThumbnailMaker::ThumbnailMaker(int threads, QObject* parent) : QObject(parent)
{
    // A count of 0 or less takes QThreadPool's idealThreadCount.
    m_pool.setMaxThreadCount(threads > 0 ? threads : QThread::idealThreadCount());
}

ThumbnailMaker::~ThumbnailMaker()
{
    // Cancelling first makes queued lambdas return at once if they still start. waitForDone then
    // keeps running decodes from calling Deliver after the members are gone.
    Cancel();
    m_pool.waitForDone();
}

void ThumbnailMaker::Start(std::vector<Job> jobs, FolderScanner::Decoder decoder, Made made, Done done)
{
    // Ending the earlier batch also clears m_interfaceJobs, which the loop below refills.
    Cancel();
    if (jobs.empty()) {
        done();
        return;
    }
    auto batch = std::make_shared<Batch>();
    batch->jobs = std::move(jobs);
    batch->decoder = std::move(decoder);
    batch->made = std::move(made);
    batch->done = std::move(done);
    // One flag per job. A job queued twice by Hurry is decoded only by the worker that sets its
    // flag first.
    batch->taken = std::make_unique<std::atomic<bool>[]>(batch->jobs.size());
    m_batch = batch;
    m_left = batch->jobs.size();
    m_hurried = 0;
    // Jobs are pushed from the last down, so popping from the back makes them in batch order.
    for (std::size_t job = batch->jobs.size(); job-- > 0;)
        if (batch->jobs[job].onInterfaceThread)
            m_interfaceJobs.push_back(job);
    QueueFrom(batch, 0);
    if (!m_interfaceJobs.empty())
        QMetaObject::invokeMethod(this, [this] { MakeNextOnInterfaceThread(); }, Qt::QueuedConnection);
}

void ThumbnailMaker::QueueFrom(const std::shared_ptr<Batch>& batch, std::size_t first)
{
    if (batch != m_batch)
        return; // ended meanwhile
    const std::size_t end = std::min(batch->jobs.size(), first + kJobsQueuedAtOnce);
    for (std::size_t job = first; job < end; ++job)
        if (!batch->jobs[job].onInterfaceThread)
            Queue(batch, job, 0);
    if (end < batch->jobs.size())
        QMetaObject::invokeMethod(this, [this, batch, end] { QueueFrom(batch, end); }, Qt::QueuedConnection);
}

void ThumbnailMaker::Queue(const std::shared_ptr<Batch>& batch, std::size_t job, int priority)
{
    m_pool.start(
        [this, batch, job] {
            // The cancelled flag stops work of an ended batch, and the exchange lets only one of a
            // job's queued copies decode it.
            if (batch->cancelled || batch->taken[job].exchange(true))
                return;
            Deliver({batch, job, batch->Decode(job)});
        },
        priority);
}

void ThumbnailMaker::Hurry(std::span<const std::size_t> jobs)
{
    if (!m_batch)
        return;
    // Each Hurry call gets a priority one higher than the last, so the pool starts the most
    // recently hurried jobs first.
    ++m_hurried;
    for (std::size_t job : jobs)
        if (job < m_batch->jobs.size() && !m_batch->jobs[job].onInterfaceThread && !m_batch->taken[job])
            Queue(m_batch, job, m_hurried);
}

void ThumbnailMaker::Cancel()
{
    if (m_batch)
        m_batch->cancelled = true;
    // clear drops runnables not yet started. Running ones see cancelled or are discarded in
    // HandOver by the batch comparison.
    m_pool.clear();
    m_batch.reset();
    m_left = 0;
    m_interfaceJobs.clear();
    m_handing.clear();
}

void ThumbnailMaker::Deliver(Result result)
{
    const std::lock_guard lock(m_mutex);
    m_ready.push_back(std::move(result));
    // Only one HandOver is posted at a time; results that arrive before it runs are handed over by
    // that same call.
    if (m_handOverPosted)
        return;
    m_handOverPosted = true;
    QMetaObject::invokeMethod(this, [this] { HandOver(); }, Qt::QueuedConnection);
}

void ThumbnailMaker::HandOver()
{
    {
        const std::lock_guard lock(m_mutex);
        std::move(m_ready.begin(), m_ready.end(), std::back_inserter(m_handing));
        m_ready.clear();
        m_handOverPosted = false;
    }
    // A slice at a time, the rest on a later turn of the event loop: input
    // is answered between slices however many thumbnails are ready.
    QElapsedTimer slice;
    slice.start();
    while (!m_handing.empty() && slice.elapsed() < kHandOverSliceMs) {
        Result result = std::move(m_handing.front());
        m_handing.pop_front();
        if (result.batch == m_batch) // else from a batch that ended
            Hand(result.job, std::move(result.thumbnail));
    }
    if (m_handing.empty())
        return;
    // Leftover results repost HandOver, unless a worker has already posted one meanwhile.
    const std::lock_guard lock(m_mutex);
    if (m_handOverPosted)
        return;
    m_handOverPosted = true;
    QMetaObject::invokeMethod(this, [this] { HandOver(); }, Qt::QueuedConnection);
}

void ThumbnailMaker::MakeNextOnInterfaceThread()
{
    if (!m_batch || m_interfaceJobs.empty())
        return;
    const std::size_t job = m_interfaceJobs.back();
    m_interfaceJobs.pop_back();
    const std::shared_ptr<Batch> batch = m_batch;
    Hand(job, batch->Decode(job));
    // One at a time, so input is answered between them.
    if (batch == m_batch && !m_interfaceJobs.empty())
        QMetaObject::invokeMethod(this, [this] { MakeNextOnInterfaceThread(); }, Qt::QueuedConnection);
}

void ThumbnailMaker::Hand(std::size_t job, std::unique_ptr<CNewAlbumObj> thumbnail)
{
    const std::shared_ptr<Batch> batch = m_batch;
    // m_left drops before the callback, so on the last job the made callback already sees Busy()
    // as false.
    --m_left;
    batch->made(job, std::move(thumbnail));
    if (batch != m_batch || m_left > 0)
        return; // the callback started another batch, or more are coming
    // m_batch is reset before done is called, so done may start a new batch.
    m_batch.reset();
    batch->done();
}
