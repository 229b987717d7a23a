// Parts copied in one running program and pasted in another: under X the
// test starts a second copy of itself that owns the clipboard.
#include "app/document/Kadri7Doc.h"
#include "framework/parts/RectParts.h"
#include "tests/support/TestSupport.h"
#include "view/PartClipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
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
        QEventLoop().exec();
        return;
    }
    QProcess owner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kRole, "owner");
    owner.setProcessEnvironment(environment);
    owner.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ClipboardPeers.PartsPasteByteIdenticalInAnotherProgram"});
    // What the owner said and how it ended, should it end before the paste.
    QByteArray said;
    const auto ownerAccount = [&] {
        said += owner.readAllStandardOutput();
        return "the owner ended (exit code " + std::to_string(owner.exitCode()) + ") before the paste: " +
               said.toStdString() + owner.readAllStandardError().toStdString();
    };
    while (!said.contains("ready") && owner.waitForReadyRead(-1))
        said += owner.readAllStandardOutput();
    ASSERT_TRUE(said.contains("ready")) << ownerAccount();
    // The owner holds the clipboard now; a request that the busy owner
    // answers too late for the clipboard's own wait is asked again.
    QByteArray pasted;
    QElapsedTimer waited;
    waited.start();
    while (pasted.isEmpty() && owner.state() == QProcess::Running && waited.elapsed() < test_support::kHangGuardMs) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (data && data->hasFormat(part_clipboard::kMimeType))
            pasted = data->data(part_clipboard::kMimeType);
        else
            QTest::qWait(100);
    }
    const bool ownerEnded = owner.state() != QProcess::Running;
    owner.kill();
    owner.waitForFinished(-1);
    ASSERT_FALSE(pasted.isEmpty()) << (ownerEnded ? ownerAccount() : "nothing pasted before the hang guard");
    EXPECT_EQ(pasted, expected);
    const PartList loaded = part_clipboard::LoadParts(pasted, &doc);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(part_clipboard::StoreParts(Pointers(loaded), &doc), expected);
}
