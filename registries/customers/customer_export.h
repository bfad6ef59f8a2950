#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TDMTab;
namespace sheet {
class XlsxWriter;
}

// The customer list as the workbook of "Exporta clientes para o excel": a title row, 54
// column titles, one row of text cells per customer in the order the database returns them.
class CustomerExport {
public:
    static constexpr int kColumns = 54;

    // Situation filter: the items of the window's choice ("TODOS" = 0 ... "EM POTENCIAL" = 4).
    struct Filter {
        int sit = 0;
        int codReg = 0; // 0 = every region
    };

    explicit CustomerExport(TDMTab& dm);

    static QStringList titles();
    static QString title() { return QStringLiteral("RELATORIO DE CLIENTES   "); }

    // The rows of the selected customers, 54 texts each. `step` sees each customer's code.
    QList<QStringList> rows(const Filter& filter, const std::function<void(int)>& step = {}) const;
    // Row 1 title, row 2 titles, rows from row 3; every cell a text cell.
    static void write(sheet::XlsxWriter& w, const QList<QStringList>& rows);

private:
    TDMTab& dm_;
};
