#include "app/backup_171.h"

#include "app/backup_bck.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/core/app_paths.h"
#include "ui/button_enter.h"
#include "ui/colours.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/styled_window.h"
#include "ui/window_placement.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

namespace {
constexpr unsigned kSkyBlue = 0xF0CAA6;
const QString kFazCop = QStringLiteral("Faz cópia de segurança");
}

BackupCopy::Runner progressRunner(QWidget* window, ProgressStrip* strip, int pauseMs)
{
    auto first = std::make_shared<bool>(true);
    return [window, strip, pauseMs, first](const std::function<void()>& work) {
        const bool pause = *first;
        *first = false;
        runWithProgress(window, strip, [&] {
            if (pause && pauseMs > 0)
                QThread::msleep(ulong(pauseMs));
            work();
        });
    };
}

std::unique_ptr<QFileDialog> backupFolderDialog(QWidget* parent, const QString& caption)
{
    auto d = std::make_unique<QFileDialog>(parent, caption, AppPaths::root());
    d->setFileMode(QFileDialog::Directory);
    d->setOption(QFileDialog::ShowDirsOnly);
    return d;
}

QString chooseBackupFolder(QWidget* parent, const QString& caption)
{
    const auto d = backupFolderDialog(parent, caption);
    if (d->exec() != QDialog::Accepted)
        return {};
    return d->selectedFiles().value(0);
}

QString backupFolderFor(const BackupCopy& copy, bool forRestore,
                        const std::function<QString(const QString& caption)>& choose, const QString& caption)
{
    if (!copy.localFilesOnly(forRestore))
        return {};
    return choose ? choose(caption) : QString();
}

TRepForDet171::TRepForDet171(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TRepForDet171"));
    pressButtonsOnEnter(this); // Enter presses the focused button, as in the styled windows
    // Single border without close, minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Cópia de segurança - 171"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, bgrColour(kSkyBlue));
    setPalette(pal);

    auto* lay = new QVBoxLayout(this);
    LblTitulo = new QLabel(QStringLiteral("Cópia de segurança - 171"), this);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    LblTitulo->setAlignment(Qt::AlignCenter);
    LblTitulo->setAutoFillBackground(true);
    QPalette band = LblTitulo->palette();
    band.setColor(QPalette::Window, bgrColour(Colours::MessageBlue));
    band.setColor(QPalette::WindowText, Qt::white);
    LblTitulo->setPalette(band);
    LblTitulo->setMinimumHeight(30);
    lay->addWidget(LblTitulo);

    LblSobreCopia = new QLabel(QStringLiteral("COPIA DE DADOS"), this);
    LblSobreCopia->setObjectName(QStringLiteral("LblSobreCopia"));
    LblSobreCopia->setAlignment(Qt::AlignCenter);
    lay->addWidget(LblSobreCopia);

    FazCop = new QPushButton(kFazCop, this);
    FazCop->setObjectName(QStringLiteral("FazCop"));
    NaoSair = new QPushButton(QStringLiteral("Não quero sair do sistema"), this);
    NaoSair->setObjectName(QStringLiteral("NaoSair"));
    Can = new QPushButton(QStringLiteral("Cancela cópia"), this);
    Can->setObjectName(QStringLiteral("Can"));
    QPalette red = Can->palette();
    red.setColor(QPalette::ButtonText, Qt::red);
    Can->setPalette(red);
    for (QPushButton* b : {FazCop, NaoSair, Can}) {
        b->setMinimumHeight(34);
        b->setAutoDefault(false);
        lay->addWidget(b);
    }
    setTabOrder(FazCop, NaoSair);
    setTabOrder(NaoSair, Can);

    Risco = new QCheckBox(QStringLiteral("Assumo o risco por não fazer cópia de segurança"), this);
    Risco->setObjectName(QStringLiteral("Risco"));
    lay->addWidget(Risco);

    Progresso = new ProgressStrip(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setFixedSize(208, 27);
    lay->addWidget(Progresso, 0, Qt::AlignHCenter);

    connect(FazCop, &QPushButton::clicked, this, &TRepForDet171::FazCopClick);
    connect(NaoSair, &QPushButton::clicked, this, &TRepForDet171::NaoSairClick);
    connect(Can, &QPushButton::clicked, this, &TRepForDet171::CanClick);

    chooseFolder = [this](const QString& caption) { return chooseBackupFolder(this, caption); };

    // FormCreate: centred, rounded buttons; the shared restyling is not applied here.
    for (QPushButton* b : {FazCop, Can, NaoSair})
        RoundEditCorners(b);
    adjustSize();
    WindowPlacement::centreOnScreen(this);
}

QString TRepForDet171::lblSobreCopia() const
{
    return LblSobreCopia->text();
}

void TRepForDet171::setLblSobreCopia(const QString& text)
{
    LblSobreCopia->setText(text);
}

void TRepForDet171::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    NaoSair->setFocus();
}

void TRepForDet171::FazCopClick()
{
    FazCop->setText(QStringLiteral("AGUARDE"));
    FazCop->setEnabled(false);
    Can->setEnabled(false);
    CopyDatabaseFiles();
}

void TRepForDet171::restoreFazCop()
{
    FazCop->setText(kFazCop);
    FazCop->setEnabled(true);
    Can->setEnabled(true);
}

void TRepForDet171::CopyDatabaseFiles()
{
    if (!DMTab)
        return;
    BackupCopy copy(*DMTab, progressRunner(this, Progresso, pauseMs));
    // Nothing has happened yet when the files are not here or no folder is chosen.
    const QString folder = backupFolderFor(copy, false, chooseFolder, QStringLiteral("SELECIONE UMA PASTA"));
    if (folder.isEmpty()) {
        restoreFazCop();
        return;
    }
    ShowMessageForm(QStringLiteral("Aguarde até aparecer a mensagem: FIM DE PROCESSO"));
    try {
        const BackupCopy::Outcome out = copy.CopyDatabaseFiles(folder, QDateTime::currentDateTime());
        if (!out.ok())
            return; // said already; the user leaves through "Não quero sair do sistema" or Esc
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    ShowMessageForm(QStringLiteral("FIM DE PROCESSO"));
    QDialog::accept();
}

void TRepForDet171::NaoSairClick()
{
    session().NaoSair = 1;
    QDialog::reject();
}

void TRepForDet171::CanClick()
{
    if (NrDias > 10 && !Risco->isChecked()) {
        ShowMessageForm(QStringLiteral("TEM que ser feito a copia de dados!!!!"));
        return;
    }
    QDialog::reject();
}

void TRepForDet171::reject()
{
    CanClick();
}

void registerBackupWindows(WindowRegistry& registry)
{
    registry.registerWindow<TRepForDet171>(QStringLiteral("TRepForDet171"));
    registry.registerWindow<TRepForDetBck>(QStringLiteral("TRepForDetBck"));
}
