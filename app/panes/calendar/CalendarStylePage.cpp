/*
 * Builds the "文字" page of the calendar sheet: three font groups, each a face combo with bold,
 * underline and italic checks, four text colour buttons, and a rule colour and a fill colour with
 * its check. Every control writes straight into the record the sheet owns through m_sheet.Record()
 * and then calls OnPageChanged(0, 0) so the sheet reacts. Refresh goes the other way, copying the
 * record into the controls while m_refreshing is set, so the face handler ignores what it sees
 * meanwhile. The constructor ends with Refresh, so the page opens showing the record.
 */
#include "app/panes/calendar/CalendarStylePage.h"

#include "app/panes/calendar/CalendarSheet.h"
#include "app/ui/controls/ColorButton.h"
#include "app/ui/controls/ColorTextButton.h"
#include "app/ui/controls/FontComboBox.h"
#include "app/ui/controls/PaletteDialog.h"
#include "codes/CalendarSettings.h"
#include "platform/gdi/FontFaces.h"
#include "platform/ui/ControlId.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScopedValueRollback>

namespace {
// Minimum width, in pixels, of each face combo's dropped list.
constexpr int kDroppedWidth = 240;
} // namespace

CCalendarStyle::CCalendarStyle(CCalendarSheet& sheet) : m_sheet(sheet)
{
    setWindowTitle(QStringLiteral("文字"));
    auto* layout = new QVBoxLayout(this);
    const char* titles[3] = {"年月表示", "曜日表示", "日付表示"};
    // Each row holds the face, bold, underline and italic control ids of one group, and the row's
    // index g is the group index that MakeGroup later passes to Record().Group.
    const int32_t ids[3][4] = {{kHeaderFace, kHeaderBold, kHeaderUnderline, kHeaderItalic},
                               {kWeekdayFace, kWeekdayBold, kWeekdayUnderline, kWeekdayItalic},
                               {kDateFace, kDateBold, kDateUnderline, kDateItalic}};
    QGroupBox* boxes[3];
    for (int32_t g = 0; g < 3; ++g) {
        boxes[g] = new QGroupBox(QString::fromUtf8(titles[g]), this);
        m_groups[g] = MakeGroup(g, ids[g][0], ids[g][1], ids[g][2], ids[g][3]);
        auto* grid = new QGridLayout(boxes[g]);
        grid->addWidget(m_groups[g].face, 0, 0, 1, 4);
        grid->addWidget(m_groups[g].bold, 1, 0);
        grid->addWidget(m_groups[g].underline, 1, 1);
        grid->addWidget(m_groups[g].italic, 1, 2);
        layout->addWidget(boxes[g]);
    }
    // Index 0 sits in the header box beside the italic check, and indexes 1 to 3 share a row under
    // the date box's checks. The holiday button edits sundayColor. Refresh fills m_textColours
    // from an array in this same order, so the two must change together.
    m_textColours[0] = MakeTextColour("年月", kHeaderColour, &CALENDAR_SETTINGS::headerColor);
    m_textColours[1] = MakeTextColour("平日", kOrdinaryColour, &CALENDAR_SETTINGS::ordinaryColor);
    m_textColours[2] = MakeTextColour("土曜", kSaturdayColour, &CALENDAR_SETTINGS::saturdayColor);
    m_textColours[3] = MakeTextColour("休日", kHolidayColour, &CALENDAR_SETTINGS::sundayColor);
    static_cast<QGridLayout*>(boxes[0]->layout())->addWidget(m_textColours[0], 1, 3);
    auto* dateColours = new QHBoxLayout;
    for (int i = 1; i < 4; ++i)
        dateColours->addWidget(m_textColours[i]);
    static_cast<QGridLayout*>(boxes[2]->layout())->addLayout(dateColours, 2, 0, 1, 4);

    auto* rules = new QGroupBox(QStringLiteral("下線／枠"), this);
    auto* rulesGrid = new QGridLayout(rules);
    m_rule = MakeColour(kRuleColour, &CALENDAR_SETTINGS::ruleColor);
    m_fill = MakeColour(kFillColour, &CALENDAR_SETTINGS::fillColor);
    m_fillCheck = control_id::Set(new QCheckBox(QStringLiteral("枠の内側を塗りつぶす"), this), kFillCheck);
    rulesGrid->addWidget(new QLabel(QStringLiteral("線の色"), this), 0, 0);
    rulesGrid->addWidget(m_rule, 0, 1);
    rulesGrid->addWidget(m_fillCheck, 1, 0, 1, 2);
    rulesGrid->addWidget(new QLabel(QStringLiteral("塗り色"), this), 2, 0);
    rulesGrid->addWidget(m_fill, 2, 1);
    layout->addWidget(rules);
    layout->addStretch(1);
    // clicked comes only from the user and not from setChecked in Refresh, so refreshing never
    // writes the record; the fill colour button can be used only while filling is on.
    connect(m_fillCheck, &QCheckBox::clicked, this, [this](bool checked) {
        m_sheet.Record().fillRows = checked ? 1 : 0;
        m_fill->setEnabled(checked);
        m_sheet.OnPageChanged(0, 0);
    });
    Refresh();
}

CCalendarStyle::Group CCalendarStyle::MakeGroup(int32_t group, int32_t faceId, int32_t boldId, int32_t underlineId,
                                                int32_t italicId)
{
    Group g;
    g.face = control_id::Set(new CFontComboBox(this), faceId);
    g.face->view()->setMinimumWidth(kDroppedWidth);
    g.face->EnumerateFonts();
    g.face->FillFonts(0);
    // An index with no face name, or with an empty one, leaves the record unchanged; the face is
    // copied bounded by the size of the field.
    connect(g.face, &QComboBox::activated, this, [this, group, box = g.face](int index) {
        const std::optional<std::string> face = box->GetFaceName(index);
        if (m_refreshing || !face || face->empty())
            return;
        CALENDAR_FONT_GROUP& fields = m_sheet.Record().Group(group);
        CopyFaceField(fields.face, sizeof(fields.face), *face);
        m_sheet.OnPageChanged(0, 0);
    });
    // Builds one check box bound through a member pointer to an int field of the group; a click
    // stores 1 or 0 there.
    const auto check = [this, group](const char* text, int32_t id, int32_t CALENDAR_FONT_GROUP::*field) {
        auto* box = control_id::Set(new QCheckBox(QString::fromUtf8(text), this), id);
        connect(box, &QCheckBox::clicked, this, [this, group, field](bool checked) {
            m_sheet.Record().Group(group).*field = checked ? 1 : 0;
            m_sheet.OnPageChanged(0, 0);
        });
        return box;
    };
    g.bold = check("強調", boldId, &CALENDAR_FONT_GROUP::bold);
    g.underline = check("下線", underlineId, &CALENDAR_FONT_GROUP::underline);
    g.italic = check("斜体", italicId, &CALENDAR_FONT_GROUP::italic);
    return g;
}

CColorTextButton* CCalendarStyle::MakeTextColour(const char* caption, int32_t id, COLORREF CALENDAR_SETTINGS::*field)
{
    auto* button = control_id::Set(new CColorTextButton(QString::fromUtf8(caption), this), id);
    connect(button, &QPushButton::clicked, this, [this, button, field] {
        // The palette opens on the record's colour; any DoModal result other than 1 drops the
        // choice and leaves the record and the button as they were.
        CPaletteDialog palette(button, this);
        palette.m_colour = m_sheet.Record().*field;
        if (palette.DoModal() != 1)
            return;
        m_sheet.Record().*field = palette.m_colour;
        button->m_colour = palette.m_colour;
        button->update();
        m_sheet.OnPageChanged(0, 0);
    });
    return button;
}

CColorButton* CCalendarStyle::MakeColour(int32_t id, COLORREF CALENDAR_SETTINGS::*field)
{
    auto* button = control_id::Set(new CColorButton(this), id);
    connect(button, &QPushButton::clicked, this, [this, button, field] {
        // The record's colour goes into the button first so the palette opens on it; when
        // ChooseFromPalette returns false the record is not written.
        button->m_colour = m_sheet.Record().*field;
        if (!button->ChooseFromPalette())
            return;
        m_sheet.Record().*field = button->m_colour;
        m_sheet.OnPageChanged(0, 0);
    });
    return button;
}

void CCalendarStyle::Refresh()
{
    // The rollback restores m_refreshing on every exit from Refresh.
    const QScopedValueRollback<bool> guard(m_refreshing, true);
    const CALENDAR_SETTINGS& s = m_sheet.Record();
    for (int32_t g = 0; g < 3; ++g) {
        const CALENDAR_FONT_GROUP& fields = s.Group(g);
        // ShowFace gives the combo index of the record's face, and setCurrentIndex selects it
        // without raising activated.
        m_groups[g].face->setCurrentIndex(m_groups[g].face->ShowFace(FaceField(fields.face, sizeof(fields.face))));
        m_groups[g].bold->setChecked(fields.bold != 0);
        // Only the low byte of underline and italic decides the check, while bold counts as set
        // for any non-zero value.
        m_groups[g].underline->setChecked((fields.underline & 0xFF) != 0);
        m_groups[g].italic->setChecked((fields.italic & 0xFF) != 0);
    }
    // Same order as m_textColours: header, ordinary, Saturday, then sundayColor for the holiday
    // button.
    const COLORREF colours[4] = {s.headerColor, s.ordinaryColor, s.saturdayColor, s.sundayColor};
    for (int i = 0; i < 4; ++i) {
        m_textColours[i]->m_colour = colours[i];
        m_textColours[i]->update();
    }
    m_rule->m_colour = s.ruleColor;
    m_rule->update();
    m_fill->m_colour = s.fillColor;
    m_fill->update();
    m_fillCheck->setChecked(s.fillRows != 0);
    m_fill->setEnabled(s.fillRows != 0);
}
