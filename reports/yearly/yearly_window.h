#pragma once
// The yearly follow-up window: the report frame's filters, options and buttons with a year in
// place of the period; a run checks the year, gathers the year's rows, shows the report, the
// orders left out and, when asked, the list of the orders selected.
#include "reports/frame/report_window.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace reports::yearly {

class YearlyFollowUpWindow : public ReportWindow {
    Q_OBJECT
public:
    struct Shape {
        bool wholeYearCheck = true; // "ANO INVÁLIDO!!!" before the dates (all but the products)
        bool orderList = true;      // Memo1 and Onde
    };
    YearlyFollowUpWindow(ReportDefinition definition, Shape shape, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Onde = nullptr;

    static QString invalidYearMessage() { return QStringLiteral("ANO INVÁLIDO!!!"); }
    static QString invalidDateMessage()
    {
        return QStringLiteral("ERRO DE DATA - ANO INVÁLIDO - DIGITE O ANO E TECLE <ENTER>");
    }
    static QString cancelledMessage() { return QStringLiteral("Processo cancelado!!!"); }
    static QString problemsHeading() { return QStringLiteral("PEDIDOS COM PROBLEMAS:"); }

    // The year as the statements take it: the first and last day, or nothing when the text
    // gives no date (a year of one or two digits is completed as a short date is).
    static std::optional<int> yearOf(const QString& text);

    // "IMPRIMIR RELATÓRIO".
    void Executa2Click();
    const std::optional<ReportResult>& lastResult() const { return last_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void printYear();
    Shape shape_;
    std::optional<ReportResult> last_;
};

} // namespace reports::yearly
