#pragma once
#include "ui/styled_window.h"

#include <QSqlDatabase>

class QPlainTextEdit;
class QPushButton;

namespace Mail {
// The user's signature row (ASSINATURA, by user number), Windows-1252 text.
struct SignatureStore {
    static bool load(const QSqlDatabase& db, int id, QString* text); // false: no row
    // Inserts or updates; true when it inserted. Throws DbError.
    static bool save(const QSqlDatabase& db, int id, const QString& userName, const QString& text);
    static void remove(const QSqlDatabase& db, int id);
};
}

// "Inclusão de assinatura - 071".
class TRepForDet071 : public StyledWindow {
    Q_OBJECT
    Q_PROPERTY(int CodUsu071 MEMBER CodUsu071)
    Q_PROPERTY(QString NomUsu071 MEMBER NomUsu071)
public:
    explicit TRepForDet071(QWidget* parent = nullptr);
    int CodUsu071 = 0;
    QString NomUsu071;
    QPlainTextEdit* MemoAss = nullptr;
    QPushButton* GraAssi = nullptr;
    QPushButton* DeletaPerMulFin = nullptr;
    void GraAssiClick();
    void DeletaPerMulFinClick();

protected:
    void showEvent(QShowEvent* e) override;
};
