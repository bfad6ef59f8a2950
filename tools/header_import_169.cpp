/*
 * Takes the company, the first row and the sheet from the user, hands them to HeaderImport and
 * shows what comes back. The constructor adds its fields before it calls finish(), which creates
 * the map model, Inicio and Processa that the other methods use. The base class calls ensureMap()
 * when the window is shown and process() when the run button is pressed. One HeaderImport object
 * serves the map, the run, its log and the deletion by period.
 */
#include "tools/header_import_169.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "tools/company_field.h"
#include "ui/messages.h"
#include "ui/period_fields.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet169::TRepForDet169(QWidget* parent)
    : ToolsImportWindow("TRepForDet169", QStringLiteral("Importa capa dos pedidos  usando o excel - 169"), parent),
      import_(*DMTab)
{
    company = new CompanyField(*DMTab, this, fieldsArea());
    PeriodFields::Options o;
    o.startName = QStringLiteral("DatIni");
    o.endName = QStringLiteral("DatFin");
    o.startCaption = QStringLiteral("Data inicial ");
    o.endCaption = QStringLiteral("Data final");
    o.calendar = false;
    o.check = PeriodFields::Check::Blank;
    o.shape = PeriodFields::Shape::Line;
    o.selectOnEntry = true;
    period = new PeriodFields(this, o);
    fieldsArea()->addWidget(period);
    LimpaDados = new QPushButton(QStringLiteral("Limpa dados"), this);
    LimpaDados->setObjectName(QStringLiteral("LimpaDados"));
    SpeedButton3 = new QPushButton(QStringLiteral("Elimina no período"), this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    connect(LimpaDados, &QPushButton::clicked, this, &TRepForDet169::LimpaDadosClick);
    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet169::SpeedButton3Click);
    finish(import_.map(), {LimpaDados, SpeedButton3});
    // finish() creates Processa, so its caption can be set only after that call.
    Processa->setText(QStringLiteral("P R O C E S S A"));
}

void TRepForDet169::ensureMap()
{
    import_.EnsureImportMap();
    // the customer firm's own installation works for its company
    if (import_.isFirmInstallation(session().CodUS))
        company->set(HeaderImport::kFirmCompany);
}

void TRepForDet169::LimpaDadosClick()
{
    try {
        import_.ClearMap();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    mapModel()->refresh();
}

void TRepForDet169::SpeedButton3Click()
{
    // Text in the company field with CodRep still 0 means that the code has not been taken over,
    // so leave() runs before DeletePeriod() reads CodRep.
    if (!company->CodigoFornecedor->text().trimmed().isEmpty() && company->CodRep == 0)
        company->leave();
    try {
        // The test is on the optional and not on its number, so a count of 0 would also end with
        // the closing message.
        if (import_.DeletePeriod(company->CodRep, period->from(), period->to()))
            ShowMessageForm(HeaderImport::doneDeletingMessage());
    } catch (const DbError& e) {
        ShowMessageForm(QStringLiteral("NADA FOI ELIMINADO\n") + e.logged());
    }
}

void TRepForDet169::process()
{
    if (company->CodRep == 0) {
        ShowMessageForm(QStringLiteral("Registro Inexiste"));
        company->CodigoFornecedor->setFocus(Qt::OtherFocusReason);
        return;
    }
    HeaderImport::Request r;
    r.company = company->CodRep;
    r.inicio = Inicio->text();
    // Asked for after the company check, because sheetForRun() may open the file dialog.
    r.grid = sheetForRun();
    const auto res = import_.Process(r, [this](int, const QString& cnpj) { showProgress(cnpj); });
    for (const QString& s : res.said)
        Messages::plain(s);
    ShowMessageForm(res.message);
    if (res.outcome != HeaderImport::Outcome::Imported)
        Inicio->setFocus(Qt::OtherFocusReason);
    else if (!import_.log().isEmpty())
        import_.log().showAfterRun();
}
