#pragma once
// CSelPcd: the dialog in which the user picks the size and the colour form
// before a Photo CD picture is read ("PhotoCDの読み込み", template 564). The
// caller sets both choices before it opens and reads them after OK.
#include "pictures/PhotoCdSettings.h"

#include <QDialog>
#include <cstdint>

class Profile;
class QButtonGroup;

class CSelPcd : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 564;
    // Size radios in choice order 0-3, colour radios 0-2, help.
    static constexpr int kSizeIds[4] = {1335, 1336, 1334, 1333};
    static constexpr int kColourIds[3] = {1337, 1338, 1339};
    static constexpr int kHelp = 57670;

    explicit CSelPcd(QWidget* parent = nullptr);

    int32_t m_size = -1;   // 0 " 128 x 192" .. 3 "1024 x 1536"
    int32_t m_colour = -1; // 0 "256色", 1 "ﾌﾙｶﾗｰ", 2 "ｸﾞﾚｰｽｹｰﾙ"

    // Checks the radios of the two choices; a size the reader cannot give
    // becomes the largest it can. exec does it before showing.
    void ShowChoices();
    int exec() override;
    void accept() override;

private:
    QButtonGroup* m_sizes = nullptr;
    QButtonGroup* m_colours = nullptr;
};

// The Photo CD codes of the dialog's choices: sizes 0-3 are resolutions
// 1-4, colours 0-2 are 13, 11, 10; any other choice gives resolution 2 and
// colour 13.
void PhotoCdCodesOfChoices(int32_t size, int32_t colour, int32_t& resolution, int32_t& colourCode);

// True when the Photo CD reader gives pictures of the size choice (0-3);
// the dialog offers only those.
bool PhotoCdSizeReadable(int32_t size);
// The size choice as one the reader gives: a larger one becomes the largest
// it gives.
int32_t ReadablePhotoCdSize(int32_t size);

// What picture loads ask before a Photo CD picture is read: the stored
// choices (PhotoCdSettings), shown in the dialog for the user to change
// unless "PcdSelect" is 1. 0 when the dialog was cancelled; else 1 with the codes of the
// choices.
int32_t AskPhotoCdOptions(const Profile& profile, QWidget* parent, int32_t& resolution, int32_t& colour);
