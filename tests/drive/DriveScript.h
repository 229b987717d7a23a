#pragma once
// The scripts the program plays on its own windows when it is started with
// KADRI_DRIVE_SCRIPT naming one: end-to-end tests drive the real interface
// with them. One step per line, a verb and its arguments split as a shell
// splits words (quotes keep spaces); "${NAME}" takes the environment
// variable's value; blank lines and lines starting with '#' are skipped.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct DriveStep {
    int line = 0;
    QString verb;
    QStringList args;
};

struct DriveScriptParse {
    std::vector<DriveStep> steps;
    QString error; // empty when the whole script was understood
};

namespace drive_script {

// Reads the script; an unknown verb or a wrong number of arguments stops at
// that line with the error.
DriveScriptParse Parse(const QString& text, const std::function<QString(const QString&)>& environment);

// The parts of a widget selector: "#name" (object name), "Class" (a widget
// of that class or a subclass) or "Class:text" (and that text, without '&'
// markers).
struct Selector {
    QString objectName;
    QString className;
    QString text;
};
Selector ParseSelector(const QString& selector);

} // namespace drive_script
