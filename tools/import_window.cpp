/*
 * Builds the common frame of an import window and takes a run from the button to the subclass's
 * process(). The constructor lays out only the title and empty layouts; finish() adds the map, the
 * buttons and the sheet panel below and beside the subclass's fields. Showing the window refreshes
 * the map model, so finish() must have run by then. AbrExe decides whether a run takes the sheet
 * at hand or first asks for a file.
 */
#include "tools/import_window.h"

#include "data/db_error.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

ToolsImportWindow::ToolsImportWindow(const char* name, const QString& title, QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    TitleLabel = FormWidgets::windowTitle(this, title);
    outer->addWidget(TitleLabel);
    body_ = new QHBoxLayout;
    left_ = new QVBoxLayout;
    fields_ = new QVBoxLayout;
    left_->addLayout(fields_);
    body_->addLayout(left_, 1);
    outer->addLayout(body_, 1);
}

void ToolsImportWindow::finish(ExcelColumnMap& map, const QList<QPushButton*>& extra)
{
    mapModel_ = new ColumnMapModel(map, QStringLiteral("Campos do Contatos"), QStringLiteral("Coluna no excel"), this);
    const ImportMapSide side = ImportMapSide::add(this, left_, mapModel_, 220);
    DBGrid1 = side.map;
    Inicio = side.first;
    auto* buttons = new QHBoxLayout;
    MostraPlanilhaButton = new QPushButton(QStringLiteral("MOSTRA PLANILHA"), this);
    Processa = new QPushButton(QStringLiteral("PROCESSA"), this);
    Processa->setObjectName(QStringLiteral("SpeedButtonCancela"));
    buttons->addWidget(MostraPlanilhaButton);
    buttons->addWidget(Processa);
    for (QPushButton* b : extra)
        buttons->addWidget(b);
    left_->addLayout(buttons);
    MostraPlanilha = new SheetPanel(this);
    StringGrid1 = MostraPlanilha->StringGrid1;
    Fecha = MostraPlanilha->Fecha;
    body_->addWidget(MostraPlanilha, 2);

    connect(MostraPlanilhaButton, &QPushButton::clicked, this, &ToolsImportWindow::SpeedButton2Click);
    connect(Fecha, &QPushButton::clicked, this, &ToolsImportWindow::SpeedButton1Click);
    connect(Processa, &QPushButton::clicked, this, &ToolsImportWindow::SpeedButtonCancelaClick);
    connect(mapModel_, &ColumnMapModel::failed, this, [](const QString& m) { ShowMessageForm(m); });
    // The chooser is looked up at each use, so a caller may replace it once the window is built.
    chooseFile = workbookChooser(this, QStringLiteral("Planilhas (*.xls *.xlsx);;*.xls;;*.xlsx"));
    resize(1000, 640);
    StyleFormOnCreate();
    // The keys are wired last because they need StringGrid1, which exists only after the panel is
    // built.
    side.wireKeys(conventions(), StringGrid1);
}

bool ToolsImportWindow::OpenWorkbook(const QString& path)
{
    const bool read = MostraPlanilha->open(path, this);
    AbrExe = 1;
    MostraPlanilha->show();
    return read;
}

void ToolsImportWindow::SpeedButton2Click()
{
    MostraPlanilha->openChosen(chooseFile, this);
    AbrExe = 1;
    MostraPlanilha->show();
}

void ToolsImportWindow::SpeedButton1Click()
{
    MostraPlanilha->hide();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

const sheet::SheetGrid* ToolsImportWindow::sheetForRun()
{
    if (AbrExe == 0) {
        const QString file = chooseFile ? chooseFile() : QString();
        // An empty file name leaves AbrExe at 0, so the next run asks again.
        if (!file.isEmpty())
            OpenWorkbook(file);
    }
    return MostraPlanilha->grid();
}

void ToolsImportWindow::showProgress(const QString& text)
{
    // The counter is tested before it grows, so the caption changes at the 1st call, then at the
    // 51st and the 101st. User input stays queued during the repaint, so a click cannot start
    // another action in the middle of a run.
    if (shown_++ % 50 == 0) {
        Processa->setText(text);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void ToolsImportWindow::SpeedButtonCancelaClick()
{
    Processa->setEnabled(false);
    // Back to 0 so that the first row of each run reaches the caption.
    shown_ = 0;
    process();
    Processa->setText(QStringLiteral("PROCESSA"));
    Processa->setEnabled(true);
}

void ToolsImportWindow::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    try {
        ensureMap();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Outside the try block, so the map is shown even when adding its missing rows failed.
    mapModel_->refresh();
}
