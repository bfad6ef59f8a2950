/*
 * Lets the user find orders, mark them and build a load order from the marked ones. rows_ is the
 * source of it all: a search or a typed number fills it, and fill() draws it so that grid row r is
 * rows_[r]; whatever reorders or replaces rows_ must therefore call fill(). The marks live in the
 * sel of the rows, and CadGruCliClick() turns them into a build request, keeps only those orders
 * in the list and previews the printout. HandOver() instead leaves one order number in the session
 * and closes the window.
 */
#include "tools/load_order_162.h"

#include "orders/model/sales_document_kind.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/service/document_outputs.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "tools/tools_templates.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/text_order.h"
#include "ui/period_fields.h"
#include "ui/user_action.h"
#include "ui/value_label.h"
#include "ui/window_registry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {
// Text that is no complete, real date, such as an untouched mask or a 31st of February, gives an
// invalid QDate, which CadGruCliClick() passes on as it is.
QDate typedDate(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy")); }

// The grid's titles at rest, and the title a sorting column takes.
const QStringList kTitles{QStringLiteral("SEL"),          QStringLiteral("PEDIDO *"),     QStringLiteral("Ped.Vend. *"),
                          QStringLiteral("DATA PEDIDO *"), QStringLiteral("CLIENTE *"),    QStringLiteral("REPRESENTADA *"),
                          QStringLiteral("NOME VEN."),     QStringLiteral("DATA ENTREGA "), QStringLiteral("VALOR PEDIDO"),
                          QStringLiteral("DESMUL"),        QStringLiteral("COND.PGTO")};
QString sortedTitle(int column)
{
    // The cases match those of sortByColumn(); a column made sortable there needs its title here,
    // or its heading goes blank once it is sorted.
    switch (column) {
    case 1: return QStringLiteral("PEDIDO");
    case 2: return QStringLiteral("PED. VEND.");
    case 3: return QStringLiteral("DATA PEDIDO");
    case 4: return QStringLiteral("CLIENTE");
    case 5: return QStringLiteral("REPRESENTADA");
    default: return {};
    }
}
}

TRepForDet162::TRepForDet162(QWidget* parent) : StyledWindow(parent), orders_(*DMTab)
{
    setObjectName(QStringLiteral("TRepForDet162"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(FormWidgets::windowTitle(this, QStringLiteral("Montar ordem de carga - 162")));
    auto* search = new QHBoxLayout;
    auto* filters = new QFormLayout;
    SpeedButton22 = FormWidgets::button(this, "SpeedButton22", QStringLiteral("Filtrar por representada"));
    FRep = new ValueLabel(this);
    FRep->setText(QStringLiteral("SEM FILTRO"));
    SpeedButton5 = FormWidgets::button(this, "SpeedButton5", QStringLiteral("Desfazer"));
    SpeedButton6 = FormWidgets::button(this, "SpeedButton6", QStringLiteral("Filtrar por cliente"));
    FCli = new ValueLabel(this);
    FCli->setText(QStringLiteral("SEM FILTRO"));
    SpeedButton7 = FormWidgets::button(this, "SpeedButton7", QStringLiteral("Desfazer"));
    for (auto [b, l, u] : {std::tuple{SpeedButton22, FRep, SpeedButton5}, std::tuple{SpeedButton6, FCli, SpeedButton7}}) {
        auto* h = new QHBoxLayout;
        h->addWidget(b);
        h->addWidget(l, 1);
        h->addWidget(u);
        filters->addRow(h);
    }
    search->addLayout(filters, 1);
    PeriodFields::Options po;
    po.startDaysBack = 20;
    period = new PeriodFields(this, po);
    search->addWidget(period);
    auto* run = new QVBoxLayout;
    Executa = FormWidgets::button(this, "Executa", QStringLiteral("Executa Pesquisa"));
    NumPed = FormWidgets::numberEdit(this, "NumPed", 9);
    run->addWidget(Executa);
    run->addWidget(new QLabel(QStringLiteral("Acessao o pedido direto"), this));
    run->addWidget(NumPed);
    search->addLayout(run);
    outer->addLayout(search);
    outer->addWidget(new QLabel(QStringLiteral("Marque os pedidos com um duplo clique"), this));
    // The 11 columns, the titles in kTitles and the values in fill() go together by position. A
    // column put in between also shifts the numbers used in sortedTitle() and sortByColumn().
    DBGrid1 = new QTableWidget(0, 11, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(kTitles);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { sortByColumn(c); });
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    outer->addWidget(DBGrid1, 1);
    auto* bottom = new QHBoxLayout;
    auto* tela3 = new QFormLayout;
    DataEntrega = FormWidgets::edit(this, "DataEntrega", 10);
    DataCarregamento = FormWidgets::edit(this, "DataCarregamento", 10);
    for (QLineEdit* e : {DataEntrega, DataCarregamento})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    ObsPed = new QPlainTextEdit(this);
    ObsPed->setObjectName(QStringLiteral("ObsPed"));
    ObsPed->setMaximumHeight(60);
    tela3->addRow(QStringLiteral("Data de entrega"), DataEntrega);
    tela3->addRow(QStringLiteral("Data do carrgamento"), DataCarregamento);
    tela3->addRow(QStringLiteral("Observação  (ESC - Retorna Items / TAB - Sai da observação)"), ObsPed);
    bottom->addLayout(tela3, 2);
    auto* commands = new QVBoxLayout;
    CancelInfo = new QLabel(this);
    CancelInfo->setObjectName(QStringLiteral("TelCan"));
    CancelInfo->hide();
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    CadGruCli = FormWidgets::button(this, "CadGruCli", QStringLiteral("Gera Ordem de carga"));
    SpeedButton4 = FormWidgets::button(this, "SpeedButton4", QStringLiteral("Seleciona todos"));
    SpeedButton9 = FormWidgets::button(this, "SpeedButton9", QStringLiteral("Tira Seleção"));
    VerPed = FormWidgets::button(this, "VerPed", QStringLiteral("Ver pedidos"));
    SpeedButton1 = FormWidgets::button(this, "SpeedButton1", QStringLiteral("Sit.Cancelado"));
    SElParPed = FormWidgets::button(this, "SElParPed", QStringLiteral("Seleciona Capa pedido - TAB"));
    SpeedButton2 = FormWidgets::button(this, "SpeedButton2", QStringLiteral("Consulta ordem de carga"));
    for (QPushButton* b : {CadGruCli, SpeedButton4, SpeedButton9})
        row1->addWidget(b);
    for (QPushButton* b : {VerPed, SpeedButton1, SElParPed, SpeedButton2})
        row2->addWidget(b);
    commands->addLayout(row1);
    commands->addLayout(row2);
    commands->addWidget(CancelInfo);
    bottom->addLayout(commands, 3);
    outer->addLayout(bottom);

    // Each filter gets the address of the code that ListOrdersForLoading() passes to the search,
    // so CodRep and CodCliFil are the only link between the two.
    filters_.add({LookupFilterKinds::company(), &CodRep, FRep, period->start()}, SpeedButton22, SpeedButton5, this);
    filters_.add({LookupFilterKinds::customer(), &CodCliFil, FCli, period->start()}, SpeedButton6, SpeedButton7, this);
    connect(Executa, &QPushButton::clicked, this, [this] {
        markAll(false);
        ListOrdersForLoading();
    });
    // textEdited fires for typing but not for setText(), so code can change the field without
    // starting a look-up.
    connect(NumPed, &QLineEdit::textEdited, this, &TRepForDet162::NumPedChange);
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r) { toggleMark(r); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(SpeedButton9, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet162::CadGruCliClick);
    connect(VerPed, &QPushButton::clicked, this, &TRepForDet162::ViewOrder);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet162::ShowOrderCancellation);
    connect(SElParPed, &QPushButton::clicked, this, &TRepForDet162::HandOver);
    connect(SpeedButton2, &QPushButton::clicked, this, [] { windowRegistry().showModal(QStringLiteral("TRepForDet163")); });
    resize(1200, 700);
    StyleFormOnCreate();
    conventions().setEscCloses(period->start());
    // The search at the end of the constructor reads the period, so the dates must be in place
    // before it.
    period->proposeEndingOn(QDate::currentDate(), 20);
    // The tables are ensured before the first search; a failure is told to the user and the window
    // still opens.
    try {
        orders_.ensureTables();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    ListOrdersForLoading();
}

bool TRepForDet162::eventFilter(QObject* o, QEvent* e)
{
    // Returning true keeps the key from the grid, which would otherwise use Tab to move to the
    // next cell. Other keys go on to the base class.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Tab:
            HandOver();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ViewOrder();
            return true;
        case Qt::Key_Escape:
            NumPed->setFocus(Qt::OtherFocusReason);
            return true;
        default:
            break;
        }
    }
    return StyledWindow::eventFilter(o, e);
}

void TRepForDet162::ListOrdersForLoading()
{
    try {
        rows_ = orders_.search(period->from(), period->to(), CodRep, CodCliFil);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        // Without this, the rows of the previous search would stay in the list as if they answered
        // the new dates and filters.
        rows_.clear();
    }
    sorted_ = 3; // the search sorts by date and number
    fill();
}

void TRepForDet162::NumPedChange()
{
    // Emptied first, so text that is no whole number, or a number without an order, leaves an
    // empty grid. The slot runs at each edit: typing 123 looks up 1, then 12, then 123.
    rows_.clear();
    bool ok = false;
    const int n = NumPed->text().trimmed().toInt(&ok);
    if (ok) {
        runUserAction([&] {
            if (const auto o = orders_.order(n))
                rows_ << *o;
        });
    }
    // No column has the index -1, so no title or cell is coloured as sorted.
    sorted_ = -1;
    fill();
}

void TRepForDet162::fill()
{
    DBGrid1->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        const auto& o = rows_[r];
        const QStringList v{o.sel,
                            QString::number(o.pedido),
                            QString::number(o.pedidoVendedor),
                            o.dataPedido.toString(QStringLiteral("dd/MM/yyyy")),
                            o.cliente,
                            o.representada,
                            o.nomVen,
                            o.dataEntrega,
                            o.valorPedido.toString(2, true),
                            o.desMul,
                            o.condicaoPagamento};
        for (int c = 0; c < v.size(); ++c) {
            // setItem() gives the item to the grid, which deletes the one it replaces, so no
            // pointer to an item may be kept across a fill().
            auto* it = new QTableWidgetItem(v[c]);
            // Red stands for three things: the mark column, the sorted column and every cell of a
            // cancelled order.
            if (c == 0 || c == sorted_ || o.cancelled())
                it->setForeground(Qt::red);
            DBGrid1->setItem(r, c, it);
        }
    }
    showSortTitles();
    // The commands for a single order work on the current row, so a filled list always gets one:
    // the last, which is row 4 of 5 rows.
    if (!rows_.isEmpty())
        DBGrid1->setCurrentCell(int(rows_.size()) - 1, 0);
}

void TRepForDet162::showSortTitles()
{
    // All titles are set anew, so the column sorted before gets its text and colour at rest back.
    for (int c = 0; c < kTitles.size(); ++c) {
        auto* title = new QTableWidgetItem(c == sorted_ ? sortedTitle(c) : kTitles[c]);
        title->setForeground(c == sorted_ ? QColor(Qt::red) : QColor(0x00, 0x00, 0x80)); // navy at rest
        DBGrid1->setHorizontalHeaderItem(c, title);
    }
}

void TRepForDet162::sortByColumn(int column)
{
    using L = LoadOrders::Listed;
    std::function<bool(const L&, const L&)> less;
    switch (column) {
    case 1: less = [](const L& a, const L& b) { return a.pedido < b.pedido; }; break;
    case 2: less = [](const L& a, const L& b) { return a.pedidoVendedor < b.pedidoVendedor; }; break;
    case 3: less = [](const L& a, const L& b) { return a.datPed < b.datPed; }; break;
    case 4: less = [](const L& a, const L& b) { return TextOrder::less(a.cliente, b.cliente); }; break;
    case 5: less = [](const L& a, const L& b) { return TextOrder::less(a.representada, b.representada); }; break;
    // Any other column leaves before rows_ and sorted_ are touched, so the list keeps its order
    // and its red title.
    default: return;
    }
    // Sorts rows_ and not the grid, so that both keep the same numbering. Being stable, it keeps
    // the earlier order among equals: a sort by PEDIDO and then by CLIENTE lists the orders of
    // each customer by number.
    std::stable_sort(rows_.begin(), rows_.end(), less);
    sorted_ = column;
    fill();
    // Moves the cursor from the last row, where fill() put it, to the top of the new order.
    if (!rows_.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void TRepForDet162::toggleMark(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    auto& o = rows_[row];
    // CadGruCliClick() looks at the mark alone, so cancelled orders are kept out where marks are
    // set, here and in markAll().
    if (o.cancelled()) {
        ShowMessageForm(QStringLiteral("NÃO PODE SER SELECIONADO - PEDIDO CANCELADO!!"));
        return;
    }
    // Whatever is not "X" counts as unmarked, so an empty sel also becomes "X"; taking the mark
    // away writes one blank.
    o.sel = o.sel == QLatin1String("X") ? QStringLiteral(" ") : QStringLiteral("X");
    // Only this cell is rewritten, because fill() would move the cursor to the last row.
    DBGrid1->item(row, 0)->setText(o.sel);
}

void TRepForDet162::markAll(bool on)
{
    for (int r = 0; r < rows_.size(); ++r)
        if (!rows_[r].cancelled()) {
            rows_[r].sel = on ? QStringLiteral("X") : QStringLiteral(" ");
            // item() gives null for a cell that was never filled; the mark in rows_ is set all the
            // same.
            if (auto* it = DBGrid1->item(r, 0))
                it->setText(rows_[r].sel);
        }
}

// Returns the number of the load order built, or 0 when build() reported an error. The orders
// enter the request in the sequence of the list, so a sort made beforehand also changes the
// request.
int TRepForDet162::CadGruCliClick()
{
    LoadOrders::BuildRequest req;
    QList<LoadOrders::Listed> marked;
    for (const auto& o : rows_)
        if (o.sel == QLatin1String("X")) {
            req.orders << o.pedido;
            marked << o;
        }
    req.entrega = typedDate(DataEntrega);
    req.carregamento = typedDate(DataCarregamento);
    req.obs = ObsPed->toPlainText();
    req.today = QDate::currentDate();
    int number = 0;
    try {
        number = orders_.build(req).number;
    } catch (const LoadOrderError& e) {
        ShowMessageForm(e.message());
        // Leaves before rows_ is replaced, so the list and its marks stay for another try; the
        // return after a database error does the same.
        return 0;
    } catch (const DbError& e) {
        ShowMessageForm(QStringLiteral("A ORDEM DE CARGA NÃO FOI GRAVADA\n") + e.logged());
        return 0;
    }
    // the list shows the orders that went into it
    rows_ = marked;
    fill();
    // The load order already has its number here, and the printout is made from that number, not
    // from the rows on the screen.
    previewShown([&](const QString& agency) { return orders_.printout(number, agency, LoadOrders::Print::AsBuilt); },
                 this);
    return number;
}

void TRepForDet162::ShowOrderCancellation()
{
    const int r = DBGrid1->currentRow();
    // currentRow() is -1 when no cell is current, so both bounds are tested before rows_ is
    // indexed.
    if (r < 0 || r >= rows_.size())
        return;
    runUserAction([&] {
        const auto c = orders_.cancellation(rows_[r].pedido);
        // The three texts go into a single arg() call: with chained calls, a "%2" typed in the
        // name or a "%3" in the reason would be taken for a placeholder.
        CancelInfo->setText(QStringLiteral("Quem cancelou: %1\nMotivo do cancelamento: %2\nData do cancelamento: %3")
                                .arg(c.quem, c.motivo, c.data.toString(QStringLiteral("dd/MM/yyyy"))));
        CancelInfo->show();
    });
}

void TRepForDet162::HandOver()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= rows_.size()) {
        ShowMessageForm(QStringLiteral("PEDIDO NÃO SELECIONADO!!"));
        DBGrid1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The number is handed over through the session, so it is set before accept() closes the
    // window.
    session().PedTra = rows_[r].pedido;
    accept();
}

void TRepForDet162::ViewOrder()
{
    const int r = DBGrid1->currentRow();
    // outputs_ may be null; the command then does nothing and gives no message.
    if (r < 0 || r >= rows_.size() || !outputs_)
        return;
    OutputRequest req;
    req.number = rows_[r].pedido;
    req.company = rows_[r].company;
    try {
        req.layout = orders_.companyLayout(req.company);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged()); // not printed on a layout that may not be the company's
        return;
    }
    const auto out = outputs_->print(SalesDocumentKind::order(), 0, req);
    // A print that is not done but gives no reason ends without a message.
    if (!out.done && !out.reason.isEmpty())
        ShowMessageForm(out.reason);
}
