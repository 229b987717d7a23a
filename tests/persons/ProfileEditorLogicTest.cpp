// The person editor's rules without widgets: kana filter, shown list,
// commit, record buttons, sorting, contact labels, finding and the list
// column settings.
#include "framework/bitmap/Dib.h"
#include "framework/metafile/WMF.h"
#include "persons/ContactLabels.h"
#include "persons/ListColumns.h"
#include "persons/PersonFind.h"
#include "persons/PersonPreview.h"
#include "persons/ProfileEditorLogic.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// A person with the name and the reading given in UTF-8.
std::unique_ptr<PROFILE_RECORD> Person(const char* name, const char* reading)
{
    auto record = std::make_unique<PROFILE_RECORD>();
    record->SetName(0, 0, Sjis(name));
    record->SetName(0, 1, Sjis(reading));
    return record;
}

std::vector<std::string> ShownNames(const CProfileEditorLogic& logic)
{
    std::vector<std::string> names;
    for (const PROFILE_RECORD* record : logic.Shown())
        names.push_back(cp932::ToQString(record->Name(0, 0)).toStdString());
    return names;
}

std::vector<std::string> StoreNames(const CProfileStore& store)
{
    std::vector<std::string> names;
    for (int32_t n = 0; n < store.GetCount(); ++n)
        names.push_back(cp932::ToQString(store.GetRecord(n)->Name(0, 0)).toStdString());
    return names;
}

// An editor whose store holds persons (name, reading), all shown.
void Fill(CProfileEditorLogic& logic, std::initializer_list<std::pair<const char*, const char*>> persons)
{
    for (const auto& [name, reading] : persons)
        logic.Store().AddRecord(Person(name, reading));
    logic.BuildShownList();
    logic.UpdateKanaEnables();
}

} // namespace

TEST(KanaFilter, RowAndLetterOfReadings)
{
    struct Case {
        const char* reading;
        int32_t row, letter;
    } cases[] = {
        {"やまだ", 8, 0},   {"ヤマダ", 8, 0},   {"ｻﾄｳ", 3, 0},     {"がっこう", 2, 0}, {"ぽち", 6, 4},
        {"ぁいう", 1, -1},  {"ゅう", 8, -1},    {"っと", 4, -1},   {"をか", 10, 1},    {"わだ", 10, 0},
        {"んご", 12, -1},   {"Smith", 11, -1},  {"ｓｍｉｔｈ", 11, -1}, {"1ban", 12, -1}, {"山田", 12, -1},
        {"", 12, -1},       {"ーあ", 12, -1},
    };
    for (const Case& c : cases) {
        const std::string reading = Sjis(c.reading);
        EXPECT_EQ(KanaRowOf(reading), c.row) << c.reading;
        EXPECT_EQ(KanaLetterOf(reading, c.row), c.letter) << c.reading;
    }
    EXPECT_EQ(cp932::ToQString(KanaLetterText(10, 1)), QStringLiteral("ヲ"));
    EXPECT_TRUE(KanaLetterText(8, 3).empty());
    EXPECT_TRUE(KanaLetterText(11, 0).empty());
}

TEST(KanaFilter, RowsLettersAndEnables)
{
    CProfileEditorLogic logic;
    Fill(logic, {{"佐藤", "さとう"}, {"加藤", "かとう"}, {"斎藤", "さいとう"}, {"Smith", "smith"}, {"ん", "ん"},
                 {"小野", "ぉの"}, {"大野", "おおの"}});
    EXPECT_EQ(logic.Shown().size(), 7u);
    EXPECT_TRUE(logic.RowEnabled(0));
    EXPECT_TRUE(logic.RowEnabled(3));
    EXPECT_FALSE(logic.RowEnabled(4));
    EXPECT_TRUE(logic.RowEnabled(kKanaRowLatin));

    // Choosing a row picks its first enabled letter.
    logic.ChooseRow(3);
    EXPECT_EQ(logic.KanaLetter(), 0);
    EXPECT_EQ(ShownNames(logic), (std::vector<std::string>{"佐藤", "斎藤"}));
    logic.ChooseLetter(1);
    EXPECT_TRUE(logic.Shown().empty());
    // "ン" files under 他; its letter of row ワ is never enabled.
    logic.ChooseRow(10);
    EXPECT_FALSE(logic.LetterEnabled(2));
    logic.ChooseRow(kKanaRowOther);
    EXPECT_EQ(ShownNames(logic), std::vector<std::string>{"ん"});
    logic.ChooseRow(kKanaRowLatin);
    EXPECT_EQ(logic.KanaLetter(), -1);
    EXPECT_EQ(ShownNames(logic), std::vector<std::string>{"Smith"});
    // A small kana of row ア shows only while no letter of the row is enabled.
    logic.ChooseRow(1);
    EXPECT_EQ(logic.KanaLetter(), 4);
    EXPECT_EQ(ShownNames(logic), std::vector<std::string>{"大野"});
}

TEST(EditorCommit, AppendReplaceAndEmptyForm)
{
    CProfileEditorLogic logic;
    logic.BuildShownList();
    EXPECT_FALSE(logic.ButtonStates().add);
    // Typing a name into the empty form of an empty list appends a person.
    logic.SetFormField(0, Sjis("山田太郎"), kGroupNames, 0);
    EXPECT_TRUE(logic.Modified());
    EXPECT_TRUE(logic.CommitAndRefresh().changed);
    EXPECT_EQ(logic.Store().GetCount(), 1);
    EXPECT_EQ(logic.CurrentRow(), 0);
    EXPECT_TRUE(logic.ButtonStates().add);
    EXPECT_TRUE(logic.RowEnabled(0));
    // Leaving the box again without a change commits nothing.
    EXPECT_FALSE(logic.CommitAndRefresh().changed);
    // A field written in a contact position goes to that group's slot.
    logic.SetFormField(3, Sjis("TEL:03-1234-5678"), kGroupCompany, 0);
    EXPECT_TRUE(logic.Commit(false));
    EXPECT_EQ(logic.Store().GetRecord(0)->Field(kGroupCompany, 0, 8), Sjis("TEL:03-1234-5678"));
    // A form emptied by the user stores an empty person, which stays listed.
    CProfileStore::ClearRecord(logic.Form());
    EXPECT_TRUE(logic.Commit(true));
    EXPECT_EQ(logic.Store().GetCount(), 1);
    EXPECT_TRUE(CProfileStore::IsRecordEmpty(*logic.Store().GetRecord(0)));
    EXPECT_EQ(logic.Shown().size(), 1u);
    // Both empty: nothing happens.
    EXPECT_FALSE(logic.Commit(true));
    // 追加 starts a new person: without a current row an empty form appends nothing.
    logic.Add();
    EXPECT_EQ(logic.CurrentRow(), -1);
    EXPECT_FALSE(logic.Commit(true));
}

TEST(EditorCommit, FilterFollowsTheReading)
{
    CProfileEditorLogic logic;
    Fill(logic, {{"加藤", "かとう"}, {"木村", "きむら"}, {"佐藤", "さとう"}});
    logic.ChooseRow(2);
    logic.ShowRecord(0);
    ASSERT_EQ(cp932::ToQString(logic.Form().Name(0, 0)), QStringLiteral("加藤"));
    logic.SetFormField(1, Sjis("さかい"), kGroupNames, 0);
    const auto refresh = logic.CommitAndRefresh();
    EXPECT_TRUE(refresh.changed);
    EXPECT_TRUE(refresh.filterSwitched);
    EXPECT_EQ(logic.KanaRow(), 3);
    EXPECT_EQ(logic.KanaLetter(), 0);
    EXPECT_EQ(ShownNames(logic), (std::vector<std::string>{"加藤", "佐藤"}));
    EXPECT_EQ(logic.CurrentRow(), 0);
    // The default person does not mark the editor modified.
    CProfileEditorLogic fresh;
    Fill(fresh, {{"加藤", "かとう"}});
    fresh.ShowRecord(0);
    EXPECT_TRUE(fresh.SetDefault());
    EXPECT_FALSE(fresh.Modified());
    EXPECT_EQ(fresh.Store().FindCurrent(), 0);
    // A later commit of the form keeps the default mark of the stored person.
    fresh.SetFormField(0, Sjis("加藤一郎"), kGroupNames, 0);
    fresh.Commit(false);
    EXPECT_EQ(fresh.Store().FindCurrent(), 0);
}

TEST(EditorButtons, DeleteMoveAndStates)
{
    CProfileEditorLogic logic;
    Fill(logic, {{"佐藤", "さとう"}, {"加藤", "かとう"}, {"斎藤", "さいとう"}, {"須藤", "すどう"}});
    logic.ChooseRow(3);
    logic.ChooseLetter(-1);
    // Row サ with letter -1 shows nothing; take row サ, letter サ.
    logic.ChooseRow(3);
    ASSERT_EQ(ShownNames(logic), (std::vector<std::string>{"佐藤", "斎藤"}));
    EXPECT_TRUE(logic.ButtonStates().sort);
    EXPECT_FALSE(logic.ButtonStates().remove);
    logic.ShowRecord(1);
    EXPECT_FALSE(logic.MoveDown());
    // Moving up goes before the previous shown person in the whole list.
    EXPECT_TRUE(logic.MoveUp());
    EXPECT_EQ(StoreNames(logic.Store()), (std::vector<std::string>{"斎藤", "佐藤", "加藤", "須藤"}));
    EXPECT_EQ(logic.CurrentRow(), 0);
    EXPECT_FALSE(logic.MoveUp());
    EXPECT_TRUE(logic.MoveDown());
    EXPECT_EQ(StoreNames(logic.Store()), (std::vector<std::string>{"佐藤", "斎藤", "加藤", "須藤"}));
    // Deleting the last shown row makes the row before it current.
    ASSERT_EQ(logic.CurrentRow(), 1);
    EXPECT_TRUE(logic.Delete());
    EXPECT_EQ(logic.CurrentRow(), 0);
    EXPECT_EQ(cp932::ToQString(logic.Form().Name(0, 0)), QStringLiteral("佐藤"));
    EXPECT_FALSE(logic.ButtonStates().up);
    // Deleting the only shown person returns the filter to 全部.
    EXPECT_TRUE(logic.Delete());
    EXPECT_EQ(logic.KanaRow(), kKanaRowAll);
    EXPECT_EQ(logic.KanaLetter(), -1);
    EXPECT_EQ(ShownNames(logic), (std::vector<std::string>{"加藤", "須藤"}));
    EXPECT_EQ(logic.CurrentRow(), -1);
    EXPECT_FALSE(logic.Delete());
    // No default person when the opener forbids it.
    logic.SetNoDefault(1);
    logic.ShowRecord(0);
    EXPECT_FALSE(logic.ButtonStates().setDefault);
}

TEST(EditorSort, KeysCaseLabelsAndHiddenPersons)
{
    const auto keyName = 1, keyReading = 2, keyTel = 8 + 3; // 名前, フリガナ, 個人TEL
    CProfileEditorLogic logic;
    Fill(logic, {{"b", "さとう"}, {"a", "かとう"}, {"B", "さいとう"}, {"c", "すずき"}, {"A", "あおき"}});
    // By reading: kana order.
    EXPECT_TRUE(logic.Sort({SortKey{keyReading, 0}, {}, {}}, 1));
    EXPECT_EQ(StoreNames(logic.Store()), (std::vector<std::string>{"A", "a", "B", "b", "c"}));
    EXPECT_EQ(logic.CurrentRow(), -1);
    // Without case, equal values keep their order; descending.
    EXPECT_TRUE(logic.Sort({SortKey{keyName, 1}, {}, {}}, 0));
    EXPECT_EQ(StoreNames(logic.Store()), (std::vector<std::string>{"c", "B", "b", "A", "a"}));
    // A sort that moves nothing leaves the current row.
    logic.ShowRecord(2);
    EXPECT_FALSE(logic.Sort({SortKey{keyName, 1}, {}, {}}, 0));
    EXPECT_EQ(logic.CurrentRow(), 2);
    // Key 2 decides within key 1 ties.
    EXPECT_TRUE(logic.Sort({SortKey{keyName, 0}, SortKey{keyReading, 1}, {}}, 0));
    EXPECT_EQ(StoreNames(logic.Store()), (std::vector<std::string>{"a", "A", "b", "B", "c"}));

    // With a filter on サ only the shown persons move among their places.
    logic.ChooseRow(3);
    ASSERT_EQ(ShownNames(logic), (std::vector<std::string>{"b", "B"}));
    EXPECT_TRUE(logic.Sort({SortKey{keyReading, 0}, {}, {}}, 1));
    EXPECT_EQ(StoreNames(logic.Store()), (std::vector<std::string>{"a", "A", "B", "b", "c"}));

    // Telephone values sort without their label, fax values with it.
    PROFILE_RECORD tel1, tel2;
    tel1.SetField(0, 0, 3, Sjis("TEL:03-9"));
    tel2.SetField(0, 0, 3, Sjis("電話:03-1"));
    EXPECT_EQ(SortKeyValue(keyTel, tel1), "03-9");
    EXPECT_EQ(SortKeyValue(keyTel, tel2), "03-1");
    tel1.SetField(0, 0, 5, Sjis("FAX:03-2"));
    EXPECT_EQ(SortKeyValue(8 + 5, tel1), Sjis("FAX:03-2"));
}

TEST(ContactLabelsTest, ComposeSplitNormalize)
{
    int32_t selection = -1;
    EXPECT_EQ(SplitLabel(0, 0, Sjis("TEL:03-1"), selection), "03-1");
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(ComposeLabel(0, 0, selection, "03-1"), "TEL:03-1");
    EXPECT_EQ(SplitLabel(0, 0, Sjis("Tel/Fax:03-1"), selection), "03-1");
    EXPECT_EQ(selection, 17);
    EXPECT_EQ(SplitLabel(0, 0, "0312", selection), "0312");
    EXPECT_EQ(selection, 36); // （なし）
    EXPECT_EQ(ComposeLabel(0, 0, selection, "0312"), "0312");
    EXPECT_EQ(ComposeLabel(0, 0, 1, ""), "");
    selection = 4;
    EXPECT_EQ(SplitLabel(0, 0, "", selection), "");
    EXPECT_EQ(selection, 4);

    PROFILE_RECORD record;
    record.SetField(0, 0, 3, "03-1");
    record.SetField(0, 1, 4, "090");
    record.SetField(1, 0, 8, Sjis("電話:03"));
    record.SetField(1, 1, 12, "example.jp");
    NormalizeLabels(record);
    EXPECT_EQ(record.Field(0, 0, 3), "TEL.03-1");
    EXPECT_EQ(record.Field(0, 1, 4), "Handy.090");
    EXPECT_EQ(record.Field(1, 0, 8), Sjis("電話:03"));
    EXPECT_EQ(record.Field(1, 1, 12), "URL:example.jp");
    EXPECT_TRUE(record.Field(0, 0, 5).empty());
}

TEST(PersonFindTest, DirectionStartAndEnds)
{
    CProfileStore store;
    for (const char* name : {"abc", "ABC", "ＡＢＣ", "ａｂｃ", "xyz"})
        store.AddRecord(Person(name, ""));
    PersonFindQuery query{"abc", 0, 1};
    // Downwards without a current row starts at row 0; upwards at the last.
    EXPECT_EQ(FindPerson(store, nullptr, -1, query, false).row, 0);
    EXPECT_EQ(FindPerson(store, nullptr, -1, query, true).row, 0);
    EXPECT_EQ(FindPerson(store, nullptr, 0, query, false).outcome, PersonFindResult::noData);
    // Nothing above the first row or below the last one.
    EXPECT_EQ(FindPerson(store, nullptr, 0, query, true).outcome, PersonFindResult::noData);
    EXPECT_EQ(FindPerson(store, nullptr, 4, query, false).outcome, PersonFindResult::noData);
    // Without case abc finds ABC, and ＡＢＣ finds ａｂｃ.
    query.caseSensitive = 0;
    EXPECT_EQ(FindPerson(store, nullptr, 0, query, false).row, 1);
    query.text = Sjis("ＡＢＣ");
    EXPECT_EQ(FindPerson(store, nullptr, 2, query, false).row, 3);
    query.caseSensitive = 1;
    EXPECT_EQ(FindPerson(store, nullptr, 2, query, false).outcome, PersonFindResult::noData);
    query.text.clear();
    EXPECT_EQ(FindPerson(store, nullptr, -1, query, false).outcome, PersonFindResult::emptyText);

    // One field only: a match in the reading is ignored when NAME is chosen;
    // rows are those of the shown list.
    CProfileStore persons;
    auto a = Person("a", "smith");
    auto b = Person("b", "x");
    b->SetName(1, 0, "Smith");
    persons.AddRecord(std::move(a));
    persons.AddRecord(Person("c", "y"));
    persons.AddRecord(std::move(b));
    const std::vector<PROFILE_RECORD*> shown{persons.GetRecord(0), persons.GetRecord(2)};
    PersonFindQuery byName{"mit", 3, 1};
    EXPECT_EQ(FindPerson(persons, &shown, -1, byName, false).row, 1);
    byName.field = 0;
    EXPECT_EQ(FindPerson(persons, &shown, -1, byName, false).row, 0);
}

TEST(PersonFindTest, HistoryInTheProfile)
{
    const auto folder = test_support::FreshFolder("find-history");
    Profile profile(folder / "user.ini", false);
    EXPECT_TRUE(ReadFindHistory(profile).empty());
    std::list<std::string> history;
    for (int i = 1; i <= kFindHistoryMax; ++i)
        history.push_front("t" + std::to_string(i));
    WriteFindHistory(profile, history);
    const auto read = ReadFindHistory(profile);
    EXPECT_EQ(read.size(), 10u);
    EXPECT_EQ(read.front(), "t10");
    EXPECT_EQ(profile.GetString("Config", "Find 10", {}), "t1");
    WriteFindHistory(profile, {"only"});
    EXPECT_EQ(profile.GetString("Config", "Find 2", "x"), "");
    EXPECT_EQ(ReadFindHistory(profile), std::list<std::string>{"only"});
}

TEST(ListColumnsTest, DefaultsDamageAndChoices)
{
    const auto folder = test_support::FreshFolder("list-columns");
    Profile profile(folder / "user.ini", false);
    ListColumnSettings settings = ListColumnSettings::Read(profile);
    EXPECT_EQ(settings.ids, (std::vector<int32_t>{0, 7, 8, 9, 10, 22, 30}));
    EXPECT_EQ(settings.widths, std::vector<int32_t>(7, 75));
    EXPECT_EQ(settings.order, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    std::vector<std::string> titles;
    for (std::size_t p = 0; p < settings.ids.size(); ++p)
        titles.push_back(cp932::ToQString(PersonFieldName(ListablePersonFields()[std::size_t(settings.FieldOfColumn(p))]))
                             .toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"名前", "郵便番号", "住所1", "住所2", "個人TEL", "HOME PAGE", "会社住所1"}));
    EXPECT_EQ(ListablePersonFields().size(), 49u);
    EXPECT_EQ(PersonFieldsInUse().size(), 51u);

    // Damaged values: pieces that are no number read as 0, repeats and
    // ids outside the fields give blank columns, short widths 75.
    EXPECT_EQ(ParseIntList("3,x,,12"), (std::vector<int32_t>{3, 0, 0, 12}));
    EXPECT_TRUE(ParseIntList("").empty());
    profile.WriteString("Config", "ItemList", "1,1,99,-2");
    profile.WriteString("Config", "ItemWidth", "40");
    settings = ListColumnSettings::Read(profile);
    EXPECT_EQ(settings.FieldOfColumn(0), 1);
    EXPECT_EQ(settings.FieldOfColumn(1), -1);
    EXPECT_EQ(settings.FieldOfColumn(2), -1);
    EXPECT_EQ(settings.FieldOfColumn(3), -1);
    EXPECT_EQ(settings.WidthOfColumn(0), 40);
    EXPECT_EQ(settings.WidthOfColumn(3), 75);

    // A dragged order shows in the dialog; OK without change writes it as
    // the new column order 0, 1, 2 …
    ListColumnSettings dragged{{0, 7, 8}, {50, 60, 70}, {2, 0, 1}};
    const auto inOrder = dragged.IdsInDisplayOrder();
    EXPECT_EQ(inOrder, (std::vector<int32_t>{8, 0, 7}));
    EXPECT_TRUE(dragged.Apply(inOrder, false));
    EXPECT_EQ(dragged.widths, (std::vector<int32_t>{70, 50, 60}));
    EXPECT_EQ(dragged.order, (std::vector<int32_t>{0, 1, 2}));
    // Adding keeps the widths; the new column is 75 wide.
    ColumnChoice choice(dragged.ids);
    choice.Add(1);
    EXPECT_TRUE(dragged.Apply(choice.Shown(), false));
    EXPECT_EQ(dragged.widths, (std::vector<int32_t>{70, 50, 60, 75}));
    // Equal widths rebuild only when some width differs.
    EXPECT_TRUE(dragged.Apply(dragged.ids, true));
    EXPECT_FALSE(dragged.Apply(dragged.ids, true));
    dragged.Write(profile);
    EXPECT_EQ(profile.GetString("Config", "ItemList", {}), "8,0,7,1");
    EXPECT_EQ(profile.GetString("Config", "ItemWidth", {}), "75,75,75,75");

    choice.Remove(0);
    EXPECT_EQ(choice.Shown(), (std::vector<int32_t>{0, 7, 1}));
    EXPECT_EQ(choice.Available().front(), 2);
    choice.RemoveAll();
    EXPECT_EQ(choice.Available().size(), 49u);
    choice.AddAll();
    EXPECT_TRUE(choice.Available().empty());
}

TEST(EditorForm, AutomaticReading)
{
    // A first composition sets the reading in full-width forms, a second
    // appends, one without reading adds a space when name and reading hold text.
    const std::string first = ReadingAfterComposition("", "", Sjis("ﾔﾏﾀﾞ"));
    EXPECT_EQ(first, Sjis("ヤマダ"));
    const std::string second = ReadingAfterComposition(Sjis("山田"), first, Sjis("タロウ"));
    EXPECT_EQ(second, Sjis("ヤマダタロウ"));
    EXPECT_EQ(ReadingAfterComposition(Sjis("山田"), second, ""), Sjis("ヤマダタロウ "));
    EXPECT_EQ(ReadingAfterComposition("", "", ""), "");
}

TEST(EditorForm, PicturePreviewByContent)
{
    const auto folder = test_support::FreshFolder("person-preview");
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    // A JPEG named ".jpeg" and a PNG named ".bmp" are read by what they hold.
    ASSERT_TRUE(image.save(QString::fromStdString((folder / "a.jpeg").string()), "JPEG"));
    ASSERT_TRUE(image.save(QString::fromStdString((folder / "b.bmp").string()), "PNG"));
    {
        std::ofstream junk(folder / "c.png", std::ios::binary);
        junk << "not a picture at all";
    }
    CDIB picture;
    CWMF metafile;
    EXPECT_EQ(LoadPersonPreview(folder / "a.jpeg", picture, metafile), 1);
    EXPECT_EQ(picture.Width(), 8);
    EXPECT_EQ(LoadPersonPreview(folder / "b.bmp", picture, metafile), 1);
    // A picture that cannot be read keeps the previous one.
    EXPECT_EQ(LoadPersonPreview(folder / "c.png", picture, metafile), -2);
    EXPECT_FALSE(picture.IsEmpty());
    EXPECT_EQ(LoadPersonPreview(folder / "gone.png", picture, metafile), -1);
    EXPECT_EQ(LoadPersonPreview({}, picture, metafile), 0);
    EXPECT_EQ(PersonImageKind(folder / "a.jpeg"), 1);
    EXPECT_EQ(PersonImageKind(folder / "gone.png"), -1);
}
