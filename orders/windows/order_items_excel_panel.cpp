/*
 * Runs the import of order items from a workbook: the user maps order fields to sheet columns,
 * gives a first row and starts the run. Each open builds a fresh import for the context handed in.
 * loadSheet fills the one grid that both the preview frame and the run read, so a sheet previewed
 * first is the one imported. The run's outcome decides whether the panel hides or keeps the user
 * on the first row field.
 */
#include "orders/windows/order_items_excel_panel.h"

#include "data/db_error.h"
#include "orders/windows/order_items_lists.h"
#include "registries/excel_import.h"
#include "ui/floating_panel.h"
#include "ui/grid_columns.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

ExcelImportPanel::ExcelImportPanel(QWidget* host) : QFrame(host)
{
    setObjectName(QStringLiteral("TelaExcel"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    // the map's model comes with each open; Tab walks its cells
    const ImportMapSide side = ImportMapSide::add(this, v, nullptr, 0, {.name = "DBGrid3", .rowNumbers = true, .tabLeaves = false});
    DBGrid3 = side.map;
    DBGrid3->setMinimumSize(300, 200);
    DBGrid3->horizontalHeader()->setStretchLastSection(true);
    Inicio = side.first;
    Inicio->setMaximumWidth(80);
    Inicio->installEventFilter(this);
    side.firstRow->addStretch();
    EmDup = new QCheckBox(QStringLiteral("Quero que adcione os em duplicidades"), this);
    EmDup->setObjectName(QStringLiteral("EmDup"));
    v->addWidget(EmDup);
    auto* buttons = new QHBoxLayout;
    Processa = new QPushButton(QStringLiteral("PROCESSA"), this);
    Processa->setObjectName(QStringLiteral("SpeedButtonCancela"));
    MostraPlanilhaButton = new QPushButton(QStringLiteral("MOSTRA PLANILHA"), this);
    MostraPlanilhaButton->setObjectName(QStringLiteral("SpeedButton39"));
    Cancela = new QPushButton(QStringLiteral("CANCELA"), this);
    Cancela->setObjectName(QStringLiteral("SpeedButton44"));
    buttons->addWidget(Processa);
    buttons->addWidget(MostraPlanilhaButton);
    buttons->addWidget(Cancela);
    v->addLayout(buttons);

    // The preview is a child of the host, not of this panel, so it can stand beside the panel and
    // has to be hidden on its own.
    MostraPlanilha = new QFrame(host);
    MostraPlanilha->setObjectName(QStringLiteral("MostraPlanilha"));
    MostraPlanilha->setFrameShape(QFrame::Box);
    MostraPlanilha->setAutoFillBackground(true);
    auto* mv = new QVBoxLayout(MostraPlanilha);
    StringGrid1 = new QTableView(MostraPlanilha);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    sheetModel_ = new SheetGridModel(this);
    StringGrid1->setModel(sheetModel_);
    StringGrid1->setMinimumSize(420, 300);
    mv->addWidget(StringGrid1, 1);
    Fecha = new QPushButton(QStringLiteral("FECHA"), MostraPlanilha);
    Fecha->setObjectName(QStringLiteral("SpeedButton40"));
    mv->addWidget(Fecha, 0, Qt::AlignRight);
    MostraPlanilha->hide();

    chooseFile = [](QWidget* parent) { return workbookChooser(parent, QStringLiteral("Planilhas (*.xls *.xlsx)"), QString())(); };
    connect(Processa, &QPushButton::clicked, this, [this] { ProcessaClick(); });
    connect(MostraPlanilhaButton, &QPushButton::clicked, this, &ExcelImportPanel::MostraPlanilhaClick);
    connect(Cancela, &QPushButton::clicked, this, &ExcelImportPanel::CancelaClick);
    connect(Fecha, &QPushButton::clicked, this, &ExcelImportPanel::FechaClick);
    hide();
}

void ExcelImportPanel::open(const ItemPanelContext& ctx)
{
    ctx_ = ctx;
    import_ = std::make_unique<ExcelItemImport>(ctx_, errors_);
    try {
        import_->ensureMap();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    // A reopened panel still has the model of its last map, which would otherwise stay as a child
    // of the panel until the panel is destroyed.
    delete mapModel_;
    mapModel_ = new ColumnMapModel(import_->map(), QStringLiteral("Campos do pedido"), QStringLiteral("Coluna no excel"), this);
    connect(mapModel_, &ColumnMapModel::failed, this, [](const QString& m) { ShowMessageForm(m); });
    DBGrid3->setModel(mapModel_);
    // the kind's few fields all in view
    GridColumns::holdRows(DBGrid3, mapModel_->rowCount());
    Processa->setEnabled(true);
    MostraPlanilhaButton->setEnabled(true);
    FloatingPanel::open(this, {0, 0}, Inicio);
}

// A workbook chosen but not read leaves the sheet empty: no run may then take the rows of a
// workbook read before.
ExcelImportPanel::SheetRead ExcelImportPanel::loadSheet()
{
    const QString path = chooseFile ? chooseFile(this) : QString();
    // A cancelled dialog returns before the grid is touched, so a workbook read earlier stays
    // loaded.
    if (path.isEmpty())
        return SheetRead::NoneChosen;
    QString error;
    sheet::SheetGrid g = readWorkbookAside(path, this, &error);
    // The model works through a pointer to grid_, so it is detached while the contents are
    // replaced and attached again afterwards.
    sheetModel_->setGrid(nullptr);
    // For example, workbook A read well and then B unreadable leaves an empty grid and Failed, not
    // A's rows.
    grid_ = error.isEmpty() ? std::move(g) : sheet::SheetGrid{};
    sheetModel_->setGrid(&grid_);
    if (!error.isEmpty()) {
        ShowMessageForm(error);
        return SheetRead::Failed;
    }
    return SheetRead::Read;
}

void ExcelImportPanel::MostraPlanilhaClick()
{
    loadSheet();
    AbrExe = 1; // also when the dialog was cancelled: "PROCESSA" then uses the grid as it is
    // at the page's right, beside the map
    FloatingPanel::open(MostraPlanilha, {MostraPlanilha->parentWidget()->width(), 0}, StringGrid1);
}

void ExcelImportPanel::FechaClick()
{
    MostraPlanilha->hide();
    Inicio->setFocus();
}

void ExcelImportPanel::CancelaClick()
{
    hide();
    MostraPlanilha->hide();
    Processa->setEnabled(true);
    MostraPlanilhaButton->setEnabled(true);
    if (ctx_.toCode)
        ctx_.toCode(true);
}

ExcelItemImport::Outcome ExcelImportPanel::ProcessaClick()
{
    if (!import_)
        return {};
    // With AbrExe at 0 the workbook is asked for now; at 1 the test stops before loadSheet and no
    // dialog appears. Only Failed ends the run here: NoneChosen goes on with grid_ as it stands.
    if (AbrExe == 0 && loadSheet() == SheetRead::Failed) {
        Inicio->setFocus();
        return {};
    }
    Processa->setEnabled(false);
    // The progress callback writes codes over the button's caption, so the caption is kept for
    // putting back after the run.
    const QString caption = Processa->text();
    import_->progress = [this](const QString& code) {
        Processa->setText(code);
        // The run holds the event loop until it returns, so a queued update would not show in
        // time; repaint draws each code at once.
        Processa->repaint();
    };
    const ExcelItemImport::Outcome out = import_->run(grid_, {Inicio->text(), EmDup->isChecked()});
    Processa->setText(caption);
    Processa->setEnabled(true);
    // A run that did not take place keeps the panel open with the focus on the first row, ready
    // for another try.
    if (out.ran)
        hide();
    else
        Inicio->setFocus();
    return out;
}

bool ExcelImportPanel::eventFilter(QObject* o, QEvent* e)
{
    // Entering the first row shows it in the entry colour.
    if (o == Inicio && e->type() == QEvent::FocusIn)
        Inicio->setStyleSheet(QStringLiteral("background-color: #FFFF8C"));
    else if (o == Inicio && e->type() == QEvent::FocusOut)
        Inicio->setStyleSheet(QString());
    return QFrame::eventFilter(o, e);
}

void openExcelItemImport(QWidget* host, const ItemPanelContext& ctx)
{
    // A panel that itemPanel finds is reused, and open does not reset the first row or the
    // duplicates choice, so both stand as last left. A new panel is owned by the host as its
    // parent.
    ExcelImportPanel* p = itemPanel<ExcelImportPanel>(host);
    if (!p)
        p = new ExcelImportPanel(host);
    p->open(ctx);
}
