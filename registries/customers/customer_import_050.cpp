#include "registries/customers/customer_import_050.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "registries/customers/customer_lists_store.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/form_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TRepForDet050::TRepForDet050(QWidget* parent) : StyledWindow(parent), import_(*DMTab)
{
    setObjectName(QStringLiteral("TRepForDet050"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    auto* title = FormWidgets::windowTitle(this, QStringLiteral("Importação de cliente usando o excel - 050"));
    outer->addWidget(title);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    mapModel_ = new ColumnMapModel(import_.map(), QStringLiteral("Campos do cliente"), QStringLiteral("Coluna no excel"),
                                   this);
    const ImportMapSide map = ImportMapSide::add(this, left, mapModel_, 240);
    DBGrid1 = map.map;
    Inicio = map.first;
    Inicio->setAlignment(Qt::AlignCenter);
    connect(Inicio, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            Inicio->setText(t.toUpper());
    });
    Ver = new QCheckBox(QStringLiteral("Verificar a existência do cliente somente pelo cnpj"), this);
    Ver->setChecked(true);
    left->addWidget(Ver);
    auto* buttons = new QHBoxLayout;
    SpeedButton2 = new QPushButton(QStringLiteral("MOSTRA PLANILHA"), this);
    SpeedButtonCancela = new QPushButton(QStringLiteral("PROCESSA"), this);
    SpeedButtonCancela->setToolTip(QStringLiteral("Retorna ao itens"));
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButtonCancela);
    left->addLayout(buttons);
    ActivityIndicator1 = new ProgressStrip(this);
    left->addWidget(ActivityIndicator1);
    body->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral(
        "A IMPORTAÇÃO SERÁ REGIDA NAS SEGUINTES REGRAS:\n\n1 - SERÃO IMPORTADOS SOMENTE OS CNPJS/CPF QUE NÃO EXISTE \n"
        "     NO CADASTRO\n\n2 - SERÃO IMPORTADOS SOMENTE OS  QUE ESTÃO COM CNPJ/CPF \n     VÁLIDOS \n\n"
        "3 - SE NÃO COLOCAR NADA NO ENDEREÇO DE ENTREGA OU DE   \n     COBRANÇA, ESTES  ASSUMIRÃO OS DADOS  ENDEREÇO.\n \n"
        "4- SE O CNPJ FOR ZERADO O SISTEMA VAI CONSISTIR PELO NOME,\n"
        "    CASO O USUÁRIO DESEJA QUE O SISTEMA FAÇA A VERIFICAÇÃO  \n"
        "    SOMENTE PELO CNPJ DEIXE CLICADO A OPÇÃO ABAIXO"));
    right->addWidget(Memo1, 1);
    MostraPlanilha = new SheetPanel(this);
    StringGrid1 = MostraPlanilha->StringGrid1;
    Fecha = MostraPlanilha->Fecha;
    right->addWidget(MostraPlanilha, 2);
    body->addLayout(right, 2);
    outer->addLayout(body, 1);

    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet050::SpeedButton2Click);
    connect(Fecha, &QPushButton::clicked, this, &TRepForDet050::FechaClick);
    connect(SpeedButtonCancela, &QPushButton::clicked, this, &TRepForDet050::SpeedButtonCancelaClick);
    connect(mapModel_, &ColumnMapModel::failed, this, [](const QString& m) { ShowMessageForm(m); });
    import_.notice = [](const QString& m) { ShowMessageForm(m); };
    chooseFile = workbookChooser(this, QStringLiteral("Planilhas (*.xls *.xlsx);;*.xls;;*.xlsx"));
    resize(1000, 640);
    StyleFormOnCreate();
    map.wireKeys(conventions(), StringGrid1);
}

TRepForDet050::~TRepForDet050() = default;

void TRepForDet050::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    try {
        import_.EnsureImportMap();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    mapModel_->refresh();
}

bool TRepForDet050::OpenWorkbook(const QString& path)
{
    return MostraPlanilha->open(path, this);
}

void TRepForDet050::SpeedButton2Click()
{
    MostraPlanilha->openChosen(chooseFile, this);
    AbrExe = 1;
    MostraPlanilha->show();
}

void TRepForDet050::FechaClick()
{
    MostraPlanilha->hide();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet050::SpeedButtonCancelaClick()
{
    bool ok = false;
    Inicio->text().trimmed().toInt(&ok);
    if (ok && AbrExe == 0)
        MostraPlanilha->openChosen(chooseFile, this);
    SpeedButtonCancela->setEnabled(false);
    ActivityIndicator1->start();
    import_.byDocumentOnly = Ver->isChecked();
    const auto res = import_.Process(Inicio->text(), MostraPlanilha->grid(),
                                     [this](int, const QStringList& values) {
                                         SpeedButtonCancela->setText(values.value(3));
                                         ActivityIndicator1->advance();
                                     });
    ActivityIndicator1->stop();
    SpeedButtonCancela->setText(QStringLiteral("PROCESSA"));
    SpeedButtonCancela->setEnabled(true);
    mapModel_->refresh();
    ShowMessageForm(res.message);
    if (res.outcome == CustomerImport::Outcome::FirstRowNotANumber
        || res.outcome == CustomerImport::Outcome::NothingToRead)
        Inicio->setFocus(Qt::OtherFocusReason);
}

void TRepForDet050::closeEvent(QCloseEvent* event)
{
    bestEffort("the active customers reopened on closing (the next window opens them again)", [&] {
        CustomerLists::OpenActiveCustomers(*DMTab);
    });
    StyledWindow::closeEvent(event);
}
