#include "registries/customers/customer_export_044.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet.h"
#include "platform/sheet/xlsx_writer.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet044::TRepForDet044(QWidget* parent) : StyledWindow(parent), export_(*DMTab)
{
    setObjectName(QStringLiteral("TRepForDet044"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    auto* tela1 = new QWidget(this);
    tela1->setObjectName(QStringLiteral("Tela1"));
    outer->addWidget(tela1);
    auto* lay = new QVBoxLayout(tela1);
    lay->addWidget(new QLabel(QStringLiteral("Exporta clientes para o excel - 044"), tela1));
    Sit = new QComboBox(tela1);
    Sit->setObjectName(QStringLiteral("Sit"));
    Sit->addItems({QStringLiteral("TODOS"), QStringLiteral("ATIVADOS"), QStringLiteral("DESATIVADOS"),
                   QStringLiteral("BLOQUEADOS"), QStringLiteral("EM POTENCIAL")});
    lay->addWidget(Sit);
    auto* regRow = new QHBoxLayout;
    SpeedButton1 = new QPushButton(QStringLiteral("FILTRAR POR REGIÃO"), tela1);
    FReg = new QLabel(QStringLiteral("SEM FILTRO"), tela1);
    SpeedButton7 = new QPushButton(QStringLiteral("Desfazer"), tela1);
    regRow->addWidget(SpeedButton1);
    regRow->addWidget(FReg, 1);
    regRow->addWidget(SpeedButton7);
    lay->addLayout(regRow);
    Executa = new QPushButton(QStringLiteral("Exporta"), tela1);
    lay->addWidget(Executa);
    ActivityIndicator1 = new ProgressStrip(tela1);
    lay->addWidget(ActivityIndicator1);
    lay->addStretch(1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet044::SpeedButton1Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TRepForDet044::SpeedButton7Click);
    connect(Executa, &QPushButton::clicked, this, &TRepForDet044::ExecutaClick);
    StyleFormOnCreate();
    conventions().setEscCloses(Sit);
}

void TRepForDet044::SpeedButton1Click()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet011"));
    SharedQuery& q = DMTab->Q(QStringLiteral("QReg"));
    if (q.hasRow() && !q.value(QStringLiteral("CODIGO")).isNull()) {
        CodRegFil = q.integer(QStringLiteral("CODIGO"));
        FReg->setText(q.text(QStringLiteral("DESCRICAO")));
        return;
    }
    ShowMessageForm(QStringLiteral("REGIÃO NÃO SELECIONADA..."));
    SpeedButton7Click();
}

void TRepForDet044::SpeedButton7Click()
{
    CodRegFil = 0;
    FReg->setText(QStringLiteral("SEM FILTRO"));
}

void TRepForDet044::ExecutaClick()
{
    Executa->setEnabled(false);
    ActivityIndicator1->start();
    bool shown = false;
    try {
        const QList<QStringList> rows =
            export_.rows({Sit->currentIndex(), CodRegFil}, [this](int codigo) {
                Executa->setText(QString::number(codigo));
                ActivityIndicator1->advance();
            });
        sheet::XlsxWriter w;
        CustomerExport::write(w, rows);
        lastFile_ = sheet::showInSpreadsheet(w, QStringLiteral("Clientes"));
        shown = true;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    } catch (const sheet::SheetError& e) {
        lastFile_ = e.path();
        ShowMessageForm(e.message());
    }
    ActivityIndicator1->stop();
    Executa->setEnabled(true);
    Executa->setText(QStringLiteral("Exporta"));
    if (!shown)
        return;
    ShowMessageForm(QStringLiteral("VOU MINIMIZAR PARA VOCÊ TER ACESSO AO EXCEL    PARA RETORNAR CLIQUE NA ÍCONE "
                                   "DO SISTEMA NA BARRA DE TAREFA"));
    // Out of the spreadsheet's way: the main window, and this one with it.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("RepFor001") && top->isVisible())
            top->showMinimized();
    if (isVisible())
        showMinimized();
}
