#pragma once
// CAboutDlg: the About box, with the user and company the installation was
// registered to and the paper of the document.
#include <QDialog>
#include <array>
#include <string>

class FORMDATA;
class Profile;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 490;
    enum ControlId : int { kUserLine = 2012, kCompanyLine = 2013, kPaperLine = 1473 };

    // The three lines (CP932) from the machine profile's "UserInfo" and the
    // paper (null: no document in a main window, the line is empty).
    static std::array<std::string, 3> Lines(const Profile& machine, const FORMDATA* paper);

    explicit CAboutDlg(const std::array<std::string, 3>& lines, QWidget* parent = nullptr);
};
