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
    // The width the window gave a column, taken the first time it is seen.
    int given(int column)
    {
        auto it = given_.find(column);
        if (it == given_.end())
            it = given_.insert(column, view_->horizontalHeader()->sectionSize(column));
        return *it;
    }
    void fit()
    {
        if (!view_ || !view_->model())
            return;
        watch(view_->model());
        QHeaderView* h = view_->horizontalHeader();
        QList<int> columns;
        for (int c = 0; c < view_->model()->columnCount(); ++c)
            if (!view_->isColumnHidden(c) && h->sectionResizeMode(c) == QHeaderView::Interactive)
                columns << c;
        if (columns.isEmpty())
            return;
        const int room = view_->viewport()->width();
        // as wide as the cells and captions, never below the given widths; failing room for
        // that, the cells alone with the given widths, then the cells alone
        const auto widths = [&](bool keepGiven, bool captions) {
            QList<int> w;
            int total = 0;
            for (int c : columns) {
                int need = static_cast<const QAbstractItemView*>(view_.data())->sizeHintForColumn(c);
                if (keepGiven)
                    need = std::max(need, given(c));
                if (captions && h->isVisible())
                    need = std::max(need, h->sectionSizeHint(c));
                w << need;
                total += need;
            }
            return std::pair{w, total};
        };
        auto [w, total] = widths(true, true);
        if (total > room)
            std::tie(w, total) = widths(true, false);
        if (total > room)
            std::tie(w, total) = widths(false, true);
        if (total > room)
            std::tie(w, total) = widths(false, false);
        if (total <= room) {
            for (int i = 0; i < columns.size(); ++i)
                h->resizeSection(columns.at(i), w.at(i));
            h->setStretchLastSection(true);
        } else {
            for (int c : columns)
                h->resizeSection(c, given(c));
        }
    }
    QPointer<QTableView> view_;
    QPointer<QAbstractItemModel> model_;
    QHash<int, int> given_;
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
