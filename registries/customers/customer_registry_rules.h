#pragma once
#include <QString>
#include <optional>

class TDMTab;

// What the customer registry checks and shows beside its fields, without widgets: the four
// codes of the main panel against their look-up queries, and the amounts of the sub-record
// pages as they are shown after leaving a field.
namespace CustomerRegistryRules {

enum class CodeKind { Seller, Carrier, Group, Region };

// QVen, QTra, QGruCli and QReg on their whole tables, so codes added meanwhile are found.
// Throws DbError.
void reopenLookups(TDMTab& dm);

struct CodeCheck {
    bool accepted = false;
    QString name; // the seller's Nome, the carrier's, group's or region's Descricao
};
// Leaving a code field: "" and "0" are no code (accepted, no name); another number is looked
// for by Codigo in the kind's open query (opened on its table when closed). Throws DbError.
CodeCheck checkCode(TDMTab& dm, CodeKind kind, const QString& text);
QString unknownCodeMessage(CodeKind kind);
QString queryName(CodeKind kind);
QString lookupWindow(CodeKind kind);

// A money field of the sheet after leaving it: "." removed, shown as "##,###,##0.00"; an
// empty text is 0; nullopt for a text that is not a number (kept as typed and refused).
std::optional<QString> amountText(const QString& typed);

}
