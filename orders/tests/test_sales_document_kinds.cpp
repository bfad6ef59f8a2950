// Every kind of sales document answers for itself: each runs through the code that works
// otherwise for some kinds and gets its own answer, never the order's by default.
#include "data/db_error.h"
#include "orders/lookups/order_outputs.h"
#include "orders/lookups/price_comparison.h"
#include "orders/tests/fake_document_outputs.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_layout_names.h"
#include "orders/service/order_sheet_export.h"
#include "orders/store/order_copier.h"
#include "orders/store/order_xml_copy.h"
#include "data/parameters.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/windows/order_entry_037_items_panels.h"
#include "orders/windows/order_items_window_040.h"
#include "platform/core/app_paths.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <algorithm>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
const SalesDocumentKind& kindNamed(const QString& name)
{
    for (const SalesDocumentKind* k : SalesDocumentKind::all())
        if (k->noun.compare(name, Qt::CaseInsensitive) == 0)
            return *k;
    qFatal("no kind %s", qPrintable(name));
}

// Which sheet a kind writes in a form, by its columns.
QString sheetOf(const SalesDocumentKind& k, SheetForm form)
{
    using namespace OrderSheets;
    const SheetLayout* l = layoutFor(k, form);
    if (!l)
        return QStringLiteral("-");
    if (l == &fullLayout())
        return QStringLiteral("full");
    if (l == &shortLayout())
        return QStringLiteral("short");
    return l == &quoteLayout() ? QStringLiteral("quote") : QStringLiteral("?");
}
}

class SalesDocumentKindsTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("comparison");  // the caption before the number, and PorOrc
        QTest::addColumn<int>("porOrc");
        QTest::addColumn<QString>("title");       // the comparison report's title
        QTest::addColumn<QString>("itemsButton"); // the items page's rules
        QTest::addColumn<bool>("asksChange");
        QTest::addColumn<QString>("sheets");      // full and short workbook
        QTest::addColumn<QString>("layout16");    // the entry window's layout chooser
        const QString orderList = QStringLiteral("Com grade taman. 13 COL. com imag. (completo - horizontal");
        const QString registryList = orderList + u')';
        QTest::newRow("order") << "PEDIDO" << "Pedido ATUAL: " << 0 << "Pedido atual: 3    Pedido a comparar: 8"
                               << "ITENS PED." << false << "full short" << orderList;
        QTest::newRow("quote") << "ORÇAMENTO" << "ORÇAMENTO ATUAL: " << 9 << "Orçmento atual: 3    Pedido a comparar: 8"
                               << "ITENS DO ORÇAM." << true << "quote -" << registryList;
        QTest::newRow("warranty") << "GARANTIA" << "" << 0 << "3    Pedido a comparar: 8" << "ITENS DA GARANTIA" << true
                                  << "- -" << orderList;
        QTest::newRow("bonus") << "BONIFICAÇÃO" << "" << 0 << "3    Pedido a comparar: 8" << "ITENS DA BONIFICAÇÃO"
                               << true << "- -" << orderList;
    }

    // What differs between the kinds comes from the kind itself: its comparison, its items
    // page, its workbooks and its layout names.
    void answers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, comparison);
        QFETCH(int, porOrc);
        QFETCH(QString, title);
        QFETCH(QString, itemsButton);
        QFETCH(bool, asksChange);
        QFETCH(QString, sheets);
        QFETCH(QString, layout16);
        const SalesDocumentKind& k = kindNamed(kind);
        QCOMPARE(k.footer.comparisonCaption, comparison);
        QCOMPARE(k.footer.comparisonNumber, porOrc);
        QCOMPARE(PriceComparison::title(3, k, 8), title);
        if (!comparison.isEmpty())
            QCOMPARE(&SalesDocumentKind::byComparisonNumber(porOrc), &k);
        QCOMPARE(QString::fromUtf8(k.itemRules().itemsButton), itemsButton);
        QCOMPARE(k.itemRules().duplicateAsksChange, asksChange);
        QCOMPARE(sheetOf(k, SheetForm::Full) + u' ' + sheetOf(k, SheetForm::Short), sheets);
        QCOMPARE(documentLayoutNames(k).size(), 21);
        QCOMPARE(documentLayoutNames(k).at(16), layout16);
    }

    void footers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("windowRow");  // the captions under every page
        QTest::addColumn<QString>("headerRow");  // the header page's
        QTest::addColumn<QString>("windowRuns"); // the controls whose commands the window runs over its pages
        QTest::addColumn<bool>("served");        // the bar's own commands can run today
        QTest::newRow("order")
            << "PEDIDO"
            << "Capa rápida - F2|Ult. pedidos - F3|Visualiza ped.|Copia pdf|Env. por email|Para Excel|Cons.Pedidos|"
               "Acessa cliente|Transport.|Comparativo"
            << "AJUSTAR|TROCAR CLIENTE|ACESSA CAD.CLIENTE|COPIA DO PEDIDO|ELIMINAR O PEDIDO|CANCELAR PEDIDO|CICLO DO PEDIDO"
            << ""
            << true;
        QTest::newRow("quote") << "ORÇAMENTO"
                               << "Capa rápida - F2|Últimos orçam. - F3|Visualiza Orc.|Para Excel|Copia pdf|Enviar por email|"
                                  "Comparativo"
                               << "AJUSTAR|TROCAR CLIENTE|COPIAR O ORÇAMENTO|ELIMINA ORÇAM.|CANCELAR ORÇAMENTO|"
                                  "TRANSFORMA EM PEDIDO"
                               << "" << true;
        QTest::newRow("warranty") << "GARANTIA" << "Capa rápida|Ver garantia|Enviar por email|Últimas garantias"
                                  << "AJUSTAR|TROCAR CLIENTE|ELIMINAR GARANTIA|SITUAÇÃO DA GARANTIA" << "SpeedButton52"
                                  << true;
        QTest::newRow("bonus") << "BONIFICAÇÃO"
                               << "Capa rápida - F2|Visualiza Bon.|Enviar por email para o cliente|Enviar por email para a representada|"
                                  "Últimas bonif. - F3"
                               << "AJUSTAR|ELIMINA BONIF.|TROCAR CLIENTE|COPIAR A BONIFIC." << "" << true;
    }

    // Each kind's footer is its own table: the bar makes its rows from it, hands the commands
    // the window runs back to the window, and keeps the commands of a footer not built yet
    // disabled.
    void footers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, windowRow);
        QFETCH(QString, headerRow);
        QFETCH(QString, windowRuns);
        QFETCH(bool, served);
        const SalesDocumentKind& k = kindNamed(kind);
        QWidget window;
        DocumentFooterContext ctx;
        ctx.kind = &k;
        DocumentFooterBar bar(ctx, &window);
        const auto captions = [](QWidget* row) {
            QStringList out;
            if (row)
                for (const QPushButton* b : row->findChildren<QPushButton*>())
                    out << b->text();
            return out.join(u'|');
        };
        QCOMPARE(captions(bar.windowRow()), windowRow);
        QCOMPARE(captions(bar.headerPageRow()), headerRow);
        QCOMPARE(bar.Enviar != nullptr, k.footer.companyMailSwitch);

        QSignalSpy handed(&bar, &DocumentFooterBar::windowCommand);
        QStringList windows;
        for (const SalesDocumentKind::FooterCommand& c : k.footer.commands) {
            QPushButton* b = bar.button(c.command);
            QVERIFY(b);
            QCOMPARE(b->objectName(), QString::fromLatin1(c.control));
            QCOMPARE(b->focusPolicy() != Qt::NoFocus, k.footer.buttonsTakeFocus);
            if (c.runner == SalesDocumentKind::Runner::Window)
                windows << QString::fromLatin1(c.control);
            else if (!served)
                QVERIFY2(!b->isEnabled(), c.control);
        }
        QCOMPARE(windows.join(u' '), windowRuns);
        // a command the window runs goes back to it, whatever the bar would do
        const auto& all = k.footer.commands;
        const auto first = std::find_if(all.begin(), all.end(), [](const SalesDocumentKind::FooterCommand& c) {
            return c.runner == SalesDocumentKind::Runner::Window;
        });
        MessageRecorder rec;
        if (first != all.end()) {
            bar.run(first->command);
            QCOMPARE(handed.size(), 1);
            QCOMPARE(handed.at(0).at(0).value<SalesDocumentKind::Command>(), first->command);
        }
    }

    void itemsWindowFooters_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("footer"); // the buttons offered, left to right
        const QString orderFoot = QStringLiteral("Desc.mult.para todos|Desc.mult.para os sem desc.|Altera preço por referência|"
                                                 "Deleta item|Deleta todos desc.mult.|Deleta todos os itens|+ Opções");
        QTest::newRow("order") << "PEDIDO" << orderFoot + QStringLiteral("|Del.itens selecionados (1)");
        QTest::newRow("quote") << "ORÇAMENTO" << orderFoot;
        QTest::newRow("warranty") << "GARANTIA"
                                  << "Desc.mult.para todos|Desc.mult.para os sem desc.|Deleta item|Deleta todos os itens|"
                                     "Elim.todos desc.mult.";
        QTest::newRow("bonus") << "BONIFICAÇÃO"
                               << "Desc.mult.para todos|Elim.todos desc.mult.|Deleta item|Deleta todos os itens|"
                                  "Desc.mult.para os sem desc.";
    }

    // The items window's footer is the kind's: its buttons, their order and their words; a
    // button the kind does not list (the rates panel, the repricing) is not offered.
    void itemsWindowFooters()
    {
        QFETCH(QString, kind);
        QFETCH(QString, footer);
        TestDb db;
        TRepForDet040 w(kindNamed(kind));
        auto* grid = qobject_cast<QGridLayout*>(w.TelaRodape->layout());
        QVERIFY(grid);
        QMap<int, QString> shown;
        for (QPushButton* b : w.TelaRodape->findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(w.TelaRodape))
                continue;
            int row = 0, column = 0, rows = 0, columns = 0;
            const int at = grid->indexOf(b);
            QVERIFY2(at >= 0, qPrintable(b->objectName()));
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            shown.insert(row * 100 + column, b->text());
        }
        QCOMPARE(QStringList(shown.values()).join(u'|'), footer);
    }

    void adjustPanels_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("boxes"); // offered
        QTest::addColumn<QString>("off");   // what an unticked box stores at 5, 14, 19, 30, 45 and 66
        QTest::newRow("order") << "PEDIDO" << "Verificar Limpar PreAnt CalDes St MosTotPed PorLeitor" << "000000";
        QTest::newRow("quote") << "ORÇAMENTO" << "Verificar Limpar PreAnt CalDes St PorLeitor" << "NNNNN0";
        QTest::newRow("warranty") << "GARANTIA" << "Verificar Limpar PreAnt CalDes St" << "NNNNN0";
        QTest::newRow("bonus") << "BONIFICAÇÃO" << "Verificar Limpar PreAnt CalDes St" << "NNNNN0";
    }

    // The items page's adjust panel offers the kind's boxes and stores them in the kind's
    // characters; the running-total switch is the order's alone.
    void adjustPanels()
    {
        QFETCH(QString, kind);
        QFETCH(QString, boxes);
        QFETCH(QString, off);
        QWidget page;
        ItemAdjustPanel panel(&page);
        panel.setRules(kindNamed(kind).itemRules());
        QStringList offered;
        for (QCheckBox* b : panel.findChildren<QCheckBox*>())
            if (b->isVisibleTo(&panel))
                offered << b->objectName();
        QCOMPARE(offered.join(u' '), boxes);
        ParString par;
        panel.writeInto(par);
        QString stored;
        for (int position : {5, 14, 19, 30, 45, 66})
            stored += par.at(position);
        QCOMPARE(stored, off);
    }

    void lookupNotFound_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("order") << "PEDIDO" << "PEDIDO 9 NÃO ENCONTRADO";
        QTest::newRow("quote") << "ORÇAMENTO" << "ORÇAMENTO 9 NÃO ENCONTRADO";
        QTest::newRow("warranty") << "GARANTIA" << "GARANTIA 9 NÃO ENCONTRADA";
        QTest::newRow("bonus") << "BONIFICAÇÃO" << "BONIFICAÇÃO 9 NÃO ENCONTRADA";
    }

    // A look-up asked to show a document that is no longer stored names it by its own kind,
    // and prints nothing.
    void lookupNotFound()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        TestDb db;
        FakeDocumentOutputs outputs;
        int printed = 0;
        outputs.onPrint = [&](int, const OutputRequest&) {
            ++printed;
            return OutputOutcome{true, {}, {}};
        };
        MessageRecorder rec;
        const OutputOutcome o = OrderLookups::showOrder(db.dm(), &outputs, kindNamed(kind), 9);
        QVERIFY(!o.done);
        QCOMPARE(o.reason, said);
        QCOMPARE(rec.texts(), QStringList{said});
        QCOMPARE(printed, 0);
    }

    // Each command's refusal for the document shown, in the kind's order of checks and with its
    // texts. Where it is refused, the footer says it (or nothing, for a refusal without a
    // word), touches nothing and leaves the focus where the kind says ("focus": 1 the number
    // field takes it, 0 not; -1 the command may run, so only its rule is checked).
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("cond");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("said"); // "": refused without a word, or allowed
        QTest::addColumn<int>("focus");
        using C = DocumentCommand;
        const QString noOrder = QStringLiteral("NÃO HÁ PEDIDO PARA VISUALIZAR!!!!");
        const QString notCalculated = QStringLiteral("PEDIDO NÃO FOI CALCULADO");
        const QString notReady = QStringLiteral("PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO");
        const QString noDelete = QStringLiteral("NÃO HÁ PEDIDO PARA ELIMINAR!!!!");
        struct Shown {
            const char* name;
            int cond;
            bool pending;
            const char* number;
            const char* company;
        };
        // nothing stored open; open, not calculated; not open and not calculated
        const Shown closed{"closed", 0, false, "", ""}, pendingOpen{"pending", 1, true, "12", "2"},
            both{"both", 0, true, "", ""};
        const auto row = [](const char* kind, C c, const char* cs, const Shown& sh, const QString& said, int focus) {
            QTest::newRow(qPrintable(QStringLiteral("%1: %2, %3").arg(QString::fromUtf8(kind), QLatin1String(cs), QLatin1String(sh.name))))
                << QString::fromUtf8(kind) << int(c) << sh.cond << sh.pending << QString::fromLatin1(sh.number)
                << QString::fromLatin1(sh.company) << said << focus;
        };
        row("PEDIDO", C::Preview, "preview", closed, noOrder, 0);
        row("PEDIDO", C::Preview, "preview", pendingOpen, notCalculated, 0);
        row("PEDIDO", C::Preview, "preview", both, noOrder, 0);
        row("PEDIDO", C::PdfCopy, "pdf copy", pendingOpen, notCalculated, 0);
        row("PEDIDO", C::Mail, "mail", closed, notReady, 0);
        row("PEDIDO", C::Mail, "mail", both, notCalculated, 0);
        row("PEDIDO", C::ToExcel, "workbook", closed, QString(), 0);
        row("PEDIDO", C::Copy, "copy", closed, noOrder, 0);
        row("PEDIDO", C::Copy, "copy", pendingOpen, notCalculated, 0);
        row("PEDIDO", C::Delete, "delete", closed, noDelete, 0);
        row("ORÇAMENTO", C::Preview, "preview", both, noOrder, 0);
        row("ORÇAMENTO", C::PdfCopy, "pdf copy", pendingOpen, QStringLiteral("ORÇAMENTO NÃO FOI CALCULADO"), 0);
        row("ORÇAMENTO", C::Mail, "mail", both, notCalculated, 0);
        row("ORÇAMENTO", C::Copy, "copy", closed, QStringLiteral("NÃO HÁ ORÇAMENTO PARA VISUALIZAR!!!!"), 1);
        row("ORÇAMENTO", C::Copy, "copy", pendingOpen, QStringLiteral("ORÇAMENTO NÃO FOI CALCULADO"), 1);
        row("ORÇAMENTO", C::Delete, "delete", closed, noDelete, 1);
        // the quote's states as its window has them: company 1, the number typed
        const Shown nothingStored{"nothing stored", 0, false, "10", "1"}, stored{"calculation pending", 1, true, "10", "1"},
            noNumberPending{"no number and pending", 1, true, "", "1"}, pendingBeforeOpen{"pending before open", 0, true, "10", "1"},
            blankNumber{"nothing stored, blank number", 1, false, " ", "1"}, badNumber{"no number", 1, false, "1O", "1"},
            noNumber{"no number, not open", 0, true, "", "1"};
        row("ORÇAMENTO", C::Preview, "preview", nothingStored, noOrder, 0);
        row("ORÇAMENTO", C::Preview, "preview", stored, notCalculated, 0);
        row("ORÇAMENTO", C::Preview, "preview", noNumberPending, noOrder, 0);
        row("ORÇAMENTO", C::PdfCopy, "pdf copy", stored, QStringLiteral("ORÇAMENTO NÃO FOI CALCULADO"), 0);
        row("ORÇAMENTO", C::Mail, "mail", pendingBeforeOpen, notCalculated, 0);
        row("ORÇAMENTO", C::Mail, "mail", nothingStored, notReady, 0);
        row("ORÇAMENTO", C::Copy, "copy", nothingStored, QStringLiteral("NÃO HÁ ORÇAMENTO PARA VISUALIZAR!!!!"), 1);
        row("ORÇAMENTO", C::Copy, "copy", stored, QStringLiteral("ORÇAMENTO NÃO FOI CALCULADO"), 1);
        row("ORÇAMENTO", C::Delete, "delete", blankNumber, noDelete, 1);
        row("ORÇAMENTO", C::Delete, "delete", stored, QString(), -1);
        row("ORÇAMENTO", C::Cancel, "cancel", nothingStored, noOrder, 0);
        row("ORÇAMENTO", C::Adjust, "adjust", nothingStored, noOrder, 0);
        row("ORÇAMENTO", C::Convert, "convert", nothingStored, QStringLiteral("NÃO HÁ ORÇAMENTO PARA TRANSFORMAR EM PEDIDO!!!!"), 0);
        row("ORÇAMENTO", C::Convert, "convert", stored, QStringLiteral("ORÇAMENTOO NÃO FOI CALCULADO"), 0);
        row("ORÇAMENTO", C::Compare, "compare", badNumber, QStringLiteral("'1O' não é um número inteiro válido"), 0);
        row("ORÇAMENTO", C::Compare, "compare", pendingBeforeOpen, QString(), -1);
        row("ORÇAMENTO", C::ChangeCustomer, "change of customer", noNumber, QString(), -1);
        row("ORÇAMENTO", C::ToExcel, "workbook", noNumber, QString(), -1);
        const QString bonusNotReady = QStringLiteral("BONIFICAÇÃO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO");
        const QString bonusNotCalculated = QStringLiteral("BONIFICAÇÃO NÃO FOI CALCULADO");
        row("BONIFICAÇÃO", C::Preview, "preview", closed, noOrder, 0);
        row("BONIFICAÇÃO", C::Preview, "preview", pendingOpen, notCalculated, 0);
        row("BONIFICAÇÃO", C::Mail, "mail", closed, bonusNotReady, 0);
        row("BONIFICAÇÃO", C::CompanyMail, "company mail", closed, bonusNotReady, 0);
        row("BONIFICAÇÃO", C::CompanyMail, "company mail", both, bonusNotCalculated, 0);
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, command);
        QFETCH(int, cond);
        QFETCH(bool, pending);
        QFETCH(QString, number);
        QFETCH(QString, company);
        QFETCH(QString, said);
        QFETCH(int, focus);
        const OrderShown state{cond, pending, number, company, 5, 0};
        QCOMPARE(DocumentFooter::refusal(kindNamed(kind), DocumentCommand(command), state), said);
        if (focus < 0)
            return;
        TestDb db;
        QWidget window;
        DocumentFooterContext ctx;
        ctx.dm = &db.dm();
        ctx.kind = &kindNamed(kind);
        ctx.shown = [&] { return state; };
        DocumentFooterBar bar(ctx, &window);
        int asked = 0;
        bar.actions().askCopyCount = [&] { return ++asked; };
        bar.actions().chooseCopyCustomer = [&](int) { ++asked; return std::nullopt; };
        QSignalSpy focused(&bar, &DocumentFooterBar::focusNumber);
        QSignalSpy copied(&bar, &DocumentFooterBar::copied);
        QSignalSpy deleted(&bar, &DocumentFooterBar::deleted);
        MessageRecorder rec;
        rec.fallback = Messages::Answer::Yes;
        bar.run(DocumentCommand(command));
        QCOMPARE(rec.texts(), said.isEmpty() ? QStringList() : QStringList{said});
        QCOMPARE(asked, 0);
        QCOMPARE(copied.size() + deleted.size(), 0);
        QCOMPARE(!focused.isEmpty(), focus == 1);
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("converted"); // a message built from its noun
        QTest::addColumn<QString>("copyFolder"); // below the XML copy folder; "-": no copy
        QTest::addColumn<QString>("lookupWindow");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("served");       // its windows work over it today
        QTest::addColumn<bool>("entryServed");  // its entry window (header, finish page, footer) does
        QTest::newRow("order") << "PEDIDO" << "O PEDIDO 4 JÁ FOI TRANSFORMADO NO PEDIDO 9 - NADA FOI GRAVADO" << ""
                               << "TRepForDet003" << "Pedido não existe" << true << true;
        QTest::newRow("quote") << "ORÇAMENTO" << "O ORÇAMENTO 4 JÁ FOI TRANSFORMADO NO PEDIDO 9 - NADA FOI GRAVADO"
                               << "Orcamentos" << "" << "Orçamento não existe" << true << true;
        QTest::newRow("warranty") << "GARANTIA" << "A GARANTIA 4 JÁ FOI TRANSFORMADO NO PEDIDO 9 - NADA FOI GRAVADO"
                                  << "Garantias" << "TRepForDet069" << "Garantia não existe" << true << true;
        QTest::newRow("bonus") << "BONIFICAÇÃO" << "A BONIFICAÇÃO 4 JÁ FOI TRANSFORMADO NO PEDIDO 9 - NADA FOI GRAVADO"
                               << "-" << "TRepForDet087" << "Pedido não existe" << true << true;
    }

    // Its words, its look-up, its backup folder, and whether its windows are built yet: a kind
    // whose windows come later keeps their commands disabled.
    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, converted);
        QFETCH(QString, copyFolder);
        QFETCH(QString, lookupWindow);
        QFETCH(QString, missing);
        QFETCH(bool, served);
        QFETCH(bool, entryServed);
        const SalesDocumentKind& k = kindNamed(kind);
        QCOMPARE(OrderCopier::convertedMessage(k, 4, 9), converted);
        QCOMPARE(k.entry.lookupWindow, lookupWindow);
        QCOMPARE(k.entry.missing, missing);
        using B = SalesDocumentKind::Block;
        for (B b : {B::ItemRules, B::ItemsWindow, B::Import, B::Calculation, B::Outputs, B::Print})
            QCOMPARE(k.serves(b), served);
        for (B b : {B::Entry, B::Finish, B::Footer})
            QCOMPARE(k.serves(b), entryServed);
        QCOMPARE(k.entry.ready.items, served);
        QCOMPARE(k.entry.ready.footer, entryServed);

        // its XML copy lands in its own folder, or the kind says it has none
        TestDb db;
        db.exec(k.headerDatabase, QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, VALORPEDIDO) values (4, 5, 10)")
                                       .arg(k.headerTable));
        const QString copyDir = QFileInfo(AppPaths::xmlBackupDir()).absoluteFilePath();
        if (copyFolder == u"-") {
            QVERIFY_THROWS_EXCEPTION(OrderXmlCopyError, SaveOrderXmlCopy(db.dm(), k, 4, QString()));
            QVERIFY(QDir(copyDir).entryList(QDir::Files).isEmpty());
            return;
        }
        const OrderXmlCopyFiles files = SaveOrderXmlCopy(db.dm(), k, 4, QString());
        QCOMPARE(QFileInfo(files.header).absolutePath(), copyFolder.isEmpty() ? copyDir : copyDir + u'/' + copyFolder);
    }
};

KQ_REGISTER_TEST(SalesDocumentKindsTest, "test_sales_document_kinds");
#include "test_sales_document_kinds.moc"
