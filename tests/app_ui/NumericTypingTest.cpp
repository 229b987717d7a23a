// Numbers typed key by key into the figure pane's edits stay as typed and
// are taken on Enter or when the edit is left.
#include "app/document/Kadri7Doc.h"
#include "app/panes/figure/FigLinePage.h"
#include "app/panes/figure/FigureSheet.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QLineEdit* Edit(QWidget& root, int32_t id)
{
    for (QLineEdit* edit : root.findChildren<QLineEdit*>())
        if (edit->property("controlId").toInt() == id)
            return edit;
    return nullptr;
}

// Types text one key at a time; after every key the edit must still show
// exactly what was typed so far.
void TypeKeyByKey(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    for (qsizetype i = 0; i < text.size(); ++i) {
        QTest::keyClick(edit, text.at(i).toLatin1());
        ASSERT_EQ(edit->text(), text.left(i + 1)) << "after typing " << text.left(i + 1).toStdString();
    }
}
} // namespace

TEST(NumericTyping, FigureLineWidthAndArrowSizesKeepWhatIsTyped)
{
    CKadri7Doc doc;
    QWidget window;
    auto* sheet = new CFigureSheet(doc, &window);
    window.resize(400, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, test_support::kHangGuardMs));
    QLineEdit* width = Edit(*sheet->LinePage(), CFigLinePage::kWidthEditId);
    QLineEdit* length = Edit(*sheet->LinePage(), CFigLinePage::kLengthEditId);
    QLineEdit* angle = Edit(*sheet->LinePage(), CFigLinePage::kAngleEditId);
    ASSERT_TRUE(width && length && angle);
    ASSERT_TRUE(width->isEnabled());

    struct Case {
        const char* typed;
        double tenths;
    };
    for (const Case& c : {Case{"0.8", 8.0}, Case{"2.5", 25.0}, Case{"0.05", 1.0}, Case{"12", 100.0}}) {
        SCOPED_TRACE(c.typed);
        TypeKeyByKey(width, QString::fromLatin1(c.typed));
        QTest::keyClick(width, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(sheet->Blocks().line.width, c.tenths) << "taken on Enter, limited to 0 to 10 mm in tenths";
    }
    // Leaving the edit takes the typed value too.
    TypeKeyByKey(width, QStringLiteral("1.5"));
    length->setFocus();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(sheet->Blocks().line.width, 15.0);
    EXPECT_EQ(width->text(), QStringLiteral("1.5"));

    TypeKeyByKey(length, QStringLiteral("3.5"));
    QTest::keyClick(length, Qt::Key_Return);
    EXPECT_EQ(length->text(), QStringLiteral("3.5"));
    TypeKeyByKey(angle, QStringLiteral("25"));
    QTest::keyClick(angle, Qt::Key_Return);
    EXPECT_EQ(angle->text(), QStringLiteral("25"));
}
