// Text as people type and paste it into the record windows' one-line boxes:
// a limit counts characters and never keeps half of one (an emoji, a flag, a
// family), a pasted line break or tab becomes a blank and control characters
// go; and the lists sort names as the user's language does.

#include "core/codes.h"
#include "core/frm_main.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "core/main_zorbi.h"
#include "platform/controls/ct_listbar.h"
#include "platform/controls/db_combo.h"
#include "platform/controls/vb_list_view.h"
#include "records/contact_handler.h"
#include "records/frm_contact_detail.h"
#include "records/frm_pet_add.h"
#include "records/frm_pet_detail.h"
#include "records/frm_picture.h"
#include "records/pet_handler.h"
#include "records/picture_handler.h"
#include "data_rows.h"
#include "test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>

using testsupport::insert;
using testsupport::ProgramFolder;
using BoxAct = std::function<void(QLineEdit *)>;

namespace {

const QString kDog = QStringLiteral("\U0001F436");
const QString kFlag = QStringLiteral("\U0001F1EB\U0001F1F7");                         // two code points
const QString kFamily = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // five

// Runs `act` on box `name` of its window, the window opened as the user opens it.
void withBox(const QString &name, const BoxAct &act)
{
    bool seen = false;
    auto run = [&](QWidget *box) {
        QVERIFY2(box, qPrintable(name));
        seen = true;
        act(qobject_cast<QLineEdit *>(box));
    };
    if (name == "new pet name") {
        frm_pet_add prompt(gMain);
        prompt.show();
        run(prompt.txtPet);
    } else if (name.startsWith("person")) {
        static const QHash<QString, int> boxes{
            {"person name", 0}, {"person city", 3}, {"person state", 4}, {"person zip", 5}, {"person phone", 9}};
        const int index = boxes.value(name, -1);
        QVERIFY2(index >= 0, qPrintable(name));
        testsupport::onModal<frm_contact_detail>([&](frm_contact_detail *w) { run(w->txtcontact[size_t(index)]); });
        funContactAddNew(gMain);
    } else if (name == "picture title") {
        const long pet = insert("INSERT INTO tbl_pet (pet_name, pet_species_id) VALUES ('Rex', 1)");
        const long id =
            insert("INSERT INTO tbl_picture (picture_pet_id, picture_title) VALUES (?, 'Zoo')", {qlonglong(pet)});
        testsupport::onModal<frm_picture>([&](frm_picture *w) { run(w->txtpicture[0]); });
        picture_handler::funPictureHandler(gMain, ActionEdit, id, QString(), 1);
    } else {
        const long pet = insert("INSERT INTO tbl_pet (pet_name, pet_species_id) VALUES ('Rex', 1)");
        std::unique_ptr<frm_pet_detail> w(pet_handler::funPetEditWindow(gMain, pet, 1));
        QVERIFY(w);
        w->show();
        QWidget *box = name == "nickname"         ? w->txtPet[1]
                       : name == "vaccine name"   ? w->DBCombovaccine_0->lineEdit()
                       : name == "command"        ? w->txtcommand[0]
                       : name == "property item"  ? w->txtproperty[0]
                       : name == "property value" ? w->txtproperty[1]
                                                  : nullptr;
        run(box);
    }
    QVERIFY2(seen, qPrintable(name + " never showed"));
}

void paste(QLineEdit *box, const QString &text)
{
    box->clear();
    QGuiApplication::clipboard()->setText(text);
    box->paste();
}

// One key that types `text` whole, as a keyboard or an input method gives an emoji.
void typeKey(QLineEdit *box, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
}

QStringList listRows(const VbListView *list)
{
    QStringList rows;
    const QAbstractItemModel *m = list->findChild<QAbstractItemView *>("reportView")->model();
    for (int r = 0; r < m->rowCount(); ++r)
        rows << m->index(r, 0).data().toString();
    return rows;
}

} // namespace

class TestTypedText : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void boxesKeepWholeCharacters_data();
    void boxesKeepWholeCharacters();
    void boxesHoldOneLine_data() { boxesKeepWholeCharacters_data(); }
    void boxesHoldOneLine();
    void listsSortByTheLanguage();

private:
    std::unique_ptr<ProgramFolder> m_pf;
};

void TestTypedText::init()
{
    m_pf = std::make_unique<ProgramFolder>();
    QCOMPARE(Main(), -1);
    QVERIFY(gMain && gDataDB && gSystemDB);
    m_pf->dialogs().clear();
}

void TestTypedText::cleanup()
{
    resetSubjectRoutines();
    m_pf.reset();
}

void TestTypedText::boxesKeepWholeCharacters_data()
{
    QTest::addColumn<int>("limit"); // the column's width, in characters
    QTest::newRow("new pet name") << 50;
    QTest::newRow("nickname") << 50;
    QTest::newRow("vaccine name") << 50;
    QTest::newRow("command") << 25;
    QTest::newRow("property item") << 25;
    QTest::newRow("property value") << 100;
    QTest::newRow("person name") << 50;
    QTest::newRow("person city") << 50;
    QTest::newRow("person state") << 2;
    QTest::newRow("person zip") << 20;
    QTest::newRow("person phone") << 30;
    QTest::newRow("picture title") << 30;
}

void TestTypedText::boxesKeepWholeCharacters()
{
    QFETCH(int, limit);
    withBox(QString::fromLatin1(QTest::currentDataTag()), [limit](QLineEdit *box) {
        QVERIFY(box);
        const QString full(limit, 'e'), oneShort(limit - 1, 'e'), twoShort(limit - 2, 'e');
        // An emoji is one character: the last one that fits stays whole.
        paste(box, oneShort + kDog);
        QCOMPARE(box->text(), oneShort + kDog);
        // One over the limit goes whole, pasted or typed.
        paste(box, full + kDog);
        QCOMPARE(box->text(), full);
        typeKey(box, kDog);
        QCOMPARE(box->text(), full);
        box->clear();
        QTest::keyClicks(box, oneShort);
        typeKey(box, kDog);
        QCOMPARE(box->text(), oneShort + kDog);
        // Joined emoji: a flag that fits is kept, a family that does not is dropped, never split.
        paste(box, twoShort + kFlag);
        QCOMPARE(box->text(), twoShort + kFlag);
        paste(box, twoShort + kFamily);
        QCOMPARE(box->text(), twoShort);
    });
}

void TestTypedText::boxesHoldOneLine()
{
    QFETCH(int, limit);
    withBox(QString::fromLatin1(QTest::currentDataTag()), [limit](QLineEdit *box) {
        QVERIFY(box);
        // Breaks and tabs are blanks, control characters go.
        paste(box, "Rex\r\nthe\tdog\x07\nsits\x1b");
        QCOMPARE(box->text(), QString("Rex the dog sits").left(limit));
        box->setText("a\nb");
        QCOMPARE(box->text(), QString("a b").left(limit));
    });
}

void TestTypedText::listsSortByTheLanguage()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList names{"Zorro", "Ärger", "çava", "Émile", "abby", "Øle", "Bert"};
    const QStringList sorted{"abby", "Ärger", "Bert", "çava", "Émile", "Øle", "Zorro"};
    for (const QString &n : names) {
        const long pet = insert("INSERT INTO tbl_pet (pet_name, pet_species_id) VALUES (?, 1)", {n});
        insert("INSERT INTO tbl_contact (contact_name) VALUES (?)", {n});
        insert("INSERT INTO tbl_picture (picture_pet_id, picture_title) VALUES (?, ?)", {qlonglong(pet), n});
    }
    QVERIFY(pet_handler::funPetRefreshList(gMain));
    QStringList bar;
    for (int i = 1; i <= gMain->ctListBar_main->itemCount(1); ++i)
        if (names.contains(gMain->ctListBar_main->itemText(1, i)))
            bar << gMain->ctListBar_main->itemText(1, i);
    QCOMPARE(bar, sorted);
    QVERIFY(contact_handler::funContactRefreshList(gMain));
    QCOMPARE(listRows(gMain->ListView_Contact), sorted);
    QVERIFY(picture_handler::funPictureHandler(gMain, ActionShow, 0, QString(), 3));
    QCOMPARE(listRows(gMain->ListView_Picture), sorted);
    QLocale::setDefault(QLocale::c());
    // Nothing of this order is in the file: other programs read it as before.
    QCOMPARE(testsupport::value("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%ZORBI_LANGUAGE%'").toInt(), 0);
}

ZORBI_TEST_MAIN(TestTypedText)
#include "tst_typed_text.moc"
