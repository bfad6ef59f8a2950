/*
 * Serves a copied list of order lines to Qt table views, formatting a value only when a view asks
 * for it. setLines swaps the rows as a whole, while setSizeTitles touches only the size headers,
 * so the two can be called in either order.
 */
#include "orders/windows/order_lines_model.h"

#include "orders/calc/order_arith.h"

void OrderLinesModel::setLines(const QList<OrderLine>& lines)
{
    // The reset makes attached views drop their selection and current index, so a caller that
    // needs the current line has to set it again afterwards.
    beginResetModel();
    lines_ = lines;
    endResetModel();
}

void OrderLinesModel::setSizeTitles(const QStringList& titles)
{
    sizeTitles_ = titles;
    emit headerDataChanged(Qt::Horizontal, kSizeColumn, kColumns - 1);
}

QString OrderLinesModel::cellText(const OrderLine& l, int column)
{
    // Column 12, for instance, reads sizes[2]; the upper bound keeps the index within 0 to 14.
    if (column >= kSizeColumn && column < kColumns)
        return OrderArith::shortText(l.sizes[size_t(column - kSizeColumn)]);
    switch (column) {
    case 0: return QString::number(l.item);
    case 1: return l.produto;
    case 2: return l.descricao;
    case 3: return l.complemento;
    case 4: return l.valorDigitado.toString(2, true);
    case 5: return OrderArith::shortText(l.qtdTotal);
    case 6: return l.precoUnitario.toString(2, true);
    case 7: return l.percDes.toString(3, false);
    case 8: return l.ipiPer.toString(2, false);
    case 9: return l.subTri.toString(2, false);
    }
    return {};
}

QVariant OrderLinesModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines_.size())
        return {};
    return cellText(lines_.at(index.row()), index.column());
}

QVariant OrderLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    static const QStringList kTitles{QStringLiteral("It."),       QStringLiteral("Produto"),  QStringLiteral("Descricao"),
                                     QStringLiteral("COMPL."),    QStringLiteral("Vl.Digit."), QStringLiteral("QtdTot."),
                                     QStringLiteral("Vl.Unit."),  QStringLiteral("%Des"),     QStringLiteral("IpiPer"),
                                     QStringLiteral("STri")};
    if (section < kSizeColumn)
        return kTitles.value(section);
    // QStringList::value gives an empty string past the end, so a list shorter than 15 titles
    // leaves the remaining headers blank.
    return sizeTitles_.value(section - kSizeColumn);
}
