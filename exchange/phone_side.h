#pragma once
#include "data/db_files.h"

#include <QString>
#include <functional>

class TDMTab;
struct Session;

// The phone side of the remote-update window, without its widgets: the common build (with the
// transfer database's copy in the cloud folder), a seller's build and upload, the postal codes
// and the received-orders file's optimisation. Each step works on a new current phone data
// module (DMServidor); the messages go through Messages as the window shows them.
class PhoneSide {
public:
    // Runs work that touches no database and no widget (a file copy, the upload) on a worker.
    using Runner = DbFiles::Runner;

    static constexpr const char* kCommonBuilt = "DADOS COMUM MONTADO  COM SUCESSO!";
    static constexpr const char* kNoSeller = "Vc. deve selecionar um vendedor!";
    static constexpr const char* kSellerSent = "DADOS DO VENDEDOR MONTADO E ENVIADO COM SUCESSO!";
    static constexpr const char* kPostalCodesBuilt = "CEPS GRAVADOS COM SUCESSO!!! ";
    static constexpr const char* kNoFolderName = "DEVE SER CADASTRADO O NOME DA PASTA PARA ENVIAR O FTP!!!";

    PhoneSide(TDMTab& dm, Session& s, Runner runner = {});

    // The two progress labels (L3, L4); a null text leaves a label as it is.
    std::function<void(const QString& l3, const QString& l4)> progress;

    enum class Focus { None, Seller, FirstDate, LastDate };
    struct Outcome {
        bool done = false; // built (and for a seller, sent)
        Focus focus = Focus::None;
    };

    Outcome commonData(bool tradeNames);
    Outcome sellerData(const QString& seller, const QString& firstDate, const QString& lastDate, bool allCustomers);
    Outcome postalCodes();
    // "PRAGMA optimize;" on the received-orders file while the current module holds it open.
    static void optimise();

    // The agency's folder on the phone server: the last row of NomPasCel; empty without one.
    QString phoneFolderName(bool* readable = nullptr) const;

private:
    void show(const QString& l3, const QString& l4) const;
    TDMTab& dm_;
    Session& s_;
    Runner runner_;
};
