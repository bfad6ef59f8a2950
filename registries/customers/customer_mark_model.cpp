#include "registries/customers/customer_mark_model.h"

CustomerMarkModel::CustomerMarkModel(CustomerMarkList& list, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), list_(list), columns_(std::move(columns))
{
    for (const Column& c : columns_)
        titles_.append(c.title);
}

void CustomerMarkModel::reset()
{
    beginResetModel();
    endResetModel();
}

void CustomerMarkModel::setTitle(int column, const QString& title, const QColor& colour, const QColor& background)
{
    if (!titles_.set(column, title, colour, background))
        return;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

namespace {
const char* const kMarkCaptions[] = {"SEL", "CÓDIGO", "NOME", "NOMEFAN", "CIDADE", "TELEFONE", "CNPJ", "CODGRU"};
const char* const kMarkStarred[] = {"SEL", "Código *", "Nome *", "NomeFan *", "Cidade *", "Telefone *", "Cnpj *", "CodGru *"};
const QColor kTitleNavy(0, 0, 128);
}

void CustomerMarkModel::restoreSearchTitles()
{
    for (int i = 0; i < columns_.size(); ++i)
        setTitle(i, QString::fromUtf8(kMarkStarred[columns_.at(i).tipo]), kTitleNavy);
}

int CustomerMarkModel::showSearchColumn(const QString& campo)
{
    restoreSearchTitles();
    int found = 0;
    for (int i = 0; i < columns_.size(); ++i) {
        const int t = columns_.at(i).tipo;
        if (t != 0 && campo.compare(CustomerMarkList::columnNames().at(size_t(t)), Qt::CaseInsensitive) == 0) {
            setTitle(i, QString::fromUtf8(kMarkCaptions[t]), kTitleNavy, QColor(0xC0, 0xC0, 0xC0));
            found = t;
        }
    }
    return found;
}

int CustomerMarkModel::chooseSearchColumn(int column)
{
    restoreSearchTitles();
    const int t = columns_.at(column).tipo;
    setTitle(column, QString::fromUtf8(kMarkCaptions[t]), Qt::red);
    return t;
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
    return titles_.header(section, orientation, role);
}
