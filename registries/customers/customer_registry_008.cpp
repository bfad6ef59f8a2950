/*
 * Runs the customer registry window: it builds the form, pages and panels, loads a customer by
 * code, reacts to fields being entered and left, and saves or deletes. edits_ ties column names to
 * fields, and clearing, loading and saving walk that map. eventFilter() turns keys and focus
 * changes into checks, look-ups, copies between addresses and tab changes. Cod is the customer
 * shown, 0 while a new one is typed; Key2 holds the last key, CadOk the consent to register an
 * unknown code, ErrCgc a refused check. Look-up windows return their choice through the shared
 * queries of DMTab.
 */
#include "registries/customers/customer_registry_008.h"

#include "data/best_effort.h"
#include "registries/customers/cnpj_lookup_001.h"
#include "registries/customers/customer_delete.h"
#include "registries/customers/customer_lists_store.h"
#include "registries/customers/customer_pages_008.h"
#include "registries/customers/customer_debts_panel.h"
#include "registries/customers/customer_notes_panel.h"
#include "registries/customers/customer_postal_panel_008.h"
#include "registries/customers/customer_segments_panel.h"
#include "registries/customers/customer_sub_records.h"
#include "registries/customers/document_mode.h"
#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/core/shared_routines.h"
#include "registries/registry_lists_store.h"
#include "ui/calendar_popup.h"
#include "ui/leave_check.h"
#include "ui/messages.h"
#include "ui/radio_group.h"
#include "ui/registry_fields.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>

namespace customer008 {

// In a Qt input mask the character after the semicolon is the one shown in empty places.
// inputMask() gives it back as part of the string, so a comparison with one of these constants
// needs the ";_" as well.
const QString kCnpjMask = CnpjInputMask() + QStringLiteral(";_");
const QString kCpfMask = QStringLiteral("999.999.999-99;_");
const QString kDateMask = QStringLiteral("99/99/9999;_");
const QString kCepMask = QStringLiteral("99999-999;_");

// The three document fields: the mask of the establishment's goes to all three.
const QStringList& documentColumns()
{
    // These are keys of edits_, and QMap compares them by case: "CGC" and "CGCCob" are upper case
    // where "CgcEnt" is not. A different spelling finds no field.
    static const QStringList c{QStringLiteral("CGC"), QStringLiteral("CGCCob"), QStringLiteral("CgcEnt")};
    return c;
}

// The column width of a masked field, its limit when it shows a stored text without a mask.
int maskedWidth(const QString& column)
{
    // 10 holds dd/MM/yyyy, 9 holds 99999-999 and 18 a punctuated CNPJ such as 00.000.000/0000-00.
    // The last is also the answer for any other column, so ask only for columns that clearedMask()
    // gives a mask.
    return column == QLatin1String("DataCadastro") ? 10 : column.startsWith(QLatin1String("Cep")) ? 9 : 18;
}

// The mask a field takes when the window is emptied (none for the unmasked fields).
QString clearedMask(const QString& column)
{
    if (documentColumns().contains(column))
        return kCnpjMask;
    if (column == QLatin1String("DataCadastro"))
        return kDateMask;
    if (column == QLatin1String("Cep") || column == QLatin1String("CepCob") || column == QLatin1String("CepEnt"))
        return kCepMask;
    // An empty mask is also how LoadRowIntoFields() recognises an unmasked column, for which it
    // passes no width limit.
    return {};
}

// Include mode: leaving a field of the establishment copies it to the billing and delivery
// addresses (the postal code is copied only by "Copia para todos").
const QList<QPair<QString, QStringList>>& includeCopies()
{
    // Keys and targets are column names in edits_. The copy runs each time the source field loses
    // the focus while Cod is 0, so a target edited by hand is overwritten when its source is left
    // again.
    static const QList<QPair<QString, QStringList>> copies = {
        {QStringLiteral("Rua"), {QStringLiteral("RuaCob"), QStringLiteral("RuaEnt")}},
        {QStringLiteral("Numero"), {QStringLiteral("NumeroCob")}},
        {QStringLiteral("Complemento"), {QStringLiteral("ComplementoCob"), QStringLiteral("ComplementoEnt")}},
        {QStringLiteral("Bairro"), {QStringLiteral("BairroCob"), QStringLiteral("BairroEnt")}},
        {QStringLiteral("Cidade"), {QStringLiteral("CidadeCob"), QStringLiteral("CidadeEnt")}},
        {QStringLiteral("Uf"), {QStringLiteral("UfCob"), QStringLiteral("UfEnt")}},
        {QStringLiteral("Telefone"), {QStringLiteral("TelefoneCob")}},
        {QStringLiteral("Ie"), {QStringLiteral("IeCob"), QStringLiteral("IeEnt")}},
    };
    return copies;
}

// The caption of the document field in each mode (F2's texts; a mode never chosen keeps the
// field's own CNPJ caption).
QString modeCaption(QChar mode)
{
    // Mode '1' is the CPF form, '2' the CNPJ form and '3' free text; applyMode() sets the masks to
    // match. Anything else, such as the '0' that ClearEntryFields() passes, gets the default
    // caption.
    switch (mode.unicode()) {
    case u'1':
        return QStringLiteral("CNPF F2 muda formato");
    case u'2':
        return QStringLiteral("CNPJ F2 muda formato");
    case u'3':
        return QStringLiteral("LIVRE F2 muda formato");
    default:
        return QStringLiteral("C.N.P.J. F2 muda form.");
    }
}

// The caption of a loaded document, by the form its field shows it in.
QString formCaption(const QString& mask)
{
    // No mask means the document is shown as free text. Otherwise the whole mask string is
    // compared, which works because LoadRowIntoFields() rewrites the document's mask to end in
    // ";_" like kCpfMask.
    if (mask.isEmpty())
        return modeCaption(u'3');
    return mask == kCpfMask ? QStringLiteral("C.N.P.F. F2 muda form.") : QStringLiteral("C.N.P.J. F2 muda form.");
}

// What a masked document keeps when its field loses the mask: a text typed whole keeps its
// form; one typed in part keeps only the characters typed, not the mask's separators and
// empty places (which would fill the field and take no more keys); nothing typed, nothing.
QString typedText(const QString& shown)
{
    // For example "12.345.   /    -  " still has empty places and gives "12345",
    // "12.345.678/0001-00" has none and comes back unchanged, and a mask with nothing typed gives
    // an empty string.
    QString typed = shown;
    typed.remove(u' ').remove(u'.').remove(u'/').remove(u'-');
    if (typed.isEmpty())
        return {};
    return shown.contains(u' ') ? typed : shown;
}

bool isEmptyDocument(const QString& text)
{
    // Zeros in either punctuated form count as no document, so DuplicateOf() doesn't report the
    // customers that share them. Bare zeros without punctuation don't match.
    return text == QStringLiteral("000.000.000-00") || text == QStringLiteral("00.000.000/0000-00");
}

// A masked date field with nothing typed.
bool isBlankDate(QString text)
{
    // The text is taken by value because it is stripped here. "//", "__/__/____" and blanks
    // between slashes all count as blank; a single digit is enough to make the date not blank.
    text.remove(u'/').remove(u'_');
    return text.trimmed().isEmpty();
}

// Qt has separate codes for the main Enter key and the one on the keypad.
bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}

RegistryDescriptor TRepForDet008::Descriptor()
{
    // The constructor calls this to feed its base class, before any member of the window exists,
    // so it can only fill in constants and must not touch the window's state.
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet008");
    d.title = QStringLiteral("Cadastro de clientes - 008");
    d.queryName = QStringLiteral("QCli");
    d.table = QStringLiteral("CLIENTE");
    d.codeColumn = QStringLiteral("CODIGO");
    d.codeLabel = QStringLiteral("Código Cliente");
    d.loadBySelect = true;
    d.openListOnActivation = false;
    d.keepCodeOnEnter = true;
    d.unknownCodeMessage = QStringLiteral("Código Não existe!");
    d.deleteTarget = RegistryDescriptor::DeleteTarget::LoadedRecord;
    d.deleteCaption = QStringLiteral("Deleta");
    d.lookupWindow = QStringLiteral("TRepForDet031");
    return d;
}

QLineEdit* TRepForDet008::addEdit(QFormLayout* form, const QString& column, const QString& label, int maxLength,
                                  bool lower)
{
    // A maxLength of 0 stands for no limit of its own: 32767 is what a plain QLineEdit allows. The
    // billing and delivery city and state use it.
    QLineEdit* e = RegistryFields::caseEdit(fieldsPanel(), column, maxLength > 0 ? maxLength : 32767, lower);
    addField(label, e, form);
    // Being in edits_ is what makes a field take part in clearing, loading, saving and the key
    // handling. The key must be the column's name as the store spells it, since values are matched
    // by it in both directions.
    edits_.insert(column, e);
    return e;
}

QLineEdit* TRepForDet008::addCodeEdit(QFormLayout* form, CustomerRegistryRules::CodeKind kind, const QString& column,
                                      const QString& label, const char* nameName, QLabel*& name, QPushButton*& f2)
{
    QLineEdit* e = RegistryFields::digitsEdit(fieldsPanel(), column, 6);
    addField(label, e, form);
    edits_.insert(column, e);
    // This entry gives the field its code behaviour in eventFilter(): F2 opens the look-up,
    // entering clears the name beside it, and leaving runs CodeExit(). name and f2 are handed back
    // to the caller through the reference parameters.
    codeFields_.insert(e, kind);
    // The F2 button and the name below the field.
    RegistryFields::CodeRowParts parts;
    parts.name = nameName;
    const RegistryFields::CodeRow row = RegistryFields::codeRow(fieldsPanel(), e, parts);
    f2 = row.f2;
    f2->setFixedWidth(40);
    name = row.name;
    form->addRow(QString(), row.row);
    // true marks the call as coming from the button; CodeLookup() then checks a chosen seller at
    // once. F2 typed in the field passes false.
    connect(f2, &QPushButton::clicked, this, [this, kind] { CodeLookup(kind, true); });
    return e;
}

QPushButton* TRepForDet008::addButtonRow(QFormLayout* form, const char* name, const QString& caption,
                                         std::function<void()> click)
{
    auto* row = new QWidget(fieldsPanel());
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* b = new QPushButton(caption, row);
    b->setObjectName(QString::fromLatin1(name));
    // Without focus of its own, the button leaves the focus in the current field when clicked, so
    // the click doesn't set off that field's exit checks and copies.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(40);
    lay->addWidget(b);
    lay->addStretch(1);
    form->addRow(QString(), row);
    connect(b, &QPushButton::clicked, this, std::move(click));
    return b;
}

TRepForDet008::TRepForDet008(QWidget* parent) : RegistryWindow(Descriptor(), parent), store_(*DMTab)
{
    // The order matters: the calendar needs the date field and its button from buildMainFields(),
    // and wireKeys() at the end needs the address fields, the postal grid and the Tela2 and Tela3
    // pages. A new part that takes keys has to be built before that call.
    buildMainFields(fieldsForm());
    buildAddressPages(fieldsForm());
    SitCli = new RadioGroup(QStringLiteral("Situação do cliente"),
                            {QStringLiteral("ATIVADO"), QStringLiteral("DESATIVADO"), QStringLiteral("BLOQUEADO"),
                             QStringLiteral("EM POTENCIAL")},
                            fieldsPanel());
    SitCli->setObjectName(QStringLiteral("SitCli"));
    SitCli->setToolTip(QStringLiteral("Cliente ativado é mostrado normalmente; desativado fica fora da consulta de clientes"));
    fieldsForm()->addRow(SitCli);

    CalendarPopup::Options calOptions;
    calOptions.todayOnEntry = false; // only an include fills in today's date
    calOptions.checkOnExit = false;  // the date is checked when Ie is entered
    Cal = new CalendarPopup(fieldsPanel(), calOptions);
    Cal->addDateField(edits_.value(QStringLiteral("DataCadastro")), BotDataCadastro);

    buildPostalPanel();
    buildSideMenu();
    buildPanels();
    buildFooter();
    finishLayout();
    setColumnField(QStringLiteral("Situacao"), SitCli);

    // This window's own save and delete.
    setOwnSave(QStringLiteral("Grava"), QStringLiteral("GraCli1"), [this] { GraCli1Click(); });
    setDeleteAction([this] { DeletaClick(); });

    wireKeys();
    updateWindowButtons();
}

// Name, dates, documents and the four codes with their look-ups.
void TRepForDet008::buildMainFields(QFormLayout* main)
{
    using K = CustomerRegistryRules::CodeKind;
    addEdit(main, QStringLiteral("Nome"), QStringLiteral("Nome"), 80);
    addEdit(main, QStringLiteral("NomeFan"), QStringLiteral("Nome Fantasia"), 50);
    {
        QLineEdit* dc = RegistryFields::caseEdit(fieldsPanel(), QStringLiteral("DataCadastro"), 10);
        dc->setInputMask(customer008::kDateMask);
        auto* row = new QWidget(fieldsPanel());
        auto* lay = new QHBoxLayout(row);
        lay->setContentsMargins(0, 0, 0, 0);
        BotDataCadastro = new QPushButton(QStringLiteral("F2"), row);
        BotDataCadastro->setObjectName(QStringLiteral("BotDataCadastro"));
        BotDataCadastro->setFocusPolicy(Qt::NoFocus);
        BotDataCadastro->setFixedWidth(40);
        // Usable only once the date field has been entered: DataCadastroEnter() switches it on and
        // ClearEntryFields() off again.
        BotDataCadastro->setEnabled(false);
        addField(QStringLiteral("Dt. de cadastro"), dc, main);
        lay->addWidget(BotDataCadastro);
        lay->addStretch(1);
        main->addRow(QString(), row);
        // Added by hand because this field was not made through addEdit(); without the entry the
        // date would be neither loaded nor saved.
        edits_.insert(QStringLiteral("DataCadastro"), dc);
    }
    addEdit(main, QStringLiteral("Ie"), QStringLiteral("Inscrição Estadual"), 18);
    Label8 = new QLabel(QStringLiteral("Cnpj F2/F3 muda form."), fieldsPanel());
    Label8->setObjectName(QStringLiteral("Label8"));
    // Upper case as typed in free text too, as under the CNPJ mask.
    Cgc = RegistryFields::caseEdit(fieldsPanel(), QStringLiteral("Cgc"), 18);
    Cgc->setInputMask(customer008::kCnpjMask);
    addField(Label8, Cgc, main);
    // The map key is the column "CGC", while the widget's object name is "Cgc". Code that goes
    // through edits_ has to use the column's spelling.
    edits_.insert(QStringLiteral("CGC"), Cgc);
    SpeedButton29 = addButtonRow(main, "SpeedButton29", QStringLiteral("F4"),
                                 [this] { TF_001::OpenFromRegistry(this, Cgc->text()); });
    addEdit(main, QStringLiteral("Contato"), QStringLiteral("Contato"), 30);
    addEdit(main, QStringLiteral("Email"), QStringLiteral("Email"), 100, true);
    addCodeEdit(main, K::Seller, QStringLiteral("CodVen"), QStringLiteral("Cod.Vendedor"), "LV", LV, BotVen);
    addCodeEdit(main, K::Carrier, QStringLiteral("CodigoTransportadora"), QStringLiteral("Cod.Transpordadora"), "LT", LT,
                BotTra);
    addCodeEdit(main, K::Group, QStringLiteral("CodGru"), QStringLiteral("Cod.Grupo "), "LG", LG, BotGru);
    addCodeEdit(main, K::Region, QStringLiteral("CodigoRegiao"), QStringLiteral("Cod.Região"), "LR", LR, BotReg);
    // This field stays out of edits_, so the loops over that map pass it by: it has its own clear
    // in ClearEntryFields(), its own event filter in wireKeys(), and it reaches the store as
    // invoiceEmail in SaveRecord().
    NotFiscEletTela1 = RegistryFields::caseEdit(fieldsPanel(), QStringLiteral("NotFiscEletTela1"), 100, true);
    addField(QStringLiteral("Email Nf.Eletronica"), NotFiscEletTela1, main);

}

// The three addresses on tabs, so the window fits a small screen.
void TRepForDet008::buildAddressPages(QFormLayout* main)
{
    Pages = new QTabWidget(fieldsPanel());
    Pages->setObjectName(QStringLiteral("PageControl1"));
    struct Address {
        QString title, suffix;
    };
    for (const Address& a : {Address{QStringLiteral("Endereço do Estabelecimento"), QString()},
                             Address{QStringLiteral("Endereço de cobrança"), QStringLiteral("Cob")},
                             Address{QStringLiteral("Endereço de entrega"), QStringLiteral("Ent")}}) {
        auto* page = new QWidget(Pages);
        auto* form = new QFormLayout(page);
        // The suffix builds the column names of a page: "Rua" with "Cob" gives RuaCob, and the
        // empty suffix gives the establishment's own columns. The two flags choose what differs
        // between the pages.
        const bool est = a.suffix.isEmpty();
        const bool cob = a.suffix == QStringLiteral("Cob");
        addEdit(form, QStringLiteral("Rua") + a.suffix,
                est ? QStringLiteral("Endereço (F2 - Pesquisa por cep)") : QStringLiteral("Endereço"), 80);
        if (est)
            SpeedButton24 = addButtonRow(form, "SpeedButton24", QStringLiteral("F2"), [this] { ShowPostalCodes(true); });
        addEdit(form, QStringLiteral("Numero") + a.suffix, QStringLiteral("Número"), 30);
        addEdit(form, QStringLiteral("Complemento") + a.suffix, QStringLiteral("Complemento"), 60);
        addEdit(form, QStringLiteral("Bairro") + a.suffix, QStringLiteral("Bairro"), 30);
        const QString city = QStringLiteral("Cidade") + a.suffix;
        // 0 leaves the billing and delivery cities without a limit here, while the establishment's
        // stops at 30 characters.
        addEdit(form, city, QStringLiteral("Cidade - F2 consulta"), est ? 30 : 0);
        (est ? SpeedButton11 : cob ? SpeedButton13 : SpeedButton14) =
            addButtonRow(form, est ? "SpeedButton11" : cob ? "SpeedButton13" : "SpeedButton14", QStringLiteral("F2"),
                         [this, city] { CityLookup(city); });
        addEdit(form, QStringLiteral("Uf") + a.suffix, QStringLiteral("U.f."), est ? 2 : 0);
        addEdit(form, QStringLiteral("Cep") + a.suffix, QStringLiteral("C.e.p."), 9)->setInputMask(customer008::kCepMask);
        // The delivery address has no phone fields, so looking up TelefoneEnt or FaxEnt in edits_
        // gives null.
        if (est || cob) {
            addEdit(form, QStringLiteral("Telefone") + a.suffix, QStringLiteral("Telefone "), cob ? 80 : 50);
            addEdit(form, QStringLiteral("Fax") + a.suffix, QStringLiteral("Celular"), 50);
        }
        // The establishment's document and state registration stand among the main fields, so its
        // page leaves them out.
        if (!est) {
            const QString cgc = cob ? QStringLiteral("CGCCob") : QStringLiteral("CgcEnt");
            addEdit(form, cgc, QStringLiteral("C.N.P.J."), 18)->setInputMask(customer008::kCnpjMask);
            addEdit(form, QStringLiteral("Ie") + a.suffix, QStringLiteral("Inscrição Estadual"), 30);
        }
        Pages->addTab(page, a.title);
    }
    main->addRow(Pages);
    auto* copia = new QPushButton(QStringLiteral("Copia para todos"), fieldsPanel());
    copia->setObjectName(QStringLiteral("CopiaTodos"));
    copia->setToolTip(QStringLiteral("Todos os ender. ficarão iguais"));
    connect(copia, &QPushButton::clicked, this, &TRepForDet008::CopiaTodosClick);
    addCommand(copia);
}

// The pages and panels that take the main panel's place, and the segments beside it.
void TRepForDet008::buildPanels()
{
    mainColumn_ = fieldsColumn();
    // The cast is unchecked, so it relies on the fields' column having a QVBoxLayout.
    auto* colLay = static_cast<QVBoxLayout*>(mainColumn_->layout());
    Tela3 = new CustomerSubRecordPages(*this, mainColumn_);
    Tela2 = new CustomerComplementPages(*this, mainColumn_);
    TelaCliObls = new CustomerNotesPanel(*DMTab, *this, CustomerNotesPanel::customerRegistry(), mainColumn_);
    TelaDebCli = new CustomerDebtsPanel(*DMTab, *this, CustomerDebtsPanel::customerRegistry(), mainColumn_);
    // The four share the fields' column and start hidden. The Show methods hide the fields before
    // bringing one up, and BackToMainPanel() hides all four again; one added here needs a hide
    // there too.
    for (QWidget* w : std::initializer_list<QWidget*>{Tela3, Tela2, TelaCliObls, TelaDebCli}) {
        colLay->addWidget(w, 1);
        w->hide();
        fitInPlaceOfFields(w);
    }
    // Placed in the parent's layout rather than in the column, so the segments can stand beside
    // the fields. That is why ShowSegments() hides nothing and BackToMainPanel() leaves this panel
    // alone.
    TelaSegmento = new CustomerSegmentsPanel(*this, mainColumn_->parentWidget());
    mainColumn_->parentWidget()->layout()->addWidget(TelaSegmento);
    TelaSegmento->hide();
}

void TRepForDet008::wireKeys()
{
    // Seen before the conventions' Enter and Esc, so a field knows how it was left.
    for (QLineEdit* e : std::as_const(edits_)) {
        // Qt runs the filter installed last first. Taking this one off and putting it back moves
        // it to the front, so Key2 is set before another filter can move the focus.
        e->removeEventFilter(this);
        e->installEventFilter(this);
    }
    // Neither of these two is in edits_, so the loop above doesn't reach them. eventFilter() needs
    // the first for its exit and the second for Enter in the postal list.
    NotFiscEletTela1->installEventFilter(this);
    GridCep->installEventFilter(this);
    WindowConventions& c = conventions();
    Tela3->wireKeys(c);
    Tela2->wireKeys(c);
    c.setEnterAction(NotFiscEletTela1, [this] {
        // The page is switched before the focus is set because Rua lies on it, and a field on a
        // hidden page can't take the focus. ErrCgc at 1 means a check was refused and has queued
        // the focus back to its own field, so it isn't moved here.
        Pages->setCurrentIndex(0);
        if (ErrCgc == 0)
            edits_.value(QStringLiteral("Rua"))->setFocus(Qt::TabFocusReason);
    });
    // The last field of each address tab. Enter goes through leaveTabEnd(), as leaving by Tab or
    // the mouse does from eventFilter().
    for (const char* last : {"Fax", "IeCob", "IeEnt"}) {
        QObject* f = edits_.value(QString::fromLatin1(last));
        c.setEnterAction(static_cast<QWidget*>(f), [this, f] { leaveTabEnd(f); });
    }
    // The delivery district goes back to the street, as the form always did.
    c.setEscTarget(edits_.value(QStringLiteral("BairroEnt")), edits_.value(QStringLiteral("RuaEnt")));
}

void TRepForDet008::buildPostalPanel()
{
    cep_ = new CustomerPostalPanel(fieldsPanel());
    // The panel owns these widgets; the members are second pointers to them, used for instance by
    // eventFilter() to recognise the grid.
    TelaCep = cep_;
    UFQuib = cep_->UFQuib;
    EditCep = cep_->EditCep;
    EditLogradouro = cep_->EditLogradouro;
    GridCep = cep_->GridCep;
    Transfere = cep_->Transfere;
    connect(cep_, &CustomerPostalPanel::transferRequested, this, [this] { TransferPostalCode(false); });
    // "FECHA" just hides the panel, so its list is still there at the next opening. The transfer
    // goes through closeList(), which empties it.
    connect(cep_, &CustomerPostalPanel::closeRequested, this, [this] {
        TelaCep->hide();
        edits_.value(QStringLiteral("Rua"))->setFocus(Qt::OtherFocusReason);
    });
}

void TRepForDet008::buildSideMenu()
{
    AssocSegmento = new QWidget(this);
    AssocSegmento->setObjectName(QStringLiteral("AssocSegmento"));
    AssocSegmento->setStyleSheet(QStringLiteral("QPushButton { background: #92BDED; } QPushButton:hover { background: #06AEFF; }"));
    auto* lay = new QVBoxLayout(AssocSegmento);
    auto add = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, AssocSegmento);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        lay->addWidget(b);
    };
    add(Configura, "Configura", QStringLiteral("Comp./contatos"));
    add(Contatos, "Contatos", QStringLiteral("Banco/sóc.s/etc"));
    add(FicTec, "FicTec", QStringLiteral("Ficha tecnica"));
    add(TelOlb, "TelOlb", QStringLiteral("Obs.cliente"));
    add(Segmento, "Segmento", QStringLiteral("Assoc.segmento"));
    lay->addStretch(1);
    connect(Configura, &QPushButton::clicked, this, &TRepForDet008::ShowComplementPages);
    connect(Contatos, &QPushButton::clicked, this, &TRepForDet008::ShowSubRecordPages);
    connect(FicTec, &QPushButton::clicked, this, &TRepForDet008::FicTecClick);
    connect(TelOlb, &QPushButton::clicked, this, &TRepForDet008::ShowNotes);
    connect(Segmento, &QPushButton::clicked, this, &TRepForDet008::ShowSegments);
    middleRow()->layout()->addWidget(AssocSegmento);
    // Shown by NomeEnter() once a stored customer is loaded and hidden again by
    // ClearEntryFields(), since its buttons work on an existing customer.
    AssocSegmento->hide();
}

void TRepForDet008::buildFooter()
{
    // The counter moves on with each add(), so the order of the calls below is the order of the
    // buttons.
    int at = 1; // after "Consulta"
    auto add = [&](const QString& caption, const char* name, std::function<void()> click) {
        QPushButton* b = addFootButton(caption, name, at++);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, std::move(click));
        return b;
    };
    // The returned function keeps the bare pointer, not a copy of the text, so the name has to be
    // a string literal or something else that outlives the button.
    auto modeless = [](const char* w) {
        return [w] { windowRegistry().showModeless(QString::fromLatin1(w)); };
    };
    auto modal = [](const char* w) {
        return [w] { windowRegistry().showModal(QString::fromLatin1(w)); };
    };
    add(QStringLiteral("Transport."), "SpeedButton3", modeless("TRepForDet013"));
    add(QStringLiteral("Região"), "SpeedButton4", modal("TRepForDet014"));
    add(QStringLiteral("Grupo Clien."), "SpeedButton5", modeless("TRepForDet016"));
    add(QStringLiteral("Cidades"), "SpeedButton6", modal("TRepForDet018"));
    add(QStringLiteral("Vendedores"), "SpeedButton7", modal("TRepForDet012"));
    DebCli = add(QStringLiteral("Deb.cli.(F4)"), "DebCli", [this] { ShowDebts(); });
    AssociaCodigos = add(QStringLiteral("Associa codigo das rep."), "AssociaCodigos", [this] {
        // Read at the click, not when the button is built. toInt() gives 0 for "INC" or an empty
        // code field.
        const int code = codeText().toInt();
        windowRegistry().showModal(QStringLiteral("TRepForDet114"), [code](QWidget* w) { w->setProperty("CliTra", code); });
    });
    Pedidos = add(QStringLiteral("Pedidos"), "Pedidos", [this] { PedidosClick(); });
    ElimTodos = add(QStringLiteral("Elimina todos "), "ElimTodos", [this] { ElimTodosClick(); });
    ElimTodos->setStyleSheet(QStringLiteral("color: red;"));
}

void TRepForDet008::updateWindowButtons()
{
    // Windows of other subsystems: usable once they are there.
    offerWindow(Pedidos, QStringLiteral("TRepForDet108"), QStringLiteral("Consulta dos pedidos do cliente"));
    offerWindow(FicTec, QStringLiteral("TRepForDet107"), QStringLiteral("Ficha técnica do cliente"));
}

QString TRepForDet008::edit1Text() const { return codeText(); }
void TRepForDet008::setEdit1Text(const QString& code) { setCodeText(code); }

void TRepForDet008::FirstActivation()
{
    // The constructor asked this as well; asking again picks up windows that have been registered
    // since then.
    updateWindowButtons();
    try {
        RegistryLists::OpenSegments(*DMTab);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

QLineEdit* TRepForDet008::codeField(CustomerRegistryRules::CodeKind kind) const
{
    // codeFields_ maps field to kind, so the way back is a search over its few entries. Callers
    // use the result without a null test, so each kind they pass needs a field made by
    // addCodeEdit().
    for (auto it = codeFields_.cbegin(); it != codeFields_.cend(); ++it)
        if (it.value() == kind)
            return static_cast<QLineEdit*>(it.key());
    return nullptr;
}

QLabel* TRepForDet008::codeLabel(CustomerRegistryRules::CodeKind kind) const
{
    using K = CustomerRegistryRules::CodeKind;
    switch (kind) {
    case K::Seller:
        return LV;
    case K::Carrier:
        return LT;
    case K::Group:
        return LG;
    case K::Region:
        break;
    }
    return LR;
}

bool TRepForDet008::CodeExit(CustomerRegistryRules::CodeKind kind)
{
    // The result is true only for an accepted code. A database error returns false but leaves
    // ErrCgc at 0; an unknown code sets it to 1, which keeps Enter in the invoice e-mail field
    // from moving on to the street.
    ErrCgc = 0;
    QLineEdit* f = codeField(kind);
    // An empty field is checked as code "0", so whether a customer may go without this code is for
    // checkCode() to decide.
    if (f->text().trimmed().isEmpty())
        f->setText(QStringLiteral("0"));
    CustomerRegistryRules::CodeCheck c;
    try {
        c = CustomerRegistryRules::checkCode(*DMTab, kind, f->text());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
    if (c.accepted) {
        codeLabel(kind)->setText(c.name);
        return true;
    }
    ShowMessageForm(CustomerRegistryRules::unknownCodeMessage(kind));
    ErrCgc = 1;
    // after the focus change under way
    QTimer::singleShot(0, f, [f] { f->setFocus(Qt::OtherFocusReason); });
    return false;
}

void TRepForDet008::PickRegion()
{
    // The window leaves its choice as the current row of QReg, read once the modal call returns. A
    // closed query, no row or a null CODIGO gives "0", which replaces the code that was in the
    // field.
    windowRegistry().showModal(QStringLiteral("TRepForDet011"), [](QWidget* w) { w->setProperty("QuemChamou", 8); });
    SharedQuery& q = DMTab->Q(QStringLiteral("QReg"));
    const bool readable = q.isOpen() && q.hasRow() && !q.value(QStringLiteral("CODIGO")).isNull();
    edits_.value(QStringLiteral("CodigoRegiao"))
        ->setText(readable ? QString::number(q.integer(QStringLiteral("CODIGO"))) : QStringLiteral("0"));
}

void TRepForDet008::CodeLookup(CustomerRegistryRules::CodeKind kind, bool fromButton)
{
    using K = CustomerRegistryRules::CodeKind;
    QLineEdit* f = codeField(kind);
    if (kind == K::Region) {
        PickRegion();
    } else {
        windowRegistry().showModal(CustomerRegistryRules::lookupWindow(kind));
        SharedQuery& q = DMTab->Q(CustomerRegistryRules::queryName(kind));
        // The same rule as in PickRegion(): without a readable row the field is set to "0" rather
        // than left as it was.
        const bool readable = q.isOpen() && q.hasRow() && !q.value(QStringLiteral("CODIGO")).isNull();
        f->setText(readable ? QString::number(q.integer(QStringLiteral("CODIGO"))) : QStringLiteral("0"));
    }
    // Only the seller's button looks the name up straight away. For the other kinds, and for F2
    // typed in a field, the name is written when CodeExit() runs.
    if (kind == K::Seller && fromButton && f->text() != QLatin1String("0")) {
        try {
            const auto c = CustomerRegistryRules::checkCode(*DMTab, kind, f->text());
            if (c.accepted)
                LV->setText(c.name);
            else
                ShowMessageForm(CustomerRegistryRules::unknownCodeMessage(kind));
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
        }
    }
    // The focus ends in the field, so that leaving it sends the chosen code through CodeExit().
    f->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::DataCadastroEnter()
{
    BotDataCadastro->setEnabled(true);
    QLineEdit* dc = edits_.value(QStringLiteral("DataCadastro"));
    // Today's date goes in only for a new customer and only over a blank field; a stored or partly
    // typed date is left alone.
    if (Cod == 0 && customer008::isBlankDate(dc->text()))
        dc->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

bool TRepForDet008::IeEnter()
{
    QLineEdit* dc = edits_.value(QStringLiteral("DataCadastro"));
    // The date is checked on entering the next field, not on leaving its own, so the mouse can
    // leave it unfinished. An impossible day is refused as well: 29/02/2024 passes, 30/02/2024 and
    // a blank field do not.
    if (QDate::fromString(dc->text().trimmed(), QStringLiteral("dd/MM/yyyy")).isValid())
        return true;
    ShowMessageForm(QStringLiteral("Data Inválida!"));
    ErrCgc = 1;
    // Queued because the focus change into Ie is still under way when this runs; the date field
    // takes the focus once it has finished.
    QTimer::singleShot(0, dc, [dc] { dc->setFocus(Qt::OtherFocusReason); });
    return false;
}

void TRepForDet008::CityLookup(const QString& cityColumn)
{
    windowRegistry().showModal(QStringLiteral("TRepForDet019"));
    SharedQuery& q = DMTab->Q(QStringLiteral("QCid"));
    if (!q.isOpen() || !q.hasRow())
        return; // closed without a usable row: nothing changes
    // "CidadeCob" leaves "Cob" and so fills UfCob, while "Cidade" leaves an empty suffix and fills
    // Uf.
    const QString suffix = cityColumn.mid(QStringLiteral("Cidade").size());
    // A null name or state keeps what its field already has, each on its own.
    if (!q.value(QStringLiteral("NOME")).isNull())
        edits_.value(cityColumn)->setText(q.text(QStringLiteral("NOME")));
    if (!q.value(QStringLiteral("ESTADO")).isNull())
        edits_.value(QStringLiteral("Uf") + suffix)->setText(q.text(QStringLiteral("ESTADO")));
    // The region belongs to the customer as a whole, so only the establishment's city may change
    // it.
    if (!suffix.isEmpty())
        return;
    const int reg = q.integer(QStringLiteral("CODREG"), 0);
    if (reg == 0)
        return;
    edits_.value(QStringLiteral("CodigoRegiao"))->setText(QString::number(reg));
    try {
        // The code is already in the field. If the check doesn't accept it, there is no message
        // here and the name beside it stays as it was; leaving the region field checks it again.
        const auto c = CustomerRegistryRules::checkCode(*DMTab, CustomerRegistryRules::CodeKind::Region, QString::number(reg));
        if (c.accepted)
            LR->setText(c.name);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet008::NomeEnter()
{
    // The side menu appears only for a customer with a code, as its pages and panels need one.
    if (Cod != 0)
        AssocSegmento->show();
    Pages->setCurrentIndex(0);
}

void TRepForDet008::loadSubRecords()
{
    if (Cod == 0)
        return;
    try {
        // One try covers both loads: when the first fails, the second is skipped and the error is
        // told once.
        Tela3->load(Cod);
        Tela2->load(Cod);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet008::GraCli1Click()
{
    GravaClick();
    // A failed save leaves ErroGra other than 0, and then the fields have to stay as typed.
    // Reloading at this point would replace them with the stored row.
    if (ErroGra != 0 || Cod == 0)
        return;
    // The stored customer shown again; only this window's queries are re-read.
    try {
        CustomerRegistryRules::reopenLookups(*DMTab);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Reading the customer again puts the stored values into the fields in place of the typed
    // ones.
    LoadCode(Cod);
    edits_.value(QStringLiteral("Nome"))->setFocus(Qt::OtherFocusReason);
}

void TRepForDet008::DeletaClick()
{
    if (Cod == 0)
        return;
    CustomerDeletion del(*DMTab);
    // With any other outcome the customer was not deleted, so the code and the fields stay.
    if (del.Deleta(Cod) != CustomerDeletion::Outcome::Deleted)
        return;
    Cod = 0;
    clearCode();
    focusCodeField();
}

void TRepForDet008::ElimTodosClick()
{
    CustomerDeletion del(*DMTab);
    // The button stays off while the customers go.
    ElimTodos->setEnabled(false);
    const int deleted = del.EliminaTodos();
    ElimTodos->setEnabled(true);
    // Aborted (or nothing to delete): the customer shown stays as it is.
    if (deleted == 0)
        return;
    // A count above 0 empties the whole window, without asking whether the customer shown was
    // among those deleted.
    Cod = 0;
    clearCode();
    ClearEntryFields();
    focusCodeField();
}

void TRepForDet008::ShowSubRecordPages()
{
    // The fields go first because the pages take their place in the same column.
    setFieldsShown(false);
    Tela2->hide();
    Tela3->showOnFirstTab();
}

void TRepForDet008::ShowComplementPages()
{
    setFieldsShown(false);
    Tela3->hide();
    Tela2->showOnComplement();
}

void TRepForDet008::BackToMainPanel()
{
    // The way back for the pages and panels alike; panelClosed() leads here too. Hiding one that
    // is already hidden does nothing, so the caller needn't know which was open.
    Tela2->hide();
    Tela3->hide();
    TelaCliObls->hide();
    TelaDebCli->hide();
    setFieldsShown(true);
    QLineEdit* nome = edits_.value(QStringLiteral("Nome"));
    nome->setFocus(Qt::OtherFocusReason);
    // Nome may be unable to take the focus, for instance while the fields are disabled; then it
    // goes to the code field, so the keyboard still has a place to work from.
    if (!nome->hasFocus())
        focusCode(Qt::OtherFocusReason);
}

PanelCustomer TRepForDet008::shownCustomer()
{
    PanelCustomer c;
    // The panels get the row of QCli, not the fields, so changes not yet saved don't show in them.
    // Without a row the result keeps its initial values.
    SharedQuery& q = DMTab->Q(QStringLiteral("QCli"));
    if (!q.isOpen() || !q.hasRow())
        return c;
    c.code = q.integer(QStringLiteral("CODIGO"));
    c.ok = c.code != 0;
    c.nome = q.text(QStringLiteral("NOME"));
    c.cgc = q.text(QStringLiteral("CGC"));
    c.cidade = q.text(QStringLiteral("CIDADE"));
    c.uf = q.text(QStringLiteral("UF"));
    // Going through the text turns an empty or non-numeric seller into 0.
    c.codVen = q.text(QStringLiteral("CODVEN")).toInt();
    return c;
}

void TRepForDet008::panelClosed(bool toGroupGrid)
{
    Q_UNUSED(toGroupGrid);
    BackToMainPanel();
}

WindowRegistry& TRepForDet008::registry() { return windowRegistry(); }

void TRepForDet008::ShowSegments() { TelaSegmento->open(); }

void TRepForDet008::ShowNotes()
{
    // open() comes first: when it refuses, the fields stay in view instead of leaving the column
    // empty.
    if (TelaCliObls->open()) {
        setFieldsShown(false);
        TelaDebCli->hide();
    }
}

void TRepForDet008::ShowDebts()
{
    // Reached from the footer button and from F4 in keyPressEvent(), with a page or the notes
    // possibly open, so each of them is hidden before the debts take the column.
    setFieldsShown(false);
    Tela2->hide();
    Tela3->hide();
    TelaCliObls->hide();
    TelaDebCli->open();
}

void TRepForDet008::FicTecClick()
{
    const QString w = QStringLiteral("TRepForDet107");
    if (!windowRegistry().isAvailable(w))
        return;
    SharedQuery& q = DMTab->Q(QStringLiteral("QCli"));
    // Without a loaded row the window is still opened, with code 0.
    const int code = q.isOpen() && q.hasRow() ? q.integer(QStringLiteral("CODIGO")) : 0;
    windowRegistry().showModal(w, [code](QWidget* f) { f->setProperty("CodPos", code); });
}

void TRepForDet008::PedidosClick()
{
    const QString w = QStringLiteral("TRepForDet108");
    if (!windowRegistry().isAvailable(w))
        return;
    SharedQuery& q = DMTab->Q(QStringLiteral("QCli"));
    const int code = q.isOpen() && q.hasRow() ? q.integer(QStringLiteral("CODIGO")) : 0;
    windowRegistry().showModal(w, [code](QWidget* f) {
        f->setProperty("Pelo001", 1);
        f->setProperty("CodCliFil", code);
    });
    // The instance can outlive the modal call, so the flag is taken back; otherwise an opening
    // from elsewhere would still find it at 1.
    if (QWidget* f = windowRegistry().instance(w))
        f->setProperty("Pelo001", 0);
}

void TRepForDet008::Edit1Exit()
{
    if (Key2 == Qt::Key_Escape)
        return; // the window is closing
    if (leavingRefusedCode())
        return; // back from a refused save: the customer stays as typed
    // The consent to register belongs to one code only, so it is dropped before the new one is
    // looked up.
    CadOk = 0;
    QString t = codeText().trimmed();
    const int code = t.toInt();
    // toInt() gives 0 for text that is no number, so "", "INC", "0" and "abc" all end here and are
    // left to CodigoExit(); only a non-zero number goes on to the store.
    if (t.isEmpty() || t == QStringLiteral("INC") || code == 0) {
        CodigoExit();
        return;
    }
    // Starting from NotFound makes a database error end like an unknown code: after its message
    // Cod is 0 and the focus goes back to the code.
    CustomerStore::LoadOutcome outcome = CustomerStore::LoadOutcome::NotFound;
    try {
        outcome = store_.LoadCustomer(code);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    switch (outcome) {
    case CustomerStore::LoadOutcome::Loaded:
        LoadCode(code);
        break;
    case CustomerStore::LoadOutcome::RegisterNew:
        Cod = 0;
        ClearEntryFields();
        // Has to follow ClearEntryFields(), which sets CadOk to 0. SaveRecord() passes this 1 on
        // to the store.
        CadOk = 1;
        // The focus moves on only if it is still in the code field; a user who has clicked
        // elsewhere meanwhile is not pulled away.
        if (codeHasFocus())
            edits_.value(QStringLiteral("Nome"))->setFocus(Qt::OtherFocusReason);
        break;
    case CustomerStore::LoadOutcome::NotFound:
        Cod = 0;
        focusCodeField();
        break;
    }
}

void TRepForDet008::applyMode(QChar mode)
{
    // Modes '1' and '2' empty all three documents. Mode '3' frees only the establishment's and
    // keeps its text, while the billing and delivery documents hold on to their masks. Any other
    // value is just remembered.
    mode_ = mode;
    if (mode == u'1' || mode == u'2') {
        Label8->setText(customer008::modeCaption(mode));
        // The three documents are typed again under the new mask.
        for (const QString& c : customer008::documentColumns()) {
            QLineEdit* e = edits_.value(c);
            e->setInputMask(mode == u'1' ? customer008::kCpfMask : customer008::kCnpjMask);
            e->clear();
        }
    } else if (mode == u'3') {
        Label8->setText(customer008::modeCaption(mode));
        // Read before the mask goes, because in Qt removing a mask also drops the text and the
        // length limit. That is why the limit of 18 and the text are both set again below.
        const QString keep =
            Cgc->inputMask().isEmpty() ? Cgc->text() : customer008::typedText(RegistryFields::shownText(Cgc));
        Cgc->setInputMask(QString());
        Cgc->setMaxLength(18);
        Cgc->setText(keep);
    }
}

void TRepForDet008::StepDocumentMode()
{
    try {
        const QChar before = DocumentMode::read(*DMTab);
        const QChar after = DocumentMode::step(*DMTab);
        // When the step leaves mode '1' or '2' as it was, nothing is applied, as applyMode() would
        // empty the documents for no change. From '3' or '0' the result is applied even if it is
        // the same.
        if (after != before || before == u'3' || before == u'0')
            applyMode(after);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

QString TRepForDet008::DuplicateOf(const QString& document) const
{
    if (customer008::isEmptyDocument(document))
        return {};
    // Gives the first other customer with this document. With codes 0, 7 and 12 found and Cod at
    // 7, the answer is "12"; for a new customer, with Cod at 0, it would be "7". Database errors
    // go to the caller.
    for (const int code : CustomerLists::CustomersWithDocument(*DMTab, document))
        if (code != 0 && code != Cod)
            return QString::number(code);
    return {};
}

void TRepForDet008::CgcExit()
{
    // Key2 is Esc either because the user is leaving by that key or because a message below set
    // it. The next key pressed in a field replaces it, so typing brings the check back.
    if (Key2 == Qt::Key_Escape)
        return;
    ErrCgc = 0;
    const QString doc = RegistryFields::shownText(Cgc);
    try {
        const QChar mode = DocumentMode::read(*DMTab);
        // Free text mode too checks a text of a CPF's or a CNPJ's shape.
        if (!CustomerStore::documentAccepted(doc, mode)) {
            Key2 = Qt::Key_Escape; // leaving again without typing skips the check
            ShowMessageForm(QStringLiteral("Cnpj/Cpf inválido"));
            Cgc->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (mode != u'3') {
            // A free text is never copied: the billing and delivery documents keep their own.
            if (Cod == 0)
                for (const char* c : {"CGCCob", "CgcEnt"}) {
                    QLineEdit* e = edits_.value(QString::fromLatin1(c));
                    // The mask comes first: setting it afterwards would reformat the field and
                    // could lose the text just written.
                    e->setInputMask(Cgc->inputMask());
                    e->setText(doc);
                }
        }
        // The search for duplicates is for new customers; an existing one can keep a document it
        // shares with others.
        if (Cod != 0)
            return;
        if (const QString other = DuplicateOf(doc); !other.isEmpty()) {
            // Only a warning: leaving the field again (on the way to "Grava") asks no more.
            Key2 = Qt::Key_Escape;
            ShowMessageForm(QStringLiteral("CNPJ/CNPF já cadastrado - ") + other);
            Cgc->setFocus(Qt::OtherFocusReason);
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet008::CopiaTodosClick()
{
    static const QStringList both = {QStringLiteral("Rua"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                                     QStringLiteral("Uf"), QStringLiteral("Cep"), QStringLiteral("Numero"),
                                     QStringLiteral("Complemento")};
    // Unlike the copies made on leaving a field, this runs for stored customers too and replaces
    // what the other two addresses hold, even with an empty text. Documents and state
    // registrations are not among the columns.
    for (const QString& c : both) {
        edits_.value(c + QStringLiteral("Cob"))->setText(edits_.value(c)->text());
        edits_.value(c + QStringLiteral("Ent"))->setText(edits_.value(c)->text());
    }
    // Phone and mobile go to the billing address alone, as the delivery page has no such fields.
    edits_.value(QStringLiteral("TelefoneCob"))->setText(edits_.value(QStringLiteral("Telefone"))->text());
    edits_.value(QStringLiteral("FaxCob"))->setText(edits_.value(QStringLiteral("Fax"))->text());
}

void TRepForDet008::ShowPostalCodes(bool atCodeField)
{
    // The search starts with the state of the establishment's address and, when that is empty,
    // with the user's. If neither gives one, the panel keeps the state chosen last. Its height is
    // half of the fields' panel but at least 260: a panel of 400 gives 260, one of 600 gives 300.
    QString uf = edits_.value(QStringLiteral("Uf"))->text().trimmed().toUpper();
    if (uf.isEmpty()) {
        bestEffort("the agency's own state as the postal codes' default", [&] {
            SharedQuery& usu = DMTab->Q(QStringLiteral("QUsu"));
            if (usu.isOpen() && usu.hasRow())
                uf = usu.value(QStringLiteral("UF")).toString().trimmed().toUpper();
        });
    }
    // From Rua over the panel's top left corner; from its button where the code field stands.
    cep_->open(uf, atCodeField ? codeFieldPos(fieldsPanel()) : QPoint(0, 0),
               QSize(fieldsPanel()->width(), qMax(260, fieldsPanel()->height() / 2)), atCodeField);
}

void TRepForDet008::EditCepExit()
{
    cep_->EditCepExit();
}

void TRepForDet008::EditLogradouroExit()
{
    cep_->EditLogradouroExit();
}

void TRepForDet008::TransferPostalCode(bool announce)
{
    // Taken before closeList(), which closes the query the address comes from. Columns without a
    // field here are passed over, and an empty result changes no field but still closes the panel.
    const QMap<QString, QString> values = cep_->chosenAddress();
    // setText cuts each value to its field's limit.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (QLineEdit* e = edits_.value(it.key()))
            e->setText(it.value());
    if (announce && !values.isEmpty())
        ShowMessageForm(QStringLiteral("DODOS DO CEP FORMAM TRANSFERIDOS!!!"));
    cep_->closeList();
    QLineEdit* rua = edits_.value(QStringLiteral("Rua"));
    rua->setFocus(Qt::OtherFocusReason);
    // Starts from Rua, focused just above, so after Enter in the list the user lands on the field
    // that follows the street.
    if (announce)
        focusNextChild();
}

void TRepForDet008::ClearEntryFields()
{
    CadOk = 0;
    // The null tests here and on Tela3 and Tela2 below allow a call before those parts have been
    // built.
    if (AssocSegmento)
        AssocSegmento->hide();
    Pages->setCurrentIndex(0);
    try {
        CustomerRegistryRules::reopenLookups(*DMTab);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    BotDataCadastro->setEnabled(false);
    Cal->CpoDat = 0;
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) {
        // A loaded document may have been shown without a mask or under the CPF one, so each field
        // gets its standard mask back before it is emptied.
        it.value()->setInputMask(customer008::clearedMask(it.key()));
        it.value()->clear();
    }
    for (QLabel* l : {LV, LT, LG, LR})
        l->clear();
    NotFiscEletTela1->clear();
    // Index 0 is "ATIVADO", the state a new customer starts with.
    SitCli->setItemIndex(0);
    // A new record opens in the CNPJ form whatever the mode: the mode only sets F2's next step.
    Label8->setText(customer008::modeCaption(u'0'));
    if (Tela3)
        Tela3->clear();
    if (Tela2)
        Tela2->clear();
    // The columns kept from the previous customer must not outlive it.
    loadedKeep_.clear();
}

void TRepForDet008::LoadRowIntoFields()
{
    CustomerStore::Fields f = store_.loadedFields();
    // Kept whole, so that FieldValues() can give back the columns that have no field in this
    // window.
    loadedKeep_ = f;
    runUserAction([&] {
        store_.openContacts(Cod);
    });
    const CustomerStore::DocumentDisplay d = CustomerStore::documentDisplay(f.value(QStringLiteral("CGC")));
    // Only the part before the first semicolon is kept and ";_" is put after it, so
    // "999.999.999-99" with any ending becomes exactly kCpfMask, which formCaption() compares
    // against.
    const QString docMask = d.mask.isEmpty() ? QString() : d.mask.section(u';', 0, 0) + QStringLiteral(";_");
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) {
        QString mask = customer008::clearedMask(it.key());
        // A document that fits no mask as it stands is shown without one (a mask's empty
        // places keep theirs, so the document typed into them now is taken).
        if (customer008::documentColumns().contains(it.key()) && !docMask.isEmpty())
            mask = docMask;
        // 0 sets no width for unmasked columns. For the masked ones it is the full length of the
        // form, 10, 9 or 18, for when the stored text has to be shown without its mask.
        const int width = customer008::clearedMask(it.key()).isEmpty() ? 0 : customer008::maskedWidth(it.key());
        RegistryFields::showStored(it.value(), mask, f.value(it.key()), width);
    }
    // Read from the field after the loop, because showStored() decides whether the mask is really
    // used.
    Label8->setText(customer008::formCaption(Cgc->inputMask()));
    // A missing or empty situation becomes 0, the first choice.
    SitCli->setItemIndex(f.value(QStringLiteral("Situacao")).toInt());
    for (auto it = codeFields_.cbegin(); it != codeFields_.cend(); ++it) {
        // Each name is fetched on its own, so one that fails doesn't stop the load or the names
        // after it.
        bestEffort("the name beside a code field (the field's exit checks the code again)", [&] {
            const auto c = CustomerRegistryRules::checkCode(*DMTab, it.value(), static_cast<QLineEdit*>(it.key())->text());
            codeLabel(it.value())->setText(c.name);
        });
    }
    Tela2->showCustomer(f);
    loadSubRecords();
    store_.loadedRow() = shownRow(store_.storedRow());
}

bool TRepForDet008::CheckFieldsBeforeSave()
{
    QLineEdit* dc = edits_.value(QStringLiteral("DataCadastro"));
    // Covers a new customer whose date field was never entered, with the same rule as
    // DataCadastroEnter(). Only a blank date is filled; the result is true in any case.
    if (Cod == 0 && customer008::isBlankDate(dc->text()))
        dc->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    return true;
}

QVariantMap TRepForDet008::FieldValues()
{
    // Columns without a field here keep what the load read.
    QVariantMap v;
    // Later inserts replace earlier ones, so the order sets who wins: the loaded columns, then the
    // fields, then the document and situation, and last the values of Tela2. For a new customer
    // there is nothing loaded to start from.
    if (Cod != 0)
        for (auto it = loadedKeep_.cbegin(); it != loadedKeep_.cend(); ++it)
            v.insert(it.key(), it.value());
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it)
        v.insert(it.key(), RegistryFields::shownText(it.value()));
    // the document as the store writes it, so one stored bare and left untouched is not taken
    // for an edit
    v.insert(QStringLiteral("CGC"), DocumentMode::maskedForm(v.value(QStringLiteral("CGC")).toString()));
    // A group with nothing chosen gives a negative index, which is saved as 0.
    v.insert(QStringLiteral("Situacao"), QString::number(qMax(0, SitCli->itemIndex())));
    const QMap<QString, QString> comp = Tela2->values();
    for (auto it = comp.cbegin(); it != comp.cend(); ++it)
        v.insert(it.key(), it.value());
    return v;
}

int TRepForDet008::SaveRecord(int cod, const QVariantMap& values)
{
    CustomerStore::SaveRequest r;
    // "INC" in the code field stands for a new record and is handed to the store as "0".
    r.codeText = codeText() == QStringLiteral("INC") ? QStringLiteral("0") : codeText();
    r.cod = cod;
    r.cadOk = CadOk;
    r.mode = DocumentMode::read(*DMTab);
    r.invoiceEmail = NotFiscEletTela1->text();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        r.fields.insert(it.key(), it.value().toString());
    // The code travels in codeText and cod, so it is taken out of the columns to write.
    r.fields.remove(QStringLiteral("Codigo"));
    try {
        const int code = store_.save(r).code;
        // Dropped only after a save that worked; after a failed one the user can correct the
        // fields and save again without giving the consent anew.
        CadOk = 0;
        return code;
    } catch (const CustomerError& e) {
        // Turned into a DbError, the type that this window's other handlers catch; the message
        // stays the same.
        throw DbError(e.message());
    }
}

void TRepForDet008::DeleteRecord(int code)
{
    try {
        DeleteCascade::Run run(*DMTab);
        run.deleteCustomer(code);
        // Not reached when deleteCustomer() throws, so a deletion that fails part way is never
        // committed.
        run.commit();
    } catch (const CustomerError& e) {
        throw DbError(e.message());
    }
}

bool TRepForDet008::leaveAddressField(QObject* watched, int key)
{
    // Esc from the first field of the billing or delivery tab goes back a tab.
    if (key != Qt::Key_Escape)
        return false;
    // true tells eventFilter() that Esc has been used up, so the general Esc handling doesn't move
    // the focus a second time. The page is switched first because a field on a hidden page can't
    // take the focus.
    if (watched == edits_.value(QStringLiteral("RuaCob"))) {
        Pages->setCurrentIndex(0);
        edits_.value(QStringLiteral("Fax"))->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == edits_.value(QStringLiteral("RuaEnt"))) {
        Pages->setCurrentIndex(1);
        edits_.value(QStringLiteral("IeCob"))->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool TRepForDet008::leaveTabEnd(QObject* watched)
{
    // Fax leads to the billing tab, IeCob to the delivery tab and IeEnt to the save button; any
    // other field gives false and nothing moves. Both Enter and the queued check in eventFilter()
    // come here.
    if (watched == edits_.value(QStringLiteral("Fax"))) {
        Pages->setCurrentIndex(1);
        edits_.value(QStringLiteral("RuaCob"))->setFocus(Qt::TabFocusReason);
        return true;
    }
    const bool cob = watched == edits_.value(QStringLiteral("IeCob"));
    if (!cob && watched != edits_.value(QStringLiteral("IeEnt")))
        return false;
    // For a new customer the billing mobile follows the establishment's once more at the end of
    // these two tabs.
    if (Cod == 0)
        edits_.value(QStringLiteral("FaxCob"))->setText(edits_.value(QStringLiteral("Fax"))->text());
    if (cob) {
        Pages->setCurrentIndex(2);
        edits_.value(QStringLiteral("RuaEnt"))->setFocus(Qt::TabFocusReason);
    } else {
        focusSave(Qt::TabFocusReason);
    }
    return true;
}

void TRepForDet008::keyPressEvent(QKeyEvent* event)
{
    // With the focus in the document field F4 never gets this far: eventFilter() takes it there
    // for the CNPJ look-up. A disabled debts button turns the key off as well.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier && DebCli->isEnabled()) {
        ShowDebts();
        return;
    }
    RegistryWindow::keyPressEvent(event);
}

bool TRepForDet008::eventFilter(QObject* watched, QEvent* event)
{
    // The code field's exit is this window's own (the offer to register an unknown code).
    if (isCodeField(watched) && event->type() == QEvent::FocusOut) {
        // Changing to another window also sends FocusOut, but the user hasn't left the field, so
        // the code isn't looked up.
        if (!IsWindowSwitch(event))
            Edit1Exit();
        // Goes past RegistryWindow to its base on purpose: the code's exit has just been handled
        // here and must not be handled a second time.
        return StyledWindow::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Remembered for the FocusOut that may follow: it shows whether the field was left by Esc.
        // Keys in the code field are not recorded here.
        if (!isCodeField(watched))
            Key2 = key;
        if (leaveAddressField(watched, key))
            return true;
        // The keys of single fields come before the general F2 cases below; returning true keeps
        // the key from the field itself and from the base class.
        if (watched == Cgc && key == Qt::Key_F2) {
            StepDocumentMode();
            return true;
        }
        if (watched == Cgc && key == Qt::Key_F4) {
            TF_001::OpenFromRegistry(this, Cgc->text());
            return true;
        }
        if (watched == edits_.value(QStringLiteral("Rua")) && key == Qt::Key_F2) {
            ShowPostalCodes(false);
            return true;
        }
        if (watched == GridCep && customer008::isEnterKey(key)) {
            // true brings the message and moves on to the field after the street; the "TRANSFERE"
            // button passes false and stops at the street.
            TransferPostalCode(true);
            return true;
        }
        if (key == Qt::Key_F2 && codeFields_.contains(watched)) {
            CodeLookup(codeFields_.value(watched), false);
            return true;
        }
        if (key == Qt::Key_F2) {
            for (const QString& city : {QStringLiteral("Cidade"), QStringLiteral("CidadeCob"), QStringLiteral("CidadeEnt")})
                if (watched == edits_.value(city)) {
                    CityLookup(city);
                    return true;
                }
        }
    } else if (type == QEvent::FocusIn && !IsWindowSwitch(event)) {
        // The name is taken away while the code is being edited, so an old name never stands
        // beside a new code; CodeExit() writes it again.
        if (codeFields_.contains(watched))
            codeLabel(codeFields_.value(watched))->clear();
        else if (watched == edits_.value(QStringLiteral("Nome")))
            NomeEnter();
        else if (watched == edits_.value(QStringLiteral("DataCadastro")))
            DataCadastroEnter();
        else if (watched == edits_.value(QStringLiteral("Ie")))
            IeEnter();
    } else if (type == QEvent::FocusOut && !IsWindowSwitch(event)) {
        const bool byEsc = Key2 == Qt::Key_Escape;
        // The copies in the list run however the field is left, even by Esc; the mobile's does
        // not.
        if (Cod == 0) {
            for (const auto& [from, to] : customer008::includeCopies())
                if (watched == edits_.value(from))
                    for (const QString& t : to)
                        edits_.value(t)->setText(edits_.value(from)->text());
            if (!byEsc && watched == edits_.value(QStringLiteral("Fax")))
                edits_.value(QStringLiteral("FaxCob"))->setText(edits_.value(QStringLiteral("Fax"))->text());
        }
        // Esc leaves a code unchecked, so a wrong one can't hold the user in the field.
        if (!byEsc && codeFields_.contains(watched))
            CodeExit(codeFields_.value(watched));
        if (watched == NotFiscEletTela1)
            Pages->setCurrentIndex(0);
        if (watched == Cgc)
            CgcExit();
        // Left by Tab or the mouse too: once the focus has settled, the next tab. Not when the
        // code field was clicked (another record starts there, and the keys typed next are for
        // it), nor once something else has moved the focus (a button's click, a check).
        const QList<QObject*> tabEnds{edits_.value(QStringLiteral("Fax")), edits_.value(QStringLiteral("IeCob")),
                                      edits_.value(QStringLiteral("IeEnt"))};
        // Qt has already set the new focus widget when FocusOut arrives, so this is where the
        // focus is going; it is null when no widget of the program takes it.
        QWidget* to = QApplication::focusWidget();
        if (!byEsc && tabEnds.contains(watched) && !isCodeField(to)) {
            // Guarded pointers, because the check runs later and either widget may be gone by
            // then; they turn null instead of dangling.
            QPointer<QObject> left(watched);
            QPointer<QWidget> settled(to);
            queueLeaveCheck(this, [this, left, settled] {
                // The tab advances only if the focus is still where it first went. When a check or
                // a click has moved it meanwhile, that move stands.
                if (left && isVisible() && QApplication::focusWidget() == settled.data())
                    leaveTabEnd(left);
            });
        }
    }
    // Events not used up above still get the base class's handling, including focus changes that
    // were acted on here.
    return RegistryWindow::eventFilter(watched, event);
}
