#pragma once
#include "app/backup_copy.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QFileDialog;
class QLabel;
class QPushButton;
class ProgressStrip;
class WindowRegistry;

// The backup reminder "Cópia de segurança - 171", shown by the main window when the program is
// about to end. The opener sets NrDias (days since the last copy) and LblSobreCopia (the date
// of the last copy) before showing it; NaoSair keeps the program open.
class TRepForDet171 : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int NrDias MEMBER NrDias)
    Q_PROPERTY(QString LblSobreCopia READ lblSobreCopia WRITE setLblSobreCopia)
public:
    explicit TRepForDet171(QWidget* parent = nullptr);

    int NrDias = 0;
    QString lblSobreCopia() const;
    void setLblSobreCopia(const QString& text);

    void FazCopClick();
    void NaoSairClick();
    void CanClick();

    QLabel* LblTitulo = nullptr;
    QLabel* LblSobreCopia = nullptr;
    QPushButton* FazCop = nullptr;
    QPushButton* NaoSair = nullptr;
    QPushButton* Can = nullptr;
    QCheckBox* Risco = nullptr;
    ProgressStrip* Progresso = nullptr;

    // The folder browser (replaced in tests); empty = cancelled.
    std::function<QString(const QString& caption)> chooseFolder;
    // Pause before the copy so the strip is seen moving first.
    int pauseMs = 3000;

public slots:
    void reject() override; // Esc and the window manager's close: as "Cancela cópia"

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CopyDatabaseFiles();
    void restoreFazCop();
};

// Runs the backup's file work on a worker while `window` is blocked and `strip` moves; the
// first run waits pauseMs first.
BackupCopy::Runner progressRunner(QWidget* window, ProgressStrip* strip, int pauseMs);

// The folder browser of the copy and the restore, opening in the program's data root.
std::unique_ptr<QFileDialog> backupFolderDialog(QWidget* parent, const QString& caption);
// The folder chosen in that browser; empty when cancelled.
QString chooseBackupFolder(QWidget* parent, const QString& caption);
// The folder of a copy or a restore, asked through `choose` once the database files are known to
// be this machine's; empty when they are not (said already) or no folder was chosen.
QString backupFolderFor(const BackupCopy& copy, bool forRestore,
                        const std::function<QString(const QString& caption)>& choose, const QString& caption);

// "TRepForDet171" (reminder at exit) and "TRepForDetBck" (backup and restore from the menu).
void registerBackupWindows(WindowRegistry& registry);
