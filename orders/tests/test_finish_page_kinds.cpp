// The finish page of every kind in the kind's window, headless: each field stored on leaving
// into the kind's header (or refused, or skipped after a key), never into the order's of the
// same number; the remark written as typed or when left; the final discounts in the kind's own
// chain; the copy folder of the options panel in the kind's own file; which fields mark the
// document uncalculated on entry; the page's captions, freights and kind-only controls;
// "Enviar para a fábrica" opening the kind's sending window.
#include "orders/service/order_pdf_copy.h"
#include "orders/store/order_in_use_marks.h"
#include "orders/tests/finish_page_fixture.h"
#include "orders/tests/kinds_page_fixture.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/windows/order_finish_page.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"
#include "ui/registry_store.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
using finishfix::options;

using kindsfx::kindOf;

// Document 77 of the kind and, for a twin, the order 77 too, so a write to the wrong kind's
// tables shows; the product, the company's sales policy (30 DIAS from 100 to 1000) and its
// payment condition.
void seed(TestDb& db, const SalesDocumentKind& kind)
{
    finishfix::seedParties(db, options({}));
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, ATIVADO) "
                                        "values (2, 1, 1, 'REF1', 0)"));
    // The two condition rows work together: this one allows '30 DIAS' for company 2 on totals from
    // 100 to 1000, the next gives that company the condition itself. The rows of
    // fieldsStoredOnLeaving that type 30, 45 or 60 DIAS depend on this being the condition
    // allowed.
    db.exec(DbId::Trans, QStringLiteral("insert into POLVENCONPAG (ID, CODREP, VALINI, VALFIN, CONPAG) "
                                        "values (1, 2, 100, 1000, '30 DIAS')"));
    db.exec(DbId::Trans, QStringLiteral("insert into CONPGT (CODIGO, REP, DESCRICAO) values (1, 2, '30 DIAS')"));
    // Kinds are compared by address here and in the tests, so `kind` must be the object that
    // kindOf() or SalesDocumentKind::order() refers to. A copy of the order kind would pass for a
    // twin and have order 77 seeded twice.
    finishfix::seedDocument(db, kind);
    if (&kind != &SalesDocumentKind::order())
        finishfix::seedDocument(db, SalesDocumentKind::order());
}

// The column name is pasted into the SQL because an identifier cannot be a bound parameter, so
// pass only column names written in the tests. Database and table both come from the kind: the
// same call with the order's kind reads order 77, which is how a stray write from a twin is
// noticed.
QVariant column(TestDb& db, const SalesDocumentKind& kind, const QString& c)
{
    return db.scalar(kind.headerDatabase, QStringLiteral("select %1 from %2 where PEDIDO = 77").arg(c, kind.headerTable));
}

// A press of the mouse as a hand makes it.
void press(QWidget* b)
{
    // The wait between press and release runs the event loop with the button held down, so focus
    // changes, timers and queued calls caused by the press are handled before the release arrives.
    QTest::mousePress(b, Qt::LeftButton);
    QTest::qWait(100);
    QTest::mouseRelease(b, Qt::LeftButton);
}
} // namespace

// Each test is a pair: the `_data` slot lists the rows and the slot of the same name runs once per
// row, with a fresh TestDb that is seeded before the document's window opens. The TestDb is
// declared first so that it outlives the locals that follow it. Checks read the header back from
// the database, and a MessageRecorder catches what would have been said to the user; most tests
// end by requiring that nothing was said.
class TestFinishPageKinds : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row, not only after each test. The marks belong to the process and
    // every row works on document 77, so a mark left by one row could meet the next.
    void cleanup() { OrderInUseMarks::releaseAll(); }

    // `redispatch`: what the redispatch field shows afterwards ("-": not looked at).
    void fieldsStoredOnLeaving_data()
    {
        // The order of the columns is the order of the `<<` chains below, and the types must match
        // exactly: a plain 3 would not do for "stored", hence QVariant(3). `key` is the last key
        // pressed in the field, 0 for none. An invalid `stored` means that the column is expected
        // to be empty.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("columnName");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("redispatch");
        // The carrier expected in the header when nothing is written; a refused or skipped entry
        // must leave this 1 in place.
        const QVariant untouchedCarrier = 1;
        const int esc = Qt::Key_Escape;
        const QString any = QStringLiteral("-");
        // Names the row "kind name" and fills the first column, so each chain below starts at
        // "field". The kind in the row name keeps the twins' rows apart, since they share their
        // other names.
        const auto row = [](const char* kind, const char* name) -> QTestData& {
            return QTest::addRow("%s %s", kind, name) << QString::fromLatin1(kind);
        };
        // the order: the sales policy checks the final condition
        row("order", "carrier found") << "CodTra" << "3" << 0 << "CODIGOTRANSPORTADORA" << QVariant(3) << "" << any;
        // Carrier 0 is stored without a message, while the unknown 9 in the next row is refused
        // and the 1 stays.
        row("order", "carrier 0 without a look-up") << "CodTra" << "0" << 0 << "CODIGOTRANSPORTADORA" << QVariant(0) << "" << any;
        row("order", "carrier unknown") << "CodTra" << "9" << 0 << "CODIGOTRANSPORTADORA" << untouchedCarrier
                                        << "CÓDIGO INVÁLIDO!" << any;
        // With Backspace as the last key, leaving stores nothing and says nothing, although
        // carrier 3 exists and is stored without the key in the first row. Esc does the same for
        // the carrier and the commission, F2 for the freight.
        row("order", "carrier after Backspace") << "CodTra" << "3" << int(Qt::Key_Backspace) << "CODIGOTRANSPORTADORA"
                                                << untouchedCarrier << "" << any;
        row("order", "carrier after Esc") << "CodTra" << "3" << esc << "CODIGOTRANSPORTADORA" << untouchedCarrier << "" << any;
        row("order", "freight") << "Frete" << "CIF" << 0 << "FRETE" << QVariant("CIF") << "" << any;
        row("order", "freight after F2") << "Frete" << "CIF" << int(Qt::Key_F2) << "FRETE" << QVariant() << "" << any;
        row("order", "redispatch") << "CodTraRed" << "3" << 0 << "REDESPACHE" << QVariant(3) << "" << any;
        // Unlike the carrier, an unknown redispatch is not simply refused: the message comes up
        // and the column ends at 0.
        row("order", "redispatch unknown") << "CodTraRed" << "8" << 0 << "REDESPACHE" << QVariant(0) << "CÓDIGO INVÁLIDO!" << any;
        row("order", "forecast") << "PrazoEntrega" << "10/10/2026" << 0 << "DATAENTREGA" << QVariant("10/10/2026") << "" << any;
        // A decimal comma is read as such, so "5,5" is stored as 5.5. Text that is no number is
        // stored as 0 without a message, as the next row shows.
        row("order", "commission 5,5") << "PerComRep" << "5,5" << 0 << "PERCOMREP" << QVariant(5.5) << "" << any;
        row("order", "commission abc") << "PerComVen" << "abc" << 0 << "PERCOMVEN" << QVariant(0.0) << "" << any;
        // 9 is the commission the document has before the field is entered, so finding 9 and not 7
        // shows that the typed value was dropped.
        row("order", "commission after Esc") << "PerComRep" << "7" << esc << "PERCOMREP" << QVariant(9.0) << "" << any;
        row("order", "payment form") << "ForPag" << "PIX" << 0 << "FORMAPAGAMENTO" << QVariant("PIX") << "" << any;
        // The column holds 30 DIAS in this row and in the refused one below, so the stored value
        // alone does not tell them apart. What shows acceptance here is that no message comes and
        // that CondicaoPagamento takes the same text, checked at the end of the test.
        row("order", "final condition in the policy") << "CondicaoPagamentoFinal" << "30 DIAS" << 0 << "CONDICAOPAGAMENTO"
                                                      << QVariant("30 DIAS") << "" << any;
        row("order", "final condition outside") << "CondicaoPagamentoFinal" << "60 DIAS" << 0 << "CONDICAOPAGAMENTO"
                                                << QVariant("30 DIAS")
                                                << "CONDIÇÃO DE PAGAMENTO NÃO ESTÁ DE ACORDO COM A POLITICA DE VENDAS" << any;
        // the twins: no policy; CIF clears the redispatch for the quote and the claim
        for (const char* kind : {"quote", "claim", "bonus"}) {
            // True for the quote and the claim, false for the bonus, whose redispatch field is
            // then left unchecked in the two freight rows.
            const bool clears = qstrcmp(kind, "bonus") != 0;
            row(kind, "carrier") << "CodTra" << "3" << 0 << "CODIGOTRANSPORTADORA" << QVariant(3) << "" << any;
            row(kind, "carrier unknown") << "CodTra" << "9" << 0 << "CODIGOTRANSPORTADORA" << QVariant(1) << "CÓDIGO INVÁLIDO!"
                                         << any;
            row(kind, "carrier after Backspace") << "CodTra" << "3" << int(Qt::Key_Backspace) << "CODIGOTRANSPORTADORA"
                                                 << QVariant(1) << "" << any;
            // Esc skips the whole step: FRETE stays empty and the redispatch field is still blank,
            // not "0". The next row is the counterpart, where "CIF PAGO" is stored and the
            // redispatch field shows "0", so a text that goes on after CIF counts too.
            row(kind, "freight after Esc") << "Frete" << "FOB" << esc << "FRETE" << QVariant() << ""
                                           << (clears ? QStringLiteral("") : any);
            row(kind, "freight") << "Frete" << "CIF PAGO" << 0 << "FRETE" << QVariant("CIF PAGO") << ""
                                 << (clears ? QStringLiteral("0") : any);
            // An empty redispatch is stored as 0 without a message; only a code that is not found
            // brings one, and it ends at 0 as well.
            row(kind, "redispatch empty") << "CodTraRed" << "" << 0 << "REDESPACHE" << QVariant(0) << "" << any;
            row(kind, "redispatch unknown") << "CodTraRed" << "8" << 0 << "REDESPACHE" << QVariant(0) << "CÓDIGO INVÁLIDO!" << any;
            row(kind, "commission 5,5") << "PerComRep" << "5,5" << 0 << "PERCOMREP" << QVariant(5.5) << "" << any;
            row(kind, "commission after Esc") << "PerComRep" << "7" << esc << "PERCOMREP" << QVariant(9.0) << "" << any;
            // seed() gives the company a policy for 30 DIAS only, yet a twin stores 45 DIAS as
            // typed and without a message.
            row(kind, "condition outside the list") << "CondicaoPagamentoFinal" << "45 DIAS" << 0 << "CONDICAOPAGAMENTO"
                                                    << QVariant("45 DIAS") << "" << any;
        }
        row("quote", "commission no number") << "PerComVen" << "abc" << 0 << "PERCOMVEN" << QVariant(0.0) << "" << any;
        row("bonus", "commission no number") << "PerComVen" << "abc" << 0 << "PERCOMVEN" << QVariant(0.0) << "" << any;
    }
    // Calls the page's enter() and leave() directly instead of moving the focus, so a row does not
    // depend on the window being active or on the tab order.
    void fieldsStoredOnLeaving()
    {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(QString, columnName);
        QFETCH(QVariant, stored);
        QFETCH(QString, message);
        QFETCH(QString, redispatch);
        const SalesDocumentKind& k = kindOf(kind);
        const SalesDocumentKind& order = SalesDocumentKind::order();
        TestDb db;
        seed(db, k);
        auto w = finishfix::openDocument(k);
        // Read after the window is open and before the field is touched, so the comparison below
        // covers just what entering, typing and leaving do to the order.
        const QVariant orderBefore = column(db, order, columnName);
        MessageRecorder rec;
        QWidget* f = w->findChild<QWidget*>(field);
        QVERIFY(f);
        OrderFinishPage* page = part<OrderFinishPage>(*w);
        page->enter(f);
        if (auto* e = qobject_cast<QLineEdit*>(f))
            e->setText(text);
        else
            static_cast<QComboBox*>(f)->setEditText(text);
        // Set last before leave(), so that nothing done by enter() or by the change of text can
        // replace the key the row asks for.
        page->Key2 = key;
        page->leave(f);
        QCOMPARE(rec.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        const QVariant now = column(db, k, columnName);
        // The type of `stored` picks the comparison. Text is trimmed first, so padding from the
        // database does not count, and an invalid value turns into an empty string, which a null
        // column matches. Everything else is compared as a number, so 3 matches whether the driver
        // returns an integer or a decimal.
        if (stored.typeId() == QMetaType::QString || !stored.isValid())
            QCOMPARE(now.toString().trimmed(), stored.toString());
        else
            QCOMPARE(now.toDouble(), stored.toDouble());
        if (&k != &order)
            QCOMPARE(column(db, order, columnName), orderBefore);
        // Carrier 3 is RAPIDO in the seeded data; its name must appear beside the code once the
        // code is accepted. The test on the field name keeps the redispatch rows, which also store
        // 3, out of this.
        if (field == u"CodTra" && stored == QVariant(3))
            QCOMPARE(ctl<QLabel>(*w, "LTra")->text(), QStringLiteral("RAPIDO"));
        // An accepted final condition is carried over to the document's other condition box; a
        // refused one, recognised by its message, is not checked here.
        if (field == u"CondicaoPagamentoFinal" && message.isEmpty())
            QCOMPARE(ctl<QComboBox>(*w, "CondicaoPagamento")->currentText(), text);
        if (redispatch != u"-")
            QCOMPARE(ctl<QLineEdit>(*w, "CodTraRed")->text(), redispatch);
    }

    // Entering a carrier, freight or payment field marks a twin uncalculated; the remarks, the
    // forecast and the commissions do not, and no field does for the order.
    void pendingOnEntry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("pending");
        for (const char* kind : {"order", "quote", "claim", "bonus"}) {
            const bool twin = qstrcmp(kind, "order") != 0;
            for (const char* f : {"CodTra", "Frete", "CodTraRed", "ForPag", "CondicaoPagamentoFinal"})
                QTest::addRow("%s %s", kind, f) << QString::fromLatin1(kind) << QString::fromLatin1(f) << twin;
            for (const char* f : {"ObsPed", "PrazoEntrega", "PerComRep", "PerComVen"})
                QTest::addRow("%s %s", kind, f) << QString::fromLatin1(kind) << QString::fromLatin1(f) << false;
        }
    }
    void pendingOnEntry()
    {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(bool, pending);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db, k);
        auto w = finishfix::openDocument(k);
        // Clears whatever opening the document left in the state, so a pending calculation found
        // afterwards can only come from enter().
        w->state.SitPed = 0;
        part<OrderFinishPage>(*w)->enter(ctl<QWidget>(*w, field.toLatin1().constData()));
        QCOMPARE(w->state.calculationPending(), pending);
    }

    // The remark of a stored document: written as it changes where the kind says so, and when
    // its field is left, into the kind's own header.
    void remarkStored_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("asTyped");
        QTest::newRow("order: when left") << "order" << false;
        QTest::newRow("quote: as typed") << "quote" << true;
        QTest::newRow("claim: as typed") << "claim" << true;
        QTest::newRow("bonus: when left") << "bonus" << false;
    }
    void remarkStored()
    {
        QFETCH(QString, kind);
        QFETCH(bool, asTyped);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db, k);
        auto w = finishfix::openDocument(k);
        MessageRecorder rec;
        w->selectPage(3);
        // Queries the header again at each call, so every comparison sees what is in the database
        // at that moment and not what the window holds.
        const auto stored = [&] { return RegistryStore::noteText(column(db, k, QStringLiteral("OBSERVACAO"))); };
        auto* note = ctl<QPlainTextEdit>(*w, "ObsPed");
        // Setting the text signals the change at once, so a kind that writes as typed has stored
        // it by the next line, without running the event loop.
        note->setPlainText(QStringLiteral("TROCA DA PEÇA"));
        QCOMPARE(stored(), asTyped ? QStringLiteral("TROCA DA PEÇA") : QString());
        // The shorter second text shows that the remark is replaced and not appended to. For the
        // kinds that write on leaving, the column is still empty here, so the TROCA found after
        // ObsPedExit() can only come from that call.
        note->setPlainText(QStringLiteral("TROCA"));
        QCOMPARE(stored(), asTyped ? QStringLiteral("TROCA") : QString());
        w->ObsPedExit();
        QCOMPARE(stored(), QStringLiteral("TROCA"));
        if (&k != &SalesDocumentKind::order())
            QVERIFY(column(db, SalesDocumentKind::order(), QStringLiteral("OBSERVACAO")).isNull());
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
    }

    // The document's final discounts: 1, 2, 3, the second deleted, 4 added: SEQ 4, in the kind's
    // own chain; each change marks the document uncalculated.
    void finalDiscounts_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"order", "quote", "claim", "bonus"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void finalDiscounts()
    {
        QFETCH(QString, kind);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db, k);
        auto w = finishfix::openDocument(k);
        MessageRecorder rec;
        OrderFinishPage* page = part<OrderFinishPage>(*w);
        kqtest::pressAndRelease(ctl<QPushButton>(*page, "PerMulFinL"));
        for (const char* p : {"1", "2", "3"}) {
            // Reset on every turn, otherwise the mark left by the first discount would satisfy the
            // check for the second and third.
            w->state.SitPed = 0;
            ctl<QLineEdit>(*page, "PerMulFin")->setText(QString::fromLatin1(p));
            page->addFinalDiscount();
            QVERIFY(w->state.calculationPending());
        }
        auto* grid = ctl<QTableWidget>(*page, "GridPerMulFin");
        QCOMPARE(grid->rowCount(), 3);
        // Rows count from 0, so row 1 is the second discount, the one with SEQ 2.
        grid->setCurrentCell(1, 0);
        w->state.SitPed = 0;
        page->deleteFinalDiscount();
        QVERIFY(w->state.calculationPending());
        // With 1 and 3 left, the new discount must follow the highest number, 3 + 1 = 4. Numbering
        // by count would give 2 + 1 = 3 and collide with the one still there.
        ctl<QLineEdit>(*page, "PerMulFin")->setText(QStringLiteral("4"));
        page->addFinalDiscount();
        // The inner select puts the rows in order before list() joins them, so the text can be
        // compared as a whole: "1,3,4".
        QCOMPARE(db.scalar(k.headerDatabase, QStringLiteral("select list(SEQ, ',') from (select SEQ from %1 where PEDIDO = 77 "
                                                            "order by SEQ)")
                                                 .arg(k.finalDiscountTable))
                     .toString(),
                 QStringLiteral("1,3,4"));
        // Counts the order's table without a filter on the document, so a twin's discount written
        // there under any number would show.
        if (&k != &SalesDocumentKind::order())
            QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PERMULFIN")).toInt(), 0);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
    }

    // The options panel's copy folder, opened from the totals page (the order) or the footer,
    // closed by "Sair": the folder into the kind's own file (a twin leaves the order's alone), an
    // empty folder removes the file, one that cannot be made is said and leaves it; a kind
    // without a file of its own keeps no folder and says nothing. The commissions typed go into
    // the document ("-": not typed).
    void copyFolderOnClosingTheOptions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("folder"); // under the root; "-" empty
        QTest::addColumn<QString>("stored"); // the file's line afterwards; "-" no file
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("commissions"); // typed rep and seller's, then stored
        // Each kind is paired with the control that opens its panel: a button's object name, or
        // "footer" for the Adjust command of the footer bar.
        const std::pair<const char*, const char*> kinds[] = {{"order", "SpeedButton20"}, {"quote", "footer"}};
        for (const auto& [kind, opener] : kinds) {
            // Four words: representative's and seller's commission as typed, then both as stored.
            // For the order "- 3,5 9 3,5" leaves the first alone, so it keeps 9, and types 3,5
            // into the second. For the quote "4,5 x 4,5 0" also shows that a text that is no
            // number is stored as 0.
            const char* commissions = qstrcmp(kind, "order") == 0 ? "- 3,5 9 3,5" : "4,5 x 4,5 0";
            QTest::addRow("%s folder", kind) << kind << opener << "copias/orc" << "copias/orc" << "" << commissions;
            QTest::addRow("%s empty: file removed", kind) << kind << opener << "-" << "-" << "" << commissions;
            // "arquivo" is created by the test as a plain file, so a folder "sub" below it cannot
            // be made. The setting must still be "anterior", the one written before the window
            // opened.
            QTest::addRow("%s cannot be made", kind)
                << kind << opener << "arquivo/sub" << "anterior" << "NÃO FOI POSSÍVEL CRIAR PASTA COPIA PDF" << commissions;
        }
        for (const char* kind : {"claim", "bonus"}) {
            QTest::addRow("%s folder: none kept", kind) << kind << "footer" << "copias/orc" << "-" << "" << "- - - -";
            QTest::addRow("%s empty", kind) << kind << "footer" << "-" << "-" << "" << "- - - -";
        }
    }
    void copyFolderOnClosingTheOptions()
    {
        QFETCH(QString, kind);
        QFETCH(QString, opener);
        QFETCH(QString, folder);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        QFETCH(QString, commissions);
        const SalesDocumentKind& k = kindOf(kind);
        const SalesDocumentKind& order = SalesDocumentKind::order();
        // A kind without a setting name has no file of its own. This decides what is prepared,
        // what the panel must show on opening and whether a file is looked for at the end.
        const bool ownFile = !k.footer.pdfCopySetting.isEmpty();
        TestDb db;
        seed(db, k);
        const QString root = db.root() + u'/';
        QFile blocker(root + QStringLiteral("arquivo")); // a file where a folder would go
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        if (ownFile)
            QVERIFY(CopyFolderSetting::write(root + QStringLiteral("anterior"), k));
        // The order's file gets a different folder from the twin's, so a mix-up in either
        // direction shows. For claim and bonus it also proves that they neither display the
        // order's folder nor overwrite it.
        if (&k != &order)
            QVERIFY(CopyFolderSetting::write(root + QStringLiteral("do-pedido")));
        auto w = finishfix::openDocument(k);
        MessageRecorder rec;
        w->selectPage(3);
        const QStringList c = commissions.split(u' ');
        // The texts are set without entering or leaving the fields, so what is found in the header
        // later must have been stored on the way through the options panel.
        for (const auto& [name, typed] : {std::pair{"PerComRep", c[0]}, {"PerComVen", c[1]}})
            if (typed != u"-")
                ctl<QLineEdit>(*w, name)->setText(typed);
        if (opener == u"footer")
            w->footer()->button(SalesDocumentKind::Command::Adjust)->click();
        else
            ctl<QPushButton>(*w, opener.toLatin1().constData())->click();
        // If the panel did not open, the recorded messages are printed as the likely reason.
        QVERIFY2(ctl<QWidget>(*w, "Pajuste")->isVisible(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(ctl<QLineEdit>(*w, "DirEmail")->text(), ownFile ? root + QStringLiteral("anterior") : QString());
        ctl<QLineEdit>(*w, "DirEmail")->setText(folder == u"-" ? QString() : root + folder);
        ctl<QPushButton>(*w, "SpeedButton19")->click();
        QVERIFY(!ctl<QWidget>(*w, "Pajuste")->isVisible());
        QCOMPARE(rec.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (ownFile) {
            // Checks the file itself, because an empty result from read() would not tell a removed
            // file from an empty one. The path must lie under the test's own root, so no setting
            // outside it is touched.
            const QString path = CopyFolderSetting::filePath(k);
            QVERIFY(path.startsWith(root));
            QCOMPARE(QFile::exists(path), stored != u"-");
        }
        QCOMPARE(CopyFolderSetting::read(k), stored == u"-" ? QString() : root + stored);
        if (&k != &order)
            QCOMPARE(CopyFolderSetting::read(), root + QStringLiteral("do-pedido"));
        // The expected values are written with a decimal comma, hence the Portuguese locale: "3,5"
        // is compared as 3.5.
        for (const auto& [columnName, value] : {std::pair{"PERCOMREP", c[2]}, {"PERCOMVEN", c[3]}})
            if (value != u"-")
                QCOMPARE(column(db, k, QString::fromLatin1(columnName)).toDouble(), QLocale(QLocale::Portuguese).toDouble(value));
    }

    // The calculation's caption, the freights offered, and which of the order's controls the
    // kind shows.
    void kindControls_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("freights");
        QTest::addColumn<QStringList>("shown");
        // The freights are compared as a list, so their order in the box counts as well as their
        // presence.
        const QStringList cifFob{QStringLiteral("CIF"), QStringLiteral("FOB")};
        QTest::newRow("order") << "order" << "Cálculo" << (cifFob + QStringList{QStringLiteral("FOB EM NF")})
                               << QStringList{"PolVen", "SpeedButton34", "DesPerMulNf", "SpeedButton59", "SpeedButton51"};
        QTest::newRow("quote") << "quote" << "Cálcula" << (cifFob + QStringList{QStringLiteral("FOB EM NF")}) << QStringList{};
        QTest::newRow("claim") << "claim" << "Cálculo do pedido" << cifFob << QStringList{"SpeedButton51"};
        QTest::newRow("bonus") << "bonus" << "Cálculo do pedido" << cifFob << QStringList{};
    }
    void kindControls()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QStringList, freights);
        QFETCH(QStringList, shown);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db, k);
        auto w = finishfix::openDocument(k);
        OrderFinishPage* page = part<OrderFinishPage>(*w);
        QCOMPARE(ctl<QPushButton>(*page, "CalPedido")->text(), caption);
        auto* freight = ctl<QComboBox>(*page, "Frete");
        QStringList offered;
        for (int i = 0; i < freight->count(); ++i)
            offered << freight->itemText(i);
        QCOMPARE(offered, freights);
        // isVisibleTo(page) asks whether a control would show if the page did, so the page need
        // not be the current one. The names are collected in the order of this loop, and the
        // `shown` lists in the data must follow it.
        QStringList seen;
        for (const char* c : {"PolVen", "SpeedButton34", "DesPerMulNf", "SpeedButton59", "SpeedButton51"})
            if (ctl<QWidget>(*page, c)->isVisibleTo(page))
                seen << QString::fromLatin1(c);
        QCOMPARE(seen, shown);
    }

    // "Enviar para a fábrica" pressed with the mouse: the order's sending window on its
    // company, customer and date; the claims' look-up and sending window modally, as it stands.
    void sendToTheFactory_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("mode"); // empty: not looked at
        QTest::addColumn<QString>("presets");
        // One date fills both ends of the period, so the order's sending window opens on the
        // document's own day. The properties appear in the order in which the test reads them.
        QTest::newRow("order") << "order" << "TRepForDet007" << ""
                               << "CodRep=2 CodCliFil=5 FCli=LOJA/A DatPedIni=02/03/2026 DatPedFin=02/03/2026";
        QTest::newRow("claim") << "claim" << "TRepForDet069" << "modal" << "";
    }
    void sendToTheFactory()
    {
        QFETCH(QString, kind);
        QFETCH(QString, window);
        QFETCH(QString, mode);
        QFETCH(QString, presets);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db, k);
        QStringList opened, seen;
        // A bare QDialog stands in for the sending window. The queued call runs once an event loop
        // turns, after the caller has had the chance to set its presets and show the dialog; it
        // notes both and accepts. Without the accept() a modal opening would wait for a user and
        // the press would not return.
        windowRegistry().registerFactory(window, [&] {
            auto* d = new QDialog;
            QMetaObject::invokeMethod(
                d,
                [d, &opened, &seen] {
                    opened << (d->isModal() ? QStringLiteral("modal") : QStringLiteral("modeless"));
                    // A plain QDialog has none of these properties, so a valid one was set by the
                    // opener. For the claim none may be found, and the joined text must be empty.
                    for (const char* p : {"CodRep", "CodCliFil", "FCli", "DatPedIni", "DatPedFin"})
                        if (d->property(p).isValid())
                            seen << QStringLiteral("%1=%2").arg(QString::fromLatin1(p), d->property(p).toString());
                    d->accept();
                },
                Qt::QueuedConnection);
            return d;
        });
        auto w = kindsfx::openOnHeader(k, QStringLiteral("77"));
        MessageRecorder rec;
        // A simulated mouse press needs a button that is really shown, so the page is brought up
        // first and the button's visibility and state are checked before pressing.
        kindsfx::showPage(*w, 2);
        auto* send = ctl<QPushButton>(*w, "SpeedButton51");
        QVERIFY(send->isVisible());
        QVERIFY(send->isEnabled());
        QCOMPARE(send->text(), QStringLiteral("Enviar para a fábrica"));
        press(send);
        // A window opened modelessly may run its queued call only after press() has returned, so
        // the test waits for it rather than checking once.
        QTRY_COMPARE(opened.size(), 1);
        // The factory refers to this call's lists, so it is taken out of the registry before they
        // go.
        windowRegistry().unregisterFactory(window);
        if (!mode.isEmpty())
            QCOMPARE(opened.first(), mode);
        QCOMPARE(seen.join(u' '), presets);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included here, after
// the class, for the slots to be found.
KQ_REGISTER_TEST(TestFinishPageKinds, "test_finish_page_kinds");
#include "test_finish_page_kinds.moc"
