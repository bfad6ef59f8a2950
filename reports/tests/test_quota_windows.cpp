// The quota and class-target windows driven as a user would: launching a year with the question
// on replacing it, typing a month in the grid, a seller's share and its deletion, and a class
// target saved, changed and measured.
#include "commission_fixture.h"

#include "reports/commissions/class_targets_152.h"
#include "reports/commissions/company_quotas_128.h"
#include "reports/commissions/seller_quotas_155.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace commissiontest;

namespace {

// Company 2's year launched from the window, as a user would.
void launchYear(TRepForDet128& w, const QString& year)
{
    w.show();
    w.CodigoRep->setText(QStringLiteral("2"));
    w.Ano->setText(year);
    w.LancaClick();
}

int quotaRows(TestDb& db, const QString& table, const QString& where = QStringLiteral("1 = 1"))
{
    return db.scalar(DbId::Main, QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
}

}

class TestQuotaWindows : public QObject {
    Q_OBJECT
private slots:
    // "Sim" replaces the year, "Não" and "Cancelar" keep it; a value typed in the grid is
    // stored at once.
    void companyYear_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("firstId");
        QTest::newRow("Sim") << int(Messages::Answer::Yes) << 13;
        QTest::newRow("Não") << int(Messages::Answer::No) << 1;
        QTest::newRow("Cancelar") << int(Messages::Answer::Cancel) << 1;
    }
    void companyYear()
    {
        QFETCH(int, answer);
        QFETCH(int, firstId);
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        MessageRecorder rec;
        TRepForDet128 w;
        launchYear(w, QStringLiteral("2100"));
        QCOMPARE(w.gridRows(), 12);
        QCOMPARE(w.DBGrid1->model()->index(1, 1).data().toString(), QStringLiteral("28/02/2100"));
        rec.queueAnswers({Messages::Answer(answer)});
        w.LancaClick();
        QVERIFY(rec.contains(QStringLiteral("MOVIMENTO JA EXISTE - Elimina?")));
        QCOMPARE(quotaRows(db, QStringLiteral("COTREA")), 12);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select min(ID) from COTREA")).toInt(), firstId);

        w.AnoExit();
        auto* model = static_cast<QStandardItemModel*>(w.DBGrid1->model());
        model->item(6, 3)->setText(QStringLiteral("1.234,5"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select COTAVALOR from COTREA where DATAINICIAL = '2100-07-01'")).toDouble(), 1234.5);
    }

    // A year that cannot be stored whole is said, and the year before stays.
    void launchRefused()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        MessageRecorder rec;
        TRepForDet128 w;
        launchYear(w, QStringLiteral("2024"));
        refuseJulyQuotas(db);
        rec.queueAnswers({Messages::Answer::Yes});
        w.LancaClick();
        QVERIFY2(rec.last().text.startsWith(QStringLiteral("NÃO FOI POSSÍVEL LANÇAR A COTA - ")), qPrintable(rec.last().text));
        QCOMPARE(quotaRows(db, QStringLiteral("COTREA")), 12);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select min(ID) from COTREA")).toInt(), 1);
    }

    // A year that is not four digits, or a share that is no number, is refused with its message
    // before the question on replacing the year; the rows stored stay as they were.
    void typedRefusals_data()
    {
        QTest::addColumn<bool>("bySeller");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("message");
        const QString noYear = QStringLiteral("DEVE SER COLOCADO O ANO");
        const QString noPercent = QuotaYear::invalidPercent();
        QTest::newRow("128 ano 99") << false << "99" << "" << noYear;
        QTest::newRow("128 ano de 6 dígitos") << false << "202400" << "" << noYear;
        QTest::newRow("128 ano vazio") << false << "" << "" << noYear;
        QTest::newRow("155 ano 99") << true << "99" << "30" << noYear;
        QTest::newRow("155 percentual vazio") << true << "2024" << "" << noPercent;
        QTest::newRow("155 percentual 1,2,3") << true << "2024" << "1,2,3" << noPercent;
        QTest::newRow("155 percentual só vírgula") << true << "2024" << "," << noPercent;
    }
    void typedRefusals()
    {
        QFETCH(bool, bySeller);
        QFETCH(QString, year);
        QFETCH(QString, percent);
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        seller(db, 7, QStringLiteral("PEDRO"));
        QuotaYear(db.dm(), QuotaYear::Table::Company).launchCompanyYear({2, 0, 2024, QString()});
        db.exec(DbId::Main, QStringLiteral("update COTREA set COTAQTD = 500, COTAVALOR = 10000"));
        QuotaYear(db.dm(), QuotaYear::Table::Seller).launchSellerYear({2, 7, 2024, QString()}, Money::fromDouble(0.3));
        MessageRecorder rec;
        rec.queueAnswers({Messages::Answer::Yes});
        std::unique_ptr<QuotaWindow> w;
        if (bySeller)
            w = std::make_unique<TRepForDet155>();
        else
            w = std::make_unique<TRepForDet128>();
        w->show();
        const auto type = [](QLineEdit* e, const QString& text) {
            e->clear();
            QTest::keyClicks(e, text);
            QCOMPARE(e->text(), text);
        };
        type(w->CodigoRep, QStringLiteral("2"));
        if (bySeller) {
            type(w->CodigoVendedor, QStringLiteral("7"));
            type(w->PercVen, percent);
        }
        type(w->Ano, year);
        w->LancaClick();
        QFETCH(QString, message);
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(quotaRows(db, QStringLiteral("COTREA")), 12);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select sum(COTAVALOR) from COTREA")).toDouble(), 120000.0);
        QCOMPARE(quotaRows(db, QStringLiteral("COTREAVEN")), 12);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select sum(COTAVALOR) from COTREAVEN")).toDouble(), 36000.0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select min(ID) from COTREAVEN")).toInt(), 1);
    }

    void sellerYear()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        seller(db, 7, QStringLiteral("PEDRO"));
        QuotaYear(db.dm(), QuotaYear::Table::Company).launchCompanyYear({2, 0, 2024, QString()});
        db.exec(DbId::Main, QStringLiteral("update COTREA set COTAQTD = 500, COTAVALOR = 10000"));
        MessageRecorder rec;
        TRepForDet155 w;
        w.show();
        w.CodigoRep->setText(QStringLiteral("2"));
        w.Ano->setText(QStringLiteral("2024"));
        w.LancaClick();
        QCOMPARE(rec.last().text, QStringLiteral("CODIGO VENDEDOR INVÁLIDO"));
        w.CodigoVendedor->setText(QStringLiteral("7"));
        w.PercVen->setText(QStringLiteral("30"));
        w.LancaClick();
        QCOMPARE(w.gridRows(), 12);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select sum(COTAVALOR) from COTREAVEN")).toDouble(), 36000.0);
        db.exec(DbId::Main, QStringLiteral("update COTREAVEN set DATAINICIAL = '2024-12-15' where DATAINICIAL = '2024-12-01'"));
        w.EliminaTodosClick();
        QCOMPARE(rec.last().text, QStringLiteral("PROCESSO EFETIVAOD!!"));
        QCOMPARE(quotaRows(db, QStringLiteral("COTREAVEN")), 0);
        w.Ano->clear();
        w.EliminaTodosClick();
        QCOMPARE(rec.last().text, QStringLiteral("DEVE SER COLOCADO O ANO"));
    }

    void classTarget()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        customer(db, 1, QStringLiteral("UM"));
        product(db, 2, 1, 1, QStringLiteral("A"));
        order(db, {.pedido = 1, .date = {2024, 3, 10}, .customer = 1, .company = 2});
        item(db, {.pedido = 1, .produto = QStringLiteral("A"), .qtd = 150, .preco = 100});
        MessageRecorder rec;
        TRepForDet152 w;
        w.show();
        w.SpeedButton1Click();
        QCOMPARE(rec.last().text, QStringLiteral("REGISTRO NÃO SELECIONADO!!!"));
        w.CodigoRep->setText(QStringLiteral("2"));
        w.CodCla->setText(QStringLiteral("1"));
        w.DatIni->setText(QStringLiteral("01/03/2024"));
        w.DatFin->setText(QStringLiteral("31/03/2024"));
        w.CotaQtd->setText(QStringLiteral("200"));
        w.CotaVal->setText(QStringLiteral("300"));
        w.GraCapItemClick();
        QCOMPARE(rec.last().text, QStringLiteral("INCLUSÃO EFETIVADA!!"));
        QCOMPARE(w.gridRows(), 1);
        w.BuscaClick();
        QCOMPARE(rec.last().text, QStringLiteral("COLOQUE EM MODO DE ALTGERAÇÃO PARA ATUALIZAR OS DADOS"));
        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
        w.DBGrid1DblClick();
        QCOMPARE(w.Altera, 1);
        QCOMPARE(w.DatIni->text(), QStringLiteral("01/03/2024"));
        w.BuscaClick();
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PERQTDMET from COTACLASSE where ID = 1")).toDouble(), 75.0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PERVALMET from COTACLASSE where ID = 1")).toDouble(), 33.3333);
        // a copy as a new target leaves the old one as it was
        w.DBGrid1DblClick();
        w.SpeedButton2Click();
        w.GraCapItemClick();
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from COTACLASSE")).toInt(), 2);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PERQTDMET from COTACLASSE where ID = 1")).toDouble(), 75.0);
    }
};

KQ_REGISTER_TEST(TestQuotaWindows, "test_quota_windows");
#include "test_quota_windows.moc"
