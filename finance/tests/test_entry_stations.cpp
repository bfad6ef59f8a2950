// The financial entry 133 at two workstations on one Firebird server, the entry stored in
// shapes its fields show otherwise (amounts of four places, the account's code without its
// points, texts in the other case with a trailing blank), each station bringing it for change
// with "Altera registro" and pressing GRAVA: one field each, both stay and nobody is told, and
// no field either left untouched is written; the same field, the second saver is told it by
// its caption and nothing of its save is stored.
#include "finance/payables/financial_entry_133.h"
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

class TestEntryStations : public QObject {
    Q_OBJECT
    ServerFiles files_;
    CaseScope case_;
    Pair at_;
    QVariantMap shaped_;
    const QString where_ = QStringLiteral("ID = 1");

    bool start()
    {
        QString why;
        const bool started = at_.start(
            files_,
            [&](Station& a) {
                a.exec(DbId::Main, QStringLiteral("insert into PLACONFIN (CODRED, CODIGOEXPANDIDO, DESCRICAO, Tipo, CODEMP, "
                                                  "CONTRAPARTIDA) values (4, '1.1.01.001', 'COMISSOES', 1, 0, 0)"));
                a.exec(DbId::Main, QStringLiteral("insert into ForCPR (CODIGO, DESCRICAO) values (1, 'PAPELARIA')"));
                a.exec(DbId::Main,
                       QStringLiteral("insert into LanFin (ID, TITULO, SITUACAO, DATA_LANCAMENTO, CODIGO_EXPANDIDO, TIPOLANCAMENTO, "
                                      "VALORTOTAL, VALORPAGO, VALORENTRADA, CODIGOFORNECEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, "
                                      "CodigoForCP, CONDICAOPAGAMENTO, CODRED, HISTORICO, NumeroDeVezes) values (1, 'ALUGUEL', 0, "
                                      "'2024-03-01', '1.1.01.001', 0, 300, 0, 0, 0, 0, 0, 1, 'A VISTA', 4, 'MARCO', 1)"));
                a.exec(DbId::Main, QStringLiteral("insert into ItemLanFin (ID, IDLANFIN, DATA_VENCIMENTO, VALOR, SITUACAO, SEQDEBCLI) "
                                                  "values (1, 1, '2024-03-01', 300, 0, 0)"));
                shaped_ = reshapeRecord(a, DbId::Main, QStringLiteral("LanFin"), where_, {QStringLiteral("ID")});
            },
            &why);
        if (!started)
            qWarning("%s", qPrintable(why));
        return started;
    }
    QString stored(const QString& column)
    {
        return at_.a->scalar(DbId::Main, QStringLiteral("select %1 from LanFin where %2").arg(column, where_)).toString().trimmed();
    }
    // The entry chosen in the window's list and brought for change, as a clerk does.
    static void bringForChange(TRepForDet133& w)
    {
        QTableView* list = w.DBGLINFIN;
        QCOMPARE(list->model()->rowCount(), 1);
        kqtest::pressAndRelease(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
        QVERIFY(bringForward(w));
        kqtest::pressAndRelease(w.AlteraReg);
        QCOMPARE(w.Altera, 2);
    }
    void typeAndSave(Station& s, TRepForDet133& w, QLineEdit* field, const QString& text)
    {
        Acting acting(s);
        QVERIFY(bringForward(w));
        st::typeInto(field, text);
        kqtest::pressAndRelease(w.GravaReg);
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(files_.start(&why), qPrintable(why));
    }
    void cleanupTestCase() { files_.stop(); }
    void init() { case_.begin(); }
    void cleanup() { case_.end(at_); }

    void shapesAtEachStation_data() { savingOrderRows(); }
    void shapesAtEachStation()
    {
        QFETCH(bool, aFirst);
        QFETCH(bool, sameField);
        QVERIFY(start());
        for (const char* c : {"VALORTOTAL", "TITULO", "CODIGO_EXPANDIDO", "HISTORICO", "CONDICAOPAGAMENTO"})
            QVERIFY2(shaped_.contains(QLatin1String(c)), c);
        std::unique_ptr<TRepForDet133> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, [] { return new TRepForDet133; }, &TestEntryStations::bringForChange));
        inTurn(aFirst, [&] { typeAndSave(*at_.a, *wa, wa->HistoLinFin, QStringLiteral("ABRIL")); },
               [&] { typeAndSave(*at_.b, *wb, sameField ? wb->HistoLinFin : wb->Titulo, QStringLiteral("LUZ")); },
               [&] { QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec))); });
        if (QTest::currentTestFailed())
            return;
        if (!sameField) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(QStringLiteral("HISTORICO")), QStringLiteral("ABRIL"));
            QCOMPARE(stored(QStringLiteral("TITULO")), QStringLiteral("LUZ"));
            const QStringList lost = rewritten(*at_.a, DbId::Main, QStringLiteral("LanFin"), where_, shaped_,
                                               {QStringLiteral("HISTORICO"), QStringLiteral("TITULO")});
            QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
            return;
        }
        const QString caption = FormWidgets::captionOf(wa->HistoLinFin);
        QVERIFY(!caption.isEmpty());
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral(": %1 - ").arg(caption)), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(QStringLiteral("HISTORICO")), aFirst ? QStringLiteral("ABRIL") : QStringLiteral("LUZ"));
    }
};

KQ_REGISTER_TEST(TestEntryStations, "test_entry_stations");
#include "test_entry_stations.moc"
