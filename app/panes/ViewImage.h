#pragma once
// CViewImage: the side pane of the picture tool. "挿入" asks for a picture
// file and puts it on the card as a new picture object (a metafile as a
// metafile object). "スキャナ" brings one in from a scanner. In mode 1 (the
// picture of a merge frame) neither button inserts.
#include "app/mainframe/SidePane.h"

#include <filesystem>

class CKadri7Doc;
class QPushButton;

class CViewImage : public CSidePane {
    Q_OBJECT
public:
    enum ControlId : int { kInsert = 32780, kTwain = 32958 };

    CViewImage(CKadri7Doc& document, int32_t mode, QWidget* parent);

    // Asks for a picture file and inserts it.
    void OnInsert();
    // Puts the picture file on the current card; false when it could not be read.
    bool InsertFile(const std::filesystem::path& file);

private:
    CKadri7Doc& m_doc;
};
