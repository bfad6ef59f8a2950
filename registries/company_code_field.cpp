#include "registries/company_code_field.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "ui/registry_fields.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace CompanyCodeField {

void setUp(QLineEdit* field)
{
    field->setAlignment(Qt::AlignCenter);
    field->setMaxLength(6);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), field));
}

bool acceptsKey(int qtKey, const QString& text)
{
    if (qtKey == Qt::Key_Backspace || qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
        return true;
    return text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128;
}

Company find(TDMTab& dm, int code)
{
    SharedQuery& q = dm.Q(QStringLiteral("QRep"));
    q.open(QStringLiteral("select * from REPRES where CODIGO = :Codigo"), {{QStringLiteral(":Codigo"), code}});
    Company c;
    c.found = q.hasRow();
    if (c.found)
        c.nome = q.text(QStringLiteral("NOME"));
    return c;
}

QString choose(WindowRegistry& reg, TDMTab& dm)
{
    const QString lookup = QStringLiteral("TRepForDet023");
    if (!reg.isAvailable(lookup))
        return QStringLiteral("0");
    reg.showModal(lookup);
    try {
        const QVariant v = dm.Q(QStringLiteral("QRep")).value(QStringLiteral("CODIGO"));
        return v.isNull() ? QStringLiteral("0") : QString::number(v.toInt());
    } catch (const DbError&) {
        return QStringLiteral("0");
    }
}

RegistryRow registryRow(QWidget* panel, const QString& fieldName)
{
    RegistryFields::CodeRowParts parts;
    parts.name = "LR";
    parts.redName = true;
    return RegistryFields::codeRow(panel, RegistryFields::digitsEdit(panel, fieldName, 6), parts);
}

PanelRow panelRow(QWidget* panel, const QString& caption, const QString& fieldName, const QString& f2Name)
{
    PanelRow r;
    r.layout = new QHBoxLayout;
    r.layout->addWidget(new QLabel(caption, panel));
    r.field = new QLineEdit(QStringLiteral("0"), panel);
    r.field->setObjectName(fieldName);
    setUp(r.field);
    r.field->setFixedWidth(80);
    r.layout->addWidget(r.field);
    r.f2 = new QPushButton(QStringLiteral("F2"), panel);
    r.f2->setObjectName(f2Name);
    r.f2->setFocusPolicy(Qt::NoFocus);
    r.layout->addWidget(r.f2);
    return r;
}

}
