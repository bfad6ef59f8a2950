/*
 * Translates between the quantities typed per product size and the fixed size columns of an order
 * line. The product's sizes give the order of the edits, and the grid gives the column for each
 * size name, so an edit's index and its column can differ. unread checks the texts, sum relies on
 * that check, and place relies on sum before adding the amounts to the stored columns; showBack
 * goes the other way. With verificar set, the size edits are neither checked nor added.
 */
#include "orders/calc/order_items_sizes.h"

#include "orders/calc/order_arith.h"

SizeGrid::SizeGrid(QList<ProductSize> sizes, QStringList grid, QVariant seqTam)
    : sizes_(std::move(sizes)), grid_(std::move(grid)), seqTam_(std::move(seqTam))
{
}

// 1 to 7 give A to G, so 3 gives C. Null, unreadable text and 0 give a blank, and other numbers an
// empty string; showBack treats both as a line not kept by size.
QString SizeGrid::letter(const QVariant& seqTam)
{
    if (seqTam.isNull())
        return QStringLiteral(" ");
    bool ok = false;
    const int n = seqTam.toString().trimmed().toInt(&ok);
    if (!ok || n == 0)
        return QStringLiteral(" ");
    if (n >= 1 && n <= 7)
        return QString(QChar(u'A' + (n - 1)));
    return QString();
}

QStringList SizeGrid::captions() const
{
    QStringList out;
    for (int i = 0; i < sizes_.size() && i < kEdits; ++i)
        out << sizes_.at(i).name;
    if (out.isEmpty())
        out << QStringLiteral("Qtd.");
    return out;
}

QStringList SizeGrid::suggested() const
{
    QStringList out;
    for (int i = 0; i < sizes_.size() && i < kEdits; ++i) {
        const QVariant& v = sizes_.at(i).qtdVen;
        bool ok = false;
        const double d = v.toDouble(&ok);
        // A missing or unreadable suggestion still adds an empty entry, which keeps the list in
        // step with the sizes.
        out << (v.isNull() || !ok ? QString() : OrderArith::shortText(Money::fromDouble(d)));
    }
    return out;
}

// The match is exact, including case, and the first column wins. Blank grid names are skipped, so
// a nameless size gets -1 and not an empty column.
int SizeGrid::columnOf(const QString& name) const
{
    for (int k = 0; k < kEdits && k < grid_.size(); ++k)
        if (!grid_.at(k).isEmpty() && grid_.at(k) == name)
            return k;
    return -1;
}

std::optional<Money> SizeGrid::amount(const QString& text) { return OrderArith::parseTyped(text); }

std::optional<Money> SizeGrid::count(const QString& text)
{
    const std::optional<Money> m = amount(text);
    // Only whole pieces pass: 2,5 is raw 25000 and leaves 5000, so it is refused. A negative whole
    // number does read.
    if (!m || m->raw() % Money::kScale != 0)
        return std::nullopt;
    return m;
}

std::optional<SizeGrid::Unread> SizeGrid::unread(const QStringList& edits, bool verificar) const
{
    if (!hasSizes()) {
        // A product without sizes uses the first edit alone, and decimals are accepted there. An
        // edit missing from the list reads as empty text, so as 0.
        if (amount(edits.value(0)))
            return std::nullopt;
        return Unread{0, Money::unreadMessage(QStringLiteral("Qtd."), edits.value(0))};
    }
    if (verificar)
        return std::nullopt;
    for (int n = 0; n < sizes_.size() && n < kEdits; ++n)
        if (!count(edits.value(n)))
            return Unread{n, Money::unreadMessage(sizes_.at(n).name, edits.value(n))};
    return std::nullopt;
}

std::optional<Money> SizeGrid::sum(const QStringList& edits, bool verificar) const
{
    // This check is what makes the dereferences below valid.
    if (unread(edits, verificar))
        return std::nullopt;
    if (!hasSizes())
        return *amount(edits.value(0));
    Money total;
    if (verificar)
        return total;
    for (int n = 0; n < sizes_.size() && n < kEdits; ++n)
        total += *count(edits.value(n));
    return total;
}

// Typed amounts are added to the stored columns, not put in their place. The caller has to look at
// read and unplaced before using columns, which may already hold part of the amounts when a size
// is refused.
SizeGrid::Placement SizeGrid::place(const QStringList& edits, const SizeColumns& stored, bool verificar) const
{
    Placement p;
    p.columns = stored;
    const std::optional<Money> total = sum(edits, verificar);
    if (!total) {
        p.read = false;
        return p;
    }
    p.qtdTot = *total;
    if (!hasSizes() || verificar)
        return p;
    bool placedSome = false;
    bool anyColumn = false;
    QString firstUnplaced;
    for (int n = 0; n < sizes_.size() && n < kEdits; ++n) {
        const Money q = *count(edits.value(n));
        const int k = columnOf(sizes_.at(n).name);
        if (k < 0) {
            // Only a size with a quantity matters here; the first such name is the one reported.
            if (!q.isZero() && firstUnplaced.isEmpty())
                firstUnplaced = sizes_.at(n).name;
            continue;
        }
        anyColumn = true;
        p.columns[k] += q; // a name standing twice in the grid: its first column only
        if (!q.isZero())
            placedSome = true;
    }
    // Quantities already stored count as placed, so a size without a column cannot join a line
    // that is kept by columns.
    for (const Money& s : stored)
        if (!s.isZero())
            placedSome = true;
    // A line may not be split between columns and no column. With sizes P, M, X and a grid of P,
    // M, typing 2, 0, 3 reports X; typing 0, 0, 3 on empty columns passes as a plain quantity of
    // 3.
    if (!firstUnplaced.isEmpty() && placedSome) {
        p.unplaced = firstUnplaced;
        return p;
    }
    if (anyColumn && firstUnplaced.isEmpty())
        p.tipo = letter(seqTam_);
    // Nothing of the line has a column: it stays a line of its whole quantity.
    return p;
}

QString SizeGrid::unplacedMessage(const QString& size)
{
    return QStringLiteral("O TAMANHO ") + size
        + QStringLiteral(" NÃO ESTÁ NA GRADE DE TAMANHOS DA REPRESENTADA - ITEM NÃO FOI GRAVADO");
}

QList<std::optional<QString>> SizeGrid::showBack(const SizeColumns& columns, const QString& tipo, Money qtdTotal) const
{
    QList<std::optional<QString>> out;
    for (int i = 0; i < kEdits; ++i)
        out << std::nullopt;
    // A blank tipo marks a line without size columns, so its whole quantity goes into the first
    // edit and the others stay nullopt.
    if (tipo.trimmed().isEmpty()) {
        out[0] = OrderArith::shortText(qtdTotal);
        return out;
    }
    for (int n = 0; n < sizes_.size() && n < kEdits; ++n) {
        const int k = columnOf(sizes_.at(n).name);
        // The integer division shows whole pieces and drops a fraction.
        out[n] = k < 0 ? QStringLiteral("0") : QString::number(columns[k].raw() / Money::kScale);
    }
    return out;
}

QStringList SizeGrid::itemGridTitles() const
{
    QStringList out;
    for (int k = 0; k < kEdits; ++k)
        out << QString();
    // The result has kEdits entries in each case; they stay blank unless the first size is named
    // and some size has position 1.
    if (sizes_.isEmpty() || grid_.isEmpty() || sizes_.first().name.isEmpty())
        return out;
    bool atOne = false;
    for (const ProductSize& s : sizes_)
        if (s.position == 1)
            atOne = true;
    if (!atOne)
        return out;
    for (int k = 0; k < kEdits && k < grid_.size(); ++k)
        out[k] = grid_.at(k);
    return out;
}

bool SizeGrid::multipleOk(Money quantity, Money multiple)
{
    if (multiple.isZero() || quantity.isZero())
        return true;
    // Both raw values share one scale, so fractional packages work too: 7.5 by 2.5 is 75000 %
    // 25000 = 0. The test above also keeps a zero multiple from dividing.
    return quantity.raw() % multiple.raw() == 0;
}

QString SizeGrid::multipleMessage(const QString& package)
{
    return QStringLiteral("QUANTIDADE DEVE SER MÚLTIMPLOS DA EMBALAGEM : ") + package;
}
