#pragma once
#include <QDate>
#include <QFrame>

class QLineEdit;
class QPushButton;

// "TelDes" of the items page: the product of the line is deactivated until a date still
// ahead. "Cancela" (and Esc on the date) gives the line up, "Manter no pedido" goes on with it.
class DatedProductWarningPanel : public QFrame {
    Q_OBJECT
public:
    // `noun`: the document as its "Manter no ..." names it ("PEDIDO", "ORÇAMENTO").
    explicit DatedProductWarningPanel(QWidget* host, const QString& noun = QStringLiteral("PEDIDO"));

    static QString caption() { return QStringLiteral("Este produto está com a Data limite do desativamento   Até"); }

    // Shown at `at` with the limit date, which takes the focus.
    void open(const QDate& limit, const QPoint& at);

public slots:
    void SpeedButton92Click(); // "Cancela"
    void SpeedButton93Click(); // "Manter no pedido"

signals:
    void codeRequested();      // the line given up: the code field takes the focus
    void referenceRequested(); // the line goes on: the item's price reference takes the focus

private:
    QLineEdit* DatLim = nullptr;
    QPushButton *SpeedButton92 = nullptr, *SpeedButton93 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
