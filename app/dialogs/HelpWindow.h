#pragma once
// The program's help window: the pages of the help folder in a browser
// with back, forward, the contents and close (also Escape). One window per
// owner: the main window's, or the modal dialog's while one runs (a window
// outside it could not be used meanwhile).
#include <QWidget>

#include <filesystem>
#include <string>

class QTextBrowser;
class QToolButton;

class CHelpWindow final : public QWidget {
    Q_OBJECT
public:
    // Shows page ("file.html" or "file.html#part") of the folder of index,
    // in the owner's help window, made when it has none.
    static CHelpWindow* Open(const std::filesystem::path& index, const std::string& page, QWidget* owner);

    QTextBrowser* Browser() const { return m_browser; }

private:
    CHelpWindow(const std::filesystem::path& index, QWidget* owner);
    void ShowPage(const std::string& page);
    // Centred over the owner, moved in (and made smaller) as far as it must
    // to lie wholly on the available area of the owner's screen.
    void PlaceOver(const QWidget& owner);

    std::filesystem::path m_index;
    QTextBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};
