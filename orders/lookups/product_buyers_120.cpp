/*
 * Runs the search for a product's buyers: the user fills in company, product and period, and
 * PesClick turns them into a ProductBuyers::Search whose rows go to the grid. The event filter
 * drives the code fields: entering one drops the results and the names that depend on it, leaving
 * one checks the code and shows its name. Look-up windows give their answer through the shared
 * query they leave positioned, not through a return value. rows_ and the grid stay in step row by
 * row, and lastKey_ tells the exit checks which key caused the move.
 */
#include "orders/lookups/product_buyers_120.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/lookups/order_list_actions.h"
#include "orders/lookups/order_outputs.h"
#include "orders/model/sales_document_kind.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/value_label.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// showRows fills its cells in this order and must supply one for each heading. Num and Complemento
// stay blank, because the address column already carries both.
const QStringList& buyerColumns()
{
    static const QStringList t{QStringLiteral("Id"),     QStringLiteral("NomCli"),  QStringLiteral("Telefone"),
                               QStringLiteral("Endereço"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                               QStringLiteral("Pedido"), QStringLiteral("DataPed"), QStringLiteral("Num"),
                               QStringLiteral("Complemento")};
    return t;
}

QDate buyersDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QLabel* buyersLabel(QWidget* parent, const char* name)
{
    auto* l = new ValueLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// One search field in its grid row: the caption, the field, its "F2" and the name found.
void buyersRow(QGridLayout* g, int r, const QString& caption, QWidget* field, QPushButton* f2, QLabel* shown)
{
    g->addWidget(new QLabel(caption, g->parentWidget()), r, 0);
    g->addWidget(field, r, 1);
    if (f2)
        g->addWidget(f2, r, 2);
    if (shown)
        g->addWidget(shown, r, 3);
}

// Focus moved after the event that asked for it has been handled (a field's exit).
void focusLater(QWidget* w)
{
    // w is also the context object, so Qt drops the queued call if the widget is destroyed first.
    QMetaObject::invokeMethod(w, [w] { w->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

} // namespace

TRepForDet120::TRepForDet120(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet120"));
    setWindowTitle(QStringLiteral("Quem comprou um determinado produto - 120"));
    auto* root = new QVBoxLayout(this);
    buildTitle(root);
    auto* cab = new QFrame(this);
    cab->setObjectName(QStringLiteral("TelaCab"));
    auto* g = new QGridLayout(cab);
    buildCompanyRows(g);
    buildProductRows(g);
    g->setColumnStretch(3, 1);
    root->addWidget(cab);
    buildWaitLine(root);
    buildGrid(root);
    buildCollectionList(cab);
    // Runs after the builders, as does setFieldKeys, because both use the widgets those create.
    connectButtons();

    resize(1200, 700);
    StyleFormOnCreate();
    setFieldKeys();
}

void TRepForDet120::buildTitle(QVBoxLayout* root)
{
    TelaTop = new QFrame(this);
    TelaTop->setObjectName(QStringLiteral("TelaTop"));
    auto* topLayout = new QHBoxLayout(TelaTop);
    TitleLabel = new QLabel(QStringLiteral("Quem comprou um determinado produto - 120"), TelaTop);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    topLayout->addWidget(TitleLabel);
    root->addWidget(TelaTop);
}

// Company, class and collection, each with its "F2" and the name found.
void TRepForDet120::buildCompanyRows(QGridLayout* g)
{
    QWidget* cab = g->parentWidget();
    CodigoRep = FormWidgets::numberEdit(cab, "CodigoRep", 6);
    SpeedButton7 = FormWidgets::button(cab, "SpeedButton7", QStringLiteral("F2"), false);
    LR = buyersLabel(cab, "LR");
    buyersRow(g, 0, QStringLiteral("Codigo representada"), CodigoRep, SpeedButton7, LR);
    CodCla = FormWidgets::numberEdit(cab, "CodCla", 9);
    SpeedButton8 = FormWidgets::button(cab, "SpeedButton8", QStringLiteral("F2"), false);
    LC = buyersLabel(cab, "LC");
    buyersRow(g, 1, QStringLiteral("Código classe (0 = todas as classes)"), CodCla, SpeedButton8, LC);
    Colecao = FormWidgets::edit(cab, "Colecao", 60);
    SpeedButton9 = FormWidgets::button(cab, "SpeedButton9", QStringLiteral("F2"), false);
    buyersRow(g, 2, QStringLiteral("Selecione a Coleção (sem coleção = todoas)"), Colecao, SpeedButton9, nullptr);
}

// The product, the period and "Pesquisa".
void TRepForDet120::buildProductRows(QGridLayout* g)
{
    QWidget* cab = g->parentWidget();
    COD_DA_FABRICA = FormWidgets::edit(cab, "COD_DA_FABRICA", 20);
    SpeedButton1 = FormWidgets::button(cab, "SpeedButton1", QStringLiteral("F2"), false);
    LP = buyersLabel(cab, "LP");
    buyersRow(g, 3, QStringLiteral("Código produto"), COD_DA_FABRICA, SpeedButton1, LP);
    PeriodFields::Options po;
    po.startName = QStringLiteral("DatIni");
    po.endName = QStringLiteral("DatFin");
    po.startCaption = QStringLiteral("Dt.inicial da pesquisa");
    po.endCaption = QStringLiteral("Dt. final da pesquisa");
    po.calendar = false;
    po.check = PeriodFields::Check::Blank;
    po.mask = QStringLiteral("99/99/9999;_");
    po.selectOnEntry = true;
    Period = new PeriodFields(cab, po);
    // Both edits come from Period, which reports their exits through its left signal; dateLeft
    // handles them, and this window's event filter is not installed on them.
    DatIni = Period->start();
    DatFin = Period->end();
    g->addWidget(Period, 4, 0, 2, 2);
    CodIguais = new QCheckBox(QStringLiteral("O prod. possui vários códigos iguais"), cab);
    CodIguais->setObjectName(QStringLiteral("CodIguais"));
    g->addWidget(CodIguais, 6, 1, 1, 2);
    Pes = FormWidgets::button(cab, "Pes", QStringLiteral("Pesquisa"));
    g->addWidget(Pes, 6, 3, Qt::AlignLeft);
}

// "AGUARDE... PROCESSANDO" and the product searched, shown while the search runs.
void TRepForDet120::buildWaitLine(QVBoxLayout* root)
{
    Label18 = new QLabel(QStringLiteral("AGUARDE... PROCESSANDO"), this);
    Label18->setObjectName(QStringLiteral("Label18"));
    MosPro = new QLabel(QStringLiteral("PRODUTO"), this);
    MosPro->setObjectName(QStringLiteral("MosPro"));
    auto* wait = new QHBoxLayout;
    wait->addWidget(Label18);
    wait->addWidget(MosPro);
    wait->addStretch(1);
    root->addLayout(wait);
    Label18->hide();
    MosPro->hide();
}

// The buyers found and "Ver pedidos" under them.
void TRepForDet120::buildGrid(QVBoxLayout* root)
{
    DBGridPro = new QTableWidget(0, int(buyerColumns().size()), this);
    DBGridPro->setObjectName(QStringLiteral("DBGridPro"));
    DBGridPro->setHorizontalHeaderLabels(buyerColumns());
    DBGridPro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridPro->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridPro->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridPro->verticalHeader()->hide();
    root->addWidget(DBGridPro, 1);

    auto* foot = new QHBoxLayout;
    VerPed = FormWidgets::button(this, "VerPed", QStringLiteral("Ver pedidos"));
    foot->addWidget(VerPed);
    foot->addStretch(1);
    root->addLayout(foot);
}

// The company's collections, floating over the search fields.
void TRepForDet120::buildCollectionList(QWidget* cab)
{
    const FormWidgets::ListPanel list = FormWidgets::listPanel(cab, "TelaCon", "LBCON", QStringLiteral("SELECIONA"), QStringLiteral("CANCELA"));
    TelaCon = list.panel;
    LBCON = list.list;
    SpeedButton16 = list.choose;
    SpeedButton17 = list.cancel;
    SpeedButton16->setObjectName(QStringLiteral("SpeedButton16"));
    SpeedButton17->setObjectName(QStringLiteral("SpeedButton17"));
    TelaCon->resize(320, 260);
}

void TRepForDet120::connectButtons()
{
    connect(Pes, &QPushButton::clicked, this, &TRepForDet120::PesClick);
    connect(Period, &PeriodFields::left, this, &TRepForDet120::dateLeft);
    connect(VerPed, &QPushButton::clicked, this, &TRepForDet120::VerPedClick);
    connect(SpeedButton7, &QPushButton::clicked, this, &TRepForDet120::SpeedButton7Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &TRepForDet120::SpeedButton8Click);
    connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet120::ShowCollectionList);
    // LookUpProduct does not move the focus itself. This button and F2 go on to the start date,
    // while Enter in an empty code only opens the look-up.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        LookUpProduct();
        DatIni->setFocus(Qt::OtherFocusReason);
    });
    connect(SpeedButton16, &QPushButton::clicked, this, [this] { ChooseCollection(true); });
    connect(SpeedButton17, &QPushButton::clicked, this, [this] { ChooseCollection(false); });
    connect(LBCON, &QListWidget::itemDoubleClicked, this, [this] { ChooseCollection(true); });
    offerWindow(SpeedButton7, QStringLiteral("TRepForDet023"), QStringLiteral("Consulta representada"));
    offerWindow(SpeedButton8, QStringLiteral("TRepForDet025"), QStringLiteral("Consulta classe"));
    offerWindow(SpeedButton1, QStringLiteral("TRepForDet033"), QStringLiteral("Consulta produtos"));
}

// Esc goes back a field; Enter in an empty product code opens the product look-up; the
// fields' entry and exit checks run in eventFilter.
void TRepForDet120::setFieldKeys()
{
    // Repeated Esc from the end date walks through start date, product, collection, class and
    // company, then closes the window. The search button and the grid jump straight to the
    // product.
    conventions().setEscCloses(CodigoRep);
    conventions().setEscTarget(CodCla, CodigoRep);
    conventions().setEscTarget(Colecao, CodCla);
    conventions().setEscTarget(COD_DA_FABRICA, Colecao);
    conventions().setEscTarget(DatIni, COD_DA_FABRICA);
    conventions().setEscTarget(DatFin, DatIni);
    conventions().setEscTarget(Pes, COD_DA_FABRICA);
    conventions().setEscTarget(DBGridPro, COD_DA_FABRICA);
    // With a code typed, Enter just moves on; the exit that follows runs ValidateProductCode.
    conventions().setEnterAction(COD_DA_FABRICA, [this] {
        if (COD_DA_FABRICA->text().trimmed().isEmpty())
            LookUpProduct();
        else
            conventions().focusNextField(COD_DA_FABRICA);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{CodigoRep, CodCla, Colecao, COD_DA_FABRICA, LBCON})
        w->installEventFilter(this);
}

void TRepForDet120::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // JaFez limits the initial focus to the first show, so showing the window again does not send
    // the user back to the company field.
    if (!JaFez)
        FormActivate();
}

void TRepForDet120::FormActivate()
{
    JaFez = 1;
    CodigoRep->setFocus(Qt::OtherFocusReason);
}

// Empty or non-numeric text gives 0 and sets ok to false; callers that pass no ok go on with
// company 0.
int TRepForDet120::companyCode(bool* ok) const
{
    return CodigoRep->text().trimmed().toInt(ok);
}

void TRepForDet120::closeList()
{
    rows_.clear();
    showRows();
}

void TRepForDet120::showRows()
{
    DBGridPro->setRowCount(0);
    DBGridPro->setRowCount(int(rows_.size()));
    // Table row i shows rows_ entry i, and VerPedClick relies on that, so letting the grid sort
    // itself would open the wrong order.
    for (int i = 0; i < rows_.size(); ++i) {
        const ProductBuyers::Row& r = rows_.at(i);
        const QStringList cells{QString::number(r.id), r.nomCli, r.telefone, r.endereco, r.bairro, r.cidade,
                                QString::number(r.pedido), r.dataPed.toString(QStringLiteral("dd/MM/yyyy")), QString(), QString()};
        for (int c = 0; c < cells.size(); ++c)
            DBGridPro->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
}

// A key press reaches the filter before the focus change it causes, so lastKey_ is current when
// FocusOut arrives. Window switches are skipped: a message or look-up window opening must not
// clear names or start a check. Leaving by Esc skips the check too, so a wrong code cannot hold
// the user in the field.
bool TRepForDet120::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QWidget*>(watched);
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress)
        return fieldKey(field, static_cast<QKeyEvent*>(event)->key());
    if (t == QEvent::FocusIn && !IsWindowSwitch(event)) {
        fieldEntered(field);
        return false;
    }
    if (t == QEvent::FocusOut && !IsWindowSwitch(event) && lastKey_ != Qt::Key_Escape)
        fieldLeft(field);
    return StyledWindow::eventFilter(watched, event);
}

// Enter and Esc in the collection list choose or cancel; F2 opens the field's look-up.
bool TRepForDet120::fieldKey(QWidget* field, int k)
{
    lastKey_ = k;
    if (field == LBCON) {
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
            ChooseCollection(k != Qt::Key_Escape);
            return true;
        }
        return false;
    }
    if (k != Qt::Key_F2)
        return false;
    if (field == CodigoRep)
        SpeedButton7Click();
    else if (field == CodCla)
        SpeedButton8Click();
    else if (field == Colecao)
        ShowCollectionList();
    else if (field == COD_DA_FABRICA) {
        // The focus moves while lastKey_ is still F2, which makes fieldLeft skip its check: a
        // product picked in the window is already known by its key, and a check by code could meet
        // several.
        LookUpProduct();
        DatIni->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// A search field entered closes the list and clears the names found from it on; a date is
// selected whole.
void TRepForDet120::fieldEntered(QWidget* field)
{
    // Forgets the key that led here; otherwise an Esc pressed in the next field would also
    // suppress this field's own exit check.
    lastKey_ = 0;
    // Old results would not match a changed field. Esc from the grid lands in the product code and
    // so empties the list as well.
    if (field == CodigoRep || field == CodCla || field == Colecao || field == COD_DA_FABRICA)
        closeList();
    if (field == CodigoRep) {
        LR->clear();
        LC->clear();
        LP->clear();
    } else if (field == CodCla) {
        LC->clear();
    } else if (field == COD_DA_FABRICA) {
        LP->clear();
    }
}

// A field left (not by Esc) checks what it holds.
void TRepForDet120::fieldLeft(QWidget* field)
{
    if (field == CodigoRep) {
        // An empty company pulls the focus back with no message. The move is queued because this
        // runs inside the focus change itself.
        if (CodigoRep->text().trimmed().isEmpty())
            focusLater(CodigoRep);
        else
            ValidateCompanyCode();
    } else if (field == CodCla) {
        if (CodCla->text().trimmed().isEmpty())
            CodCla->setText(QStringLiteral("0"));
        if (CodCla->text().trimmed() != u"0")
            ValidateClassCode();
    } else if (field == COD_DA_FABRICA && lastKey_ != Qt::Key_F2) {
        ValidateProductCode();
    }
}

// A date left holding a text sets its flag; the empty mask leaves it as it was.
void TRepForDet120::dateLeft(int field, PeriodFields::Left state)
{
    // Field 1 is the start date, any other value the end. An invalid start sets D1_Ok to 0, and
    // PesClick refuses to search until a valid one sets it to 1.
    if (state == PeriodFields::Left::Valid || state == PeriodFields::Left::Invalid)
        (field == 1 ? D1_Ok : D2_Ok) = state == PeriodFields::Left::Valid ? 1 : 0;
}

// name is one of the ProductBuyers look-ups, so company and class share this code. True means the
// label was set. A text that is not a number, a null DMTab and an unknown code all end in the same
// message with the focus sent back; a database error shows its own text and leaves the focus
// alone.
bool TRepForDet120::showNameOf(QLineEdit* field, QLabel* label, std::optional<QString> (*name)(TDMTab&, int))
{
    bool ok = false;
    const int code = field->text().trimmed().toInt(&ok);
    std::optional<QString> found;
    if (ok && DMTab) {
        try {
            found = name(*DMTab, code);
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
            return false;
        }
    }
    if (!found) {
        ShowMessageForm(QStringLiteral("Registro Inexiste!"));
        focusLater(field);
        return false;
    }
    label->setText(*found);
    return true;
}

// Code 0 is refused without a message. A known company sends the focus to the class whatever field
// the user was heading for, since the queued move runs after that change.
void TRepForDet120::ValidateCompanyCode()
{
    if (CodigoRep->text().trimmed() == u"0") {
        focusLater(CodigoRep);
        return;
    }
    if (showNameOf(CodigoRep, LR, &ProductBuyers::companyName))
        focusLater(CodCla);
}

void TRepForDet120::ValidateClassCode()
{
    showNameOf(CodCla, LC, &ProductBuyers::className);
}

void TRepForDet120::SpeedButton7Click()
{
    if (!DMTab)
        return;
    // The company is the row QRep stands on after the window closes. A NULL code becomes 0, which
    // ValidateCompanyCode answers by putting the focus back in the field.
    windowRegistry().showModal(QStringLiteral("TRepForDet023"));
    const QVariant code = DMTab->Q(QStringLiteral("QRep")).value(QStringLiteral("CODIGO"));
    CodigoRep->setText(code.isNull() ? QStringLiteral("0") : QString::number(code.toInt()));
    ValidateCompanyCode();
}

void TRepForDet120::SpeedButton8Click()
{
    if (!DMTab)
        return;
    bool ok = false;
    // The class window receives the company through its CodRep property, so a company that is not
    // a number stops here.
    const int company = companyCode(&ok);
    if (!ok) {
        ShowMessageForm(QStringLiteral("Erro - sem a empresa"));
        focusLater(CodigoRep);
        return;
    }
    windowRegistry().showModal(QStringLiteral("TRepForDet025"), [company](QWidget* w) { w->setProperty("CodRep", company); });
    const QVariant code = DMTab->Q(QStringLiteral("QCla")).value(QStringLiteral("CODIGO"));
    // LC is not filled here; the exit check does it when CodCla is left with a code other than 0.
    CodCla->setText(code.isNull() ? QStringLiteral("0") : QString::number(code.toInt()));
}

void TRepForDet120::ShowCollectionList()
{
    // List and codes are cleared and filled together so that VCon's entry i belongs to list row i.
    LBCON->clear();
    VCon.clear();
    bool ok = false;
    const int company = companyCode(&ok);
    try {
        // Throwing joins a bad company number and a null DMTab to the database failure, so all
        // three show the one message. A company without collections is no error and opens an empty
        // list.
        if (!ok || !DMTab)
            throw DbError(QStringLiteral("Não há COLEÇÃO"));
        for (const ProductBuyers::Collection& c : ProductBuyers::collections(*DMTab, company)) {
            LBCON->addItem(c.descricao);
            VCon.append(c.code);
        }
    } catch (const DbError&) {
        ShowMessageForm(QStringLiteral("Não há COLEÇÃO"));
        return;
    }
    QWidget* cab = TelaCon->parentWidget();
    // The left edge is 500 unless the panel would stick out: with a 320 wide panel, a 1180 wide
    // frame gives 500, a 700 wide one 380 and a 300 wide one 0.
    FloatingPanel::open(TelaCon, {std::min(500, std::max(0, cab->width() - TelaCon->width())), 0}, LBCON);
    if (LBCON->count() > 0)
        LBCON->setCurrentRow(0);
}

void TRepForDet120::ChooseCollection(bool take)
{
    if (take) {
        // Choosing with no current row empties the collection, whereas cancelling leaves the field
        // as it was.
        const int at = LBCON->currentRow();
        Colecao->setText(at >= 0 && at < VCon.size() ? LBCON->item(at)->text() : QString());
    }
    TelaCon->hide();
    Colecao->setFocus(Qt::OtherFocusReason);
}

// product_ keeps the SEQ_USUARIO that PesClick needs when CodIguais is checked, since the code in
// the field can fit several products.
void TRepForDet120::takeProduct(const ProductBuyers::Product& p)
{
    product_ = p;
    COD_DA_FABRICA->setText(p.codigo);
    LP->setText(p.label);
}

void TRepForDet120::LookUpProduct()
{
    if (!DMTab || !windowRegistry().isAvailable(QStringLiteral("TRepForDet033")))
        return;
    const int company = companyCode();
    const int cla = CodCla->text().trimmed().toInt();
    const QString col = Colecao->text();
    windowRegistry().showModal(QStringLiteral("TRepForDet033"), [&](QWidget* w) {
        w->setProperty("FilRepTra", company);
        w->setProperty("FilColTra", col);
        w->setProperty("FilClaTra", cla);
    });
    // The answer is QPro's current row after the window closes. It is read again by its three-part
    // key to get the code and label in the form takeProduct expects; without a row the field stays
    // untouched.
    SharedQuery& pro = DMTab->Q(QStringLiteral("QPro"));
    if (!pro.hasRow())
        return;
    try {
        if (const auto p = ProductBuyers::product(*DMTab, pro.integer(QStringLiteral("COD_LINHA")), pro.integer(QStringLiteral("COD_CLASSE")),
                                                  pro.integer(QStringLiteral("SEQ_USUARIO"))))
            takeProduct(*p);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Resolves a typed code within company and class: no match sends the focus back, one is taken
// directly, several open the product window filtered by the code.
void TRepForDet120::ValidateProductCode()
{
    if (!DMTab)
        return;
    const QString code = COD_DA_FABRICA->text().trimmed();
    QList<ProductBuyers::Product> found;
    try {
        found = ProductBuyers::products(*DMTab, code, companyCode(), CodCla->text().trimmed().toInt());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    if (found.isEmpty()) {
        ShowMessageForm(QStringLiteral("PRODUTO INEXISTE!!"));
        focusLater(COD_DA_FABRICA);
        return;
    }
    if (found.size() == 1) {
        takeProduct(found.first());
        return;
    }
    // several products share the code: the user picks one
    if (!windowRegistry().isAvailable(QStringLiteral("TRepForDet033"))) {
        // Without the window the first match is taken, the one with the lowest SEQ_USUARIO: for 3
        // and 8 that is 3.
        takeProduct(found.first());
        return;
    }
    windowRegistry().showModal(QStringLiteral("TRepForDet033"), [&](QWidget* w) { w->setProperty("FilProTra", code); });
    SharedQuery& pro = DMTab->Q(QStringLiteral("QPro"));
    try {
        if (pro.hasRow())
            if (const auto p = ProductBuyers::product(*DMTab, pro.integer(QStringLiteral("COD_LINHA")),
                                                      pro.integer(QStringLiteral("COD_CLASSE")), pro.integer(QStringLiteral("SEQ_USUARIO"))))
                takeProduct(*p);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet120::PesClick()
{
    // dateLeft sets these flags. The focus moves at once here, since a button click is not a
    // field's exit.
    if (D1_Ok == 0 || D2_Ok == 0) {
        ShowMessageForm(QStringLiteral("DATA INVÁLIDA"));
        DatIni->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool ok = false;
    const int company = companyCode(&ok);
    if (!ok) {
        ShowMessageForm(QStringLiteral("Erro - sem a empresa"));
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!DMTab)
        return;
    ProductBuyers::Search s;
    s.company = company;
    s.product = COD_DA_FABRICA->text();
    s.from = buyersDate(DatIni->text());
    s.to = buyersDate(DatFin->text());
    // If products 3 and 8 share the code and 8 was picked, the box restricts the search to 8;
    // unchecked, buyers of both are found.
    if (CodIguais->isChecked() && product_)
        s.seqUsuario = product_->seqUsuario;
    DBGridPro->hide();
    Label18->show();
    MosPro->setText(s.product);
    MosPro->show();
    try {
        rows_ = ProductBuyers::search(*DMTab, s);
    } catch (const DbError& e) {
        // Former results are dropped, so the grid does not show them under the new criteria.
        rows_.clear();
        ShowMessageForm(e.logged());
    }
    Label18->hide();
    MosPro->hide();
    showRows();
    DBGridPro->show();
    // Selecting the first row lets the orders button work straight away.
    if (!rows_.isEmpty())
        DBGridPro->setCurrentCell(0, 0);
    DBGridPro->setFocus(Qt::OtherFocusReason);
}

void TRepForDet120::VerPedClick()
{
    const int at = DBGridPro->currentRow();
    // An empty grid reports row -1. Otherwise the order opened is the customer's highest in the
    // period, as search() stored it.
    if (at < 0 || at >= rows_.size()) {
        ShowMessageForm(OrderListActions::noOrderMessage());
        return;
    }
    if (DMTab)
        OrderLookups::showOrder(*DMTab, outputs_, SalesDocumentKind::order(), rows_.at(at).pedido);
}
