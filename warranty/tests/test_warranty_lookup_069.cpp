// The warranty look-up over embedded files: the period and its order, the opener's filters,
// the situation panel and the red rows, the mail of the marked claims and the hand-over.
#include "orders/tests/fake_document_outputs.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"
#include "warranty/tests/warranty_fixture.h"
#include "warranty/warranty.h"
#include "warranty/warranty_lookup_069.h"
#include "warranty/warranty_situation_panel.h"

#include "data/shared_query.h"
#include "platform/core/app_paths.h"
#include "printing/document_printer.h"

#include <QDir>
#include <QTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace warrantyfix;

namespace {

QDate daysAgo(int n) { return QDate::currentDate().addDays(-n); }

// Claim `number` of `customer` at `company`, dated `days` days ago.
void claim(TestDb& db, int number, int customer, int days, int company = 1)
{
    db.exec(DbId::Trans, QStringLiteral("insert into GARCAP (PEDIDO, PEDSEQREP, CODIGOVENDEDOR, CODIGOCLIENTE, CODIGOFORNECEDOR, "
                                        "SEL, COMPRADOR, CONDICAOPAGAMENTO, VALORPEDIDO, DATAPEDIDO, BORDERO, CANCELADO) "
                                        "values (:N, 0, 4, :C, :R, ' ', 'ANA', '30 DIAS', 0, :D, 0, 0)"),
            {{"N", number}, {"C", customer}, {"R", company}, {"D", daysAgo(days)}});
}

void situation(TestDb& db, int number, int code, const QString& remark)
{
    db.exec(DbId::Trans, QStringLiteral("insert into SITGAR (PEDIDO, SITUACAO, DESCRICAO, DATAEFETIVACAO) values (:N, :S, :D, :T)"),
            {{"N", number}, {"S", code}, {"D", remark}, {"T", QDate(2026, 1, 10)}});
}

// Claims 12 (today), 5 (day -20), 9 (day -3, not attended to) and 7 (day -21), written in
// that order; 12 and 9 of customer 6 (its address "b@loja.com"), 5 of customer 5.
void seedClaims(TestDb& db)
{
    seed(db);
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set EMAIL = 'a@loja.com' where CODIGO = 5"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set EMAIL = 'b@loja.com' where CODIGO = 6"));
    db.exec(DbId::Trans, QStringLiteral("update REPRES set TIPEND = 1, TIPORELATORIO = 2 where CODIGO = 1"));
    claim(db, 12, 6, 0);
    claim(db, 5, 5, 20);
    claim(db, 9, 6, 3);
    claim(db, 7, 5, 21);
    situation(db, 9, 1, QStringLiteral("DEFEITO"));
}

QList<int> listed(const TRepForDet069& w)
{
    QList<int> out;
    for (const ListedOrder& r : w.shown())
        out << r.pedido;
    return out;
}

bool isRed(const TRepForDet069& w, int row)
{
    const QModelIndex i = w.list()->index(row, 1);
    return w.list()->data(i, Qt::ForegroundRole).value<QBrush>().color() == QColor(Qt::red);
}

void toRow(TRepForDet069& w, int row) { kqtest::orderListGrid(w)->setCurrentIndex(w.list()->index(row, 0)); }

QStringList pdfs() { return QDir(AppPaths::emailDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

} // namespace

class TestWarrantyLookup069 : public QObject {
    Q_OBJECT
private slots:
    void init() { session().GarTra = 0; }

    void menuOpensOnTheLastTwentyDays()
    {
        TestDb db;
        seedClaims(db);
        TRepForDet069 w;
        w.show();
        QCOMPARE(listed(w), (QList<int>{5, 9, 12})); // day -20 in, -21 out, by number
        QCOMPARE(kqtest::control<QPushButton>(w, QStringLiteral("Executa"))->text(), QStringLiteral("Executa Pesquisa"));
        QCOMPARE(w.shown().at(1).cliente, QStringLiteral("LOJA B"));
        QCOMPARE(w.shown().at(1).representada, QStringLiteral("FABRICA"));
        QVERIFY(!isRed(w, 0));
        QVERIFY(isRed(w, 1));
        QVERIFY(!isRed(w, 2));
    }

    void openersFiltersWaitForTheSearch()
    {
        TestDb db;
        seedClaims(db);
        TRepForDet069 w;
        w.setProperty("CodRep", 1);
        w.setProperty("FRep", QStringLiteral("FABRICA"));
        w.setProperty("CodCliFil", 6);
        w.setProperty("FCli", QStringLiteral("LOJA B"));
        w.show();
        QVERIFY(listed(w).isEmpty());
        QCOMPARE(kqtest::control<QLabel>(w, QStringLiteral("FCli"))->text(), QStringLiteral("LOJA B"));
        w.BitBtn1Click();
        QCOMPARE(listed(w), (QList<int>{9, 12}));
    }

    void panelTurnsTheRowRedAndUndoes()
    {
        TestDb db;
        seedClaims(db);
        MessageRecorder rec;
        TRepForDet069 w;
        w.show();
        toRow(w, 0); // claim 5, no situation yet
        w.SpeedButton1Click();
        QVERIFY(w.TelSitGar->isVisible());
        QVERIFY(w.TelSitGar->Atendida->isChecked());
        QCOMPARE(w.TelSitGar->DATAEFETIVACAO->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        w.TelSitGar->NaoAtendida->setChecked(true);
        w.TelSitGar->Descricao->setText(QStringLiteral("SEM PECA"));
        w.TelSitGar->SpeedButton53Click();
        QVERIFY(!w.TelSitGar->isVisible());
        QCOMPARE(row(db, QStringLiteral("SITGAR"), 5).value(QStringLiteral("SITUACAO")).toInt(), 1);
        QVERIFY(isRed(w, 0));
        w.SpeedButton1Click();
        QVERIFY(w.TelSitGar->NaoAtendida->isChecked());
        w.TelSitGar->SpeedButton54Click();
        QVERIFY(rec.contains(QStringLiteral("Registro Excluído!")));
        QVERIFY(row(db, QStringLiteral("SITGAR"), 5).isEmpty());
        QVERIFY(!isRed(w, 0));
    }

    // What the panel saves is the current row's claim: moving to another row reloads it.
    void panelFollowsTheRow()
    {
        TestDb db;
        seedClaims(db);
        MessageRecorder rec;
        TRepForDet069 w;
        w.show();
        toRow(w, 0);
        w.SpeedButton1Click();
        w.TelSitGar->NaoAtendida->setChecked(true);
        w.TelSitGar->Descricao->setText(QStringLiteral("DA GARANTIA 5"));
        toRow(w, 1); // claim 9
        QCOMPARE(w.TelSitGar->Descricao->text(), QStringLiteral("DEFEITO"));
        QVERIFY(w.TelSitGar->NaoAtendida->isChecked());
        w.TelSitGar->Atendida->setChecked(true);
        w.TelSitGar->SpeedButton53Click();
        QVERIFY(row(db, QStringLiteral("SITGAR"), 5).isEmpty());
        QCOMPARE(row(db, QStringLiteral("SITGAR"), 9).value(QStringLiteral("SITUACAO")).toInt(), 0);
        QVERIFY(!isRed(w, 1));
    }

    void invalidDateStoresNothing()
    {
        TestDb db;
        seedClaims(db);
        MessageRecorder rec;
        TRepForDet069 w;
        w.show();
        toRow(w, 0);
        w.SpeedButton1Click();
        w.TelSitGar->DATAEFETIVACAO->setText(QStringLiteral("31/02/2026"));
        w.TelSitGar->SpeedButton53Click();
        QVERIFY(rec.contains(QStringLiteral("Data Inválida")));
        QVERIFY(row(db, QStringLiteral("SITGAR"), 5).isEmpty());
        QVERIFY(w.TelSitGar->isVisible());
    }

    void emptyListSaysNothingSelected()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        TRepForDet069 w;
        w.show();
        QVERIFY(listed(w).isEmpty());
        w.VerPedClick();
        w.SpeedButton1Click();
        w.SElParPedClick();
        QCOMPARE(rec.texts(), QStringList(3, TRepForDet069::notSelectedMessage()));
        QCOMPARE(session().GarTra, 0);
        QVERIFY(w.isVisible());
    }

    // The claims asked once for all customers before any PDF; a claim that does not print is
    // named and left out, the others go to the last claim's customer.
    void mailsTheMarkedClaims()
    {
        TestDb db;
        seedClaims(db);
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (2, 'SEM ENDERECO', 1)"));
        claim(db, 10, 6, 1, 2); // its company names no address variant
        MessageRecorder rec;
        DocumentPrinter printer(&db.dm());
        TRepForDet069 w(&printer);
        QList<MailDraft> drafts;
        w.openMail = [&](const MailDraft& d) {
            drafts << d;
            return true;
        };
        w.show();
        QCOMPARE(listed(w), (QList<int>{5, 9, 10, 12}));

        w.CadGruCliClick();
        QCOMPARE(rec.texts(), QStringList{ListMailBatch::nothingMarkedMessage()});
        QVERIFY(drafts.isEmpty());

        for (int r : {0, 1, 2})
            w.toggleMark(r);
        rec.clear();
        rec.queueAnswers({Messages::Answer::No});
        w.CadGruCliClick();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("GARANTIAS DE 2 CLIENTES - ENVIAR TODAS PARA b@loja.com?")});
        QVERIFY(pdfs().isEmpty());
        QVERIFY(drafts.isEmpty());

        rec.clear();
        rec.queueAnswers({Messages::Answer::Yes});
        w.CadGruCliClick();
        QCOMPARE(drafts.size(), 1);
        const MailDraft& d = drafts[0];
        QCOMPARE(d.to, QStringLiteral("b@loja.com"));
        QCOMPARE(d.subject, QStringLiteral("Remessa de Pedidos"));
        QVERIFY(!d.useListFile);
        QCOMPARE(d.attachments.size(), 2);
        QVERIFY(QFileInfo(d.attachments[0]).fileName().startsWith(QStringLiteral("G5_")));
        QVERIFY(QFileInfo(d.attachments[1]).fileName().startsWith(QStringLiteral("G9_")));
        for (const QString& a : d.attachments)
            QVERIFY(QFileInfo::exists(a));
        const QStringList said = rec.texts();
        QCOMPARE(said.size(), 2);
        QVERIFY2(said[1].startsWith(QStringLiteral("GARANTIA 10 NÃO IMPRESSA - ")), qPrintable(said[1]));
        QCOMPARE(w.marked().size(), 3); // the marks stay
        QVERIFY(QDir(AppPaths::emailDir()).entryList({QStringLiteral("Anexo*")}, QDir::Files).isEmpty());
    }

    // "Capa da garantia ": a modal opener gets the claim back and the main window nothing;
    // from the menu the main window takes it over.
    void handsTheClaimOver_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("from the menu") << false;
        QTest::newRow("modal opener") << true;
    }
    void handsTheClaimOver()
    {
        QFETCH(bool, modal);
        TestDb db;
        seedClaims(db);
        MessageRecorder rec;
        auto* w = new TRepForDet069;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        if (modal)
            w->setWindowModality(Qt::ApplicationModal);
        int chosen = 0;
        connect(w, &OrderListWindow::documentChosen, this, [&chosen](int n) { chosen = n; });
        w->show();
        toRow(*w, 1); // claim 9 of customer 6; the last row is claim 12
        w->SElParPedClick();
        QVERIFY(!w->isVisible());
        QCOMPARE(chosen, modal ? 9 : 0);
        QCOMPARE(session().GarTra, modal ? 0 : 9);
        QCOMPARE(db.dm().Q(QStringLiteral("QGarCap")).integer(QStringLiteral("PEDIDO")), 9);
        QCOMPARE(db.dm().Q(QStringLiteral("QCli")).integer(QStringLiteral("CODIGO")), 6);
        delete w;
    }
};

KQ_REGISTER_TEST(TestWarrantyLookup069, "test_warranty_lookup_069");
#include "test_warranty_lookup_069.moc"
