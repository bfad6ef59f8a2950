// The bonus entry window driven headless on embedded files: the quick header and both saves
// into BonifCap column by column, a typed number, the company's block number, the footer's
// deletion, and the commands that wait for the bonus's other windows. (What every kind's
// window shares, the change of customer too: test_entry_window_kinds, test_entry_choice_lists.)
#include "bonus/bonus.h"
#include "bonus/bonus_entry_085.h"
#include "data/session.h"
#include "orders/tests/company_lookup_double.h"
#include "orders/tests/document_rows.h"
#include "orders/tests/fake_document_outputs.h"
#include "orders/tests/window_controls.h"
#include "orders/windows/document_footer_bar.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/registry_store.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {
const QString kNoOptions(70, u'0');

void seed(TestDb& db, const QString& parEmp = kNoOptions)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO, "
                                       "CODIGOTRANSPORTADORA) values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA', 3)"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO) "
                                       "values (6, 'LOJA B', 'SANTOS', 'SP', '2', 0, 4, 'BIA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 1)"));
    // the company's order note is flagged: a bonus never takes it
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, CONCLI, OBSPED, OBSERVACAO) "
                                        "values (1, 'FABRICA', 41, 1, 1, :P)"),
            {{QStringLiteral(":P"), RegistryStore::noteBytes(QStringLiteral("nota de pedido"))}});
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO) values (3, 'RAPIDO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (1, :P)"), {{QStringLiteral(":P"), parEmp}});
}

QSqlRecord bonus(TestDb& db, int number) { return docrows::header(db, SalesDocumentKind::bonus(), number); }
int count(TestDb& db, const char* table) { return docrows::count(db, table); }
bool held(TestDb& db, int number) { return docrows::held(db, SalesDocumentKind::bonus(), number); }

int companySequence(TestDb& db)
{
    return db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt();
}

// A stored bonus as another session left it.
void storeBonus(TestDb& db, int number, int customer, const QString& sel = QStringLiteral(" "))
{
    db.exec(DbId::Main,
            QStringLiteral("insert into BONIFCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, DATAPEDIDO, "
                           "DATAENTREGA, COMPRADOR, VALORPEDIDO, BORDERO, SEL, PEDSEQREP, OBSERVACAO) "
                           "values (:P, :C, 1, 4, '2026-03-02', '..', 'ANA', 10.5, 0, :S, 7, :O)"),
            {{QStringLiteral(":P"), number},
             {QStringLiteral(":C"), customer},
             {QStringLiteral(":S"), sel},
             {QStringLiteral(":O"), RegistryStore::noteBytes(QStringLiteral("guardada"))}});
}

std::unique_ptr<TRepForDet085> openWindow(DocumentOutputs* outputs = nullptr, int customer = 5)
{
    session() = Session{};
    auto w = std::make_unique<TRepForDet085>(outputs);
    w->setHandOver({0, 0, customer, QStringLiteral("Pedido: LOJA A")});
    w->show();
    return w;
}

// The seeded files, the messages recorded and the window on screen for customer 5.
struct Fixture {
    explicit Fixture(const QString& parEmp = kNoOptions)
    {
        seed(db, parEmp);
        w = openWindow();
    }
    TestDb db;
    MessageRecorder rec;
    std::unique_ptr<TRepForDet085> w;
};

void typeNumber(TRepForDet085& w, const QString& number)
{
    ctl<QLineEdit>(w, "Pedido")->setText(number);
    w.PedidoExit();
}

// The header page as a user fills it for a typed number.
void fillHeader(TRepForDet085& w)
{
    ctl<QLineEdit>(w, "DataPedido")->setText(QDate(2026, 3, 2).toString(QStringLiteral("dd/MM/yyyy")));
    ctl<QLineEdit>(w, "CodigoFornecedor")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(w, "CodigoVendedor")->setText(QStringLiteral("4"));
    ctl<QLineEdit>(w, "Comprador")->setText(QStringLiteral("MEU"));
}
}

class TestBonusEntry085 : public QObject {
    Q_OBJECT
private slots:
    void quickHeaderStoresTheBonusRow()
    {
        Fixture fx;
        auto& [db, rec, w] = fx;
        QCOMPARE(ctl<QLabel>(*w, "TitleLabel")->text(), QStringLiteral("Inclusão de bonificação - 085"));
        // six fields shown; the others carried unseen
        for (const char* f : {"DataPedido", "CodigoFornecedor", "CodigoVendedor", "Colecao", "Comprador", "ValTotPed"})
            QVERIFY2(ctl<QWidget>(*w, f)->isVisible(), f);
        for (const char* f : {"PedidoRep", "CondicaoPagamento", "Referencia", "OrdCom", "DataEntrega", "StatusPed"})
            QVERIFY2(!ctl<QWidget>(*w, f)->isVisible(), f);
        w->NewOrder();
        QVERIFY2(ctl<QLineEdit>(*w, "Pedido")->text() == QStringLiteral("1"), qPrintable(rec.texts().join(u'|')));
        QVERIFY(held(db, 1));
        QCOMPARE(w->PedSeq(), 1);
        QCOMPARE(ctl<QLineEdit>(*w, "PedidoRep")->text(), QStringLiteral("42"));
        QVERIFY(rec.contains(QStringLiteral("ESTE É O PRIMEIRO PEDIDO DESTE CLIENTE!!!!!")));
        w->PedidoExit(); // right after the quick header: nothing loaded
        rec.clear();
        w->GraCapClick();
        const QSqlRecord r = bonus(db, 1);
        QVERIFY2(!r.isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(count(db, "CAPPED"), 0);
        QCOMPARE(count(db, "ORCCAP"), 0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONTPED")).toInt(), 0);
        // the first save's values: the fixed 0, "." and ".." of every column the window does not fill
        const QStringList wrong = docrows::differences(r, docrows::quickHeaderValues(QStringLiteral("..")));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'|')));
        QVERIFY(r.value("DATAPROGRAMACAO").isNull());
        QCOMPARE(r.value("DATAPEDIDO").toDate(), QDate::currentDate());
        // the company's order note is not copied into a bonus
        QCOMPARE(RegistryStore::noteText(r.value("OBSERVACAO")).trimmed(), QString());
        QCOMPARE(companySequence(db), 42);
        QCOMPARE(w->NaoGravou(), 0);
        QVERIFY(held(db, 1)); // a saved header keeps its register row

        // a second save writes the header page's eleven columns only
        db.exec(DbId::Main, QStringLiteral("update BONIFCAP set BORDERO = 3, VALORPEDIDO = 321.5, TOTDES = 2, FRETE = 'CIF', "
                                           "CODIGOTRANSPORTADORA = 9, CANCELADO = 4 where PEDIDO = 1"));
        const QSqlRecord before = bonus(db, 1);
        ctl<QLineEdit>(*w, "Comprador")->setText(QStringLiteral("JOSE"));
        ctl<QLineEdit>(*w, "OrdCom")->setText(QStringLiteral("OC-9"));
        rec.clear();
        w->GraCapClick();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        const QSqlRecord after = bonus(db, 1);
        const QStringList written = SalesDocumentKind::bonus().entry.headerUpdateColumns;
        QCOMPARE(written.size(), 11);
        QVERIFY(!written.contains(QStringLiteral("BORDERO")));
        QCOMPARE(docrows::changedBesides(before, after, written), QStringList());
        QCOMPARE(after.value("COMPRADOR").toString(), QStringLiteral("JOSE"));
        QCOMPARE(after.value("ORDCOM").toString(), QStringLiteral("OC-9"));
        QCOMPARE(after.value("DATAENTREGA").toString(), QStringLiteral(".."));
        QCOMPARE(after.value("BORDERO").toInt(), 3);
        QCOMPARE(companySequence(db), 42); // the block number advanced once
        w->close();
        QVERIFY(held(db, 1));
    }

    // F2: an agency of one company takes company 1; otherwise the company look-up picks it.
    // The bonus starts with that company's next block number, the customer's seller and buyer.
    void quickHeaderCompany_data()
    {
        QTest::addColumn<int>("agencyType");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("block");
        QTest::newRow("one company") << 1 << "1" << "42";
        QTest::newRow("several: the look-up's") << 0 << "2" << "8";
    }
    void quickHeaderCompany()
    {
        QFETCH(int, agencyType);
        QFETCH(QString, company);
        QFETCH(QString, block);
        Fixture fx;
        auto& [db, rec, w] = fx;
        db.exec(DbId::Trans, QStringLiteral("update USUARIO set TIPO = :T"), {{QStringLiteral(":T"), agencyType}});
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, CONCLI) values (2, 'OUTRA', 7, 0)"));
        windowRegistry().registerFactory(QStringLiteral("TRepForDet023"), [&fx] { return new CompanyLookup(fx.db.dm(), 2); });
        QTest::keyClick(ctl<QLineEdit>(*w, "Pedido"), Qt::Key_F2);
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet023"));
        QCOMPARE(ctl<QLineEdit>(*w, "CodigoFornecedor")->text(), company);
        QCOMPARE(ctl<QLineEdit>(*w, "PedidoRep")->text(), block);
        QCOMPARE(ctl<QLineEdit>(*w, "CodigoVendedor")->text(), QStringLiteral("4"));
        QCOMPARE(ctl<QLineEdit>(*w, "Comprador")->text(), QStringLiteral("ANA"));
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QStringLiteral("1"));
        QVERIFY(held(db, 1));
        rec.clear();
        ctl<QPushButton>(*w, "GraCap")->click();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(bonus(db, 1).value("CODIGOFORNECEDOR").toString(), company);
        QCOMPARE(bonus(db, 1).value("PEDSEQREP").toString(), block);
    }

    // "GRAVA >> ITENS" on a new bonus given as a value stores it and goes back to the number:
    // a bonus given as a value has no items page.
    void bonusGivenByItsValue()
    {
        Fixture fx;
        auto& [db, rec, w] = fx;
        w->NewOrder();
        w->PedidoExit();
        ctl<QLineEdit>(*w, "ValTotPed")->setText(QStringLiteral("1.250,00"));
        rec.clear();
        w->GraCapItemClick();
        const QSqlRecord r = bonus(db, 1);
        QVERIFY2(!r.isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(r.value("VALORPEDIDO").toDouble(), 1250.0);
        QCOMPARE(ctl<QTabWidget>(*w, "Tela1")->currentIndex(), 0);
        QCOMPARE(w->focusWidget(), ctl<QWidget>(*w, "Pedido"));
        // the items page is there for a bonus given by its items
        QVERIFY(ctl<QTabWidget>(*w, "Tela1")->isTabEnabled(1));
    }

    // A typed number is used as it is, never registered; another workstation storing it first
    // makes the insert say so, and nothing else is written.
    void typedNumber()
    {
        Fixture fx;
        auto& [db, rec, w] = fx;
        rec.queueAnswers({Messages::Answer::Yes});
        typeNumber(*w, QStringLiteral("500"));
        QVERIFY(rec.contains(QStringLiteral("Pedido não existe")));
        QVERIFY(rec.contains(QStringLiteral("Deseja Usar este número para um pedido novo?")));
        QCOMPARE(count(db, "BONIFCONT"), 0);
        fillHeader(*w);
        storeBonus(db, 500, 6);
        rec.clear();
        w->GraCapClick();
        QVERIFY2(rec.last().text.startsWith(QStringLiteral("A BONIFICAÇÃO 500 JÁ FOI GRAVADA POR OUTRA ESTAÇÃO - A CAPA NÃO FOI GRAVADA")),
                 qPrintable(rec.texts().join(u'|')));
        QCOMPARE(bonus(db, 500).value("CODIGOCLIENTE").toInt(), 6);
        QCOMPARE(companySequence(db), 41); // the block number is taken only after the insert
        // the transaction ended: another connection writes the row at once
        db.exec(DbId::Main, QStringLiteral("delete from BONIFCAP where PEDIDO = 500"));
        rec.clear();
        w->GraCapClick();
        QVERIFY2(!bonus(db, 500).isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(bonus(db, 500).value("PEDSEQREP").toInt(), 42);
        QCOMPARE(count(db, "BONIFCONT"), 0);
    }

    // A bonus note the database cannot hold is said and kept on screen, the stored note as it
    // was. (Written when left, for every kind: test_finish_page_kinds.)
    void noteTheDatabaseCannotHold()
    {
        Fixture fx;
        auto& [db, rec, w] = fx;
        storeBonus(db, 30, 5);
        typeNumber(*w, QStringLiteral("30"));
        auto* note = ctl<QPlainTextEdit>(*w, "ObsPed");
        rec.clear();
        note->setPlainText(QStringLiteral("preço \u4E2D"));
        w->ObsPedExit();
        QCOMPARE(rec.texts().size(), 1);
        QCOMPARE(note->toPlainText(), QStringLiteral("preço \u4E2D"));
        QCOMPARE(RegistryStore::noteText(bonus(db, 30).value("OBSERVACAO")), QStringLiteral("guardada"));
    }

    // F3 in the number field opens the bonus's look-up, as "Últimas bonif. - F3" does, and
    // only while that button is offered.
    void f3OpensTheLookup()
    {
        int opened = 0;
        const QString lookup = QStringLiteral("TRepForDet087");
        windowRegistry().registerFactory(lookup, [&opened] {
            auto* d = new QDialog;
            ++opened;
            QMetaObject::invokeMethod(d, [d] { d->accept(); }, Qt::QueuedConnection);
            return d;
        });
        Fixture f;
        auto* number = ctl<QLineEdit>(*f.w, "Pedido");
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        number->setFocus();
        QTRY_VERIFY(number->hasFocus());
        QPushButton* button = ctl<QPushButton>(*f.w->footer()->windowRow(), "SpeedButton31");
        f.w->footer()->setNumberFieldFocused(false);
        QVERIFY(!button->isEnabled());
        QTest::keyClick(number, Qt::Key_F3);
        QCOMPARE(opened, 0);
        f.w->footer()->setNumberFieldFocused(true);
        QVERIFY(button->isEnabled());
        QTest::keyClick(number, Qt::Key_F3);
        QTRY_COMPARE(opened, 1);
        windowRegistry().unregisterFactory(lookup);
    }

    // The footer: its rows from the bonus's table; what waits for the bonus's print, look-up and
    // items stays disabled.
    void footerRows()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        WindowRegistry reg;
        registerBonusWindows(reg, nullptr);
        QVERIFY(reg.isAvailable(QStringLiteral("TRepForDet085")));
        auto w = openWindow();
        const QStringList captions{"Capa rápida - F2", "Visualiza Bon.", "Enviar por email para o cliente",
                                   "Enviar por email para a representada", "Últimas bonif. - F3"};
        QStringList shown;
        QLayout* row = w->footer()->windowRow()->layout();
        for (int i = 0; i < row->count(); ++i)
            if (auto* b = qobject_cast<QPushButton*>(row->itemAt(i)->widget()))
                shown << b->text();
        QCOMPARE(shown, captions);
        typeNumber(*w, QString());
        // the company's mail button is the footer's (the finish page has a "Sair" of that name)
        for (const char* name : {"VerPed", "EnviaEmail", "SpeedButton35"})
            QVERIFY2(!ctl<QPushButton>(*w->footer()->windowRow(), name)->isEnabled(), name);
        // with a print of the bonus the company's mail follows the customer's
        FakeDocumentOutputs outputs;
        outputs.onPrint = [](int, const OutputRequest&) { return OutputOutcome{true, {}, {}}; };
        w->footer()->actions().setOutputs(&outputs);
        QPushButton* customerMail = ctl<QPushButton>(*w->footer()->windowRow(), "EnviaEmail");
        QPushButton* companyMail = ctl<QPushButton>(*w->footer()->windowRow(), "SpeedButton35");
        for (bool numberFocused : {false, true, false}) {
            w->footer()->setNumberFieldFocused(numberFocused);
            QCOMPARE(customerMail->isEnabled(), !numberFocused);
            QCOMPARE(companyMail->isEnabled(), !numberFocused);
        }
        w->footer()->actions().setOutputs(nullptr);
        // the outputs' refusals come first: a pending calculation is said, nothing prints
        w->state.SitPed = OrderEntryState::kPending;
        rec.clear();
        QVERIFY(!w->SpeedButton35Click());
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("BONIFICAÇÃO NÃO FOI CALCULADO")});
        w->state.SitPed = 0;
    }

    // The options panel of a stored bonus: refused with no bonus shown; an old "S" at the
    // registry's positions is read; no commission fields on the totals page, and closing the
    // panel stores commission 0 on the bonus. (Its boxes, for every kind:
    // test_entry_window_kinds.)
    void optionsPanel()
    {
        QString par = kNoOptions;
        for (int pos : {11, 15, 34, 35})
            par[pos - 1] = u'1';
        Fixture fx(par);
        auto& [db, rec, w] = fx;
        storeBonus(db, 60, 5);
        db.exec(DbId::Main, QStringLiteral("update BONIFCAP set PERCOMVEN = 3, PERCOMREP = 4 where PEDIDO = 60"));
        QPushButton* adjust = ctl<QPushButton>(*w, "SpeedButton30");
        QCOMPARE(adjust->text(), QStringLiteral("AJUSTAR"));
        typeNumber(*w, QString());
        rec.clear();
        adjust->click(); // no stored bonus on screen
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO HÁ PEDIDO PARA VISUALIZAR!!!!")});
        w->PedidoEnter();
        typeNumber(*w, QStringLiteral("60"));
        adjust->click();
        QVERIFY(ctl<QWidget>(*w, "Pajuste")->isVisible());
        QStringList freights;
        auto* frete = ctl<QComboBox>(*w, "Frete");
        for (int i = 0; i < frete->count(); ++i)
            freights << frete->itemText(i);
        QCOMPARE(freights, (QStringList{QStringLiteral("CIF"), QStringLiteral("FOB")}));
        // under the note the carriers and the freight alone
        for (const char* f : {"CodTra", "Frete", "CodTraRed"})
            QVERIFY2(!ctl<QWidget>(*w, f)->isHidden(), f);
        for (const char* f : {"PrazoEntrega", "PerComVen", "PerComRep", "ForPag", "CondicaoPagamentoFinal"})
            QVERIFY2(ctl<QWidget>(*w, f)->isHidden(), f);
        w->CloseCompanyOptionsPanel(true);
        QCOMPARE(bonus(db, 60).value("PERCOMVEN").toDouble(), 0.0);
        QCOMPARE(bonus(db, 60).value("PERCOMREP").toDouble(), 0.0);

        // an old "S" at the registry's positions still ticks the boxes
        QString old = kNoOptions;
        for (int pos : {11, 15, 34})
            old[pos - 1] = u'S';
        db.exec(DbId::Trans, QStringLiteral("update PAREMP set PARAMETRO = :P where CODIGO = 1"), {{QStringLiteral(":P"), old}});
        adjust->click();
        for (const char* box : {"IncItens", "SI", "SB"})
            QVERIFY2(ctl<QCheckBox>(*w, box)->isChecked(), box);
    }

    // "ELIMINA BONIF.": an invoiced bonus is refused; Yes takes the bonus and all its rows.
    void deletion()
    {
        Fixture fx;
        auto& [db, rec, w] = fx;
        storeBonus(db, 40, 5);
        db.exec(DbId::Main, QStringLiteral("insert into BONIFCOR (PEDIDO, ITEM, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ) "
                                           "values (40, 1, 1, 1, 1, '.', 1)"));
        db.exec(DbId::Main, QStringLiteral("insert into BONIFPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                           "values (40, 999999, '*', '*', 1, 5)"));
        db.exec(DbId::Main, QStringLiteral("insert into BONIFPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (40, 1, 3)"));
        db.exec(DbId::Trans, QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                                            "DATAFATURAMENTO, CODCLI) values (1, '77', 40, 10, '2026-03-02', 0, '2026-03-05', 5)"));
        typeNumber(*w, QStringLiteral("40"));
        QPushButton* del = ctl<QPushButton>(*w, "SpeedButton29");
        QCOMPARE(del->text(), QStringLiteral("ELIMINA BONIF."));
        rec.clear();
        del->click();
        QVERIFY2(rec.contains(QStringLiteral("Pedido com faturamento - Estorne o ciclo - depois elimine")),
                 qPrintable(rec.texts().join(u'|')));
        QCOMPARE(count(db, "BONIFCAP"), 1);
        db.exec(DbId::Trans, QStringLiteral("delete from NFPED"));
        // the header's delete refused: the items and discounts deleted before it come back
        db.exec(DbId::Main, QStringLiteral("create exception KQ_NO_DELETE 'refused'"));
        db.exec(DbId::Main, QStringLiteral("create trigger KQ_BONIFCAP_KEEP for BONIFCAP before delete as begin exception KQ_NO_DELETE; end"));
        rec.clear();
        rec.queueAnswers({Messages::Answer::Yes});
        del->click();
        QVERIFY(!rec.contains(QStringLiteral("Pedido eliminado!!!!!")));
        for (const char* t : {"BONIFCAP", "BONIFCOR", "BONIFPERMUL", "BONIFPERMULFIN"})
            QVERIFY2(count(db, t) == 1, t);
        db.exec(DbId::Main, QStringLiteral("drop trigger KQ_BONIFCAP_KEEP"));
        rec.clear();
        rec.queueAnswers({Messages::Answer::Yes});
        del->click();
        QVERIFY2(rec.contains(QStringLiteral("Pedido eliminado!!!!!")), qPrintable(rec.texts().join(u'|')));
        for (const char* t : {"BONIFCAP", "BONIFCOR", "BONIFPERMUL", "BONIFPERMULFIN"})
            QVERIFY2(count(db, t) == 0, t);
    }

};

KQ_REGISTER_TEST(TestBonusEntry085, "test_bonus_entry_085");
#include "test_bonus_entry_085.moc"
