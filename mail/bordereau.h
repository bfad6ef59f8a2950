#pragma once
// The bordereau of the order sending window: the marked orders of one company in order-date
// order ("RELAÇÃO DE PEDIDOS ENVIADOS"), previewed or mailed as "BOREDERO_" + stamp + ".pdf".
#include "mail/order_send_list.h"
#include "platform/report/prepared_report.h"
#include "ui/mail_handoff.h"

#include <QDateTime>
#include <optional>

class TDMTab;

namespace Mail {

class Bordereau {
public:
    // FRBordero over `marked` sorted by DataPedido; `companyName` in the title.
    static report::PreparedReport prepare(const QList<SendListRow>& marked, const QString& companyName,
                                          const QDate& today = QDate::currentDate());
    // "BOREDERO_" + the date (dd/MM/yyyy, as the reports print it) and the time with every "/" and
    // ":" removed: "BOREDERO_05032024140709".
    static QString baseName(const QDateTime& when);
    // Writes the PDF into the e-mail folder and the attachment list "Anexo" + NNN + ".TXT"
    // holding its path alone; the draft to the company. Nothing when the old list cannot be
    // deleted (the message is shown). DbError, report errors.
    static std::optional<MailDraft> mail(TDMTab& dm, const QList<SendListRow>& marked, int company, int codUs, int codUsu,
                                         const QDateTime& when = QDateTime::currentDateTime());
    static QString templatePath();
};

} // namespace Mail
