#include "tools/company_field.h"

#include "data/db_error.h"
#include "tools/imported_orders.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
class LeaveFilter : public QObject {
public:
    LeaveFilter(CompanyField* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            f_->leave();
        return false;
    }

private:
    CompanyField* f_;
};
}

CompanyField::CompanyField(TDMTab& dm, QWidget* window, QVBoxLayout* into) : QObject(window), dm_(dm)
{
    auto* form = new QFormLayout;
    CodigoFornecedor = FormWidgets::numberEdit(window, "CodigoFornecedor", 6);
    LR = new QLabel(QStringLiteral("Representada não estabelecida"), window);
    LR->setObjectName(QStringLiteral("LR"));
    form->addRow(QStringLiteral("Codigo representada"), CodigoFornecedor);
    form->addRow(QString(), LR);
    into->addLayout(form);
    CodigoFornecedor->installEventFilter(new LeaveFilter(this));
}

bool CompanyField::leave()
{
    const QString t = CodigoFornecedor->text().trimmed();
    if (t.isEmpty())
        return true;
    QString name;
    try {
        name = ImportedOrders::companyName(dm_, t.toInt());
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return false;
    }
    if (name.isEmpty()) {
        CodRep = 0;
        ShowMessageForm(QStringLiteral("Registro Inexiste"));
        CodigoFornecedor->setFocus(Qt::OtherFocusReason);
        return false;
    }
    LR->setText(name);
    CodRep = t.toInt();
    return true;
}

bool CompanyField::set(int code)
{
    CodigoFornecedor->setText(QString::number(code));
    return leave();
}
