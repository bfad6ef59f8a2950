// The order window driven headless: quick header, the two saves, cancelled orders and the close
// with and without a stored header. (Reopening, the in-use mark and a missing customer, for
// every kind: test_entry_window_kinds.)
#include "data/session.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/windows/order_entry_037.h"
#include "orders/orders.h"
#include "ui/window_registry.h"
#include "testsupport/test_db.h"
#include "orders/tests/window_controls.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/registry_store.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTabWidget>
#include <QDialog>
#include <QtTest>
#include <memory>

namespace {
// The least a new order needs: customer 5, user 1, company 1, seller 4 and the company's options.
// parEmp is a string of one-character switches, all '0' by default; a test turns an option on by
// changing the character at its index.
void seed(TestDb& db, const QString& parEmp = QString(70, u'0'))
{
    // Seller 4, contact ANA and carrier 3 are the values the quick header is expected to take over
    // from the customer.
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO, "
                                       "CODIGOTRANSPORTADORA) values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA', 3)"));
    // a distributor: the quick header takes company 1 without the look-up
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 1)"));
    // The company's last sequence is 41, so the next order gets 42, the number the tests look for.
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, CONCLI) values (1, 'FABRICA', 41, 1)"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (1, :P)"), {{QStringLiteral(":P"), parEmp}});
}

// Reads the stored header straight from the table. A missing order gives an empty record, which is
// why tests ask isEmpty() before they trust a field.
QSqlRecord order(TestDb& db, int number)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select * from CAPPED where PEDIDO = :P"),
                            {{QStringLiteral(":P"), number}});
    return q.next() ? q.record() : QSqlRecord();
}

// Counts the number in CONTPED, which is separate from the header: a number can be registered
// while CAPPED has no row for it yet.
int registered(TestDb& db, int number)
{
    return db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONTPED where PEDIDO = :P"), {{QStringLiteral(":P"), number}})
        .toInt();
}

std::unique_ptr<TRepForDet037> openWindow(int customer = 5)
{
    // The session is shared by the whole program, so it is reset here to keep one test's values
    // out of the next.
    session() = Session{};
    auto w = std::make_unique<TRepForDet037>();
    // The hand-over comes before show(), so the customer is already known when the window appears.
    // The database must be seeded before this function is called.
    w->setHandOver({0, 0, customer, QStringLiteral("Pedido: LOJA A")});
    w->show();
    return w;
}
}

// Calls the window's handlers directly and then checks three things: its fields, its state and the
// rows in the tables. MessageRecorder collects the messages in place of dialogs.
class TestOrderEntry037 : public QObject {
    Q_OBJECT
private slots:
    // Follows one order through its whole life: quick header, first save, work on the items,
    // second save and close.
    void quickHeaderAndGravaItens()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow();
        QCOMPARE(w->JaFez, 1);
        w->NewOrder();
        QVERIFY2(ctl<QLineEdit>(*w, "Pedido")->text() == QStringLiteral("1"), qPrintable(rec.texts().join(u'|')));
        // 1 means that the header is on screen but not stored; it turns to 0 after the save below.
        QCOMPARE(w->NaoGravou(), 1);
        QCOMPARE(ctl<QLineEdit>(*w, "PedidoRep")->text(), QStringLiteral("42"));
        QCOMPARE(ctl<QLineEdit>(*w, "CodigoVendedor")->text(), QStringLiteral("4"));
        QCOMPARE(ctl<QLineEdit>(*w, "Comprador")->text(), QStringLiteral("ANA"));
        QVERIFY(rec.contains(QStringLiteral("ESTE É O PRIMEIRO PEDIDO DESTE CLIENTE!!!!!")));
        // The number is registered as soon as the quick header is made, before any header row
        // exists.
        QCOMPARE(registered(db, 1), 1);
        w->PedidoExit(); // the leave right after the quick header loads nothing
        QCOMPARE(w->state.Cond, 0);
        w->GraCapItemClick();
        const QSqlRecord r = order(db, 1);
        QVERIFY(!r.isEmpty());
        // PEDIDOREP is stored as 0 although the screen showed 42; the sequence number goes to
        // PEDSEQREP.
        QCOMPARE(r.value("PEDIDOREP").toString(), QStringLiteral("0"));
        QCOMPARE(r.value("PEDIDOVENDEDOR").toInt(), -1);
        QCOMPARE(r.value("CODIGOCLIENTE").toInt(), 5);
        QCOMPARE(r.value("CODIGOFORNECEDOR").toInt(), 1);
        QCOMPARE(r.value("CODIGOTRANSPORTADORA").toInt(), 3);
        QCOMPARE(r.value("DATAENTREGA").toString(), QStringLiteral("."));
        QCOMPARE(r.value("SEL").toString(), QStringLiteral("."));
        QVERIFY(r.value("DATAPROGRAMACAO").isNull());
        QCOMPARE(r.value("PEDSEQREP").toInt(), 42);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(), 42);
        QCOMPARE(w->NaoGravou(), 0);
        // Saving through GraCapItemClick leaves Cond at 9 and moves on to the items page, whereas
        // GraCapClick leaves it at 0 on the header.
        QCOMPARE(w->state.Cond, 9);
        QCOMPARE(ctl<QTabWidget>(*w, "Tela1")->currentIndex(), 1);
        // working on the items marks the order in use
        w->CodDaFabricaEnter();
        QCOMPARE(order(db, 1).value("SEL").toString(), QStringLiteral("U"));
        // the second save updates; the totals belong to the calculation
        db.exec(DbId::Main, QStringLiteral("update CAPPED set VALORPEDIDO = 321.5, QTDTOTAL = 4 where PEDIDO = 1"));
        ctl<QLineEdit>(*w, "Comprador")->setText(QStringLiteral("JOSE"));
        // A total that differs from the stored one is put on screen. The save must not write it,
        // so VALORPEDIDO has to stay at 321.5.
        ctl<QLineEdit>(*w, "ValTotPed")->setText(QStringLiteral("1.234.567,89"));
        w->GraCapClick();
        QCOMPARE(order(db, 1).value("COMPRADOR").toString(), QStringLiteral("JOSE"));
        QCOMPARE(order(db, 1).value("VALORPEDIDO").toDouble(), 321.5);
        QCOMPARE(order(db, 1).value("QTDTOTAL").toDouble(), 4.0);
        // The sequence moved from 41 to 42 with the insert; an update must not take another
        // number.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(), 42);
        w->close();
        QCOMPARE(registered(db, 1), 1); // a stored order keeps its number
        // Closing takes the in-use mark 'U' off again and leaves a blank.
        QCOMPARE(order(db, 1).value("SEL").toString(), QStringLiteral(" "));
    }

    // Saves twice without leaving the number field in between. The window has to remember that the
    // first save already created the row.
    void gravaTwiceBeforeLeavingTheNumber()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow();
        w->NewOrder();
        w->PedidoExit();
        w->GraCapClick();
        QCOMPARE(w->state.Cond, 0); // stays on the header
        QCOMPARE(order(db, 1).value("PEDSEQREP").toInt(), 42);
        // Drops the messages of the quick header and the first save, so the check below sees only
        // what the second save says.
        rec.clear();
        ctl<QLineEdit>(*w, "Comprador")->setText(QStringLiteral("OUTRO"));
        w->GraCapClick(); // an update, not a second insert
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(order(db, 1).value("COMPRADOR").toString(), QStringLiteral("OUTRO"));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(), 42);
    }

    void openedThroughTheRegistry()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        session() = Session{};
        WindowRegistry reg;
        registerOrderWindows(reg);
        // The registry hands over a plain QWidget, so the callback casts it to the entry window's
        // base to pass the customer.
        QWidget* w = reg.showModeless(QStringLiteral("TRepForDet037"), [](QWidget* win) {
            dynamic_cast<DocumentEntryWindow*>(win)->setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
        });
        auto* order037 = qobject_cast<TRepForDet037*>(w);
        QVERIFY(order037);
        QCOMPARE(order037->CodCli, 5);
        QCOMPARE(ctl<QLabel>(*order037, "Label12")->text(), QStringLiteral("Pedido: LOJA A"));
        QCOMPARE(order037->windowTitle(), QStringLiteral("Inclusão de pedidos - 037"));
        // QPointer turns null when the widget is destroyed, which makes the deletion visible
        // without touching a dangling pointer.
        QPointer<QWidget> guard(w);
        w->close();
        // A deletion asked for with deleteLater waits for the event loop. Sending these events by
        // hand carries it out now, so the next two checks can see that the window is gone and the
        // registry has forgotten it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        QVERIFY(!reg.instance(QStringLiteral("TRepForDet037")));
    }

    void maskedForecastAndSellersCopy()
    {
        TestDb db;
        QString opts(70, u'0');
        // Index 21 is the 22nd character of the company's options. It is set before seed(), as the
        // window reads the options from the database.
        opts[21] = u'1';
        seed(db, opts);
        MessageRecorder rec;
        auto w = openWindow();
        session().Par = QString(100, u'0');
        db.exec(DbId::Local, QStringLiteral("update Parrametro set PARAMETRO = :P where CODIGO = 1"),
                {{QStringLiteral(":P"), QString(37, u'0') + u'S' + QString(62, u'0')}});
        w->NewOrder();
        w->PedidoExit();
        ctl<QLineEdit>(*w, "DataEntregaD")->setText(QStringLiteral("20/03/2026"));
        // Both forecast fields are filled with different texts, so the stored value shows which
        // one was used: the date from DataEntregaD.
        ctl<QLineEdit>(*w, "DataEntrega")->setText(QStringLiteral("nao usar"));
        w->Par = QString(37, u'0') + u'S';
        w->GraCapItemClick();
        const QSqlRecord r = order(db, 1);
        QCOMPARE(r.value("DATAENTREGA").toString(), QStringLiteral("20/03/2026"));
        // 0 here, against -1 in the test with the default options.
        QCOMPARE(r.value("PEDIDOVENDEDOR").toInt(), 0);
    }

    // Several required values are missing or wrong at once, and the user is to get one message,
    // not a series.
    void fiveFaultsOneMessage()
    {
        TestDb db;
        QString opts(70, u'0');
        opts[3] = u'1';
        opts[19] = u'1';
        opts[22] = u'1';
        seed(db, opts);
        MessageRecorder rec;
        auto w = openWindow();
        w->NewOrder();
        w->PedidoExit();
        // The quick header has its own messages; they are cleared so that the exact list below
        // holds only those of the save.
        rec.clear();
        // A single dot is what an unfilled forecast is stored as, so it has to count as empty.
        ctl<QLineEdit>(*w, "DataEntrega")->setText(QStringLiteral("."));
        ctl<QLineEdit>(*w, "CodigoFornecedor")->setText(QStringLiteral("1"));
        ctl<QLineEdit>(*w, "CodigoVendedor")->setText(QStringLiteral("x"));
        w->GraCapItemClick();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("PREVISÃO DE ENTREGA NÃO FOI PREENCHIDA  ")});
        QCOMPARE(rec.last().kind, 1);
        // The refusal comes before anything is written: no header row exists, and ErroCapa stays
        // at 1 to mark the fault.
        QVERIFY(order(db, 1).isEmpty());
        QCOMPARE(w->ErroCapa, 1);
    }

    void pendingCalculationKeepsTheWindowOpen()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow();
        // The pending state is set directly, which spares the test from entering items to reach
        // it.
        w->state.SitPed = OrderEntryState::kPending;
        QVERIFY(!w->close());
        QCOMPARE(rec.last().text, QStringLiteral("PEDIDO NÃO FOI CALCULADO"));
        // Besides refusing to close, the window turns to the page with index 2.
        QCOMPARE(ctl<QTabWidget>(*w, "Tela1")->currentIndex(), 2);
        w->state.SitPed = 0;
        QVERIFY(w->close());
    }

    // Without a stored header there is no order for items or a note to belong to, so both ways in
    // lead back to page 0.
    void itemsPageRefusedBeforeTheHeader()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow();
        w->PedidoExit();
        ctl<QTabWidget>(*w, "Tela1")->setCurrentIndex(1);
        QCOMPARE(rec.last().text, QStringLiteral("CAPA NÃO FOI GRAVADA!!! "));
        QCOMPARE(ctl<QTabWidget>(*w, "Tela1")->currentIndex(), 0);
        // The refused page change must not have given the order a number either.
        QVERIFY(ctl<QLineEdit>(*w, "Pedido")->text().isEmpty());
        // nor the note
        w->ObsPedEnter();
        QCOMPARE(rec.last().text, QStringLiteral("DEVE SER GRAVADO A CAPA DO PEDIDO"));
        QCOMPARE(ctl<QTabWidget>(*w, "Tela1")->currentIndex(), 0);
    }

    void cancelledOrderAsks()
    {
        TestDb db;
        seed(db);
        // The order is stored with CANCELADO 5 and a blank SEL, so a mark left by the aborted
        // opening would show.
        db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CANCELADO, SEL) "
                                           "values (31, 5, 1, 5, ' ')"));
        MessageRecorder rec;
        rec.queueAnswers({Messages::Answer::Yes});
        auto w = openWindow();
        ctl<QLineEdit>(*w, "Pedido")->setText(QStringLiteral("31"));
        w->PedidoExit();
        QCOMPARE(rec.last().text, QStringLiteral("Pedido cancelado  - ABORTA?"));
        // Yes means abort: Cond stays 0, as if no order had been opened, and the row is not marked
        // in use.
        QCOMPARE(w->state.Cond, 0);
        QCOMPARE(order(db, 31).value("SEL").toString(), QStringLiteral(" "));
    }

    void notesOfANewOrder()
    {
        TestDb db;
        seed(db);
        // Writes two notes for the customer, the general one under company 0 and one for company
        // 1, both to be shown and copied. The later checks tell them apart by their text.
        for (int company : {0, 1})
            db.exec(DbId::Main,
                    QStringLiteral("insert into CLIOBS (CODIGO, CODREP, OBSERVACAO, APRESENTA, TRANS) values (5, :R, :O, 'S', 'S')"),
                    {{QStringLiteral(":R"), company},
                     {QStringLiteral(":O"), RegistryStore::noteBytes(company ? QStringLiteral("da fábrica") : QStringLiteral("geral"))}});
        MessageRecorder rec;
        auto w = openWindow();
        w->NewOrder();
        // the panel and the order's note end with the company's note
        QVERIFY(ctl<QFrame>(*w, "TelaCliObs")->isVisible());
        QCOMPARE(ctl<QPlainTextEdit>(*w, "CliObs")->toPlainText(), QStringLiteral("da fábrica"));
        QCOMPARE(ctl<QPlainTextEdit>(*w, "ObsPed")->toPlainText(), QStringLiteral("da fábrica"));
        QCOMPARE(w->state.SitPed, 0); // filled by the program: no calculation pending
        // "Transfere observação" on a stored order only says why not
        w->state.Cond = 1;
        // Cond was set to 1 just above to make the window treat the order as a stored one; the
        // click must then only give the reason.
        ctl<QPushButton>(*w, "SpeedButton90")->click();
        QCOMPARE(rec.last().text, QStringLiteral("SÓMENTE QUANDO FOR INCLUIR UM PEDIDO - VC ESTÁ ALTERANDO"));
        // saving a note with an empty company field stores the general note
        ctl<QLineEdit>(*w, "Rep")->clear();
        ctl<QPlainTextEdit>(*w, "CliObs")->setPlainText(QStringLiteral("nova geral"));
        ctl<QPushButton>(*w, "GraCliObs")->click();
        QCOMPARE(rec.last().text, QStringLiteral("Registro ALTERADO"));
        // The general note already existed, so the save reports a change and the row of company 0
        // carries the new text.
        QCOMPARE(RegistryStore::noteText(db.scalar(DbId::Main, QStringLiteral("select OBSERVACAO from CLIOBS where CODIGO = 5 and CODREP = 0"))),
                 QStringLiteral("nova geral"));
    }

    // A blocked customer must be stopped before an order number is taken, as a registered number
    // would remain without an order.
    void blockedCustomerReservesNothing()
    {
        TestDb db;
        seed(db);
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set SITUACAO = 2 where CODIGO = 5"));
        MessageRecorder rec;
        auto w = openWindow();
        w->PedidoExit();
        QVERIFY(ctl<QFrame>(*w, "TelCliBlo")->isVisible());
        // The option at index 2 matches the stored SITUACAO of 2. The lookup relies on the order
        // in which the buttons were added to the frame.
        QVERIFY(ctl<QFrame>(*w, "TelCliBlo")->findChildren<QRadioButton*>()[2]->isChecked());
        QVERIFY(ctl<QLineEdit>(*w, "Pedido")->text().isEmpty());
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONTPED")).toInt(), 0);
        // Choosing the option at index 0 and confirming writes 0 back to the customer and hides
        // the frame.
        ctl<QFrame>(*w, "TelCliBlo")->findChildren<QRadioButton*>()[0]->setChecked(true);
        ctl<QPushButton>(*w, "BitBtn3")->click();
        QVERIFY(!ctl<QFrame>(*w, "TelCliBlo")->isVisible());
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SITUACAO from CLIENTE where CODIGO = 5")).toInt(), 0);
    }

    // All windows share one parameter string, so a window that wrote back its own old copy would
    // wipe out what another had set in the meantime.
    void parameterStringKeepsOthersPositions()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow();
        // another window sets position 5 after this one read Par
        db.exec(DbId::Local, QStringLiteral("update Parrametro set PARAMETRO = :P where CODIGO = 1"),
                {{QStringLiteral(":P"), QString(4, u'0') + u'S' + QString(95, u'0')}});
        // The change is given as a function, so it can be applied to the string as it is stored at
        // that moment and not to the copy read at opening.
        w->WriteParameterString([](ParString& p) { p.set(ParPos::Limpar, u'S'); });
        const QString stored = db.scalar(DbId::Local, QStringLiteral("select PARAMETRO from Parrametro where CODIGO = 1")).toString();
        // Position 5 is index 4, set by the other window; index 13 is the one changed here. Both
        // must survive in the stored string, and the window's Par must match it.
        QCOMPARE(stored.at(4), QChar(u'S'));
        QCOMPARE(stored.at(13), QChar(u'S'));
        QCOMPARE(w->Par, stored);
    }

    // "Comparativo" tells the comparison window which kind of document it compares, and
    // "ELIMINAR O PEDIDO" deletes from the kind's own tables: an order of the same number stays.
    void commandsOverTheKind_data()
    {
        // PorOrc is 0 for an order, while for a quote it carries the document's number, here 9.
        QTest::addColumn<bool>("quote");
        QTest::addColumn<int>("porOrc");
        QTest::addColumn<QString>("title");
        QTest::newRow("order") << false << 0 << QStringLiteral("Pedido ATUAL: 9");
        QTest::newRow("quote") << true << 9 << QStringLiteral("ORÇAMENTO ATUAL: 9");
    }
    void commandsOverTheKind()
    {
        QFETCH(bool, quote);
        QFETCH(int, porOrc);
        QFETCH(QString, title);
        TestDb db;
        seed(db);
        const SalesDocumentKind& k = quote ? SalesDocumentKind::quote() : SalesDocumentKind::order();
        const SalesDocumentKind& other = quote ? SalesDocumentKind::order() : SalesDocumentKind::quote();
        // Both kinds get a document with number 9, so a command that used the wrong table would
        // find a row there and the mistake would show.
        for (const SalesDocumentKind* kind : {&k, &other})
            db.exec(kind->headerDatabase,
                    QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, SEL) values (9, 5, 1, ' ')")
                        .arg(kind->headerTable));
        MessageRecorder rec;
        session() = Session{};
        auto w = std::make_unique<TRepForDet037>(k);
        w->setHandOver({0, 0, 5, QStringLiteral("LOJA A")});
        w->show();
        ctl<QLineEdit>(*w, "Pedido")->setText(QStringLiteral("9"));
        w->PedidoExit();
        // Leaving the number field has loaded the stored document; 1 is the state for changing an
        // existing one.
        QCOMPARE(w->state.Cond, 1);

        QVariantMap handed;
        // Puts a plain dialog in place of the comparison window. It notes the properties it was
        // given and closes itself, so the command can return without a user.
        windowRegistry().registerFactory(QStringLiteral("TRepForDet172"), [&handed] {
            auto* d = new QDialog;
            // The properties are set only after the factory has returned the dialog. The queued
            // call waits for the event loop, by which time they are there; read at once, they
            // would be empty.
            QMetaObject::invokeMethod(
                d,
                [d, &handed] {
                    handed = {{"PorOrc", d->property("PorOrc")}, {"Titulo", d->property("Titulo")}};
                    d->accept();
                },
                Qt::QueuedConnection);
            return d;
        });
        w->footer()->run(DocumentCommand::Compare);
        // The factory holds a reference to the local handed, so it must not stay registered beyond
        // this test.
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet172"));
        QCOMPARE(handed.value("PorOrc").toInt(), porOrc);
        QCOMPARE(handed.value("Titulo").toString(), title);

        rec.queueAnswers({Messages::Answer::Yes});
        w->SpeedButton29Click();
        QVERIFY2(rec.contains(QStringLiteral("Pedido eliminado!!!!!")), qPrintable(rec.texts().join(u'|')));
        // Counts the whole table without a condition, as each one holds a single row before the
        // deletion.
        const auto rows = [&db](const SalesDocumentKind& kind) {
            return db.scalar(kind.headerDatabase, QStringLiteral("select count(*) from %1").arg(kind.headerTable)).toInt();
        };
        QCOMPARE(rows(k), 0);
        QCOMPARE(rows(other), 1);
        // After the deletion the window is back in the state without a document.
        QCOMPARE(w->state.Cond, 0);
    }

    void bottomBarTakesNoFocus()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow();
        // A button without focus policy leaves the cursor in the field being edited when clicked,
        // so using the bar does not set off that field's leave handling.
        for (QPushButton* b : {ctl<QPushButton>(*w, "CapaRapida"), ctl<QPushButton>(*w, "UltPed"), ctl<QPushButton>(*w, "VerPed"), ctl<QPushButton>(*w, "CopPdf"), ctl<QPushButton>(*w, "EnviaEmail"), ctl<QPushButton>(*w, "ParaExcel"), ctl<QPushButton>(*w, "ConPed"),
                               ctl<QPushButton>(*w, "CadCli"), ctl<QPushButton>(*w, "CadTra"), ctl<QPushButton>(*w, "ComProd")})
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        // The limits keep longer text from being typed: 15 characters for OrdCom and 40 for
        // Comprador.
        QCOMPARE(ctl<QLineEdit>(*w, "OrdCom")->maxLength(), 15);
        QCOMPARE(ctl<QLineEdit>(*w, "Comprador")->maxLength(), 40);
    }
};

KQ_REGISTER_TEST(TestOrderEntry037, "test_order_entry_037");
#include "test_order_entry_037.moc"
