// Parts copied in one running program and pasted in another: under X the
// test starts a second copy of itself that owns the clipboard.
#include "app/document/Kadri7Doc.h"
#include "framework/parts/RectParts.h"
#include "view/PartClipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr const char* kRole = "KADRI_CLIPBOARD_ROLE";

// The parts the owner copies: a box and a turned box.
PartList MakeParts()
{
    PartList parts;
    for (int i = 0; i < 2; ++i) {
        auto box = std::make_unique<CVxRectParts>();
        box->SetRectPoints(DRect{10.0 * i, -20, 100.0 + i, 40});
        parts.push_back(std::move(box));
    }
    parts.back()->Rotate(30, nullptr);
    return parts;
}

std::vector<CVxParts*> Pointers(const PartList& parts)
{
    std::vector<CVxParts*> out;
    for (const auto& part : parts)
        out.push_back(part.get());
    return out;
}

} // namespace

TEST(ClipboardPeers, PartsPasteByteIdenticalInAnotherProgram)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X display shared by two programs";
    CKadri7Doc doc;
    const PartList parts = MakeParts();
    const QByteArray expected = part_clipboard::StoreParts(Pointers(parts), &doc);
    if (qEnvironmentVariableIsSet(kRole)) {
        // The owner: copies, says so, and serves the clipboard until stopped.
        QGuiApplication::clipboard()->setMimeData(part_clipboard::MakeMimeData(Pointers(parts), &doc));
        std::printf("ready\n");
        std::fflush(stdout);
        QTest::qWait(20000);
        return;
    }
    QProcess owner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kRole, "owner");
    owner.setProcessEnvironment(environment);
    owner.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ClipboardPeers.PartsPasteByteIdenticalInAnotherProgram"});
    ASSERT_TRUE(owner.waitForStarted(10000));
    QElapsedTimer timer;
    timer.start();
    while (!owner.readAllStandardOutput().contains("ready") && timer.elapsed() < 15000)
        owner.waitForReadyRead(200);
    QByteArray pasted;
    while (timer.elapsed() < 20000) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (data && data->hasFormat(part_clipboard::kMimeType)) {
            pasted = data->data(part_clipboard::kMimeType);
            break;
        }
        QTest::qWait(100);
    }
    owner.kill();
    owner.waitForFinished(5000);
    ASSERT_FALSE(pasted.isEmpty());
    EXPECT_EQ(pasted, expected);
    const PartList loaded = part_clipboard::LoadParts(pasted, &doc);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(part_clipboard::StoreParts(Pointers(loaded), &doc), expected);
}
