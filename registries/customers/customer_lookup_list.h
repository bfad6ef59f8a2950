#pragma once
#include "platform/text/pattern_filter.h"
#include "platform/text/row_search.h"

#include <QList>
#include <QString>
#include <array>
#include <vector>

class TDMTab;

// The list of the customer look-up, widget-free: read once at opening (and at a title sort),
// then narrowed in memory at each key. The search column is `Tipo` (0 code, by equality unless
// the text holds a wildcard; 1 name, 2 city, 3 telephone, 4 CNPJ, 5 e-mail, 6 trade name:
// contains). The typed text never becomes part of a statement.
class CustomerLookupList {
public:
    static constexpr int kSearchColumns = 7;
    struct Row {
        int codigo = 0;
        int situacao = 0;
        quint8 nullMask = 0; // bit Tipo: the column is null
    };

    // The database column of each Tipo, as the statement orders by it.
    static const std::array<QString, kSearchColumns>& searchColumns();
    // The columns of the list statement.
    static QString selectColumns();
    // The search text as the column compares it: e-mail lower case, the others upper case,
    // the code as typed.
    static QString transform(int tipo, const QString& text);
    // "ATIVADO", "DESATIVADO", "BLOQUEADO", "EM POTENCIAL".
    static QString situationText(int situacao);

    explicit CustomerLookupList(TDMTab& dm);

    int FazPes = 0; // 1 = situations 1 and 3 never listed

    // Reads the list (table order) and sets the filter to every row with a name.
    void load();
    // Reads the list again ordered by the column of `tipo`; the filter stays.
    void sortBy(int tipo);

    int tipo() const { return tipo_; }
    void setTipo(int tipo) { tipo_ = tipo; }

    // The search of a non-empty text on the current column (an empty text changes nothing).
    void search(const QString& text);
    // The filter of one column with a pattern (the opening's "%%" on the name).
    void applyFilter(int tipo, const QString& pattern);

    int count() const { return int(visible_.size()); }
    int totalRows() const { return int(rows_.size()); }
    const Row& at(int visibleIndex) const { return rows_[size_t(visible_[size_t(visibleIndex)])]; }
    // The text of a column (by Tipo) of a listed row; empty for a null.
    QString text(int visibleIndex, int tipo) const { return texts_[size_t(tipo)].text(visible_[size_t(visibleIndex)]); }
    // Position in the visible list of a code; -1 when it is not listed.
    int indexOfCode(int code) const;
    // The row read (from 0, in list order) shown at a position, and back: the position of a
    // row read, -1 when the filter leaves it out.
    int rowAt(int visibleIndex) const { return visible_[size_t(visibleIndex)]; }
    int indexOfRow(int row) const;

private:
    void read(const QString& orderBy);
    void refilter();

    TDMTab& dm_;
    std::vector<Row> rows_;
    std::array<PackedTexts, kSearchColumns> texts_; // by Tipo
    std::vector<int> visible_;                      // rows read, in list order
    NarrowingSearch narrowing_;
    int tipo_ = 1;
    int filterTipo_ = 1;
    PatternFilter filter_{QStringLiteral("%%")};
    bool filterOn_ = false;
};
