#include "registries/products/product_maintenance_118.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/products/class_lookup_025.h"
#include "registries/products/collection_lookup_029.h"
#include "registries/products/product_detail_edits.h"
#include "registries/products/product_details.h"
#include "registries/products/product_lookups.h"
#include "registries/registry_lists_store.h"
#include "ui/leave_check.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/registry_fields.h"
#include "ui/window_registry.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QStringList kFields118{QStringLiteral("COD_LINHA"), QStringLiteral("COD_DA_FABRICA"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("PRECO_VENDA"), QStringLiteral("PERCIPI"), QStringLiteral("SUBTRI"),
                             QStringLiteral("LINHA"), QStringLiteral("COD_BARRA"), QStringLiteral("SEQ_USUARIO"),
                             QStringLiteral("COD_CLASSE")};
const QStringList kTitles118{QStringLiteral("Cod_Repres. *"), QStringLiteral("COD_DA_FABRICA *"), QStringLiteral("DESCRICAO *"),
                             QStringLiteral("PRECO_VENDA"), QStringLiteral("PERCIPI"), QStringLiteral("SUBTRI"),
                             QStringLiteral("COLEÇÃO *"), QStringLiteral("COD_BARRA *"), QStringLiteral("SEQ_USUARIO"),
                             QStringLiteral("COD_CLASSE")};
const QString kNeedCompany118 = QStringLiteral("DEVE SER SELECIONADA A EMPRESA!!!");

SharedQuery& q118(const char* name) { return DMTab->Q(QString::fromLatin1(name)); }

bool digitsOnly118(QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_Backspace: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_Tab:
    case Qt::Key_Backtab: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Delete: case Qt::Key_F2:
        return true;
    default: {
        const QString t = k->text();
        return t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9';
    }
    }
}
}

class MaintenanceModel118 : public QAbstractTableModel {
public:
    MaintenanceModel118(TRepForDet118& w, QObject* parent) : QAbstractTableModel(parent), w_(w) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : w_.rowCount(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(kFields118.size()); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return w_.row(i.row()).shown(kFields118.value(i.column()));
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal)
            return {};
        const bool chosen = kFields118.value(s) == w_.CampoT;
        if (role == Qt::DisplayRole)
            return chosen ? kFields118.value(s) : kTitles118.value(s);
        if (role == Qt::ForegroundRole)
            return chosen ? QVariant(QColor(Qt::red)) : QVariant();
        return {};
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    TRepForDet118& w_;
};

TRepForDet118::TRepForDet118(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet118"));
    setWindowTitle(QStringLiteral("Manutenção / exclusão de produtos - 118"));
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(buildHeader());
    CamPes = new QLineEdit(this);
    CamPes->setObjectName(QStringLiteral("CamPes"));
    CamPes->installEventFilter(this);
    outer->addWidget(CamPes);
    auto* body = new QHBoxLayout;
    body->addLayout(buildProductList(), 3);
    body->addLayout(buildSideGrids(), 1);
    outer->addLayout(body, 1);
    outer->addLayout(buildFooter());
    wireSignals();
    resize(1100, 680);
    StyleFormOnCreate();
    wireKeys();
}

// The product grid, and behind it what shows while products are deleted.
QVBoxLayout* TRepForDet118::buildProductList()
{
    auto* centre = new QVBoxLayout;
    DBGridPro = RegistryFields::readOnlyGrid(this, QStringLiteral("DBGridPro"));
    model_ = new MaintenanceModel118(*this, this);
    DBGridPro->setModel(model_);
    centre->addWidget(DBGridPro, 1);
    Label18 = new QLabel(QStringLiteral("AGUARDE... ELIMINANDO OS REGISTROS"), this);
    MosPro = new QLabel(this);
    ActivityIndicator1 = new ProgressStrip(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Label18, MosPro, ActivityIndicator1}) {
        centre->addWidget(w);
        w->hide();
    }
    return centre;
}

// The three deletions of the footer.
QHBoxLayout* TRepForDet118::buildFooter()
{
    auto* foot = new QHBoxLayout;
    ElimInd = new QPushButton(QStringLiteral("Elimine registro posicionado"), this);
    ElimTodos = new QPushButton(QStringLiteral("Elimine todos os registros da empresa selecionada"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("Elimine todos as referencias(preço) da empresa selecionada"), this);
    for (QPushButton* b : {ElimInd, ElimTodos, SpeedButton1}) {
        b->setAutoDefault(false); // never the Enter default of the window
        foot->addWidget(b);
    }
    return foot;
}

void TRepForDet118::wireSignals()
{
    connect(CamPes, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString up = t.toUpper();
        if (up != t)
            CamPes->setText(up);
        CamPesChange(up);
    });
    connect(DBGridPro->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRepForDet118::chooseSearchColumn);
    connect(DBGridPro->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&) { FilterProductDetails(); });
    connect(SpeedButton10, &QPushButton::clicked, this, &TRepForDet118::SpeedButton10Click);
    connect(SpeedButton13, &QPushButton::clicked, this, &TRepForDet118::SpeedButton13Click);
    connect(SpeedButton14, &QPushButton::clicked, this, &TRepForDet118::SpeedButton14Click);
    connect(ElimInd, &QPushButton::clicked, this, &TRepForDet118::ElimIndClick);
    connect(ElimTodos, &QPushButton::clicked, this, &TRepForDet118::ElimTodosClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet118::SpeedButton1Click);
}

// Esc goes back a field (out of the company field it closes the window); Enter in the search
// goes to the company.
void TRepForDet118::wireKeys()
{
    WindowConventions& c = conventions();
    c.setEscCloses(CodigoRep);
    c.setEscTarget(Colecao, CodigoRep);
    c.setEscTarget(CodCla, Colecao);
    c.setEscTarget(CamPes, CodigoRep);
    c.setEnterTarget(CamPes, CodigoRep);
    c.setEscTarget(DBGrTamPro, CamPes);
    c.setEscTarget(DBGrCorPro, CamPes);
    c.setEscTarget(DBGrPrePro, DBGridPro);
    c.setEscTarget(DBGridPro, CamPes);
    watchLeave(CodigoRep, [this] { return CodigoRepExit(); });
    watchLeave(CodCla, [this] { return CodClaExit(); });
}

TRepForDet118::~TRepForDet118() = default;

// The header: company, collection and class in this tab order, each with its "F2".
QGridLayout* TRepForDet118::buildHeader()
{
    header_.build(this, {});
    auto* head = new QGridLayout;
    int r = 0;
    for (const auto& [caption, line] : {std::pair{QStringLiteral("Codigo representada"), header_.companyRow},
                                        std::pair{QStringLiteral("Selecione a Coleção (sem coleção = todoas)"),
                                                  header_.collectionRow},
                                        std::pair{QStringLiteral("Código classe (0 = todas as classes)"), header_.classRow}}) {
        head->addWidget(new QLabel(caption, this), r, 0);
        head->addWidget(line, r++, 1);
    }
    Todos = new QCheckBox(QStringLiteral("Selecioanr todos (ativados e desativados)"), this);
    head->addWidget(Todos, 1, 2);
    setTabOrder(CodigoRep, Colecao);
    setTabOrder(Colecao, CodCla);
    for (QLineEdit* e : {CodigoRep, Colecao, CodCla})
        e->installEventFilter(this);
    connect(SpeedButton7, &QPushButton::clicked, this, [this] {
        header_.ChooseCompany();
        ValidateCompanyCode();
    });
    connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet118::SpeedButton9Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &TRepForDet118::classLookup);
    return head;
}

// The side panel: sizes, prices and colours of the shown product, edited in place.
QVBoxLayout* TRepForDet118::buildSideGrids()
{
    auto* side = new QVBoxLayout;
    details_ = std::make_unique<ProductDetailRows>(DMTab->db(DbId::Trans));
    auto sideGrid = [&](const char* name, ProductDetailRows::Kind kind, QList<ProductDetailModel::Column> cols,
                        QStringList editable, ProductDetailModel::Write write, QTableView*& grid,
                        ProductDetailModel*& m, QPushButton*& del) {
        grid = new QTableView(this);
        grid->setObjectName(QString::fromLatin1(name));
        grid->verticalHeader()->hide();
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        m = new ProductDetailModel(kind, std::move(cols), std::move(editable), std::move(write), this);
        grid->setModel(m);
        side->addWidget(grid, 1);
        del = new QPushButton(QStringLiteral("Deleta"), this);
        del->setAutoDefault(false); // never the Enter default of the window
        side->addWidget(del);
    };
    // `titles`: the grid's column titles by field, which name a refused cell
    auto edit = [this](ProductDetailEdits::Edit fn, const QList<ProductDetailModel::Column>& titles) {
        return [this, fn, titles](const QVariantMap& row, const QString& field, const QVariant& value) {
            QString title;
            for (const ProductDetailModel::Column& c : titles)
                if (c.field.compare(field, Qt::CaseInsensitive) == 0)
                    title = c.title;
            return ProductDetailEdits::fromGrid(
                fn, shownKey_, row, field, value,
                [this] {
                    // Shown again once the grid has closed its editor.
                    QMetaObject::invokeMethod(this, [this] { reloadDetails(); }, Qt::QueuedConnection);
                },
                title);
        };
    };
    const QList<ProductDetailModel::Column> sizeColumns{{QStringLiteral("TAMANHO"), QStringLiteral("TAMANHO(S)")},
                                                        {QStringLiteral("QTDVEN"), QStringLiteral("Grd.Fech.")}};
    const QList<ProductDetailModel::Column> priceColumns{{QStringLiteral("REFERENCIA"), QStringLiteral("REFERENCIA")},
                                                         {QStringLiteral("PRECO"), QStringLiteral("PRECO")}};
    const QList<ProductDetailModel::Column> colourColumns{{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO")}};
    using Kind = ProductDetailRows::Kind;
    sideGrid("DBGrTamPro", Kind::Sizes, sizeColumns, {QStringLiteral("TAMANHO"), QStringLiteral("QTDVEN")},
             edit(&ProductDetailEdits::size, sizeColumns), DBGrTamPro, sizes_, SpeedButton10);
    sideGrid("DBGrPrePro", Kind::Prices, priceColumns, {QStringLiteral("REFERENCIA"), QStringLiteral("PRECO")},
             edit(&ProductDetailEdits::price, priceColumns), DBGrPrePro, prices_, SpeedButton13);
    sideGrid("DBGrCorPro", Kind::Colours, colourColumns, {QStringLiteral("DESCRICAO")},
             edit(&ProductDetailEdits::colour, colourColumns), DBGrCorPro, colours_, SpeedButton14);
    DBGrTamPro->setColumnWidth(0, 90);
    DBGrTamPro->setColumnWidth(1, 70);
    DBGrPrePro->setColumnWidth(0, 100);
    DBGrPrePro->setColumnWidth(1, 80);
    DBGrCorPro->setColumnWidth(0, 160);
    return side;
}

void TRepForDet118::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    FormActivate();
}

void TRepForDet118::FormActivate()
{
    if (jaFez_)
        return;
    jaFez_ = true;
    try {
        rows_ = ProductMaintenance::load(DMTab->db(DbId::Trans), nullptr);
        details_->loadAll();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    CampoT = QStringLiteral("DESCRICAO");
    showRows();
    CodigoRep->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet118::eventFilter(QObject* o, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        key2_ = k->key();
        if ((o == CodigoRep || o == CodCla) && !digitsOnly118(k))
            return true;
        if (k->key() == Qt::Key_F2) {
            if (o == CodigoRep) {
                header_.ChooseCompany();
                ValidateCompanyCode();
                return true;
            }
            if (o == CodCla) {
                classLookup();
                return true;
            }
            if (o == Colecao) {
                SpeedButton9Click();
                return true;
            }
        }
        if (o == CamPes && k->key() == Qt::Key_Down) {
            DBGridPro->setFocus(Qt::OtherFocusReason);
            return true;
        }
    } else if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && !IsWindowSwitch(e) && isVisible()) {
        if (type == QEvent::FocusIn) {
            key2_ = 0;
            if (o == CodigoRep)
                CodigoRepEnter();
            else if (o == Colecao)
                ColecaoEnter();
            else if (o == CodCla)
                CodClaEnter();
        }
    }
    return StyledWindow::eventFilter(o, e);
}

int TRepForDet118::currentRow() const
{
    const QModelIndex i = DBGridPro->currentIndex();
    return i.isValid() && i.row() < rowCount() ? i.row() : -1;
}

void TRepForDet118::setCurrentRow(int r)
{
    if (r >= 0 && r < rowCount())
        DBGridPro->setCurrentIndex(model_->index(r, 0));
}

ProductKey TRepForDet118::currentKey() const
{
    const int r = currentRow();
    return r < 0 ? ProductKey{} : row(r).key();
}

void TRepForDet118::showRows()
{
    view_.clear();
    for (int i = 0; i < int(rows_.size()); ++i)
        view_.push_back(i);
    model_->reset();
}

void TRepForDet118::CodigoRepEnter()
{
    rows_.clear();
    view_.clear();
    model_->reset();
    LR->clear();
    LC->clear();
    bestEffort("the companies look-up list read again on entering the field (its exit checks the code)", [&] {
        RegistryLists::OpenCompanies(*DMTab);
    });
}

bool TRepForDet118::CodigoRepExit()
{
    if (CodigoRep->text().trimmed().isEmpty()) {
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return ValidateCompanyCode();
}

bool TRepForDet118::ValidateCompanyCode() { return header_.ValidateCompanyCode(Colecao); }

void TRepForDet118::ColecaoEnter()
{
    rows_.clear();
    showRows();
}

void TRepForDet118::SpeedButton9Click()
{
    const int company = CodigoRep->text().trimmed().toInt();
    const int soAtivo = Todos->isChecked() ? 9 : 1;
    windowRegistry().showModal(QStringLiteral("TRepForDet029"), [company, soAtivo](QWidget* w) {
        if (auto* l = qobject_cast<TRepForDet029*>(w)) {
            l->CodRep = company;
            l->SoAtivo = soAtivo;
        }
    });
    SharedQuery& lin = q118("QLin");
    if (!lin.hasRow()) {
        ShowMessageForm(QStringLiteral("COLEÇÃO NÃO SELECIONADO!!!"));
        Colecao->setFocus(Qt::OtherFocusReason);
        return;
    }
    Colecao->setText(lin.text(QStringLiteral("DESCRICAO")));
}

void TRepForDet118::CodClaEnter()
{
    rows_.clear();
    showRows();
    LC->clear();
}

void TRepForDet118::classLookup() { header_.ChooseClass(Colecao->text()); }

bool TRepForDet118::CodClaExit()
{
    // an unknown class is said and the list loaded all the same; a command pressed on the
    // way waits for a class that exists
    const bool known = ValidateClassCode() != ProductHeader::ClassCode::Unknown;
    LoadCompanyProducts();
    DBGridPro->setFocus(Qt::OtherFocusReason);
    return known;
}

ProductHeader::ClassCode TRepForDet118::ValidateClassCode() { return header_.ValidateClassCode(); }

ProductFilter TRepForDet118::header() const
{
    ProductFilter f;
    f.company = CodigoRep->text().trimmed().toInt();
    const QString cla = CodCla->text().trimmed();
    if (!cla.isEmpty() && cla != QLatin1String("0"))
        f.classCode = cla.toInt();
    f.collection = Colecao->text();
    return f;
}

void TRepForDet118::LoadCompanyProducts()
{
    const ProductFilter f = header();
    try {
        rows_ = ProductMaintenance::load(DMTab->db(DbId::Trans), &f);
    } catch (const DbError& e) {
        rows_.clear();
        ShowMessageForm(e.logged());
    }
    showRows();
    JaFezAss = 0;
    setCurrentRow(rowCount() - 1);
    FilterProductDetails();
}

void TRepForDet118::reopenDetails()
{
    const ProductKey key = currentKey();
    shownKey_ = key;
    using Kind = ProductDetailRows::Kind;
    sizes_->show(key.isNull() ? nullptr : &details_->rows(Kind::Sizes, key));
    prices_->show(key.isNull() ? nullptr : &details_->rows(Kind::Prices, key));
    colours_->show(key.isNull() ? nullptr : &details_->rows(Kind::Colours, key));
    for (QTableView* g : {DBGrTamPro, DBGrPrePro, DBGrCorPro})
        if (g->model()->rowCount() > 0)
            g->setCurrentIndex(g->model()->index(0, 0));
    DBGrTamPro->setEnabled(!key.isNull());
    DBGrCorPro->setEnabled(!key.isNull());
}

void TRepForDet118::reloadDetails()
{
    try {
        if (!shownKey_.isNull())
            details_->reload(shownKey_);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    reopenDetails();
}

ProductDetailModel* TRepForDet118::detailModel(ProductDetailRows::Kind kind) const
{
    return kind == ProductDetailRows::Kind::Sizes ? sizes_ : kind == ProductDetailRows::Kind::Prices ? prices_ : colours_;
}

QVariantMap TRepForDet118::currentDetail(QTableView* grid, ProductDetailModel* model) const
{
    const QModelIndex i = grid->currentIndex();
    return model->rowAt(i.isValid() ? i.row() : 0);
}

void TRepForDet118::FilterProductDetails()
{
    const int r = currentRow();
    // The same product as shown: nothing to read.
    if (r + 1 > 1 && r + 1 == JaFezAss && currentKey() == shownKey_)
        return;
    reopenDetails();
    JaFezAss = r + 1;
}

void TRepForDet118::CamPesChange(const QString& text)
{
    // An emptied search leaves the last filter on the list until the header reloads it.
    if (text.isEmpty()) {
        model_->reset();
        return;
    }
    view_ = ProductMaintenance::narrow(rows_, CampoT, text);
    model_->reset();
    JaFezAss = 0;
    setCurrentRow(0);
    FilterProductDetails();
}

void TRepForDet118::chooseSearchColumn(int column)
{
    const QString f = kFields118.value(column);
    if (f == QLatin1String("COD_LINHA") || f == QLatin1String("COD_DA_FABRICA") || f == QLatin1String("DESCRICAO")
        || f == QLatin1String("LINHA") || f == QLatin1String("COD_BARRA")) {
        CampoT = f;
        CamPes->clear();
        model_->reset();
    }
    CamPes->setFocus(Qt::OtherFocusReason);
}

void TRepForDet118::SpeedButton10Click()
{
    const QVariantMap row = currentDetail(DBGrTamPro, sizes_);
    if (shownKey_.isNull() || row.isEmpty())
        return;
    try {
        ProductSizes::remove(DMTab->db(DbId::Trans), shownKey_, row.value(QStringLiteral("SEQUENCIATAM")).toInt());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    reloadDetails();
}

void TRepForDet118::SpeedButton14Click()
{
    const QVariantMap row = currentDetail(DBGrCorPro, colours_);
    if (shownKey_.isNull() || row.isEmpty())
        return;
    try {
        ProductColours::remove(DMTab->db(DbId::Trans), shownKey_, row.value(QStringLiteral("SEQUENCIACOR")).toInt());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    reloadDetails();
}

void TRepForDet118::SpeedButton13Click()
{
    const QVariantMap row = currentDetail(DBGrPrePro, prices_);
    if (shownKey_.isNull() || row.isEmpty())
        return;
    try {
        ProductPrices::remove(DMTab->db(DbId::Trans), shownKey_, row.value(QStringLiteral("REFERENCIA")).toString());
        ShowMessageForm(QStringLiteral("REGISTRO EXCLUÍDO"));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    reloadDetails();
}

void TRepForDet118::ElimIndClick()
{
    if (Messages::ask(QStringLiteral("Elimina Registro Posicionado?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
        return;
    const ProductKey key = currentKey();
    if (key.isNull())
        return;
    try {
        ProductMaintenance(DMTab->db(DbId::Trans)).removeProduct(key);
        details_->reload(key);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    LoadCompanyProducts();
    ShowMessageForm(QStringLiteral("Registro Excluído"));
    JaFezAss = 0;
    FilterProductDetails();
    DBGridPro->setFocus(Qt::OtherFocusReason);
}

void TRepForDet118::ElimTodosClick()
{
    bool ok = false;
    CodigoRep->text().trimmed().toInt(&ok);
    if (!ok) {
        ShowMessageForm(kNeedCompany118);
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Messages::ask(QStringLiteral("Elimina TODOS DA EMPRESA SELECIONADA?"), Messages::Buttons::YesNoCancel)
        != Messages::Answer::Yes)
        return;
    ElimTodos->setEnabled(false);
    DBGridPro->hide();
    CamPes->hide();
    Label18->show();
    MosPro->show();
    ActivityIndicator1->show();
    ActivityIndicator1->start();
    QString failure;
    try {
        ProductMaintenance(DMTab->db(DbId::Trans)).removeProducts(header(), [this](const QString& code) {
            MosPro->setText(code);
            ActivityIndicator1->advance();
        });
        details_->loadAll();
    } catch (const DbError& e) {
        failure = e.logged();
    }
    ActivityIndicator1->stop();
    ActivityIndicator1->hide();
    Label18->hide();
    MosPro->hide();
    DBGridPro->show();
    CamPes->show();
    LoadCompanyProducts();
    ShowMessageForm(failure.isEmpty() ? QStringLiteral("TODOS ELIMINADOS!!")
                                      : QStringLiteral("NENHUM PRODUTO FOI ELIMINADO: ") + failure);
    ElimTodos->setEnabled(true);
}

void TRepForDet118::SpeedButton1Click()
{
    bool ok = false;
    const int company = CodigoRep->text().trimmed().toInt(&ok);
    if (!ok) {
        ShowMessageForm(kNeedCompany118);
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Messages::ask(QStringLiteral("Elimina TODOS?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
        return;
    try {
        ProductMaintenance(DMTab->db(DbId::Trans)).removePriceRows(company);
        details_->loadAll();
        ShowMessageForm(QStringLiteral("Processo efetivado!!!"));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    reopenDetails();
    CodigoRep->setFocus(Qt::OtherFocusReason);
}
