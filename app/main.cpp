#include "app/MainFrame.h"
#include "app/mainframe/CommandIds.h"
#include "app/print/PrinterBackEnd.h"
#include "app/ui/WaitCursorIndicator.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Qt sets the locale from the environment; file values are read and
    // written with the C rules for numbers.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationDisplayName(QString::fromStdString(string_table::LoadUtf8(string_id::kApplicationTitle)));

    // The interface is Japanese: Qt's own buttons and dialogs too.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    WaitCursorIndicator busy;
    BusyIndicator::Install(&busy);

    PrinterBackEnd printers;
    CMainFrame frame;
    frame.SetCommandHandler(cmd::kPrintSetup, [&] { printers.RunPrinterSetup(&frame); });
    frame.show();
    return application.exec();
}
