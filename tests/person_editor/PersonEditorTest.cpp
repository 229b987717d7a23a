// The person-data editor driven as a user would: persons typed into the
// form with a picture each, sorted, found, and the editor closed with OK;
// the card-data file on disk is then read back by the store.
#include "app/WidgetShell.h"
#include "app/dialogs/ListConfigDialog.h"
#include "app/dialogs/ProfSortDialog.h"
#include "app/dialogs/ProfileDataDialog.h"
#include "app/dialogs/TextFind.h"
#include "app/dialogs/ViewFileDialog.h"
#include "app/startup/ProfileStorePersonData.h"
#include "app/ui/controls/ImageButton.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRun.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct PersonInput {
    QString name, kana, reading, address, phone, picture;
};

QLineEdit* Box(QWidget& dialog, int32_t id) { return control_id::Find<QLineEdit>(&dialog, id); }

void Click(QWidget& dialog, int32_t id)
{
    auto* button = control_id::Find<QAbstractButton>(&dialog, id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Enters text into a box through the input method, as Japanese arrives: the
// composition shows kana (the reading) while typed, then the converted text
// is committed. The box is left with Enter, as a user finishes a field.
void Type(QWidget& dialog, int32_t id, const QString& text, const QString& kana = {})
{
    QLineEdit* box = Box(dialog, id);
    ASSERT_NE(box, nullptr) << id;
    box->setFocus();
    if (!kana.isEmpty()) {
        QInputMethodEvent composing(kana, {});
        QCoreApplication::sendEvent(box, &composing);
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
    QTest::keyClick(box, Qt::Key_Return);
}

// A small picture file of the format given, whatever its name says.
std::filesystem::path Picture(const std::filesystem::path& folder, const char* name, const char* format, QColor colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const auto path = folder / name;
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format)) << name;
    return path;
}

QString Cell(QTableView& list, int row, int column)
{
    return list.model()->index(row, column).data().toString();
}

QString Title(QTableView& list, int column)
{
    return list.model()->headerData(column, Qt::Horizontal).toString();
}

} // namespace

TEST(PersonEditorScenario, AddSortFindAndSave)
{
    const auto folder = test_support::FreshFolder("person-editor");
    const auto pictures = test_support::FreshFolder("person-editor-pictures");
    const std::vector<PersonInput> persons{
        {"渡辺花子", "わたなべはなこ", "ワタナベハナコ", "大阪府大阪市北区1-1", "06-1111-2222",
         QString::fromStdString(Picture(pictures, "hanako.jpeg", "JPEG", Qt::red).string())},
        {"山田太郎", "やまだたろう", "ヤマダタロウ", "東京都千代田区2-2", "03-3333-4444",
         QString::fromStdString(Picture(pictures, "taro.png", "PNG", Qt::darkGreen).string())},
        {"加藤一郎", "かとういちろう", "カトウイチロウ", "愛知県名古屋市3-3", "052-555-6666",
         QString::fromStdString(Picture(pictures, "ichiro.tiff", "TIFF", Qt::blue).string())},
    };

    ProfileStorePersonData data;
    data.SetUserDataFolder(folder);
    WidgetShell shell({});
    QString pictureToChoose;
    bool sawEditor = false;
    modal_dialog::ScopedAnswerer answer([&](QDialog& dialog) -> int32_t {
        if (auto* chooser = dynamic_cast<CViewFileDialog*>(&dialog)) {
            chooser->selectFile(pictureToChoose);
            return QDialog::Accepted;
        }
        if (dynamic_cast<CProfSortDialog*>(&dialog)) {
            control_id::Find<QComboBox>(&dialog, CProfSortDialog::kKeyIds[0])->setCurrentIndex(2); // フリガナ
            return 1;
        }
        if (dynamic_cast<CTextFind*>(&dialog)) {
            control_id::Find<QComboBox>(&dialog, CTextFind::kText)->setEditText(QStringLiteral("ヤマダ"));
            QTest::mouseClick(control_id::Find<QPushButton>(&dialog, CTextFind::kDown), Qt::LeftButton);
            return 2;
        }
        auto* editor = dynamic_cast<CProfileDataDialog*>(&dialog);
        if (!editor)
            return 2;
        sawEditor = true;
        editor->resize(900, 760);
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor, test_support::kHangGuardMs));
        for (const PersonInput& person : persons) {
            // 追加 finishes the person shown and starts a new one.
            if (editor->Logic().CurrentRow() >= 0)
                Click(*editor, CProfileDataDialog::kAdd);
            // The reading follows the name's composition (automatic furigana).
            Type(*editor, CProfileDataDialog::kName, person.name, person.kana);
            EXPECT_EQ(Box(*editor, CProfileDataDialog::kReading)->text(), person.reading);
            Type(*editor, CProfileDataDialog::kAddress1, person.address);
            Type(*editor, CProfileDataDialog::kTel, person.phone);
            pictureToChoose = person.picture;
            Click(*editor, CProfileDataDialog::kImage1);
            // The picture is read by its content and shown by the button.
            EXPECT_NE(control_id::Find<CImageButton>(editor, CProfileDataDialog::kImage1)->m_picture, nullptr)
                << person.picture.toStdString();
        }
        auto* list = control_id::Find<QTableView>(editor, CProfileDataDialog::kList);
        EXPECT_EQ(list->model()->rowCount(), 3);
        // Commit the last person's picture by leaving the form for the list.
        Click(*editor, CProfileDataDialog::kAdd);
        EXPECT_EQ(Cell(*list, 2, 0), QStringLiteral("加藤一郎"));
        EXPECT_EQ(Cell(*list, 2, 2), QStringLiteral("愛知県名古屋市3-3"));
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::qWait(20);
        editor->grab().save(QString::fromStdString((test_support::OutputFolder() / "person-editor.png").string()));

        // Sort by reading: カトウ, ヤマダ, ワタナベ.
        Click(*editor, CProfileDataDialog::kSort);
        EXPECT_EQ(Cell(*list, 0, 0), QStringLiteral("加藤一郎"));
        EXPECT_EQ(Cell(*list, 1, 0), QStringLiteral("山田太郎"));
        EXPECT_EQ(Cell(*list, 2, 0), QStringLiteral("渡辺花子"));
        // Find ヤマダ downwards from no current row.
        Click(*editor, CProfileDataDialog::kFind);
        EXPECT_EQ(editor->Logic().CurrentRow(), 1);
        EXPECT_EQ(list->currentIndex().row(), 1);
        EXPECT_EQ(Box(*editor, CProfileDataDialog::kName)->text(), QStringLiteral("山田太郎"));

        // The company group shows the company rows and hides the SNS id.
        Click(*editor, CProfileDataDialog::kCompany);
        EXPECT_TRUE(Box(*editor, CProfileDataDialog::kCompany1)->isVisible());
        EXPECT_FALSE(Box(*editor, CProfileDataDialog::kSnsId)->isVisible());
        editor->grab().save(
            QString::fromStdString((test_support::OutputFolder() / "person-editor-company.png").string()));
        Click(*editor, CProfileDataDialog::kPersonal);

        // Enter in a box does not close the dialog.
        QTest::keyClick(Box(*editor, CProfileDataDialog::kAddress2), Qt::Key_Return);
        EXPECT_TRUE(editor->isVisible());
        Click(*editor, CProfileDataDialog::kOk);
        return editor->result();
    });

    ASSERT_EQ(shell.RunPersonEditor(data, 0), 1);
    ASSERT_TRUE(sawEditor);
    // What the application does after OK: the card-data file is saved.
    ASSERT_EQ(data.Save(std::nullopt), 1);

    CProfileStore read;
    ASSERT_EQ(read.Load(CProfileStore::DefaultPath(folder)), CProfileStore::LoadResult::loaded);
    ASSERT_EQ(read.GetCount(), 3);
    const int order[3] = {2, 1, 0}; // by reading
    for (int n = 0; n < 3; ++n) {
        const PersonInput& person = persons[std::size_t(order[n])];
        const PROFILE_RECORD& record = *read.GetRecord(n);
        EXPECT_EQ(cp932::ToQString(record.Name(0, 0)), person.name);
        EXPECT_EQ(cp932::ToQString(record.Name(0, 1)), person.reading);
        EXPECT_EQ(cp932::ToQString(record.Field(kGroupPersonal, 0, 1)), person.address);
        EXPECT_EQ(cp932::ToQString(record.Field(kGroupPersonal, 0, 3)), "TEL." + person.phone);
        EXPECT_EQ(cp932::ToQString(record.Image(0)), person.picture);
    }
}

TEST(PersonEditorScenario, CancelAsksOnlyAfterChanges)
{
    ProfileStorePersonData data;
    data.Store().AddRecord(std::make_unique<PROFILE_RECORD>());
    data.Store().GetRecord(0)->SetName(0, 0, Sjis("佐藤"));
    WidgetShell shell({});
    int32_t asked = 0;
    // The first question is answered No, the next Yes.
    message_box::ScopedAnswerer messages(
        [&](const message_box::Request&) { return ++asked == 1 ? message_box::idNo : message_box::idYes; });
    modal_dialog::ScopedAnswerer answer([&](QDialog& dialog) -> int32_t {
        auto& editor = dynamic_cast<CProfileDataDialog&>(dialog);
        editor.show();
        editor.SelectRow(0);
        // The default person alone does not make Cancel ask.
        Click(editor, CProfileDataDialog::kDefault);
        Click(editor, CProfileDataDialog::kCancel);
        EXPECT_EQ(asked, 0);
        editor.show();
        Type(editor, CProfileDataDialog::kAddress1, QStringLiteral("京都府"));
        Click(editor, CProfileDataDialog::kCancel);
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(editor.isVisible());
        Click(editor, CProfileDataDialog::kCancel);
        EXPECT_EQ(asked, 2);
        EXPECT_FALSE(editor.isVisible());
        return editor.result();
    });
    EXPECT_EQ(shell.RunPersonEditor(data, 0), 0);
    EXPECT_EQ(data.Store().FindCurrent(), -1);
}

TEST(PersonEditorScenario, ColumnsChosenDraggedAndKept)
{
    Profile& profile = Profile::User();
    for (const char* key : {"ItemList", "ItemWidth", "ItemOrder"})
        profile.Remove("Config", key);
    ProfileStorePersonData data;
    data.Store().AddRecord(std::make_unique<PROFILE_RECORD>());
    data.Store().GetRecord(0)->SetName(0, 0, Sjis("佐藤"));
    data.Store().GetRecord(0)->SetName(0, 1, Sjis("サトウ"));
    WidgetShell shell({});
    int32_t run = 0;
    modal_dialog::ScopedAnswerer answer([&](QDialog& dialog) -> int32_t {
        if (dynamic_cast<CListConfigDialog*>(&dialog)) {
            // "フリガナ" is the first available field; add it at the end.
            auto* available = control_id::Find<QListWidget>(&dialog, CListConfigDialog::kAvailable);
            EXPECT_EQ(available->item(0)->text(), QStringLiteral("フリガナ"));
            available->setCurrentRow(0);
            QTest::mouseClick(control_id::Find<QPushButton>(&dialog, CListConfigDialog::kAdd), Qt::LeftButton);
            return 1;
        }
        auto& editor = dynamic_cast<CProfileDataDialog&>(dialog);
        editor.show();
        auto* list = control_id::Find<QTableView>(&editor, CProfileDataDialog::kList);
        QHeaderView* header = list->horizontalHeader();
        if (++run == 1) {
            EXPECT_EQ(list->model()->columnCount(), 7);
            EXPECT_EQ(header->sectionSize(0), 75);
            list->setColumnWidth(0, 120);
            Click(editor, CProfileDataDialog::kColumns);
            EXPECT_EQ(list->model()->columnCount(), 8);
            EXPECT_EQ(Title(*list, 7), QStringLiteral("フリガナ"));
            EXPECT_EQ(Cell(*list, 0, 7), QStringLiteral("サトウ"));
            EXPECT_EQ(header->sectionSize(0), 120);
            EXPECT_EQ(header->sectionSize(7), 75);
            // The user drags the reading column to the front.
            header->moveSection(7, 0);
            Click(editor, CProfileDataDialog::kOk);
        } else if (run == 2) {
            // The next run shows the same columns in the dragged order.
            EXPECT_EQ(header->logicalIndex(0), 7);
            EXPECT_EQ(Title(*list, header->logicalIndex(0)), QStringLiteral("フリガナ"));
            EXPECT_EQ(header->sectionSize(0), 120);
            // A change cancelled is not written.
            header->moveSection(0, 3);
            Click(editor, CProfileDataDialog::kCancel);
        }
        return editor.result();
    });
    EXPECT_EQ(shell.RunPersonEditor(data, 0), 1);
    EXPECT_EQ(profile.GetString("Config", "ItemList", {}), "0,7,8,9,10,22,30,1");
    EXPECT_EQ(profile.GetString("Config", "ItemWidth", {}), "120,75,75,75,75,75,75,75");
    EXPECT_EQ(profile.GetString("Config", "ItemOrder", {}), "7,0,1,2,3,4,5,6");
    EXPECT_EQ(shell.RunPersonEditor(data, 0), 0);
    EXPECT_EQ(profile.GetString("Config", "ItemOrder", {}), "7,0,1,2,3,4,5,6");
}
