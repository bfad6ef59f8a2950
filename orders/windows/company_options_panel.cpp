/*
 * Shows a company's report layout, three calculation switches and the folder for PDF copies, and
 * passes changes on. The owner fills it with showLayout, showOptions and readFolder, which set the
 * controls without reporting a change by the user. A box the user ticks is stored at once in the
 * company's options and announced by optionsStored; a picked layout is only announced, and the
 * folder is written only when storeFolder is called.
 */
#include "orders/windows/company_options_panel.h"

#include "data/db_error.h"
#include "orders/calc/order_calculator.h"
#include "orders/service/document_layout_names.h"
#include "orders/service/order_pdf_copy.h"
#include "orders/windows/choose_folder_path.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

CompanyOptionsPanel::CompanyOptionsPanel(const SalesDocumentKind& kind, TDMTab& dm, QWidget* parent)
    : QFrame(parent), kind_(kind), dm_(dm)
{
    setObjectName(QStringLiteral("Pajuste"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* al = new QVBoxLayout(this);
    al->addWidget(new QLabel(QStringLiteral("A J U S T E S"), this));
    TipRel = new QComboBox(this);
    TipRel->setObjectName(QStringLiteral("TipRel"));
    TipRel->addItems(documentLayoutNames(kind_));
    al->addWidget(new QLabel(QStringLiteral("Tipo de relatório"), this));
    al->addWidget(TipRel);
    buildBoxes(al);
    buildFolderRow(al);
    SpeedButton19 = FormWidgets::button(this, "SpeedButton19", QStringLiteral("Sair"));
    al->addWidget(SpeedButton19);
    adjustSize();
    hide();
    connect(SpeedButton19, &QPushButton::clicked, this, &CompanyOptionsPanel::closeRequested);
    // Connected after the names were added, because the first item added to an empty combo box
    // becomes current and would otherwise be announced as a pick. An index of -1 means no
    // selection and is not passed on.
    connect(TipRel, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            emit layoutPicked(i);
    });
    connect(SpeedButton91, &QToolButton::clicked, this, &CompanyOptionsPanel::chooseFolder);
    // Has to come after buildBoxes, which creates the boxes it connects.
    wireBoxes();
}

void CompanyOptionsPanel::buildBoxes(QVBoxLayout* panel)
{
    IncItens = new QCheckBox(QStringLiteral("não incida sobre os itens (des.mult/tot)"), this);
    SI = new QCheckBox(QStringLiteral("sem ipi"), this);
    SB = new QCheckBox(QStringLiteral("sem sub.tributária"), this);
    IncItens->setObjectName(QStringLiteral("IncItens"));
    SI->setObjectName(QStringLiteral("SI"));
    SB->setObjectName(QStringLiteral("SB"));
    for (QCheckBox* c : {IncItens, SI, SB})
        panel->addWidget(c);
}

void CompanyOptionsPanel::buildFolderRow(QVBoxLayout* panel)
{
    auto* dirBox = new QHBoxLayout;
    dirBox->addWidget(new QLabel(QStringLiteral("Pasta para a cópia dos pedidos em  PDF"), this));
    DirEmail = new QLineEdit(this);
    DirEmail->setObjectName(QStringLiteral("DirEmail"));
    dirBox->addWidget(DirEmail);
    SpeedButton91 = new QToolButton(this);
    SpeedButton91->setObjectName(QStringLiteral("SpeedButton91"));
    SpeedButton91->setText(QStringLiteral("F2"));
    dirBox->addWidget(SpeedButton91);
    panel->addLayout(dirBox);
}

void CompanyOptionsPanel::wireBoxes()
{
    // each box writes its switch into the company's option string
    const auto optionBox = [this](QCheckBox* box, void (CompanyOptions::*set)(bool)) {
        // toggled also fires when code changes the box, hence the filling_ test. The company is
        // asked for at each toggle, so the panel follows a change of company; with no callback set
        // or company 0 nothing is stored.
        connect(box, &QCheckBox::toggled, this, [this, set](bool on) {
            const int company = company_ ? company_() : 0;
            if (filling_ || company == 0)
                return;
            try {
                // The callback changes one switch of the options that update hands it, so the
                // other boxes are not written from what the panel shows.
                emit optionsStored(CompanyOptions::update(dm_, company, [&](CompanyOptions& o) { (o.*set)(on); }));
            } catch (const DbError& e) {
                ShowMessageForm(e.logged());
            }
        });
    };
    optionBox(IncItens, &CompanyOptions::setDescontoSobreTotal);
    optionBox(SI, &CompanyOptions::setSemIpi);
    optionBox(SB, &CompanyOptions::setSemSubTributaria);
    for (QCheckBox* b : {IncItens, SI, SB})
        connect(b, &QCheckBox::clicked, this, [this] {
            if (!filling_)
                emit switchClicked();
        });
}

void CompanyOptionsPanel::open(const QPoint& at) { FloatingPanel::open(this, at); }

void CompanyOptionsPanel::showLayout(int layout)
{
    // Blocked so that showing a layout does not come back as layoutPicked. The index is held
    // within the list: with three names, 7 selects the last one (2) and -1 the first (0).
    const QSignalBlocker quiet(TipRel);
    TipRel->setCurrentIndex(qBound(0, layout, TipRel->count() - 1));
    TipRel->setFocus();
}

void CompanyOptionsPanel::showOptions(const CompanyOptions& options)
{
    // setChecked emits toggled for a box that changes; without the flag, showing one company's
    // options would write them back to the database.
    filling_ = true;
    IncItens->setChecked(options.descontoSobreTotal());
    SI->setChecked(options.semIpi());
    SB->setChecked(options.semSubTributaria());
    filling_ = false;
}

// Read from the boxes as they stand, not from the stored options, so a tick counts even when no
// company is set.
OrderCalcSwitches CompanyOptionsPanel::switches() const
{
    OrderCalcSwitches boxes;
    boxes.noIpi = SI->isChecked();
    boxes.noSt = SB->isChecked();
    boxes.finalOnTotal = IncItens->isChecked();
    return boxes;
}

void CompanyOptionsPanel::readFolder()
{
    const QString folder = CopyFolderSetting::read(kind_);
    // An empty setting is shown only if its file exists, meaning the folder was stored as empty.
    // With no file the text already in the field stays.
    if (!folder.isEmpty() || QFile::exists(CopyFolderSetting::filePath(kind_)))
        DirEmail->setText(folder);
}

bool CompanyOptionsPanel::storeFolder() { return CopyFolderSetting::write(DirEmail->text(), kind_); }

void CompanyOptionsPanel::chooseFolder()
{
    DirEmail->setText(ChooseFolderPath(window(), QStringLiteral("Selecione a pasta que deseja salvar a copia.")));
}
