/*
 * Checks the drive-script reader. Parse turns script text into steps, each keeping its 1-based
 * source line and its argument list; it skips comment and blank lines and expands ${NAME} through
 * the lookup it is given. A bad line gives an error naming that line, and the first such line ends
 * the parse. ParseSelector splits the text that picks out a widget into an object name, a class
 * name and shown text.
 */
#include "tests/drive/DriveScript.h"

#include <gtest/gtest.h>

namespace {

// The variable lookup handed to Parse: only OUT has a value, one holding a space, and every other
// name gives an empty string.
QString Environment(const QString& name) { return name == QLatin1String("OUT") ? QStringLiteral("/tmp/run 1") : QString(); }

TEST(DriveScript, ReadsStepsWithQuotesVariablesAndComments)
{
    const DriveScriptParse parse = drive_script::Parse(QStringLiteral("# start\n"
                                                                      "wait-window 名刺作成方法選択\n"
                                                                      "\n"
                                                                      "  click CStartGuideDlg 300 213\n"
                                                                      "type #control1827 \"東京都 千代田区\"\n"
                                                                      "probe ${OUT}/design-${MISSING}.txt\n"),
                                                       Environment);
    ASSERT_TRUE(parse.error.isEmpty()) << parse.error.toStdString();
    ASSERT_EQ(parse.steps.size(), 4u);
    EXPECT_EQ(parse.steps[0].line, 2);
    EXPECT_EQ(parse.steps[1].line, 4);
    EXPECT_EQ(parse.steps[1].args, (QStringList{"CStartGuideDlg", "300", "213"}));
    EXPECT_EQ(parse.steps[2].args[1], QStringLiteral("東京都 千代田区"));
    // ${OUT} expands to /tmp/run 1 and ${MISSING} to nothing, and the space inside the expanded
    // value does not split the argument.
    EXPECT_EQ(parse.steps[3].args[0], QStringLiteral("/tmp/run 1/design-.txt"));
}

TEST(DriveScript, StopsAtTheFirstLineItCannotRead)
{
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"shot a\nhover x\nshot b", "line 2: unknown verb \"hover\""},
        {"click", "line 1: click takes 1 to 3 arguments"},
        {"drag view 1 2 3", "line 1: drag takes 5 to 5 arguments"},
        {"sleep 1\nshot a b", "line 2: shot takes 1 to 1 arguments"},
        {"close-window now", "line 1: close-window takes 0 to 0 arguments"},
    };
    for (const auto& c : cases) {
        const DriveScriptParse parse = drive_script::Parse(QString::fromUtf8(c.script), Environment);
        EXPECT_EQ(parse.error.toStdString(), c.error) << c.script;
    }
}

TEST(DriveScript, SelectorsByNameClassAndText)
{
    const struct {
        const char* text;
        const char* name;
        const char* className;
        const char* shown;
    } cases[] = {
        {"#control2008", "control2008", "", ""},
        {"CKadri7View", "", "CKadri7View", ""},
        {"QPushButton:いいえ", "", "QPushButton", "いいえ"},
        {"QLabel:a:b", "", "QLabel", "a:b"},
    };
    // A leading # makes the rest the object name. Otherwise the text before the first colon is the
    // class, and everything after it, later colons included, is the shown text.
    for (const auto& c : cases) {
        const drive_script::Selector selector = drive_script::ParseSelector(QString::fromUtf8(c.text));
        EXPECT_EQ(selector.objectName.toStdString(), c.name) << c.text;
        EXPECT_EQ(selector.className.toStdString(), c.className) << c.text;
        EXPECT_EQ(selector.text.toStdString(), c.shown) << c.text;
    }
}

} // namespace
