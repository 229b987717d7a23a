// The maker of a folder's thumbnails: every job handed over once and then
// done, on the interface thread; a batch that was cancelled, replaced or
// whose maker went hands nothing over. Decoders that wait at a gate make
// the order of events certain.
#include "library/ThumbnailMaker.h"
#include "tests/library/LibraryFixtures.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <semaphore>

namespace {

using library_test::Dib24;

// Builds an entry whose picture is `width` pixels wide and 2 high, so a job can be identified by
// the width it hands back.
std::unique_ptr<CNewAlbumObj> Thumbnail(int32_t width)
{
    auto entry = std::make_unique<CNewAlbumObj>();
    entry->AttachDib(Dib24(width, 2));
    return entry;
}

// Jobs named by their width: "1" … "count"; "0" is refused.
std::vector<ThumbnailMaker::Job> Jobs(int count, bool onInterfaceThread = false)
{
    // Job i of the list is named i + 1, so the width handed over for job i should be i + 1.
    std::vector<ThumbnailMaker::Job> jobs;
    for (int i = 1; i <= count; ++i)
        jobs.push_back({std::to_string(i), onInterfaceThread});
    return jobs;
}

std::unique_ptr<CNewAlbumObj> ByName(const std::filesystem::path& file)
{
    // The name is parsed as the width, so "0" makes the decoder fail and return null. A name that
    // is not a number would throw from `std::stoi`.
    const int width = std::stoi(file.string());
    return width > 0 ? Thumbnail(width) : nullptr;
}

void RunEventsUntil(const std::function<bool()>& condition)
{
    // `WaitForMoreEvents` blocks until events arrive instead of spinning. The loop never ends if
    // the condition never becomes true.
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A decoder that tells when it started and waits until it is let go.
struct Gate {
    // `entered` is released once per decode that starts, and `open` holds each decode until the
    // test releases it. The lambda captures `this`, so the gate must outlive every running decode.
    std::counting_semaphore<64> entered{0};
    std::counting_semaphore<64> open{0};
    FolderScanner::Decoder Decoder()
    {
        return [this](const std::filesystem::path& file) {
            entered.release();
            open.acquire();
            return ByName(file);
        };
    }
};

TEST(ThumbnailMaker, HandsEveryThumbnailOverOnTheInterfaceThreadThenSaysDone)
{
    // The same batch is run twice, once with the jobs' flag off and once with it on.
    for (const bool onInterfaceThread : {false, true}) {
        ThumbnailMaker maker(4);
        std::vector<int32_t> widths(40, -1);
        int done = 0;
        std::vector<ThumbnailMaker::Job> jobs = Jobs(40, onInterfaceThread);
        // Job 7 is named "0", so its decode fails and the callback receives a null thumbnail,
        // recorded as width 0.
        jobs[7].file = "0";
        maker.Start(
            std::move(jobs), ByName,
            [&](std::size_t job, std::unique_ptr<CNewAlbumObj> thumbnail) {
                EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                // `at` throws if a job index is 40 or more, and -1 marks a job not yet handed
                // over.
                EXPECT_EQ(widths.at(job), -1) << "handed over once";
                widths[job] = thumbnail ? thumbnail->Width() : 0;
                // The done callback must not have run before any hand-over.
                EXPECT_EQ(done, 0);
            },
            [&] { ++done; });
        EXPECT_TRUE(maker.Busy());
        RunEventsUntil([&] { return done > 0; });
        EXPECT_FALSE(maker.Busy());
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(widths[std::size_t(i)], i == 7 ? 0 : i + 1) << "job " << i << (onInterfaceThread ? " here" : "");
        // One more round of events shows that the done callback does not fire a second time.
        QCoreApplication::processEvents();
        EXPECT_EQ(done, 1);
    }
    ThumbnailMaker maker;
    bool done = false;
    // With no jobs, the done callback runs inside `Start` itself and nothing is handed over.
    maker.Start({}, ByName, [](std::size_t, std::unique_ptr<CNewAlbumObj>) { FAIL(); }, [&] { done = true; });
    EXPECT_TRUE(done) << "an empty batch is done at once";
}

TEST(ThumbnailMaker, ANewBatchGetsNothingOfTheOneItReplaced)
{
    Gate gate;
    ThumbnailMaker maker(2);
    int stale = 0;
    maker.Start(Jobs(6), gate.Decoder(), [&](std::size_t, std::unique_ptr<CNewAlbumObj>) { ++stale; },
                [&] { ++stale; });
    // Two entries prove that two decodes of the first batch are in flight when it is replaced.
    gate.entered.acquire(); // the first two are being decoded
    gate.entered.acquire();
    std::vector<int32_t> widths;
    bool done = false;
    maker.Start(
        Jobs(3), ByName,
        [&](std::size_t, std::unique_ptr<CNewAlbumObj> thumbnail) { widths.push_back(thumbnail->Width()); },
        [&] { done = true; });
    // The two stale decodes finish only now, after the second batch began. Neither their results
    // nor the first batch's done callback may reach `stale`.
    gate.open.release(2); // the old decodes end after the new batch started
    RunEventsUntil([&] { return done; });
    // Several threads decode at once, so the order of hand-overs is not fixed and the widths are
    // sorted before comparing.
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(widths, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(stale, 0);
}

TEST(ThumbnailMaker, HurriedJobsAreMadeNextEachOnce)
{
    Gate gate;
    // With a single decode at a time and job 0 already blocked, the order of the rest depends only
    // on the hurry calls.
    ThumbnailMaker maker(1);
    std::vector<std::size_t> order;
    bool done = false;
    maker.Start(
        Jobs(6), gate.Decoder(), [&](std::size_t job, std::unique_ptr<CNewAlbumObj>) { order.push_back(job); },
        [&] { done = true; });
    gate.entered.acquire(); // the first is being made
    const std::vector<std::size_t> first{4}, then{2, 5};
    maker.Hurry(first);
    maker.Hurry(then);
    // Six releases cover every job of the batch.
    gate.open.release(6);
    RunEventsUntil([&] { return done; });
    // The last `Hurry` goes first with its jobs in the order given (2, then 5), then the earlier
    // one (4), then the untouched jobs in their order (1, 3).
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 2, 5, 4, 1, 3})) << "the last hurried first";
}

TEST(ThumbnailMaker, ACancelledBatchOrAGoneMakerHandsNothingOver)
{
    Gate gate;
    int handed = 0;
    auto maker = std::make_unique<ThumbnailMaker>(2);
    maker->Start(Jobs(5), gate.Decoder(), [&](std::size_t, std::unique_ptr<CNewAlbumObj>) { ++handed; },
                 [&] { ++handed; });
    gate.entered.acquire();
    gate.entered.acquire();
    // `Busy` turns false at once, even though the two decodes are still blocked at the gate.
    maker->Cancel();
    EXPECT_FALSE(maker->Busy());
    // These releases let the two cancelled decodes finish.
    gate.open.release(2);
    maker->Start(Jobs(2), gate.Decoder(), [&](std::size_t, std::unique_ptr<CNewAlbumObj>) { ++handed; },
                 [&] { ++handed; });
    gate.entered.acquire();
    // These releases cover both jobs of the second batch.
    gate.open.release(2);
    maker.reset(); // waits for the decodes still running
    // Any hand-over queued before the reset would be delivered here, and none may arrive.
    QCoreApplication::processEvents();
    EXPECT_EQ(handed, 0);
}

} // namespace
