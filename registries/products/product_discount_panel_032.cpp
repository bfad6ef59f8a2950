/*
 * Shows, edits and deletes the dated discount of one company and factory code, through a
 * ProDesDatStore made anew for each call. open() reads the stored row, fills the two fields and
 * keeps a snapshot in shown_; save() sends the typed values together with that snapshot, so open()
 * has to come before save() for the same pair. Database errors end here as a message, and save()
 * alone also reports them to its caller.
 */
#include "registries/products/product_discount_panel_032.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/products/product_details.h"
#include "registries/products/product_numbers.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The store is built per call, so the connection is asked of DMTab each time; DMTab must be set
// before a panel method that reaches the database runs.
ProDesDatStore discountStore032() { return ProDesDatStore(DMTab->db(DbId::Trans)); }
}

ProductDiscountPanel032::ProductDiscountPanel032(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TelDes"));
    setAutoFillBackground(true);
    auto* dl = new QVBoxLayout(this);
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setPlainText(QStringLiteral("Aqui vc terá duas opções:\n"
                                      "1 - Se colocar uma, data o sistema avisará que este produto estará desponível\n"
                                      "     a partir desta.\n"
                                      "2 - Se for colocado um desconto, o sistema aplicará automaticamente no\n"
                                      "     pedidos/orçamento"));
    dl->addWidget(memo, 1);
    auto* df = new QFormLayout;
    DatLim = new QLineEdit(this);
    DatLim->setObjectName(QStringLiteral("DatLim"));
    // With this mask an untouched field reads as "//" and not as an empty text; typedLimit()
    // relies on that failing to parse to mean no date.
    DatLim->setInputMask(QStringLiteral("99/99/9999;_"));
    df->addRow(QStringLiteral("Data limite do desativamento"), DatLim);
    DesApl = RegistryFields::digitsEdit(this, QStringLiteral("DesApl"), 10, QStringLiteral(","));
    df->addRow(QStringLiteral("Desconto aplicado nos ped/orc"), DesApl);
    dl->addLayout(df);
    // This db is the row of buttons, not a database.
    auto* db = new QHBoxLayout;
    Gravar = new QPushButton(QStringLiteral("Gravar"), this);
    EliminaDes = new QPushButton(QStringLiteral("Elimina"), this);
    ZeraRecria = new QPushButton(QStringLiteral("Zera e recria a tabelade controle"), this);
    CancelaDes = new QPushButton(QStringLiteral("Cancela"), this);
    db->addWidget(Gravar);
    db->addStretch(1);
    db->addWidget(EliminaDes);
    db->addWidget(ZeraRecria);
    db->addWidget(CancelaDes);
    dl->addLayout(db);
    resize(640, 300);
    // Hidden explicitly, so that showing the parent does not show the panel; open() brings it up.
    hide();
}

void ProductDiscountPanel032::ensureTable()
{
    try {
        discountStore032().ensureTable();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void ProductDiscountPanel032::open(int company, const QString& factoryCode)
{
    std::optional<ProDesDatStore::Row> row;
    try {
        row = discountStore032().find(company, factoryCode);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        // Leaves before anything is touched: the fields and shown_ keep what they had, so they
        // still belong together.
        return;
    }
    // Both fields are filled before shown_ is built below, because saves() reads its values from
    // them. An absent date or discount leaves its field empty.
    DatLim->clear();
    DesApl->clear();
    if (row && row->limit)
        DatLim->setText(row->limit->toString(QStringLiteral("dd/MM/yyyy")));
    if (row && row->discount)
        DesApl->setText(Money::fromDouble(*row->discount).toString(2, false));
    // The snapshot gets the stored values and, beside them, what the fields would save now; the
    // two can differ, since the discount has been through its text form.
    const QMap<QString, QString> captions{{QStringLiteral("DATLIM"), FormWidgets::captionOf(DatLim)},
                                          {QStringLiteral("DESCONTO"), FormWidgets::captionOf(DesApl)}};
    // none stored: one another station stores meanwhile is merged as one both changed
    shown_ = row ? LoadedRow::fill(StoredRow::of(QVariantMap{{QStringLiteral("ID"), row->id},
                                                             {QStringLiteral("DATLIM"), row->limit ? QVariant(*row->limit) : QVariant()},
                                                             {QStringLiteral("DESCONTO"), row->discount ? QVariant(*row->discount) : QVariant()}}),
                                   saves(), captions)
                 : LoadedRow::unstored(saves(), captions);
    FloatingPanel::open(this, {0, 0}, DatLim);
}

std::optional<QDate> ProductDiscountPanel032::typedLimit() const
{
    // An incomplete date or one not in the calendar, such as 31/02/2024, gives no limit.
    const QDate date = QDate::fromString(DatLim->text(), QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<double> ProductDiscountPanel032::typedDiscount() const
{
    const auto disc = ProductNumbers::read(DesApl->text());
    return disc ? std::optional<double>(disc->toDouble()) : std::nullopt;
}

QVariantMap ProductDiscountPanel032::saves() const { return ProDesDatStore::columns(typedLimit(), typedDiscount()); }

bool ProductDiscountPanel032::save(int company, const QString& factoryCode)
{
    try {
        // shown_ goes by address because the store updates it when it refuses: after a conflict it
        // holds the stored value, and the next save is compared with that.
        discountStore032().save(company, factoryCode, typedLimit(), typedDiscount(), &shown_);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
    return true;
}

void ProductDiscountPanel032::remove(int company, const QString& factoryCode)
{
    try {
        if (!discountStore032().remove(company, factoryCode))
            return;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    ShowMessageForm(QStringLiteral("Registro excluído"));
    DatLim->clear();
}

void ProductDiscountPanel032::clearAll()
{
    // No and Cancel both leave the table alone; only an explicit Yes goes on.
    if (Messages::ask(QStringLiteral("Vc vai eliminar a tabela completa e recria-la - CONFIRMA?"), Messages::Buttons::YesNoCancel)
        != Messages::Answer::Yes)
        return;
    try {
        // Emptied in one transaction: other workstations may hold the table open.
        discountStore032().clearAll();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}
