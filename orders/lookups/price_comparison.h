#pragma once
#include "platform/report/prepared_report.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMTab;
struct SalesDocumentKind;

// "Compara com o pedido selecionado": product by product, the prices and quantities of the
// document being entered (of its kind's lines) beside another order's.
struct ComparisonRow {
    int id = 0;
    QString codPro, desPro;
    double qtdProOri = 0, qtdProCom = 0;
    double preBruPedOri = 0, preBruPedCom = 0;
    double preLiqPedOri = 0, preLiqPedCom = 0;
};

class PriceComparison {
public:
    // One row for every pair of items of the same product code (two current and three compared
    // items of a product give six), in current item order, then compared item order. Throws DbError.
    static QList<ComparisonRow> rows(TDMTab& dm, int current, const SalesDocumentKind& kind, int compared);
    static QString title(int current, const SalesDocumentKind& kind, int compared);
    // The report as the window previews it: the agency's name, the title and the rows.
    static report::PreparedReport prepare(const QString& agency, const QString& title, const QList<ComparisonRow>& rows,
                                          const QDate& today = QDate::currentDate());
    static QString templatePath();
};
