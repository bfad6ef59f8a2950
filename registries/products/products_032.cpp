/*
 * Lets the user enter, change and delete products, with one product in the fields beside a list of
 * those that the typed company, class and collection select. The list stands on the shared query
 * QPro, whose current row is the product the list's buttons act on. Cond decides what a save does:
 * 0 inserts, 1 updates the product remembered in CodLinPro, CodClaPro and SeqPro. Focus drives
 * much of the work through eventFilter: entering a header field clears what depends on it, and
 * leaving it checks the code or reopens the list. Products are read and written through
 * ProductStore.
 */
#include "registries/products/products_032.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/products/class_lookup_025.h"
#include "registries/products/product_collection_panel_032.h"
#include "registries/products/product_discount_panel_032.h"
#include "registries/products/product_footer_032.h"
#include "registries/products/product_list_panel_032.h"
#include "registries/products/product_lookups.h"
#include "ui/floating_panel.h"
#include "registries/products/product_numbers.h"
#include "ui/messages.h"
#include "ui/radio_group.h"
#include "ui/registry_fields.h"
#include "ui/registry_store.h"
#include "ui/window_registry.h"
#include "ui/form_widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QTimer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
SharedQuery& productQuery032() { return DMTab->Q(QStringLiteral("QPro")); }
QSqlDatabase transDb032() { return DMTab->db(DbId::Trans); }

const QString kProductLookup = QStringLiteral("TRepForDet033");
const QString kDuplicate = QStringLiteral("INCLUINDO - SERÁ DUPLICADO!");
const QString kNotInChangeMode = QStringLiteral(
    "Você deve Cadastrar o pruduto e clicar em SELECIONAR PARA ALTERAR, para depois associcar!");

}

// The order of the calls matters: the fields fill order_, the panels supply the pointers that
// offerPanelControls copies, and wireButtons and wireKeys then use both. A wiring call moved
// further up would meet pointers that are not set yet.
TRepForDet032::TRepForDet032(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet032"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* title = FormWidgets::windowTitle(this, QStringLiteral("Cadastro de produtos - 032"));
    title->setObjectName(QStringLiteral("TitleLabel"));
    outer->addWidget(title);

    auto* middle = new QHBoxLayout;
    outer->addLayout(middle, 1);
    // the fields scroll on a small screen; the list and the buttons stay in view
    auto* fieldsScroll = new QScrollArea(this);
    fieldsScroll->setObjectName(QStringLiteral("FieldsScroll"));
    fieldsScroll->setWidgetResizable(true);
    fieldsScroll->setFrameShape(QFrame::NoFrame);
    auto* tela1 = new QWidget(fieldsScroll);
    tela1->setObjectName(QStringLiteral("Tela1"));
    buildFields(tela1);
    collections_ = new ProductCollectionPanel032(tela1);
    discount_ = new ProductDiscountPanel032(tela1);
    fieldsScroll->setWidget(tela1);
    middle->addWidget(fieldsScroll, 3);
    list_ = new ProductListPanel032(this, productQuery032());
    middle->addWidget(list_, 2);
    footer_ = new ProductFooter032(this);
    outer->addWidget(footer_);
    offerPanelControls();

    // ExistenceCheck starts this timer and FactoryCodeEnter stops it. At one tick a second the
    // duplicate warning shows for a second and is hidden for the next.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TRepForDet032::DuplicateWarningTick);

    wireButtons();
    resize(1300, 700);
    wireKeys();
}

// The header (company, class, collection), then the product's own fields, in tab order.
void TRepForDet032::buildFields(QWidget* tela1)
{
    auto* grid = new QGridLayout(tela1);
    grid->setContentsMargins(2, 2, 2, 2);
    int row = 0;
    // The header comes first because the rows below place its widgets.
    header_.build(tela1, {6, 60, true});
    // The line's container fills columns 1 to 3, but it is the edit field that joins order_, since
    // that is what takes the focus.
    auto headerRow = [&](const QString& caption, QWidget* line, QLineEdit* field) {
        grid->addWidget(new QLabel(caption, tela1), row, 0);
        grid->addWidget(line, row++, 1, 1, 3);
        order_.append(field);
    };
    headerRow(QStringLiteral("Codigo representada"), header_.companyRow, CodigoRep);
    headerRow(QStringLiteral("Código classe"), header_.classRow, CodCla);
    headerRow(QStringLiteral("Selecione a Coleção"), header_.collectionRow, Colecao);
    row = buildProductFields(tela1, grid, row);
    row = buildSaveAndSwitches(tela1, grid, row);
    // The empty row after the last control takes the spare height, which keeps the fields together
    // at the top. With three header rows, nine rows of product fields and four of buttons and
    // switches, that is row 16.
    grid->setRowStretch(row, 1);
}

// The product's own fields, two a line, from its code to its description.
int TRepForDet032::buildProductFields(QWidget* tela1, QGridLayout* grid, int row)
{
    // Does not advance the row: the caller does so once the line is full. Each call also appends
    // to order_, so the order of the calls is the tab order and the Escape order.
    auto place = [&](const QString& label, QWidget* field, int col = 0, int span = 1) {
        auto* l = new QLabel(label, tela1);
        grid->addWidget(l, row, col);
        grid->addWidget(field, row, col + 1, 1, span);
        order_.append(field);
    };
    auto add = [&](const ProductField& f, int col = 0, int span = 1) {
        QLineEdit* edit = f.digits ? RegistryFields::digitsEdit(tela1, f.name, f.length, QStringLiteral(","))
                                   : RegistryFields::caseEdit(tela1, f.name, f.length);
        // The description names the window's member through a pointer to member, so one loop can
        // create the fields and still fill COD_DA_FABRICA, UNIDADE and the others.
        this->*f.edit = edit;
        place(f.caption, edit, col, span);
    };
    add({&TRepForDet032::COD_DA_FABRICA, QStringLiteral("COD_DA_FABRICA"), 20, false, QStringLiteral("Codigo do produto")});
    Sit = new QLabel(QStringLiteral("SITUAÇÃO"), tela1);
    Sit->setObjectName(QStringLiteral("Sit"));
    Sit->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Sit->setAlignment(Qt::AlignCenter);
    grid->addWidget(Sit, row++, 2, 1, 2);
    // The first of each pair goes to columns 0 and 1, the second to columns 2 and 3. The object
    // names serve again in LoadProductIntoForm, where a column finds its field by name. A field
    // marked true here also belongs in numberFields, or its text is neither checked nor formatted.
    const ProductField pairs[][2] = {
        {{&TRepForDet032::UNIDADE, QStringLiteral("UNIDADE"), 3, false, QStringLiteral("Unidade")},
         {&TRepForDet032::COD_BARRA, QStringLiteral("COD_BARRA"), 20, false, QStringLiteral("Código de Barra")}},
        {{&TRepForDet032::PRECO_VENDA, QStringLiteral("PRECO_VENDA"), 18, true, QStringLiteral("Preço")},
         {&TRepForDet032::PERCIPI, QStringLiteral("PERCIPI"), 8, true, QStringLiteral("Ipi")}},
        {{&TRepForDet032::SUBTRI, QStringLiteral("SUBTRI"), 8, true, QStringLiteral("S.T")},
         {&TRepForDet032::PERCOM, QStringLiteral("PERCOM"), 8, true, QStringLiteral("Per.Comissão")}},
        {{&TRepForDet032::EMBALAGEM1, QStringLiteral("EMBALAGEM1"), 20, false, QStringLiteral("Embalagem")},
         {&TRepForDet032::Altura, QStringLiteral("Altura"), 12, true, QStringLiteral("Altura (m)")}},
        {{&TRepForDet032::Largura, QStringLiteral("Largura"), 12, true, QStringLiteral("Largura (m)")},
         {&TRepForDet032::Profundidade, QStringLiteral("Profundidade"), 12, true, QStringLiteral("Profundidade (m)")}},
    };
    for (const auto& line : pairs) {
        add(line[0]);
        add(line[1], 2);
        ++row;
    }
    add({&TRepForDet032::Peso, QStringLiteral("Peso"), 12, true, QStringLiteral("Peso (kg)")});
    // The colour list stands beside the weight, under the package's column.
    MemoCor = new QPlainTextEdit(tela1);
    MemoCor->setObjectName(QStringLiteral("MemoCor"));
    MemoCor->setMaximumHeight(70);
    auto* memoLabel = new QLabel(QStringLiteral("Cores/mod. por linha ( ↓ Inclui )"), tela1);
    memoLabel->setWordWrap(true);
    grid->addWidget(memoLabel, row, 2);
    // The list is two rows high, which is why the row advances twice below: the weight stands in
    // row 9, the list covers 9 and 10, and the description goes to row 11.
    grid->addWidget(MemoCor, row, 3, 2, 1);
    order_.append(MemoCor);
    ++row;
    ++row;
    add({&TRepForDet032::DESCRICAO, QStringLiteral("DESCRICAO"), 250, false, QStringLiteral("Descrição")}, 0, 3);
    return row + 1;
}

// "GRAVA", the two radio groups and the switches of what the save associates.
int TRepForDet032::buildSaveAndSwitches(QWidget* tela1, QGridLayout* grid, int row)
{
    Grava = new QPushButton(QStringLiteral("GRAVA"), tela1);
    Grava->setObjectName(QStringLiteral("Grava"));
    grid->addWidget(Grava, row, 1);
    order_.append(Grava);
    // beside GRAVA, in view with it rather than under the switches
    BitBtn1 = new QPushButton(QStringLiteral("+ controle"), tela1);
    grid->addWidget(BitBtn1, row++, 2);
    // The position of a caption is the number stored in ATIVADO, so "Promoção" is 4. A new caption
    // can only go at the end, and the upper bound in LoadProductIntoForm has to grow with it;
    // LanPorRef follows the same rule with its bound of 3. Both start at -1, nothing chosen.
    Ativado = new RadioGroup(QStringLiteral("Situação"),
                             {QStringLiteral("Ativado"), QStringLiteral("Desativado"), QStringLiteral("Lançamento"),
                              QStringLiteral("Outlet (não incide descontos) "), QStringLiteral("Promoção")},
                             tela1, Qt::Vertical, -1);
    Ativado->setObjectName(QStringLiteral("Ativado"));
    LanPorRef = new RadioGroup(QStringLiteral("Lançamentos no pedido"),
                               {QStringLiteral("Normal"), QStringLiteral("Por referência"), QStringLiteral("Por Côres"),
                                QStringLiteral("Por Côres gera lanç. em linha")},
                               tela1, Qt::Vertical, -1);
    LanPorRef->setObjectName(QStringLiteral("LanPorRef"));
    grid->addWidget(Ativado, row, 0, 1, 2);
    grid->addWidget(LanPorRef, row++, 2, 1, 2);
    AutCor = new QCheckBox(QStringLiteral("Associa cor/mod. ao gravar"), tela1);
    AutPre = new QCheckBox(QStringLiteral("Associa preços ao gravar"), tela1);
    AutTam = new QCheckBox(QStringLiteral("Associa tamanhos ao gravar"), tela1);
    grid->addWidget(AutCor, row, 0, 1, 2);
    grid->addWidget(AutPre, row++, 2, 1, 2);
    grid->addWidget(AutTam, row++, 0, 1, 2);
    return row;
}

// The panels' controls, offered under the names the window always gave them.
void TRepForDet032::offerPanelControls()
{
    // These are copies of the panels' pointers, so the panels must exist by now, and a control
    // that a panel created again later would leave an outdated pointer here.
    TelaCon = collections_;
    LBCON = collections_->LBCON;
    TelDes = discount_;
    DatLim = discount_->DatLim;
    DesApl = discount_->DesApl;
    Gravar = discount_->Gravar;
    EliminaDes = discount_->EliminaDes;
    ZeraRecria = discount_->ZeraRecria;
    CancelaDes = discount_->CancelaDes;
    DBGrid1 = list_->DBGrid1;
    Aguarde = list_->Aguarde;
    MosPro = list_->MosPro;
    ActivityIndicator1 = list_->ActivityIndicator1;
    Seleciona = list_->Seleciona;
    EliminaPosicionado = list_->EliminaPosicionado;
    EliminaTodos = list_->EliminaTodos;
    CadastraClasse = footer_->CadastraClasse;
    AssociaCores = footer_->AssociaCores;
    CadastraCores = footer_->CadastraCores;
    AssociaPrecos = footer_->AssociaPrecos;
    CadastraColecao = footer_->CadastraColecao;
    AssociaTamanhos = footer_->AssociaTamanhos;
    Consulta = footer_->Consulta;
}

void TRepForDet032::wireButtons()
{
    // The button follows the same path as F2 in the company field: choose first, then check the
    // code that the choice left there.
    connect(header_.companyF2, &QPushButton::clicked, this, [this] {
        header_.ChooseCompany();
        CheckCompanyCode();
    });
    connect(header_.classF2, &QPushButton::clicked, this, [this] { header_.ChooseClass(); });
    connect(header_.collectionF2, &QPushButton::clicked, this, &TRepForDet032::ShowCollectionList);
    connect(collections_, &ProductCollectionPanel032::picked, this, &TRepForDet032::PickCollection);
    connect(Grava, &QPushButton::clicked, this, &TRepForDet032::GravaClick);
    connect(Seleciona, &QPushButton::clicked, this, &TRepForDet032::SelecionaClick);
    connect(EliminaPosicionado, &QPushButton::clicked, this, &TRepForDet032::EliminaPosicionadoClick);
    connect(EliminaTodos, &QPushButton::clicked, this, &TRepForDet032::EliminaTodosClick);
    connect(Consulta, &QPushButton::clicked, this, &TRepForDet032::ConsultaClick);
    // The three windows share one slot and differ by name only, since the conditions for opening
    // them are nearly the same.
    connect(AssociaCores, &QPushButton::clicked, this, [this] { AssociaClick(QStringLiteral("TRepForDet035")); });
    connect(AssociaPrecos, &QPushButton::clicked, this, [this] { AssociaClick(QStringLiteral("TRepForDet034")); });
    connect(AssociaTamanhos, &QPushButton::clicked, this, [this] { AssociaClick(QStringLiteral("TRepForDet036")); });
    connect(BitBtn1, &QPushButton::clicked, this, &TRepForDet032::OpenDatedDiscount);
    connect(Gravar, &QPushButton::clicked, this, &TRepForDet032::GravarDesconto);
    connect(EliminaDes, &QPushButton::clicked, this, &TRepForDet032::EliminaDesconto);
    connect(ZeraRecria, &QPushButton::clicked, this, &TRepForDet032::ZeraERecria);
    connect(CancelaDes, &QPushButton::clicked, this, &TRepForDet032::CancelaDesconto);
}

void TRepForDet032::wireKeys()
{
    QWidget* prev = nullptr;
    for (QWidget* w : order_) {
        if (prev)
            setTabOrder(prev, w);
        prev = w;
    }

    WindowStyle style;
    style.restingColour = bgrColour(Colours::RestingWarm);
    StyleFormOnCreate(style);
    WindowConventions& c = conventions();
    c.setEscCloses(CodigoRep);
    // Escape walks back through order_ one field at a time, from the class to the company for
    // instance. The loop starts at 1 because the first field closes the window instead.
    for (int i = 1; i < order_.size(); ++i)
        c.setEscTarget(order_.at(i), order_.at(i - 1));
    // The "+ controle" button is not in order_, so the loop above gives it no Escape target.
    c.setEscTarget(BitBtn1, DESCRICAO);
    // Enter goes back and forth between the limit date and the discount, and Escape goes from the
    // discount to the date. Escape on the date is handled in eventFilter, where it closes the
    // panel.
    c.setEnterTarget(DesApl, DatLim);
    c.setEscTarget(DesApl, DatLim);
    c.setEnterTarget(DatLim, DesApl);
    // The colour list is left by Enter and Tab like the one-line fields; Down adds its lines.
    c.setEnterAction(MemoCor, [&c, this] { c.focusNextField(MemoCor); });
    MemoCor->setTabChangesFocus(true);
    // eventFilter tells the controls apart by pointer, so each control it handles needs the filter
    // installed. The panels' three controls are not in order_ and are added separately.
    for (QWidget* w : order_)
        w->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(LBCON), static_cast<QWidget*>(DatLim), static_cast<QWidget*>(DesApl)})
        w->installEventFilter(this);
    // 033 comes later: "Consulta" waits for it.
    Consulta->setEnabled(windowRegistry().isAvailable(kProductLookup));
}

// These are the fields that must hold a readable figure: they are reformatted when left and
// checked before a save.
QList<QLineEdit*> TRepForDet032::numberFields() const
{
    return {PRECO_VENDA, PERCIPI, SUBTRI, PERCOM, Altura, Largura, Profundidade, Peso};
}

QString TRepForDet032::numberFormat(QLineEdit* f, const QString& text) const
{
    // Price and dimensions with thousands points, the percentages without.
    const bool thousands = f == PRECO_VENDA || f == Altura || f == Largura || f == Profundidade || f == Peso;
    // As a price, one thousand two hundred gets a thousands point; as a percentage it does not.
    // Both get two decimals.
    return ProductNumbers::figure(text, FormWidgets::captionOf(f)).toString(2, thousands);
}

void TRepForDet032::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    Consulta->setEnabled(windowRegistry().isAvailable(kProductLookup));
    // The window can be shown more than once, for example when it is restored, and the setup below
    // would then wipe what was typed. Only the lookup button's state is worked out again at each
    // show.
    if (JaFez == 1)
        return;
    JaFez = 1;
    discount_->ensureTable();
    setSit(QString());
    CodigoRep->setFocus(Qt::OtherFocusReason);
    // If the window is not active yet the field gets no focus event, and the entry steps that
    // eventFilter would have run are run here instead.
    if (!CodigoRep->hasFocus())
        CodigoRepEnter();
}

// A blank class leaves classCode unset and so selects every class, while a typed 0 counts as given
// and selects class 0. That matters after a save: GravaClick has turned a blank class into "0",
// and the refreshed list then shows class 0, where the product was stored.
ProductFilter TRepForDet032::filter() const
{
    ProductFilter f;
    f.company = CodigoRep->text().toInt();
    if (!CodCla->text().trimmed().isEmpty())
        f.classCode = CodCla->text().toInt();
    f.collection = Colecao->text();
    return f;
}

void TRepForDet032::setSit(const QString& text)
{
    Sit->setText(text);
    Sit->setVisible(!text.isEmpty());
}

// Returns nothing after telling the user, so callers just stop; whether the focus moves is left to
// them.
std::optional<int> TRepForDet032::typedCompany()
{
    const auto rep = ProductLookups::fieldNumber(CodigoRep->text());
    if (!rep)
        ShowMessageForm(QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA"));
    return rep;
}

// Called when a filter field is entered, so that the list does not go on showing products of a
// filter that is about to change.
void TRepForDet032::closeProducts()
{
    productQuery032().close();
    list_->refresh();
}

// Keeps the key apart from the query, because the query is closed, reopened and moved while a
// product is being edited. An update writes to this key, not to the current row.
void TRepForDet032::remember(const ProductKey& k)
{
    CodLinPro = k.company;
    CodClaPro = k.classCode;
    SeqPro = k.seq;
}

// Leaves the header and the colour list alone. An index of -1 means no choice, which
// recordFromFields stores as 0.
void TRepForDet032::ClearProductFields()
{
    for (QLineEdit* f : {COD_DA_FABRICA, UNIDADE, COD_BARRA, PRECO_VENDA, PERCIPI, SUBTRI, PERCOM, EMBALAGEM1, Altura,
                         Largura, Profundidade, Peso, DESCRICAO})
        f->clear();
    Ativado->setItemIndex(-1);
    LanPorRef->setItemIndex(-1);
}

// Unlike the plain clearing, this leaves the form ready for a new product, with the first choice
// of each radio group set and Cond back at insert.
void TRepForDet032::ResetProductFields()
{
    ClearProductFields();
    Ativado->setItemIndex(0);
    LanPorRef->setItemIndex(0);
    Cond = 0;
}

// An empty box gives a list with one empty entry, not an empty list. As the store stops at the
// first empty entry, "Azul", "" and "Verde" would save only "Azul".
QStringList TRepForDet032::colourList() const { return MemoCor->toPlainText().split(u'\n'); }

// Going back to the company abandons a change in progress: the mode returns to insert and the
// product's fields are emptied. The typed class and collection stay, and only the names shown
// beside the company and the class are cleared.
void TRepForDet032::CodigoRepEnter()
{
    Key2 = 0;
    setSit(QString());
    closeProducts();
    Cond = 0;
    LR->clear();
    LC->clear();
    ClearProductFields();
}

void TRepForDet032::CheckCompanyCode()
{
    // In change mode the company belongs to the product's key, which an update never rewrites, so
    // it is not checked again.
    if (Cond == 1)
        return;
    header_.ValidateCompanyCode(CodCla);
}

void TRepForDet032::CodClaEnter()
{
    closeProducts();
    // The class is part of the key as well, so it can be read but not typed over while a product
    // is being changed.
    CodCla->setReadOnly(Cond == 1);
    setSit(QString());
    LC->clear();
}

void TRepForDet032::CheckClassCode()
{
    // The result decides the focus: a known class moves on to the collection, an unknown one
    // returns to the class, and for all classes the focus stays where the user put it.
    switch (header_.ValidateClassCode()) {
    case ProductHeader::ClassCode::All: break;
    case ProductHeader::ClassCode::Known: Colecao->setFocus(Qt::OtherFocusReason); break;
    case ProductHeader::ClassCode::Unknown: CodCla->setFocus(Qt::OtherFocusReason); break;
    }
}

// The product's fields depend on the header, so coming back to the collection drops the loaded
// product and returns to insert mode.
void TRepForDet032::ColecaoEnter()
{
    closeProducts();
    ResetProductFields();
    ClearProductFields();
    Cond = 0;
    setSit(QString());
}

// The list is opened here because company, class and collection have now all been passed.
void TRepForDet032::ColecaoExit()
{
    RefreshProductGrid();
    setSit(Cond == 1 ? QStringLiteral("ALTERANDO") : QStringLiteral("INCLUINDO"));
}

void TRepForDet032::ShowCollectionList()
{
    if (!collections_->fill(CodigoRep->text().toInt()))
        return;
    // Must be set before the list takes the focus. The collection field loses it at that moment,
    // and with TipCon at 3 eventFilter does not take this for leaving the field and reopen the
    // product list.
    TipCon = 3;
    FloatingPanel::open(TelaCon, {Colecao->mapTo(TelaCon->parentWidget(), QPoint(0, 0)).x(), 10});
    if (LBCON->count() > 0)
        LBCON->setCurrentRow(0);
    LBCON->setFocus(Qt::OtherFocusReason);
}

// With take false, or with no row chosen, the collection keeps its text.
void TRepForDet032::PickCollection(bool take)
{
    if (take)
        if (const std::optional<QString> d = collections_->chosenDescription())
            Colecao->setText(*d);
    // Cleared before the focus returns, so that coming back counts as an ordinary entry and runs
    // ColecaoEnter.
    TipCon = 0;
    TelaCon->hide();
    Colecao->setFocus(Qt::OtherFocusReason);
}

// Puts the state label back as it was before any duplicate warning: the blinking stops and the 16
// point font of the warning returns to 12.
void TRepForDet032::FactoryCodeEnter()
{
    Key2 = 0;
    Timer1->stop();
    CorOri = 0;
    Sit->hide();
    QFont f = Sit->font();
    f.setPointSize(12);
    Sit->setFont(f);
}

// Looks for the typed code within the current filter, so the same code in another class goes
// unnoticed when a class is given. A failed search returns early and leaves the mode as it was.
void TRepForDet032::ExistenceCheck()
{
    QList<ProductKey> found;
    try {
        found = ProductStore(transDb032()).findByFactoryCode(filter(), COD_DA_FABRICA->text());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    if (!found.isEmpty()) {
        if (Messages::ask(QStringLiteral("Registro Jé existe - Deseja Alterar?"), Messages::Buttons::YesNoCancel)
            == Messages::Answer::Yes) {
            // If several products carry the code, the first in key order is the one changed. The
            // query is narrowed to that product before loading, because LoadProductIntoForm reads
            // the query's current row.
            Cond = 1;
            Sit->setText(QStringLiteral("ALTERANDO"));
            try {
                ProductStore::openProduct(productQuery032(), found.first());
            } catch (const DbError& e) {
                ShowMessageForm(e.logged());
            }
            remember(found.first());
            LoadProductIntoForm();
            Sit->show();
            return;
        }
        // Any answer but yes goes on as an insert beside the existing product, and the blinking
        // warning says so until the code field is entered again.
        Timer1->start();
    }
    Cond = 0;
    Sit->setText(QStringLiteral("INCLUINDO"));
    Ativado->setItemIndex(0);
    LanPorRef->setItemIndex(0);
    Sit->show();
}

// The label shows "INCLUINDO" when the timer starts, so the first tick hides it and the second
// brings it back with the warning in larger type. CorOri is 1 while the warning is visible.
void TRepForDet032::DuplicateWarningTick()
{
    if (Sit->isHidden()) {
        Sit->setText(kDuplicate);
        QFont f = Sit->font();
        f.setPointSize(16);
        Sit->setFont(f);
        Sit->show();
        CorOri = 1;
    } else {
        Sit->hide();
        CorOri = 0;
    }
}

// Reopens the list under the current filter and goes back to the remembered product, so a save or
// a delete does not lose the user's place.
void TRepForDet032::RefreshProductGrid()
{
    try {
        ProductStore::openProducts(productQuery032(), filter());
        if (SeqPro != 0) {
            SharedQuery& q = productQuery032();
            // openProducts leaves the query on its last row. That position is noted because the
            // search below moves through the rows, and it is restored when the remembered product
            // is not in the list, as after its deletion or under another filter.
            const int last = q.rowIndex();
            bool found = false;
            if (q.first())
                do
                    found = ProductKey::of(q) == rememberedKey();
                while (!found && q.next());
            if (!found)
                q.seek(last);
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    list_->standOnQueryRow();
}

// Fills the form from the query's current row and notes in loaded_ what was read and what is
// shown. Without a row the form stays as it is.
void TRepForDet032::LoadProductIntoForm()
{
    SharedQuery& q = productQuery032();
    if (!q.hasRow())
        return;
    const ProductRecord p = ProductRecord::fromRow(q.record());
    const ProductKey key = ProductKey::of(q);
    // A null column shows the first choice, and a number out of range is brought to the nearest
    // one, so a stored 7 shows as 4.
    Ativado->setItemIndex(q.value(QStringLiteral("ATIVADO")).isNull() ? 0 : qBound(0, p.situation, 4));
    LanPorRef->setItemIndex(q.value(QStringLiteral("LANPORREF")).isNull() ? 0 : qBound(0, p.entryMode, 3));
    CodigoRep->setText(QString::number(key.company));
    LR->setText(ProductLookups::companyName(key.company).value_or(QString()));
    CodCla->setText(QString::number(key.classCode));
    LC->setText(key.classCode != 0 ? ProductLookups::className(key.classCode).value_or(QString()) : QString());
    Colecao->setText(p.collection);
    COD_DA_FABRICA->setText(p.factoryCode);
    UNIDADE->setText(p.unit);
    DESCRICAO->setText(p.description);
    COD_BARRA->setText(p.barcode);
    EMBALAGEM1->setText(p.package);
    PRECO_VENDA->setText(p.price.toString(2, true));
    auto pct = [](double v) { return Money::fromDouble(v).toString(2, false); };
    auto dim = [](double v) { return Money::fromDouble(v).toString(2, true); };
    PERCIPI->setText(pct(p.ipi));
    SUBTRI->setText(pct(p.st));
    PERCOM->setText(pct(p.commission));
    Altura->setText(dim(p.height));
    Peso->setText(dim(p.weight));
    Largura->setText(dim(p.width));
    Profundidade->setText(dim(p.depth));
    // Stays empty if the reading below fails, and it is this list that goes into loaded_.
    QStringList colours;
    try {
        colours = ProductStore(transDb032()).colourList(key);
        MemoCor->setPlainText(colours.join(u'\n'));
    } catch (const DbError& e) {
        // the colours unread, said: loaded as the empty list shown, so that a save writes only
        // a list typed here, never the empty one over the stored colours
        MemoCor->clear();
        ShowMessageForm(e.logged());
    }
    // the conflict message names the fields by their captions
    const QMap<QString, QWidget*> otherNames{{QStringLiteral("COD_DO_FORNECEDOR"), COD_DA_FABRICA},
                                             {QStringLiteral("LINHA"), Colecao},
                                             {ProductStore::coloursColumn(), MemoCor}};
    QMap<QString, QString> captions;
    for (const QString& column : ProductStore::columnNames() + QStringList{ProductStore::coloursColumn()})
        if (const QWidget* f = otherNames.value(column, FormWidgets::fieldNamed(this, column)))
            captions.insert(column, FormWidgets::captionOf(f));
    // Taken last, because recordFromFields has to read the fields as just filled. The form shows
    // two decimals, so a stored height of 1.234 would be saved as 1.23 even if nobody touched it;
    // comparing with the shown value keeps that from counting as a change made here.
    loaded_ = ProductStore::loadedImage(q.record(), colours, recordFromFields(), MemoCor->toPlainText().split(u'\n'),
                                        captions);
}

// Expects readable figures. GravaClick checks them beforehand, and LoadProductIntoForm has just
// written them itself. A blank or non-numeric company or class becomes 0.
ProductRecord TRepForDet032::recordFromFields() const
{
    ProductRecord p;
    p.company = CodigoRep->text().toInt();
    p.classCode = CodCla->text().toInt();
    p.factoryCode = COD_DA_FABRICA->text();
    p.barcode = COD_BARRA->text();
    p.unit = UNIDADE->text();
    p.price = ProductNumbers::figure(PRECO_VENDA->text(), FormWidgets::captionOf(PRECO_VENDA));
    p.description = DESCRICAO->text();
    p.collection = Colecao->text();
    p.ipi = ProductNumbers::figure(PERCIPI->text(), FormWidgets::captionOf(PERCIPI)).toDouble();
    p.package = EMBALAGEM1->text();
    // No item chosen stores what the Enter path sets: "Ativado", "Normal".
    p.situation = qMax(0, Ativado->itemIndex());
    p.commission = ProductNumbers::figure(PERCOM->text(), FormWidgets::captionOf(PERCOM)).toDouble();
    p.entryMode = qMax(0, LanPorRef->itemIndex());
    p.st = ProductNumbers::figure(SUBTRI->text(), FormWidgets::captionOf(SUBTRI)).toDouble();
    p.height = ProductNumbers::figure(Altura->text(), FormWidgets::captionOf(Altura)).toDouble();
    p.width = ProductNumbers::figure(Largura->text(), FormWidgets::captionOf(Largura)).toDouble();
    p.depth = ProductNumbers::figure(Profundidade->text(), FormWidgets::captionOf(Profundidade)).toDouble();
    p.weight = ProductNumbers::figure(Peso->text(), FormWidgets::captionOf(Peso)).toDouble();
    return p;
}

// Checks, stores, then opens the association windows that are ticked. Each refusal sets ErroGra to
// 1 and returns with the fields as they stand, so the user can correct them and save again.
void TRepForDet032::GravaClick()
{
    ErroGra = 0;
    if (CodigoRep->text().trimmed().isEmpty() || COD_DA_FABRICA->text().trimmed().isEmpty()) {
        ErroGra = 1;
        ShowMessageForm(QStringLiteral("Dados inconsistentes!"));
        COD_DA_FABRICA->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Blanks are filled before the figures are checked, so an empty price counts as 0 and is not
    // refused as unreadable.
    RegistryFields::fillEmpty({CodCla}, QStringLiteral("0"));
    RegistryFields::fillEmpty({Colecao, UNIDADE, EMBALAGEM1, DESCRICAO, COD_BARRA});
    RegistryFields::fillEmpty({PRECO_VENDA, PERCIPI, SUBTRI, PERCOM, Altura, Largura, Profundidade, Peso}, QStringLiteral("0"));
    // Stops at the first unreadable figure, before recordFromFields converts any of them.
    for (QLineEdit* f : numberFields())
        if (!ProductNumbers::read(f->text())) {
            ErroGra = 1;
            FormWidgets::refuseUnreadFigure(f);
            return;
        }
    ProductRecord p = recordFromFields();
    // The letters only tie each text to its place in the map for the shared check. The colour list
    // goes in as one text and is split into lines afterwards.
    QVariantMap texts{{QStringLiteral("a"), p.factoryCode}, {QStringLiteral("b"), p.barcode}, {QStringLiteral("c"), p.unit},
                      {QStringLiteral("d"), p.description}, {QStringLiteral("e"), p.collection},
                      {QStringLiteral("f"), p.package}, {QStringLiteral("g"), MemoCor->toPlainText()}};
    if (const QString refusal = RegistryStore::textRefusal(texts); !refusal.isEmpty()) {
        ErroGra = 1;
        ShowMessageForm(refusal);
        return;
    }
    // The texts are taken back from the map, so whatever the check left there is what gets stored.
    p.factoryCode = texts.value(QStringLiteral("a")).toString();
    p.barcode = texts.value(QStringLiteral("b")).toString();
    p.unit = texts.value(QStringLiteral("c")).toString();
    p.description = texts.value(QStringLiteral("d")).toString();
    p.collection = texts.value(QStringLiteral("e")).toString();
    p.package = texts.value(QStringLiteral("f")).toString();
    const QStringList colours = texts.value(QStringLiteral("g")).toString().split(u'\n');
    ProductStore store(transDb032());
    ProductKey key;
    try {
        // A change goes to the remembered key together with loaded_, which lets the store write
        // only what was altered here and refuse a field that another workstation changed too. An
        // insert learns its key only from the return value.
        if (Cond == 1) {
            key = rememberedKey();
            store.update(key, p, colours, &loaded_);
        } else {
            key = store.insert(p, colours);
        }
    } catch (const DbError& e) {
        ErroGra = 1;
        ShowMessageForm(e.logged());
        return;
    }
    // Kept because Cond goes back to insert right away, while the message below still depends on
    // which kind of save it was.
    const bool wasChange = Cond == 1;
    Cond = 0;
    remember(key);
    RefreshProductGrid();
    // The refresh should have ended on the saved product. Another row, or none, means it could not
    // be read back under the current filter; the save itself stands.
    if (ProductKey::of(productQuery032()) != key)
        ShowMessageForm(wasChange ? QStringLiteral("Erro ao ler depois que gravou!") : QStringLiteral("Erro ao ler o produto!"));
    // The windows open one after another: colours, prices, sizes. The query is placed on the
    // product again before each, since the window before may have moved it.
    for (auto [box, window] : {std::pair{AutCor, QStringLiteral("TRepForDet035")}, std::pair{AutPre, QStringLiteral("TRepForDet034")},
                               std::pair{AutTam, QStringLiteral("TRepForDet036")}}) {
        if (!box->isChecked())
            continue;
        positionOnRemembered();
        openProductWindow(window);
    }
    // Positioning for those windows opened the whole company, so the list is brought back to the
    // typed filter.
    RefreshProductGrid();
    COD_DA_FABRICA->setFocus(Qt::OtherFocusReason);
    // ResetProductFields does not touch the colours, and without this they would be stored with
    // the next product.
    MemoCor->clear();
    ResetProductFields();
}

// Opens every product of the company, whatever class and collection are typed, and walks in key
// order to the remembered one. The filter on screen could leave that product out.
void TRepForDet032::positionOnRemembered()
{
    try {
        ProductStore::openProducts(productQuery032(), {CodLinPro, std::nullopt, {}});
        SharedQuery& q = productQuery032();
        if (q.first())
            while (ProductKey::of(q) != rememberedKey() && q.next()) {
            }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    list_->refresh();
}

void TRepForDet032::openProductWindow(const QString& window)
{
    const QString caption = productQuery032().text(QStringLiteral("COD_DA_FABRICA")) + QStringLiteral(" - ")
        + productQuery032().text(QStringLiteral("DESCRICAO"));
    // The caption is built from the current row before the window opens and goes into its label
    // "Lp"; a window without such a label opens without it.
    windowRegistry().showModal(window, [caption](QWidget* w) {
        if (auto* lp = w->findChild<QLabel*>(QStringLiteral("Lp")))
            lp->setText(caption);
    });
}

// Takes the row marked in the list into the form for changing. The key is remembered so that a
// later save still finds this product after the query has moved.
void TRepForDet032::SelecionaClick()
{
    if (!productQuery032().hasRow())
        return;
    Cond = 1;
    setSit(QStringLiteral("ALTERANDO"));
    remember(ProductKey::of(productQuery032()));
    LoadProductIntoForm();
    COD_DA_FABRICA->setFocus(Qt::OtherFocusReason);
}

void TRepForDet032::ConsultaClick()
{
    if (!windowRegistry().isAvailable(kProductLookup))
        return;
    Key2 = 0;
    // A company or class of 0 counts as not given and is not handed on. The placeholders "." and
    // ".." are treated as no collection for the same reason: as a filter they would narrow the
    // lookup for nothing.
    const int rep = CodigoRep->text().toInt();
    const int cla = CodCla->text().toInt();
    const QString col = Colecao->text();
    windowRegistry().showModal(kProductLookup, [&](QWidget* w) {
        if (rep != 0)
            w->setProperty("FilRepTra", rep);
        if (cla != 0)
            w->setProperty("FilClaTra", cla);
        if (!col.isEmpty() && col != QLatin1String(".") && col != QLatin1String(".."))
            w->setProperty("FilColTra", col);
    });
    // The lookup answers through the shared query, so no current row after it closes means that
    // nothing was chosen.
    if (!productQuery032().hasRow()) {
        ShowMessageForm(QStringLiteral("Produto não selecionado!"));
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return;
    }
    remember(ProductKey::of(productQuery032()));
    LoadProductIntoForm();
    // Has to follow the loading, which has put the product's company, class and collection into
    // the header. The list then opens under those values and finds the remembered key.
    RefreshProductGrid();
    Cond = 1;
    setSit(QStringLiteral("ALTERANDO"));
    COD_DA_FABRICA->setFocus(Qt::OtherFocusReason);
}

void TRepForDet032::AssociaClick(const QString& window)
{
    // Colours, prices and sizes belong to a stored product, and in insert mode there is no key for
    // them yet.
    if (Cond != 1) {
        ShowMessageForm(kNotInChangeMode);
        return;
    }
    if (window == QLatin1String("TRepForDet036"))
        positionOnRemembered();
    if (!productQuery032().hasRow() || productQuery032().value(QStringLiteral("DESCRICAO")).isNull()) {
        ShowMessageForm(QStringLiteral("Selecione o produto!"));
        return;
    }
    openProductWindow(window);
    // The colours may have been edited in that window, so the box is read again and does not keep
    // the earlier list.
    if (window == QLatin1String("TRepForDet035")) {
        try {
            MemoCor->setPlainText(ProductStore(transDb032()).colourList(rememberedKey()).join(u'\n'));
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
        }
    }
}

void TRepForDet032::EliminaPosicionadoClick()
{
    // Deletes the row marked in the list, which need not be the product loaded in the fields.
    if (!productQuery032().hasRow())
        return;
    if (Messages::ask(QStringLiteral("Elimina Registro Posicionado?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
        return;
    try {
        ProductStore(transDb032()).remove(ProductKey::of(productQuery032()));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    RefreshProductGrid();
    DBGrid1->setFocus(Qt::OtherFocusReason);
    ShowMessageForm(QStringLiteral("Registro Excluído"));
}

// Deletes what the typed header selects: with class and collection blank, that is the company's
// whole list. The product's own fields play no part in it.
void TRepForDet032::EliminaTodosClick()
{
    if (Messages::ask(QStringLiteral("Elimina TODOS?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
        return;
    list_->startRemoving();
    // The error text is held back so that the list leaves its removing state and is refreshed on
    // success and failure alike before the user is told.
    QString failure;
    try {
        ProductStore(transDb032()).removeAll(filter(), [this](const QString& code) { list_->removing(code); });
    } catch (const DbError& e) {
        failure = e.logged();
    }
    list_->endRemoving();
    RefreshProductGrid();
    list_->enableRemoveAll();
    if (failure.isEmpty())
        ShowMessageForm(QStringLiteral("TODOS ELIMINADOS!!"));
    else // one transaction: nothing was deleted
        ShowMessageForm(QStringLiteral("NENHUM PRODUTO FOI ELIMINADO\n") + failure);
}

void TRepForDet032::OpenDatedDiscount()
{
    const auto rep = typedCompany();
    if (!rep) {
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Dated discounts go by company and factory code, not by the product's key, so the product
    // need not be saved or loaded for this.
    discount_->open(*rep, COD_DA_FABRICA->text());
}

void TRepForDet032::GravarDesconto()
{
    const auto rep = typedCompany();
    if (!rep)
        return;
    // A refused save leaves the panel open with what was typed.
    if (!discount_->save(*rep, COD_DA_FABRICA->text()))
        return;
    TelDes->hide();
    DESCRICAO->setFocus(Qt::OtherFocusReason);
}

void TRepForDet032::EliminaDesconto()
{
    // The panel stays open after a removal; only saving and cancelling close it from here.
    if (const auto rep = typedCompany())
        discount_->remove(*rep, COD_DA_FABRICA->text());
}

void TRepForDet032::ZeraERecria() { discount_->clearAll(); }

void TRepForDet032::CancelaDesconto()
{
    TelDes->hide();
    DESCRICAO->setFocus(Qt::OtherFocusReason);
}

// Keys handled here return true and go no further. Focus events run their step and are then passed
// on to the base class.
bool TRepForDet032::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int key = k->key();
        // The key that is about to move the focus is noted first, so that the focus event after it
        // can tell Escape, which skips the checks, from Enter.
        if (watched == CodigoRep || watched == CodCla || watched == Colecao || watched == COD_DA_FABRICA)
            Key2 = key;
        if (watched == CodigoRep && key == Qt::Key_F2) {
            header_.ChooseCompany();
            CheckCompanyCode();
            return true;
        }
        // Without a company no class can be typed, and each key sends the user back to the
        // company. Escape is let through, as it leads there anyway.
        if (watched == CodCla && key != Qt::Key_Escape && !ProductLookups::fieldNumber(CodigoRep->text())) {
            ShowMessageForm(QStringLiteral("Erro - sem a empresa"));
            CodigoRep->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (watched == Colecao && key == Qt::Key_F2) {
            ShowCollectionList();
            return true;
        }
        if (watched == LBCON && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
            PickCollection(key != Qt::Key_Escape);
            return true;
        }
        if (watched == DatLim && key == Qt::Key_Escape) {
            CancelaDesconto();
            return true;
        }
        if (watched == MemoCor && key == Qt::Key_Down && !MemoCor->textCursor().block().next().isValid()) {
            // Down on the last line adds a line.
            QTextCursor c = MemoCor->textCursor();
            // Goes to the end of the text first, or the break would land at the cursor: with the
            // cursor in the middle of "Azul", the colour would be cut in two.
            c.movePosition(QTextCursor::End);
            c.insertText(QStringLiteral("\n"));
            MemoCor->setTextCursor(c);
            return true;
        }
    } else if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && !IsWindowSwitch(event)) {
        // The steps below clear fields and reopen the list, so focus changes that IsWindowSwitch
        // recognises do not run them.
        const bool in = type == QEvent::FocusIn;
        if (watched == CodigoRep) {
            if (in)
                CodigoRepEnter();
            else if (Key2 != Qt::Key_Escape)
                CheckCompanyCode();
        } else if (watched == CodCla) {
            if (in)
                CodClaEnter();
            else if (Key2 != Qt::Key_Escape)
                CheckClassCode();
        } else if (watched == Colecao) {
            // While TipCon is 3 the focus is only visiting the collection list. Leaving and
            // entering then do nothing, which keeps the form as it was while the user chooses.
            if (in) {
                if (TipCon != 3)
                    ColecaoEnter();
            } else if (Key2 != Qt::Key_Escape && TipCon != 3) {
                ColecaoExit();
            }
        } else if (watched == COD_DA_FABRICA) {
            if (in) {
                FactoryCodeEnter();
            } else {
                // Only Enter checks; Tab and the mouse leave without asking.
                if (Key2 == Qt::Key_Return || Key2 == Qt::Key_Enter)
                    ExistenceCheck();
                // Forgets the key, so that an Enter already dealt with does not start another
                // check.
                Key2 = 0;
            }
        } else if (auto* f = qobject_cast<QLineEdit*>(watched); !in && f && (f == DesApl || numberFields().contains(f))) {
            // a text that is no number is kept as typed and refused by its caption, never shown as 0
            if (!f->text().trimmed().isEmpty() && !ProductNumbers::read(f->text()))
                FormWidgets::refuseUnreadFigure(f);
            else
                f->setText(f == DesApl ? ProductNumbers::figure(f->text(), FormWidgets::captionOf(f)).toString(2, false) : numberFormat(f, f->text()));
        }
    }
    return StyledWindow::eventFilter(watched, event);
}
