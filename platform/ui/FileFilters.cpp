#include "platform/ui/FileFilters.h"

#include "platform/core/Cp932.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace file_filter {

namespace {
// The patterns the text does not name already, in their order.
QStringList Unnamed(const QString& text, const QStringList& patterns)
{
    static const QRegularExpression separators(QStringLiteral("[,;()\\s]+"));
    const QStringList words = text.split(separators, Qt::SkipEmptyParts);
    QStringList unnamed;
    for (const QString& pattern : patterns)
        if (!words.contains(pattern, Qt::CaseInsensitive))
            unnamed << pattern;
    return unnamed;
}
} // namespace

std::vector<FileType> Parse(const std::string& filter)
{
    const QStringList parts = cp932::ToQString(filter).split(QLatin1Char('|'));
    std::vector<FileType> types;
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        FileType type;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (const QString trimmed = pattern.trimmed(); !trimmed.isEmpty())
                type.patterns << trimmed;
        type.shown = parts[i];
        if (const QStringList unnamed = Unnamed(type.shown, type.patterns); !unnamed.isEmpty())
            type.shown += QStringLiteral(" (") + unnamed.join(QLatin1Char(' ')) + QLatin1Char(')');
        types.push_back(std::move(type));
    }
    return types;
}

void Apply(QFileDialog& dialog, const std::string& filter)
{
    // Qt takes a type's patterns from the parentheses that end its line and,
    // with the details hidden, shows only what comes before them: the shown
    // text keeps its own way of naming the patterns.
    QStringList lines;
    for (const FileType& type : Parse(filter))
        lines << type.shown + QStringLiteral(" (") + type.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(lines);
}

} // namespace file_filter
