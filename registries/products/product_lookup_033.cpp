/*
 * The product look-up window (033): it turns keys, clicks and filter dialogs into calls on a
 * ProductLookup and draws the rows that object keeps. The table model copies no rows, so the model
 * must be told after a change: a typed search goes through searched(), everything else through
 * refresh(). The current row lives in lookup_ and the grid's own selection is copied into it on
 * clicks, key releases, Enter and closing. Details, labels and the price simulation are then read
 * for that row. done() opens the chosen product before the window ends, which is how the opener
 * receives it.
 */
#include "registries/products/product_lookup_033.h"

#include "data/best_effort.h"
#include "registries/products/product_lists_store.h"
#include "ui/lookup_list_model.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/products/collection_lookup_029.h"
#include "ui/grid_columns.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QAbstractTableModel>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Parallel to kFields033: the same index is the same grid column in both lists, so a column is
// added, removed or moved in both at once.
const QStringList kTitles033{QStringLiteral("Cód.Rep *"), QStringLiteral("Código *"), QStringLiteral("Descrição *"),
                             QStringLiteral("Preço "),    QStringLiteral("Ipi"),      QStringLiteral("Sub.Trib."),
                             QStringLiteral("Coleção *"), QStringLiteral("Cod.barra *"), QStringLiteral("SEQ_PRO"),
                             QStringLiteral("SEQTAM"), QStringLiteral("COD_CLASSE")};
const QStringList kFields033{QStringLiteral("COD_LINHA"), QStringLiteral("COD_DA_FABRICA"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("PRECO_VENDA"), QStringLiteral("PERCIPI"), QStringLiteral("SUBTRI"),
                             QStringLiteral("LINHA"), QStringLiteral("COD_BARRA"), QStringLiteral("SEQ_USUARIO"),
                             QStringLiteral("SEQTAM"), QStringLiteral("COD_CLASSE")};
// Headings for the columns that can be searched, by the same index. It stops at 7, and
// QStringList::value() gives an empty string past the end, so 3 to 5 and 8 to 10 all count as "not
// a search column" in markSearchColumn.
const QStringList kChosenTitles033{QStringLiteral("CÓD.REP."), QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"),
                                   {}, {}, {}, QStringLiteral("COLEÇÃO"), QStringLiteral("COD.BARRA")};

QString twoDecimals033(double v) { return Money::fromDouble(v).toString(2, true); }
SharedQuery& q033(const char* name) { return DMTab->Q(QString::fromLatin1(name)); }
}

// A view on the ProductLookup held by the window. Row i is whatever l_.at(i) gives at that moment,
// so a change to the look-up outside reset() or searched() leaves the grid with stale rows.
class ProductLookupModel033 : public NarrowedListModel {
public:
    explicit ProductLookupModel033(ProductLookup& l, QObject* parent) : NarrowedListModel(parent), l_(l) {}
    // A flat table: a valid parent is a cell, and cells have no children.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : l_.count(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(kFields033.size()); }
    QVariant cell(const QModelIndex& i, int role) const override
    {
        const LookupProduct& p = l_.at(i.row());
        // Situation 4 is a promotion and colours the whole row, since the column is not looked at.
        if (role == Qt::ForegroundRole)
            return p.situation == 4 ? QVariant(QColor(Qt::darkGreen)) : QVariant();
        if (role == Qt::TextAlignmentRole && i.column() == 0)
            return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return {};
        // The column number becomes a field name here, so the grid's order depends on kFields033
        // alone.
        return p.shown(kFields033.value(i.column()));
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return s == chosen ? chosenTitle : kTitles033.value(s);
        if (role == Qt::ForegroundRole)
            return s == chosen ? QVariant(QColor(Qt::red)) : QVariant(QColor(Qt::darkBlue));
        return {};
    }
    void reset() { beginResetModel(); endResetModel(); }
    // A search as a change of layout; rows read again or reordered keep no position.
    void searched(const std::function<void()>& search)
    {
        // Taken before the search runs, to be compared afterwards. Row numbers mean the same
        // product only while the generation stands: if it goes from 5 to 6 during the search, row
        // 40 may be another product, so each old row is answered with -1 instead of a wrong
        // position.
        const int generation = l_.generation();
        refilter(search, [this](int at) { return l_.rowAt(at); },
                 [this, generation](int row) { return l_.generation() == generation ? l_.indexOfRow(row) : -1; });
    }
    // Index 2 is DESCRICAO in kFields033, matching the column a new ProductLookup searches.
    int chosen = 2;
    QString chosenTitle = QStringLiteral("DESCRICAO");

private:
    ProductLookup& l_;
};

TRepForDet033::TRepForDet033(QWidget* parent)
    : StyledWindow(parent), lookup_(std::make_unique<ProductLookup>(DMTab->db(DbId::Trans)))
{
    setObjectName(QStringLiteral("RepForDet033"));
    setWindowTitle(QStringLiteral("Consulta produtos - 033"));
    auto* root = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    VerRep = new QPushButton(QStringLiteral("Representada"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("Desfaz"), this);
    FRep = new QLabel(QStringLiteral("REP.Sem filtro"), this);
    VerPed = new QPushButton(QStringLiteral("Classe"), this);
    SpeedButton2 = new QPushButton(QStringLiteral("Desfaz"), this);
    FCla = new QLabel(QStringLiteral("CLAS.sem filtro"), this);
    CadReg = new QPushButton(QStringLiteral("Coleção"), this);
    SpeedButton3 = new QPushButton(QStringLiteral("Desfaz"), this);
    FCol = new QLabel(QStringLiteral("COLEC.sem filtro"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{VerRep, SpeedButton1, FRep, VerPed, SpeedButton2, FCla, CadReg,
                                                      SpeedButton3, FCol})
        bar->addWidget(w);
    root->addLayout(bar);

    CamPes = new QLineEdit(this);
    // Read-only keeps the line edit from inserting characters itself; eventFilter passes the keys
    // to buffer_ and searchTyped writes the text back.
    CamPes->setReadOnly(true); // the buffer is fed key by key
    root->addWidget(CamPes);

    auto* middle = new QHBoxLayout;
    TelaPerMul = new QWidget(this);
    auto* sim = new QVBoxLayout(TelaPerMul);
    LabProduto = new QLabel(TelaPerMul);
    LabSemImp = new QLabel(TelaPerMul);
    LabComDes = new QLabel(TelaPerMul);
    LabComImp = new QLabel(TelaPerMul);
    PerMul = new QLineEdit(TelaPerMul);
    PerMul->setPlaceholderText(QStringLiteral("Desconto(%)"));
    Button25 = new QPushButton(QStringLiteral("Grava."), TelaPerMul);
    SpeedButton15 = new QPushButton(QStringLiteral("Deleta"), TelaPerMul);
    Button1 = new QPushButton(QStringLiteral("Pelo preço unitario"), TelaPerMul);
    GridPerMul = new QListWidget(TelaPerMul);
    DBGrid1 = new QListWidget(TelaPerMul);
    DBGrid1->setToolTip(QStringLiteral("Duplo click pega por referêcian"));
    SpeedButton14 = new QPushButton(QStringLiteral("Retonra ( ESC )"), TelaPerMul);
    for (QWidget* w : std::initializer_list<QWidget*>{LabProduto, LabSemImp, LabComDes, LabComImp, PerMul, Button25,
                                                      SpeedButton15, Button1, GridPerMul, DBGrid1, SpeedButton14})
        sim->addWidget(w);
    TelaPerMul->hide();
    middle->addWidget(TelaPerMul);

    DBGridPro = new QTableView(this);
    DBGridPro->setToolTip(QStringLiteral("F3 - Simula preços com desconto"));
    DBGridPro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridPro->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridPro->setSelectionMode(QAbstractItemView::SingleSelection);
    // The model keeps a reference to *lookup_, so lookup_ must not be replaced while the grid is
    // in use.
    model_ = new ProductLookupModel033(*lookup_, this);
    DBGridPro->setModel(model_);
    GridColumns::fitOnOpening(DBGridPro);
    middle->addWidget(DBGridPro, 1);

    auto* side = new QVBoxLayout;
    DBGrTamPro = new QListWidget(this);
    DBGrPrePro = new QListWidget(this);
    DBGrCorPro = new QListWidget(this);
    Image1 = new QLabel(this);
    Image1->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrTamPro, DBGrPrePro, DBGrCorPro, Image1})
        side->addWidget(w);
    middle->addLayout(side);
    root->addLayout(middle, 1);

    SpeedButton6 = new QPushButton(QStringLiteral("SELECIONA"), this);
    root->addWidget(SpeedButton6);

    connect(VerRep, &QPushButton::clicked, this, &TRepForDet033::VerRepClick);
    connect(VerPed, &QPushButton::clicked, this, &TRepForDet033::VerPedClick);
    connect(CadReg, &QPushButton::clicked, this, &TRepForDet033::CadRegClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet033::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet033::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet033::SpeedButton3Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TRepForDet033::closeWindow);
    connect(Button25, &QPushButton::clicked, this, &TRepForDet033::Button25Click);
    connect(SpeedButton15, &QPushButton::clicked, this, &TRepForDet033::SpeedButton15Click);
    // Returns the simulation to the product's own list price after a reference price was tried.
    // With no rows shown, current() is -1 and at() must not be called.
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (lookup_->current() >= 0)
            SimulateDiscountedPrice(lookup_->at(lookup_->current()).price.toDouble());
    });
    connect(SpeedButton14, &QPushButton::clicked, this, [this] {
        TelaPerMul->hide();
        DBGridPro->setFocus(Qt::OtherFocusReason);
    });
    connect(DBGrid1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        const double price = it->data(Qt::UserRole).toDouble();
        LabSemImp->setText(QStringLiteral("Sem impostos: ") + twoDecimals033(price));
        SimulateDiscountedPrice(price);
    });
    // Besides moving the current row, a click marks the list as unread, so the next search or
    // filter goes back to the database. The rows on screen stay valid until then.
    connect(DBGridPro, &QTableView::clicked, this, [this](const QModelIndex& i) {
        lookup_->setCurrent(i.row());
        lookup_->invalidate();
        ShowProductDetails();
    });
    connect(DBGridPro, &QTableView::doubleClicked, this, [this] {
        if (ProductLookup::closes(LookupClose::GridDoubleClick, lookup_->steering()))
            closeWindow();
    });
    // Any title empties the search, but only columns 0, 1, 2, 6 and 7 become the search column.
    // Clicking the price (3) clears the text and marks the earlier campoT_ again.
    connect(DBGridPro->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        buffer_.clear();
        CamPes->clear();
        lookup_->chooseColumn(kFields033.value(s));
        if (s <= 2 || s == 6 || s == 7)
            campoT_ = kFields033.value(s);
        markSearchColumn(campoT_);
        refresh();
    });
    // The three widgets share one eventFilter, which tells them apart by the object it receives.
    CamPes->installEventFilter(this);
    DBGridPro->installEventFilter(this);
    PerMul->installEventFilter(this);

    StyleFormOnCreate([] {
        WindowStyle s;
        s.refuseMinimise = true;
        return s;
    }());
}

TRepForDet033::~TRepForDet033() = default;

// A window can be shown more than once; JaFez lets the activation run for the first showing only,
// so the filters and position are not reset later.
void TRepForDet033::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    if (JaFez == 0) {
        JaFez = 1;
        FormActivate();
    }
}

// Copies the opener's public fields into the steering, so they have to be set before the first
// show. A database error is reported and the window still opens, with whatever rows lookup_ has.
void TRepForDet033::FormActivate()
{
    LookupSteering s;
    s.filRepTra = FilRepTra;
    s.filClaTra = FilClaTra;
    s.filColTra = FilColTra;
    s.filProTra = FilProTra;
    s.start = {CodLinhaS, CodClasseS, SeqUsuarioS};
    s.numLer = NumLer;
    s.ret = Ret;
    s.naoSai = NaoSai;
    s.peloInicial = PeloInicial;
    try {
        lookup_->open(s);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // The labels are read back from lookup_ and not from the opener's fields, so they show the
    // filters in force after open().
    setCompanyLabel(lookup_->companyFilter());
    setClassLabel(lookup_->classFilter());
    if (!lookup_->collectionFilter().isEmpty())
        FCol->setText(lookup_->collectionFilter());
    markSearchColumn(QStringLiteral("DESCRICAO"));
    refresh();
    CamPes->setFocus(Qt::OtherFocusReason);
}

// Moves the red heading to a search column. An unknown field (indexOf gives -1) or a column
// without a chosen title leaves the mark where it was; the headings are repainted in either case.
void TRepForDet033::markSearchColumn(const QString& field)
{
    const int s = int(kFields033.indexOf(field));
    if (s >= 0 && !kChosenTitles033.value(s).isEmpty()) {
        model_->chosen = s;
        model_->chosenTitle = kChosenTitles033.value(s);
    }
    emit model_->headerDataChanged(Qt::Horizontal, 0, model_->columnCount() - 1);
}

// For changes that may replace all rows. A model reset drops the grid's selection, so
// showCurrent() has to come after it to select the row again.
void TRepForDet033::refresh()
{
    model_->reset();
    GridColumns::refit(DBGridPro);
    showCurrent();
}

void TRepForDet033::showCurrent()
{
    if (lookup_->current() >= 0) {
        DBGridPro->selectRow(lookup_->current());
        DBGridPro->scrollTo(model_->index(lookup_->current(), 0));
    }
    ShowProductDetails();
}

// The cheaper form of showCurrent() for typing. If "AB" leaves the same product current as "A"
// did, its picture, sizes, colours and prices are already on screen and are not read again.
void TRepForDet033::showCurrentAfterKey(bool companyChanged)
{
    const int row = lookup_->current();
    if (row >= 0) {
        DBGridPro->selectRow(row);
        DBGridPro->scrollTo(model_->index(row, 0));
    }
    // An empty list compares as the null key, so going from one empty result to another reads
    // nothing either.
    const ProductKey now = row >= 0 ? lookup_->at(row).key() : ProductKey{};
    if (companyChanged || !(now == detailsOf_))
        ShowProductDetails();
}

// Clears everything first, so an empty list or a failed read never leaves the previous product's
// details beside the new row.
void TRepForDet033::ShowProductDetails()
{
    DBGrTamPro->clear();
    DBGrCorPro->clear();
    DBGrPrePro->clear();
    Image1->hide();
    const int row = lookup_->current();
    // Recorded before the reads, for showCurrentAfterKey to compare with. It therefore means
    // "details asked for", even if one of the reads below fails.
    detailsOf_ = row >= 0 ? lookup_->at(row).key() : ProductKey{};
    if (row < 0)
        return;
    const LookupProduct& p = lookup_->at(row);
    // The picture is optional: no folder, no file or an unreadable image just leaves Image1
    // hidden.
    bestEffort("the product's picture", [&] {
        SharedQuery& rep = ProductLists::OpenProductCompany(*DMTab, p.company);
        const QString path = ProductLookup::picturePath(rep.text(QStringLiteral("DIRFIG")), p.factoryCode);
        QPixmap pix;
        if (!path.isEmpty() && QFile::exists(path) && pix.load(path)) {
            // Fits the image in a 160 by 160 box without distortion: 800 by 400 becomes 160 by 80.
            Image1->setPixmap(pix.scaled(160, 160, Qt::KeepAspectRatio));
            Image1->show();
        }
    });
    // Sizes, colours and prices each run in a wrapper of their own, separate from the picture's.
    runUserAction([&] {
        SharedQuery& t = ProductLists::OpenProductSizes(*DMTab, p.company, p.classCode, p.seq);
        for (bool ok = t.first(); ok; ok = t.next())
            DBGrTamPro->addItem(t.text(QStringLiteral("TAMANHO")));
    });
    runUserAction([&] {
        SharedQuery& c = ProductLists::OpenProductColours(*DMTab, p.company, p.classCode, p.seq);
        for (bool ok = c.first(); ok; ok = c.next())
            DBGrCorPro->addItem(c.text(QStringLiteral("DESCRICAO")));
    });
    runUserAction([&] {
        SharedQuery& pp = ProductLists::OpenProductPrices(*DMTab, p.company, p.classCode, p.seq);
        for (bool ok = pp.first(); ok; ok = pp.next()) {
            const Money price = pp.money(QStringLiteral("PRECO"));
            DBGrPrePro->addItem(pp.text(QStringLiteral("REFERENCIA")) + QStringLiteral("  ") + price.toString(2, true));
        }
    });
}

// Runs after each change of buffer_. The search is made inside model_->searched(), which needs to
// see the rows both before and after it to carry positions over.
void TRepForDet033::searchTyped()
{
    CamPes->setText(buffer_.text());
    CamPes->setCursorPosition(int(CamPes->text().size()));
    // Text of blanks alone counts as emptied. The buffer is cleared before the search so that
    // lookup_ receives a truly empty text, the case that restores the openers' filters and
    // reloads.
    if (buffer_.text().trimmed().isEmpty()) {
        buffer_.clear();
        CamPes->clear();
        markSearchColumn(campoT_);
    }
    model_->searched([this] {
        runUserAction([&] {
            lookup_->search(buffer_.text());
        });
    });
    // An emptied search can bring back the opener's company, so the filter is compared with the
    // one last given to setCompanyLabel. Comparing first avoids a name query on every key.
    const bool companyChanged = lookup_->companyFilter() != labelCompany_;
    if (companyChanged)
        setCompanyLabel(lookup_->companyFilter());
    if (!lookup_->collectionFilter().isEmpty())
        FCol->setText(lookup_->collectionFilter());
    showCurrentAfterKey(companyChanged);
}

// Handles the keys of the search box, the grid and the discount field. Returning true consumes the
// key; false lets the widget act on it as usual. The order of the tests matters: navigation, Esc
// and Enter are taken out before buffer_ sees the key.
bool TRepForDet033::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
        return StyledWindow::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == PerMul) {
        if (e->type() != QEvent::KeyPress)
            return false;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Button25->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            TelaPerMul->hide();
            DBGridPro->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // the keys that type nothing (Tab, Backspace, the arrows) move and edit as in any field
        const QString t = k->text();
        if (t.isEmpty() || !t.at(0).isPrint())
            return false;
        // Consumes every printable key except digits and the decimal comma: "5" and "," reach the
        // field, "." and "a" do not.
        return !(t.size() == 1 && (t.at(0).isDigit() || t.at(0) == u','));
    }
    const bool fromGrid = o == DBGridPro;
    // On a press the grid has not moved yet, since the filter runs first. By the release its
    // current index is the new row, so this is where lookup_ and the details catch up with the
    // arrows.
    if (e->type() == QEvent::KeyRelease) {
        if (fromGrid) {
            lookup_->setCurrent(DBGridPro->currentIndex().row());
            ShowProductDetails();
        }
        return false;
    }
    const LookupSteering& s = lookup_->steering();
    if (k->key() == Qt::Key_F3) {
        OpenPriceSimulation();
        return true;
    }
    // Down leaves the search box for the grid; this press only moves the focus, not the row.
    if (!fromGrid && k->key() == Qt::Key_Down) {
        DBGridPro->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Left to the table, which moves its own selection; the release above then copies it.
    if (fromGrid && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_PageUp
                     || k->key() == Qt::Key_PageDown))
        return false;
    if (k->key() == Qt::Key_Escape) {
        if (!fromGrid) {
            closeWindow();
        } else if (ProductLookup::closes(LookupClose::GridEsc, s)) {
            closeWindow();
        } else {
            // When Esc may not close from the grid, it goes back to the search box with the cursor
            // at the end, ready for more typing.
            CamPes->setFocus(Qt::OtherFocusReason);
            CamPes->setCursorPosition(int(CamPes->text().size()));
        }
        return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // Enter can arrive while an arrow key is still held, before its release has updated
        // lookup_, so the row is taken from the grid now.
        if (fromGrid)
            lookup_->setCurrent(DBGridPro->currentIndex().row());
        if (ProductLookup::closes(fromGrid ? LookupClose::GridEnter : LookupClose::SearchEnter, s))
            closeWindow();
        // Consumed even when the window stays open, so Enter does not go on to the widget or a
        // default button.
        return true;
    }
    if (buffer_.key(k->key(), k->text(), fromGrid) == LookupSearchText::Outcome::Changed) {
        searchTyped();
        return true;
    }
    // What buffer_ did not change: the grid keeps all such keys, while the search box loses those
    // that carry text and keeps the others, such as Left and Right.
    return !fromGrid && !k->text().isEmpty();
}

// Shows the company's name, or its code if there is no row or the read fails: company 12 without a
// row reads "12". Zero means no filter and queries nothing.
void TRepForDet033::setCompanyLabel(int company)
{
    // Set even for zero, as searchTyped compares against it to decide whether the label is out of
    // date.
    labelCompany_ = company;
    if (company == 0) {
        FRep->setText(QStringLiteral("REP.sem filtro"));
        return;
    }
    FRep->setText(bestEffort("the filter's company name (its code shown)", [&] {
                      SharedQuery& rep = ProductLists::OpenProductCompany(*DMTab, company);
                      return rep.hasRow() ? rep.text(QStringLiteral("NOME")) : QString::number(company);
                  }).value_or(QString::number(company)));
}

void TRepForDet033::setClassLabel(int classCode)
{
    if (classCode == 0) {
        FCla->setText(QStringLiteral("CLAS.sem filtro"));
        return;
    }
    // Two fallbacks to the code: the inner one for a class without a description, the outer one
    // for a read that failed.
    FCla->setText(bestEffort("the filter's class name (its code shown)",
                             [&] { return ProductLists::ClassDescription(*DMTab, classCode).value_or(QString::number(classCode)); })
                      .value_or(QString::number(classCode)));
}

// The choice comes back as the current row of QRep, read once the modal window has returned.
// Without a valid non-zero code a message is shown and all filters stay as they were.
void TRepForDet033::VerRepClick()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet023"));
    SharedQuery& rep = q033("QRep");
    bool ok = false;
    // ok stays false when there is no row, and toInt() clears it for a value that is not a number,
    // so one test covers both.
    const int company = rep.hasRow() ? rep.value(QStringLiteral("CODIGO")).toInt(&ok) : 0;
    if (!ok || company == 0) {
        ShowMessageForm(QStringLiteral("REPRESENTADA NÃO SELECIONADA"));
        return;
    }
    // Class and collection are chosen within a company, so both are dropped before the new company
    // is applied.
    lookup_->undoClass();
    lookup_->undoCollection();
    FCla->setText(QStringLiteral("CLAS.sem filtro"));
    FCol->setText(QStringLiteral("COLEC.sem filtro"));
    try {
        lookup_->applyCompany(company);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    setCompanyLabel(company);
    refresh();
}

// Guard for the class and collection buttons, which work only under a company filter; it shows the
// message itself, so callers just return.
bool TRepForDet033::companyChosen()
{
    if (lookup_->companyFilter() != 0)
        return true;
    ShowMessageForm(QStringLiteral("VOCÊ DEVE ESCOLHER UMA REPRESENTADAS"));
    return false;
}

// Unlike the company button, coming back without a class removes the class filter instead of
// keeping the old one.
void TRepForDet033::VerPedClick()
{
    if (!companyChosen())
        return;
    windowRegistry().showModal(QStringLiteral("TRepForDet025"));
    SharedQuery& cla = q033("QCla");
    bool ok = false;
    const int code = cla.hasRow() ? cla.value(QStringLiteral("CODIGO")).toInt(&ok) : 0;
    try {
        if (ok && code != 0)
            lookup_->applyClass(code);
        else
            lookup_->undoClass();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Read from lookup_, so the label follows the filter it holds even after an error.
    setClassLabel(lookup_->classFilter());
    refresh();
}

void TRepForDet033::CadRegClick()
{
    if (!companyChosen())
        return;
    const int company = lookup_->companyFilter();
    // The company is handed to the collection window through the callback; the cast makes it a
    // no-op if the registry supplies a window of another type.
    windowRegistry().showModal(QStringLiteral("TRepForDet029"), [company](QWidget* w) {
        if (auto* l = qobject_cast<TRepForDet029*>(w))
            l->CodRep = company;
    });
    SharedQuery& lin = q033("QLin");
    // The collection is filtered by its description text, not by a code; an empty text is taken as
    // no choice and removes the filter.
    const QString col = lin.hasRow() ? lin.text(QStringLiteral("DESCRICAO")) : QString();
    try {
        if (col.isEmpty())
            lookup_->undoCollection();
        else
            lookup_->applyCollection(col);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    FCol->setText(col.isEmpty() ? QStringLiteral("COLEC.sem filtro") : col);
    refresh();
}

// undoCompany() clears class and collection too, so the three labels are reset together.
void TRepForDet033::SpeedButton1Click()
{
    FRep->setText(QStringLiteral("REP.sem filtro"));
    FCla->setText(QStringLiteral("CLAS.sem filtro"));
    FCol->setText(QStringLiteral("COLEC.sem filtro"));
    lookup_->undoCompany();
    refresh();
}

// Removing a filter can still reach the database, because a click in the grid makes the next
// filter change read the list again; hence the catch.
void TRepForDet033::SpeedButton2Click()
{
    FCla->setText(QStringLiteral("CLAS.sem filtro"));
    try {
        lookup_->undoClass();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refresh();
}

void TRepForDet033::SpeedButton3Click()
{
    FCol->setText(QStringLiteral("COLEC.sem filtro"));
    try {
        lookup_->undoCollection();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refresh();
}

// Rebuilds the list from the local database instead of editing it in place, so it shows what was
// stored, also after an append or removal that failed.
void TRepForDet033::reloadDiscountList()
{
    GridPerMul->clear();
    try {
        for (const TypedDiscount& d : TypedDiscounts(DMTab->db(DbId::Local)).list()) {
            // Three decimals with a comma: 12.5 is shown as "12,500".
            auto* it = new QListWidgetItem(QStringLiteral("%1  %2").arg(d.seq).arg(QString::number(d.percent, 'f', 3).replace(u'.', u',')));
            // The sequence number travels with the item, so deleting does not have to parse the
            // shown text.
            it->setData(Qt::UserRole, d.seq);
            GridPerMul->addItem(it);
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Opened by F3 for the current row; with an empty list it does nothing. The panel is filled before
// the focus moves to the discount field.
void TRepForDet033::OpenPriceSimulation()
{
    const int row = lookup_->current();
    if (row < 0)
        return;
    const LookupProduct& p = lookup_->at(row);
    TelaPerMul->show();
    LabProduto->setText(p.factoryCode + QStringLiteral("  ") + p.description);
    LabSemImp->setText(QStringLiteral("Sem impostos: ") + p.price.toString(2, true));
    DBGrid1->clear();
    runUserAction([&] {
        // No product key is passed here: the prices are the rows QPrePro holds at this moment.
        SharedQuery& pp = q033("QPrePro");
        for (bool ok = pp.first(); ok; ok = pp.next()) {
            const Money price = pp.money(QStringLiteral("PRECO"));
            auto* it = new QListWidgetItem(pp.text(QStringLiteral("REFERENCIA")) + QStringLiteral("  ") + price.toString(2, true));
            // The number is kept beside the text, so a double click simulates with the price
            // itself and not with the formatted string.
            it->setData(Qt::UserRole, price.toDouble());
            DBGrid1->addItem(it);
        }
    });
    reloadDiscountList();
    SimulateDiscountedPrice(p.price.toDouble());
    PerMul->setFocus(Qt::OtherFocusReason);
}

// The caller picks the price (list price or a reference price), while the IPI and ST rates come
// from the current row. The discounts are read afresh each time, so a change just stored is
// included.
void TRepForDet033::SimulateDiscountedPrice(double price)
{
    const int row = lookup_->current();
    if (row < 0)
        return;
    const LookupProduct& p = lookup_->at(row);
    QList<TypedDiscount> list;
    runUserAction([&] {
        list = TypedDiscounts(DMTab->db(DbId::Local)).list();
    });
    simPrice_ = price;
    const ProductLookup::Simulation s = ProductLookup::simulate(price, p.ipi, p.st, list);
    LabComDes->setText(QStringLiteral("Com desconto: ") + twoDecimals033(s.net));
    LabComImp->setText(QStringLiteral("Com imp.e desc.: ") + twoDecimals033(s.withTaxes));
}

void TRepForDet033::Button25Click()
{
    bool ok = false;
    const Money percent = Money::parse(PerMul->text(), &ok);
    // Blank text is refused by its own test, whatever the parser makes of it. Nothing is stored
    // and the focus returns to the field.
    if (!ok || PerMul->text().trimmed().isEmpty()) {
        PerMul->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        TypedDiscounts(DMTab->db(DbId::Local)).append(percent.toDouble());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    reloadDiscountList();
    if (lookup_->current() >= 0)
        SimulateDiscountedPrice(lookup_->at(lookup_->current()).price.toDouble());
    PerMul->setFocus(Qt::OtherFocusReason);
}

void TRepForDet033::SpeedButton15Click()
{
    // Null when no discount is selected; there is then nothing to delete.
    QListWidgetItem* it = GridPerMul->currentItem();
    if (!it)
        return;
    try {
        TypedDiscounts(DMTab->db(DbId::Local)).remove(it->data(Qt::UserRole).toInt());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    reloadDiscountList();
    if (lookup_->current() >= 0)
        SimulateDiscountedPrice(lookup_->at(lookup_->current()).price.toDouble());
}

// accept() ends in done(), so every close through here publishes the choice.
void TRepForDet033::closeWindow()
{
    accept();
}

// The common end of accepting and rejecting a dialog, so Esc or the close box hands over the
// current product just as "SELECIONA" does.
void TRepForDet033::done(int r)
{
    // The choice travels as QPro's current row; an empty list leaves QPro without one.
    if (DBGridPro->currentIndex().isValid())
        lookup_->setCurrent(DBGridPro->currentIndex().row());
    const ProductKey k = lookup_->chosen();
    // Opened before the base class ends the dialog, so the product is in place when the opener's
    // modal call returns.
    runUserAction([&] {
        ProductLists::OpenProduct(*DMTab, k.company, k.classCode, k.seq);
    });
    StyledWindow::done(r);
}
