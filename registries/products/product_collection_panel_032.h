#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QListWidget;

// The product registry's collection list (TelaCon, F2 in the collection): the company's
// collections, "CANCELA" and "SELECIONA". It reads them itself; the window opens it beside the
// collection field and writes the one chosen.
class ProductCollectionPanel032 : public QWidget {
    Q_OBJECT
public:
    explicit ProductCollectionPanel032(QWidget* parent);

    QListWidget* LBCON = nullptr;

    // The list emptied and filled with the collections of `company`; false when they cannot be
    // read ("Não há COLEÇÃO" said).
    bool fill(int company);
    // The chosen line's collection as it is stored now; nothing when no line is chosen or it
    // cannot be read (said).
    std::optional<QString> chosenDescription() const;

signals:
    // "SELECIONA" or a double click (take), or "CANCELA".
    void picked(bool take);

private:
    // The collection's code of each line, by line position.
    QList<int> VCon;
};
