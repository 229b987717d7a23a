/*
 * Builds and runs the Photo CD dialog and turns its two choices into the reader's codes.
 * AskPhotoCdOptions reads the stored choices and, unless "PcdSelect" says not to ask, hands them
 * to a CSelPcd through m_size and m_colour. ShowChoices then checks the radios and disables sizes
 * the reader cannot give, and after OK accept copies the checked ids back. The size is then
 * lowered to a readable one and mapped by PhotoCdCodesOfChoices.
 */
#include "pictures/SelPcd.h"

#include "platform/core/Profile.h"
#include "platform/outside/PhotoCd.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalRun.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CSelPcd::CSelPcd(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("PhotoCDの読み込み"));
    auto* column = new QVBoxLayout(this);
    // Each group's button ids are the choice indexes 0 to n-1, so checkedId and button(choice)
    // speak in choices, while the control ids come from the given table.
    const auto group = [&](const QString& title, const QStringList& texts, const int* ids, QButtonGroup*& buttons) {
        auto* box = new QGroupBox(title, this);
        auto* layout = new QVBoxLayout(box);
        buttons = new QButtonGroup(this);
        for (int i = 0; i < texts.size(); ++i) {
            auto* radio = control_id::Set(new QRadioButton(texts[i], box), ids[i]);
            buttons->addButton(radio, i);
            layout->addWidget(radio);
        }
        column->addWidget(box);
    };
    group(QStringLiteral("サイズ"), {QStringLiteral(" 128 x 192"), QStringLiteral(" 256 x 384"), QStringLiteral(" 512 x 768"),
                                  QStringLiteral("1024 x 1536")},
          kSizeIds, m_sizes);
    group(QStringLiteral("色"), {QStringLiteral("256色"), QStringLiteral("ﾌﾙｶﾗｰ"), QStringLiteral("ｸﾞﾚｰｽｹｰﾙ")}, kColourIds,
          m_colours);
    auto* buttons = new QHBoxLayout;
    auto* ok = control_id::Set(new QPushButton(QStringLiteral("OK(&O)"), this), 1);
    auto* cancel = control_id::Set(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ(&C)"), this), 2);
    auto* help = control_id::Set(new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this), kHelp);
    help->setEnabled(false); // no help file is installed
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    column->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CSelPcd::accept);
    connect(cancel, &QPushButton::clicked, this, &CSelPcd::reject);
}

void CSelPcd::ShowChoices()
{
    for (int32_t size = 0; size < 4; ++size)
        m_sizes->button(size)->setEnabled(PhotoCdSizeReadable(size));
    // Choices outside 0-3 stay as they are, find no radio below, and leave their group with
    // nothing checked.
    const int32_t size = m_size >= 0 && m_size <= 3 ? ReadablePhotoCdSize(m_size) : m_size;
    for (auto [group, choice] : {std::pair{m_sizes, size}, std::pair{m_colours, m_colour}})
        if (QAbstractButton* button = group->button(choice))
            button->setChecked(true);
}

int CSelPcd::exec()
{
    ShowChoices();
    return QDialog::exec();
}

void CSelPcd::accept()
{
    // checkedId gives -1 when no radio of the group is checked, which PhotoCdCodesOfChoices later
    // turns into resolution 2 or colour code 13.
    m_size = m_sizes->checkedId();
    m_colour = m_colours->checkedId();
    QDialog::accept();
}

void PhotoCdCodesOfChoices(int32_t size, int32_t colour, int32_t& resolution, int32_t& colourCode)
{
    // Each choice maps on its own: a bad colour leaves the size's code alone.
    static constexpr int32_t kColourCodes[3] = {13, 11, 10};
    // For example, size 2 and colour 1 give resolution 3 and colour code 11.
    resolution = size >= 0 && size <= 3 ? size + 1 : 2;
    colourCode = colour >= 0 && colour <= 2 ? kColourCodes[colour] : 13;
}

bool PhotoCdSizeReadable(int32_t size) { return photo_cd::BaseImageOf(size + 1) != nullptr; }

int32_t ReadablePhotoCdSize(int32_t size)
{
    // Stops at 0 even when size 0 cannot be read; e.g. 3 with only sizes 0 and 1 readable gives 1.
    while (size > 0 && !PhotoCdSizeReadable(size))
        --size;
    return size;
}

PhotoCdSettings PhotoCdSettings::Read(const Profile& profile)
{
    PhotoCdSettings settings;
    // Each key falls back to the field's own initial value when it is absent.
    settings.select = profile.GetInt("Config", "PcdSelect", settings.select);
    settings.imageSize = profile.GetInt("Config", "PcdImageSize", settings.imageSize);
    settings.colour = profile.GetInt("Config", "PcdColor", settings.colour);
    return settings;
}

int32_t AskPhotoCdOptions(const Profile& profile, QWidget* parent, int32_t& resolution, int32_t& colour)
{
    const PhotoCdSettings settings = PhotoCdSettings::Read(profile);
    int32_t size = settings.imageSize;
    int32_t colourChoice = settings.colour;
    // Only select 0 asks; any other value uses the stored choices as they are.
    if (settings.select == 0) {
        CSelPcd dialog(parent);
        dialog.m_size = size;
        dialog.m_colour = colourChoice;
        dialog.ShowChoices();
        if (modal_dialog::Run(dialog) != QDialog::Accepted)
            return 0;
        size = dialog.m_size;
        colourChoice = dialog.m_colour;
    }
    // A stored size the reader cannot give would refuse every picture.
    if (size >= 0 && size <= 3)
        size = ReadablePhotoCdSize(size);
    PhotoCdCodesOfChoices(size, colourChoice, resolution, colour);
    return 1;
}
