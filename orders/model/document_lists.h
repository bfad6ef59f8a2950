#pragma once
// How each kind's documents are listed and mailed from a list, as plain values: the look-up's
// descriptor (its registry name, captions, period, filters, columns and how its rows are drawn)
// and the list's mail profile (who gets the mail and how it is worded). The list windows and
// the mail batch read them; each kind states its own in its file under kinds/, the order's
// other lists beside its look-up.
#include "orders/model/output_caller.h"
#include "orders/model/sales_document_kind.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

enum class OrderListField {
    Sel, Pedido, PedidoVendedor, DataPedido, Cliente, Representada, NomVen, DataEntrega, ValorPedido,
    DesMul, Condicao, Status, Qtd, DataProg,
};

struct OrderListColumn {
    OrderListField field;
    QString title;       // after a search
    QString resetTitle;  // after a title click (empty: the title stays)
    QString sortedTitle; // the title while the list is sorted by it; empty: the title does not sort

    // A column of the descriptors' tables, titles as written in them.
    static OrderListColumn of(OrderListField f, const char* title, const char* reset = nullptr, const char* sorted = nullptr);
};

struct OrderListDescriptor {
    QString window;        // the registry name
    QString caption;
    int periodDays = 30;   // the period proposed: today minus this many days ...
    int periodMonths = 0;  // ... or months
    bool searchOnOpen = true;
    bool statusFilter = false;
    bool sellerFilter = true;
    bool sellerFilterActs = true; // false: the seller filter is shown and does nothing
    bool sendingLine = false;  // the SITPED line under the grid
    bool busyIndicator = false;
    enum class Cancelled { CanceladoAbove3, BorderoAbove2, Never };
    Cancelled cancelled = Cancelled::CanceladoAbove3;
    // UnattendedRows: the kind's situation read with the list, its code 1 drawn red.
    enum class Red { CancelledRows, MarkColumn, ProgrammedRows, UnattendedRows };
    Red red = Red::CancelledRows;
    enum class Seller { Name, CodeAndName };
    Seller seller = Seller::Name;
    QString noSeller = QStringLiteral("SEM VENDEDOR");
    enum class Order { DatPed, AsRead, Number };
    Order order = Order::DatPed;
    int greenAbove = 0; // rows whose BORDERO is above this are drawn green; 0: none
    bool editsInMemory = false; // cells edited and rows deleted in the list only
    const SalesDocumentKind* kind = nullptr; // the documents listed; null: orders
    // Whose print profile "Ver pedidos" previews the listed document under.
    OutputCaller previewCaller = OutputCaller::Entry;
    QList<OrderListColumn> columns;
    QString hint;
    // The frame OrderListWindow::buildFrame lays out: the search bar, or the filter rows
    // and period line with "Executa pesquisa"; the caption above it; the hint as a line over
    // the grid (else the grid's tool tip).
    enum class Search { Bar, PeriodLine };
    Search search = Search::Bar;
    QString periodEndCaption; // the period line's second caption; empty: the period fields' own
    bool titleLine = false;
    bool hintLine = false;
    // The preview button's caption, and the search bar's number field's tool tip (empty: none).
    QString viewCaption = QStringLiteral("Ver pedidos");
    QString numberHint;
    // The rows a swipe on the grid moves; none: the grid answers no swipe.
    using SwipeRows = SalesDocumentKind::SwipeRows;
    std::optional<SwipeRows> swipes;

    const SalesDocumentKind& documentKind() const;
    QDate periodStart(const QDate& today) const;

    // The order's lists (kinds/order.cpp).
    // "Consulta pedido / Envia por email - 003": the order's look-up
    static const OrderListDescriptor& lookup003();
    // "Cons.pedido / envia por email - 108"
    static const OrderListDescriptor& customer108();
    // "Exclue pedidos selecionados - 166"
    static const OrderListDescriptor& deletion166();
    // "Comparativo de preços entre pedidos - 172"
    static const OrderListDescriptor& comparison172();
    // "Manutenção do ciclo do pedido - 082": its period and filters (the list is its own)
    static const OrderListDescriptor& cycle082();
    // "Envia pedidos para a representada-007"
    static const OrderListDescriptor& sending007();
    // The twins' look-ups, each in its kind's file: "Cons.orçamento/envia por email-006",
    // "Cons.garantia/ envia por email - 069", "Cons.bonif./ envia por email - 087".
    static const OrderListDescriptor& quotes006();
    static const OrderListDescriptor& warranties069();
    static const OrderListDescriptor& bonuses087();
};

// What a kind's list mails ("Enviar por email" of its look-up), as data: its kind and print
// profile, its recipients, its texts and how its mail is worded.
struct ListMailProfile {
    using KindOf = const SalesDocumentKind& (*)();
    KindOf kind;
    OutputCaller caller;
    // Who the mail goes to: the last document's customer, or its represented company with a
    // copy to its customer.
    enum class Recipients { Customer, CompanyCopyCustomer };
    Recipients recipients;
    QString severalCustomers; // "%1": how many customers (or company and customer pairs), "%2": the addresses
    QString leftOutTitle;     // the summary's first line: "PEDIDOS NÃO ENVIADOS:"; empty: none
    QString leftOutLine;      // "%1": the number, "%2": why
    QString notFound;         // the reason of a document no longer stored
    // The subject: the text alone, or the text, the agency's name (the current agency record's
    // NOME), " - " and the numbers that go joined by " / ".
    enum class Subject { Text, AgencyAndNumbers };
    Subject subjectForm;
    QString subject;
    // The body: this text and the customers of the documents that go, in order, joined by " / ";
    // empty: no body.
    QString body;

    // The order lists' mail (kinds/order.cpp) and each twin's look-up's, in its kind's file.
    static const ListMailProfile& orders();
    static const ListMailProfile& quotes();
    static const ListMailProfile& warranties();
    static const ListMailProfile& bonuses();
};
