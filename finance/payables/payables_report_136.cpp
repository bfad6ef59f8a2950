/*
 * Builds the window that filters entries by supplier and by chart account, on top of the filters
 * inherited from EntryListWindow, and prints the matching rows. The account is picked in a
 * floating panel over the shared QPlaConFin query of DMTab: opening the panel loads the query for
 * the selected type, and taking a row reads the account back from that same query. Both choices
 * end up as integer codes that Executa2Click copies into the filter before it loads, lays out and
 * previews the rows.
 */
#include "finance/payables/payables_report_136.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "finance/payables/account_chart.h"
#include "finance/payables/payables_store.h"
#include "finance/payables/payables_templates.h"
#include "platform/report/report_preview.h"
#include "ui/floating_panel.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"
#include "ui/period_fields.h"
#include "ui/query_grid.h"
#include "ui/radio_group.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The static is built on the first call and lives until the program ends, so the reference stays
// valid for whoever keeps it.
const LookupFilterKind& payablesSupplier()
{
    static const LookupFilterKind kind{QStringLiteral("payablesSupplier"), QStringLiteral("TRepForDet139"), QStringLiteral("QForCPR"),
                                       QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QString(), QString()};
    return kind;
}
}

TRepForDet136::TRepForDet136(QWidget* parent)
    : EntryListWindow(QStringLiteral("TRepForDet136"), QStringLiteral("Contas a pagar/receber - 136"), parent)
{
    FRepCR = addFilterRow(QStringLiteral("FILTRAR POR FORNECEDOR CTAS PAGAR/RECEB."), SpeedButton2, SpeedButton3,
                          QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton3"));
    // The supplier choice reaches Executa2Click through CodRepCRFil, whose address is handed over
    // here.
    filters_.add({payablesSupplier(), &CodRepCRFil, FRepCR, Period->start()}, SpeedButton2, SpeedButton3, this);
    FPla = addFilterRow(QStringLiteral("FILTRAR PELO PLANO DE CONTAS"), SpeedButton13, SpeedButton14, QStringLiteral("SpeedButton13"),
                        QStringLiteral("SpeedButton14"));
    connect(SpeedButton13, &QPushButton::clicked, this, &TRepForDet136::OpenChartPanel);
    // Code and label are reset together: the report filters by CodPlaFil, while the user sees only
    // FPla. Zero stands for no account filter.
    connect(SpeedButton14, &QPushButton::clicked, this, [this] {
        CodPlaFil = 0;
        FPla->setText(QString::fromLatin1(LookupFilter::kNoFilter));
    });
    Executa2 = new QPushButton(QStringLiteral("IMPRIMIR RELATÓRIO"), Tela1);
    Executa2->setObjectName(QStringLiteral("Executa2"));
    column_->addWidget(Executa2);
    column_->addStretch();
    connect(Executa2, &QPushButton::clicked, this, &TRepForDet136::Executa2Click);

    TelaCon = new QWidget(Tela1);
    TelaCon->setObjectName(QStringLiteral("TelaCon"));
    TelaCon->setAutoFillBackground(true);
    auto* lay = new QVBoxLayout(TelaCon);
    lay->addWidget(new QLabel(QStringLiteral("Plano de contas financeiro"), TelaCon));
    DBGrid2 = QueryGrid::rows(TelaCon, QStringLiteral("DBGrid2"));
    SharedQuery& chart = DMTab->Q(QStringLiteral("QPlaConFin"));
    chartModel_ = new SharedQueryModel(chart, {{QStringLiteral("CODRED"), QStringLiteral("CODRED"), 70},
                                               {QStringLiteral("CODIGOEXPANDIDO"), QStringLiteral("CODIGOEXPANDIDO"), 150},
                                               {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 200}},
                                       this);
    DBGrid2->setModel(chartModel_);
    QueryGrid::follow(DBGrid2, chart);
    lay->addWidget(DBGrid2, 1);
    auto* buttons = new QHBoxLayout;
    SpeedButton9 = new QPushButton(QStringLiteral("Seleciona"), TelaCon);
    SpeedButton12 = new QPushButton(QStringLiteral("Retorna"), TelaCon);
    buttons->addWidget(SpeedButton9);
    buttons->addWidget(SpeedButton12);
    lay->addLayout(buttons);
    TelaCon->resize(480, 380);
    TelaCon->hide();
    connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet136::TakeChartAccount);
    connect(DBGrid2, &QTableView::doubleClicked, this, &TRepForDet136::TakeChartAccount);
    connect(SpeedButton12, &QPushButton::clicked, this, [this] {
        TelaCon->hide();
        Period->start()->setFocus(Qt::OtherFocusReason);
    });
    resize(760, 560);
    StyleFormOnCreate({.mainPanel = Tela1});
    conventions().setEscCloses(Period->start());
    conventions().setEscTarget(Period->end(), Period->start());
}

void TRepForDet136::OpenChartPanel()
{
    try {
        // Index 0 opens type 1 and index 1 opens type 2; a negative index is raised to 0, so it
        // also opens type 1.
        PayablesStore::OpenChartOfType(*DMTab, qMax(0, TipLanConVcto->itemIndex()) + 1);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    // The query has just been reopened, so the model is refreshed before the grid is placed on the
    // query's row.
    chartModel_->refresh();
    QueryGrid::standOnQueryRow(DBGrid2, chartModel_);
    FloatingPanel::open(TelaCon, {0, 0}, DBGrid2);
}

void TRepForDet136::TakeChartAccount()
{
    SharedQuery& q = DMTab->Q(QStringLiteral("QPlaConFin"));
    // Everything below reads from the shared query, not from the grid, so the query must first be
    // moved to the selected row.
    QueryGrid::seekCurrentRow(DBGrid2, q);
    if (!q.hasRow()) {
        ShowMessageForm(QStringLiteral("NÃO SE DEVE LANÇAR NESTE NÍVEL DE CONTA"));
        Period->start()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString code = q.text(QStringLiteral("CODIGOEXPANDIDO")).trimmed();
    // A code without a dot, such as "1", skips lastGroup and gets the not-found message; a last
    // group of 0 is refused as a level without postings.
    const std::optional<int> last = code.contains(u'.') ? AccountChart::lastGroup(code) : std::nullopt;
    // Cleared before the checks, so a refused row also drops an account chosen earlier. The panel
    // is hidden only when a row is accepted.
    CodPlaFil = 0;
    if (!last) {
        ShowMessageForm(QStringLiteral("CÓDIGO NÃO ENCONTRADO"));
    } else if (*last == 0) {
        ShowMessageForm(QStringLiteral("NÃO HÁ LANÇAMENTO(S) NESTE NÍVEL DE CONTA"));
    } else {
        FPla->setText(q.text(QStringLiteral("DESCRICAO")));
        CodPlaFil = q.integer(QStringLiteral("CODRED"));
        TelaCon->hide();
    }
    // Covers the refusals above and also an accepted row whose CODRED is 0: its description is
    // replaced by the no-filter text.
    if (CodPlaFil == 0)
        FPla->setText(QString::fromLatin1(LookupFilter::kNoFilter));
    Period->start()->setFocus(Qt::OtherFocusReason);
}

void TRepForDet136::Executa2Click()
{
    EntryRows::Filter f;
    // Called before the two codes are set, so nothing it writes to the filter can replace them. On
    // false nothing is loaded and the button stays enabled.
    if (!currentFilter(f))
        return;
    f.supplier = CodRepCRFil;
    f.codRed = CodPlaFil;
    // Stays disabled while rows are loaded and laid out; the success path and both handlers enable
    // it again.
    Executa2->setEnabled(false);
    try {
        EntryRows rows(*DMTab);
        const auto lines = rows.LoadReportRows(f);
        const auto texts = EntryRows::reportTexts(f, payablesAgencyName(*DMTab), Period->start()->text(), Period->end()->text(),
                                                  FRep->text(), FCli->text(), FVen->text());
        const report::PreparedReport pages = rows.prepareReport(lines, texts);
        Executa2->setText(QStringLiteral("IMPRIMIR RELATÓRIO"));
        // Enabled before the preview opens, so the button does not depend on the preview
        // returning.
        Executa2->setEnabled(true);
        report::showPreview(pages, this);
    } catch (const DbError& e) {
        Executa2->setEnabled(true);
        ShowMessageForm(e.logged());
    } catch (const std::exception& e) {
        Executa2->setEnabled(true);
        ShowMessageForm(QString::fromUtf8(e.what()));
    }
}
