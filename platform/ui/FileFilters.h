#pragma once
// The file types of the program's file dialogs, given as the program writes
// them: "text|patterns|text|patterns||" (CP932), the patterns of one type
// separated by ';'. The type list shows each text with its patterns once:
// a text that already names its patterns ("PDF (*.pdf)",
// "形式(*.kd5,*.kd3)") shows as it is; the patterns it does not name are
// added in parentheses.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QFileDialog;

namespace file_filter {

struct FileType {
    QString shown;        // the line of the dialog's type list
    QStringList patterns; // the names the type lets through
};

// The types of the filter, up to the first empty text.
std::vector<FileType> Parse(const std::string& filter);

// Gives the dialog the filter's types, each shown as Parse gives it.
void Apply(QFileDialog& dialog, const std::string& filter);

} // namespace file_filter
