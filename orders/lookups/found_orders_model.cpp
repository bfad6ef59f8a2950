/*
 * Serves found orders to a table view as read-only cells, with the set and order of columns chosen
 * by the window that creates the model. columns() pairs each field with a title, setRows()
 * replaces the whole list, and data() goes through columns_ to learn which field a position shows.
 * The field, not the column number, therefore selects the text, so windows can arrange columns
 * differently over the same rows.
 */
#include "orders/lookups/found_orders_model.h"

#include <QBrush>

namespace {
QString usualTitle(FoundOrdersModel::Field f)
{
    using F = FoundOrdersModel::Field;
    // There is no default case, so a compiler that warns about unhandled enum values can point
    // here when a Field is added; cellText needs the same new case.
    switch (f) {
    case F::Sel: return QStringLiteral("SIT");
    case F::Pedido: return QStringLiteral("PEDIDO");
    case F::Nf: return QStringLiteral("Nf");
    case F::DataPedido: return QStringLiteral("DATA PEDIDO");
    case F::ValorPedido: return QStringLiteral("VL.PEDIDO");
    case F::OrdCom: return QStringLiteral("OrdCom");
    case F::PedRep: return QStringLiteral("Num.Bloco");
    case F::Representada: return QStringLiteral("REPRESENTADA");
    case F::Cliente: return QStringLiteral("CLIENTE");
    case F::Condicao: return QStringLiteral("CONDIÇÃO DE PAGAMENTO");
    case F::DataEntrega: return QStringLiteral("DATA ENTREGA");
    case F::DesMul: return QStringLiteral("DESCONTO MULT.");
    }
    return {};
}
} // namespace

QList<FoundOrdersModel::Column> FoundOrdersModel::columns(std::initializer_list<Field> fields,
                                                          std::initializer_list<std::pair<Field, QString>> titles)
{
    QList<Column> out;
    for (Field f : fields) {
        Column c{f, usualTitle(f)};
        // Fields {Pedido, Nf} with the title {Nf, "NOTA"} give "PEDIDO" and "NOTA". If a field is
        // named twice the later title wins, and titles for fields not listed are ignored.
        for (const auto& [field, title] : titles)
            if (field == f)
                c.title = title;
        out.append(c);
    }
    return out;
}

FoundOrdersModel::FoundOrdersModel(QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{
}

void FoundOrdersModel::setRows(QList<FoundOrder> rows)
{
    // The reset makes attached views drop their indexes and selection. Pointers obtained from
    // row() must not be kept across this call.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

QString FoundOrdersModel::cellText(int row, int column) const
{
    const FoundOrder* o = this->row(row);
    if (!o || column < 0 || column >= columns_.size())
        return {};
    switch (columns_.at(column).field) {
    case Field::Sel: return o->sel;
    case Field::Pedido: return QString::number(o->pedido);
    case Field::Nf: return o->nf;
    // An invalid date gives an empty string, hence a blank cell.
    case Field::DataPedido: return o->dataPedido.toString(QStringLiteral("dd/MM/yyyy"));
    case Field::ValorPedido: return o->valorPedido.toString(2, true);
    case Field::OrdCom: return o->ordCom;
    case Field::PedRep: return o->pedRep;
    case Field::Representada: return o->representada;
    case Field::Cliente: return o->cliente;
    case Field::Condicao: return o->condicaoPagamento;
    case Field::DataEntrega: return o->dataEntrega;
    case Field::DesMul: return o->desMul;
    }
    return {};
}

// A table has no children, so a valid parent must report zero; the same holds for the columns.
int FoundOrdersModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int FoundOrdersModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant FoundOrdersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    // Colour and alignment index the lists directly, so the index must belong to the current rows;
    // only the display text is range-checked, in cellText.
    if (role == Qt::ForegroundRole && rows_.at(index.row()).cancelled())
        return QBrush(Qt::red);
    if (role == Qt::TextAlignmentRole) {
        const Field f = columns_.at(index.column()).field;
        // Tested before the amount, so an amount placed in the first column is centred, not
        // right-aligned.
        if (f == Field::Sel || index.column() == 0)
            return int(Qt::AlignCenter);
        if (f == Field::ValorPedido)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant FoundOrdersModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_.at(section).title;
    return QAbstractTableModel::headerData(section, o, role);
}
