#pragma once
#include "platform/core/money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

// One size of a product (TAMPRO), in the product's order.
struct ProductSize {
    int position = 0; // SEQUENCIATAM: the size's place in the company's grid
    QString name;     // TAMANHO
    QVariant qtdVen;  // suggested quantity; null when unreadable
};

using SizeColumns = std::array<Money, 15>; // T1..T15 of an item row

// The size edits of the line being typed against the company's size grid (REPTAM). An edit
// belongs to the n-th size of the product; a stored column belongs to the grid's name in it.
// The link is the name: a quantity goes to the first grid column carrying its size's name and
// is shown back from that same column.
class SizeGrid {
public:
    static constexpr int kEdits = 15;

    SizeGrid() = default;
    // `grid`: the names T1..T20 of the product's grid row, empty when the company has no such row.
    SizeGrid(QList<ProductSize> sizes, QStringList grid, QVariant seqTam);

    // "A".."G" for grids 1..7; a blank for 0, none or unreadable; empty for any other number.
    static QString letter(const QVariant& seqTam);

    bool hasSizes() const { return !sizes_.isEmpty(); } // SemGrade / SemTam
    const QList<ProductSize>& sizes() const { return sizes_; }
    // The edits' captions: the first fifteen size names, or "Qtd." alone.
    QStringList captions() const;
    // The edits' starting texts (QTDVEN); a null string leaves an edit as it was.
    QStringList suggested() const;

    // The grid column (0-based among the first fifteen) carrying `name`, or -1.
    int columnOf(const QString& name) const;

    // QtdTot of the typed edits: each size edit's count; a product without sizes takes T1 as an
    // amount. Verificar: the sizes are not consulted. nullopt when an edit does not read.
    std::optional<Money> sum(const QStringList& edits, bool verificar = false) const;

    // The first edit whose text does not read as what it holds (a size's count, else T1's
    // amount): its place and the refusal naming its caption and text.
    struct Unread {
        int edit = 0;
        QString message;
    };
    std::optional<Unread> unread(const QStringList& edits, bool verificar = false) const;

    // The typed quantities placed into the row's columns, on top of `stored` (the quantities
    // of the stored line under "Soma", else zeros).
    struct Placement {
        SizeColumns columns{};
        QString tipo;     // TIPO
        Money qtdTot;     // what the edits add
        QString unplaced; // a size with a quantity that no column takes: the line is refused
        bool read = true; // false: an edit does not read (unread()); nothing placed
    };
    Placement place(const QStringList& edits, const SizeColumns& stored = {}, bool verificar = false) const;
    // The line's refusal for `unplaced`.
    static QString unplacedMessage(const QString& size);

    // The edit texts showing a stored row: each size from the column that carries its name; a
    // row stored without sizes (TIPO empty) shows its whole quantity in T1. nullopt = unchanged.
    QList<std::optional<QString>> showBack(const SizeColumns& columns, const QString& tipo, Money qtdTotal) const;

    // Titles of the items grid's size columns for a row of this product: the grid's names when
    // the product has a size at grid position 1, else empty.
    QStringList itemGridTitles() const;

    // The package multiple check of the first quantity (exact in fixed point).
    static bool multipleOk(Money quantity, Money multiple);
    static QString multipleMessage(const QString& package);

    // The edit texts read as the item page reads them: an empty text is 0, nullopt one that
    // does not read. A person's amount (Money::parse) ...
    static std::optional<Money> amount(const QString& text);
    // ... and a size's count, a whole amount ("1.000" is a thousand; "1,5" none).
    static std::optional<Money> count(const QString& text);

private:
    QList<ProductSize> sizes_;
    QStringList grid_;
    QVariant seqTam_;
};
