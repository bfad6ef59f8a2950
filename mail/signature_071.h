/*
 * Declares the window that edits, saves and deletes one user's signature, the user being given
 * through its properties.
 */
#pragma once
#include "mail/signature_store.h"
#include "ui/styled_window.h"

class QPlainTextEdit;
class QPushButton;

// "Inclusão de assinatura - 071".
class TRepForDet071 : public StyledWindow {
    Q_OBJECT
    Q_PROPERTY(int CodUsu071 MEMBER CodUsu071)
    Q_PROPERTY(QString NomUsu071 MEMBER NomUsu071)
public:
    explicit TRepForDet071(QWidget* parent = nullptr);
    // Key of the signature row for load, save and delete.
    int CodUsu071 = 0;
    // Stored beside the signature only when a row is inserted.
    QString NomUsu071;
    QPlainTextEdit* MemoAss = nullptr;
    QPushButton* GraAssi = nullptr;
    QPushButton* DeletaPerMulFin = nullptr;
    void GraAssiClick();
    void DeletaPerMulFinClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    LoadedRow shown_; // the signature as the memo shows it
};
