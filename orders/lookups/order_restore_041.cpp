/*
 * Restores orders from their XML backup copies through an OrderRestore that is created on first
 * use and then kept. Either button follows the same path: refuse while a restore runs, ask for a
 * file or folder, disable both buttons, run the restore and enable them again. The folder run also
 * reports each file name back to the window, which pumps events so the label and strip repaint.
 * Those events can bring new clicks, so the disabled buttons and the running() test together keep
 * a second restore from starting.
 */
#include "orders/lookups/order_restore_041.h"

#include "data/dm_tab.h"
#include "orders/lookups/order_restore.h"
#include "orders/windows/choose_folder_path.h"
#include "platform/core/app_paths.h"
#include "ui/form_widgets.h"
#include "ui/progress_strip.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet041::TRepForDet041(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet041"));
    setWindowTitle(QStringLiteral("RECUPERA PEDIDOS - 041"));
    auto* v = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("color: red;"));
    // the program's own copy folder, as the file dialogs open it
    Memo1->setPlainText(QStringLiteral("TODO O PEDIDO QUE FOI CALCULADO TEM UMA CÓPIA DELE, QUE FICA\n"
                                       "NA PASTA ")
                        + QDir::toNativeSeparators(AppPaths::xmlBackupDir() + u'/')
                        + QStringLiteral("\n"
                                       "\n"
                                       "O PEDIDO POR TER VÁRIAS CÓPIAS CONFORME FORAM FEITAS MODIFI-\n"
                                       "CAÇÕES QUE ALTEREM SEU VALOR.\n"
                                       "\n"
                                       "PARA RECUPERAR BASTA PROCURAR  PELO NUMERO DO PEDIDO E VALOR\n"
                                       "QUE VOCE DESEJA. O PRÓPRIO NOME DO ARQUIVO INDICA O PEDIDO E\n"
                                       "O VALOR."));
    v->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    SpeedButton1 = FormWidgets::button(this, "SpeedButton1", QStringLiteral("Recupera um pedido"));
    SpeedButton2 = FormWidgets::button(this, "SpeedButton2", QStringLiteral("Todos os pedidos de uma pasta"));
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    buttons->addStretch(1);
    v->addLayout(buttons);
    Moslab = new QLabel(this);
    Moslab->setObjectName(QStringLiteral("Moslab"));
    v->addWidget(Moslab);
    Progresso = new ProgressStrip(this);
    Progresso->setFixedHeight(8);
    Progresso->hide();
    v->addWidget(Progresso);

    // The filter lists both spellings of the extension so that lower-case files are offered where
    // file names are matched by case.
    chooseHeaderFile = [](QWidget* p) {
        return QFileDialog::getOpenFileName(p, QString(), AppPaths::xmlBackupDir(), QStringLiteral("P*.XML (P*.XML P*.xml)"));
    };
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet041::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet041::SpeedButton2Click);

    resize(640, 380);
    StyleFormOnCreate();
}

// Defined here, where OrderRestore is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TRepForDet041::~TRepForDet041() = default;

void TRepForDet041::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    StyledWindow::keyPressEvent(event);
}

void TRepForDet041::setRunning(bool running)
{
    SpeedButton1->setEnabled(!running);
    SpeedButton2->setEnabled(!running);
}

void TRepForDet041::SpeedButton1Click()
{
    if (!DMTab || (restore_ && restore_->running()))
        return;
    const QString file = chooseHeaderFile(this);
    if (file.isEmpty())
        return;
    if (!restore_)
        restore_ = std::make_unique<OrderRestore>(*DMTab);
    Caminho = QFileInfo(file).absolutePath() + u'/';
    // Ped changes only when the file name yields a number; otherwise it keeps its former value.
    if (const std::optional<int> n = OrderRestore::numberFromName(QFileInfo(file).fileName()))
        Ped = QString::number(*n);
    setRunning(true);
    restore_->restoreFile(file);
    setRunning(false);
}

void TRepForDet041::SpeedButton2Click()
{
    if (!DMTab || (restore_ && restore_->running()))
        return;
    const QString folder = ChooseFolderPath(this, QStringLiteral("Selecione a pasta de Instalação."));
    // Set before the test for an empty folder, so a cancelled choice leaves both paths and the
    // label empty.
    Local = Caminho = folder;
    Moslab->clear();
    if (folder.isEmpty())
        return;
    if (!restore_)
        restore_ = std::make_unique<OrderRestore>(*DMTab);
    // The callback holds this window's pointer but is stored in restore_, which the window owns.
    restore_->onFile = [this](const QString& name) {
        Moslab->setText(name);
        Progresso->advance();
        QApplication::processEvents();
    };
    setRunning(true);
    Progresso->show();
    Progresso->start();
    const OrderRestore::FolderResult r = restore_->restoreFolder(QDir::fromNativeSeparators(folder));
    Progresso->stop();
    Progresso->hide();
    setRunning(false);
    // Any other outcome leaves the last name set by onFile on display.
    if (r.outcome == OrderRestore::Outcome::Restored)
        Moslab->setText(QStringLiteral(" "));
}
