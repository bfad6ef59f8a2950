// The entry window of every kind: its title, pages, fields and commands; the options panel's
// boxes, the company's own switches; the header's refusals at either save, writing nothing; an
// empty number reserves the next one, given back on entering the field again and, where the
// kind says, on closing; a stored document
// opened with its header and marked in use while shown; found in use by another window, the
// clerk asked to give it up; a document whose customer is gone; a number without a document;
// the change of customer.
#include "orders/lookups/cancellation_panel.h"
#include "orders/store/order_in_use_marks.h"
#include "orders/service/order_pdf_copy.h"
#include "orders/tests/document_rows.h"
#include "orders/tests/kind_prints.h"
#include "orders/windows/document_footer_bar.h"
#include "registries/option_string.h"
#include "orders/tests/kinds_page_fixture.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/registry_store.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {
using kindsfx::kindOf;
using kindsfx::storeHeader;

// Customer 5, company 1 with the option string `parEmp`, an agency of one company.
void seed(TestDb& db, const QString& parEmp = QString(70, u'0')) { kindsfx::seedCompanyOne(db, 1, parEmp); }

// A company option string with "1" at the positions given.
QString options(std::initializer_list<int> on)
{
    QString p(70, u'0');
    for (int pos : on)
        p[pos - 1] = u'1';
    return p;
}

QString mark(TestDb& db, const SalesDocumentKind& kind, int number)
{
    return docrows::header(db, kind, number).value("SEL").toString();
}

std::unique_ptr<TRepForDet037> openWindow(const SalesDocumentKind& kind)
{
    session() = Session{};
    auto w = std::make_unique<TRepForDet037>(kind);
    w->setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
    w->show();
    return w;
}

void typeNumber(TRepForDet037& w, int number)
{
    ctl<QLineEdit>(w, "Pedido")->setText(QString::number(number));
    w.PedidoExit();
}

// The kind's words when its document is in use elsewhere.
struct InUseWords {
    const char* inUse;
    const char* abandon;
};
InUseWords inUseWords(const QString& kind)
{
    if (kind == u"quote")
        return {"Orçametno sendo usado por outro usuáiro    ou    foi abortado indevidamente", "ABANDONA O Orçamento?"};
    if (kind == u"claim")
        return {"GARANTIA sendo usado por outro usuáiro    ou    foi abortado indevidamente", "ABANDONA O GARANTIA?"};
    if (kind == u"bonus")
        return {"Bonificação sendo usado por outro usuáiro    ou    foi abortado indevidamente", "ABANDONA O PEDIDO?"};
    return {"Pedido sendo usado por outro usuáiro    ou    foi abortado indevidamente", "ABANDONA O PEDIDO?"};
}

// What the kind says and does on a change of customer ("TROCAR CLIENTE").
struct ChangeWords {
    const char* button;
    const char* question;
    const char* done;
    Messages::Answer moves; // the answer that changes the customer
    const char* caption;    // how the window's title starts once the customer is taken
    bool refusalKeepsCustomer;
    bool takesContact;
};
ChangeWords changeWords(const QString& kind)
{
    using A = Messages::Answer;
    if (kind == u"quote")
        return {"SpeedButton32", "VOCE VAI TROCAR O CLIENTE DO ORÇAMENTO - Confirma?", "TROCA DE CLIENTE EFETIVADA NO ORÇAMENTO",
                A::Yes, "Orç", false, false};
    if (kind == u"claim")
        return {"SpeedButton32", "VOCE VAI TROCAR O CLIENTE DO Garantia - ABORTA?", "TROCA DE CLIENTE EFETIVADO NA GARANTIA",
                A::No, "Pedido: LOJA B", true, false};
    if (kind == u"bonus")
        return {"SpeedButton32", "VOCE VAI TROCAR O CLIENTE DO PEDIDO - Confirma?", "TROCA DE CLIENTE EFETIVADA NO PEDIDO",
                A::Yes, "Pedido: LOJA B", true, false};
    return {"TrocarCliente", "VOCE VAI TROCAR O CLIENTE DO PEDIDO - Confirma?", "TROCA DE CLIENTE EFETIVADA NO PEDIDO", A::Yes,
            "Pedido: LOJA B - ", false, true};
}
} // namespace

class TestEntryWindowKinds : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet031"));
        OrderInUseMarks::releaseAll();
    }

    // The window is the kind's: its title, its pages, the header fields it shows (the others
    // are carried unseen), its footer's commands.
    void windowOfTheKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstPage");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("commands");
        const QStringList claimHidden{"PedidoRep", "DataEntrega", "CondicaoPagamento"};
        QTest::newRow("order") << "order" << "Inclusão de pedidos - 037" << "Capa do pedido " << QStringList{}
                               << QStringList{"AJUSTAR", "TROCAR CLIENTE", "ELIMINAR O PEDIDO"};
        QTest::newRow("quote") << "quote" << "Inclusão de orçamentos - 004" << "Capa orçamento" << QStringList{}
                               << QStringList{"AJUSTAR", "TROCAR CLIENTE", "ELIMINA ORÇAM."};
        QTest::newRow("claim") << "claim" << "Inclusão de garantia - 067" << "Capa garantia" << claimHidden
                               << QStringList{"AJUSTAR", "TROCAR CLIENTE", "ELIMINAR GARANTIA", "SITUAÇÃO DA GARANTIA"};
        QTest::newRow("bonus") << "bonus" << "Inclusão de bonificação - 085" << "Capa bonificação"
                               << (claimHidden + QStringList{"Referencia", "OrdCom"})
                               << QStringList{"AJUSTAR", "TROCAR CLIENTE", "ELIMINA BONIF."};
    }
    void windowOfTheKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, firstPage);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, commands);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow(k);
        QCOMPARE(w->windowTitle(), title);
        auto* pages = ctl<QTabWidget>(*w, "Tela1");
        QCOMPARE(pages->tabText(0), firstPage);
        QVERIFY(pages->isTabEnabled(1));
        QVERIFY(pages->isTabEnabled(2));
        for (const char* f : {"Pedido", "DataPedido", "CodigoFornecedor", "CodigoVendedor", "Comprador", "OrdCom", "Referencia",
                              "PedidoRep", "DataEntrega", "CondicaoPagamento"})
            QVERIFY2(ctl<QWidget>(*w, f)->isVisible() != hidden.contains(QString::fromLatin1(f)), f);
        using C = SalesDocumentKind::Command;
        QStringList seen;
        for (C c : {C::Adjust, C::ChangeCustomer, C::Delete, C::Situation})
            if (QPushButton* b = w->footer()->button(c); b && b->isVisible())
                seen << b->text();
        QCOMPARE(seen, commands);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
    }

    // The options panel of a stored document: its boxes are the company's own entry switches
    // (40 to 42), apart from the registry's positions, whose "1" is no tick; the agency's own
    // string untouched.
    void optionBoxes_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"order", "quote", "claim", "bonus"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void optionBoxes()
    {
        QFETCH(QString, kind);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db, options({11, 15, 34, 35}));
        storeHeader(db, k, 30, 5);
        const QString agency = db.scalar(DbId::Local, QStringLiteral("select PARAMETRO from PARRAMETRO where CODIGO = 1")).toString();
        MessageRecorder rec;
        auto w = openWindow(k);
        typeNumber(*w, 30);
        // AJUSTAR pressed in the window the clerk is working in, the panel still open once
        // what the press queued has run
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        kqtest::pressAndRelease(w->footer()->button(SalesDocumentKind::Command::Adjust));
        QTest::qWait(50);
        QVERIFY2(ctl<QWidget>(*w, "Pajuste")->isVisible(), qPrintable(rec.texts().join(u'|')));
        for (const char* box : {"IncItens", "SI", "SB"}) {
            auto* b = ctl<QCheckBox>(*w, box);
            QVERIFY2(!b->isChecked(), box);
            // on its box, where a hand ticks it (the row is wider than its caption)
            kqtest::pressAndRelease(b, QPoint(8, b->height() / 2));
            QVERIFY2(b->isChecked(), box);
        }
        const CompanyOptions o = CompanyOptions::read(db.dm(), 1);
        QVERIFY(o.semIpi());
        QVERIFY(o.semSubTributaria());
        QVERIFY(o.descontoSobreTotal());
        for (int pos : {40, 41, 42})
            QVERIFY2(o.at(pos) == u'S', qPrintable(QString::number(pos)));
        for (int pos : {11, 15, 34, 35})
            QVERIFY2(o.at(pos) == u'1', qPrintable(QString::number(pos)));
        QCOMPARE(db.scalar(DbId::Local, QStringLiteral("select PARAMETRO from PARRAMETRO where CODIGO = 1")).toString(), agency);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
    }

    // A company whose string still holds an "S" left by older copies at a registry position:
    // the options panel shows its box ticked, the first write moves the "S" to the box's own
    // position, and unticking clears both. An "S" at 15 is no pre-tax price switch.
    void oldSwitchInTheCompanysString_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("legacy");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("own");
        QTest::addColumn<QString>("other"); // a box whose write carries the move
        for (const char* kind : {"order", "quote", "claim", "bonus"}) {
            QTest::addRow("%s 15: items untouched", kind) << kind << 15 << "IncItens" << 41 << "SI";
            QTest::addRow("%s 11: no IPI", kind) << kind << 11 << "SI" << 40 << "SB";
            QTest::addRow("%s 34: no ST", kind) << kind << 34 << "SB" << 42 << "IncItens";
        }
    }
    void oldSwitchInTheCompanysString()
    {
        QFETCH(QString, kind);
        QFETCH(int, legacy);
        QFETCH(QString, box);
        QFETCH(int, own);
        QFETCH(QString, other);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        QString old(70, u'0');
        old[legacy - 1] = u'S';
        seed(db, old);
        storeHeader(db, k, 30, 5);
        QVERIFY(!CompanyOptions(old).pricesWithoutTaxes());
        MessageRecorder rec;
        auto w = openWindow(k);
        typeNumber(*w, 30);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        kqtest::pressAndRelease(w->footer()->button(SalesDocumentKind::Command::Adjust));
        QTest::qWait(50);
        auto* ticked = ctl<QCheckBox>(*w, box.toLatin1().constData());
        QVERIFY(ticked->isChecked());
        for (const char* b : {"IncItens", "SI", "SB"})
            if (QString::fromLatin1(b) != box)
                QVERIFY2(!ctl<QCheckBox>(*w, b)->isChecked(), b);

        ctl<QCheckBox>(*w, other.toLatin1().constData())->setChecked(true);
        CompanyOptions stored = CompanyOptions::read(db.dm(), 1);
        QCOMPARE(stored.at(own), u'S');
        QCOMPARE(stored.at(legacy), u'0');

        ticked->setChecked(false);
        stored = CompanyOptions::read(db.dm(), 1);
        QCOMPARE(stored.at(own), u'0');
        QCOMPARE(stored.at(legacy), u'0');
        w->ShowCompanyOptionsPanel(false);
        QVERIFY(!ticked->isChecked());
        QVERIFY(ctl<QCheckBox>(*w, other.toLatin1().constData())->isChecked());
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
    }

    // An agency of one company: its company stands in the field, which takes no other.
    void singleCompanyAgency_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("agencyType");
        for (const char* kind : {"order", "quote", "claim", "bonus"}) {
            QTest::addRow("%s one company", kind) << kind << 1;
            QTest::addRow("%s several", kind) << kind << 0;
        }
    }
    void singleCompanyAgency()
    {
        QFETCH(QString, kind);
        QFETCH(int, agencyType);
        TestDb db;
        kindsfx::seedCompanyOne(db, agencyType);
        MessageRecorder rec;
        auto w = openWindow(kindOf(kind));
        w->PedidoEnter();
        auto* company = ctl<QLineEdit>(*w, "CodigoFornecedor");
        QCOMPARE(company->text(), agencyType == 1 ? QStringLiteral("1") : QString());
        QCOMPARE(company->isEnabled(), agencyType != 1);
    }

    // A new document's header refused at "GRAVA" or "GRAVA >> ITENS": the field named, nothing
    // written (no header, no company block number), the reserved number kept for the corrected
    // header.
    void headerRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parEmp");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withItems");
        QTest::addColumn<QString>("message");
        const QString none = options({});
        const QString company = QStringLiteral("CÓDIGO REPRESENTADA INVÁLIDO!!!! ");
        const QString seller = QStringLiteral("CÓDIGO VENDEDOR INVÁLIDO!!!! ");
        const QString collection = QStringLiteral("Coleção  NÃO FOI PREENCHIDA ");
        const QString table = QStringLiteral("TABELA DE PREÇO NÃO FOI PREENCHIDA ");
        const QString total = QStringLiteral("VALOR TOTAL INVÁLIDO!!!! ");
        for (const char* kind : {"order", "quote", "claim", "bonus"}) {
            const auto row = [kind](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", kind, name) << QString::fromLatin1(kind);
            };
            row("forecast") << options({4}) << "DataEntrega" << "." << true << "PREVISÃO DE ENTREGA NÃO FOI PREENCHIDA  ";
            row("collection before the table") << options({23, 20}) << "Referencia" << "" << false << collection;
            row("collection required") << options({23}) << "Colecao" << "." << false << collection;
            row("price table") << options({20}) << "Referencia" << "." << true << table;
            row("price table required") << options({20}) << "Referencia" << "" << false << table;
            row("company 0") << none << "CodigoFornecedor" << "0" << true << company;
            row("company 12a") << none << "CodigoFornecedor" << "12a" << true << company;
            row("company 12a, GRAVA") << none << "CodigoFornecedor" << "12a" << false << company;
            row("seller x") << none << "CodigoVendedor" << "x" << true << seller;
            row("seller x, GRAVA") << none << "CodigoVendedor" << "x" << false << seller;
            row("seller 4x") << none << "CodigoVendedor" << "4x" << true << seller;
            row("total with two commas") << none << "ValTotPed" << "1.234,5,6" << true << total;
            row("total with letters, GRAVA") << none << "ValTotPed" << "12a" << false << total;
            row("bad date, GRAVA") << none << "DataPedido" << "31/02/2026" << false << "Data Inválida";
        }
    }
    void headerRefusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, parEmp);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, withItems);
        QFETCH(QString, message);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db, parEmp);
        MessageRecorder rec;
        auto w = openWindow(k);
        w->NewOrder();
        w->PedidoExit();
        QWidget* f = ctl<QWidget>(*w, field.toLatin1().constData());
        if (auto* combo = qobject_cast<QComboBox*>(f))
            combo->setEditText(text);
        else
            static_cast<QLineEdit*>(f)->setText(text);
        rec.clear();
        withItems ? w->GraCapItemClick() : w->GraCapClick();
        QVERIFY2(rec.contains(message), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(db.scalar(k.headerDatabase, QStringLiteral("select count(*) from %1").arg(k.headerTable)).toInt(), 0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(), 41);
        QVERIFY(docrows::held(db, k, 1));
        QCOMPARE(w->PedSeq(), 1);
    }

    // `headers` and `registered`: the numbers stored before; `next` the number reserved.
    void reservedNumber_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("headers");
        QTest::addColumn<QList<int>>("registered");
        QTest::addColumn<int>("next");
        QTest::addColumn<bool>("keptOnClosing");
        QTest::newRow("order") << "order" << QList<int>{} << QList<int>{} << 1 << false;
        QTest::newRow("quote: after the highest header") << "quote" << QList<int>{120} << QList<int>{121} << 122 << true;
        QTest::newRow("claim") << "claim" << QList<int>{} << QList<int>{} << 1 << false;
        QTest::newRow("bonus: after the last register row") << "bonus" << QList<int>{121, 122} << QList<int>{120} << 123 << false;
    }
    void reservedNumber()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, headers);
        QFETCH(QList<int>, registered);
        QFETCH(int, next);
        QFETCH(bool, keptOnClosing);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db);
        for (int n : headers)
            storeHeader(db, k, n, 5);
        for (int n : registered)
            db.exec(k.numberDatabase, QStringLiteral("insert into %1 (PEDIDO) values (:P)").arg(k.numberTable),
                    {{QStringLiteral(":P"), n}});
        MessageRecorder rec;
        auto w = openWindow(k);
        w->PedidoExit(); // an empty number field starts a new document
        auto* number = ctl<QLineEdit>(*w, "Pedido");
        QCOMPARE(number->text(), QString::number(next));
        QVERIFY(docrows::held(db, k, next));
        w->PedidoEnter(); // entering the field again gives it back
        QVERIFY(!docrows::held(db, k, next));
        number->clear();
        w->PedidoExit();
        QCOMPARE(number->text(), QString::number(next));
        w->close();
        QCOMPARE(docrows::held(db, k, next), keptOnClosing);
        for (int n : registered) // the others' numbers stay
            QVERIFY(docrows::held(db, k, n));
    }

    // Its header back, marked in use while shown, the mark gone on closing.
    void reopened_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"order", "quote", "claim", "bonus"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void reopened()
    {
        QFETCH(QString, kind);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db);
        storeHeader(db, k, 30, 5);
        MessageRecorder rec;
        auto w = openWindow(k);
        typeNumber(*w, 30);
        QCOMPARE(w->state.Cond, 1);
        QCOMPARE(ctl<QLabel>(*w, "LR")->text(), QStringLiteral("FABRICA"));
        QCOMPARE(ctl<QLineEdit>(*w, "Comprador")->text(), QStringLiteral("ANA"));
        QCOMPARE(ctl<QLineEdit>(*w, "ValTotPed")->text(), QStringLiteral("10,50"));
        QCOMPARE(ctl<QLineEdit>(*w, "PedidoRep")->text(), QStringLiteral("7"));
        QCOMPARE(ctl<QPlainTextEdit>(*w, "ObsPed")->toPlainText(), QStringLiteral("guardada"));
        QCOMPARE(mark(db, k, 30), QStringLiteral("U"));
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        w->close();
        QCOMPARE(mark(db, k, 30), QStringLiteral(" "));
    }

    // Window A holds document 30 (`holder` "window"), or a session that ended left its mark
    // ("left"); window B types it and is told, and asked whether to give it up. `kept`: B goes
    // on with it; the marks after B's answer, after A closes (or, with a left mark, with the
    // mark set again) and after B closes.
    void foundInUse_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("marks");
        const int yes = int(Messages::Answer::Yes), no = int(Messages::Answer::No), cancel = int(Messages::Answer::Cancel);
        // the order and its twins but the quote: B takes the mark on No
        for (const char* kind : {"order", "claim", "bonus"}) {
            QTest::addRow("%s No: B keeps it", kind) << kind << "window" << no << true << "U U  ";
            QTest::addRow("%s Cancel: B keeps it", kind) << kind << "window" << cancel << true << "U U  ";
            QTest::addRow("%s Yes: B leaves it", kind) << kind << "window" << yes << false << "U    ";
        }
        // the quote blanks the mark on No, and a window not holding the mark leaves it on closing
        QTest::newRow("quote left Yes: abandoned") << "quote" << "left" << yes << false << "U U U";
        QTest::newRow("quote left No: opened, the mark blanked") << "quote" << "left" << no << true << "  U U";
    }
    void foundInUse()
    {
        QFETCH(QString, kind);
        QFETCH(QString, holder);
        QFETCH(int, answer);
        QFETCH(bool, kept);
        QFETCH(QString, marks);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db);
        storeHeader(db, k, 30, 5, holder == u"left" ? QStringLiteral("U") : QStringLiteral(" "));
        MessageRecorder rec;
        std::unique_ptr<TRepForDet037> a;
        if (holder == u"window") {
            a = openWindow(k);
            typeNumber(*a, 30);
            QCOMPARE(mark(db, k, 30), QStringLiteral("U"));
        }
        auto b = openWindow(k);
        rec.clear();
        rec.queueAnswers({Messages::Answer(answer)});
        typeNumber(*b, 30);
        const InUseWords words = inUseWords(kind);
        QVERIFY2(rec.contains(QString::fromUtf8(words.inUse)), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(rec.last().text, QString::fromUtf8(words.abandon));
        QCOMPARE(!ctl<QLineEdit>(*b, "Pedido")->text().isEmpty(), kept);
        QCOMPARE(b->state.Cond, kept ? 1 : 0);
        QStringList seen{mark(db, k, 30)};
        if (a)
            a->close();
        else
            db.exec(k.headerDatabase, QStringLiteral("update %1 set SEL = 'U' where PEDIDO = 30").arg(k.headerTable));
        seen << mark(db, k, 30);
        b->close();
        seen << mark(db, k, 30);
        QCOMPARE(seen.join(u' '), marks);
    }

    // Said with the customer's code; the load stops, the document as it was.
    void customerGone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("customer");
        QTest::newRow("order") << "order" << 404;
        for (const char* kind : {"quote", "claim", "bonus"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << 99;
    }
    void customerGone()
    {
        QFETCH(QString, kind);
        QFETCH(int, customer);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db);
        storeHeader(db, k, 32, customer);
        MessageRecorder rec;
        auto w = openWindow(k);
        typeNumber(*w, 32);
        QCOMPARE(rec.last().text, QStringLiteral("CLIENTE NÃO ENCONTRADO - Código: %1").arg(customer));
        QCOMPARE(w->state.Cond, 0);
        QVERIFY(ctl<QLineEdit>(*w, "Comprador")->text().isEmpty());
        QCOMPARE(docrows::header(db, k, 32).value("CODIGOCLIENTE").toInt(), customer);
        QCOMPARE(mark(db, k, 32), QStringLiteral(" "));
    }

    // A number without a document is said, and taken for a new one where the kind offers it;
    // the window stays on the number, nothing registered.
    void missingNumber_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("order") << "order"
                               << QStringList{"Pedido não existe", "Deseja Usar este número para um pedido novo?"};
        QTest::newRow("quote") << "quote"
                               << QStringList{"Orçamento não existe", "Deseja Usar este número para um orçamento novo?"};
        QTest::newRow("claim") << "claim" << QStringList{"Garantia não existe"};
    }
    void missingNumber()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, said);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openWindow(k);
        rec.queueAnswers({Messages::Answer::Yes});
        typeNumber(*w, 55);
        QCOMPARE(rec.texts(), said);
        QCOMPARE(w->state.Cond, 0);
        QVERIFY(!docrows::held(db, k, 55));
    }

    // `answer` "moves" is the kind's changing answer, "declines" the other one; `stored`: document
    // 50 shown, else a new one; `pending`: its calculation awaited.
    // "CANCELAR …" pressed on a stored document, "A Representada" chosen, a date typed, the
    // panel's "GRAVA": the cancellation stored, the panel gone, the number field focused and the
    // document still on screen, so the next press opens the panel again with what was stored;
    // the number left as it stands keeps it; another number typed then opens that one and gives
    // this one's mark up.
    void cancellationKeepsTheDocument_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("button");
        QTest::newRow("order") << QStringLiteral("order") << QStringLiteral("CANCELAR PEDIDO");
        QTest::newRow("quote") << QStringLiteral("quote") << QStringLiteral("CANCELAR ORÇAMENTO");
    }
    void cancellationKeepsTheDocument()
    {
        QFETCH(QString, kind);
        QFETCH(QString, button);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db);
        storeHeader(db, k, 50, 5);
        storeHeader(db, k, 51, 5);
        db.exec(k.headerDatabase, QStringLiteral("update %1 set COMPRADOR = 'BIA' where PEDIDO = 51").arg(k.headerTable));
        MessageRecorder rec;
        auto w = kindsfx::openOnHeader(k);
        QCOMPARE(w->state.Cond, 1);
        QCOMPARE(mark(db, k, 50), QStringLiteral("U"));
        QPushButton* open = w->footer()->button(DocumentCommand::Cancel);
        QCOMPARE(open->text(), button);
        auto* panel = w->findChild<CancellationPanel*>(QStringLiteral("TelCan"));
        QVERIFY(panel);
        kindsfx::click(open);
        QVERIFY2(panel->isVisible(), qPrintable(rec.texts().join(u'|')));
        // on its round mark, where a hand clicks a choice
        kqtest::pressAndRelease(panel->QUEM[2], {8, panel->QUEM[2]->height() / 2});
        ui::settle();
        kindsfx::typeInto(panel->DataCanPed, QStringLiteral("05032026"));
        kindsfx::click(panel->CanObs);
        ui::type(QStringLiteral("DESISTIU"));
        kindsfx::click(panel->Grava);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        const QSqlRecord stored = docrows::header(db, k, 50);
        QCOMPARE(stored.value("BORDERO").toInt(), 3);
        QCOMPARE(stored.value("CANCELADO").toInt(), 6);
        QVERIFY(!panel->isVisible());

        // the document stays: its number, company, buyer and remark shown, its mark kept
        auto* number = ctl<QLineEdit>(*w, "Pedido");
        QCOMPARE(QApplication::focusWidget(), number);
        QCOMPARE(number->text(), QStringLiteral("50"));
        QCOMPARE(ctl<QLineEdit>(*w, "CodigoFornecedor")->text(), QStringLiteral("1"));
        QCOMPARE(ctl<QLabel>(*w, "LR")->text(), QStringLiteral("FABRICA"));
        QCOMPARE(ctl<QLineEdit>(*w, "Comprador")->text(), QStringLiteral("ANA"));
        QCOMPARE(ctl<QPlainTextEdit>(*w, "ObsPed")->toPlainText(), QStringLiteral("guardada"));
        QCOMPARE(w->state.Cond, 1);
        QCOMPARE(mark(db, k, 50), QStringLiteral("U"));

        // the number left as it stands: the document as it was, asked nothing
        ui::press(Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != number);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(ctl<QLineEdit>(*w, "Comprador")->text(), QStringLiteral("ANA"));
        QCOMPARE(mark(db, k, 50), QStringLiteral("U"));

        kindsfx::click(open);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->chosen(), 2);
        QCOMPARE(panel->DataCanPed->text(), QStringLiteral("05/03/2026"));
        QCOMPARE(panel->CanObs->text(), QStringLiteral("DESISTIU"));

        // stored again, then another number typed: that document, this one released
        kindsfx::click(panel->Grava);
        QCOMPARE(QApplication::focusWidget(), number);
        number->selectAll();
        ui::type(QStringLiteral("51"));
        ui::press(Qt::Key_Return);
        QCOMPARE(number->text(), QStringLiteral("51"));
        QCOMPARE(mark(db, k, 51), QStringLiteral("U"));
        QCOMPARE(mark(db, k, 50), QStringLiteral(" "));
        QCOMPARE(ctl<QLineEdit>(*w, "Comprador")->text(), QStringLiteral("BIA"));
    }

    // Every kind with the cancellation panel, as a clerk goes: "CANCELAR …", whoever chosen
    // (or nobody), a date, the panel's "GRAVA"; the header as stored now is on screen (the
    // status group on "Cancelado") and the header's "GRAVA" stores a buyer typed after it; the
    // number entered again opens it; then "Desfazer" and "GRAVA >> ITENS" the same, the status
    // back on "Não enviar".
    void cancelUndoAndSaveTheHeader_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("who");       // the QUEM item clicked (-1: none)
        QTest::addColumn<int>("cancelado"); // what the panel's GRAVA stores
        for (const QString& name : kindsfx::kindNames()) {
            if (!kindOf(name).footer.find(DocumentCommand::Cancel))
                continue;
            QTest::addRow("%s, the company", qPrintable(name)) << name << 2 << 6;
            QTest::addRow("%s, nobody chosen", qPrintable(name)) << name << -1 << 3;
        }
    }
    void cancelUndoAndSaveTheHeader()
    {
        QFETCH(QString, kind);
        QFETCH(int, who);
        QFETCH(int, cancelado);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db);
        storeHeader(db, k, 50, 5);
        MessageRecorder rec;
        auto w = kindsfx::openOnHeader(k);
        QCOMPARE(w->state.Cond, 1);
        auto* panel = w->findChild<CancellationPanel*>(QStringLiteral("TelCan"));
        QVERIFY(panel);
        auto* status = w->findChild<QComboBox*>(QStringLiteral("StatusPed"));
        auto* buyer = ctl<QLineEdit>(*w, "Comprador");
        const auto stored = [&](const char* column) { return docrows::header(db, k, 50).value(column).toInt(); };

        kindsfx::click(w->footer()->button(DocumentCommand::Cancel));
        QVERIFY2(panel->isVisible(), qPrintable(rec.texts().join(u'|')));
        if (who >= 0) {
            kqtest::pressAndRelease(panel->QUEM[who], {8, panel->QUEM[who]->height() / 2});
            ui::settle();
        }
        kindsfx::typeInto(panel->DataCanPed, QStringLiteral("05032026"));
        kindsfx::click(panel->Grava);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QVERIFY(!panel->isVisible());
        QCOMPARE(stored("BORDERO"), 3);
        QCOMPARE(stored("CANCELADO"), cancelado);
        if (k.entry.statusChoice)
            QCOMPARE(status->currentText(), QStringLiteral("Cancelado"));

        kindsfx::typeInto(buyer, QStringLiteral("CAIO"));
        kindsfx::click(ctl<QPushButton>(*w, "GraCap"));
        QVERIFY2(!rec.texts().join(u'|').contains(u"OUTRA ESTAÇÃO"), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(docrows::header(db, k, 50).value("COMPRADOR").toString().trimmed(), QStringLiteral("CAIO"));
        QCOMPARE(stored("BORDERO"), 3);
        // back on the number, Enter opens it again: a cancellation that names who asks first
        auto* number = ctl<QLineEdit>(*w, "Pedido");
        QCOMPARE(QApplication::focusWidget(), number);
        rec.clear();
        rec.queueAnswers({Messages::Answer::No});
        ui::press(Qt::Key_Return);
        const QStringList asked = k.entry.cancelledQuestion && cancelado > 3
                                      ? QStringList{QStringLiteral("Pedido cancelado  - ABORTA?")}
                                      : QStringList{};
        QCOMPARE(rec.texts(), asked);
        QCOMPARE(buyer->text(), QStringLiteral("CAIO"));

        rec.clear();
        kindsfx::click(w->footer()->button(DocumentCommand::Cancel));
        QVERIFY2(panel->isVisible(), qPrintable(rec.texts().join(u'|')));
        kindsfx::click(panel->Desfazer);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(stored("BORDERO"), 1);
        QCOMPARE(stored("CANCELADO"), 0);
        if (k.entry.statusChoice)
            QCOMPARE(status->currentText(), QStringLiteral("Não enviar"));

        kindsfx::typeInto(buyer, QStringLiteral("DITO"));
        kindsfx::click(ctl<QPushButton>(*w, "GraCapItem"));
        QVERIFY2(!rec.texts().join(u'|').contains(u"OUTRA ESTAÇÃO"), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(docrows::header(db, k, 50).value("COMPRADOR").toString().trimmed(), QStringLiteral("DITO"));
        QCOMPARE(stored("BORDERO"), 1);
    }

    // A cancelled document whose kind has a status group: the group on "Cancelado" once the
    // panel's "GRAVA" is pressed, and another status picked there and the header's "GRAVA"
    // pressed stores that status over the cancellation.
    void statusPickedAfterCancellation_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString& name : kindsfx::kindNames())
            if (kindOf(name).footer.find(DocumentCommand::Cancel) && kindOf(name).entry.statusChoice)
                QTest::newRow(qPrintable(name)) << name;
    }
    void statusPickedAfterCancellation()
    {
        QFETCH(QString, kind);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db);
        storeHeader(db, k, 50, 5);
        MessageRecorder rec;
        auto w = kindsfx::openOnHeader(k);
        auto* panel = w->findChild<CancellationPanel*>(QStringLiteral("TelCan"));
        kindsfx::click(w->footer()->button(DocumentCommand::Cancel));
        QVERIFY2(panel->isVisible(), qPrintable(rec.texts().join(u'|')));
        kindsfx::typeInto(panel->DataCanPed, QStringLiteral("05032026"));
        kindsfx::click(panel->Grava);
        auto* status = ctl<QComboBox>(*w, "StatusPed");
        QCOMPARE(status->currentText(), QStringLiteral("Cancelado"));

        // the list opened by a click, "Enviado" (one up) taken by the keys
        kindsfx::click(status);
        QWidget* list = QApplication::focusWidget();
        QVERIFY(list && list != status);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        ui::settle();
        QCOMPARE(status->currentText(), QStringLiteral("Enviado"));
        kindsfx::click(ctl<QPushButton>(*w, "GraCap"));
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(docrows::header(db, k, 50).value("BORDERO").toInt(), 2);
    }

    // The company's layout from the first print: a document of a company printing layout
    // `layout` opened, then its preview, mail (to the customer or the company) or PDF copy
    // pressed before any "AJUSTAR": that layout printed; the panel opened afterwards shows it,
    // and the layout picked there (the next one, by the arrow key) is the next print's; opened
    // again, it shows the company's layout where the kind puts it back, else the pick.
    void companyLayoutFromTheFirstPrint_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("layout");
        for (const QString& name : kindsfx::kindNames())
            for (const auto& [command, label] :
                 {std::pair{DocumentCommand::Preview, "preview"}, std::pair{DocumentCommand::Mail, "mail"},
                  std::pair{DocumentCommand::CompanyMail, "company mail"}, std::pair{DocumentCommand::PdfCopy, "pdf copy"}}) {
                if (!kindOf(name).footer.find(command))
                    continue;
                for (int layout : {2, 5})
                    QTest::addRow("%s, %s, layout %d", qPrintable(name), label, layout) << name << int(command) << layout;
            }
    }
    void companyLayoutFromTheFirstPrint()
    {
        QFETCH(QString, kind);
        QFETCH(int, command);
        QFETCH(int, layout);
        const SalesDocumentKind& k = kindOf(kind);
        kindsfx::OutputsWindow o(k, layout);
        QVERIFY(o.seeded);
        QCOMPARE(o.w->state.Cond, 1);
        auto& w = o.w;
        auto& prints = o.prints;
        MessageRecorder& rec = o.rec;

        const DocumentCommand output = DocumentCommand(command);
        QCOMPARE(kindsfx::layoutPrinted(*w, output, prints), layout);

        // the panel shows it; a layout picked there goes to the next print (back in the window
        // the mail's left)
        QVERIFY(kindsfx::backInWindow(*w));
        kindsfx::click(w->footer()->button(DocumentCommand::Adjust));
        auto* box = ctl<QComboBox>(*w, "TipRel");
        QVERIFY(box->isVisible());
        QCOMPARE(box->currentIndex(), layout);
        QCOMPARE(QApplication::focusWidget(), box);
        ui::press(Qt::Key_Down);
        ui::press(Qt::Key_Escape);
        QVERIFY(!box->isVisible());
        QCOMPARE(kindsfx::layoutPrinted(*w, output, prints), layout + 1);
        // opened again, the twins' panel puts the company's layout back; the order's keeps the
        // pick, unless the document was read again since (as a mail sent does)
        QVERIFY(kindsfx::backInWindow(*w));
        kindsfx::click(w->footer()->button(DocumentCommand::Adjust));
        QVERIFY(box->isVisible());
        const bool readAgain = DocumentCommand(command) == DocumentCommand::Mail;
        const int back = k.entry.adjustShowsCompanyLayout || readAgain ? layout : layout + 1;
        QCOMPARE(box->currentIndex(), back);
        ui::press(Qt::Key_Escape);
        QCOMPARE(kindsfx::layoutPrinted(*w, output, prints), back);
        w->state.SitPed = 0;
    }

    // "TROCAR CLIENTE" pressed: a stored, calculated document asks, and the kind's answer moves
    // it to the customer picked, its totals then awaiting a calculation; any other answer leaves
    // it; a document not stored or not calculated is not touched and only clears the number.
    void changeCustomer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("answer");
        for (const QString& kind : kindsfx::kindNames()) {
            const auto row = [&kind](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", qPrintable(kind), name) << kind;
            };
            row("the changing answer") << true << false << "moves";
            row("the other answer") << true << false << "declines";
            row("Cancel") << true << false << "cancel";
            row("calculation pending") << true << true << "moves";
            row("not stored") << false << false << "moves";
        }
    }
    void changeCustomer()
    {
        QFETCH(QString, kind);
        QFETCH(bool, stored);
        QFETCH(bool, pending);
        QFETCH(QString, answer);
        using A = Messages::Answer;
        const SalesDocumentKind& k = kindsfx::kindOf(kind);
        const ChangeWords words = changeWords(kind);
        const A given = answer == u"moves"    ? words.moves
                        : answer == u"cancel" ? A::Cancel
                                              : (words.moves == A::Yes ? A::No : A::Yes);
        const bool asked = stored && !pending;
        const bool moved = asked && answer == u"moves";
        TestDb db;
        kindsfx::seedCompanyOne(db, 1);
        kqtest::seed::customer(db, 6, QStringLiteral("LOJA B"),
                               {{QStringLiteral("CIDADE"), QStringLiteral("SANTOS")}, {QStringLiteral("UF"), QStringLiteral("SP")},
                                {QStringLiteral("CGC"), QStringLiteral("2")}, {QStringLiteral("SITUACAO"), 0},
                                {QStringLiteral("CODVEN"), 4}, {QStringLiteral("CONTATO"), QStringLiteral("BETO")}});
        kindsfx::storeHeader(db, k, 50, 5);
        MessageRecorder rec;
        // the customer look-up offered: the button is enabled
        windowRegistry().registerFactory(QStringLiteral("TRepForDet031"), [] { return new QDialog; });
        auto w = kindsfx::openOnHeader(k, stored ? QStringLiteral("50") : QString());
        const QString number = ctl<QLineEdit>(*w, "Pedido")->text();
        QVERIFY2(stored ? number == u"50" : !number.isEmpty(), qPrintable(rec.texts().join(u'|')));
        if (pending)
            w->state.SitPed = OrderEntryState::kPending;
        w->footer()->actions().chooseCustomer = [] { return 6; };
        auto* button = ctl<QPushButton>(*w, words.button);
        QVERIFY(button->isVisible() && button->isEnabled());
        rec.clear();
        rec.queueAnswers({given});
        kindsfx::click(button);

        QCOMPARE(docrows::header(db, k, 50).value("CODIGOCLIENTE").toInt(), moved ? 6 : 5);
        QCOMPARE(rec.contains(QString::fromUtf8(words.question)), asked);
        QCOMPARE(rec.contains(QString::fromUtf8(words.done)), moved);
        // a document not stored or not calculated gives its number up
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), asked ? number : QString());
        // the window on the customer picked, unless the kind keeps the stored one on a refusal
        const bool picked = !(asked && !moved && words.refusalKeepsCustomer);
        QCOMPARE(w->CodCli, picked ? 6 : 5);
        const QString title = ctl<QLabel>(*w, "Label12")->text();
        QVERIFY2(picked ? title.startsWith(QString::fromUtf8(words.caption)) && title.contains(u"LOJA B") : !title.contains(u"LOJA B"),
                 qPrintable(title));
        // exemption and ST follow the customer: the totals wait for a new calculation
        QCOMPARE(w->state.SitPed, moved || pending ? OrderEntryState::kPending : 0);
        if (asked) {
            // the number left again shows the stored header: the buyer the kind gives it
            QCOMPARE(QApplication::focusWidget(), ctl<QLineEdit>(*w, "Pedido"));
            ui::press(Qt::Key_Return);
            const QString buyer = moved && words.takesContact ? QStringLiteral("BETO") : QStringLiteral("ANA");
            QCOMPARE(docrows::header(db, k, 50).value("COMPRADOR").toString(), buyer);
            QCOMPARE(ctl<QLineEdit>(*w, "Comprador")->text(), buyer);
            // a later save of the header moves nothing
            rec.clear();
            kindsfx::click(ctl<QPushButton>(*w, "GraCap"));
            QCOMPARE(docrows::header(db, k, 50).value("CODIGOCLIENTE").toInt(), moved ? 6 : 5);
            QCOMPARE(docrows::header(db, k, 50).value("COMPRADOR").toString(), buyer);
        }
        w->state.SitPed = 0;
    }
};

KQ_REGISTER_TEST(TestEntryWindowKinds, "test_entry_window_kinds");
#include "test_entry_window_kinds.moc"
