#include "registries/products/price_list_170.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet.h"
#include "platform/sheet/xlsx_writer.h"
#include "registries/products/price_list.h"
#include "registries/products/product_lookups.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kNoFilter170 = QStringLiteral("SEM FILTRO");
}

TRepForDet170::TRepForDet170(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet170"));
    setWindowTitle(QStringLiteral("Exportação produtos para o excel  - 170"));
    auto* l = new QVBoxLayout(this);
    SpeedButton22 = new QPushButton(QStringLiteral("FILTRAR POR REPRESENTADA"), this);
    FRep = new QLabel(kNoFilter170, this);
    FRep->setStyleSheet(QStringLiteral("color: red"));
    SpeedButton1 = new QPushButton(QStringLiteral("Desfazer"), this);
    ParaExcel = new QPushButton(QStringLiteral("PARA O EXCEL"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton22, FRep, SpeedButton1, ParaExcel})
        l->addWidget(w);
    connect(SpeedButton22, &QPushButton::clicked, this, &TRepForDet170::SpeedButton22Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet170::SpeedButton1Click);
    connect(ParaExcel, &QPushButton::clicked, this, [this] { ParaExcelClick(); });
    StyleFormOnCreate();
}

void TRepForDet170::SpeedButton22Click()
{
    CodRepFil = 0;
    FRep->setText(kNoFilter170);
    const ProductLookups::CompanyFilterChoice c = ProductLookups::chooseCompanyFilter();
    if (c.code != 0) {
        CodRepFil = c.code;
        FRep->setText(c.name);
    }
}

void TRepForDet170::SpeedButton1Click()
{
    CodRepFil = 0;
    FRep->setText(kNoFilter170);
}

QString TRepForDet170::ParaExcelClick()
{
    ParaExcel->setEnabled(false);
    ParaExcel->setText(QStringLiteral("AGUARDE"));
    QString file;
    try {
        sheet::XlsxWriter w;
        PriceList::fill(DMTab->db(DbId::Trans), CodRepFil, FRep->text(), w);
        w.autoFitColumns();
        file = sheet::showInSpreadsheet(w, QStringLiteral("LISTA DE PRECO"));
        ShowMessageForm(QStringLiteral("PROCESSO EFETIVADO..SE NÃO ESTIVER VISUALIZANDO A PLANILHA CLIQUE NO LOGO DO WINDOWS A ESQUERDA ABAIXO"));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    } catch (const sheet::SheetError& e) {
        ShowMessageForm(e.message());
    }
    ParaExcel->setText(QStringLiteral("PARA O EXCEL"));
    ParaExcel->setEnabled(true);
    return file;
}

void TRepForDet170::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    StyledWindow::keyPressEvent(e);
}
