#pragma once
#include "platform/text/pattern_filter.h"

#include <QList>
#include <QString>
#include <array>

class TDMTab;

// The customer list of the windows that mark customers or work on one customer at a time
// (group assignment 111, codes per company 114): read by a statement (active customers,
// marked ones, a group's members), narrowed in memory by a LIKE "%text%" on the search column,
// sorted by re-reading. The typed text never becomes part of a statement.
class CustomerMarkList {
public:
    // Search and sort columns by Tipo: 1 code, 2 name, 3 trade name, 4 city, 5 telephone,
    // 6 CNPJ, 7 group code.
    static constexpr int kColumns = 8; // index 0 unused
    static const std::array<QString, kColumns>& columnNames();

    struct Row {
        int codigo = 0;
        int codGru = 0;
        int selecionado = 0;
        int situacao = 0;
        std::array<QString, kColumns> text; // by Tipo
        quint8 nullMask = 0;
    };

    enum class Source {
        Active,  // situation neither 1 nor 3
        All,     // every customer
        Marked,  // Selecionado 1
        Group,   // CodGru = group
    };

    explicit CustomerMarkList(TDMTab& dm);

    // Reads the list; `only` (not 0) keeps one customer; `orderTipo` 0 = table order. The
    // filter is dropped unless `keepFilter`.
    void read(Source source, int group = 0, int only = 0, int orderTipo = 0, bool keepFilter = false);
    // The LIKE "%text%" filter on column `tipo`; an empty text changes nothing.
    void search(int tipo, const QString& text);
    bool filtered() const { return filterOn_; }

    int count() const { return int(visible_.size()); }
    const Row& at(int visibleIndex) const { return rows_.at(visible_.at(visibleIndex)); }
    int indexOfCode(int code) const;
    QList<int> codes() const;

private:
    void refilter();

    TDMTab& dm_;
    QList<Row> rows_;
    QList<int> visible_;
    PatternFilter filter_;
    int filterTipo_ = 2;
    bool filterOn_ = false;
};
