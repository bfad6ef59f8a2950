#pragma once
#include "platform/core/money.h"

#include <QString>

// The main-window state that other windows read (the main window writes it). One instance per
// process, so no library depends on the main window itself.
struct Session {
    QString Par;               // parameter string of the current agency record
    int CodUS = 1;             // current agency record (USUARIO.CODIGO)
    int CodUsu = 0;            // logged-in user (UsuSen.CODUSU), 0 = nobody
    QString NomUsu;            // logged-in user's name
    int NMV = 0;               // the user may not change seller/commission of an order
    int NegaAcesso = 0;        // last rights check: 0 allowed, 1 refused, 2 commission hidden
    int ConUsu = 0;            // 1 while the login panel is pending
    int UsuCan = 0;            // 1 when the login was cancelled
    int NaoSair = 0;           // 1 = the backup window keeps the program open
    int FechaBck = 0;          // 9 = end after a restore
    int TelExp = 1;            // 1 = windows scaled to the screen
    int PanRed = 0;            // pixels added to the screen width before scaling
    Money PerVid = Money::parse(QStringLiteral("0,30")); // width-reduction fraction
    int ScreenWidth = 0, ScreenHeight = 0;
    QString NomArqG;           // screen-settings file in use
    QString GuardaCaminho, GuardaCaminhoTrans, GuardaCaminhoLocal; // folders, trailing separator
    QString CaminhoTrans;      // transfer database file
    QString NomeUsuarioWindows;
    QString PastaDasNuvens = QStringLiteral("\\Dropbox\\AtualizacaoRemotaQuib");
    QString NAR;
    QString CaminhoDasNuvens;
    QString GuardaCaminhoImaCli = QStringLiteral("C:\\RepQuib");
    int PedTra = 0, OrcTra = 0, GarTra = 0, BonTra = 0; // hand-over numbers
    int SitCli = 0;
    int SouPreposto = 0;       // 1 on a seller's copy (Par position 38 = "S")
    int RecAni = 0;            // birthday panel at start
    int HaPed = 0;             // orders waiting (look-out)
    int PedCel = 0;            // phone orders waiting
    int Achou = 0;             // the cloud look-out found a package
    QString NomePasta;         // phone-order folder on the FTP server
    int CodCliGuarda = 0;      // current customer kept by the main window
    int CodRep = 0;            // company of the order being imported / notes panel
    int CodCli = 0;            // customer of the notes and debts panels
    int CicloOk = 0;           // 1 once the debts grid has been entered
    int JaFez = 0;             // 1 once the first activation has run

    // Par read by position (1-based); past the end reads "0".
    QChar parAt(int position) const
    {
        return position >= 1 && position <= Par.size() ? Par.at(position - 1) : QChar(u'0');
    }
};

// The process's session (owned by the application, alive until exit).
Session& session();
