/*
 * Builds and runs two scrollable pages of the customer window. The first holds three lists (banks,
 * commercial references, partners) that share one set of methods through ListTab and Kind, plus a
 * financial sheet and invoice settings. load() fills it and keeps snapshots of the sheet and
 * settings, GridClick() one of the clicked row; the saves pass these on for comparison and read
 * the data again. The second page holds further customer fields, saved by the main window, and the
 * contacts. The grids work on shared queries of DMTab, so a query is opened or moved before its
 * grid is refreshed.
 */
#include "registries/customers/customer_pages_008.h"

#include "registries/contacts_093.h"
#include "registries/customers/customer_lists_store.h"
#include "registries/customers/customer_registry_008.h"
#include "registries/customers/customer_registry_rules.h"
#include "registries/customers/customer_store.h"
#include "data/db_error.h"
#include "data/empty_values.h"
#include "data/shared_query.h"
#include "platform/core/money.h"
#include "platform/core/shared_routines.h"
#include "ui/calendar_popup.h"
#include "ui/form_widgets.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"
#include "ui/query_grid.h"
#include "ui/radio_group.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace customerpages008 {

// The picture at the left of a page: back to the main panel.
QToolButton* backButton(QWidget* parent)
{
    // Takes no focus, so clicking it does not by itself run the leaving checks of the field being
    // edited. The caller connects the click.
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("Image1"));
    b->setArrowType(Qt::LeftArrow);
    b->setToolTip(QStringLiteral("Volta ao cadastro"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Adds a least height to the grid of RegistryFields, so that the form above cannot squeeze the
// list away.
QTableView* readOnlyGrid(QWidget* parent, const QString& name)
{
    QTableView* g = RegistryFields::readOnlyGrid(parent, name);
    g->setMinimumHeight(120);
    return g;
}

} // namespace customerpages008

using namespace customerpages008;

// ---------------------------------------------------------------------------------------------

CustomerSubRecordPages::CustomerSubRecordPages(TRepForDet008& window, QWidget* parent)
    : QScrollArea(parent), w_(window), records_(*DMTab)
{
    // DMTab must be set before this page is built: the initialiser list dereferences it, and
    // buildList() attaches the grids to its queries.
    setObjectName(QStringLiteral("Tela3"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    inner_ = new QWidget;
    auto* outer = new QHBoxLayout(inner_);
    QToolButton* back = backButton(inner_);
    connect(back, &QToolButton::clicked, &w_, &TRepForDet008::BackToMainPanel);
    outer->addWidget(back, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    Status = new QLabel(QStringLiteral("(ALTERANDO)"), inner_);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Shown by GridClick() while a stored row is being changed, hidden while the fields are for a
    // new one.
    Status->hide();
    right->addWidget(Status);
    PageControl3 = new QTabWidget(inner_);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    right->addWidget(PageControl3, 1);
    outer->addLayout(right, 1);
    setWidget(inner_);

    // The kinds come before buildList(), which picks query, grid name and handlers by them. tab()
    // relies on the same order.
    tabs_[0].kind = Kind::Bank;
    tabs_[1].kind = Kind::CommercialReference;
    tabs_[2].kind = Kind::Partner;
    // field name, column, label, length (-1 CPF mask, -2 postal code mask, -3 date, -4 share)
    PageControl3->addTab(buildList(tabs_[0],
                                   {{"Banco", "Banco", "Banco", 90},
                                    {"Agencia", "Agencia", "Agencia", 30},
                                    {"Conta", "Conta", "Conta", 30},
                                    {"TelefoneBan", "Telefone", "Telefone", 30}},
                                   {{"BANCO", "Banco"}, {"AGENCIA", "Agencia"}, {"CONTA", "Conta"}, {"TELEFONE", "Telefone"}},
                                   QStringLiteral("Grava Banco")),
                         QStringLiteral("Bancos"));
    // The first name is the widget's, the second the column's: TelefoneRefCom here, TelefoneBan
    // and TelefoneSoc on the other tabs are all stored as Telefone. GridClick() and SaveListRow()
    // go by the column name.
    PageControl3->addTab(buildList(tabs_[1],
                                   {{"NomeRefCom", "Nome", "Nome", 40},
                                    {"EnderecoRefCom", "Endereco", "Endereço", 40},
                                    {"BairroRefCom", "Bairro", "Bairro", 30},
                                    {"CidadeRefCom", "Cidade", "Cidade - F2 consulta", 30},
                                    {"UfRefCom", "Uf", "U.f.", 2},
                                    {"CepRefCom", "Cep", "C.e.p.", -2},
                                    {"TelefoneRefCom", "Telefone", "Telefone", 30}},
                                   {{"CODCLI", "Cliente"}, {"NOME", "Nome"}, {"ENDERECO", "Endereço"}, {"TELEFONE", "Telefone"},
                                    {"CIDADE", "Cidade"}, {"BAIRRO", "Bairro"}, {"UF", "U.f."}, {"CEP", "C.e.p."}},
                                   QStringLiteral("GRAVA Ref.Com.")),
                         QStringLiteral("Ref.com."));
    // The grid shows six of the eight fields; Telefone and Celular appear once a row is clicked.
    PageControl3->addTab(buildList(tabs_[2],
                                   {{"Acionista", "Acionista", "Nome do acionista", 90},
                                    {"Cnpf", "Cnpf", "Cnpf", -1},
                                    {"Rg", "Rg", "R.G.", 18},
                                    {"DatNasc", "DatNasc", "Data Nascimento", -3},
                                    {"Cargo", "Cargo", "Cargo", 30},
                                    {"TelefoneSoc", "Telefone", "Telefone", 30},
                                    {"Celular", "Celular", "Celular", 30},
                                    {"PerCap", "PerCap", "Perc.do Capital", -4}},
                                   {{"ACIONISTA", "Acionista"}, {"CNPF", "Cnpf"}, {"RG", "R.G."}, {"DATNASC", "Nascimento"},
                                    {"CARGO", "Cargo"}, {"PERCAP", "Perc.Capital"}},
                                   QStringLiteral("Grava Sócio")),
                         QStringLiteral("Sócios"));

    // The financial sheet.
    auto* sheetPage = new QWidget(PageControl3);
    auto* sf = new QFormLayout(sheetPage);
    // The number chooses the widget: 0 an amount, -3 a date, otherwise the greatest length. The
    // name is also the key in `sheet`, under which the other methods find the field.
    const std::tuple<const char*, const char*, int> sheetFields[] = {
        {"CapitalInicial", "Capital Incial", 0}, {"JunCom", "Nr.Junta Comercial", 18},
        {"CapitalGiro", "Capital Giro", 0},      {"RamAti", "Ramo Atividade", 30},
        {"EstoqueAtual", "Estoque Atual", 0},    {"DatFun", "Data de fundação", -3},
        {"Credito", "Credito", 0},               {"ObsCom", "Observação", 120}};
    for (const auto& [name, label, len] : sheetFields) {
        QLineEdit* e = nullptr;
        if (len == 0) {
            // Only digits and the decimal comma are typed; the thousands points come back on leaving.
            e = new QLineEdit(sheetPage);
            e->setObjectName(QString::fromLatin1(name));
            e->setMaxLength(18);
            // The filter stops unwanted characters as they are typed; the caption is kept for the
            // message AmountExit() shows.
            e->installEventFilter(this);
            moneyFields_.insert(e, QString::fromUtf8(label));
        } else if (len == -3) {
            e = edit(sheetPage, QString::fromLatin1(name), 10);
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        } else {
            e = edit(sheetPage, QString::fromLatin1(name), len);
        }
        sf->addRow(QString::fromUtf8(label), e);
        sheet.insert(QString::fromLatin1(name), e);
        // e is captured by value, one pointer for each pass of the loop. The signal comes on Enter
        // as well as on leaving the field.
        if (len == 0)
            connect(e, &QLineEdit::editingFinished, this, [this, e] { AmountExit(e); });
    }
    auto* sheetButtons = new QHBoxLayout;
    auto* gavaCom = new QPushButton(QStringLiteral("Grava Complemento"), sheetPage);
    gavaCom->setObjectName(QStringLiteral("GavaCom"));
    auto* delCom = new QPushButton(QStringLiteral("Elimina Registro"), sheetPage);
    delCom->setObjectName(QStringLiteral("EliminaCom"));
    delCom->setStyleSheet(QStringLiteral("color: red;"));
    sheetButtons->addWidget(gavaCom);
    sheetButtons->addWidget(delCom);
    sheetButtons->addStretch(1);
    sf->addRow(sheetButtons);
    connect(gavaCom, &QPushButton::clicked, this, &CustomerSubRecordPages::GavaComClick);
    connect(delCom, &QPushButton::clicked, this, &CustomerSubRecordPages::DeleteSheet);
    PageControl3->addTab(sheetPage, QStringLiteral("Complemento"));

    // The NF-e settings.
    auto* nfePage = new QWidget(PageControl3);
    auto* nf = new QVBoxLayout(nfePage);
    // Starts at -1, no button chosen, which is also what showLoaded() sets when no settings are
    // stored.
    SitNotFisEle = new RadioGroup(QStringLiteral("Situacao da NFe"),
                                  {QStringLiteral("Regime especial tributário"), QStringLiteral("Simples Nacional"),
                                   QStringLiteral("Normal")},
                                  nfePage, Qt::Vertical, -1);
    SitNotFisEle->setObjectName(QStringLiteral("SitNotFisEle"));
    nf->addWidget(SitNotFisEle);
    nf->addWidget(new QLabel(QStringLiteral("Email para nota fiscal eletrônica"), nfePage));
    EmaNotFisEle = RegistryFields::caseEdit(nfePage, QStringLiteral("EmaNotFisEle"), 50, true);
    nf->addWidget(EmaNotFisEle);
    auto* nfButtons = new QHBoxLayout;
    auto* grava = new QPushButton(QStringLiteral("Grava Nota Fiscal"), nfePage);
    grava->setObjectName(QStringLiteral("BitBtn2"));
    auto* tira = new QPushButton(QStringLiteral("Tira configuração de todos os clientes"), nfePage);
    tira->setObjectName(QStringLiteral("BitBtn3"));
    auto* delNfe = new QPushButton(QStringLiteral("Elimina Registro"), nfePage);
    delNfe->setObjectName(QStringLiteral("EliminaNfe"));
    delNfe->setStyleSheet(QStringLiteral("color: red;"));
    nfButtons->addWidget(grava);
    nfButtons->addWidget(tira);
    nfButtons->addWidget(delNfe);
    nfButtons->addStretch(1);
    nf->addLayout(nfButtons);
    nf->addStretch(1);
    connect(grava, &QPushButton::clicked, this, &CustomerSubRecordPages::GravaNotaFiscal);
    connect(tira, &QPushButton::clicked, this, &CustomerSubRecordPages::ClearAllRegimes);
    connect(delNfe, &QPushButton::clicked, this, &CustomerSubRecordPages::DeleteInvoiceSettings);
    PageControl3->addTab(nfePage, QStringLiteral("Nota Fiscal Eletronica"));
    // 4 is this tab's place in the order the tabs were added: banks, references, partners, sheet,
    // invoice. A tab put in ahead of it would need a new number here.
    connect(PageControl3, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 4)
            EmaNotFisEle->setFocus(Qt::OtherFocusReason);
    });

    CalendarPopup::Options o;
    o.todayOnEntry = false; // a partner may have no birth date
    o.checkOnExit = false;
    Cal2 = new CalendarPopup(inner_, o);
    Cal2->setObjectName(QStringLiteral("Cal2"));
    // Asks for a field of the partner tab, so it has to come after buildList() has filled that
    // tab.
    Cal2->addDateField(listField(Kind::Partner, QStringLiteral("DatNasc")));
}

QLineEdit* CustomerSubRecordPages::edit(QWidget* parent, const QString& name, int maxLength)
{
    return RegistryFields::caseEdit(parent, name, maxLength);
}

// Must match the kinds given in the constructor. The last branch takes whatever is neither bank
// nor reference.
CustomerSubRecordPages::ListTab& CustomerSubRecordPages::tab(Kind kind)
{
    return kind == Kind::Bank ? tabs_[0] : kind == Kind::CommercialReference ? tabs_[1] : tabs_[2];
}

// Makes one list tab: form, buttons and grid, with the widgets recorded in t. t.fields finds a
// field by column for reading and saving; t.order keeps them as displayed, for the Esc chain, the
// first focus and clearing.
QWidget* CustomerSubRecordPages::buildList(ListTab& t, const QList<std::tuple<QString, QString, QString, int>>& fields,
                                           const QList<QPair<QString, QString>>& grid, const QString& saveCaption)
{
    auto* page = new QWidget(PageControl3);
    auto* lay = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    for (const auto& [name, column, label, len] : fields) {
        QLineEdit* e = nullptr;
        // Negative lengths stand for special fields: -4 is the share, with digits and a comma, put
        // in shape by PerCapExit(); the others get a mask.
        if (len == -4) {
            e = RegistryFields::digitsEdit(page, name, 30, QStringLiteral(","));
            connect(e, &QLineEdit::editingFinished, this, &CustomerSubRecordPages::PerCapExit);
        } else if (len < 0) {
            e = new QLineEdit(page);
            e->setObjectName(name);
            // An empty masked field does not read as an empty string. Qt drops the blanks but
            // keeps the separators, so an untouched date gives "//" and a postal code "-".
            e->setInputMask(len == -1 ? QStringLiteral("999.999.999-99;_")
                            : len == -2 ? QStringLiteral("99999-999;_")
                                        : QStringLiteral("99/99/9999;_"));
        } else {
            e = edit(page, name, len);
        }
        form->addRow(label, e);
        t.fields.insert(column, e);
        t.order << e;
    }
    lay->addLayout(form);
    auto* buttons = new QHBoxLayout;
    t.save = new QPushButton(saveCaption, page);
    t.cancel = new QPushButton(QStringLiteral("Cancela Alteração"), page);
    t.remove = new QPushButton(QStringLiteral("Elimina Registro"), page);
    t.remove->setStyleSheet(QStringLiteral("color: red;"));
    // Belongs to a change under way; GridClick() shows it and endChange() hides it again.
    t.cancel->hide();
    for (QPushButton* b : {t.save, t.cancel, t.remove})
        buttons->addWidget(b);
    buttons->addStretch(1);
    lay->addLayout(buttons);
    // The handlers capture this copy and look the tab up by tab(), so they hold no reference to
    // the parameter t.
    const Kind kind = t.kind;
    t.grid = readOnlyGrid(page, kind == Kind::Bank ? QStringLiteral("DBGCliBan")
                                : kind == Kind::CommercialReference ? QStringLiteral("DBGrid6")
                                                                     : QStringLiteral("DBGrid4"));
    t.grid->setToolTip(QStringLiteral("Clique para alterar o registro."));
    QList<SharedQueryModel::Column> cols;
    for (const auto& [field, title] : grid)
        cols.append({field, title, 0});
    // Other code can move the cursor of this shared query, which is why GridClick() and
    // DeleteListRow() seek their row first.
    t.model = new SharedQueryModel(DMTab->Q(CustomerSubRecords::listQuery(kind)), cols, this);
    t.grid->setModel(t.model);
    lay->addWidget(t.grid, 1);
    connect(t.grid, &QTableView::clicked, this, [this, kind](const QModelIndex& i) { GridClick(kind, i.row()); });
    connect(t.save, &QPushButton::clicked, this, [this, kind] { SaveListRow(kind); });
    connect(t.cancel, &QPushButton::clicked, this, [this, kind] { CancelChange(kind); });
    connect(t.remove, &QPushButton::clicked, this, [this, kind] { DeleteListRow(kind); });
    return page;
}

// Esc goes back one field at a time and from the save button to the last field. The first field of
// a tab has no target here; eventFilter() takes it to the tab before.
void CustomerSubRecordPages::wireKeys(WindowConventions& c)
{
    for (ListTab& t : tabs_) {
        for (int i = 1; i < t.order.size(); ++i)
            c.setEscTarget(t.order.at(i), t.order.at(i - 1));
        c.setEscTarget(t.save, t.order.last());
        t.order.first()->installEventFilter(this);
    }
    // The references' district goes back to the street, as the form always did.
    const QStringList order = {QStringLiteral("CapitalInicial"), QStringLiteral("JunCom"), QStringLiteral("CapitalGiro"),
                               QStringLiteral("RamAti"), QStringLiteral("EstoqueAtual"), QStringLiteral("DatFun"),
                               QStringLiteral("Credito"), QStringLiteral("ObsCom")};
    for (int i = 1; i < order.size(); ++i)
        c.setEscTarget(sheet.value(order.at(i)), sheet.value(order.at(i - 1)));
    // This filter was installed once already, for the amounts. Installing it again makes Qt move
    // it to the front, not call it twice, so this page sees Esc before filters added since.
    sheet.value(QStringLiteral("CapitalInicial"))->installEventFilter(this);
    QLineEdit* cnpf = listField(Kind::Partner, QStringLiteral("Cnpf"));
    // Removing a filter that is not there does nothing, so this may run more than once. The filter
    // is needed here for the FocusOut that starts the CPF check.
    cnpf->removeEventFilter(this);
    cnpf->installEventFilter(this);
    QLineEdit* city = listField(Kind::CommercialReference, QStringLiteral("Cidade"));
    city->installEventFilter(this);
}

// Only shows and focuses; the data is what load() or clear() left in the fields.
void CustomerSubRecordPages::showOnFirstTab()
{
    show();
    PageControl3->setCurrentIndex(0);
    listField(Kind::Bank, QStringLiteral("Banco"))->setFocus(Qt::OtherFocusReason);
}

// Leaves the page as for a customer with nothing stored. Snapshots and record numbers go with the
// texts, or the next save would be compared with, or aimed at, the previous customer's records.
void CustomerSubRecordPages::clear()
{
    for (ListTab& t : tabs_) {
        for (QLineEdit* e : std::as_const(t.order))
            e->clear();
        t.seq = 0;
        t.shown.clear();
        t.cancel->hide();
    }
    Status->hide();
    for (QLineEdit* e : std::as_const(sheet))
        e->clear();
    CodCom = 0;
    CodNotFis = 0;
    sheetShown_.clear();
    invoiceShown_.clear();
    SitNotFisEle->setItemIndex(-1);
    EmaNotFisEle->clear();
    // Closed before the models are refreshed, so that the grids come out empty.
    for (const char* q : {"QCliBan", "QCliRefCom", "QCliSoc"})
        DMTab->Q(QString::fromLatin1(q)).close();
    for (ListTab& t : tabs_)
        t.model->refresh();
}

// Reads first: if that throws, the fields still show what they did before, and the exception is
// left to the caller.
void CustomerSubRecordPages::load(int codCli)
{
    const CustomerSubRecords::Loaded l = records_.load(codCli);
    for (ListTab& t : tabs_) {
        t.seq = 0;
        t.shown.clear();
        t.cancel->hide();
        QueryGrid::standOnQueryRow(t.grid, t.model);
    }
    Status->hide();
    showLoaded(l);
}

// Fills the sheet and invoice tabs and takes a new snapshot of each. A record number of 0 means
// none is stored, and its fields are emptied.
void CustomerSubRecordPages::showLoaded(const CustomerSubRecords::Loaded& l)
{
    CodCom = l.codCom;
    if (l.codCom != 0) {
        sheet.value(QStringLiteral("CapitalInicial"))->setText(l.capitalInicial);
        sheet.value(QStringLiteral("CapitalGiro"))->setText(l.capitalGiro);
        sheet.value(QStringLiteral("EstoqueAtual"))->setText(l.estoqueAtual);
        sheet.value(QStringLiteral("Credito"))->setText(l.credito);
        sheet.value(QStringLiteral("JunCom"))->setText(l.junCom);
        sheet.value(QStringLiteral("RamAti"))->setText(l.ramAti);
        sheet.value(QStringLiteral("ObsCom"))->setText(l.observacao);
        sheet.value(QStringLiteral("DatFun"))->setText(l.datFun);
    } else {
        for (QLineEdit* e : std::as_const(sheet))
            e->clear();
    }
    CodNotFis = l.codNotFis;
    SitNotFisEle->setItemIndex(l.codNotFis != 0 ? l.sitNot : -1);
    EmaNotFisEle->setText(l.codNotFis != 0 ? l.invoiceEmail : QString());
    // The e-mail is shown in the main window too; without stored settings that field is left as it
    // is.
    if (l.codNotFis != 0)
        w_.NotFiscEletTela1->setText(l.invoiceEmail);
    // Has to follow the filling above, as the snapshot includes what the fields would save at this
    // moment.
    sheetShown_ = shownRow(l.sheetRow, sheetFields(), [this] {
        CustomerSubRecords::FinancialSheet s = sheetFromFields();
        return CustomerSubRecords::sheetSaves(s);
    });
    const auto invoiceSaves = [this] { return CustomerSubRecords::invoiceSaves(SitNotFisEle->itemIndex(), EmaNotFisEle->text()); };
    invoiceShown_ = shownRow(l.invoiceRow, {{QStringLiteral("SitNot"), SitNotFisEle}, {QStringLiteral("Email"), EmaNotFisEle}},
                             invoiceSaves);
    if (invoiceShown_.isEmpty()) // none stored: the save merges one made meanwhile, told by the fields' captions
        invoiceShown_ = LoadedRow::unstored(invoiceSaves(), {{QStringLiteral("SitNot"), FormWidgets::captionOf(SitNotFisEle)},
                                                             {QStringLiteral("Email"), FormWidgets::captionOf(EmaNotFisEle)}});
}

// Joins the stored row with what a save of the untouched fields would write, so that a value which
// only looks different after its trip through the widget is not taken for an edit.
LoadedRow CustomerSubRecordPages::shownRow(const StoredRow& stored, const QMap<QString, QWidget*>& fields,
                                           const std::function<QVariantMap()>& saves)
{
    // No row gives an empty snapshot, which showLoaded() tests for.
    if (stored.isEmpty())
        return {};
    QVariantMap untouched;
    try {
        untouched = saves();
    } catch (const CustomerError& e) {
        // a shown value its field cannot read back: compared with the row alone, and told by
        // the save that reads it
        loggedDetail(QStringLiteral("Sub-registro mostrado sem o que seus campos gravam"), e.message());
    }
    QMap<QString, QString> captions;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        captions.insert(it.key(), FormWidgets::captionOf(it.value()));
    return LoadedRow::fill(stored, untouched, captions);
}

// Hands over the texts as typed. Turning them into values is left to CustomerSubRecords, which may
// refuse them.
CustomerSubRecords::FinancialSheet CustomerSubRecordPages::sheetFromFields() const
{
    CustomerSubRecords::FinancialSheet s;
    s.capitalInicial = sheet.value(QStringLiteral("CapitalInicial"))->text();
    s.capitalGiro = sheet.value(QStringLiteral("CapitalGiro"))->text();
    s.estoqueAtual = sheet.value(QStringLiteral("EstoqueAtual"))->text();
    s.credito = sheet.value(QStringLiteral("Credito"))->text();
    s.junCom = sheet.value(QStringLiteral("JunCom"))->text();
    s.datFun = sheet.value(QStringLiteral("DatFun"))->text();
    s.ramAti = sheet.value(QStringLiteral("RamAti"))->text();
    s.observacao = sheet.value(QStringLiteral("ObsCom"))->text();
    return s;
}

// The saved column is Observacao while the widget is ObsCom; the other names serve as both. The
// keys have to agree with the saved columns for the captions to belong to them.
QMap<QString, QWidget*> CustomerSubRecordPages::sheetFields() const
{
    QMap<QString, QWidget*> out;
    for (auto it = sheet.cbegin(); it != sheet.cend(); ++it)
        out.insert(it.key() == QLatin1String("ObsCom") ? QStringLiteral("Observacao") : it.key(), it.value());
    return out;
}

// Takes the clicked row into the fields for changing. From here until endChange() t.seq holds the
// row's number, which makes the next save a change of that row and not a new one.
void CustomerSubRecordPages::GridClick(Kind kind, int row)
{
    ListTab& t = tab(kind);
    SharedQuery& q = t.model->query();
    // A click can come while the query is closed, as after clear().
    if (row < 0 || !q.isOpen() || !q.seek(row))
        return;
    t.seq = q.integer(QStringLiteral("Seq"));
    for (auto it = t.fields.cbegin(); it != t.fields.cend(); ++it) {
        const QVariant v = q.value(it.key());
        // A null is shown by a filler: "00/00/0000" for the date, "0" for the share, kDots
        // elsewhere. The snapshot below keeps such a filler from passing for something the user
        // typed.
        QString text;
        if (it.key() == QLatin1String("DatNasc"))
            text = v.isNull() ? QStringLiteral("00/00/0000") : v.toString();
        else if (it.key() == QLatin1String("PerCap"))
            text = v.isNull() ? QStringLiteral("0") : Money::fromVariant(v).toString(2, true);
        else
            text = v.isNull() ? kDots : v.toString();
        it.value()->setText(text);
    }
    QMap<QString, QWidget*> fields;
    // Read back from the widgets, since a mask or length limit may have altered what was set.
    QVariantMap texts;
    for (auto it = t.fields.cbegin(); it != t.fields.cend(); ++it) {
        fields.insert(it.key(), it.value());
        texts.insert(it.key(), it.value()->text());
    }
    // Uses the query's current row, so nothing may move the cursor between the seek above and this
    // line.
    t.shown = shownRow(StoredRow::of(q.record()), fields, [&] { return CustomerSubRecords::listRowSaves(kind, texts); });
    t.order.first()->setFocus(Qt::OtherFocusReason);
    t.cancel->show();
    Status->show();
}

// Returns the tab to adding: with seq 0 the next save is for a new row.
void CustomerSubRecordPages::endChange(ListTab& t)
{
    t.seq = 0;
    t.shown.clear();
    for (QLineEdit* e : std::as_const(t.order))
        e->clear();
    t.cancel->hide();
    Status->hide();
}

// Saves the fields as a new row, or as a change of row t.seq. Without a customer it does nothing.
void CustomerSubRecordPages::SaveListRow(Kind kind)
{
    ListTab& t = tab(kind);
    const int codCli = w_.customerCode();
    if (codCli == 0)
        return;
    // Checked again here, because the check on leaving the field cannot stop a click on the save
    // button.
    if (kind == Kind::Partner && !CnpfExit())
        return;
    QVariantMap values;
    for (auto it = t.fields.cbegin(); it != t.fields.cend(); ++it)
        values.insert(it.key(), it.value()->text());
    // Saving and rereading share one failure report. On failure the method ends before
    // endChange(), so the typed fields stay for another try.
    if (!tellCustomerFailure([&] {
            records_.saveListRow(kind, codCli, t.seq, values, &t.shown);
            records_.openList(kind, codCli);
        }))
        return;
    // Only this tab is read again: the main panel keeps what was typed there.
    QueryGrid::standOnQueryRow(t.grid, t.model);
    endChange(t);
    t.order.first()->setFocus(Qt::OtherFocusReason);
}

// A failed reopening is told, but the change is ended all the same.
void CustomerSubRecordPages::CancelChange(Kind kind)
{
    ListTab& t = tab(kind);
    try {
        records_.openList(kind, w_.customerCode());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    QueryGrid::standOnQueryRow(t.grid, t.model);
    endChange(t);
    t.order.first()->setFocus(Qt::OtherFocusReason);
}

// Deletes the grid's current row, which need not be the one loaded into the fields. Nothing
// happens when there is no such row.
void CustomerSubRecordPages::DeleteListRow(Kind kind)
{
    ListTab& t = tab(kind);
    SharedQuery& q = t.model->query();
    if (!QueryGrid::seekCurrentRow(t.grid, q))
        return;
    // Both numbers are taken before the delete and the reopening, after which the query no longer
    // stands on this row.
    const int codCli = q.integer(QStringLiteral("CodCli"));
    const int seq = q.integer(QStringLiteral("Seq"));
    try {
        records_.deleteListRow(kind, codCli, seq);
        records_.openList(kind, w_.customerCode());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    QueryGrid::standOnQueryRow(t.grid, t.model);
    endChange(t);
    t.order.first()->setFocus(Qt::OtherFocusReason);
    ShowMessageForm(QStringLiteral("Registro Excluído!"));
}

bool CustomerSubRecordPages::CnpfExit()
{
    QLineEdit* f = listField(Kind::Partner, QStringLiteral("Cnpf"));
    if (IsValidCpf(f->text()))
        return true;
    ShowMessageForm(QStringLiteral("CNPF inválido!"));
    // This can run from within a focus change, so the focus is asked for once that has ended; set
    // at once, it could be lost to the widget gaining it. Naming f as context cancels the call if
    // the field is gone by then.
    QTimer::singleShot(0, f, [f] { f->setFocus(Qt::OtherFocusReason); });
    return false;
}

// A figure that does not read is kept as typed, said by its caption and given the focus back.
void CustomerSubRecordPages::refuseFigure(QLineEdit* field, const QString& message)
{
    // The same delay as in CnpfExit(), for the same reason: the message comes up while the focus
    // is moving.
    ShowMessageForm(message);
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}

// Rewrites the typed share in the format GridClick() shows. setText() does not raise
// editingFinished, so this does not call itself.
void CustomerSubRecordPages::PerCapExit()
{
    QLineEdit* f = listField(Kind::Partner, QStringLiteral("PerCap"));
    QString t = f->text();
    try {
        f->setText(CustomerSubRecords::partnerShare(t).toString(2, true));
    } catch (const CustomerError& e) {
        refuseFigure(f, e.message());
    }
}

// An empty result means the text is no amount; it is then left as typed and the message names the
// field by its caption.
void CustomerSubRecordPages::AmountExit(QLineEdit* field)
{
    if (const std::optional<QString> shown = CustomerRegistryRules::amountText(field->text()))
        field->setText(*shown);
    else
        refuseFigure(field, Money::unreadMessage(moneyFields_.value(field), field->text()));
}

// After saving, the customer is read again, which brings CodCom and the snapshots up to date for
// the next save. showLoaded() fills the invoice tab as well, replacing what was typed there and
// not saved.
void CustomerSubRecordPages::GavaComClick()
{
    const int codCli = w_.customerCode();
    if (codCli == 0)
        return;
    CustomerSubRecords::FinancialSheet s = sheetFromFields();
    if (!tellCustomerFailure([&] {
            records_.saveFinancialSheet(codCli, CodCom, s, &sheetShown_);
            showLoaded(records_.load(codCli));
        }))
        return;
    for (ListTab& t : tabs_)
        QueryGrid::standOnQueryRow(t.grid, t.model);
    sheet.value(QStringLiteral("CapitalInicial"))->setFocus(Qt::OtherFocusReason);
}

void CustomerSubRecordPages::DeleteSheet()
{
    SharedQuery& q = DMTab->Q(QStringLiteral("QCliComFic"));
    // The customer of the row the query stands on goes first; the window's code is used when the
    // query is closed or empty.
    const int codCli = q.isOpen() && q.hasRow() ? q.integer(QStringLiteral("CodCli")) : w_.customerCode();
    try {
        records_.deleteFinancialSheet(codCli);
        CustomerLists::OpenFinancialSheet(*DMTab, w_.customerCode());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    CodCom = 0;
    sheetShown_.clear();
    sheet.value(QStringLiteral("CapitalInicial"))->setFocus(Qt::OtherFocusReason);
    for (QLineEdit* e : std::as_const(sheet))
        e->clear();
    ShowMessageForm(QStringLiteral("Registro Excluído!"));
}

// Works as GavaComClick() does, and here it is the sheet tab that is filled anew along with the
// settings.
void CustomerSubRecordPages::GravaNotaFiscal()
{
    const int codCli = w_.customerCode();
    if (codCli == 0)
        return;
    if (!tellCustomerFailure([&] {
            records_.saveInvoiceSettings(codCli, SitNotFisEle->itemIndex(), EmaNotFisEle->text(), &invoiceShown_);
            showLoaded(records_.load(codCli));
        }))
        return;
    for (ListTab& t : tabs_)
        QueryGrid::standOnQueryRow(t.grid, t.model);
    ShowMessageForm(QStringLiteral("DADOS DE NOTA FISCAL GRAVADO COM SUCESSO!!!"));
    EmaNotFisEle->setFocus(Qt::OtherFocusReason);
}

void CustomerSubRecordPages::DeleteInvoiceSettings()
{
    SharedQuery& q = DMTab->Q(QStringLiteral("QCliNotFisEle"));
    const int codCli = q.isOpen() && q.hasRow() ? q.integer(QStringLiteral("CodCli")) : w_.customerCode();
    try {
        records_.deleteInvoiceSettings(codCli);
        CustomerLists::OpenInvoiceSettings(*DMTab, w_.customerCode());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    EmaNotFisEle->setFocus(Qt::OtherFocusReason);
    SitNotFisEle->setItemIndex(-1);
    EmaNotFisEle->clear();
    CodNotFis = 0;
    // Dropped with the record number, or the next save would be compared with settings that no
    // longer exist.
    invoiceShown_.clear();
    ShowMessageForm(QStringLiteral("Registro Excluído!"));
}

// Takes no customer code. The page is not read again, so the radio group keeps what was last
// loaded or chosen.
void CustomerSubRecordPages::ClearAllRegimes()
{
    try {
        records_.clearAllRegimes();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

bool CustomerSubRecordPages::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Lets through digits, the comma and keys without a printable character, such as
        // Backspace. Typing 1.234,5 leaves 1234,5. Pasted text is not stopped here; AmountExit()
        // judges it.
        if (moneyFields_.contains(watched)) {
            const QString t = static_cast<QKeyEvent*>(event)->text();
            if (t.size() == 1 && t.at(0).isPrint() && !t.at(0).isDigit() && t.at(0) != u',')
                return true;
        }
        auto goTo = [this](int page, QWidget* f) {
            PageControl3->setCurrentIndex(page);
            f->setFocus(Qt::OtherFocusReason);
            return true;
        };
        // Esc on the first field of a tab goes to the first field of the tab before, and from the
        // banks to the main panel.
        if (key == Qt::Key_Escape) {
            if (watched == tabs_[0].order.first()) {
                w_.BackToMainPanel();
                return true;
            }
            if (watched == tabs_[1].order.first())
                return goTo(0, tabs_[0].order.first());
            if (watched == tabs_[2].order.first())
                return goTo(1, tabs_[1].order.first());
            if (watched == sheet.value(QStringLiteral("CapitalInicial")))
                return goTo(2, tabs_[2].order.first());
        }
        if (key == Qt::Key_F2 && watched == listField(Kind::CommercialReference, QStringLiteral("Cidade"))) {
            windowRegistry().showModal(QStringLiteral("TRepForDet019"));
            // Read after the look-up window: the row QCid stands on is taken as the choice. A null
            // name or state leaves its field as it was.
            SharedQuery& q = DMTab->Q(QStringLiteral("QCid"));
            if (q.isOpen() && q.hasRow()) {
                if (!q.value(QStringLiteral("NOME")).isNull())
                    listField(Kind::CommercialReference, QStringLiteral("Cidade"))->setText(q.text(QStringLiteral("NOME")));
                if (!q.value(QStringLiteral("ESTADO")).isNull())
                    listField(Kind::CommercialReference, QStringLiteral("Uf"))->setText(q.text(QStringLiteral("ESTADO")));
            }
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && !IsWindowSwitch(event)
               && watched == listField(Kind::Partner, QStringLiteral("Cnpf"))) {
        CnpfExit(); // also when left by Esc
    }
    return QScrollArea::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------

CustomerComplementPages::CustomerComplementPages(TRepForDet008& window, QWidget* parent) : QScrollArea(parent), w_(window)
{
    setObjectName(QStringLiteral("Tela2"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* outer = new QHBoxLayout(inner);
    QToolButton* back = backButton(inner);
    connect(back, &QToolButton::clicked, &w_, &TRepForDet008::BackToMainPanel);
    outer->addWidget(back, 0, Qt::AlignTop);
    PageControl2 = new QTabWidget(inner);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    outer->addWidget(PageControl2, 1);
    setWidget(inner);

    auto* comp = new QWidget(PageControl2);
    auto* f = new QFormLayout(comp);
    Site = RegistryFields::caseEdit(comp, QStringLiteral("Site"), 100, true);
    f->addRow(QStringLiteral("Site do cliente"), Site);
    auto memo = [comp](const char* name) {
        auto* m = new QPlainTextEdit(comp);
        m->setObjectName(QString::fromLatin1(name));
        // Tab leaves these memos instead of writing a tab character, so the keyboard can get
        // through the form.
        m->setTabChangesFocus(true);
        m->setMinimumHeight(50);
        return m;
    };
    ReferenciaRepresentante = memo("ReferenciaRepresentante");
    Observacao = memo("Observacao");
    ReferenciaComercial = memo("ReferenciaComercial");
    f->addRow(QStringLiteral("Parecer do Representante"), ReferenciaRepresentante);
    f->addRow(QStringLiteral("Observação deste cliente"), Observacao);
    f->addRow(QStringLiteral("Parecer do comercial"), ReferenciaComercial);
    Suframa = new QLineEdit(comp);
    Suframa->setObjectName(QStringLiteral("Suframa"));
    Suframa->setMaxLength(20);
    // The button's position is what values() gives out and showCustomer() reads: 0 for INCIDE IPI,
    // 1 for Não Incide IPI. Changing the order of the captions would change the meaning of values
    // already stored.
    SitIpi = new RadioGroup(QStringLiteral("Situação do ipi "), {QStringLiteral("INCIDE IPI"), QStringLiteral("Não Incide IPI")}, comp);
    SitIpi->setObjectName(QStringLiteral("SitIpi"));
    SitEmail = new RadioGroup(QStringLiteral("Ao Enviar ped. à representada"),
                              {QStringLiteral("Não envia cópia ao cliente"), QStringLiteral("Envia cópia ao cliente")}, comp);
    SitEmail->setObjectName(QStringLiteral("SitEmail"));
    GraCli2 = new QPushButton(QStringLiteral("Grava"), comp);
    GraCli2->setObjectName(QStringLiteral("GraCli2"));
    // on one row, so that "Grava" stays in view on a small screen
    auto* last = new QHBoxLayout;
    last->addWidget(new QLabel(QStringLiteral("Suframa"), comp));
    last->addWidget(Suframa);
    last->addWidget(SitIpi);
    last->addWidget(SitEmail);
    last->addWidget(GraCli2, 0, Qt::AlignBottom);
    f->addRow(last);
    connect(GraCli2, &QPushButton::clicked, this, &CustomerComplementPages::GraCli2Click);
    PageControl2->addTab(comp, QStringLiteral("Complemento"));

    auto* contacts = new QWidget(PageControl2);
    auto* cl = new QVBoxLayout(contacts);
    auto* bar = new QHBoxLayout;
    Cadastra = new QPushButton(QStringLiteral("   Cadastra contatos"), contacts);
    Altera = new QPushButton(QStringLiteral("Altera"), contacts);
    DeletaContato = new QPushButton(QStringLiteral("Deleta"), contacts);
    Cadastra->setObjectName(QStringLiteral("CadastraContatos"));
    Altera->setObjectName(QStringLiteral("AlteraContato"));
    DeletaContato->setObjectName(QStringLiteral("DeletaContato"));
    for (QPushButton* b : {Cadastra, Altera, DeletaContato})
        bar->addWidget(b);
    bar->addStretch(1);
    cl->addLayout(bar);
    DBGridContato = readOnlyGrid(contacts, QStringLiteral("DBGridContato"));
    // Built on the same shared query that the Altera and Deleta handlers and the click below use,
    // so grid and query must stay on the same row.
    contacts_ = new SharedQueryModel(DMTab->Q(QStringLiteral("QContatos")),
                                     {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
                                      {QStringLiteral("NOME"), QStringLiteral("Nome"), 200},
                                      {QStringLiteral("CELULAR"), QStringLiteral("Celular"), 100},
                                      {QStringLiteral("TELEFONE"), QStringLiteral("Telefone"), 100},
                                      {QStringLiteral("EMAIL"), QStringLiteral("Email"), 200}},
                                     this);
    DBGridContato->setModel(contacts_);
    cl->addWidget(DBGridContato, 1);
    connect(Cadastra, &QPushButton::clicked, this, &CustomerComplementPages::CadastraContato);
    connect(Altera, &QPushButton::clicked, this, &CustomerComplementPages::AlteraContato);
    connect(DeletaContato, &QPushButton::clicked, this, &CustomerComplementPages::DeletaContatoClick);
    // Moves the query to the clicked row, as code that reads QContatos sees its current row and
    // not the grid's selection.
    connect(DBGridContato, &QTableView::clicked, this,
            [](const QModelIndex& i) { DMTab->Q(QStringLiteral("QContatos")).seek(i.row()); });
    PageControl2->addTab(contacts, QStringLiteral("Contatos do cliente"));
}

void CustomerComplementPages::wireKeys(WindowConventions& c)
{
    c.setEscTarget(ReferenciaRepresentante, Observacao);
    c.setEscTarget(Observacao, ReferenciaComercial);
    c.setEscTarget(ReferenciaComercial, Site);
    c.setEscTarget(Suframa, ReferenciaComercial);
    c.setEscTarget(GraCli2, Suframa);
    // These two are filtered here because their Esc changes tab or leaves the page, which a target
    // field alone does not do.
    Site->installEventFilter(this);
    DBGridContato->installEventFilter(this);
}

// The keys must be the ones showCustomer() reads. A group with nothing chosen has index -1 and is
// given as "0", the first button.
QMap<QString, QString> CustomerComplementPages::values() const
{
    return {{QStringLiteral("Site"), Site->text()},
            {QStringLiteral("Suframa"), Suframa->text()},
            {QStringLiteral("ReferenciaRepresentante"), ReferenciaRepresentante->toPlainText()},
            {QStringLiteral("Observacao"), Observacao->toPlainText()},
            {QStringLiteral("ReferenciaComercial"), ReferenciaComercial->toPlainText()},
            {QStringLiteral("SitIpi"), QString::number(qMax(0, SitIpi->itemIndex()))},
            {QStringLiteral("SitEmail"), QString::number(qMax(0, SitEmail->itemIndex()))}};
}

// A key missing from the map reads as an empty text, and for the two groups as 0, the first
// button.
void CustomerComplementPages::showCustomer(const QMap<QString, QString>& f)
{
    Site->setText(f.value(QStringLiteral("Site")));
    Suframa->setText(f.value(QStringLiteral("Suframa")));
    ReferenciaRepresentante->setPlainText(f.value(QStringLiteral("ReferenciaRepresentante")));
    Observacao->setPlainText(f.value(QStringLiteral("Observacao")));
    ReferenciaComercial->setPlainText(f.value(QStringLiteral("ReferenciaComercial")));
    SitIpi->setItemIndex(f.value(QStringLiteral("SitIpi")).toInt());
    SitEmail->setItemIndex(f.value(QStringLiteral("SitEmail")).toInt());
}

// Puts both groups on their first button. The contacts are only refreshed from QContatos, which is
// not closed here.
void CustomerComplementPages::clear()
{
    for (QLineEdit* e : {Site, Suframa})
        e->clear();
    for (QPlainTextEdit* m : {ReferenciaRepresentante, Observacao, ReferenciaComercial})
        m->clear();
    SitIpi->setItemIndex(0);
    SitEmail->setItemIndex(0);
    contacts_->refresh();
}

// The code goes unused: QContatos has to be opened for the customer beforehand.
void CustomerComplementPages::load(int) { contacts_->refresh(); }

void CustomerComplementPages::showOnComplement()
{
    show();
    PageControl2->setCurrentIndex(0);
    Site->setFocus(Qt::OtherFocusReason);
}

// Saving is the main window's; this button runs it and looks at ErroGra, where anything but 0
// means it failed and leaves the page as it is. After a success the window is asked to show these
// pages again.
void CustomerComplementPages::GraCli2Click()
{
    w_.GraCli1Click();
    if (w_.ErroGra != 0)
        return;
    w_.ShowComplementPages();
}

// A code that is no number counts as 0. After a failure the grid is refreshed all the same, so
// that it matches whatever state the query is in.
void CustomerComplementPages::reloadContacts()
{
    try {
        w_.customerStore().openContacts(w_.codeText().toInt());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    contacts_->refresh();
}

// Opens the contact window by its registered name. The cast skips a window of another type;
// prepare fills in the codes, then the choice in AQuem is set. The list is read again afterwards
// whether or not anything was saved.
void CustomerComplementPages::openContactWindow(const std::function<void(TRepForDet093&)>& prepare)
{
    windowRegistry().showModal(QStringLiteral("TRepForDet093"), [prepare](QWidget* w) {
        if (auto* c = qobject_cast<TRepForDet093*>(w)) {
            prepare(*c);
            c->AQuem->setCurrentIndex(1);
        }
    });
    reloadContacts();
}

// CodTra carries the customer's code for a new contact, whereas AlteraContato() sends the
// contact's own code in CodTraAlt.
void CustomerComplementPages::CadastraContato()
{
    const int code = w_.codeText().toInt();
    openContactWindow([code](TRepForDet093& c) { c.CodTra = code; });
}

void CustomerComplementPages::AlteraContato()
{
    SharedQuery& q = DMTab->Q(QStringLiteral("QContatos"));
    if (!QueryGrid::seekCurrentRow(DBGridContato, q))
        return;
    // Copied out first, so it does not depend on where the query stands when the window is
    // prepared.
    const int contact = q.integer(QStringLiteral("CODIGO"));
    openContactWindow([contact](TRepForDet093& c) { c.CodTraAlt = contact; });
}

void CustomerComplementPages::DeletaContatoClick()
{
    SharedQuery& q = DMTab->Q(QStringLiteral("QContatos"));
    if (!QueryGrid::seekCurrentRow(DBGridContato, q))
        return;
    try {
        CustomerStore::deleteContact(*DMTab, q.integer(QStringLiteral("CODIGO")));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    ShowMessageForm(QStringLiteral("Registro Excluído"));
    reloadContacts();
    // The row that was current is gone, so the list stands on its last one; the grid follows the
    // query, hence the move before standOnQueryRow().
    q.last();
    QueryGrid::standOnQueryRow(DBGridContato, contacts_);
    DBGridContato->setFocus(Qt::OtherFocusReason);
}

// From the contacts Esc goes to the first tab, and from Site, its first field, out of the page.
bool CustomerComplementPages::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (watched == Site) {
            w_.BackToMainPanel();
            return true;
        }
        if (watched == DBGridContato) {
            PageControl2->setCurrentIndex(0);
            Site->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}
