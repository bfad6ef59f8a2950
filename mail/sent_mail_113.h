/*
 * Declares the window that searches the sent-mail log and shows, deletes or resends a message. Its
 * rows are kept as read in rows_, in grid order, and the click handlers work on the current one.
 */
#pragma once
#include "mail/sent_mail_search.h"
#include "ui/styled_window.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QTime>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class RadioGroup;
class CalendarPopup;

// "Emails enviados - 113".
class TRepForDet113 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet113(QWidget* parent = nullptr);

    RadioGroup* Pesquissa = nullptr;
    QLineEdit* Pes = nullptr;
    QLineEdit* DatIni = nullptr;
    QLineEdit* DatFin = nullptr;
    QPushButton* BitBtn3 = nullptr; // "Pesquisa"
    QPushButton* BitBtn1 = nullptr; // "Tira filtro"
    QTableWidget* DBGrid1 = nullptr;
    QLineEdit* DBEdit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTableWidget* DBGrid2 = nullptr;
    QPushButton* SpeedButton12 = nullptr; // "ELIMINA"
    QPushButton* SpeedButton1 = nullptr;  // "Abrir anexo"
    QPushButton* Envia = nullptr;         // "Reenviar"
    CalendarPopup* Cal = nullptr;

    // The result of the last search that succeeded, index for index with the grid rows.
    const QList<Mail::SentMailRow>& rows() const { return rows_; }
    // The chosen row of the message grid, or -1 when none is.
    int currentRow() const;

    void BitBtn3Click();
    void BitBtn1Click();
    void SpeedButton12Click();
    void SpeedButton1Click();
    void EnviaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showRows(const QList<Mail::SentMailRow>& rows);
    void LoadMessageDetails();
    // Set at the first show, so later shows do not list everything again.
    bool activated_ = false;
    QList<Mail::SentMailRow> rows_;
};
