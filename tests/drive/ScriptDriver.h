#pragma once
// Plays a drive script on the program's own windows, one step after the
// other from a timer, so that steps keep running while a dialog's modal loop
// holds the step that opened it. Clicks, drags and keys go to the widgets as
// input events; text other than ASCII arrives as an input method commits it.
// A step that cannot be done within its time (KADRI_DRIVE_STEP_TIMEOUT_MS,
// else 120 s: far beyond what a busy machine takes, so that only a step that
// can never be done meets it) saves "failure.png" beside the screenshots and ends the process
// with exit code 3.
#include "tests/drive/DriveScript.h"

#include <QDir>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

class ScriptDriver : public QObject {
public:
    // Screenshots go to outputFolder.
    ScriptDriver(std::vector<DriveStep> steps, QDir outputFolder);

    void Start();

    // Starts the script named by KADRI_DRIVE_SCRIPT, if set; screenshots go
    // to KADRI_DRIVE_OUTPUT (the current folder without it). A script that
    // cannot be read ends the process with exit code 3.
    static void StartFromEnvironment(QObject* owner);

private:
    enum class Outcome { done, wait };

    void Tick();
    Outcome Run(const DriveStep& step);
    // Counts the current step as done and starts the next one's clock.
    Outcome Advance();
    void Fail(const DriveStep& step, const QString& message);

    QWidget* FindWidget(const QString& selector) const;
    // Does the input of a step whose widget was found.
    void Act(const DriveStep& step, QWidget* widget);
    // Runs the action on the widget from the event loop, if it still exists.
    void Post(QWidget* widget, std::function<void(QWidget*)> action);
    void PostClick(QWidget* widget, QPoint at);
    Outcome ClickMenuCommand(const QString& command);
    Outcome Choose(QWidget* widget, const QString& item);
    void TypeText(QWidget* widget, const QString& text);
    void Screenshot(const QString& name) const;

    std::vector<DriveStep> m_steps;
    QDir m_output;
    size_t m_next = 0;
    int m_phase = 0; // how far a step of several actions has come
    QTimer m_timer;
    QElapsedTimer m_stepClock;
    QElapsedTimer m_popupClock;
    QString m_lastWait; // why the current step still waits
};
