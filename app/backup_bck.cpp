#include "app/backup_bck.h"

#include "app/app_store.h"
#include "app/backup_171.h"
#include "app/backup_copy.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "ui/button_enter.h"
#include "ui/colours.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/styled_window.h"
#include "ui/window_placement.h"

#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdle = 0xC18300;
constexpr unsigned kWorking = 0x6C4900;
const QString kCopyCaption = QStringLiteral("COPIA DE DADOS DO SISTEMA");
}

TRepForDetBck::TRepForDetBck(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TRepForDetBck"));
    pressButtonsOnEnter(this); // Enter presses the focused button, as in the styled windows
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(718, 285);
    setAutoFillBackground(true);
    setColour(kIdle);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 4, 8, 0);
    Image2 = new QPushButton(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFlat(true);
    Image2->setFixedSize(40, 40);
    Image2->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    Image2->setIconSize(QSize(32, 32));
    Image2->setAutoDefault(false);
    lay->addWidget(Image2, 0, Qt::AlignRight);
    lay->addStretch(1);

    QFont f(QStringLiteral("Segoe UI Light"));
    f.setPixelSize(24);
    f.setBold(true);
    SpeedButton1 = new QPushButton(kCopyCaption, this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QPushButton(QStringLiteral("RESTAURA DADOS DE UM BACKUP"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    for (QPushButton* b : {SpeedButton1, SpeedButton2}) {
        b->setFlat(true);
        b->setFixedSize(702, 34);
        b->setFont(f);
        b->setAutoDefault(false);
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, Qt::white);
        b->setPalette(p);
        lay->addWidget(b, 0, Qt::AlignHCenter);
    }
    lay->addStretch(1);

    Progresso = new ProgressStrip(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setFixedHeight(27);
    Progresso->hide();
    lay->addWidget(Progresso);

    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDetBck::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDetBck::SpeedButton2Click);
    connect(Image2, &QPushButton::clicked, this, &TRepForDetBck::Image1Click);

    chooseFolder = [this](const QString& caption) { return chooseBackupFolder(this, caption); };

    WindowPlacement::centreOnScreen(this);
}

void TRepForDetBck::setColour(unsigned bgr)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, bgrColour(bgr));
    setPalette(pal);
}

void TRepForDetBck::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (JaFez != 1) {
        JaFez = 1;
        RoundEditCorners(this);
    }
}

void TRepForDetBck::SpeedButton1Click()
{
    if (!DMTab)
        return;
    BackupCopy copy(*DMTab, progressRunner(this, Progresso, pauseMs));
    const QString folder = backupFolderFor(copy, false, chooseFolder, QStringLiteral("SELECIONE UMA PASTA"));
    if (folder.isEmpty())
        return;
    SpeedButton1->setText(QStringLiteral("Aguarde FIM DE PROCESSO"));
    SpeedButton1->setEnabled(false);
    setColour(kWorking);
    BackupCopy::Outcome out;
    try {
        out = copy.CopyDatabaseFiles(folder, QDateTime::currentDateTime());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    SpeedButton1->setText(kCopyCaption);
    SpeedButton1->setEnabled(true);
    if (!out.ok())
        return;
    ShowMessageForm(QStringLiteral("CÓPIA EFETIVADA!!!"));
    try {
        AppStore::OpenAgency(*DMTab, session().CodUS);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDetBck::SpeedButton2Click()
{
    if (!DMTab)
        return;
    BackupCopy copy(*DMTab, progressRunner(this, Progresso, pauseMs));
    const QString folder = backupFolderFor(copy, true, chooseFolder,
                                           QStringLiteral("SELECIONE A PASTA QUE FOI FEITO A CÓPIA DE SEGURANÇA"));
    if (folder.isEmpty())
        return;
    try {
        copy.restore(folder);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    if (session().FechaBck == 9)
        QDialog::accept();
}

void TRepForDetBck::Image1Click()
{
    QDialog::reject();
}
