#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TDMTab;

// The seller's side of the remote update: reads the update file that the central office left
// for one seller in the cloud folder and replaces that seller's customers and orders with its
// records, keeping the central office's order numbers. The whole file is applied in one
// transaction of the main database: a failure leaves every table as it was and the file in
// place. A file that is not whole (a record with fewer fields than its layout, a byte that is no
// Windows-1252 character, more bytes than the bound) is refused before anything is written.
// Records the format's rules skip (a code that is not a number, a failed insert) are left out
// one by one and listed with their line.
class SellerUpdateImport {
public:
    enum class Status {
        Applied,      // committed; a seller's file was deleted
        FileNotFound, // no file at that path
        Failed,       // nothing written; `line` and `cause` say why
    };
    struct Listed {
        int line = 0; // 1-based line of the file
        QString code; // its record code
        QString cause;
    };
    struct Outcome {
        Status status = Status::Failed;
        QString path;
        int line = 0; // the line that stopped a failed run (0: the file itself or the commit)
        QString cause;
        QList<Listed> skipped;
        int customers = 0, orders = 0, items = 0;
        bool ok() const { return status == Status::Applied; }
        // The listed lines, one a line ("LINHA 12 (001): CÓDIGO DO CLIENTE INVÁLIDO"), at most
        // `most` of them and a closing count of the rest.
        QString skippedText(int most = 40) const;
        // The message of a failed run, naming the line and the cause.
        QString failureText() const;
    };

    // The central office's text when the file is missing.
    static QString notFoundMessage();

    explicit SellerUpdateImport(TDMTab& dm);

    // A file larger than this is refused whole (no seller's file comes near it).
    static constexpr qint64 kMaxBytes = qint64(256) << 20;
    qint64 maxBytes = kMaxBytes;

    // Progress: the record kind ("Cliente", "Capa do pedido"...) and its key.
    std::function<void(const QString& l1, const QString& l2)> progress;
    // Called after each line is dispatched (the window repaints).
    std::function<void(int line)> onLine;

    // The file of the seller with code `seller` (VEN + the first three digits of the code
    // written with at least three), or the general file when there is no seller, in the cloud
    // folder (a Windows or native path ending with a separator); found ignoring case.
    static QString filePath(const QString& cloudFolder, std::optional<int> seller);

    // Applies the file; `venGua` is the seller whose orders of a period line are removed.
    // A seller's file is deleted after the commit, the general file left in place.
    Outcome run(const QString& path, int venGua, bool sellerFile);

    // The state the records leave, as the main window keeps it.
    int CodCli = 0;     // customer of the last good customer line
    int PedTxt = 0;     // order of the last good order header
    bool PedErr = false; // the last order header failed: its lines are skipped

private:
    TDMTab& dm_;
};
