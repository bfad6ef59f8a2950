/*
 * Lets the user map sheet columns to contact fields, view the workbook and start the import.
 * ContactImport holds the map and does the storing, ColumnMapModel shows that map for editing, and
 * SheetPanel reads the workbook and keeps its grid. AbrExe records whether the panel has been
 * shown, and "PROCESSA" uses it to decide whether to ask for a file first. The window turns the
 * outcome of the import into a message and a place for the focus.
 */
#include "registries/contacts_import_151.h"

#include "data/db_error.h"
#include "data/session.h"
#include "ui/messages.h"
#include "ui/form_widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

// import_ is built from *DMTab, so the data module must exist before this window is created.
TRepForDet151::TRepForDet151(QWidget* parent) : StyledWindow(parent), import_(*DMTab)
{
    setObjectName(QStringLiteral("TRepForDet151"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    TitleLabel = FormWidgets::windowTitle(this, QStringLiteral("Importação de contatos usando o excel - 151"));
    outer->addWidget(TitleLabel);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    mapModel_ = new ColumnMapModel(import_.map(), QStringLiteral("Campos do Contatos"),
                                   QStringLiteral("Coluna no excel"), this);
    const ImportMapSide map = ImportMapSide::add(this, left, mapModel_, 220);
    DBGrid1 = map.map;
    Inicio = map.first;
    auto* buttons = new QHBoxLayout;
    MostraPlanilhaButton = new QPushButton(QStringLiteral("MOSTRA PLANILHA"), this);
    Processa = new QPushButton(QStringLiteral("PROCESSA"), this);
    // Despite its object name this button starts the import, through SpeedButtonCancelaClick().
    Processa->setObjectName(QStringLiteral("SpeedButtonCancela"));
    buttons->addWidget(MostraPlanilhaButton);
    buttons->addWidget(Processa);
    left->addLayout(buttons);
    body->addLayout(left, 1);

    MostraPlanilha = new SheetPanel(this);
    StringGrid1 = MostraPlanilha->StringGrid1;
    Fecha = MostraPlanilha->Fecha;
    body->addWidget(MostraPlanilha, 2);
    outer->addLayout(body, 1);

    connect(MostraPlanilhaButton, &QPushButton::clicked, this, &TRepForDet151::SpeedButton2Click);
    connect(Fecha, &QPushButton::clicked, this, &TRepForDet151::SpeedButton1Click);
    connect(Processa, &QPushButton::clicked, this, &TRepForDet151::SpeedButtonCancelaClick);
    connect(mapModel_, &ColumnMapModel::failed, this, [](const QString& m) { ShowMessageForm(m); });

    chooseFile = workbookChooser(this, QStringLiteral("Planilhas (*.xlsx *.xls);;*.xls;;*.xlsx"));

    resize(1000, 640);
    StyleFormOnCreate();
    // The key wiring needs the sheet's table, so it comes after the panel has been built.
    map.wireKeys(conventions(), StringGrid1);
}

TRepForDet151::~TRepForDet151() = default;

// This runs at every show, not just the first. The map is read before the model is refreshed, so
// rows that were just added appear in the table; after a database error the window still opens.
void TRepForDet151::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    Par = session().Par;
    try {
        import_.EnsureImportMap();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    mapModel_->refresh();
    Inicio->setFocus(Qt::OtherFocusReason);
}

const sheet::SheetGrid& TRepForDet151::sheetGrid() const { return MostraPlanilha->gridOrEmpty(); }

// AbrExe becomes 1 even when the workbook could not be read or no file was chosen. From then on
// "PROCESSA" does not ask for a file and works with the grid the panel has.
void TRepForDet151::showSheetPanel()
{
    AbrExe = 1;
    MostraPlanilha->show();
}

bool TRepForDet151::OpenWorkbook(const QString& path)
{
    const bool read = MostraPlanilha->open(path, this);
    showSheetPanel();
    return read;
}

void TRepForDet151::SpeedButton2Click()
{
    MostraPlanilha->openChosen(chooseFile, this);
    showSheetPanel();
}

void TRepForDet151::SpeedButton1Click()
{
    MostraPlanilha->hide();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet151::SpeedButtonCancelaClick()
{
    // Process() checks the number too, but testing it here reports a bad entry before the file
    // dialog opens. A 0 passes here and comes back from Process() as NothingToRead.
    bool ok = false;
    Inicio->text().trimmed().toInt(&ok);
    if (!ok) {
        ShowMessageForm(ContactImport::FirstRowMessage());
        Inicio->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (AbrExe == 0) {
        // If the user cancels, Process() still runs with the panel's grid; when there is none, it
        // answers with NothingToRead.
        const QString file = chooseFile ? chooseFile() : QString();
        if (!file.isEmpty())
            OpenWorkbook(file);
    }
    // The button stays disabled during the run because the progress callback processes events
    // while rows are being stored.
    Processa->setEnabled(false);
    int shown = 0;
    const auto res = import_.Process(Inicio->text(), MostraPlanilha->grid(),
                                     [this, &shown](int, const QStringList& values) {
                                         // The row's name on the button, the window kept painting.
                                         if (shown++ % 50 == 0) {
                                             Processa->setText(values.value(2));
                                             QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                         }
                                     });
    Processa->setText(QStringLiteral("PROCESSA"));
    Processa->setEnabled(true);
    ShowMessageForm(res.message);
    if (res.outcome == ContactImport::Outcome::FirstRowNotANumber
        || res.outcome == ContactImport::Outcome::NothingToRead)
        Inicio->setFocus(Qt::OtherFocusReason);
}
