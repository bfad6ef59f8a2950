#include "ui/grid_columns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace GridColumns {

namespace {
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
    // A later model of the view is followed too.
    void watch(QAbstractItemModel* m)
    {
        if (!m || m == model_)
            return;
        if (model_)
            disconnect(model_, nullptr, this, nullptr);
        model_ = m;
        connect(m, &QAbstractItemModel::modelReset, this, &ColumnFitter::later);
        connect(m, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::later);
        connect(m, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::later);
        connect(m, &QAbstractItemModel::columnsInserted, this, &ColumnFitter::later);
        connect(m, &QAbstractItemModel::dataChanged, this, &ColumnFitter::later);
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
            fit(); // at once: the rows are drawn in the new width next
        else if (e->type() == QEvent::Show)
            later();
        // a view gives no word of a new model: it is seen when the rows are drawn
        if (e->type() == QEvent::Paint && view_ && view_->model() != model_)
            later();
        return QObject::eventFilter(watched, e);
    }

private:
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
    void fit()
    {
        // a grid in a hidden panel is measured when it shows
        if (!view_ || !view_->model() || !view_->isVisible())
            return;
        watch(view_->model());
        QHeaderView* h = view_->horizontalHeader();
        QList<int> columns;
        for (int c = 0; c < view_->model()->columnCount(); ++c)
            if (!view_->isColumnHidden(c) && h->sectionResizeMode(c) == QHeaderView::Interactive)
                columns << c;
        if (columns.isEmpty())
            return;
        // each column as wide as its cells in view and its caption, never narrower than the
        // window made it nor wider than the grid shows at once; too wide together, they scroll
        const int room = std::max(view_->viewport()->width(), 40);
        for (int c : columns) {
            int need = static_cast<const QAbstractItemView*>(view_.data())->sizeHintForColumn(c);
            if (h->isVisible())
                need = std::max(need, h->sectionSizeHint(c));
            h->resizeSection(c, std::max(given(c), std::min(need, room)));
        }
        h->setStretchLastSection(true);
        for (int c : columns)
            ours_[c] = h->sectionSize(c);
    }
    QPointer<QTableView> view_;
    QPointer<QAbstractItemModel> model_;
    QHash<int, int> given_;
    QHash<int, int> ours_; // the widths this fitting left
    QTimer timer_;
};
} // namespace

void fitToContents(QTableView* view)
{
    if (!view || view->findChild<QObject*>(QStringLiteral("kq_column_fitter"), Qt::FindDirectChildrenOnly))
        return;
    new ColumnFitter(view);
}

void fitAll(QWidget* window)
{
    for (QTableView* v : window->findChildren<QTableView*>())
        fitToContents(v);
}

} // namespace GridColumns
