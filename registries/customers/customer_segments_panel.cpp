/*
 * Lets the user link segments to the customer and unlink them, with two grids over the shared
 * queries QSeg and QSegCli. The queries hold the current rows: selecting a grid row seeks its
 * query, and the button handlers read the query, not the grid. After a change the customer's list
 * is read again and refresh() puts both grids back in step with their queries. open() has to run
 * before the panel is used, since it loads both lists.
 */
#include "registries/customers/customer_segments_panel.h"

#include "registries/customers/customer_registry_008.h"
#include "registries/registry_lists_store.h"
#include "registries/segments_store.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QTableView* segmentsGrid(QWidget* parent, const QString& name)
{
    QTableView* g = RegistryFields::readOnlyGrid(parent, name);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

CustomerSegmentsPanel::CustomerSegmentsPanel(TRepForDet008& window, QWidget* parent) : QFrame(parent), w_(window)
{
    setObjectName(QStringLiteral("TelaSegmento"));
    setFrameShape(QFrame::StyledPanel);
    setMaximumWidth(360);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Segmentos"), this));
    DBGrid1 = segmentsGrid(this, QStringLiteral("DBGrid1"));
    all_ = new SharedQueryModel(DMTab->Q(QStringLiteral("QSeg")), {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200}}, this);
    DBGrid1->setModel(all_);
    lay->addWidget(DBGrid1, 1);
    lay->addWidget(new QLabel(QStringLiteral("Associado(s) ao cliente"), this));
    DBGrid2 = segmentsGrid(this, QStringLiteral("DBGrid2"));
    mine_ = new SharedQueryModel(DMTab->Q(QStringLiteral("QSegCli")), {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200}}, this);
    DBGrid2->setModel(mine_);
    lay->addWidget(DBGrid2, 1);
    Associa = new QPushButton(QStringLiteral("ASSOCIA"), this);
    Associa->setObjectName(QStringLiteral("SpeedButton21"));
    Desfaz = new QPushButton(QStringLiteral("DESFAZ ASSOCIAÇÃO"), this);
    Desfaz->setObjectName(QStringLiteral("SpeedButton20"));
    Cadastra = new QPushButton(QStringLiteral("CADASTRA SEGMENTOS"), this);
    Cadastra->setObjectName(QStringLiteral("SpeedButton30"));
    Sair = new QPushButton(QStringLiteral("SAIR"), this);
    Sair->setObjectName(QStringLiteral("SpeedButton22"));
    for (QPushButton* b : {Associa, Desfaz, Cadastra, Sair}) {
        // Clicks leave the focus on the grid, where the filter for Escape listens.
        b->setFocusPolicy(Qt::NoFocus);
        lay->addWidget(b);
    }
    connect(Associa, &QPushButton::clicked, this, &CustomerSegmentsPanel::AssociaClick);
    connect(Desfaz, &QPushButton::clicked, this, &CustomerSegmentsPanel::DesfazClick);
    // Segments may have changed in the modal window, so QSeg is opened again before the grids are
    // redrawn.
    connect(Cadastra, &QPushButton::clicked, this, [this] {
        windowRegistry().showModal(QStringLiteral("TRepForDet075"));
        try {
            RegistryLists::OpenSegments(*DMTab);
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
        }
        refresh();
    });
    connect(Sair, &QPushButton::clicked, this, &CustomerSegmentsPanel::SairClick);
    // Connected after setModel(), which gives the view a new selection model; a connection made
    // earlier would stay on the old one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [](const QModelIndex& i) {
                if (i.isValid())
                    DMTab->Q(QStringLiteral("QSeg")).seek(i.row());
            });
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [](const QModelIndex& i) {
                if (i.isValid())
                    DMTab->Q(QStringLiteral("QSegCli")).seek(i.row());
            });
    DBGrid1->installEventFilter(this);
}

int CustomerSegmentsPanel::customer() const { return w_.shownCustomer().code; }

void CustomerSegmentsPanel::refresh()
{
    SharedQuery& seg = DMTab->Q(QStringLiteral("QSeg"));
    // The row is noted before the model refreshes, so the position can be put back afterwards.
    // With 4 rows left, a noted row 3 is restored, while 4 fails the range test and no position is
    // set.
    const int segRow = seg.rowIndex();
    all_->refresh();
    if (segRow >= 0 && segRow < all_->rowCount()) {
        DBGrid1->setCurrentIndex(all_->index(segRow, 0));
        // currentRowChanged is not emitted when the view already stands on this row, so the query
        // is also moved directly.
        seg.seek(segRow);
    }
    SharedQuery& mine = DMTab->Q(QStringLiteral("QSegCli"));
    const int mineRow = mine.rowIndex();
    mine_->refresh();
    if (mineRow >= 0 && mineRow < mine_->rowCount()) {
        DBGrid2->setCurrentIndex(mine_->index(mineRow, 0));
        mine.seek(mineRow);
    }
}

void CustomerSegmentsPanel::open()
{
    try {
        if (!DMTab->Q(QStringLiteral("QSeg")).isOpen())
            RegistryLists::OpenSegments(*DMTab);
        Segments::ShowCustomerSegments(*DMTab, w_.codeText().toInt());
        DMTab->Q(QStringLiteral("QSegCli")).first();
    } catch (const DbError& e) {
        // The panel still opens after a failure, with what the queries hold.
        ShowMessageForm(e.logged());
    }
    refresh();
    show();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void CustomerSegmentsPanel::AssociaClick()
{
    SharedQuery& seg = DMTab->Q(QStringLiteral("QSeg"));
    const int codCli = customer();
    // Code 0 stands for no customer, so nothing is linked to it.
    if (!seg.isOpen() || !seg.hasRow() || codCli == 0)
        return;
    try {
        const auto r = Segments::Associate(*DMTab, codCli, seg.integer(QStringLiteral("CODIGO")),
                                           seg.text(QStringLiteral("DESCRICAO")));
        // A segment already linked is not an error: the user is told and the list moves on all the
        // same. A DbError skips the move, so the segment stays current for another try.
        if (r == Segments::AssociateResult::AlreadyThere) {
            ShowMessageForm(QStringLiteral("JÁ LANÇADO !!"));
            DBGrid1->setFocus(Qt::OtherFocusReason);
        }
        // The list moves on to the next segment, from the last back to the first.
        if (!seg.next())
            seg.first();
        Segments::ShowCustomerSegments(*DMTab, codCli);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // The grid follows the move made above because refresh() takes its row from QSeg: with five
    // segments, row 4 is followed by row 0.
    refresh();
}

void CustomerSegmentsPanel::DesfazClick()
{
    SharedQuery& mine = DMTab->Q(QStringLiteral("QSegCli"));
    const int codCli = customer();
    runUserAction([&] {
        // The segment's code is read from CODSEG here, whereas AssociaClick() takes it from QSeg's
        // CODIGO.
        if (mine.isOpen() && mine.hasRow())
            Segments::Dissociate(*DMTab, codCli, mine.integer(QStringLiteral("CODSEG")));
    });
    try {
        Segments::ShowCustomerSegments(*DMTab, codCli);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refresh();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void CustomerSegmentsPanel::SairClick()
{
    hide();
    w_.BackToMainPanel();
}

bool CustomerSegmentsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The type test comes before the cast, which is valid for key events alone. Returning true
    // keeps Escape from the grid itself.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        SairClick();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
