// The supplier registry 138 at two workstations on one Firebird server, its record stored in
// shapes its fields show otherwise (a CNPJ and a postal code without their masks, texts in the
// other case with a trailing blank): one station's contact and the other's phone both stay,
// nobody is told anything and no field either left untouched is written; where both changed the
// name, the second saver is told the field by its caption.
#include "finance/payables/suppliers_138.h"
#include "registries/tests/registry_cases.h"
#include "testsupport/station_test.h"
#include "testsupport/station_windows.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"

#include <QtTest>

using namespace kqtest::stations;
namespace st = kqtest::stations;

class TestSupplierStations : public PairStationsTest {
    Q_OBJECT

    QVariantMap shaped_;
    const QString where_ = QStringLiteral("CODIGO = 1");

    bool start()
    {
        QString why;
        const bool started = at_.start(
            files_,
            [&](Station& a) {
                a.exec(DbId::Main, QStringLiteral("insert into ForCPR (CODIGO, DESCRICAO, FONE, CONTATO, CNPJ, CEP, UF, EMAIL) "
                                                  "values (1, 'PAPELARIA', '1111', 'ANA', '12.345.678/0001-95', "
                                                  "'13000-000', 'SP', 'p@x.com')"));
                shaped_ = reshapeRecord(a, DbId::Main, QStringLiteral("ForCPR"), where_, {QStringLiteral("CODIGO")});
            },
            &why);
        if (!started)
            qWarning("%s", qPrintable(why));
        return started;
    }
    QString stored(const QString& column)
    {
        return at_.a->scalar(DbId::Main, QStringLiteral("select %1 from ForCPR where %2").arg(column, where_)).toString().trimmed();
    }
    void typeAndSave(Station& s, RegistryWindow& w, const char* field, const QString& text)
    {
        Acting acting(s);
        QVERIFY(bringForward(w));
        st::typeInto(w.findChild<QWidget*>(QLatin1String(field)), text);
        kqtest::pressAndRelease(kqtest::registrySave(w));
    }

private slots:
    void shapesAtEachStation_data() { savingOrderRows(); }
    void shapesAtEachStation()
    {
        QFETCH(bool, aFirst);
        QFETCH(bool, sameField);
        QVERIFY(start());
        QVERIFY(shaped_.contains(QStringLiteral("CNPJ")));
        std::unique_ptr<RegistryWindow> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, [] { return new TRepForDet138; }, [](RegistryWindow& w) {
            cases::typeCode(w, QStringLiteral("1"));
            QCOMPARE(w.Cod, 1);
        }));
        RegistryWindow& wSecond = aFirst ? *wb : *wa;
        inTurn(aFirst, [&] { typeAndSave(*at_.a, *wa, sameField ? "Descricao" : "Contato", QStringLiteral("ALFA")); },
               [&] { typeAndSave(*at_.b, *wb, sameField ? "Descricao" : "Fone", QStringLiteral("2222")); });
        if (!sameField) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(wSecond.ErroGra, 0);
            QCOMPARE(stored(QStringLiteral("CONTATO")), QStringLiteral("ALFA"));
            QCOMPARE(stored(QStringLiteral("FONE")), QStringLiteral("2222"));
            const QStringList lost = rewritten(*at_.a, DbId::Main, QStringLiteral("ForCPR"), where_, shaped_,
                                               {QStringLiteral("CONTATO"), QStringLiteral("FONE")});
            QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
            return;
        }
        QCOMPARE(wSecond.ErroGra, 1);
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral("Nome")) && !st::said(*case_.rec).contains(QStringLiteral("DESCRICAO")),
                 qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(QStringLiteral("DESCRICAO")), aFirst ? QStringLiteral("ALFA") : QStringLiteral("2222"));
    }
};

KQ_REGISTER_TEST(TestSupplierStations, "test_supplier_stations");
#include "test_supplier_stations.moc"
