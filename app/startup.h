#pragma once
#include <QString>
#include <functional>

class TDMTab;
struct Session;

// The first activation of the main window without its widgets: work folders, "ArqDir.txt",
// the three connections (configured from the file before any table is read), the schema
// upgrade, the phone-order folder and the parameter string. Each step that fails ends the
// start with its message; the main window never stays usable half-started.
class StartUp {
public:
    struct Outcome {
        bool ok = false;
        QString message; // shown before the program ends when not ok
    };

    StartUp(TDMTab& dm, Session& s) : dm_(dm), s_(s) {}

    // Plain messages of the upgrade ("VOU CRIAR O HISTÓRICO").
    std::function<void(const QString&)> notify;
    std::function<void()> onStep;

    static constexpr const char* kNoArqDir =
        "ESTOU SEM O ARQDIR (DEVE ESTAR NO MESMO LOCAL DO EXECUTÁVEL) - ESTE ARQUIVO MOSTRA ONDE ESTÃO OS "
        "BANCOS DE DADOS DO SISTEMA ";

    Outcome run(const QString& arqDirFile);

    // "C:\RepQuib\FTP" and its "CopiaRecebidos".
    static bool createWorkFolders();
    // `NomePasta` from the last row of `NomPasCel` + "/PEDIDOS" (at every activation).
    void readPhoneOrderFolder();
    // `Par` of the agency record `CodUS`, padded with "0" to 100 positions; `SouPreposto`
    // from it (`RecAni` comes from row 1, once, right after the upgrade). Returns whether the
    // row existed.
    bool loadParameters();

private:
    TDMTab& dm_;
    Session& s_;
};
