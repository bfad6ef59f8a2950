/*
 * Builds the finance menu in code and sends each choice on its way. Most buttons open another
 * window by its registered name, so the menu depends on the registry and not on the window
 * classes. The chart of accounts has no window of its own: its button reads the accounts, fills
 * two in-memory datasets, prepares the report from its template and shows the preview over the
 * menu.
 */
#include "finance/payables/finance_menu_135.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "finance/payables/account_chart.h"
#include "finance/payables/payables_templates.h"
#include "platform/report/dataset.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet135::TRepForDet135(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet135"));
    setWindowFlag(Qt::FramelessWindowHint);
    auto* Tela1 = new QWidget(this);
    Tela1->setObjectName(QStringLiteral("Tela1"));
    auto* lay = new QVBoxLayout(Tela1);
    // Takes the pointer by reference, so one call fills the public member, names the widget and
    // adds it to the layout. The order of the calls is therefore the order on the screen.
    auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, Tela1);
        b->setObjectName(QLatin1String(name));
        lay->addWidget(b);
    };
    button(Image1, "Image1", QStringLiteral("X"));
    button(SpeedButton2, "SpeedButton2", QStringLiteral("Lançamentos"));
    lay->addWidget(new QLabel(QStringLiteral("___________________consulta________________"), Tela1));
    button(SpeedButton3, "SpeedButton3", QStringLiteral("Por data  devencimento/lançamento"));
    lay->addWidget(new QLabel(QStringLiteral("_________________relatórios________________"), Tela1));
    button(SpeedButton6, "SpeedButton6", QStringLiteral("Contas a pagar / receber"));
    button(SpeedButton5, "SpeedButton5", QStringLiteral("Plano de conta"));
    button(SpeedButton7, "SpeedButton7", QStringLiteral("Balancete"));
    lay->addStretch();
    connect(Image1, &QPushButton::clicked, this, &QDialog::reject);
    // The string must match the name the window is registered under; the compiler cannot check it.
    connect(SpeedButton2, &QPushButton::clicked, this, [] { windowRegistry().showModeless(QStringLiteral("TRepForDet133")); });
    connect(SpeedButton3, &QPushButton::clicked, this, [] { windowRegistry().showModal(QStringLiteral("TRepForDet134")); });
    connect(SpeedButton6, &QPushButton::clicked, this, [] { windowRegistry().showModal(QStringLiteral("TRepForDet136")); });
    connect(SpeedButton7, &QPushButton::clicked, this, [] { windowRegistry().showModal(QStringLiteral("TRepForDet137")); });
    connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet135::SpeedButton5Click);
    resize(718, 354);
    StyleFormOnCreate({.scaleToScreen = false, .mainPanel = Tela1});
}

// Esc closes the menu from whichever button has the focus.
void TRepForDet135::keyPressEvent(QKeyEvent* event)
{
    // Returns without calling the base class, so the key is not handled a second time after
    // reject.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    StyledWindow::keyPressEvent(event);
}

void TRepForDet135::SpeedButton5Click()
{
    try {
        const QList<AccountChart::Account> accounts = AccountChart(*DMTab).all();
        // addRow below gives its values by position, so they must follow this column order. The
        // datasets are passed to the report by address and have to outlive prepare.
        report::MemoryDataset pla({QStringLiteral("CODRED"), QStringLiteral("CODIGOEXPANDIDO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("TIPO")});
        for (const auto& a : accounts)
            pla.addRow({a.codRed, a.codigoExpandido, a.descricao, a.tipo});
        report::MemoryDataset usu({QStringLiteral("NOME")});
        usu.addRow({payablesAgencyName(*DMTab)});
        // Stands on the single row just added, so that NOME can be read from it.
        usu.setCurrentRow(0);
        report::Report rep = report::Report::fromFile(payablesTemplate(QStringLiteral("chart_of_accounts_135.json")));
        rep.setDataset(QStringLiteral("frxDBDatasetPla"), &pla);
        rep.setDataset(QStringLiteral("frxDBDatasetUsu"), &usu);
        report::showPreview(rep.prepare(), this);
    } catch (const DbError& e) {
        // Database failures show the text that logged() returns; other exceptions, such as one
        // raised while the template is loaded, fall to the handler below and show what().
        ShowMessageForm(e.logged());
    } catch (const std::exception& e) {
        ShowMessageForm(QString::fromUtf8(e.what()));
    }
}
