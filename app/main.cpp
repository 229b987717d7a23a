#include "app/MainFrame.h"
#include "resources/StringTable.h"

#include <QApplication>
#include <clocale>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Qt sets the locale from the environment; file values are read and
    // written with the C rules for numbers.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationDisplayName(QString::fromStdString(string_table::LoadUtf8(string_id::kApplicationTitle)));

    CMainFrame frame;
    frame.show();
    return application.exec();
}
