#pragma once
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

namespace Mail {
// Reading the sent-mail log: the period and the text search are applied here, in code, so the
// typed text is matched as it stands ("'" and "%" are plain characters).
struct SentMailRow {
    int id = 0;
    QString email, nome, assunto;
    QDate data;
    QTime hora;
    QString corpo, usuario;
};

class SentMailSearch {
public:
    enum class Kind { DateOnly = 0, Subject = 1, Body = 2 };
    // Rows ordered by date and time. The period holds only when both dates are valid; a text
    // search keeps the rows whose subject or body contains the text, letter case counting.
    static QList<SentMailRow> search(const QSqlDatabase& db, Kind kind, const QString& text, const QDate& from,
                                     const QDate& to);
    static QStringList attachments(const QSqlDatabase& db, int id);
    static QString resendText(const SentMailRow& row);
};
} // namespace Mail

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

    const QList<Mail::SentMailRow>& rows() const { return rows_; }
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
    bool activated_ = false;
    QList<Mail::SentMailRow> rows_;
};
