// The entry window's look-ups on the choice panel, for every kind: the header's references,
// conditions, collections and companies and the finish page's freights and payment forms, each
// picked or cancelled as its kind of list says; the fixed lists shown again add
// no row; a list with nothing to offer opens empty or is refused with its message.
#include "orders/store/order_in_use_marks.h"
#include "orders/tests/kinds_page_fixture.h"
#include "testsupport/seed.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

namespace {
using kindsfx::kindOf;

// Customer 5, company 1 "FABRICA" and company 2 "OUTRA", an agency of several companies.
void seedParties(TestDb& db)
{
    kindsfx::seedCompanyOne(db, 0);
    kqtest::seed::company(db, 2, QStringLiteral("OUTRA"));
}

// The lists' rows: company 1's condition and reference, the collection of every company.
void seedLists(TestDb& db)
{
    db.exec(DbId::Trans, QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO) values (1, 1, 'A VISTA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO) values (1, 0, 'GERAL')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA) values (1, 1, 1, 'TAB9')"));
}

// The window of the kind for customer 5 on screen and active, a new document, company 1 typed.
std::unique_ptr<TRepForDet037> openWindow(const SalesDocumentKind& kind)
{
    session() = Session{};
    auto w = std::make_unique<TRepForDet037>(kind);
    kindsfx::showForCustomer(*w);
    ctl<QLineEdit>(*w, "CodigoFornecedor")->setText(QStringLiteral("1"));
    w->CodRep = 1;
    return w;
}

// The text a field holds, typed into a box's edit or a line.
QLineEdit* editOf(QWidget* field)
{
    auto* combo = qobject_cast<QComboBox*>(field);
    return combo ? combo->lineEdit() : static_cast<QLineEdit*>(field);
}
} // namespace

class TestEntryChoiceLists : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { OrderInUseMarks::releaseAll(); }

    // `kindAfter`: the panel's kind of list once it closed (the company's and the reference's
    // stay until their field is entered); `rows`: the list's rows.
    void pickOrCancel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tipCon");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("kindAfter");
        QTest::addColumn<int>("rows");
        struct List {
            const char* name;
            int tipCon;
            const char* field;
            const char* chosen;
            const char* cancelled;
            int kindAfter;
            int rows;
        };
        const List reference{"reference", 1, "Referencia", "TAB9", "X", 1, 1};
        const List condition{"condition", 2, "CondicaoPagamento", "A VISTA", "X", 0, 1};
        const List collection{"collection", 3, "Colecao", "GERAL", "X", 0, 1};
        const List companies{"company", 4, "CodigoFornecedor", "1", "1", 4, 2}; // a cancel takes the row's code
        const List freight{"freight", 10, "Frete", "CIF", "", 0, 2};              // a cancel empties it
        const List payment{"payment form", 11, "ForPag", "BOLETO", "", 0, 8}; // the order's are 5
        List orderPayment = payment;
        orderPayment.rows = 5;
        const std::pair<const char*, QList<List>> kinds[] = {
            {"order", {reference, condition, collection, companies, freight, orderPayment}},
            {"quote", {condition, collection, companies, freight, payment}},
            {"claim", {reference, collection, companies, freight, payment}},
            {"bonus", {collection, companies, freight}},
        };
        for (const auto& [kind, lists] : kinds)
            for (const List& l : lists)
                for (bool choose : {true, false})
                    QTest::addRow("%s %s %s", kind, l.name, choose ? "chosen" : "cancelled")
                        << QString::fromLatin1(kind) << l.tipCon << choose << QString::fromLatin1(l.field)
                        << QString::fromUtf8(choose ? l.chosen : l.cancelled) << l.kindAfter << l.rows;
    }
    void pickOrCancel()
    {
        QFETCH(QString, kind);
        QFETCH(int, tipCon);
        QFETCH(bool, choose);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QFETCH(int, kindAfter);
        QFETCH(int, rows);
        TestDb db;
        seedParties(db);
        seedLists(db);
        MessageRecorder rec;
        auto w = openWindow(kindOf(kind));
        QLineEdit* edit = editOf(ctl(*w, field.toLatin1().constData()));
        edit->setText(QStringLiteral("X"));
        QVERIFY2(w->ShowChoiceList(tipCon), qPrintable(rec.texts().join(u'|')));
        QVERIFY(w->choiceListOpen());
        auto* grid = ctl<QTableWidget>(*w, "GridCon");
        QCOMPARE(grid->rowCount(), rows);
        // the first row clicked, then "SELECIONAR" or "CANCELAR"
        kqtest::pressAndRelease(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
        QCOMPARE(grid->currentRow(), 0);
        QWidget* button = ctl(*w, choose ? "SpeedButton16" : "SpeedButton17");
        kqtest::pressAndRelease(button, button->rect().center());
        QVERIFY(!w->choiceListOpen());
        QCOMPARE(edit->text(), expected);
        QCOMPARE(w->tipCon(), kindAfter);
        // what the click queued run (the field entered): the field keeps what the list gave it
        ui::settle();
        QCOMPARE(edit->text(), expected);
        QCOMPARE(w->tipCon(), 0);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        // a list shown again holds its rows once
        QVERIFY(w->ShowChoiceList(tipCon));
        QCOMPARE(grid->rowCount(), rows);
        kindsfx::click(ctl(*w, "SpeedButton17"));
    }

    // A list with no row for the company opens empty: Enter leaves it open, "SELECIONAR"
    // closes it as a cancel, the field as it was.
    void emptyList_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tipCon");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        for (const char* kind : {"order", "quote"})
            QTest::addRow("%s condition", kind) << kind << 2 << "CondicaoPagamento" << "30 DIAS";
        for (const char* kind : {"order", "claim"})
            QTest::addRow("%s reference", kind) << kind << 1 << "Referencia" << "T1";
    }
    void emptyList()
    {
        QFETCH(QString, kind);
        QFETCH(int, tipCon);
        QFETCH(QString, field);
        QFETCH(QString, text);
        TestDb db;
        seedParties(db);
        MessageRecorder rec;
        auto w = openWindow(kindOf(kind));
        QLineEdit* edit = editOf(ctl(*w, field.toLatin1().constData()));
        edit->setText(text);
        QVERIFY(w->ShowChoiceList(tipCon));
        auto* grid = ctl<QTableWidget>(*w, "GridCon");
        QCOMPARE(grid->rowCount(), 0);
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(w->choiceListOpen());
        kindsfx::click(ctl(*w, "SpeedButton16"));
        QVERIFY(!w->choiceListOpen());
        QCOMPARE(edit->text(), text);
        QVERIFY(rec.texts().isEmpty());
    }

    // No company typed: the company's lists are refused with their message.
    void noCompany_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tipCon");
        QTest::addColumn<QString>("message");
        for (const char* kind : {"order", "quote"})
            QTest::addRow("%s condition", kind) << kind << 2 << "Não há condição de pagamento";
        for (const char* kind : {"order", "quote", "claim", "bonus"})
            QTest::addRow("%s collection", kind) << kind << 3 << "Não há coleção";
    }
    void noCompany()
    {
        QFETCH(QString, kind);
        QFETCH(int, tipCon);
        QFETCH(QString, message);
        TestDb db;
        seedParties(db);
        seedLists(db);
        MessageRecorder rec;
        auto w = openWindow(kindOf(kind));
        ctl<QLineEdit>(*w, "CodigoFornecedor")->clear();
        QVERIFY(!w->ShowChoiceList(tipCon));
        QVERIFY(!w->choiceListOpen());
        QCOMPARE(rec.texts(), QStringList{message});
    }
};

KQ_REGISTER_TEST(TestEntryChoiceLists, "test_entry_choice_lists");
#include "test_entry_choice_lists.moc"
