#include "registries/customers/customer_mark_model.h"

CustomerMarkModel::CustomerMarkModel(CustomerMarkList& list, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), list_(list), columns_(std::move(columns))
{
    for (const Column& c : columns_) {
        titles_ << c.title;
        colours_ << QColor();
        backgrounds_ << QColor();
    }
}

void CustomerMarkModel::reset()
{
    beginResetModel();
    endResetModel();
}

void CustomerMarkModel::setTitle(int column, const QString& title, const QColor& colour, const QColor& background)
{
    if (column < 0 || column >= titles_.size())
        return;
    titles_[column] = title;
    colours_[column] = colour;
    backgrounds_[column] = background;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int CustomerMarkModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.count(); }
int CustomerMarkModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant CustomerMarkModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const auto& r = list_.at(index.row());
    const int tipo = columns_.at(index.column()).tipo;
    if (tipo == 0)
        return r.selecionado;
    return r.text[size_t(tipo)];
}

QVariant CustomerMarkModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= titles_.size())
        return {};
    if (role == Qt::DisplayRole)
        return titles_.at(section);
    if (role == Qt::ForegroundRole && colours_.at(section).isValid())
        return colours_.at(section);
    if (role == Qt::BackgroundRole && backgrounds_.at(section).isValid())
        return backgrounds_.at(section);
    return {};
}
