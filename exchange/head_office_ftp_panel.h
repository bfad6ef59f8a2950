#pragma once
#include "exchange/conrem_store.h"
#include "platform/net/ftp_client.h"

#include <QFrame>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

// The connection panel of the FTP send and receive windows (Tela3): the head office's account
// of CONREM in four fields, "GRAVA", "Conectar" and the status line. The password field never
// holds the stored password: it shows a mask, and left untouched the stored password is used to
// connect and kept by "GRAVA". The connection is made on a worker with the window blocked.
class HeadOfficeFtpPanel : public QFrame {
    Q_OBJECT
public:
    // The caption of the connect button while connected (the windows spell it differently).
    explicit HeadOfficeFtpPanel(const QString& disconnectCaption, QWidget* parent = nullptr);
    ~HeadOfficeFtpPanel() override;

    QLineEdit* HostTxt = nullptr;
    QLineEdit* PortTxt = nullptr;
    QLineEdit* UserTxt = nullptr;
    QLineEdit* PassTxt = nullptr;
    QPushButton* BitBtn2 = nullptr;       // "GRAVA"
    QPushButton* ConnectButton = nullptr; // "Conectar"
    QLabel* StatusBar1 = nullptr;

    static QString connectedText() { return QStringLiteral("Conectado"); }
    static QString disconnectedText() { return QStringLiteral("Desconectado"); }
    static QString failedText() { return QStringLiteral("FALHOU - NÃO FOI POSSÍVEL CONECTAR!!!"); }

    // Fills the fields from row 1 of CONREM; `createDefault` appends the default row first when
    // it is missing (else the settings' defaults are shown). A stored password this installation
    // cannot open is said so, and the field waits for the user to type it.
    void loadRow(bool createDefault);
    void fill(ConRemStore::Row row);

    void GravaClick();
    // Connects when the button shows "Conectar", else disconnects.
    void ConnectButtonClick();
    // True when connected now.
    bool connectNow();
    // Logs out and shows "Conectar" / "Desconectado".
    void disconnectNow();

    // The client of the connection made, or nullptr.
    Net::FtpClient* client() const { return client_.get(); }
    bool isConnected() const;
    // What the button and the status line show (they keep "connected" after an upload closed
    // the connection, until the user presses the button).
    bool showsConnected() const { return showsConnected_; }
    // True once the user typed into the password field since it was filled.
    bool passwordTyped() const { return typed_; }

signals:
    void connectionChanged(bool connected);
    // A double click on one of the four fields (the window's on-screen keyboard).
    void fieldDoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMask();
    QString password() const;
    QString disconnectCaption_;
    std::unique_ptr<Net::FtpClient> client_;
    LoadedRow loaded_;          // the row the fields show: what GRAVA compares with
    QString stored_;            // the stored password, opened
    bool storedReadable_ = true;
    QString cannotOpen_;        // why the stored password cannot be opened
    bool typed_ = false;
    bool maskShown_ = false;
    bool showsConnected_ = false;
};
