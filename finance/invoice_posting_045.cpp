#include "finance/invoice_posting_045.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "finance/finance_store.h"
#include "finance/instalment_review_panel.h"
#include "finance/invoice_sheet_run.h"
#include "finance/order_preview.h"
#include "finance/posting_numbers.h"
#include "finance/sheet_run_panel.h"
#include "orders/store/shared_header_query.h"
#include "registries/company_code_field.h"
#include "registries/customers/customer_lookup_031.h"
#include "ui/form_widgets.h"
#include "ui/period_fields.h"
#include "ui/messages.h"
#include "ui/radio_group.h"
#include "ui/registry_fields.h"
#include "ui/tape_calculator.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kOrderLookup = QStringLiteral("TRepForDet003");
const QString kOrderDetail = QStringLiteral("TRepForDet083");
const QString kCarrierLookup = QStringLiteral("TRepForDet010");
const QString kCustomerLookup = QStringLiteral("TRepForDet031");

bool isEnter045(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The character a key types; none for the keys that move or edit (Tab, Enter, Backspace, Esc,
// the arrows), which every field lets through whatever characters it takes.
std::optional<QChar> typedCharacter045(const QKeyEvent* k)
{
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint())
        return std::nullopt;
    return t.at(0);
}

// Keys the number and code fields take: digits, the comma where asked, and the moving keys.
bool numberKey045(const QKeyEvent* k, bool comma)
{
    const std::optional<QChar> c = typedCharacter045(k);
    return !c || c->isDigit() || (comma && *c == u',');
}

// The invoice search's grid: every NfPed column, the value and quantity in their formats.
class InvoiceRowsModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant v = QIdentityProxyModel::data(index, role);
        if (role != Qt::DisplayRole || v.isNull())
            return v;
        if (index.column() == 3)
            return PostingNumbers::formatted(Money::fromVariant(v), QStringLiteral("##,###,##0.00"));
        if (index.column() == 8)
            return PostingNumbers::formatted(Money::fromVariant(v), PostingNumbers::kQuantityPattern);
        return v;
    }
};

QLabel* captionLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    return l;
}

QLabel* namedLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TRepForDet045::TRepForDet045(QWidget* parent)
    : StyledWindow(parent), list_(*DMTab), fields_(*DMTab, list_),
      failures_(InvoiceSheetRun::failureTitle(), QStringLiteral("PedidosComErro"))
{
    setObjectName(QStringLiteral("RepForDet045"));
    setWindowTitle(QStringLiteral("Lançamento do fatur. do pedido/Baixa-045"));
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    StyleFormOnCreate();
    connectHandlers();
}

TRepForDet045::~TRepForDet045() = default;

void TRepForDet045::build()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("TelaTop"));
    auto* topLayout = new QHBoxLayout(top);
    auto* title = new QLabel(QStringLiteral("Lançamento do fatur. do pedido/Baixa-045"), top);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 4);
    title->setFont(tf);
    topLayout->addWidget(title);
    root->addWidget(top);

    pages_ = new QStackedWidget(this);
    Tela2 = buildListPanel();
    pages_->addWidget(Tela2);
    TelaRep = buildPeriodPanel();
    pages_->addWidget(TelaRep);
    TelaBai = buildPostingPanel();
    pages_->addWidget(TelaBai);
    Tela1 = buildSearchPanel();
    pages_->addWidget(Tela1);
    TelDebCli = new InstalmentReviewPanel(*DMTab, this);
    pages_->addWidget(TelDebCli);
    TelaExcel = new SheetRunPanel(this, InvoiceSheetRun::mapDefinition(),
                                  {"DBGrid2", "SpeedButtonCancela", "ExtornarPedidos",
                                   QStringLiteral("Extornar os pedidos da planilha"), nullptr, QString()});
    pages_->addWidget(TelaExcel);
    root->addWidget(pages_, 1);
    root->addWidget(buildFooter());
    showOnly(Tela2);
}

QFrame* TRepForDet045::buildListPanel()
{
    auto* p = new QFrame(this);
    p->setObjectName(QStringLiteral("Tela2"));
    auto* l = new QVBoxLayout(p);
    auto* row = new QHBoxLayout;
    row->addWidget(captionLabel(p, QStringLiteral("ACESSE O PEDIDO DIRETO:")));
    NumPed = RegistryFields::caseEdit(p, QStringLiteral("NumPed"), 12);
    row->addWidget(NumPed);
    TipFil = new RadioGroup(QStringLiteral("Opção para pesquisa"),
                            {QStringLiteral("Pedido"), QStringLiteral("Ord.comp."), QStringLiteral("Ped.Rep (num.bloco)")}, p);
    TipFil->setObjectName(QStringLiteral("TipFil"));
    row->addWidget(TipFil);
    SpeedButton2 = FormWidgets::button(p, "SpeedButton2", QStringLiteral("F2 - Pesquisa clientes"));
    row->addWidget(SpeedButton2);
    row->addStretch(1);
    l->addLayout(row);
    auto* names = new QHBoxLayout;
    LR = namedLabel(p, "LR");
    LC = namedLabel(p, "LC");
    names->addWidget(LR, 1);
    names->addWidget(LC, 1);
    l->addLayout(names);
    DetalheNF = new QFrame(p);
    DetalheNF->setObjectName(QStringLiteral("DetalheNF"));
    auto* d = new QHBoxLayout(DetalheNF);
    d->addWidget(captionLabel(DetalheNF, QStringLiteral("Nota Fiscal Nr.:")));
    NumNfDet = namedLabel(DetalheNF, "NumNfDet");
    d->addWidget(NumNfDet);
    d->addWidget(captionLabel(DetalheNF, QStringLiteral("Valor Faturado:")));
    ValNfDet = namedLabel(DetalheNF, "ValNfDet");
    d->addWidget(ValNfDet);
    d->addWidget(captionLabel(DetalheNF, QStringLiteral("Data Faturamento:")));
    DatFatDet = namedLabel(DetalheNF, "DatFatDet");
    d->addWidget(DatFatDet);
    d->addStretch(1);
    l->addWidget(DetalheNF);
    DetalheNF->hide();
    DBGrid1 = RegistryFields::readOnlyGrid(p, QStringLiteral("DBGrid1"));
    listModel_ = new OrderPostingListModel(list_, this);
    DBGrid1->setModel(listModel_);
    l->addWidget(DBGrid1, 1);
    return p;
}

QFrame* TRepForDet045::buildPeriodPanel()
{
    auto* p = new QFrame(this);
    p->setObjectName(QStringLiteral("TelaRep"));
    auto* form = new QFormLayout(p);
    CodigoRep = RegistryFields::digitsEdit(p, QStringLiteral("CodigoRep"), 6);
    auto* repRow = new QHBoxLayout;
    repRow->addWidget(CodigoRep);
    SpeedButton7 = FormWidgets::button(p, "SpeedButton7", QStringLiteral("F2"), false);
    repRow->addWidget(SpeedButton7);
    LRDebCli = namedLabel(p, "LRDebCli");
    repRow->addWidget(LRDebCli, 1);
    form->addRow(QStringLiteral("Representada"), repRow);
    PeriodFields::Options po;
    po.startName = QStringLiteral("DatIni");
    po.endName = QStringLiteral("DatFin");
    po.startCaption = QStringLiteral("Dt.inicial da pesquisa");
    po.endCaption = QStringLiteral("Dt. final da pesquisa");
    po.calendar = false;
    po.check = PeriodFields::Check::Blank;
    Period = new PeriodFields(p, po);
    DatIni = Period->start();
    DatFin = Period->end();
    form->addRow(Period);
    BitBtn3 = FormWidgets::button(p, "BitBtn3", QStringLiteral("Busca"));
    form->addRow(QString(), BitBtn3);
    return p;
}

QFrame* TRepForDet045::buildPostingPanel()
{
    auto* p = new QFrame(this);
    p->setObjectName(QStringLiteral("TelaBai"));
    auto* outer = new QVBoxLayout(p);
    auto* info = new QGridLayout;
    NomVen = namedLabel(p, "NomVen");
    NomCli = namedLabel(p, "NomCli");
    NomRep = namedLabel(p, "NomRep");
    ColBai = namedLabel(p, "ColBai");
    info->addWidget(NomVen, 0, 0);
    info->addWidget(NomCli, 0, 1);
    info->addWidget(NomRep, 1, 0);
    info->addWidget(ColBai, 1, 1);
    outer->addLayout(info);
    auto* form = new QGridLayout;
    int r = 0;
    // two columns of six fields, so the panel fits a small office screen
    const auto addField = [&](const QString& caption, QWidget* field, QWidget* extra = nullptr, QWidget* extra2 = nullptr) {
        const int row = r % 6, col = r < 6 ? 0 : 4;
        form->addWidget(captionLabel(p, caption), row, col);
        form->addWidget(field, row, col + 1);
        if (extra)
            form->addWidget(extra, row, col + 2);
        if (extra2)
            form->addWidget(extra2, row, col + 3);
        ++r;
    };
    ValEnt = FormWidgets::numberEdit(p, "ValEnt", 0, true);
    ValEnt->setAlignment(Qt::AlignRight);
    SpeedButton5 = FormWidgets::button(p, "SpeedButton5", QStringLiteral("F2"), false);
    addField(QStringLiteral("Valor Entregue"), ValEnt, SpeedButton5);
    ComPed = FormWidgets::numberEdit(p, "ComPed", 0, true);
    addField(QStringLiteral("Comissão do pedido"), ComPed);
    ComVen = FormWidgets::numberEdit(p, "ComVen", 0, true);
    addField(QStringLiteral("Comissão do vendedor"), ComVen);
    QuantidadeFaturada = FormWidgets::numberEdit(p, "QuantidadeFaturada", 0, true);
    QtdPcs = FormWidgets::edit(p, "QtdPcs");
    QtdPcs->setReadOnly(true);
    QtdPcs->setFocusPolicy(Qt::NoFocus);
    addField(QStringLiteral("Quantidade faturada"), QuantidadeFaturada, captionLabel(p, QStringLiteral("Qtd.no ped.")), QtdPcs);
    CodTra = FormWidgets::numberEdit(p, "CodTra");
    SpeedButton25 = FormWidgets::button(p, "SpeedButton25", QStringLiteral("F2"), false);
    LTra = namedLabel(p, "LTra");
    addField(QStringLiteral("Transportadora "), CodTra, SpeedButton25, LTra);
    ConPag = RegistryFields::caseEdit(p, QStringLiteral("ConPag"), 50);
    addField(QStringLiteral("Condições de pagamentos"), ConPag);
    ValCom = FormWidgets::numberEdit(p, "ValCom", 0, true);
    ValCom->setAlignment(Qt::AlignRight);
    addField(QStringLiteral("Valor da comissão"), ValCom);
    NotFis = FormWidgets::edit(p, "NotFis", 50);
    addField(QStringLiteral("Nota Fiscal (ou ENTER)"), NotFis);
    DatFat = FormWidgets::edit(p, "DatFat");
    DatFat->setInputMask(QStringLiteral("99/99/9999"));
    addField(QStringLiteral("Data Faturamento"), DatFat);
    DataPagCom = FormWidgets::edit(p, "DataPagCom");
    DataPagCom->setInputMask(QStringLiteral("99/99/9999"));
    addField(QStringLiteral("Dt. do pagamento da comisão"), DataPagCom);
    BuscaComPar = FormWidgets::button(p, "BuscaComPar", QStringLiteral("Efetiva"));
    OrdCom = FormWidgets::numberEdit(p, "OrdCom", 15, true);
    addField(QString(), BuscaComPar, captionLabel(p, QStringLiteral("Ord..Comp.")), OrdCom);
    outer->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = FormWidgets::button(p, "BitBtn1", QStringLiteral("Cancela"));
    BitBtn4 = FormWidgets::button(p, "BitBtn4", QStringLiteral("Calculadora"));
    TitGra = namedLabel(p, "TitGra");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn4);
    buttons->addWidget(TitGra, 1);
    outer->addLayout(buttons);
    Mostra = new QPlainTextEdit(p);
    Mostra->setObjectName(QStringLiteral("Mostra"));
    Mostra->hide();
    outer->addStretch(1);
    return p;
}

QFrame* TRepForDet045::buildSearchPanel()
{
    auto* p = new QFrame(this);
    p->setObjectName(QStringLiteral("Tela1"));
    auto* l = new QVBoxLayout(p);
    auto* row = new QHBoxLayout;
    row->addWidget(captionLabel(p, QStringLiteral("Codigo da representada ")));
    RepC = RegistryFields::digitsEdit(p, QStringLiteral("RepC"), 6);
    RepC->setToolTip(QStringLiteral("Esccolha a representada ou zero para todas."));
    row->addWidget(RepC);
    SpeedButton4 = FormWidgets::button(p, "SpeedButton4", QStringLiteral("F2"), false);
    row->addWidget(SpeedButton4);
    LRC = namedLabel(p, "LRC");
    row->addWidget(LRC, 1);
    l->addLayout(row);
    auto* nfRow = new QHBoxLayout;
    nfRow->addWidget(captionLabel(p, QStringLiteral("Nota fiscal")));
    NF2 = RegistryFields::caseEdit(p, QStringLiteral("NF2"), 60);
    nfRow->addWidget(NF2, 1);
    BitBtn5 = FormWidgets::button(p, "BitBtn5", QStringLiteral("Pesquisa"));
    nfRow->addWidget(BitBtn5);
    l->addLayout(nfRow);
    DBGrid3 = RegistryFields::readOnlyGrid(p, QStringLiteral("DBGrid3"));
    nfModel_ = new QSqlQueryModel(this);
    auto* shown = new InvoiceRowsModel(this);
    shown->setSourceModel(nfModel_);
    DBGrid3->setModel(shown);
    l->addWidget(DBGrid3, 1);
    return p;
}

QFrame* TRepForDet045::buildFooter()
{
    auto* f = footer_ = new QFrame(this);
    f->setObjectName(QStringLiteral("TelaRodaPe"));
    auto* l = new QHBoxLayout(f);
    SpeedButton3 = FormWidgets::button(f, "SpeedButton3", QStringLiteral("Busca dados xml"));
    SpeedButton31 = FormWidgets::button(f, "SpeedButton31", QStringLiteral("Pesquisa pedidos"));
    VerPed = FormWidgets::button(f, "VerPed", QStringLiteral("Ver o pedido"));
    CadGruCli = FormWidgets::button(f, "CadGruCli", QStringLiteral("Executa baixa"));
    BaiExc = FormWidgets::button(f, "BaiExc", QStringLiteral("Baixa pelo excel"));
    SpeedButton1 = FormWidgets::button(f, "SpeedButton1", QStringLiteral("Busca ped.por clientes"));
    ConNf = FormWidgets::button(f, "ConNf", QStringLiteral("Con.NF"));
    CicloPed = FormWidgets::button(f, "CicloPed", QStringLiteral("Ciclo Pedido"));
    for (QPushButton* b : {SpeedButton3, SpeedButton31, VerPed, CadGruCli, BaiExc, SpeedButton1, ConNf, CicloPed})
        l->addWidget(b);
    return f;
}

void TRepForDet045::connectHandlers()
{
    offerWindow(SpeedButton31, kOrderLookup, QStringLiteral("Pesquisa pedidos"));
    offerWindow(CicloPed, kOrderDetail, QStringLiteral("Ciclo do pedido"));
    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet045::SpeedButton3Click);
    connect(SpeedButton31, &QPushButton::clicked, this, &TRepForDet045::SpeedButton31Click);
    connect(VerPed, &QPushButton::clicked, this, &TRepForDet045::VerPedClick);
    connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet045::OpenPostingPanel);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { CustomerSearch(false); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { CustomerSearch(true); });
    connect(ConNf, &QPushButton::clicked, this, &TRepForDet045::ConNfClick);
    connect(CicloPed, &QPushButton::clicked, this, &TRepForDet045::CicloPedClick);
    connect(BaiExc, &QPushButton::clicked, this, &TRepForDet045::BaiExcClick);
    connect(TelaExcel->Processa, &QPushButton::clicked, this, &TRepForDet045::SpeedButtonCancelaClick);
    connect(TelaExcel, &SheetRunPanel::cancelPressed, this, &TRepForDet045::SpeedButton44Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TRepForDet045::BitBtn3Click);
    connect(SpeedButton7, &QPushButton::clicked, this, [this] {
        CodigoRep->setText(CompanyCodeField::choose(windowRegistry(), *DMTab));
        checkSearchCompany();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { CancelPostingPanel(true); });
    connect(BitBtn4, &QPushButton::clicked, this, &TRepForDet045::CalculatorClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet045::CalculatorClick);
    connect(SpeedButton25, &QPushButton::clicked, this, [this] {
        if (windowRegistry().isAvailable(kCarrierLookup))
            windowRegistry().showModal(kCarrierLookup);
        SharedQuery& q = DMTab->Q(QStringLiteral("QTra"));
        if (!q.hasRow()) {
            LTra->clear();
            ShowMessageForm(QStringLiteral("TRANSPORDADORA INVÁLIDA"));
        } else {
            CodTra->setText(q.text(QStringLiteral("CODIGO")));
            LTra->setText(q.text(QStringLiteral("DESCRICAO")));
        }
        CodTra->setFocus();
    });
    connect(BuscaComPar, &QPushButton::clicked, this, &TRepForDet045::BuscaComParClick);
    connect(BitBtn5, &QPushButton::clicked, this, &TRepForDet045::BitBtn5Click);
    connect(SpeedButton4, &QPushButton::clicked, this, [this] {
        RepC->setText(CompanyCodeField::choose(windowRegistry(), *DMTab));
    });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { OpenPostingPanel(); });
    connect(DBGrid3, &QTableView::doubleClicked, this, &TRepForDet045::ChooseSearchedInvoice);
    TelDebCli->onLeave = [this] { LeaveInstalments(); };

    WindowConventions& c = conventions();
    c.setEscCloses(NumPed);
    c.setEscTarget(ComPed, ValEnt);
    c.setEscTarget(ComVen, ComPed);
    c.setEscTarget(QuantidadeFaturada, ComVen);
    c.setEscTarget(CodTra, QuantidadeFaturada);
    c.setEscTarget(ConPag, CodTra);
    c.setEscTarget(NotFis, ValCom);
    c.setEscTarget(DatFat, NotFis);
    c.setEscTarget(DataPagCom, DatFat);
    c.setEscTarget(BuscaComPar, DataPagCom);
    c.setEscTarget(OrdCom, ConPag);
    c.setEscTarget(DatIni, CodigoRep);
    c.setEscTarget(DatFin, DatIni);
    c.setEscTarget(BitBtn3, DatFin);
    c.setEscTarget(NF2, RepC);
    c.setEscTarget(BitBtn5, NF2);
    c.setEnterAction(NumPed, [this] { FindTyped(); });
    c.setEnterAction(BuscaComPar, [this] { BuscaComParClick(); });
    c.setEnterAction(BitBtn3, [this] { BitBtn3Click(); });
    c.setEnterAction(NF2, [this] { BitBtn5->setFocus(); });
    c.setEnterAction(BitBtn5, [this] { BitBtn5Click(); });
    for (QWidget* w : {static_cast<QWidget*>(NumPed), static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(ValEnt),
                       static_cast<QWidget*>(ComPed), static_cast<QWidget*>(ComVen), static_cast<QWidget*>(QuantidadeFaturada),
                       static_cast<QWidget*>(CodTra), static_cast<QWidget*>(ConPag), static_cast<QWidget*>(ValCom),
                       static_cast<QWidget*>(NotFis), static_cast<QWidget*>(DatFat), static_cast<QWidget*>(DataPagCom),
                       static_cast<QWidget*>(OrdCom), static_cast<QWidget*>(CodigoRep), static_cast<QWidget*>(DatIni),
                       static_cast<QWidget*>(DatFin), static_cast<QWidget*>(RepC), static_cast<QWidget*>(DBGrid3)})
        w->installEventFilter(this);
}

void TRepForDet045::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    if (JaFez)
        return;
    JaFez = 1;
    M1 = M2 = QStringLiteral("0");
    PorExc = 0;
    fields_.xml.reset();
    CpoBai = session().parAt(82) == u'S' ? 1 : 0;
    // Not every field: leaving the company percentage goes straight to the commission value.
    if (CpoBai == 0) {
        conventions().setEnterTarget(ComPed, ValCom);
        conventions().setEscTarget(ValCom, QuantidadeFaturada);
    } else {
        conventions().setEscTarget(ValCom, ConPag);
    }
    LC->clear();
    LR->clear();
    QTimer::singleShot(0, NumPed, [this] { NumPed->setFocus(); });
}

bool TRepForDet045::closeRefused() const
{
    // a sheet run uses the window's list and fields until its last row
    return TelaExcel->running();
}

void TRepForDet045::closeEvent(QCloseEvent* e)
{
    if (closeRefused()) {
        e->ignore();
        return;
    }
    StyledWindow::closeEvent(e);
}

void TRepForDet045::BaiExcClick()
{
    if (!TelaExcel->open())
        return;
    showOnly(TelaExcel);
    TelaExcel->mapGrid->setFocus();
}

void TRepForDet045::SpeedButton44Click()
{
    TelaExcel->runEnded();
    TelaExcel->MostraPlanilhaButton->setEnabled(true);
    TelaExcel->hide();
    showOnly(Tela2);
    NumPed->clear();
    NumPed->setFocus();
}

void TRepForDet045::SpeedButtonCancelaClick()
{
    PorExc = 1;
    if (!TelaExcel->firstRowGiven())
        return;
    const sheet::SheetGrid& grid = TelaExcel->sheetForRun();
    InvoiceSheetRun run(*DMTab, list_, fields_, failures_);
    run.progress = [this](int gridRow, const QString& pedidoExc) {
        PedidoExc = pedidoExc;
        NumPed->setText(pedidoExc);
        refreshList(0);
        TelaExcel->rowDone(QString::number(gridRow));
    };
    run.cancelled = [this] { return TelaExcel->cancelRequested(); };
    const InvoiceSheetRun::Outcome out = TelaExcel->during(
        footer_, [&] { return run.run(TelaExcel->map(), grid, {TelaExcel->Inicio->text(), TelaExcel->check->isChecked()}); });
    // sheet mode ends with the run: a posting by hand afterwards asks its questions again
    PorExc = 0;
    if (!out.ran) {
        // no sheet or a wrong first row: "PROCESSA" waits for "CANCELA"
        TelaExcel->Processa->setEnabled(out.stoppedAt != SheetRun::noTableMessage());
        TelaExcel->Inicio->setFocus();
        return;
    }
    TelaExcel->hide();
    showOnly(Tela2);
    refreshList(list_.rows().isEmpty() ? -1 : 0);
    NumPed->setFocus();
}

void TRepForDet045::showOnly(QWidget* page)
{
    pages_->setCurrentWidget(page);
}

void TRepForDet045::refreshList(int current)
{
    listModel_->reset();
    if (current >= 0 && current < listModel_->rowCount())
        DBGrid1->setCurrentIndex(listModel_->index(current, 0));
}

int TRepForDet045::currentListOrder() const
{
    const OrderListRow* r = list_.row(DBGrid1->currentIndex().row());
    return r ? r->pedido : 0;
}

int TRepForDet045::chosenOrder() const
{
    if (pages_->currentWidget() == Tela1) {
        const int row = DBGrid3->currentIndex().row();
        return row >= 0 ? nfModel_->index(row, 2).data().toInt() : 0;
    }
    return currentListOrder();
}

void TRepForDet045::NumPedEnter()
{
    DetalheNF->hide();
    // a new search: the invoice read from a file is no longer being posted
    fields_.xml.reset();
    list_.clear();
    refreshList();
    LC->clear();
    LR->clear();
}

void TRepForDet045::FindTyped()
{
    bool ok = false;
    const int number = NumPed->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    try {
        const auto f = list_.find(NumPed->text().trimmed(), number, OrderPostingList::SearchBy(TipFil->itemIndex()), PorExc == 1);
        refreshList(f.index);
        if (!f.found || !f.sellerRead)
            ShowMessageForm(QStringLiteral("NÃO CONSEGUI LER O VENDEDOR!!!"));
        showOrderNames(f);
        if (!f.found)
            return;
        LR->setText(f.company.nome);
        LC->setText(f.customerName);
        if (f.order.lancado == 2)
            ShowMessageForm(QStringLiteral("Pedido fechado - nao pode mais ser faturado"));
        DBGrid1->setFocus();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        showOrderNames({});
    }
}

void TRepForDet045::showOrderNames(const OrderPostingList::Found& f)
{
    // what could not be read says so, never what an earlier order showed
    NomVen->setText(f.sellerRead ? QString::number(f.order.codigoVendedor) + QStringLiteral(" - ") + f.sellerName
                                 : QStringLiteral("Sem Vendedor"));
    NomVen->setStyleSheet(f.sellerRead ? QStringLiteral("color: navy") : QStringLiteral("color: red"));
    NomCli->setText(f.customerRead ? f.customerName : QStringLiteral("Sem Cliente"));
    NomRep->setText(f.company.found ? f.company.nome : QStringLiteral("Sem Representada"));
    ColBai->setText(f.found ? f.order.colecao : QStringLiteral("Erro coleção"));
}

void TRepForDet045::OpenPostingPanel()
{
    const int pedido = currentListOrder();
    if (pedido == 0)
        return;
    try {
        const PostingOrder o = PostingOrder::read(*DMTab, pedido);
        NumPed->setText(QString::number(pedido));
        if (o.lancado == 2) {
            Messages::plain(QStringLiteral("Pedido fechado - nao pode mais ser faturado - ") + PedidoExc);
            return;
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    NotFis->clear();
    showOnly(TelaBai);
    ValEnt->setFocus();
}

void TRepForDet045::CancelPostingPanel(bool hideDetail)
{
    if (hideDetail)
        DetalheNF->hide();
    showOnly(Tela2);
    DBGrid1->setFocus();
}

void TRepForDet045::backToList()
{
    TitGra->clear();
    DetalheNF->hide();
    showOnly(Tela2);
    BuscaComPar->setEnabled(true);
    const PostingOrder o = PostingOrder::read(*DMTab, lastPosting_.pedido);
    const int by = TipFil->itemIndex();
    NumPed->setText(by == 1 ? o.ordCom : by == 2 ? QString::number(o.pedSeqRep) : QString::number(o.pedido));
    if (FezPelaBusca == 1) {
        BitBtn3Click();
        DBGrid1->setFocus();
    } else {
        refreshList(list_.indexOf(o.pedido));
        NumPed->setFocus();
    }
}

void TRepForDet045::CustomerSearch(bool fromPanelButton)
{
    if (fromPanelButton)
        FezPelaBusca = 0;
    if (windowRegistry().isAvailable(kCustomerLookup)) {
        const int at = CodCli;
        windowRegistry().showModal(kCustomerLookup, [at](QWidget* w) {
            if (auto* l = qobject_cast<TRepForDet031*>(w)) {
                l->FazPes = 1;
                if (at != 0)
                    l->CliPos = at;
            }
        });
    }
    CodCli = bestEffort("the customer the look-up left, taken as none", [&] {
                 SharedQuery& q = DMTab->Q(QStringLiteral("QCli"));
                 return q.hasRow() ? q.integer(QStringLiteral("CODIGO")) : 0;
             }).value_or(0);
    CodCliFil = CodCli;
    showOnly(TelaRep);
    CodigoRep->setFocus();
}

void TRepForDet045::checkSearchCompany()
{
    const QString code = CodigoRep->text().trimmed();
    if (code.isEmpty() || code == u"0") {
        DBGrid1->setFocus();
        return;
    }
    try {
        const CompanyCodeField::Company c = CompanyCodeField::find(*DMTab, code.toInt());
        if (!c.found) {
            ShowMessageForm(QStringLiteral("Registro Inexiste!"));
            QTimer::singleShot(0, CodigoRep, [this] { CodigoRep->setFocus(); });
            return;
        }
        LRDebCli->setText(c.nome);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet045::BitBtn3Click()
{
    bool ok = false;
    CodRep = CodigoRep->text().trimmed().toInt(&ok);
    if (!ok)
        CodRep = 0;
    showOnly(Tela2);
    try {
        list_.listPeriod(InvoicePostingFields::dateOf(DatIni->text()), InvoicePostingFields::dateOf(DatFin->text()), CodCliFil,
                         CodRep);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refreshList(int(list_.rows().size()) - 1);
    FezPelaBusca = 1;
    DBGrid1->setFocus();
}

void TRepForDet045::VerPedClick()
{
    const int pedido = chosenOrder();
    if (pedido == 0) {
        ShowMessageForm(QStringLiteral("PEDIDO NÃO SELECIONADO!!!"));
        return;
    }
    try {
        const PostingOrder o = PostingOrder::read(*DMTab, pedido);
        const PostingCompany c = PostingCompany::read(*DMTab, o.codigoFornecedor);
        const QString why = previewPostingOrder(outputs_, pedido, o.codigoFornecedor, c.tipoRelatorio);
        if (!why.isEmpty())
            ShowMessageForm(why);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet045::CicloPedClick()
{
    const int pedido = chosenOrder();
    if (pedido == 0 || !windowRegistry().isAvailable(kOrderDetail)) {
        ShowMessageForm(QStringLiteral("PEDIDO NÃO SELECIONADO!!!"));
        return;
    }
    try {
        ReopenSharedHeader(*DMTab, pedido);
    } catch (const DbError&) {
        ShowMessageForm(QStringLiteral("PEDIDO NÃO SELECIONADO!!!"));
        return;
    }
    windowRegistry().showModal(kOrderDetail, [pedido](QWidget* w) { w->setProperty("Pedido", pedido); });
}

void TRepForDet045::SpeedButton31Click()
{
    if (!windowRegistry().isAvailable(kOrderLookup))
        return;
    windowRegistry().showModal(kOrderLookup, [](QWidget* w) {
        w->setProperty("CodCli", 0);
        w->setProperty("CodRep", 0);
    });
    NumPed->setText(bestEffort("the order the look-up left, taken as none", [&] {
                        SharedQuery& q = DMTab->Q(QStringLiteral("QCapPed"));
                        return q.hasRow() ? q.text(QStringLiteral("PEDIDO")) : QString();
                    }).value_or(QString()));
    NumPed->setFocus();
}

void TRepForDet045::CalculatorClick()
{
    const QString name = QStringLiteral("TfrmCalc");
    if (!windowRegistry().isAvailable(name))
        return;
    TapeCalculator::State preset;
    preset.display = QString(ValEnt->text()).remove(u'.');
    preset.tape = Mostra->toPlainText();
    preset.m1 = QString(M1).remove(u'.');
    preset.m2 = QString(M2).remove(u'.');
    windowRegistry().showModal(name, [this, preset](QWidget* w) {
        auto* calc = qobject_cast<TapeCalculator*>(w);
        if (!calc)
            return;
        calc->setState(preset);
        if (auto* d = qobject_cast<QDialog*>(w))
            connect(d, &QDialog::finished, this, [this, calc] {
                const TapeCalculator::State back = calc->state();
                Mostra->setPlainText(back.tape);
                M1 = back.m1;
                M2 = back.m2;
            });
    });
    ValEnt->setFocus();
}

void TRepForDet045::SpeedButton3Click()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("NF-e (*.xml *.XML)"));
    if (path.isEmpty()) {
        ShowMessageForm(QStringLiteral("NOTA NÃO SELECIONADA"));
        NumPed->setFocus();
        return;
    }
    ReadInvoiceFile(path);
}

void TRepForDet045::ReadInvoiceFile(const QString& path)
{
    InvoiceFileReading::Outcome out;
    try {
        out = InvoiceFileReading(*DMTab).read(path);
    } catch (const DbError& e) {
        out.message = e.logged();
    }
    if (out.status != InvoiceFileReading::Status::Read) {
        // a reading that failed ends the XML mode: no posting stores an invoice it did not read
        fields_.xml.reset();
    }
    if (out.values) {
        NumNfDet->setText(out.values->numNota);
        ValNfDet->setText(QStringLiteral("R$ ") + PostingNumbers::formatted(out.values->valFat, QStringLiteral("###,##0.00")));
        DatFatDet->setText(out.values->datEmi);
        DetalheNF->show();
    }
    if (out.status != InvoiceFileReading::Status::Read) {
        ShowMessageForm(out.message);
        NumPed->setFocus();
        return;
    }
    CodRep = out.codRep;
    CodCli = CodCliFil = out.codCli;
    fields_.xml = out.values;
    const QDate today = QDate::currentDate();
    DatIni->setText(today.addMonths(-12).toString(QStringLiteral("dd/MM/yyyy")));
    DatFin->setText(today.toString(QStringLiteral("dd/MM/yyyy")));
    try {
        list_.listPeriod(today.addMonths(-12), today, CodCliFil, CodRep);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refreshList(int(list_.rows().size()) - 1);
    DBGrid1->setFocus();
}

void TRepForDet045::BuscaComParClick()
{
    const int at = list_.indexOf(fields_.pedido);
    const OrderListRow* row = list_.row(at);
    if (!row)
        return;
    InvoicePosting::Request r;
    r.listed = *row;
    r.nf = fields_.nf;
    r.notFis = NotFis->text();
    r.datFat = DatFat->text();
    r.dataPagCom = DataPagCom->text();
    r.valEnt = ValEnt->text();
    r.quantidade = QuantidadeFaturada->text();
    r.comPed = ComPed->text();
    r.comVen = ComVen->text();
    r.valCom = ValCom->text();
    r.valComOri = fields_.valComOri;
    r.conPag = ConPag->text();
    r.codTra = CodTra->text();
    r.xml = fields_.xml;
    BuscaComPar->setEnabled(false);
    lastPosting_ = InvoicePosting(*DMTab).post(r);
    switch (lastPosting_.status) {
    case InvoicePosting::Status::Refused:
        BuscaComPar->setEnabled(true);
        if (QWidget* f = findChild<QWidget*>(lastPosting_.focus))
            f->setFocus();
        return;
    case InvoicePosting::Status::Stopped:
    case InvoicePosting::Status::Failed:
        BuscaComPar->setEnabled(true);
        return;
    case InvoicePosting::Status::Posted: break;
    }
    if (fields_.xml && fields_.xml->posted)
        fields_.xml.reset();
    if (lastPosting_.instalmentPanel) {
        DetalheNF->hide();
        const PostingOrder o = PostingOrder::read(*DMTab, lastPosting_.pedido);
        TelDebCli->open({o.pedido, o.codigoFornecedor, o.codigoCliente, o.codigoVendedor, lastPosting_.nf, DatFat->text(),
                         ConPag->text(), PostingCompany::read(*DMTab, o.codigoFornecedor).nome});
        showOnly(TelDebCli);
        return;
    }
    backToList();
}

void TRepForDet045::LeaveInstalments() { backToList(); }

void TRepForDet045::ConNfClick()
{
    showOnly(Tela1);
    RepC->setFocus();
}

void TRepForDet045::BitBtn5Click()
{
    try {
        nfModel_->setQuery(FinanceStore::InvoicesNumbered(*DMTab, NF2->text().trimmed()));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    DBGrid3->setFocus();
    if (nfModel_->rowCount() > 0)
        DBGrid3->setCurrentIndex(DBGrid3->model()->index(0, 0));
}

void TRepForDet045::ChooseSearchedInvoice()
{
    const int row = DBGrid3->currentIndex().row();
    if (row < 0) {
        ShowMessageForm(QStringLiteral("NÃO HÁ PEDIDO SELCIONADO"));
        return;
    }
    NumPed->setText(nfModel_->index(row, 2).data().toString());
    showOnly(Tela2);
    NumPed->setFocus();
}

void TRepForDet045::restrictCommission(QWidget* entered)
{
    if (session().NegaAcesso != 2)
        return;
    if (entered == ValCom) {
        ValCom->hide();
        QTimer::singleShot(0, NotFis, [this] { NotFis->setFocus(); });
    } else {
        ComVen->hide();
        QTimer::singleShot(0, ConPag, [this] { ConPag->setFocus(); });
    }
}

void TRepForDet045::fieldEntered(QWidget* f, Qt::FocusReason reason)
{
    try {
        if (f == NumPed) {
            if (pages_->currentWidget() == TelaBai) {
                ValEnt->setFocus();
            } else {
                NumPedEnter();
                // the number shown (the order just posted or chosen) is typed over, not added to
                if (reason != Qt::MouseFocusReason)
                    NumPed->selectAll();
            }
        } else if (f == ValEnt) {
            const auto e = fields_.enterDeliveredValue(NumPed->text().toInt());
            if (!e.ok)
                return;
            BuscaComPar->setEnabled(true);
            refreshList(e.listIndex);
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
            Key2 = 0;
            NotFis->clear();
            ValCom->setText(fields_.enterCommissionValue(ValEnt->text(), ComPed->text()));
            ValCom->selectAll();
            restrictCommission(f);
        } else if (f == NotFis) {
            Key2 = 0;
            fields_.nf.clear();
            if (xmlMode())
                NotFis->setText(fields_.xml->numNota);
        } else if (f == DatFat || f == DataPagCom) {
            Key2 = 0;
            auto* e = static_cast<QLineEdit*>(f);
            if (f == DatFat && xmlMode())
                e->setText(fields_.xml->datEmi);
            else if (!InvoicePostingFields::validDate(e->text()) && QString(e->text()).remove(u'/').trimmed().isEmpty())
                e->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        } else if (f == CodigoRep) {
            if (pages_->currentWidget() == TelaBai) {
                ValEnt->setFocus();
                return;
            }
            if (QString(DatIni->text()).remove(u'/').trimmed().isEmpty()) {
                DatIni->setText(QDate::currentDate().addMonths(-12).toString(QStringLiteral("dd/MM/yyyy")));
                DatFin->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
            }
            LRDebCli->clear();
        } else if (f == RepC) {
            Key2 = 0;
            RepC->selectAll();
            LRC->clear();
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet045::fieldLeft(QWidget* f)
{
    const bool esc = Key2 == Qt::Key_Escape;
    Key2 = 0; // the key that left this field does not leave the next one
    const auto back = [](QWidget* w) { QTimer::singleShot(0, w, [w] { w->setFocus(); }); };
    // a figure that does not read is kept as typed and refused by its caption, never shown or
    // written as 0
    for (QLineEdit* figure : {ValEnt, ValCom, ComPed, ComVen, QuantidadeFaturada})
        if (f == figure && !figure->text().trimmed().isEmpty() && !PostingNumbers::readField(figure->text())) {
            if (!esc) { // Esc goes back over it, the text kept for the run to refuse
                ShowMessageForm(Money::unreadMessage(FormWidgets::captionOf(figure), figure->text()));
                back(figure);
            }
            return;
        }
    try {
        if (f == ValEnt) {
            ValEnt->setText(PostingNumbers::formatted(PostingNumbers::fieldValue(ValEnt->text(), FormWidgets::captionOf(ValEnt)), PostingNumbers::kMoneyPattern));
        } else if (f == ValCom) {
            ValCom->setText(PostingNumbers::formatted(PostingNumbers::fieldValue(ValCom->text(), FormWidgets::captionOf(ValCom)), PostingNumbers::kMoneyPattern));
        } else if (f == ConPag) {
            fields_.leaveCondition(ConPag->text());
        } else if (f == OrdCom) {
            fields_.leavePurchaseOrder(OrdCom->text());
        } else if (esc) {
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
                SharedQuery& q = DMTab->Q(QStringLiteral("QTra"));
                if (q.hasRow())
                    CodTra->setText(q.text(QStringLiteral("CODIGO")));
                back(CodTra);
                return;
            }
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
        } else if (f == CodigoRep) {
            if (CodigoRep->text().trimmed().isEmpty())
                CodigoRep->setText(CompanyCodeField::choose(windowRegistry(), *DMTab));
            checkSearchCompany();
        } else if (f == RepC) {
            if (RepC->text().trimmed().isEmpty()) {
                RepC->setText(CompanyCodeField::choose(windowRegistry(), *DMTab));
                return;
            }
            const CompanyCodeField::Company c = CompanyCodeField::find(*DMTab, RepC->text().toInt());
            if (!c.found) {
                ShowMessageForm(QStringLiteral("Código não encontrado"));
                back(RepC);
                return;
            }
            LRC->setText(c.nome);
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

bool TRepForDet045::fieldKey(QWidget* f, QKeyEvent* k)
{
    Key2 = k->key();
    if (f == NumPed) {
        if (k->key() == Qt::Key_Down) {
            DBGrid1->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_F2) {
            CustomerSearch(false);
            return true;
        }
        return !numberKey045(k, false);
    }
    // the lists: Enter chooses the row, Esc goes back to the field they came from
    if (f == DBGrid1 || f == DBGrid3) {
        if (isEnter045(k->key())) {
            if (f == DBGrid3) {
                ChooseSearchedInvoice();
            } else if (const OrderListRow* r = list_.row(DBGrid1->currentIndex().row())) {
                NumPed->setText(QString::number(r->pedido));
                OpenPostingPanel();
            }
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            (f == DBGrid3 ? static_cast<QWidget*>(NF2) : NumPed)->setFocus();
            return true;
        }
        // typing on the order list goes on in the order number field
        if (f == DBGrid1 && k->key() == Qt::Key_Backspace) {
            NumPed->setText(NumPed->text().chopped(qMin<qsizetype>(1, NumPed->text().size())));
            return true;
        }
        if (f == DBGrid1 && k->text().size() == 1
            && (k->text().at(0).isLetterOrNumber() || QStringLiteral(" %&-./_").contains(k->text().at(0)))) {
            NumPed->setText(NumPed->text() + k->text().toUpper());
            return true;
        }
        return false;
    }
    if (f == ValEnt) {
        if (k->key() == Qt::Key_Escape) {
            CancelPostingPanel(false);
            return true;
        }
        if (k->key() == Qt::Key_F2) {
            CalculatorClick();
            return true;
        }
        if (k->matches(QKeySequence::Paste)) {
            ValEnt->setText(QApplication::clipboard()->text());
            return true;
        }
    }
    if (f == CodigoRep) {
        if (k->key() == Qt::Key_F2) {
            CodigoRep->setText(CompanyCodeField::choose(windowRegistry(), *DMTab));
            checkSearchCompany();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            BitBtn3Click();
            return true;
        }
    }
    if (f == RepC && k->key() == Qt::Key_Escape) {
        showOnly(Tela2);
        NumPed->setFocus();
        return true;
    }
    if (f == RepC && k->key() == Qt::Key_F2) {
        RepC->setText(CompanyCodeField::choose(windowRegistry(), *DMTab));
        return true;
    }
    // leaving the company percentage by Tab goes where Enter goes when not every field is visited
    if (f == ComPed && CpoBai == 0 && k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier)) {
        ValCom->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (f == CodTra && k->key() == Qt::Key_F2) {
        SpeedButton25->click();
        return true;
    }
    if (f == ValEnt || f == ComPed || f == ComVen || f == QuantidadeFaturada || f == ValCom || f == OrdCom)
        return !numberKey045(k, true);
    if (f == CodTra || f == CodigoRep || f == RepC)
        return !numberKey045(k, false);
    if (f == ConPag) {
        const std::optional<QChar> c = typedCharacter045(k);
        if (!c)
            return false;
        return !(c->isDigit() || QStringLiteral(" %()/ADISTVd").contains(*c) || QStringLiteral("ADISTV").contains(c->toUpper()));
    }
    return false;
}

bool TRepForDet045::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!IsWindowSwitch(event))
            fieldEntered(w, static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::FocusOut:
        if (!IsWindowSwitch(event))
            fieldLeft(w);
        break;
    case QEvent::KeyPress:
        if (fieldKey(w, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    default: break;
    }
    return StyledWindow::eventFilter(watched, event);
}
