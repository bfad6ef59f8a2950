/*
 * Builds the Excel panel and keeps the state of a sheet run, while the window owns the loop over
 * the rows. A run goes from firstRowGiven() and sheetForRun() to runStarted(), then rowDone()
 * after each row, then runEnded(). The loop blocks the interface thread, so a press of "CANCELA"
 * reaches cancel_ only while rowDone() lets events through, and the loop must then ask
 * cancelRequested().
 */
#include "finance/sheet_run_panel.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/sheet_run.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// DMTab is dereferenced here, so the data module must exist before a panel is built. The map is
// created ahead of the body because the grid's model works on it.
SheetRunPanel::SheetRunPanel(QWidget* parent, ExcelColumnMap::Definition map, const Names& names)
    : QFrame(parent), map_(std::make_unique<ExcelColumnMap>(*DMTab, std::move(map)))
{
    setObjectName(QStringLiteral("TelaExcel"));
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    mapModel_ = new ColumnMapModel(*map_, QStringLiteral("Campos do pedido"), QStringLiteral("Coluna no excel"), this);
    const ImportMapSide side = ImportMapSide::add(this, left, mapModel_, 240, {.name = names.grid});
    QFont tf = side.title->font();
    tf.setBold(true);
    side.title->setFont(tf);
    mapGrid = side.map;
    Inicio = side.first;
    Inicio->setAlignment(Qt::AlignCenter);
    connect(Inicio, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText() does not emit textEdited, so the correction does not call this handler again;
        // the test avoids resetting the text, and with it the cursor, when nothing changes.
        if (t != t.toUpper())
            Inicio->setText(t.toUpper());
    });
    // Without a name neither the box nor the extra button is made and their pointers stay null, so
    // users of check and extra must test them.
    if (names.extraCheck) {
        check = new QCheckBox(names.extraCheckText, this);
        check->setObjectName(QString::fromLatin1(names.extraCheck));
        left->addWidget(check);
    }
    auto* buttons = new QGridLayout;
    Processa = FormWidgets::button(this, names.process, QStringLiteral("PROCESSA"));
    MostraPlanilhaButton = FormWidgets::button(this, "SpeedButton39", QStringLiteral("MOSTRA PLANILHA"));
    Cancela = FormWidgets::button(this, "SpeedButton44", QStringLiteral("CANCELA"));
    LimpaDados = FormWidgets::button(this, "LimpaDados", QStringLiteral("Limpa dados"));
    buttons->addWidget(Processa, 0, 0);
    buttons->addWidget(MostraPlanilhaButton, 0, 1);
    buttons->addWidget(Cancela, 1, 0);
    buttons->addWidget(LimpaDados, 1, 1);
    if (names.extraButton) {
        extra = FormWidgets::button(this, names.extraButton, names.extraButtonText);
        buttons->addWidget(extra, 2, 0, 1, 2);
    }
    left->addLayout(buttons);
    ActivityIndicator1 = new ProgressStrip(this);
    ActivityIndicator1->setObjectName(QStringLiteral("ActivityIndicator1"));
    ActivityIndicator1->setFixedHeight(12);
    left->addWidget(ActivityIndicator1);
    outer->addLayout(left, 1);
    MostraPlanilha = new SheetPanel(this);
    MostraPlanilha->Fecha->setObjectName(QStringLiteral("SpeedButton40"));
    outer->addWidget(MostraPlanilha, 2);

    connect(mapModel_, &ColumnMapModel::failed, this, [](const QString& m) { ShowMessageForm(m); });
    connect(MostraPlanilhaButton, &QPushButton::clicked, this, &SheetRunPanel::showSheet);
    connect(MostraPlanilha->Fecha, &QPushButton::clicked, this, [this] {
        MostraPlanilha->hide();
        Inicio->setFocus();
    });
    connect(LimpaDados, &QPushButton::clicked, this, &SheetRunPanel::clearMap);
    connect(Cancela, &QPushButton::clicked, this, [this] {
        // One button with two meanings: during a run it only leaves a request for the loop,
        // otherwise the window is told through the signal.
        if (running_)
            cancel_ = true;
        else
            emit cancelPressed();
    });
    chooseFile = workbookChooser(this, QStringLiteral("*.xls *.xlsx;;*.xls;;*.xlsx"));
    // The panel starts hidden and appears through open(), once the map is ready.
    hide();
}

SheetRunPanel::~SheetRunPanel() = default;

bool SheetRunPanel::open()
{
    try {
        // Must succeed before the model is refreshed, as the grid shows the rows made here. On
        // failure the panel's visibility is left as it was.
        SheetRun::ensureMap(*map_);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
    mapModel_->refresh();
    show();
    mapGrid->setFocus();
    return true;
}

void SheetRunPanel::showSheet()
{
    MostraPlanilha->openChosen(chooseFile, this);
    // From here on runs reuse the sheet held by the view and do not ask for a file again.
    AbrExe = 1;
    MostraPlanilha->show();
    mapGrid->setFocus();
}

void SheetRunPanel::clearMap()
{
    try {
        map_->deleteAll();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // open() makes the deleted rows again and refreshes the grid. It runs after a failed delete as
    // well, so the grid shows what the table then holds.
    open();
}

bool SheetRunPanel::firstRowGiven()
{
    // Uses the same parser as SheetRun::start(), so both accept the same texts; here the user is
    // also put back in the field.
    if (SheetRun::firstSheetRow(Inicio->text()))
        return true;
    ShowMessageForm(SheetRun::firstRowMessage());
    Inicio->setFocus();
    return false;
}

const sheet::SheetGrid& SheetRunPanel::sheetForRun()
{
    // While "MOSTRA PLANILHA" has not been used, every run asks for its file anew, because this
    // path leaves AbrExe at 0.
    if (AbrExe == 0)
        MostraPlanilha->openChosen(chooseFile, this);
    return MostraPlanilha->gridOrEmpty();
}

void SheetRunPanel::runStarted()
{
    running_ = true;
    // Cleared at the start so that a cancel left from an earlier run cannot end this one after its
    // first row.
    cancel_ = false;
    // Events are handled during the run, so a second click here could start a run inside the
    // first. "CANCELA" stays enabled on purpose.
    Processa->setEnabled(false);
    if (extra)
        extra->setEnabled(false);
    ActivityIndicator1->start();
}

void SheetRunPanel::runEnded()
{
    // cancel_ is not touched, so cancelRequested() still tells after the run whether it was cut
    // short.
    running_ = false;
    ActivityIndicator1->stop();
    // rowDone() has been overwriting the caption with its progress text, so it is put back.
    Processa->setText(QStringLiteral("PROCESSA"));
    Processa->setEnabled(true);
    if (extra)
        extra->setEnabled(true);
}

void SheetRunPanel::rowDone(const QString& caption)
{
    Processa->setText(caption);
    ActivityIndicator1->advance();
    // Repaints the caption and strip and delivers a waiting click on "CANCELA"; without it the
    // window would stand frozen and the request would arrive only after the last row.
    QApplication::processEvents();
}
