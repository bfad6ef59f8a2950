// The commission registries - the rate windows 064, 080 and 125, the class targets 152 and the
// yearly quotas 128 - at
// two workstations on one Firebird server, each with the same record on screen, typed into and
// saved as a person does: changes of different fields both stay, whichever saves first; where
// both changed one field the second saver is told, nothing of its save is stored, what it typed
// stays on screen, and its next GRAVA stores it.
#include "reports/commissions/class_targets_152.h"
#include "reports/commissions/commission_taxes_125.h"
#include "reports/commissions/company_quotas_128.h"
#include "reports/commissions/company_seller_rates_064.h"
#include "reports/commissions/customer_rates_080.h"
#include "data/session.h"
#include "testsupport/station_test.h"
#include "testsupport/station_windows.h"
#include "testsupport/test_main.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace st = kqtest::stations;

namespace {

struct RateCase {
    std::function<RateRegistryWindow*()> make;
    QString table, where;  // the row of codes 2, 7 (and 1)
    QString seed;
    QStringList codes;     // typed into the code fields, in order
    QString percentColumn;
    QString otherColumn;   // the field B changes where A changes the rate
    QString otherStored;   // what B's change stores there
};

QMap<QString, RateCase> rateCases()
{
    QMap<QString, RateCase> c;
    c.insert(QStringLiteral("064"),
             {[] { return new TRepForDet064; }, QStringLiteral("VENREPCOM"), QStringLiteral("CODREP = 2 and CODVEN = 7"),
              QStringLiteral("insert into VENREPCOM (CODREP, CODVEN, PERCOM, CONCOM) values (2, 7, 3, 0)"),
              {QStringLiteral("2"), QStringLiteral("7")}, QStringLiteral("PERCOM"), QStringLiteral("CONCOM"),
              QStringLiteral("1")});
    c.insert(QStringLiteral("080"),
             {[] { return new TRepForDet080; }, QStringLiteral("VENREPCLI"),
              QStringLiteral("CODREP = 2 and CODVEN = 7 and CODCLI = 1"),
              QStringLiteral("insert into VENREPCLI (CODVEN, CODREP, CODCLI, PERCOM, CONCOM) values (7, 2, 1, 3, 0)"),
              {QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("1")}, QStringLiteral("PERCOM"),
              QStringLiteral("CONCOM"), QStringLiteral("1")});
    c.insert(QStringLiteral("125"),
             {[] { return new TRepForDet125; }, QStringLiteral("IMPREPVEN"), QStringLiteral("ID = 1"),
              QStringLiteral("insert into IMPREPVEN (ID, CODREP, CODVEN, PERCENTUAL, DES) values (1, 2, 7, 3, 'ISS')"),
              {QStringLiteral("2"), QStringLiteral("7")}, QStringLiteral("PERCENTUAL"), QStringLiteral("DES"),
              QStringLiteral("ISS RETIDO")});
    return c;
}

} // namespace

class TestRateStations : public st::PairStationsTest {
    Q_OBJECT

    QString stored(const RateCase& c, const QString& column)
    {
        const QVariant v = at_.a->scalar(DbId::Main, QStringLiteral("select %1 from %2 where %3").arg(column, c.table, c.where));
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ? QString::number(v.toDouble())
                                                                                 : v.toString().trimmed();
    }

    // The codes typed one after the other, each confirmed with Enter, as a person brings the
    // rate on screen.
    static void typeCodes(RateRegistryWindow& w, const RateCase& c)
    {
        for (int i = 0; i < c.codes.size(); ++i) {
            QLineEdit* f = w.codes[i];
            f->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(f, c.codes[i]);
            QTest::keyClick(f, Qt::Key_Return);
        }
    }

    // What B types where A changes the rate: the other field, or the rate as well.
    static void changeOther(RateRegistryWindow& w, const RateCase& c)
    {
        if (w.ConCom) {
            kqtest::pressAndRelease(w.ConCom, QPoint(8, w.ConCom->height() / 2)); // on the box, not past its caption
            return;
        }
        st::typeInto(w.Per, QStringLiteral("3")); // the taxes show no rate: typed as it stands
        st::typeInto(w.Des, c.otherStored);
    }

private slots:
    void bothStations_data()
    {
        st::savingOrderRows("window", rateCases().keys());
    }
    // A changes the rate to 5; B changes the other field (the release flag, the description),
    // or the rate to 8.
    void bothStations()
    {
        QFETCH(QString, window);
        QFETCH(bool, sameField);
        QFETCH(bool, aFirst);
        const RateCase c = rateCases().value(window);
        const auto seed = [&](st::Station& a) {
            a.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (2, 'ACME')"));
            a.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO, CONCOM, COMISSAO) "
                                               "values (7, 'PEDRO', 0, 0, 5)"));
            a.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (1, 'CLIENTE UM')"));
            a.exec(DbId::Main, c.seed);
        };
        QString why;
        QVERIFY2(at_.start(files_, seed, &why), qPrintable(why));
        const QString otherBefore = stored(c, c.otherColumn);
        std::unique_ptr<RateRegistryWindow> wa, wb;
        QVERIFY(st::openAtBoth(at_, wa, wb, c.make, [&](RateRegistryWindow& w) {
            typeCodes(w, c);
            if (window != QLatin1String("125"))
                QCOMPARE(w.Per->text(), QStringLiteral("3,00"));
        }));
        const auto aSaves = [&] {
            st::Acting acting(*at_.a);
            QVERIFY(st::bringForward(*wa));
            st::typeInto(wa->Per, QStringLiteral("5"));
            if (wa->Des)
                st::typeInto(wa->Des, QStringLiteral("ISS"));
            kqtest::pressAndRelease(wa->Grava);
        };
        const auto bSaves = [&] {
            st::Acting acting(*at_.b);
            QVERIFY(st::bringForward(*wb));
            if (sameField) {
                st::typeInto(wb->Per, QStringLiteral("8"));
                if (wb->Des)
                    st::typeInto(wb->Des, QStringLiteral("ISS"));
            } else {
                changeOther(*wb, c);
            }
            kqtest::pressAndRelease(wb->Grava);
        };
        st::inTurn(aFirst, aSaves, bSaves, [&] { QVERIFY2(case_.rec->texts().isEmpty(), qPrintable(st::said(*case_.rec))); });
        if (QTest::currentTestFailed())
            return;
        if (!sameField) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(c, c.percentColumn), QStringLiteral("5"));
            QCOMPARE(stored(c, c.otherColumn), c.otherStored);
            return;
        }
        // both changed the rate: the first saver's stays, the second is told and keeps its text
        RateRegistryWindow& second = aFirst ? *wb : *wa;
        const QString firstRate = aFirst ? QStringLiteral("5") : QStringLiteral("8");
        const QString secondRate = aFirst ? QStringLiteral("8") : QStringLiteral("5");
        QVERIFY2(st::toldOnce(*case_.rec, c.percentColumn), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(c, c.percentColumn), firstRate);
        QCOMPARE(stored(c, c.otherColumn), otherBefore);
        QVERIFY(second.Per->text().startsWith(secondRate));
        QCOMPARE(second.codes.last()->text(), c.codes.last());
        {
            st::Acting acting(at_.second(aFirst));
            QVERIFY(st::bringForward(second));
            case_.rec->clear();
            kqtest::pressAndRelease(second.Grava);
        }
        QVERIFY2(case_.rec->texts().isEmpty(), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(c, c.percentColumn), secondRate);
    }

    void classTargetsAtEachStation_data()
    {
        st::savingOrderRows();
    }
    // The target of class 1 taken by a double click in 152's list at both stations: A types
    // the target value 1500; B the note, or the value 2500.
    void classTargetsAtEachStation()
    {
        QFETCH(bool, sameField);
        QFETCH(bool, aFirst);
        const auto seed = [](st::Station& a) {
            a.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (2, 'ACME')"));
            ClassTarget t;
            t.codRep = 2;
            t.codCla = 1;
            t.dataInicial = {2024, 3, 1};
            t.dataFinal = {2024, 3, 31};
            t.qtdMet = Money::fromInt(200);
            t.valMet = Money::fromInt(1000);
            t.obs = QStringLiteral("META");
            ClassTargets(a.dm).save(t, 0);
        };
        QString why;
        QVERIFY2(at_.start(files_, seed, &why), qPrintable(why));
        std::unique_ptr<TRepForDet152> wa, wb;
        QVERIFY(st::openAtBoth(at_, wa, wb, [] { return new TRepForDet152; }, [](TRepForDet152& x) {
            kqtest::pressAndRelease(x.CodigoRep);
            QTest::keyClick(x.CodigoRep, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(x.CodigoRep, QStringLiteral("2"));
            kqtest::pressAndRelease(x.CodCla); // the company left: its targets listed
            QCOMPARE(x.gridRows(), 1);
            const QPoint row = x.DBGrid1->visualRect(x.DBGrid1->model()->index(0, 0)).center();
            kqtest::pressAndRelease(x.DBGrid1->viewport(), row);
            QTest::mouseDClick(x.DBGrid1->viewport(), Qt::LeftButton, {}, row);
            QTest::mouseRelease(x.DBGrid1->viewport(), Qt::LeftButton, {}, row);
            QVERIFY(x.Altera != 0);
        }));
        const auto save = [&](st::Station& s, TRepForDet152& w, bool isA) {
            st::Acting acting(s);
            QVERIFY(st::bringForward(w));
            if (isA)
                st::typeInto(w.CotaVal, QStringLiteral("1500"));
            else if (sameField)
                st::typeInto(w.CotaVal, QStringLiteral("2500"));
            else
                st::typeInto(w.Obs, QStringLiteral("META NOVA"));
            case_.rec->clear();
            kqtest::pressAndRelease(w.GraCapItem);
        };
        const auto stored = [&](const QString& column) {
            const QVariant v = at_.a->scalar(DbId::Trans, QStringLiteral("select %1 from COTACLASSE").arg(column));
            return v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray()) : QString::number(v.toDouble());
        };
        save(at_.first(aFirst), aFirst ? *wa : *wb, aFirst);
        QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
        save(at_.second(aFirst), aFirst ? *wb : *wa, !aFirst);
        if (!sameField) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(QStringLiteral("VALMET")), QStringLiteral("1500"));
            QCOMPARE(stored(QStringLiteral("OBS")), QStringLiteral("META NOVA"));
            return;
        }
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral("VALMET")), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(QStringLiteral("VALMET")), aFirst ? QStringLiteral("1500") : QStringLiteral("2500"));
        TRepForDet152& second = aFirst ? *wb : *wa;
        QVERIFY(second.CotaVal->text().startsWith(aFirst ? QStringLiteral("2") : QStringLiteral("1")));
        {
            st::Acting acting(at_.second(aFirst));
            QVERIFY(st::bringForward(second));
            case_.rec->clear();
            kqtest::pressAndRelease(second.GraCapItem);
        }
        QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(QStringLiteral("VALMET")), aFirst ? QStringLiteral("2500") : QStringLiteral("1500"));
    }

    void quotaCellsAtEachStation_data() { classTargetsAtEachStation_data(); }
    // The company's quotas of a year in 128's grid at both stations: A types the first month's
    // quantity 30; B that month's value 500, or its quantity 40. A cell both changed is
    // refused, told, and shows the other's value, which the next edit may change.
    void quotaCellsAtEachStation()
    {
        QFETCH(bool, sameField);
        QFETCH(bool, aFirst);
        int first = 0;
        const auto seed = [&](st::Station& a) {
            a.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (2, 'ACME')"));
            QuotaScope s;
            s.company = 2;
            s.year = 2024;
            first = QuotaYear(a.dm, QuotaYear::Table::Company).launchCompanyYear(s).value(0);
        };
        QString why;
        QVERIFY2(at_.start(files_, seed, &why), qPrintable(why));
        std::unique_ptr<TRepForDet128> wa, wb;
        QVERIFY(st::openAtBoth(at_, wa, wb, [] { return new TRepForDet128; }, [](TRepForDet128& x) {
            st::typeInto(x.CodigoRep, QStringLiteral("2"));
            QTest::keyClick(x.CodigoRep, Qt::Key_Return);
            st::typeInto(x.Ano, QStringLiteral("2024"));
            QTest::keyClick(x.Ano, Qt::Key_Return);
            // into the grid: leaving the last field lists the year's months
            kqtest::pressAndRelease(x.DBGrid1->viewport(), x.DBGrid1->visualRect(x.DBGrid1->model()->index(0, 0)).center());
            QCOMPARE(x.gridRows(), 12);
        }));
        const auto edit = [&](st::Station& s, TRepForDet128& w, int column, const QString& text) {
            st::Acting acting(s);
            QVERIFY(st::bringForward(w));
            st::editCell(w.DBGrid1, w.DBGrid1->model()->index(0, column), text, *case_.rec, true);
        };
        const int qtd = 2, valor = 3;
        st::inTurn(aFirst, [&] { edit(*at_.a, *wa, qtd, QStringLiteral("30")); },
                   [&] { edit(*at_.b, *wb, sameField ? qtd : valor, sameField ? QStringLiteral("40") : QStringLiteral("500")); });
        const auto stored = [&](const QString& column) {
            return at_.a->scalar(DbId::Main, QStringLiteral("select %1 from COTREA where ID = :I").arg(column), {{QStringLiteral("I"), first}})
                .toDouble();
        };
        if (!sameField) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(QStringLiteral("COTAQTD")), 30.0);
            QCOMPARE(stored(QStringLiteral("COTAVALOR")), 500.0);
            return;
        }
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral("COTAQTD")), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(QStringLiteral("COTAQTD")), aFirst ? 30.0 : 40.0);
        // the refused grid shows what the other stored; typed again, it is stored
        TRepForDet128& second = aFirst ? *wb : *wa;
        QVERIFY(second.DBGrid1->model()->data(second.DBGrid1->model()->index(0, qtd)).toString().startsWith(aFirst ? u'3' : u'4'));
        case_.rec->clear();
        edit(at_.second(aFirst), second, qtd, aFirst ? QStringLiteral("40") : QStringLiteral("30"));
        QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(QStringLiteral("COTAQTD")), aFirst ? 40.0 : 30.0);
    }
};

KQ_REGISTER_TEST(TestRateStations, "test_rate_stations");
#include "test_rate_stations.moc"
