#include "tests/drive/DriveScript.h"

#include <QProcess>
#include <QRegularExpression>

#include <array>

namespace {

struct VerbArity {
    const char* verb;
    qsizetype minimum;
    qsizetype maximum;
};

// Every verb with its argument counts.
constexpr VerbArity kVerbs[] = {
    {"wait-window", 1, 1},  // title pattern
    {"wait", 1, 1},         // selector
    {"wait-gone", 1, 1},    // selector
    {"wait-file", 1, 1},    // path
    {"click", 1, 3},        // selector [x y]
    {"double-click", 1, 3}, // selector [x y]
    {"drag", 5, 5},         // selector x1 y1 x2 y2
    {"type", 2, 2},         // selector text
    {"key", 2, 2},          // selector key sequence
    {"choose", 2, 2},       // selector item text
    {"menu", 1, 1},         // command id
    {"tool", 1, 1},         // command id of a tool bar button
    {"shot", 1, 1},         // picture name
    {"probe", 1, 1},        // output path
    {"probe-printer", 1, 1}, // output path
    {"sleep", 1, 1},        // milliseconds
    {"close-window", 0, 0}, // the window system's close request to the main window
    {"drop", 1, 1},         // path of a file dropped on the main window
};

QString ExpandVariables(const QString& word, const std::function<QString(const QString&)>& environment)
{
    static const QRegularExpression variable(QStringLiteral(R"(\$\{([A-Za-z_][A-Za-z0-9_]*)\})"));
    QString result;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : variable.globalMatch(word)) {
        result += word.mid(from, match.capturedStart() - from);
        result += environment(match.captured(1));
        from = match.capturedEnd();
    }
    return result + word.mid(from);
}

const VerbArity* FindVerb(const QString& verb)
{
    for (const VerbArity& known : kVerbs)
        if (verb == QLatin1String(known.verb))
            return &known;
    return nullptr;
}

} // namespace

namespace drive_script {

DriveScriptParse Parse(const QString& text, const std::function<QString(const QString&)>& environment)
{
    DriveScriptParse parse;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = lines[index].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList words = QProcess::splitCommand(line);
        const int number = int(index + 1);
        if (words.isEmpty()) {
            parse.error = QStringLiteral("line %1: no verb").arg(number);
            return parse;
        }
        DriveStep step{number, words.takeFirst(), {}};
        const VerbArity* verb = FindVerb(step.verb);
        if (!verb) {
            parse.error = QStringLiteral("line %1: unknown verb \"%2\"").arg(number).arg(step.verb);
            return parse;
        }
        if (words.size() < verb->minimum || words.size() > verb->maximum) {
            parse.error = QStringLiteral("line %1: %2 takes %3 to %4 arguments")
                              .arg(number).arg(step.verb).arg(verb->minimum).arg(verb->maximum);
            return parse;
        }
        for (const QString& word : words)
            step.args.push_back(ExpandVariables(word, environment));
        parse.steps.push_back(std::move(step));
    }
    return parse;
}

Selector ParseSelector(const QString& selector)
{
    if (selector.startsWith(QLatin1Char('#')))
        return {selector.mid(1), {}, {}};
    const qsizetype colon = selector.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {{}, selector, {}};
    return {{}, selector.left(colon), selector.mid(colon + 1)};
}

} // namespace drive_script
