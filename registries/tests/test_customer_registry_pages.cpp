/*
 * Drives the customer window TRepForDet008 and its pages and panels, comparing what the fields
 * show, which messages the recorder holds and which rows the test database ends up with. Most
 * tests start from an Opened, which seeds a customer, shows the window and loads that customer by
 * code; Tela2, Tela3 and the side panels then work on the customer loaded. Rows are often put in
 * by SQL behind the window's back, so such tests either insert them first or have the window read
 * again. Each run gets its own recorder, and the window factories are registered again afterwards
 * because some tests replace or remove them.
 */
#include "registries/customers/customer_pages_008.h"
#include "registries/customers/customer_debts_panel.h"
#include "registries/customers/customer_notes_panel.h"
#include "registries/customers/customer_segments_panel.h"
#include "registries/customers/customer_registry_008.h"
#include "registries/customers/customer_registry_rules.h"
#include "registries/customers/debts_model.h"
#include "registries/registries.h"
#include "registries/tests/customer_fixture.h"
#include "data/shared_query.h"
#include "testsupport/amount_texts.h"
#include "testsupport/test_db.h"
#include "testsupport/user_input.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/radio_group.h"
#include "ui/lookup_list_model.h"
#include "ui/calendar_popup.h"

#include <QCalendarWidget>
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include "registries/contacts_093.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace customertest;
using Kind = CustomerSubRecords::Kind;

namespace {

// The order of the members matters: db is declared before w, so w is destroyed first and the
// window still has its database while it closes.
struct Opened {
    TestDb db;
    std::unique_ptr<TRepForDet008> w;
    // The customer is seeded before the window exists, so the read made at the end finds it. Many
    // tests write CodCli 5 straight into their SQL and so depend on the default code.
    Opened(int code = 5)
    {
        seedCustomer(db, code, QStringLiteral("CINCO"));
        w = std::make_unique<TRepForDet008>();
        w->show();
        // Stands in for entering the code field, typing and leaving it. setText moves no focus, so
        // the enter and exit handlers are called by hand, and in this order; Edit1Exit is what
        // reads the customer.
        w->CodigoEnter();
        kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->setText(QString::number(code));
        w->Edit1Exit();
    }
    // Counts the whole table, for whichever customer, and only in the Main database; tables kept
    // in Trans, such as SEGCLI, are counted with their own query. A table name cannot be a bound
    // parameter, so it is pasted into the text and must be a fixed name.
    int rows(const QString& table) { return db.scalar(DbId::Main, QStringLiteral("select count(*) from %1").arg(table)).toInt(); }
};

// Fills the fields in the order of the map's keys, not the order the caller wrote them. setText
// raises no focus events, so checks made on leaving a field do not run here. Every key must name
// an existing field of that tab, as the result of listField is used at once.
void typeRow(CustomerSubRecordPages& p, Kind kind, const QMap<QString, QString>& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        p.listField(kind, it.key())->setText(it.value());
}

using customertest::enter;
using customertest::leave;

} // namespace

// The registry's sub-record and complement pages and its side panels.
class CustomerRegistryPagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerRegistryWindows(windowRegistry()); }
    // QtTest runs this before every data row as well as every plain test, so no row sees the
    // messages of the one before.
    void init() { rec_ = std::make_unique<MessageRecorder>(); }
    // Runs after failed rows too. The registration is repeated because contacts() installs a
    // TRepForDet093 factory that holds references to that test's locals, which are gone once it
    // returns.
    void cleanup()
    {
        // Dropping the recorder here keeps two from existing at once: the assignment in init()
        // builds the new one before it would release the old.
        rec_.reset();
        registerRegistryWindows(windowRegistry());
    }

    void listTabFlow_data();
    void listTabFlow();
    void deleteThenSaveAdds();
    void mainPanelEditsSurviveSubRecordSave();
    void unreadableValuesShowDots();
    void partnerCpf_data();
    void partnerCpf();
    void partnerShares_data();
    void partnerShares();
    void birthDateCalendar();
    void amounts_data();
    void amounts();
    void financialSheet();
    void invoiceSettings();
    void engineRefusalSaidInPortuguese_data();
    void engineRefusalSaidInPortuguese();
    void complementSavedWithCustomer();
    void contacts();
    void sideMenuAndEsc();
    void segments();
    void notes();
    void debts();
    void otherWindowsWaitForTheirSubsystem();

private:
    std::unique_ptr<MessageRecorder> rec_;
};

// The kind travels as an int and is cast back in the test. The "first" text serves twice, as the
// key given to listField and as the column name in the SQL, so it must be valid as both.
void CustomerRegistryPagesTest::listTabFlow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("first"); // the tab's first field / column
    QTest::newRow("banks") << int(Kind::Bank) << "CLIBAN" << "Banco";
    QTest::newRow("references") << int(Kind::CommercialReference) << "CLIREFCOM" << "Nome";
    QTest::newRow("partners") << int(Kind::Partner) << "CLISOC" << "Acionista";
}

// A grid click selects the row for change; "Cancela Alteração" goes back to adding, so the
// next save inserts and the row clicked before is unchanged.
void CustomerRegistryPagesTest::listTabFlow()
{
    QFETCH(int, kind);
    QFETCH(QString, table);
    QFETCH(QString, first);
    Opened o;
    CustomerSubRecordPages& p = *o.w->Tela3;
    const Kind k = Kind(kind);
    // A reference, not a copy: seq and the buttons read below are the tab's live state after each
    // click.
    auto& t = p.tab(k);
    const QString cpf = QStringLiteral("000.000.000-00");
    // A partner also needs a CPF that passes the check, or its save stores nothing; the all-zero
    // one is accepted, as partnerCpf() shows.
    auto fill = [&](const QString& v) {
        typeRow(p, k, {{first, v}});
        if (k == Kind::Partner)
            p.listField(k, QStringLiteral("Cnpf"))->setText(cpf);
    };
    fill(QStringLiteral("PRIMEIRO"));
    t.save->click();
    QCOMPARE(o.rows(table), 1);
    QVERIFY(p.listField(k, first)->text().isEmpty()); // emptied for the next one
    QCOMPARE(t.model->rowCount(), 1);

    p.GridClick(k, 0);
    QCOMPARE(p.listField(k, first)->text(), QStringLiteral("PRIMEIRO"));
    // seq tells the next save what to do: nonzero is the row being changed, 0 means a new row is
    // added.
    QVERIFY(t.seq != 0);
    QVERIFY(!p.Status->isHidden());
    QVERIFY(!t.cancel->isHidden());
    // A change updates the row clicked.
    p.listField(k, first)->setText(QStringLiteral("MUDADO"));
    t.save->click();
    // Still one row: the save updated the clicked row instead of adding a second.
    QCOMPARE(o.rows(table), 1);
    QCOMPARE(o.db.scalar(DbId::Main, QStringLiteral("select %1 from %2").arg(first, table)).toString(), QStringLiteral("MUDADO"));
    QVERIFY(p.Status->isHidden());

    p.GridClick(k, 0);
    t.cancel->click();
    QCOMPARE(t.seq, 0);
    QVERIFY(p.listField(k, first)->text().isEmpty());
    QVERIFY(t.cancel->isHidden());
    fill(QStringLiteral("SEGUNDO"));
    t.save->click();
    QCOMPARE(o.rows(table), 2);
    // Seq 1 is the row saved first. It must still read MUDADO, which shows that SEGUNDO went into
    // a row of its own and not over the one clicked before the cancel.
    QCOMPARE(o.db.scalar(DbId::Main, QStringLiteral("select %1 from %2 where Seq = 1").arg(first, table)).toString(),
             QStringLiteral("MUDADO"));
}

// A delete must put seq back to 0. If it kept the deleted row's number, the next save would try to
// change a row that is gone and the count would stay at 1. The counts run 2 after two saves, 1
// after the delete, 2 after TRES.
void CustomerRegistryPagesTest::deleteThenSaveAdds()
{
    Opened o;
    CustomerSubRecordPages& p = *o.w->Tela3;
    auto& t = p.tab(Kind::Bank);
    typeRow(p, Kind::Bank, {{QStringLiteral("Banco"), QStringLiteral("UM")}});
    t.save->click();
    typeRow(p, Kind::Bank, {{QStringLiteral("Banco"), QStringLiteral("DOIS")}});
    t.save->click();
    p.GridClick(Kind::Bank, 1);
    t.remove->click();
    QVERIFY(rec_->contains(QStringLiteral("Registro Excluído!")));
    QCOMPARE(o.rows(QStringLiteral("CLIBAN")), 1);
    QCOMPARE(t.seq, 0);
    typeRow(p, Kind::Bank, {{QStringLiteral("Banco"), QStringLiteral("TRES")}});
    t.save->click();
    QCOMPARE(o.rows(QStringLiteral("CLIBAN")), 2);
    QCOMPARE(o.db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIBAN where Banco = 'TRES'")).toInt(), 1);
}

// A sub-record save refreshes its own tab; what was typed on the main panel stays.
void CustomerRegistryPagesTest::mainPanelEditsSurviveSubRecordSave()
{
    Opened o;
    // Typed but never saved, so the database still has the old number. If one of the saves below
    // read the whole customer again, this text would be overwritten and the last checks would
    // fail.
    o.w->field(QStringLiteral("Telefone"))->setText(QStringLiteral("9999-0000"));
    o.w->ShowSubRecordPages();
    CustomerSubRecordPages& p = *o.w->Tela3;
    typeRow(p, Kind::Bank, {{QStringLiteral("Banco"), QStringLiteral("BANCO X")}});
    p.tab(Kind::Bank).save->click();
    p.sheet.value(QStringLiteral("Credito"))->setText(QStringLiteral("10"));
    p.sheet.value(QStringLiteral("DatFun"))->setText(QStringLiteral("01/01/2000"));
    p.findChild<QPushButton*>(QStringLiteral("GavaCom"))->click();
    p.EmaNotFisEle->setText(QStringLiteral("a@b.com"));
    p.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    QCOMPARE(o.w->field(QStringLiteral("Telefone"))->text(), QStringLiteral("9999-0000"));
    QCOMPARE(o.w->NotFiscEletTela1->text(), QStringLiteral("a@b.com")); // the e-mail the save changed
    QCOMPARE(o.rows(QStringLiteral("CLIBAN")), 1);
}

void CustomerRegistryPagesTest::unreadableValuesShowDots()
{
    Opened o;
    // Only the keys and the name are given, so the columns checked below were never filled. What
    // the fields show for them depends on their type: ".." for text, 00/00/0000 for a date and 0
    // for the share.
    o.db.exec(DbId::Main, QStringLiteral("insert into CLIREFCOM (CodCli, Seq, Nome) values (5, 1, 'LOJA REF')"));
    o.db.exec(DbId::Main, QStringLiteral("insert into CLISOC (CodCli, Seq, Acionista) values (5, 1, 'SOCIO')"));
    o.w->Edit1Exit(); // reload
    CustomerSubRecordPages& p = *o.w->Tela3;
    p.GridClick(Kind::CommercialReference, 0);
    QCOMPARE(p.listField(Kind::CommercialReference, QStringLiteral("Nome"))->text(), QStringLiteral("LOJA REF"));
    QCOMPARE(p.listField(Kind::CommercialReference, QStringLiteral("Bairro"))->text(), QStringLiteral(".."));
    p.GridClick(Kind::Partner, 0);
    QCOMPARE(p.listField(Kind::Partner, QStringLiteral("DatNasc"))->text(), QStringLiteral("00/00/0000"));
    QCOMPARE(p.listField(Kind::Partner, QStringLiteral("PerCap"))->text(), QStringLiteral("0"));
    QCOMPARE(p.listField(Kind::Partner, QStringLiteral("Rg"))->text(), QStringLiteral(".."));
}

// In 111.444.777-35 the first nine digits weighted 10 down to 2 add up to 162, remainder 8 by 11,
// so the first check digit is 3; with that 3 included and weights 11 down to 2 the sum is 204,
// remainder 6, giving 5. Ending in 00 the number fails. All zeros satisfies the same arithmetic.
void CustomerRegistryPagesTest::partnerCpf_data()
{
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("valid") << "111.444.777-35" << true;
    QTest::newRow("zeros") << "000.000.000-00" << true;
    QTest::newRow("wrong digits") << "111.444.777-00" << false;
    QTest::newRow("unfilled mask") << "" << false;
}

void CustomerRegistryPagesTest::partnerCpf()
{
    QFETCH(QString, cpf);
    QFETCH(bool, accepted);
    Opened o;
    CustomerSubRecordPages& p = *o.w->Tela3;
    QLineEdit* f = p.listField(Kind::Partner, QStringLiteral("Cnpf"));
    f->setText(cpf);
    // The message comes from leaving the field; setText alone would not run the check.
    leave(f);
    QCOMPARE(rec_->contains(QStringLiteral("CNPF inválido!")), !accepted);
    rec_->clear();
    typeRow(p, Kind::Partner, {{QStringLiteral("Acionista"), QStringLiteral("SOCIO")}});
    p.tab(Kind::Partner).save->click();
    // The save makes its own stand on the CPF: the message at the field does not stop the clerk
    // from pressing the button, so the row count shows that a refused number is not stored.
    QCOMPARE(o.rows(QStringLiteral("CLISOC")), accepted ? 1 : 0);
}

// A partner's share typed as a clerk types it, each text of the amounts table (the field takes
// digits and the comma alone): what reads is shown with two decimals and stored; what does not
// is kept as typed, refused by the field's caption, and "Grava Sócio" stores nothing of it.
void CustomerRegistryPagesTest::partnerShares_data()
{
    amounttexts::addRows(false);
    // Fills the three columns that addRows has declared. The test fetches only the text and works
    // out the expected outcome itself, so the other two values just complete the row.
    QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
}

void CustomerRegistryPagesTest::partnerShares()
{
    QFETCH(QString, text);
    Opened o;
    o.w->ShowSubRecordPages();
    CustomerSubRecordPages& p = *o.w->Tela3;
    // Index 2 is the partners' tab. It has to be in front, since the field is clicked and typed
    // into as by a user.
    p.PageControl3->setCurrentIndex(2);
    o.w->activateWindow();
    // Focus moves only within an active window; without this wait the focusWidget checks below
    // could fail for reasons that have nothing to do with the field.
    QVERIFY(QTest::qWaitForWindowActive(o.w.get()));
    typeRow(p, Kind::Partner, {{QStringLiteral("Acionista"), QStringLiteral("SOCIO")}, {QStringLiteral("Cnpf"), QStringLiteral("111.444.777-35")}});
    QLineEdit* f = p.listField(Kind::Partner, QStringLiteral("PerCap"));
    kqtest::pressAndRelease(f);
    QCOMPARE(QApplication::focusWidget(), f);
    QTest::keyClicks(f, text);
    // The field drops keys it does not take, so what it holds may differ from the row's text:
    // "1.234,5" typed key by key is held as "1234,5". The expectations are built on this text.
    const QString held = f->text();
    bool read = false;
    // Decides which branch the row takes. "1,2,3" does not parse, so read is false and the message
    // expected ends in the text as held, 1,2,3.
    const Money share = Money::parse(held, &read);
    const QString refusal = QStringLiteral("NÚMERO INVÁLIDO EM \"Perc.do Capital\": ") + held;
    // Leaves only what the Tab key brings up in the recorder.
    rec_->clear();
    QTest::keyClick(f, Qt::Key_Tab);
    // Lets work queued by the focus change run before the field and the messages are looked at.
    QTest::qWait(20);
    if (read) {
        QCOMPARE(f->text(), share.toString(2, true));
        QCOMPARE(rec_->texts(), QStringList());
    } else {
        QCOMPARE(f->text(), held);
        QCOMPARE(rec_->texts(), QStringList{refusal});
        // Focus comes back to the refused field, possibly a little later, so it is polled instead
        // of compared once.
        QTRY_COMPARE(QApplication::focusWidget(), f);
    }
    // Without this the refusal already given at the field would satisfy the check at the end, and
    // a save that said nothing would pass.
    rec_->clear();
    kqtest::pressAndRelease(p.tab(Kind::Partner).save);
    QTest::qWait(20);
    QCOMPARE(o.rows(QStringLiteral("CLISOC")), read ? 1 : 0);
    // The stored value must match the rounded one on screen, not the digits typed: a share of
    // 12,345 would be expected back as 12,35.
    if (read) // as shown, two decimals
        QCOMPARE(Money::fromVariant(o.db.scalar(DbId::Main, QStringLiteral("select PerCap from CLISOC where CodCli = 5"))),
                 share.rounded(2, Money::Rounding::HalfAwayFromZero));
    else
        QVERIFY2(rec_->contains(refusal), qPrintable(rec_->texts().join(u'|')));
}

// The partner's calendar opens on the birth date, or on today's when there is none, and Enter
// writes the date back.
void CustomerRegistryPagesTest::birthDateCalendar()
{
    Opened o;
    o.w->ShowSubRecordPages();
    CustomerSubRecordPages& p = *o.w->Tela3;
    p.PageControl3->setCurrentIndex(2);
    QLineEdit* dat = p.listField(Kind::Partner, QStringLiteral("DatNasc"));
    // Both cases use the same field and popup in turn, so the empty pass also shows that the popup
    // does not keep the date of the first. For 15/05/1980 the label shows that date and one month
    // forward writes back 15/06/1980.
    for (const QString& typed : {QStringLiteral("15/05/1980"), QString()}) {
        dat->setText(typed);
        enter(dat);
        // The slashes and blanks are taken out first because a date mask leaves them in a field
        // with no date.
        QCOMPARE(dat->text().remove(u'/').trimmed().isEmpty(), typed.isEmpty()); // an empty field stays empty
        QTest::keyClick(dat, Qt::Key_F2);
        QVERIFY(p.Cal2->isVisible());
        QCOMPARE(p.Cal2->DatLabel->text(),
                 typed.isEmpty() ? QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) : typed);
        p.Cal2->F2->click(); // "+ Meses"
        // QCalendarWidget hands keyboard focus to a child, so Enter is sent to that child when
        // there is one, and to the calendar itself otherwise.
        QWidget* cal = p.Cal2->Calendar1->focusWidget() ? p.Cal2->Calendar1->focusWidget() : p.Cal2->Calendar1;
        QTest::keyClick(cal, Qt::Key_Return);
        QVERIFY(!p.Cal2->isVisible());
        // addMonths stays inside the target month, so the expected date also holds at a month's
        // end: 31 January gives the last day of February.
        const QDate base = typed.isEmpty() ? QDate::currentDate() : QDate(1980, 5, 15);
        QCOMPARE(dat->text(), base.addMonths(1).toString(QStringLiteral("dd/MM/yyyy")));
    }
}

// A row says "refused" by giving the same text in both columns. A readable amount must therefore
// be typed in a form that differs from how it is shown: a row "1,50" shown as "1,50" would be
// taken for a refusal and fail.
void CustomerRegistryPagesTest::amounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("thousands and one decimal") << "1.234,5" << "1.234,50";
    QTest::newRow("two commas: kept, refused") << "12,3,4" << "12,3,4";
    QTest::newRow("empty") << "" << "0,00";
    QTest::newRow("whole") << "1000000" << "1.000.000,00";
}

void CustomerRegistryPagesTest::amounts()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    const std::optional<QString> read = CustomerRegistryRules::amountText(typed);
    // With "1.234,5" the two texts differ, so a value must come back; with "12,3,4" they are
    // equal, so none may.
    QCOMPARE(read.has_value(), shown != typed); // what does not read is kept as typed
    if (read)
        QCOMPARE(*read, shown);
    Opened o;
    QLineEdit* credito = o.w->Tela3->sheet.value(QStringLiteral("Credito"));
    credito->setText(typed);
    // AmountExit is called directly, as setText gives the field no focus to lose. This pass takes
    // the text whole, points included; the next one goes through the keyboard.
    o.w->Tela3->AmountExit(credito);
    QTEST(credito->text(), "shown");
    // Typed key by key, the point is dropped and the comma kept; the shown text is edited again.
    credito->clear();
    QTest::keyClicks(credito, typed);
    QString kept = typed;
    // remove() changes kept itself and returns it: "1.234,5" becomes "1234,5", the text the field
    // should hold before it is formatted.
    QCOMPARE(credito->text(), kept.remove(u'.'));
    o.w->Tela3->AmountExit(credito);
    QTEST(credito->text(), "shown");
    // end(false) moves the cursor without selecting, so Backspace takes one character and not the
    // whole text. "1.234,50" becomes "1.234,5", then "1.234,57" with the 7, and must come out of
    // the exit unchanged although it contains a point.
    credito->end(false);
    QTest::keyClick(credito, Qt::Key_Backspace);
    QTest::keyClick(credito, Qt::Key_7);
    o.w->Tela3->AmountExit(credito);
    // The refused row is left out, having no formatted text to edit.
    if (read)
        QCOMPARE(credito->text(), shown.left(shown.size() - 1) + u'7');
}

void CustomerRegistryPagesTest::financialSheet()
{
    Opened o;
    CustomerSubRecordPages& p = *o.w->Tela3;
    p.sheet.value(QStringLiteral("CapitalInicial"))->setText(QStringLiteral("1.500,5"));
    p.sheet.value(QStringLiteral("DatFun"))->setText(QStringLiteral("10/10/2010"));
    p.GavaComClick();
    QCOMPARE(o.rows(QStringLiteral("CLICOMFIC")), 1);
    // CodCom is the sheet's own row marker: nonzero once a row exists, 0 when there is none. It
    // separates the insert made by the first click from the update made by the second.
    QVERIFY(p.CodCom != 0);
    QCOMPARE(p.sheet.value(QStringLiteral("CapitalInicial"))->text(), QStringLiteral("1.500,50"));
    p.sheet.value(QStringLiteral("JunCom"))->setText(QStringLiteral("JC"));
    p.GavaComClick(); // the row exists: an update
    QCOMPARE(o.rows(QStringLiteral("CLICOMFIC")), 1);
    QCOMPARE(o.db.scalar(DbId::Main, QStringLiteral("select JunCom from CLICOMFIC")).toString(), QStringLiteral("JC"));
    p.DeleteSheet();
    // The delete has to clear the row, CodCom and the fields together; a marker left behind would
    // point the next save at a row that no longer exists.
    QCOMPARE(o.rows(QStringLiteral("CLICOMFIC")), 0);
    QCOMPARE(p.CodCom, 0);
    QVERIFY(p.sheet.value(QStringLiteral("JunCom"))->text().isEmpty());
    QVERIFY(rec_->contains(QStringLiteral("Registro Excluído!")));
}

// Each row uses either kind or button. With kind -1 the button is found by its object name;
// otherwise the button is empty and the tab's own save is pressed. The table is the one that gets
// the trigger.
void CustomerRegistryPagesTest::engineRefusalSaidInPortuguese_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("kind");      // the list tab whose save is pressed, or -1
    QTest::addColumn<QString>("button"); // otherwise the button pressed
    QTest::newRow("bank save") << "CLIBAN" << int(Kind::Bank) << QString();
    QTest::newRow("reference save") << "CLIREFCOM" << int(Kind::CommercialReference) << QString();
    QTest::newRow("partner save") << "CLISOC" << int(Kind::Partner) << QString();
    QTest::newRow("sheet save") << "CLICOMFIC" << -1 << "GavaCom";
    QTest::newRow("sheet delete") << "CLICOMFIC" << -1 << "EliminaCom";
    QTest::newRow("invoice save") << "CLINOTFISELE" << -1 << "BitBtn2";
    QTest::newRow("invoice delete") << "CLINOTFISELE" << -1 << "EliminaNfe";
}

// A trigger refuses the sub-record's change: the clerk reads the sentence alone, the engine's
// words go to the log, and the table keeps its rows.
void CustomerRegistryPagesTest::engineRefusalSaidInPortuguese()
{
    QFETCH(QString, table);
    QFETCH(int, kind);
    QFETCH(QString, button);
    // Opened is not used here because the row to delete and the trigger must both be in place
    // before the window reads the customer. As there, db is declared before the window so that it
    // outlives it.
    TestDb db;
    seedCustomer(db, 5, QStringLiteral("CINCO"));
    const bool deleting = button.startsWith(QLatin1String("Elimina"));
    // A delete needs a row to work on. It goes in before the trigger exists, since the trigger
    // refuses inserts as well.
    if (deleting && table == QLatin1String("CLICOMFIC"))
        db.exec(DbId::Main, QStringLiteral("insert into CLICOMFIC (CodCli, Credito) values (5, 7)"));
    if (deleting && table == QLatin1String("CLINOTFISELE"))
        db.exec(DbId::Main, QStringLiteral("insert into CLINOTFISELE (CodCli, SitNot, Email) values (5, 1, 'cinco@x.com')"));
    // Counted with the row to delete already in, so a refused delete must leave it there and a
    // refused save must add none.
    const int before = db.scalar(DbId::Main, QStringLiteral("select count(*) from %1").arg(table)).toInt();
    db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'ficha protegida'"));
    // One trigger for all three operations serves every data row, whether the button pressed
    // inserts, updates or deletes. The exception's text is what must show up in the log and must
    // not reach the clerk.
    db.exec(DbId::Main, QStringLiteral("create trigger KQ_KEEP_ROW for %1 before insert or update or delete as "
                                       "begin exception KQ_KEEP; end").arg(table));
    TRepForDet008 w;
    w.show();
    w.CodigoEnter();
    kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->setText(QStringLiteral("5"));
    w.Edit1Exit();
    CustomerSubRecordPages& p = *w.Tela3;
    QPushButton* pressed = nullptr;
    if (kind >= 0) {
        const Kind k = Kind(kind);
        typeRow(p, k, {{k == Kind::Bank ? QStringLiteral("Banco") : k == Kind::Partner ? QStringLiteral("Acionista") : QStringLiteral("Nome"),
                        QStringLiteral("NOVO")}});
        // The CPF must pass the window's own check; otherwise the save would stop there and never
        // reach the trigger.
        if (k == Kind::Partner)
            p.listField(k, QStringLiteral("Cnpf"))->setText(QStringLiteral("000.000.000-00"));
        pressed = p.tab(k).save;
    } else {
        if (button == QLatin1String("GavaCom"))
            p.sheet.value(QStringLiteral("DatFun"))->setText(QStringLiteral("10/10/2010"));
        if (button == QLatin1String("BitBtn2")) {
            p.SitNotFisEle->setItemIndex(2);
            p.EmaNotFisEle->setText(QStringLiteral("outro@x.com"));
        }
        pressed = p.findChild<QPushButton*>(button);
    }
    QVERIFY(pressed);
    // Entering the name field brings up the side menu, and its Contatos button opens Tela3. The
    // button pressed below must really be on screen because it gets mouse events, not a click()
    // call.
    enter(w.field(QStringLiteral("Nome")));
    QTest::mouseClick(w.Contatos, Qt::LeftButton);
    // Finds the tab page that contains the button and brings it to the front, so the test needs no
    // table of which button sits on which page.
    for (int i = 0; i < p.PageControl3->count(); ++i)
        if (p.PageControl3->widget(i)->isAncestorOf(pressed))
            p.PageControl3->setCurrentIndex(i);
    QVERIFY(pressed->isVisible());
    rec_->clear();
    kqtest::LogCapture log;
    QTest::mousePress(pressed, Qt::LeftButton);
    // Runs the events set off by the press, such as the focus leaving another control, before the
    // release completes the click, as happens with a real mouse.
    QTest::qWait(0);
    QTest::mouseRelease(pressed, Qt::LeftButton);
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec_->texts(), QStringLiteral("ficha protegida"), log, 1);
    QVERIFY(!rec_->texts().first().contains(QStringLiteral("protegida")));
    // Nothing may be half done: no row added by a refused save, none lost by a refused delete.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from %1").arg(table)).toInt(), before);
}

// "Grava Nota Fiscal" and "Tira configuração de todos os clientes", which keeps the e-mails.
void CustomerRegistryPagesTest::invoiceSettings()
{
    Opened o;
    // A second customer with settings of its own, not the one loaded, is what shows that clearing
    // for all customers goes beyond the customer on screen.
    seedCustomer(o.db, 6, QStringLiteral("SEIS"));
    o.db.exec(DbId::Main, QStringLiteral("insert into CLINOTFISELE (CodCli, SitNot, Email) values (6, 2, 'seis@x.com')"));
    CustomerSubRecordPages& p = *o.w->Tela3;
    // -1 means no option is chosen. The same value is what clearing writes to SitNot, so a cleared
    // customer and one without settings look alike in the radio group.
    QCOMPARE(p.SitNotFisEle->itemIndex(), -1);
    p.SitNotFisEle->setItemIndex(1);
    p.EmaNotFisEle->setText(QStringLiteral("cinco@x.com"));
    p.GravaNotaFiscal();
    QVERIFY(rec_->contains(QStringLiteral("DADOS DE NOTA FISCAL GRAVADO COM SUCESSO!!!")));
    // The index is stored as it is: option 1 gives SitNot 1.
    QCOMPARE(o.db.scalar(DbId::Main, QStringLiteral("select SitNot from CLINOTFISELE where CodCli = 5")).toInt(), 1);
    rec_->clear();
    p.ClearAllRegimes();
    QVERIFY(rec_->entries().isEmpty());
    // Both rows are still there with -1: customer 5, saved just above, and customer 6, inserted by
    // SQL. Clearing changes rows and deletes none.
    QCOMPARE(o.db.scalar(DbId::Main, QStringLiteral("select count(*) from CLINOTFISELE where SitNot = -1")).toInt(), 2);
    QCOMPARE(o.db.scalar(DbId::Main, QStringLiteral("select Email from CLINOTFISELE where CodCli = 6")).toString(),
             QStringLiteral("seis@x.com"));
    // Reads the customer again so that the next two checks see the stored values and not what was
    // left on screen.
    o.w->Edit1Exit();
    QCOMPARE(p.SitNotFisEle->itemIndex(), -1);
    QCOMPARE(p.EmaNotFisEle->text(), QStringLiteral("cinco@x.com"));
    p.DeleteInvoiceSettings();
    QCOMPARE(o.db.scalar(DbId::Main, QStringLiteral("select count(*) from CLINOTFISELE where CodCli = 5")).toInt(), 0);
    QCOMPARE(p.CodNotFis, 0);
    QVERIFY(p.EmaNotFisEle->text().isEmpty());
}

void CustomerRegistryPagesTest::complementSavedWithCustomer()
{
    Opened o;
    CustomerComplementPages& c = *o.w->Tela2;
    o.w->ShowComplementPages();
    QVERIFY(!c.isHidden());
    c.Site->setText(QStringLiteral("www.loja.com"));
    c.Observacao->setPlainText(QStringLiteral("linha 1\nlinha 2"));
    c.SitEmail->setItemIndex(1);
    // This button on the complement page saves the customer itself, so the values checked below
    // land in CLIENTE.
    c.GraCli2->click();
    // ErroGra is the outcome of the save: 0 when it went through, 1 when it was refused.
    QCOMPARE(o.w->ErroGra, 0);
    QCOMPARE(o.db.scalar(DbId::Main, QStringLiteral("select Site from CLIENTE where Codigo = 5")).toString(),
             QStringLiteral("www.loja.com"));
    QCOMPARE(o.db.scalar(DbId::Main, QStringLiteral("select SitEmail from CLIENTE where Codigo = 5")).toInt(), 1);
    // A line break typed as \n is stored as \r\n. The check on the screen's text further down
    // strips any \r, so it compares the lines whichever form they come back in.
    QCOMPARE(CustomerStore::memoText(o.db.scalar(DbId::Main, QStringLiteral("select Observacao from CLIENTE where Codigo = 5"))),
             QStringLiteral("linha 1\r\nlinha 2"));
    // Saving leaves the complement page open, on its first tab, with the text still there.
    QVERIFY(!c.isHidden());
    QCOMPARE(c.PageControl2->currentIndex(), 0);
    QCOMPARE(c.Observacao->toPlainText().remove(u'\r'), QStringLiteral("linha 1\nlinha 2"));
    // Text the database cannot store is refused before the save.
    c.Observacao->setPlainText(QStringLiteral("nota \u4E2D"));
    c.GraCli2->click();
    QCOMPARE(o.w->ErroGra, 1);
    QVERIFY(!rec_->entries().isEmpty());
}

// "   Cadastra contatos" opens 093 tied to the customer; the list is re-read with only the
// customer's contacts; "Deleta" removes the current one.
void CustomerRegistryPagesTest::contacts()
{
    Opened o;
    // Inserts a contact with only the columns that matter here left to the caller; the rest get
    // the ".." and "00/00" fillers.
    auto contact = [&o](int code, int associa, int codass, const char* nome) {
        o.db.exec(DbId::Main,
                  QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, Telefone, Ramal, Celular, Email, "
                                 "DiaMesAni, Observacao) values (:C, :A, :S, :N, '..', '..', '..', '..', '..', '00/00', '..')"),
                  {{QStringLiteral(":C"), code}, {QStringLiteral(":A"), associa}, {QStringLiteral(":S"), codass},
                   {QStringLiteral(":N"), QString::fromLatin1(nome)}});
    };
    contact(1, 1, 5, "JOAO");
    // Same CODASS 5 but ASSOCIA 0: a filter on the code alone would list this contact under the
    // customer, so the grid must look at both columns.
    contact(2, 0, 5, "DA EMPRESA 5");
    o.w->Edit1Exit(); // read again
    // Neither -1 is an expected result, so the later checks also show that the window was really
    // opened.
    int codTra = -1, aQuem = -1;
    windowRegistry().registerFactory(QStringLiteral("TRepForDet093"), [&] {
        auto* d = new TRepForDet093;
        // Queued, so it runs once the dialog's event loop turns, after the opener has set CodTra
        // and AQuem; read inside the factory itself, they would not be set yet. MARIA is added
        // while the dialog is open, and reject() then ends it so that the click can return.
        QMetaObject::invokeMethod(d, [&, d] {
            codTra = d->CodTra;
            aQuem = d->AQuem->currentIndex();
            contact(3, 1, 5, "MARIA");
            d->reject();
        }, Qt::QueuedConnection);
        return d;
    });
    CustomerComplementPages& c = *o.w->Tela2;
    // JOAO alone; the contact with ASSOCIA 0 is not listed.
    QCOMPARE(c.DBGridContato->model()->rowCount(), 1);
    c.Cadastra->click();
    QCOMPARE(codTra, 5);
    QCOMPARE(aQuem, 1);
    // The list was read again although the dialog was rejected, and MARIA joins JOAO.
    QCOMPARE(c.DBGridContato->model()->rowCount(), 2);
    c.DBGridContato->setCurrentIndex(c.DBGridContato->model()->index(0, 0));
    c.DeletaContatoClick();
    QVERIFY(rec_->contains(QStringLiteral("Registro Excluído")));
    // Three contacts were inserted and one deleted. The grid is down to one while the table keeps
    // two, the contact with ASSOCIA 0 being untouched.
    QCOMPARE(o.db.scalar(DbId::Main, QStringLiteral("select count(*) from CONTATOS")).toInt(), 2);
    QCOMPARE(c.DBGridContato->model()->rowCount(), 1);
}

void CustomerRegistryPagesTest::sideMenuAndEsc()
{
    Opened o;
    TRepForDet008& w = *o.w;
    QVERIFY(w.AssocSegmento->isHidden());
    enter(w.field(QStringLiteral("Nome")));
    QVERIFY(!w.AssocSegmento->isHidden());
    w.Contatos->click(); // "Banco/sóc.s/etc"
    QVERIFY(!w.Tela3->isHidden());
    QCOMPARE(w.Tela3->PageControl3->currentIndex(), 0);
    // Escape goes to a field inside the page, where a clerk's cursor would be, and must still
    // close the whole page.
    QTest::keyClick(w.Tela3->listField(Kind::Bank, QStringLiteral("Banco")), Qt::Key_Escape);
    QVERIFY(w.Tela3->isHidden());
    w.Configura->click(); // "Comp./contatos"
    QVERIFY(!w.Tela2->isHidden());
    QTest::keyClick(w.Tela2->Site, Qt::Key_Escape);
    QVERIFY(w.Tela2->isHidden());
    // Entering the code field hides the side menu again.
    w.CodigoEnter();
    QVERIFY(w.AssocSegmento->isHidden());
}

// "JÁ LANÇADO !!" for a segment already there; the list moves on, from the last to the first.
void CustomerRegistryPagesTest::segments()
{
    Opened o;
    // arg() replaces both %1 at once, so the second pass inserts code 2 with the description SEG
    // 2.
    for (int i = 1; i <= 3; ++i)
        o.db.exec(DbId::Trans, QStringLiteral("insert into SEGMENTO (CODIGO, DESCRICAO) values (%1, 'SEG %1')").arg(i));
    // QSeg is shared through the data module: the panel and this test move the same cursor. It is
    // opened after the inserts so that it holds the three segments.
    o.db.dm().Q(QStringLiteral("QSeg")).open(QStringLiteral("select * from  Segmento order by CODIGO"));
    CustomerSegmentsPanel& s = *o.w->TelaSegmento;
    o.w->ShowSegments();
    QVERIFY(!s.isHidden());
    SharedQuery& seg = o.db.dm().Q(QStringLiteral("QSeg"));
    seg.first();
    // Links the segment under the cursor, 1, and steps on to 2.
    s.AssociaClick();
    QCOMPARE(seg.integer(QStringLiteral("CODIGO")), 2);
    QCOMPARE(s.DBGrid2->model()->rowCount(), 1);
    seg.first();
    s.AssociaClick();
    // Segment 1 is already linked, so nothing is added, but the cursor still moves on to 2.
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("JÁ LANÇADO !!")});
    QCOMPARE(seg.integer(QStringLiteral("CODIGO")), 2);
    QCOMPARE(s.DBGrid2->model()->rowCount(), 1);
    // Starting from 3, the last, the step forward has nowhere to go and comes round to 1.
    seg.last();
    s.AssociaClick();
    QCOMPARE(seg.integer(QStringLiteral("CODIGO")), 1); // wrapped
    QCOMPARE(s.DBGrid2->model()->rowCount(), 2);
    // a removal the database refuses is said, the link kept
    rec_->clear();
    o.db.exec(DbId::Trans, QStringLiteral("create exception KQ_NO_DELETE 'held'"));
    o.db.exec(DbId::Trans, QStringLiteral("create trigger KQ_SEGCLI_KEEP for SEGCLI before delete as begin exception KQ_NO_DELETE; end"));
    // DesfazClick takes no row and works from the grid's current one, so a row is made current
    // before each removal.
    s.DBGrid2->setCurrentIndex(s.DBGrid2->model()->index(0, 0));
    s.DesfazClick();
    QCOMPARE(rec_->texts().size(), 1);
    QCOMPARE(o.db.scalar(DbId::Trans, QStringLiteral("select count(*) from SEGCLI")).toInt(), 2);
    // With the trigger gone the same steps must succeed: the links go from two to one.
    o.db.exec(DbId::Trans, QStringLiteral("drop trigger KQ_SEGCLI_KEEP"));
    rec_->clear();
    s.DBGrid2->setCurrentIndex(s.DBGrid2->model()->index(0, 0));
    s.DesfazClick();
    QCOMPARE(o.db.scalar(DbId::Trans, QStringLiteral("select count(*) from SEGCLI")).toInt(), 1);
    s.Sair->click();
    QVERIFY(s.isHidden());
}

void CustomerRegistryPagesTest::notes()
{
    Opened o;
    o.db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (5, 'FABRICA')"));
    // Company 0 holds the customer's general note, the one the panel shows on opening. The true
    // comes back as the ticked Apresenta box.
    CustomerNotes(o.db.dm()).save(5, 0, QStringLiteral("GERAL"), true, false);
    CustomerNotesPanel& n = *o.w->TelaCliObls;
    o.w->TelOlb->click();
    QVERIFY(!n.isHidden());
    QCOMPARE(n.CliObs->toPlainText(), QStringLiteral("GERAL"));
    QVERIFY(n.Apresenta->isChecked());
    QVERIFY(n.Title->text().startsWith(QStringLiteral("OBSERVAÇÃO - CINCO / ")));
    n.CliObs->setPlainText(QStringLiteral("GERAL 2"));
    n.GravaObsClick();
    // The text of the message tells an update from an insert: ALTERADO when the note already had a
    // row, Incluido when this save made it.
    QCOMPARE(rec_->last().text, QStringLiteral("Registro ALTERADO"));
    // Company 5: no row yet.
    n.RepEnter();
    // This 5 is a company code and only happens to equal the customer's code; it matches the
    // REPRES row inserted above.
    n.Rep->setText(QStringLiteral("5"));
    n.RepExit();
    QCOMPARE(n.CompanyName->text(), QStringLiteral("FABRICA"));
    QVERIFY(n.CliObs->toPlainText().isEmpty());
    QVERIFY(!n.Apresenta->isChecked());
    n.CliObs->setPlainText(QStringLiteral("SO DA 5"));
    n.GravaObsClick();
    QCOMPARE(rec_->last().text, QStringLiteral("Registro Incluido"));
    // Saved again without reloading: the panel must now know that the row exists, or it would try
    // to insert it a second time.
    n.GravaObsClick();
    QCOMPARE(rec_->last().text, QStringLiteral("Registro ALTERADO"));
    // "Deletar" answered No only empties the memo.
    rec_->queueAnswers({Messages::Answer::No});
    // The answer has to be queued before the click that asks for it. After No, both notes, the
    // general one and that of company 5, are still stored.
    n.DelCliObsClick();
    QVERIFY(n.CliObs->toPlainText().isEmpty());
    QCOMPARE(o.db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIOBS")).toInt(), 2);
    rec_->queueAnswers({Messages::Answer::Yes});
    n.DelCliObsClick();
    QCOMPARE(rec_->last().text, QStringLiteral("Registro Excluído"));
    QCOMPARE(o.db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIOBS where CODREP = 5")).toInt(), 0);
    // An unknown company.
    n.RepEnter();
    // No such code in REPRES: the panel answers with a message and no note is opened.
    n.Rep->setText(QStringLiteral("77"));
    n.RepExit();
    QCOMPARE(rec_->last().text, QStringLiteral("Registro Inexiste"));
    n.CanCliObsClick();
    QVERIFY(n.isHidden());
}

// The situation filter over every company, and "Ciclo Pedido" before the grid.
void CustomerRegistryPagesTest::debts()
{
    Opened o;
    // The debts differ only in company, number and situation. Numbers may repeat between
    // companies, as with number 1 of companies 1 and 2 below, so a row needs both to be told
    // apart.
    auto debt = [&o](int rep, int seq, int situacao) {
        o.db.exec(DbId::Trans,
                  QStringLiteral("insert into DEBCLI (Representada, Seq, DataVencimento, Valor, NrPedido, Situacao, SaldoPedido, "
                                 "CodCli, CodVen, Tipo) values (:R, :S, '2024-01-10', 10, 1, :T, 0, 5, 0, 0)"),
                  {{QStringLiteral(":R"), rep}, {QStringLiteral(":S"), seq}, {QStringLiteral(":T"), situacao}});
    };
    debt(1, 1, 0);
    debt(2, 1, 0);
    debt(2, 2, 1);
    CustomerDebtsPanel& d = *o.w->TelaDebCli;
    o.w->DebCli->click();
    QVERIFY(!d.isHidden());
    QVERIFY(d.Title->text().startsWith(QStringLiteral("DEBITO DO CLIENTE - CINCO / ")));
    // All three are listed, from both companies, before a filter is chosen.
    QCOMPARE(d.model()->rowCount(), 3);
    // Index 2 keeps the two debts with Situacao 0, one from each company, and index 1 the single
    // one with Situacao 1. RepDebCliEnter is called after each choice, before the rows are
    // counted.
    d.TipoDebCli->setItemIndex(2); // "Os abertos"
    d.RepDebCliEnter();
    QCOMPARE(d.model()->rowCount(), 2);
    d.TipoDebCli->setItemIndex(1);
    d.RepDebCliEnter();
    QCOMPARE(d.model()->rowCount(), 1);
    // No row has been picked in the grid, so the click only gives the message.
    d.CicloPedClick();
    QCOMPARE(rec_->last().text, QStringLiteral("DEVE SELECIONAR O TITULO"));
    d.SairClick();
    QVERIFY(d.isHidden());
}

void CustomerRegistryPagesTest::otherWindowsWaitForTheirSubsystem()
{
    // The factories go before the window is built, so that it comes up without them. cleanup()
    // registers the windows again for the tests that follow.
    windowRegistry().unregisterFactory(QStringLiteral("TRepForDet108"));
    windowRegistry().unregisterFactory(QStringLiteral("TRepForDet107"));
    windowRegistry().unregisterFactory(QStringLiteral("TRepForDet083"));
    Opened o;
    QVERIFY(!o.w->Pedidos->isEnabled());
    QVERIFY(!o.w->FicTec->isEnabled());
    o.w->ShowDebts();
    QVERIFY(!o.w->TelaDebCli->CicloPed->isEnabled());
    // Once they are there, they open with the customer.
    QVariantMap seen;
    windowRegistry().registerFactory(QStringLiteral("TRepForDet108"), [&seen] {
        auto* dlg = new QDialog;
        // Queued so that the values are read after the opener has set them on the dialog and its
        // event loop is running; accept() then lets PedidosClick return.
        QMetaObject::invokeMethod(dlg, [dlg, &seen] {
            // A plain QDialog has no such members: the opener passes them as dynamic properties,
            // so any dialog can receive them by name.
            seen.insert(QStringLiteral("Pelo001"), dlg->property("Pelo001"));
            seen.insert(QStringLiteral("CodCliFil"), dlg->property("CodCliFil"));
            dlg->accept();
        }, Qt::QueuedConnection);
        return dlg;
    });
    // A second window, built after the registration, is the one that gets the enabled button. No
    // code is typed into it, yet the customer handed over must be 5, the one seeded by Opened.
    TRepForDet008 w2;
    w2.show();
    QVERIFY(w2.Pedidos->isEnabled());
    w2.PedidosClick();
    QCOMPARE(seen.value(QStringLiteral("Pelo001")).toInt(), 1);
    QCOMPARE(seen.value(QStringLiteral("CodCliFil")).toInt(), 5);
    // The factory holds a reference to the local map seen and must not outlive this function.
    windowRegistry().unregisterFactory(QStringLiteral("TRepForDet108"));
}

// The .moc include that follows belongs here because the Q_OBJECT class is declared in a .cpp;
// without it the class has no meta-object code and its slots could not be found or linked.
KQ_REGISTER_TEST(CustomerRegistryPagesTest, "test_customer_registry_pages");
#include "test_customer_registry_pages.moc"
