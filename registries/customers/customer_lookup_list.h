#pragma once
#include "platform/text/pattern_filter.h"

#include <QList>
#include <QString>
#include <array>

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
        std::array<QString, kSearchColumns> text; // by Tipo
        quint8 nullMask = 0;                      // bit Tipo: the column is null
        QString uf, fax, contato;
        int codVen = 0, codTra = 0, codGru = 0;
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
    const Row& at(int visibleIndex) const { return rows_.at(visible_.at(visibleIndex)); }
    // Position in the visible list of a code; -1 when it is not listed.
    int indexOfCode(int code) const;

private:
    void read(const QString& orderBy);
    void refilter();

    TDMTab& dm_;
    QList<Row> rows_;
    QList<int> visible_;
    int tipo_ = 1;
    int filterTipo_ = 1;
    PatternFilter filter_{QStringLiteral("%%")};
    bool filterOn_ = false;
};
