#include "app/startup/ProgramRun.h"

#include "app/WidgetShell.h"
#include "app/dialogs/DialogHelpKey.h"
#include "app/dialogs/DialogScreenFit.h"
#include "app/startup/Kadri7App.h"
#include "app/startup/ProfileStorePersonData.h"
#include "app/startup/ShellCommand.h"
#include "app/startup/WindowlessMessages.h"
#include "app/ui/WaitCursorIndicator.h"
#include "platform/core/Cp932.h"
#include "platform/core/HeapTuning.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "platform/core/PathText.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>
#include <csignal>
#include <iostream>
#include <optional>

int RunProgram(int argc, char* argv[], const BeforeStart& beforeStart)
{
    KeepFreedMemoryForReuse();
    // A write past the file-size limit fails like one on a full disc, and
    // the save or print reports it, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    // Qt sets the locale from the environment; file values are read and
    // written with the C rules for numbers.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationDisplayName(QString::fromStdString(string_table::LoadUtf8(string_id::kApplicationTitle)));
    QApplication::setQuitOnLastWindowClosed(false);

    // The interface is Japanese: Qt's own buttons and dialogs too.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    WaitCursorIndicator busy;
    BusyIndicator::Install(&busy);

    // A settings file that cannot be written is told once, not at every change.
    Profile::User().SetSaveFailureHandler([](const std::filesystem::path& file) {
        message_box::Show(string_table::LoadWith(own_string::kProfileNotSaved, path_text::ToCp932(file)),
                          message_box::ok | message_box::iconExclamation);
    });

    // The application took its own options out of argv; the rest is read as
    // bytes, since decoding would turn a name that is not UTF-8 into another.
    const std::vector<std::string> arguments = CommandLineArguments(argc, argv);

    DialogHelpKey::Install();
    DialogScreenFit::Install();
    // A print from the command line has no one to answer a message box.
    const ShellCommand command = ShellCommand::Parse(arguments);
    std::optional<WindowlessMessages> windowless;
    if (command.IsPrint())
        windowless.emplace(std::cerr);

    WidgetShell shell(CKadri7App::HelpFile());
    auto persons = std::make_unique<ProfileStorePersonData>();
    shell.SetPersonStore(&persons->Store());
    CKadri7App app(shell, std::move(persons));
    if (beforeStart)
        beforeStart(application);
    if (!app.InitInstance(command)) {
        app.ExitInstance();
        Profile::User().Sync();
        return app.GetFailureExitCode();
    }
    // From now on closing the main window ends the run.
    QApplication::setQuitOnLastWindowClosed(true);
    const int result = application.exec();
    app.ExitInstance();
    // The last changes, while a failure can still be told.
    Profile::User().Sync();
    return result;
}
