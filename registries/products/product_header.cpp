/*
 * Builds the company, class and collection rows and resolves the codes typed in them. A look-up
 * only puts a code into its field; the name label is filled by the matching Validate method, which
 * the window has to call afterwards. build() must run first, since the other methods use the field
 * pointers unchecked. ChooseClass() depends on the company field, so the company comes before the
 * class.
 */
#include "registries/products/product_header.h"

#include "registries/products/class_lookup_025.h"
#include "registries/products/product_lookups.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kUnknownProductHeader = QStringLiteral("Registro Inexiste!");

// The field takes half of what the name leaves.
RegistryFields::CodeRow headerRow(QWidget* parent, QLineEdit* field, const char* name, bool redName)
{
    RegistryFields::CodeRowParts parts;
    parts.fieldInRow = true;
    parts.name = name;
    parts.redName = redName;
    const RegistryFields::CodeRow r = RegistryFields::codeRow(parent, field, parts);
    // The cast is unchecked: it holds only while codeRow() lays its row out in a QHBoxLayout.
    auto* lay = static_cast<QHBoxLayout*>(r.row->layout());
    lay->setStretchFactor(field, 1);
    if (r.name)
        lay->setStretchFactor(r.name, 2);
    return r;
}
}

void ProductHeader::build(QWidget* parent, const Limits& limits)
{
    // Writes the made widgets straight into the members passed by reference, so the company and
    // class rows cannot drift apart in how they are built.
    auto codeLine = [&](const QString& fieldName, const char* nameLabel, const QString& hint, QLineEdit*& field,
                        QPushButton*& f2, QLabel*& name, QWidget*& row) {
        const RegistryFields::CodeRow r = headerRow(
            parent, RegistryFields::digitsEdit(parent, fieldName, limits.codeDigits), nameLabel, limits.redNames);
        r.field->setToolTip(hint);
        field = r.field;
        f2 = r.f2;
        name = r.name;
        row = r.row;
    };
    codeLine(QStringLiteral("CodigoRep"), "LR", QStringLiteral("Digite a representada para a qual vc quer cdastrar os produtos"),
             CodigoRep, companyF2, LR, companyRow);
    codeLine(QStringLiteral("CodCla"), "LC", QStringLiteral("Digite o código da classe"), CodCla, classF2, LC, classRow);

    auto* colecao = new QLineEdit(parent);
    colecao->setObjectName(QStringLiteral("Colecao"));
    // A limit of 0 must not reach setMaxLength(): it would let no character in.
    if (limits.collectionLength > 0)
        colecao->setMaxLength(limits.collectionLength);
    const RegistryFields::CodeRow collection = headerRow(parent, colecao, nullptr, false);
    Colecao = colecao;
    collectionF2 = collection.f2;
    collectionRow = collection.row;
}

void ProductHeader::ChooseCompany()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet023"));
    // Read after the modal window has closed. The "0" written for no choice is what
    // ValidateCompanyCode() treats as no company.
    const std::optional<int> code = ProductLookups::chosenCode(QStringLiteral("QRep"));
    CodigoRep->setText(QString::number(code.value_or(0)));
}

bool ProductHeader::ValidateCompanyCode(QWidget* next)
{
    const QString t = CodigoRep->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) {
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (const std::optional<QString> name = ProductLookups::companyName(t.toInt())) {
        LR->setText(*name);
        next->setFocus(Qt::OtherFocusReason);
        return true;
    }
    ShowMessageForm(kUnknownProductHeader);
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return false;
}

void ProductHeader::ChooseClass(const QString& collection)
{
    const std::optional<int> company = ProductLookups::fieldNumber(CodigoRep->text());
    if (!company) {
        ShowMessageForm(QStringLiteral("Erro - sem a empresa"));
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return;
    }
    windowRegistry().showModal(QStringLiteral("TRepForDet025"), [&](QWidget* w) {
        // Another window type under this name is left as it is, and an empty collection leaves
        // ColSel at the window's own value.
        if (auto* l = qobject_cast<TRepForDet025*>(w)) {
            l->CodRep = *company;
            if (!collection.isEmpty())
                l->ColSel = collection;
        }
    });
    CodCla->setText(QString::number(ProductLookups::chosenCode(QStringLiteral("QCla")).value_or(0)));
}

ProductHeader::ClassCode ProductHeader::ValidateClassCode()
{
    if (CodCla->text().trimmed().isEmpty())
        CodCla->setText(QStringLiteral("0"));
    // Text that is no number turns into 0 here and so counts as all classes, as "0" does. This
    // method moves no focus; that is left to the caller.
    const int code = CodCla->text().trimmed().toInt();
    if (code == 0)
        return ClassCode::All;
    if (const std::optional<QString> name = ProductLookups::className(code)) {
        LC->setText(*name);
        return ClassCode::Known;
    }
    ShowMessageForm(kUnknownProductHeader);
    return ClassCode::Unknown;
}
