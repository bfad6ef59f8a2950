/*
 * Runs the fields in which an invoice is posted against an order. A field passes through `entered`
 * when it gains the focus, which proposes its value, through `key` for each keystroke, which
 * filters what can be typed, and through `left` when it loses the focus, which checks or formats
 * the text and may send the focus back. The proposals and checks come from the shared
 * `InvoicePostingFields`, which also holds the invoice read from a file; the panel moves texts
 * between it and the edits. `fillRequest` then collects the texts for the posting.
 */
#include "finance/invoice_posting_045_posting.h"

#include "data/dm_tab.h"
#include "data/session.h"
#include "finance/invoice_posting_045_parts.h"
#include "finance/invoice_posting_fields.h"
#include "finance/posting_numbers.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Registry key of the carrier lookup, opened both by `chooseCarrier` and by leaving a blank
// `CodTra`.
const QString kCarrierLookup = QStringLiteral("TRepForDet010");

} // namespace

// `dm`, `fields` and `key2` are kept by reference, so they must outlive the panel; setting `key2_`
// to 0 in `entered` changes the caller's own variable.
PostingPanel045::PostingPanel045(QWidget* parent, TDMTab& dm, InvoicePostingFields& fields, int& key2)
    : dm_(dm), fields_(fields), key2_(key2)
{
    TelaBai = new QFrame(parent);
    TelaBai->setObjectName(QStringLiteral("TelaBai"));
    auto* outer = new QVBoxLayout(TelaBai);
    auto* info = new QGridLayout;
    NomVen = posting045::namedLabel(TelaBai, "NomVen");
    NomCli = posting045::namedLabel(TelaBai, "NomCli");
    NomRep = posting045::namedLabel(TelaBai, "NomRep");
    ColBai = posting045::namedLabel(TelaBai, "ColBai");
    info->addWidget(NomVen, 0, 0);
    info->addWidget(NomCli, 0, 1);
    info->addWidget(NomRep, 1, 0);
    info->addWidget(ColBai, 1, 1);
    outer->addLayout(info);
    auto* form = new QGridLayout;
    int r = 0;
    // two columns of six fields, so the panel fits a small office screen
    const auto addField = [&](const QString& caption, QWidget* field, QWidget* extra = nullptr, QWidget* extra2 = nullptr) {
        // Each field takes up to four grid columns: caption, edit and two extras. Counting from 0,
        // field 5 goes to row 5, column 0, and field 6 (`ValCom`) to row 0, column 4. The grid has
        // room for twelve; a thirteenth would wrap to row 0, column 4 again and land on `ValCom`.
        const int row = r % 6, col = r < 6 ? 0 : 4;
        form->addWidget(new QLabel(caption, TelaBai), row, col);
        form->addWidget(field, row, col + 1);
        if (extra)
            form->addWidget(extra, row, col + 2);
        if (extra2)
            form->addWidget(extra2, row, col + 3);
        ++r;
    };
    ValEnt = FormWidgets::numberEdit(TelaBai, "ValEnt", 0, true);
    ValEnt->setAlignment(Qt::AlignRight);
    SpeedButton5 = FormWidgets::button(TelaBai, "SpeedButton5", QStringLiteral("F2"), false);
    addField(QStringLiteral("Valor Entregue"), ValEnt, SpeedButton5);
    ComPed = FormWidgets::numberEdit(TelaBai, "ComPed", 0, true);
    addField(QStringLiteral("Comissão do pedido"), ComPed);
    ComVen = FormWidgets::numberEdit(TelaBai, "ComVen", 0, true);
    addField(QStringLiteral("Comissão do vendedor"), ComVen);
    QuantidadeFaturada = FormWidgets::numberEdit(TelaBai, "QuantidadeFaturada", 0, true);
    QtdPcs = FormWidgets::edit(TelaBai, "QtdPcs");
    QtdPcs->setReadOnly(true);
    // Only code writes this quantity, so Tab and the mouse pass it by.
    QtdPcs->setFocusPolicy(Qt::NoFocus);
    addField(QStringLiteral("Quantidade faturada"), QuantidadeFaturada, new QLabel(QStringLiteral("Qtd.no ped."), TelaBai), QtdPcs);
    CodTra = FormWidgets::numberEdit(TelaBai, "CodTra");
    SpeedButton25 = FormWidgets::button(TelaBai, "SpeedButton25", QStringLiteral("F2"), false);
    LTra = posting045::namedLabel(TelaBai, "LTra");
    addField(QStringLiteral("Transportadora "), CodTra, SpeedButton25, LTra);
    ConPag = RegistryFields::caseEdit(TelaBai, QStringLiteral("ConPag"), 50);
    addField(QStringLiteral("Condições de pagamentos"), ConPag);
    ValCom = FormWidgets::numberEdit(TelaBai, "ValCom", 0, true);
    ValCom->setAlignment(Qt::AlignRight);
    addField(QStringLiteral("Valor da comissão"), ValCom);
    NotFis = FormWidgets::edit(TelaBai, "NotFis", 50);
    addField(QStringLiteral("Nota Fiscal (ou ENTER)"), NotFis);
    DatFat = FormWidgets::edit(TelaBai, "DatFat");
    // With this mask a blank field reads as "//" and not as an empty text, which `entered` allows
    // for when it looks for a blank date.
    DatFat->setInputMask(QStringLiteral("99/99/9999"));
    addField(QStringLiteral("Data Faturamento"), DatFat);
    DataPagCom = FormWidgets::edit(TelaBai, "DataPagCom");
    DataPagCom->setInputMask(QStringLiteral("99/99/9999"));
    addField(QStringLiteral("Dt. do pagamento da comisão"), DataPagCom);
    BuscaComPar = FormWidgets::button(TelaBai, "BuscaComPar", QStringLiteral("Efetiva"));
    OrdCom = FormWidgets::numberEdit(TelaBai, "OrdCom", 15, true);
    addField(QString(), BuscaComPar, new QLabel(QStringLiteral("Ord..Comp."), TelaBai), OrdCom);
    outer->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = FormWidgets::button(TelaBai, "BitBtn1", QStringLiteral("Cancela"));
    BitBtn4 = FormWidgets::button(TelaBai, "BitBtn4", QStringLiteral("Calculadora"));
    TitGra = posting045::namedLabel(TelaBai, "TitGra");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn4);
    buttons->addWidget(TitGra, 1);
    outer->addLayout(buttons);
    Mostra = new QPlainTextEdit(TelaBai);
    Mostra->setObjectName(QStringLiteral("Mostra"));
    Mostra->hide();
    outer->addStretch(1);
}

// True from the reading of an invoice file until that invoice is posted; meanwhile `entered`
// proposes the number and date of the file.
bool PostingPanel045::xmlMode() const { return fields_.xml && !fields_.xml->posted; }

void PostingPanel045::showOrderNames(const OrderPostingList::Found& f)
{
    // what could not be read says so, never what an earlier order showed
    NomVen->setText(f.sellerRead ? QString::number(f.order.codigoVendedor) + QStringLiteral(" - ") + f.sellerName
                                 : QStringLiteral("Sem Vendedor"));
    NomVen->setStyleSheet(f.sellerRead ? QStringLiteral("color: navy") : QStringLiteral("color: red"));
    NomCli->setText(f.customerRead ? f.customerName : QStringLiteral("Sem Cliente"));
    NomRep->setText(f.company.found ? f.company.nome : QStringLiteral("Sem Representada"));
    ColBai->setText(f.found ? f.order.colecao : QStringLiteral("Erro coleção"));
}

void PostingPanel045::fillRequest(InvoicePosting::Request& r) const
{
    // The texts go as they stand, without conversion, so a figure that `left` kept unread reaches
    // the request as typed. `OrdCom` is not among them: its text goes to `fields_` when the field
    // is left.
    r.notFis = NotFis->text();
    r.datFat = DatFat->text();
    r.dataPagCom = DataPagCom->text();
    r.valEnt = ValEnt->text();
    r.quantidade = QuantidadeFaturada->text();
    r.comPed = ComPed->text();
    r.comVen = ComVen->text();
    r.valCom = ValCom->text();
    r.conPag = ConPag->text();
    r.codTra = CodTra->text();
}

void PostingPanel045::chooseCarrier()
{
    if (windowRegistry().isAvailable(kCarrierLookup))
        windowRegistry().showModal(kCarrierLookup);
    // The choice comes back through the current row of the shared `QTra` query, not from the
    // window call. The query is read even when the lookup is not available.
    SharedQuery& q = dm_.Q(QStringLiteral("QTra"));
    if (!q.hasRow()) {
        LTra->clear();
        ShowMessageForm(QStringLiteral("TRANSPORDADORA INVÁLIDA"));
    } else {
        CodTra->setText(q.text(QStringLiteral("CODIGO")));
        LTra->setText(q.text(QStringLiteral("DESCRICAO")));
    }
    CodTra->setFocus();
}

bool PostingPanel045::runs(const QWidget* f) const
{
    // The fields that `entered` and `left` handle; a new one has to be added here as well as
    // there. `QtdPcs` and the buttons are left out.
    for (const QWidget* w : {static_cast<QWidget*>(ValEnt), static_cast<QWidget*>(ComPed), static_cast<QWidget*>(ComVen),
                             static_cast<QWidget*>(QuantidadeFaturada), static_cast<QWidget*>(CodTra),
                             static_cast<QWidget*>(ConPag), static_cast<QWidget*>(ValCom), static_cast<QWidget*>(NotFis),
                             static_cast<QWidget*>(DatFat), static_cast<QWidget*>(DataPagCom), static_cast<QWidget*>(OrdCom)})
        if (f == w)
            return true;
    return false;
}

void PostingPanel045::restrictCommission(QWidget* entered)
{
    if (session().NegaAcesso != 2)
        return;
    if (entered == ValCom) {
        ValCom->hide();
        // This runs while the field is still receiving the focus, so the move waits for the event
        // loop. Passing `NotFis` as context drops the call if that edit is destroyed first.
        QTimer::singleShot(0, NotFis, [this] { NotFis->setFocus(); });
    } else {
        ComVen->hide();
        QTimer::singleShot(0, ConPag, [this] { ConPag->setFocus(); });
    }
}

void PostingPanel045::entered(QWidget* f, int order)
{
    if (f == ValEnt) {
        // Loads the order into the whole panel, not just this field. When the order is refused the
        // method returns before touching anything, so the earlier texts and the state of "Efetiva"
        // stay.
        const auto e = fields_.enterDeliveredValue(order);
        if (!e.ok)
            return;
        BuscaComPar->setEnabled(true);
        showListRow(e.listIndex);
        ValEnt->setText(e.valEnt);
        ValEnt->selectAll();
        QtdPcs->setText(e.qtdPcs);
        CodTra->setText(e.codTra);
        LTra->setText(e.lTra);
        ConPag->setText(e.conPag);
        ComPed->setText(e.comPed);
        ComVen->setText(e.comVen);
        OrdCom->setText(e.ordCom);
        NomVen->setText(e.nomVen);
        NomCli->setText(e.nomCli);
        NomRep->setText(e.nomRep);
        restrictCommission(f);
    } else if (f == ComPed) {
        const auto c = fields_.enterCompanyPercent();
        ComPed->setText(c.comPed);
        ComVen->setText(c.comVen);
        QuantidadeFaturada->setText(c.quantity);
        QtdPcs->setText(c.qtdPcs);
        ComPed->selectAll();
        restrictCommission(f);
    } else if (f == ComVen) {
        ComVen->setText(fields_.enterSellerPercent());
        ComVen->selectAll();
        restrictCommission(f);
    } else if (f == QuantidadeFaturada) {
        const auto q = fields_.enterQuantity();
        QuantidadeFaturada->setText(q.quantity);
        QtdPcs->setText(q.qtdPcs);
        QuantidadeFaturada->selectAll();
    } else if (f == CodTra) {
        // No result leaves code and name as they are. A result that is not ok is still shown
        // before its message, so the user sees which code the message is about.
        if (const auto c = fields_.enterCarrier()) {
            CodTra->setText(c->code);
            LTra->setText(c->name);
            if (!c->ok)
                ShowMessageForm(c->message);
        }
    } else if (f == ConPag) {
        ConPag->setText(fields_.enterCondition());
        ConPag->selectAll();
    } else if (f == ValCom) {
        key2_ = 0;
        // Coming back to the commission value drops the invoice number, which has to be given
        // again in `NotFis`.
        NotFis->clear();
        // Worked out anew from the current `ValEnt` and `ComPed` texts at each entry, so a value
        // typed here earlier is replaced.
        ValCom->setText(fields_.enterCommissionValue(ValEnt->text(), ComPed->text()));
        ValCom->selectAll();
        restrictCommission(f);
    } else if (f == NotFis) {
        key2_ = 0;
        // The number held from an earlier visit is dropped too, so it cannot outlast a change made
        // in the field.
        fields_.nf.clear();
        if (xmlMode())
            NotFis->setText(fields_.xml->numNota);
    } else if (f == DatFat || f == DataPagCom) {
        key2_ = 0;
        auto* e = static_cast<QLineEdit*>(f);
        // `DatFat` takes the date of the file at each entry while in xml mode; `DataPagCom` does
        // not. Otherwise today is proposed only for a blank date: "//" without its slashes is
        // empty, while a partly typed "12//" leaves "12" and is kept for `left` to check.
        if (f == DatFat && xmlMode())
            e->setText(fields_.xml->datEmi);
        else if (!InvoicePostingFields::validDate(e->text()) && QString(e->text()).remove(u'/').trimmed().isEmpty())
            e->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    }
}

void PostingPanel045::left(QWidget* f, bool esc)
{
    // The focus is still moving when `left` runs, so setting it at once could be undone by the
    // move in progress; the timer sets it afterwards.
    const auto back = [](QWidget* w) { QTimer::singleShot(0, w, [w] { w->setFocus(); }); };
    // a figure that does not read is kept as typed and refused by its caption, never shown or
    // written as 0
    for (QLineEdit* figure : {ValEnt, ValCom, ComPed, ComVen, QuantidadeFaturada})
        if (f == figure && !figure->text().trimmed().isEmpty() && !PostingNumbers::readField(figure->text())) {
            if (!esc) { // Esc goes back over it, the text kept for the run to refuse
                ShowMessageForm(Money::unreadMessage(FormWidgets::captionOf(figure), figure->text()));
                back(figure);
            }
            // Returns on Esc as well, because the formatting below must not run on a text that
            // does not read as a number.
            return;
        }
    // Only blank or readable figures get this far. The four branches before the Esc test run
    // however the field is left, so Esc still formats or stores these values.
    if (f == ValEnt) {
        ValEnt->setText(PostingNumbers::formatted(PostingNumbers::fieldValue(ValEnt->text(), FormWidgets::captionOf(ValEnt)), PostingNumbers::kMoneyPattern));
    } else if (f == ValCom) {
        ValCom->setText(PostingNumbers::formatted(PostingNumbers::fieldValue(ValCom->text(), FormWidgets::captionOf(ValCom)), PostingNumbers::kMoneyPattern));
    } else if (f == ConPag) {
        fields_.leaveCondition(ConPag->text());
    } else if (f == OrdCom) {
        fields_.leavePurchaseOrder(OrdCom->text());
    } else if (esc) {
        // Esc skips the checks below. They can open a message or the lookup and pull the focus
        // back, which would hold the user in the field: Esc leaves a blank `CodTra` without
        // opening the lookup.
        return;
    } else if (f == ComPed) {
        ComPed->setText(fields_.leaveCompanyPercent(ComPed->text()));
    } else if (f == ComVen) {
        ComVen->setText(fields_.leaveSellerPercent(ComVen->text()));
    } else if (f == QuantidadeFaturada) {
        QuantidadeFaturada->setText(InvoicePostingFields::leaveQuantity(QuantidadeFaturada->text()));
    } else if (f == CodTra) {
        if (CodTra->text().trimmed().isEmpty()) {
            if (windowRegistry().isAvailable(kCarrierLookup))
                windowRegistry().showModal(kCarrierLookup);
            SharedQuery& q = dm_.Q(QStringLiteral("QTra"));
            if (q.hasRow())
                CodTra->setText(q.text(QStringLiteral("CODIGO")));
            // The focus returns whether or not a carrier was picked. A picked code goes through
            // `leaveCarrier` only when the field is left again; if the field is still blank,
            // leaving it opens the lookup once more.
            back(CodTra);
            return;
        }
        // A refused code stays as typed, since the return comes before the texts are set.
        const auto c = fields_.leaveCarrier(CodTra->text());
        if (!c.ok) {
            ShowMessageForm(c.message);
            back(CodTra);
            return;
        }
        CodTra->setText(c.code);
        if (!c.name.isEmpty())
            LTra->setText(c.name);
    } else if (f == NotFis) {
        const auto n = fields_.leaveInvoiceNumber(NotFis->text());
        // The text handed back is shown even when the number is refused, so the user corrects that
        // text.
        NotFis->setText(n.shown);
        if (!n.accepted) {
            ShowMessageForm(n.message);
            back(NotFis);
        }
    } else if (f == DatFat || f == DataPagCom) {
        if (!InvoicePostingFields::validDate(static_cast<QLineEdit*>(f)->text())) {
            ShowMessageForm(QStringLiteral("Data Inválida"));
            back(f);
        }
    }
}

// Returns true when the key was handled or refused here and must not reach the field, false to let
// it through. `allFields` tells whether Tab visits every field or jumps from `ComPed` to `ValCom`.
bool PostingPanel045::key(QWidget* f, QKeyEvent* k, bool allFields)
{
    // These keys come before the character filter, which would let them through as keys that type
    // nothing.
    if (f == ValEnt) {
        if (k->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        if (k->key() == Qt::Key_F2) {
            calculator();
            return true;
        }
        if (k->matches(QKeySequence::Paste)) {
            // Replaces the whole content instead of inserting at the cursor. The pasted text skips
            // the character filter; `left` refuses it if it does not read as a number.
            ValEnt->setText(QApplication::clipboard()->text());
            return true;
        }
    }
    // leaving the company percentage by Tab goes where Enter goes when not every field is visited
    if (f == ComPed && !allFields && k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier)) {
        ValCom->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (f == CodTra && k->key() == Qt::Key_F2) {
        // Goes through the button, so F2 and the mouse run the same handler.
        SpeedButton25->click();
        return true;
    }
    // `numberKey` says what is allowed and this method what is swallowed, hence the negation: "7"
    // and "," give false and are typed, "." and "-" give true and are dropped.
    if (f == ValEnt || f == ComPed || f == ComVen || f == QuantidadeFaturada || f == ValCom || f == OrdCom)
        return !posting045::numberKey(k, true);
    if (f == CodTra)
        return !posting045::numberKey(k, false);
    if (f == ConPag) {
        const std::optional<QChar> c = posting045::typedCharacter(k);
        if (!c)
            return false;
        // Takes digits, a few signs and the letters A, D, I, S, T and V in either case, enough for
        // "30/60 dias" or "A VISTA"; an "R" or a "+" is swallowed.
        return !(c->isDigit() || QStringLiteral(" %()/ADISTVd").contains(*c) || QStringLiteral("ADISTV").contains(c->toUpper()));
    }
    // `NotFis` and the two dates are not filtered here; the dates are held to digits by their
    // input mask.
    return false;
}
