#include "ui/grid_columns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace GridColumns {

namespace {
qint64 measured = 0;

class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTableView* view) : QObject(view), view_(view)
    {
        setObjectName(QStringLiteral("kq_column_fitter"));
        timer_.setSingleShot(true);
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, &ColumnFitter::fit);
        view->viewport()->installEventFilter(this);
        watch(view->model());
        fit();
    }
    void fitOnOpening() { onOpening_ = true; }
    void hold(int by) { held_ += by; }
    void refit()
    {
        timer_.stop();
        fit();
    }
    // A later model of the view is followed too.
    void watch(QAbstractItemModel* m)
    {
        if (!m || m == model_)
            return;
        if (model_)
            disconnect(model_, nullptr, this, nullptr);
        model_ = m;
        fittedRows_ = false;
        need_.clear();
        connect(m, &QAbstractItemModel::modelReset, this, &ColumnFitter::rowsChanged);
        connect(m, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::rowsChanged);
        connect(m, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::rowsChanged);
        connect(m, &QAbstractItemModel::dataChanged, this, &ColumnFitter::rowsChanged);
        connect(m, &QAbstractItemModel::columnsInserted, this, &ColumnFitter::later);
        connect(m, &QAbstractItemModel::columnsRemoved, this, &ColumnFitter::later);
    }
    void later()
    {
        if (!timer_.isActive())
            timer_.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            place(); // at once: the rows are drawn in the new width next
        else if (e->type() == QEvent::Show)
            later();
        // a view gives no word of a new model: it is seen when the rows are drawn
        if (e->type() == QEvent::Paint && view_ && view_->model() != model_)
            later();
        return QObject::eventFilter(watched, e);
    }

private:
    // Rows read, narrowed, reordered or changed. A grid fitted at its opening, or one whose key
    // holds the widths, keeps them while its columns stay the same.
    void rowsChanged()
    {
        const bool sameColumns = model_ && model_->columnCount() == int(need_.size());
        if (sameColumns && ((onOpening_ && fittedRows_) || held_ > 0))
            return;
        later();
    }
    // The width the window gave a column: as it stands when first seen, and again whenever the
    // window sets it anew (after its own sizing of the rows it loaded).
    int given(int column)
    {
        QHeaderView* h = view_->horizontalHeader();
        const int now = h->sectionSize(column);
        // the last column's width follows the grid's while it fills it
        const bool filling = h->stretchLastSection() && h->logicalIndex(h->count() - 1 - h->hiddenSectionCount()) == column;
        auto set = ours_.find(column);
        if (!given_.contains(column) || (!filling && (set == ours_.end() || *set != now)))
            given_[column] = now;
        return given_.value(column);
    }
    QList<int> fitted() const
    {
        QList<int> columns;
        QHeaderView* h = view_->horizontalHeader();
        for (int c = 0; c < view_->model()->columnCount(); ++c)
            if (!view_->isColumnHidden(c) && h->sectionResizeMode(c) == QHeaderView::Interactive)
                columns << c;
        return columns;
    }
    void fit()
    {
        // a grid in a hidden panel is measured when it shows
        if (!view_ || !view_->model() || !view_->isVisible())
            return;
        watch(view_->model());
        QHeaderView* h = view_->horizontalHeader();
        need_ = QList<int>(view_->model()->columnCount(), 0);
        for (int c : fitted()) {
            int need = static_cast<const QAbstractItemView*>(view_.data())->sizeHintForColumn(c);
            if (h->isVisible())
                need = std::max(need, h->sectionSizeHint(c));
            need_[c] = need;
            ++measured;
        }
        if (view_->model()->rowCount() > 0)
            fittedRows_ = true;
        place();
    }
    // The widths measured last, placed in the grid's width as it is now.
    void place()
    {
        if (!view_ || !view_->model() || !view_->isVisible())
            return;
        if (view_->model() != model_ || view_->model()->columnCount() != int(need_.size())) {
            fit();
            return;
        }
        const QList<int> columns = fitted();
        if (columns.isEmpty())
            return;
        QHeaderView* h = view_->horizontalHeader();
        // each column as wide as its cells in view and its caption, never narrower than the
        // window made it nor wider than the grid shows at once; too wide together, they scroll
        const int room = std::max(view_->viewport()->width(), 40);
        for (int c : columns)
            h->resizeSection(c, std::max(given(c), std::min(need_.at(c), room)));
        h->setStretchLastSection(true);
        for (int c : columns)
            ours_[c] = h->sectionSize(c);
    }
    QPointer<QTableView> view_;
    QPointer<QAbstractItemModel> model_;
    QHash<int, int> given_;
    QHash<int, int> ours_; // the widths this fitting left
    QList<int> need_;      // what each column's cells and caption measured last
    bool onOpening_ = false;
    int held_ = 0;            // WidthsHeld living
    bool fittedRows_ = false; // measured over rows of the model
    QTimer timer_;
};

class RowsHolder : public QObject {
public:
    RowsHolder(QTableView* view, int rows) : QObject(view), view_(view), rows_(rows)
    {
        setObjectName(QStringLiteral("kq_rows_holder"));
        view->installEventFilter(this);
        place();
    }
    void hold(int rows)
    {
        rows_ = rows;
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::Show || t == QEvent::FontChange || t == QEvent::StyleChange)
            place();
        return QObject::eventFilter(watched, e);
    }

private:
    void place()
    {
        QHeaderView* titles = view_->horizontalHeader();
        const int title = titles->isHidden() ? 0 : titles->sizeHint().height();
        const int across = view_->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                               ? 0
                               : view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
        const int row = std::max(view_->verticalHeader()->defaultSectionSize(), view_->fontMetrics().height() + 1);
        view_->verticalHeader()->setDefaultSectionSize(row);
        view_->setFixedHeight(title + rows_ * row + across + 2 * view_->frameWidth());
    }
    QTableView* view_;
    int rows_;
};

ColumnFitter* fitterOf(QTableView* view)
{
    // found by its name: the fitter is a plain QObject to the meta-object system
    return view ? static_cast<ColumnFitter*>(
                      view->findChild<QObject*>(QStringLiteral("kq_column_fitter"), Qt::FindDirectChildrenOnly))
                : nullptr;
}
} // namespace

void fitToContents(QTableView* view)
{
    if (view && !fitterOf(view))
        new ColumnFitter(view);
}

void fitOnOpening(QTableView* view)
{
    fitToContents(view);
    if (ColumnFitter* f = fitterOf(view))
        f->fitOnOpening();
}

WidthsHeld::WidthsHeld(QTableView* view) : fitter_(fitterOf(view))
{
    if (fitter_)
        static_cast<ColumnFitter*>(fitter_.data())->hold(1);
}

WidthsHeld::~WidthsHeld()
{
    if (fitter_)
        static_cast<ColumnFitter*>(fitter_.data())->hold(-1);
}

void refit(QTableView* view)
{
    if (ColumnFitter* f = fitterOf(view))
        f->refit();
}

qint64 measurements() { return measured; }

void holdRows(QTableView* view, int rows)
{
    if (!view)
        return;
    if (auto* held = view->findChild<QObject*>(QStringLiteral("kq_rows_holder"), Qt::FindDirectChildrenOnly))
        static_cast<RowsHolder*>(held)->hold(rows);
    else
        new RowsHolder(view, rows);
}

void fitAll(QWidget* window)
{
    for (QTableView* v : window->findChildren<QTableView*>())
        fitToContents(v);
}

} // namespace GridColumns
