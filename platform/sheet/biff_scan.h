#pragma once
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace sheet::detail {

// What libfreexl leaves out of a binary workbook, read from the file's own records: the
// cached results of formulas and the error cells of the first worksheet. Every offset and
// length is checked against the data; a structure that does not add up ends the scan with
// ok false and nothing taken from it.
struct BiffScan {
    bool ok = false;
    // An Office Open XML package encrypted by a password (a compound file, not a workbook).
    bool encryptedPackage = false;
    // Index of the first worksheet among the workbook's sheet records (libfreexl's numbering).
    int firstWorksheet = 0;

    // Cells libfreexl allocates for all sheets together, from their DIMENSION records.
    quint64 declaredCells = 0;
    // Rows and columns up to the last cell record of the first worksheet that holds a value;
    // the declared dimensions may reach far past it.
    int usedRows = 0;
    int usedColumns = 0;

    struct Value {
        int row;
        int column;
        QString text;   // already the text of cell_text.h
    };
    std::vector<Value> values;
};

BiffScan scanBiff(QByteArrayView file);

} // namespace sheet::detail
