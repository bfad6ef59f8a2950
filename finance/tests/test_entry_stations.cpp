// The financial entry 133 at two workstations on one Firebird server, the entry stored in
// shapes its fields show otherwise (amounts of four places, the account's code without its
// points, texts in the other case with a trailing blank), each station bringing it for change
// with "Altera registro" and pressing GRAVA: one field each, both stay and nobody is told, and
// no field either left untouched is written; the same field, the second saver is told it by
// its caption and nothing of its save is stored.
#include "finance/payables/financial_entry_133.h"
#include "finance/instalment_review_panel.h"
#include "finance/payables/financial_entry_panels.h"
#include "testsupport/station_test.h"
#include "testsupport/station_windows.h"
#include "ui/form_widgets.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace kqtest::stations;
namespace st = kqtest::stations;

// Drives two copies of a window or panel against one stored row. Each slot's _data function calls
// savingOrderRows(), and the slot fetches from it aFirst (which station saves first) and sameField
// (whether B edits the column A edits). A slot seeds the row, opens it at both stations before
// either saves, runs the two edits through inTurn() and then branches. Different fields must both
// be stored without a message; the same field must give one message and leave the first value,
// after which a repeated save by the second station goes through.
class TestEntryStations : public PairStationsTest {
    Q_OBJECT
    QVariantMap shaped_;
    // One condition serves reshapeRecord(), stored() and rewritten(), so the row that is reshaped
    // is the row later compared.
    const QString where_ = QStringLiteral("ID = 1");

    // Seeds through the callback that at_.start() runs with a station, and returns false after
    // printing the reason when that fails. Callers wrap it in QVERIFY, since the tests below make
    // no sense without these rows.
    bool start()
    {
        QString why;
        const bool started = at_.start(
            files_,
            [&](Station& a) {
                a.exec(DbId::Main, QStringLiteral("insert into PLACONFIN (CODRED, CODIGOEXPANDIDO, DESCRICAO, Tipo, CODEMP, "
                                                  "CONTRAPARTIDA) values (4, '1.1.01.001', 'COMISSOES', 1, 0, 0)"));
                // CODIGO 1 is the value the entry carries in CodigoForCP.
                a.exec(DbId::Main, QStringLiteral("insert into ForCPR (CODIGO, DESCRICAO) values (1, 'PAPELARIA')"));
                a.exec(DbId::Main,
                       QStringLiteral("insert into LanFin (ID, TITULO, SITUACAO, DATA_LANCAMENTO, CODIGO_EXPANDIDO, TIPOLANCAMENTO, "
                                      "VALORTOTAL, VALORPAGO, VALORENTRADA, CODIGOFORNECEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, "
                                      "CodigoForCP, CONDICAOPAGAMENTO, CODRED, HISTORICO, NumeroDeVezes) values (1, 'ALUGUEL', 0, "
                                      "'2024-03-01', '1.1.01.001', 0, 300, 0, 0, 0, 0, 0, 1, 'A VISTA', 4, 'MARCO', 1)"));
                // The single instalment holds the entry's whole 300, matching VALORTOTAL 300 and
                // NumeroDeVezes 1. It is open, so the panel tests can edit it.
                a.exec(DbId::Main, QStringLiteral("insert into ItemLanFin (ID, IDLANFIN, DATA_VENCIMENTO, VALOR, SITUACAO, SEQDEBCLI) "
                                                  "values (1, 1, '2024-03-01', 300, 0, 0)"));
                // Comes after the inserts because it works on the stored row. The map it returns,
                // keyed by column name, is the baseline that rewritten() compares with after the
                // saves.
                shaped_ = reshapeRecord(a, DbId::Main, QStringLiteral("LanFin"), where_, {QStringLiteral("ID")});
            },
            &why);
        if (!started)
            qWarning("%s", qPrintable(why));
        return started;
    }
    // Reads through station A whichever station saved. The result is trimmed because the reshaped
    // texts carry a trailing blank, which would otherwise upset the comparisons.
    QString stored(const QString& column)
    {
        return at_.a->scalar(DbId::Main, QStringLiteral("select %1 from LanFin where %2").arg(column, where_)).toString().trimmed();
    }
    // The entry chosen in the window's list and brought for change, as a clerk does.
    static void bringForChange(TRepForDet133& w)
    {
        // A failed check in this helper returns from the helper and marks the test failed, but
        // does not end the slot that called it.
        QTableView* list = w.DBGLINFIN;
        QCOMPARE(list->model()->rowCount(), 1);
        // The click lands in the middle of the first cell, which picks the row that the change
        // button then acts on.
        kqtest::pressAndRelease(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
        QVERIFY(bringForward(w));
        kqtest::pressAndRelease(w.AlteraReg);
        // Confirms that the window took the button before anything is typed; without it a later
        // failure would seem to come from the save.
        QCOMPARE(w.Altera, 2);
    }
    void typeAndSave(Station& s, TRepForDet133& w, QLineEdit* field, const QString& text)
    {
        // The station stays the acting one until this object goes out of scope, so both the typing
        // and the save belong to it.
        Acting acting(s);
        // Two windows of the same class are open at once, so the right one has to be in front
        // before keys and clicks are sent.
        QVERIFY(bringForward(w));
        st::typeInto(field, text);
        kqtest::pressAndRelease(w.GravaReg);
    }

private slots:
    void shapesAtEachStation_data() { savingOrderRows(); }
    // With aFirst and sameField set, A stores ABRIL in HISTORICO, B's LUZ is refused with a
    // message and ABRIL stays; B's second GRAVA then stores LUZ. With sameField false, B types LUZ
    // into the title and both texts are stored.
    void shapesAtEachStation()
    {
        QFETCH(bool, aFirst);
        QFETCH(bool, sameField);
        QVERIFY(start());
        // Guards the test itself: if one of these columns had not been reshaped, finding it
        // unchanged at the end would prove nothing about how the window treats it.
        for (const char* c : {"VALORTOTAL", "TITULO", "CODIGO_EXPANDIDO", "HISTORICO", "CONDICAOPAGAMENTO"})
            QVERIFY2(shaped_.contains(QLatin1String(c)), c);
        std::unique_ptr<TRepForDet133> wa, wb;
        // Both windows load the entry before either saves, so the second saver still works from
        // values read before the first save. That is the situation under test.
        QVERIFY(openAtBoth(at_, wa, wb, [] { return new TRepForDet133; }, &TestEntryStations::bringForChange));
        // The third callback has to run between the two saves: the first save must pass without a
        // message, whereas after the second one a message is expected when sameField is set.
        inTurn(aFirst, [&] { typeAndSave(*at_.a, *wa, wa->HistoLinFin, QStringLiteral("ABRIL")); },
               [&] { typeAndSave(*at_.b, *wb, sameField ? wb->HistoLinFin : wb->Titulo, QStringLiteral("LUZ")); },
               [&] { QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec))); });
        // A QVERIFY that fails inside a lambda leaves the lambda and not the slot, so the slot has
        // to ask before going on.
        if (QTest::currentTestFailed())
            return;
        if (!sameField) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(QStringLiteral("HISTORICO")), QStringLiteral("ABRIL"));
            QCOMPARE(stored(QStringLiteral("TITULO")), QStringLiteral("LUZ"));
            // Compares the row with the reshaped baseline, leaving out the two columns typed into.
            // A save that wrote back other fields as the window displays them, for example the
            // account code with its points, would be listed here.
            const QStringList lost = rewritten(*at_.a, DbId::Main, QStringLiteral("LanFin"), where_, shaped_,
                                               {QStringLiteral("HISTORICO"), QStringLiteral("TITULO")});
            QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
            return;
        }
        // Both windows are of one class, so A's caption serves whichever station is told. It must
        // not be empty, or the pattern below would no longer tie the message to this field.
        const QString caption = FormWidgets::captionOf(wa->HistoLinFin);
        QVERIFY(!caption.isEmpty());
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral(": %1 - ").arg(caption)), qPrintable(st::said(*case_.rec)));
        // The refused save must leave the first saver's text in place: ABRIL when A went first,
        // LUZ when B did.
        QCOMPARE(stored(QStringLiteral("HISTORICO")), aFirst ? QStringLiteral("ABRIL") : QStringLiteral("LUZ"));
        // GRAVA again, the typed text kept: stored
        {
            // The station and the window must be the same side: with aFirst the second saver is B,
            // so at_.second() goes with wb.
            Acting acting(at_.second(aFirst));
            TRepForDet133& second = aFirst ? *wb : *wa;
            QVERIFY(bringForward(second));
            kqtest::pressAndRelease(second.GravaReg);
        }
        // The count covers the whole test, so it is still 1 when the repeated save brings no
        // further message.
        QCOMPARE(st::toldChanged(*case_.rec).size(), 1);
        QCOMPARE(stored(QStringLiteral("HISTORICO")), aFirst ? QStringLiteral("LUZ") : QStringLiteral("ABRIL"));
    }

    void instalmentCellsAtEachStation_data() { savingOrderRows(); }
    // The entry's instalment, stored with a value of four places, in the grid of the panel
    // GRAVA opens at each station: A corrects its due date, B its value (or the due date too).
    void instalmentCellsAtEachStation()
    {
        QFETCH(bool, aFirst);
        QFETCH(bool, sameField);
        QVERIFY(start());
        const QString item = QStringLiteral("ID = 1");
        QVariantMap shaped;
        {
            // start() reshapes the entry but not its instalment. This has to happen before the
            // windows open, so that both of them load the reshaped row.
            Acting acting(*at_.a);
            shaped = reshapeRecord(*at_.a, DbId::Main, QStringLiteral("ItemLanFin"), item,
                                   {QStringLiteral("ID"), QStringLiteral("IDLANFIN")});
        }
        // VALOR serves as the reference for storedAsGiven() further down, so it has to be in the
        // map.
        QVERIFY(shaped.contains(QStringLiteral("VALOR")));
        std::unique_ptr<TRepForDet133> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, [] { return new TRepForDet133; }, [](TRepForDet133& w) {
            bringForChange(w);
            kqtest::pressAndRelease(w.GravaReg); // nothing typed: the panel of its instalments
            QVERIFY(w.TelDeb->isVisible());
            QCOMPARE(w.TelDeb->DBGridItem->model()->rowCount(), 1);
        }));
        // Editing the cell is itself the save here, with no GRAVA after it. Column 1 is the due
        // date and column 2 the value. The index is taken from the model at each call, so the
        // lambda can be used again after the grid has been refreshed.
        const auto correct = [&](Station& s, TRepForDet133& w, int column, const QString& text) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            QTableView* g = w.TelDeb->DBGridItem;
            editCell(g, g->model()->index(0, column), text, *case_.rec, true);
        };
        // Dates are typed day first and amounts with a decimal comma: 10/04/2024 is checked as
        // QDate(2024, 4, 10), and 250,00 as 250.0.
        inTurn(aFirst, [&] { correct(*at_.a, *wa, 1, QStringLiteral("10/04/2024")); },
               [&] { correct(*at_.b, *wb, sameField ? 1 : 2, sameField ? QStringLiteral("20/04/2024") : QStringLiteral("250,00")); },
               [&] { QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec))); });
        if (QTest::currentTestFailed())
            return;
        // Returns the raw variant, unlike the member stored(), because the callers compare dates
        // and numbers.
        const auto stored = [&](const QString& column) {
            return at_.a->scalar(DbId::Main, QStringLiteral("select %1 from ItemLanFin where %2").arg(column, item));
        };
        if (!sameField) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(QStringLiteral("DATA_VENCIMENTO")).toDate(), QDate(2024, 4, 10));
            QCOMPARE(stored(QStringLiteral("VALOR")).toDouble(), 250.0);
            const QStringList lost = rewritten(*at_.a, DbId::Main, QStringLiteral("ItemLanFin"), item, shaped,
                                               {QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("VALOR")});
            QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
            return;
        }
        // A grid cell has no caption of its own, so the message is recognised by the heading of
        // column 1.
        const QString title = wa->TelDeb->DBGridItem->model()->headerData(1, Qt::Horizontal).toString();
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral(": %1 - ").arg(title)), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(QStringLiteral("DATA_VENCIMENTO")).toDate(), aFirst ? QDate(2024, 4, 10) : QDate(2024, 4, 20));
        // nothing of the refused edit: the value as it was stored
        QVERIFY(storedAsGiven(stored(QStringLiteral("VALOR")), shaped.value(QStringLiteral("VALOR"))));
        // the refused grid shows what the first stored; the cell typed again is stored
        if (aFirst)
            correct(*at_.b, *wb, 1, QStringLiteral("20/04/2024"));
        else
            correct(*at_.a, *wa, 1, QStringLiteral("10/04/2024"));
        // Typing the cell again must succeed without a second message, so the count stays at 1.
        QCOMPARE(st::toldChanged(*case_.rec).size(), 1);
        QCOMPARE(stored(QStringLiteral("DATA_VENCIMENTO")).toDate(), aFirst ? QDate(2024, 4, 20) : QDate(2024, 4, 10));
    }

    void chequeCellsAtEachStation_data() { savingOrderRows(); }
    // A cheque of the entry's instalment, stored with its account without the mask, its number
    // with a trailing blank and a value of four places, in the panel's cheque grid at each
    // station: A corrects its branch, B its number (or the branch too).
    void chequeCellsAtEachStation()
    {
        QFETCH(bool, aFirst);
        QFETCH(bool, sameField);
        QVERIFY(start());
        const QString where = QStringLiteral("ID = 1");
        QVariantMap shaped;
        {
            // The cheque hangs on instalment 1 through IDITEM and has to be stored and reshaped
            // before the panels load it.
            Acting acting(*at_.a);
            at_.a->exec(DbId::Main, QStringLiteral("insert into CheItemLanFin (ID, IDITEM, VALOR, SITUACAO, OBS, DATA_VENCIMENTO, "
                                                   "BANCO, AGENCIA, CONTA, CHEQUE) values (1, 1, 300, 0, 'Ref.', '2024-04-01', 1, "
                                                   "'Centro', '12.345-6', '000123')"));
            shaped = reshapeRecord(*at_.a, DbId::Main, QStringLiteral("CheItemLanFin"), where,
                                   {QStringLiteral("ID"), QStringLiteral("IDITEM")});
        }
        // The columns whose stored shape matters must really have been reshaped, or the comparison
        // at the end would pass without testing them.
        for (const char* c : {"VALOR", "AGENCIA", "CONTA", "CHEQUE"})
            QVERIFY2(shaped.contains(QLatin1String(c)), c);
        std::unique_ptr<TRepForDet133> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, [] { return new TRepForDet133; }, [](TRepForDet133& w) {
            bringForChange(w);
            kqtest::pressAndRelease(w.GravaReg);
            QVERIFY(w.TelDeb->isVisible());
            QCOMPARE(w.TelDeb->DBGrid1->model()->rowCount(), 1);
        }));
        // In this grid column 1 is the branch (AGENCIA) and column 3 the cheque number (CHEQUE).
        const auto correct = [&](Station& s, TRepForDet133& w, int column, const QString& text) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            QTableView* g = w.TelDeb->DBGrid1;
            editCell(g, g->model()->index(0, column), text, *case_.rec, true);
        };
        inTurn(aFirst, [&] { correct(*at_.a, *wa, 1, QStringLiteral("NORTE")); },
               [&] { correct(*at_.b, *wb, sameField ? 1 : 3, sameField ? QStringLiteral("SUL") : QStringLiteral("999")); },
               [&] { QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec))); });
        if (QTest::currentTestFailed())
            return;
        const auto stored = [&](const QString& column) {
            return at_.a->scalar(DbId::Main, QStringLiteral("select %1 from CheItemLanFin where %2").arg(column, where)).toString().trimmed();
        };
        if (!sameField) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(QStringLiteral("AGENCIA")), QStringLiteral("NORTE"));
            QCOMPARE(stored(QStringLiteral("CHEQUE")), QStringLiteral("999"));
            // AGENCIA and CHEQUE are the two columns edited. The account and the value, though
            // shown in the same grid row, must keep their reshaped form.
            const QStringList lost = rewritten(*at_.a, DbId::Main, QStringLiteral("CheItemLanFin"), where, shaped,
                                               {QStringLiteral("AGENCIA"), QStringLiteral("CHEQUE")});
            QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
            return;
        }
        const QString title = wa->TelDeb->DBGrid1->model()->headerData(1, Qt::Horizontal).toString();
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral(": %1 - ").arg(title)), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(QStringLiteral("AGENCIA")), aFirst ? QStringLiteral("NORTE") : QStringLiteral("SUL"));
        // Unlike the entry window, where pressing GRAVA again is enough, the second station types
        // the cell again here.
        if (aFirst)
            correct(*at_.b, *wb, 1, QStringLiteral("SUL"));
        else
            correct(*at_.a, *wa, 1, QStringLiteral("NORTE"));
        QCOMPARE(st::toldChanged(*case_.rec).size(), 1);
        QCOMPARE(stored(QStringLiteral("AGENCIA")), aFirst ? QStringLiteral("SUL") : QStringLiteral("NORTE"));
    }

    void reviewedInstalmentCellsAtEachStation_data() { savingOrderRows(); }
    // The instalments of an invoice just posted, in the review panel at each station: A corrects
    // an instalment's document, B its title (or the document too). The same cell, the second is
    // told by the grid's title; the grid then shows the row as stored, and typing the cell again
    // stores it.
    void reviewedInstalmentCellsAtEachStation()
    {
        QFETCH(bool, aFirst);
        QFETCH(bool, sameField);
        QString why;
        // Seeds its own rows instead of calling start(), because this panel works on DEBCLI in the
        // Trans database and not on an entry. Nothing is reshaped, so this test makes no
        // rewritten() check.
        QVERIFY2(at_.start(files_,
                           [](Station& a) {
                               a.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (10, 'FABRICA DEZ')"));
                               a.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo, Nome) values (5, 'LOJA CINCO')"));
                               a.exec(DbId::Trans,
                                      QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, "
                                                     "SALDOPEDIDO, TITULO, CODCLI, CODVEN, NF, TIPO, DOCUMENTO) values (10, 1, "
                                                     "'2024-05-02', 100, 1000, 0, 0, 'Titulo', 5, 0, 'A1', 0, 'Doc')"));
                           },
                           &why),
                 qPrintable(why));
        std::unique_ptr<InstalmentReviewPanel> pa, pb;
        // Each panel is opened while its own station is acting, and is given that station's dm.
        // The unique_ptr is filled by reference so that the panel outlives the lambda.
        const auto open = [&](Station& s, std::unique_ptr<InstalmentReviewPanel>& p) {
            Acting acting(s);
            p = std::make_unique<InstalmentReviewPanel>(s.dm, nullptr);
            p->resize(800, 400);
            // Order 1000, firm 10, customer 5 and invoice A1 repeat the DEBCLI row above; if they
            // differed, the panel would not list the one row checked below. The date and the 30
            // also fit it: 2 April plus 30 days is 2 May.
            p->open({1000, 10, 5, 0, QStringLiteral("A1"), QStringLiteral("02/04/2024"), QStringLiteral("30"),
                     QStringLiteral("FABRICA DEZ")});
            QVERIFY(QTest::qWaitForWindowExposed(p.get()));
            QCOMPARE(p->model()->rowCount(), 1);
        };
        open(*at_.a, pa);
        open(*at_.b, pb);
        // Column numbers in the panel's grid, used for the edits only; the checks read the
        // database by column name.
        constexpr int title = 1, document = 5;
        const auto correct = [&](Station& s, InstalmentReviewPanel& p, int column, const QString& text) {
            Acting acting(s);
            p.activateWindow();
            p.raise();
            editCell(p.DBGridDebCli, p.model()->index(0, column), text, *case_.rec, false);
        };
        // The two edits are named because the second station repeats its own one after the
        // refusal.
        const auto aCorrects = [&] { correct(*at_.a, *pa, document, QStringLiteral("ALFA")); };
        const auto bCorrects = [&] {
            correct(*at_.b, *pb, sameField ? document : title, sameField ? QStringLiteral("BETA") : QStringLiteral("PRIMEIRA"));
        };
        inTurn(aFirst, aCorrects, bCorrects, [&] { QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec))); });
        if (QTest::currentTestFailed())
            return;
        // Firm 10 and SEQ 1 identify the seeded row. It is read through station A whichever panel
        // made the edit.
        const auto stored = [&](const QString& column) {
            return at_.a->scalar(DbId::Trans, QStringLiteral("select %1 from DEBCLI where REPRESENTADA = 10 and SEQ = 1").arg(column))
                .toString()
                .trimmed();
        };
        if (!sameField) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(QStringLiteral("DOCUMENTO")), QStringLiteral("ALFA"));
            QCOMPARE(stored(QStringLiteral("TITULO")), QStringLiteral("PRIMEIRA"));
            return;
        }
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral(": DOCUMENTO - ")), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(QStringLiteral("DOCUMENTO")), aFirst ? QStringLiteral("ALFA") : QStringLiteral("BETA"));
        // The second station makes the very same edit again, which now starts from the value the
        // first one stored.
        if (aFirst)
            bCorrects();
        else
            aCorrects();
        QCOMPARE(st::toldChanged(*case_.rec).size(), 1);
        QCOMPARE(stored(QStringLiteral("DOCUMENTO")), aFirst ? QStringLiteral("BETA") : QStringLiteral("ALFA"));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it, as the next line does.
KQ_REGISTER_TEST(TestEntryStations, "test_entry_stations");
#include "test_entry_stations.moc"
