#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The line's size quantities: T1..T15 under their captions T1C..T15C, hidden until a product's
// grid names them. Made on the page, in a row of its own; the page keeps the rules (what a
// quantity must be, where the focus goes) and wires the captions.
class ItemSizeEdits {
public:
    static constexpr int kSizes = 15;
    ItemSizeEdits(QWidget* page, QVBoxLayout* outer);

    QLineEdit* edit(int k) const { return T[k]; }
    QPushButton* caption(int k) const { return TC[k]; }
    const std::array<QLineEdit*, kSizes>& edits() const { return T; }

    void hideAll();
    // The grid's captions shown with their edits, filled with the quantities it suggests.
    void showGrid(const QStringList& captions, const QStringList& start);
    // A product left unchecked: one quantity, "QTD.".
    void showQuantityOnly();
    void clear();
    // A stored row shown back: each edit `back` names (nullopt = unchanged).
    void showBack(const QList<std::optional<QString>>& back);
    // The edits' texts as the line takes them: a hidden edit counts as empty.
    QStringList typed() const;
    // Whether an edit holds a quantity other than zero (or one that does not read).
    bool anyQuantity() const;
    // The first edit shown and enabled, where a quantity is typed; nullptr when none is.
    QLineEdit* firstOpen() const;
    // Whether a size beyond the first is shown.
    bool othersShown() const;

private:
    std::array<QLineEdit*, kSizes> T{};
    std::array<QPushButton*, kSizes> TC{};
};
