/*
 * Serves the debts grid from an in-memory copy of a shared query's rows. refresh fills the copy,
 * data formats it, and setData sends a changed cell to CustomerDebts::Edit and then replaces just
 * that row. The query itself is not reopened here, so refresh must follow whenever its owner loads
 * it anew.
 */
#include "registries/customers/debts_model.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/core/money.h"
#include "ui/messages.h"

#include <QSqlQuery>

DebtsModel::DebtsModel(SharedQuery& query, CustomerDebts& debts, QObject* parent)
    : QAbstractTableModel(parent), q_(query), debts_(debts)
{
}

void DebtsModel::refresh()
{
    beginResetModel();
    rows_.clear();
    if (q_.isOpen()) {
        // Reading the rows moves the cursor that other users of the query share, so its position
        // is noted first and restored afterwards.
        const int at = q_.rowIndex();
        if (q_.first()) {
            do
                rows_.push_back(q_.record());
            while (q_.next());
        }
        if (at >= 0)
            q_.seek(at);
        else
            q_.first();
    }
    endResetModel();
}

int DebtsModel::rowOf(int rep, int sq) const
{
    for (int r = 0; r < int(rows_.size()); ++r)
        if (representada(r) == rep && seq(r) == sq)
            return r;
    return -1;
}

// A row out of range gives an invalid value, which representada and seq turn into 0.
QVariant DebtsModel::field(int row, const QString& name) const
{
    if (row < 0 || row >= int(rows_.size()))
        return {};
    return rows_[size_t(row)].value(name);
}

int DebtsModel::representada(int row) const { return field(row, QStringLiteral("REPRESENTADA")).toInt(); }
int DebtsModel::seq(int row) const { return field(row, QStringLiteral("SEQ")).toInt(); }

int DebtsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int DebtsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(CustomerDebts::gridFields().size());
}

// setData compares typed text with this result, so a change of format here also changes what
// counts as an edit.
QString DebtsModel::cellText(int row, int column) const
{
    const QString name = CustomerDebts::gridFields().value(column);
    const QVariant v = field(row, name);
    if (v.isNull())
        return {};
    if (name == u"VALOR")
        return Money::fromVariant(v).toString(2, true); // "##,###,##0.00"
    if (name.startsWith(u"DATA"))
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

QVariant DebtsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Both roles share one text, so an editor opened and closed untouched hands back exactly what
    // cellText gives.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const QString name = CustomerDebts::gridFields().value(index.column());
        if (name == u"SITUACAO" || name == u"REPRESENTADA")
            return int(Qt::AlignCenter);
        if (name == u"VALOR" || name == u"NRPEDIDO" || name == u"NRDIASATRASO")
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant DebtsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return CustomerDebts::gridTitles().value(section);
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags DebtsModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

// A failed read is shown and not thrown, because after a successful edit the value is already
// stored. dataChanged covers the whole row, as columns other than the edited one may differ too.
void DebtsModel::reread(int row, int representada, int seq)
{
    try {
        QSqlQuery one = Sql::exec(q_.connection(),
                                  QStringLiteral("select * from DEBCLI where REPRESENTADA = :Rep and SEQ = :Seq"),
                                  {{QStringLiteral(":Rep"), representada}, {QStringLiteral(":Seq"), seq}});
        if (one.next())
            rows_[size_t(row)] = one.record();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
}

bool DebtsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = index.row();
    const QString text = value.toString();
    if (text == cellText(row, index.column()))
        return true; // nothing changed: no write
    const QString name = CustomerDebts::gridFields().value(index.column());
    // Edit gets the old value both raw and as shown, beside the new text, so it can tell what the
    // user was looking at.
    const CustomerDebts::EditResult r = debts_.Edit(representada(row), seq(row), name, text, field(row, name),
                                                          cellText(row, index.column()));
    if (!r.ok) {
        // refused by another's change: the grid shows the row as stored now, which the next
        // edit stands against
        if (r.changedElsewhere)
            reread(row, representada(row), seq(row));
        ShowMessageForm(r.message);
        return false;
    }
    // The row stays where it is (as after a post in the grid), re-read by its key.
    reread(row, r.representada, r.seq);
    const int at = row;
    emit rowMoved(at);
    return true;
}
