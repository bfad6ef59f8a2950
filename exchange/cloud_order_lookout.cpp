/*
 * Looks for waiting orders in two ways, a scan of the cloud folder on the calling thread and a
 * server listing on a background worker, and turns a find into a notice and session flags. The
 * server's answer can arrive while a message is open: messageOpen_ marks that time, and
 * serverNoticeDue_ holds the second notice until the scan's message has closed. Neither look-out
 * runs while SouPreposto is 1.
 */
#include "exchange/cloud_order_lookout.h"

#include "data/session.h"
#include "exchange/cloud_order_folder.h"
#include "platform/net/background.h"
#include "platform/net/ftp_settings.h"
#include "ui/messages.h"

#include <QScopedValueRollback>
#include <QTimer>

namespace {
const QString kOrdersWaiting = QStringLiteral("HÁ PEDIDOS PARA RECEBER PELO APLICATIVO DA NUVEM");
const QString kLongerInterval = QStringLiteral("HÁ PEDIDOS PARA RECEBER - DESEJA AUMETAR O INTERVALO DE TEMPO?");
}

CloudOrderLookout::CloudOrderLookout(Session& s, QObject* parent) : QObject(parent), s_(s) {}

CloudOrderLookout::~CloudOrderLookout()
{
    // Another look-out may have been registered since, and its registration must stay.
    if (orderLookout() == this)
        setOrderLookout(nullptr);
}

void CloudOrderLookout::setTimer(QTimer* timer) { timer_ = timer; }

void CloudOrderLookout::stopTimer()
{
    if (timer_)
        timer_->stop();
}

// With no timer set, or after it was destroyed, the short interval is assumed and finds still
// count.
int CloudOrderLookout::interval() const { return timer_ ? timer_->interval() : kShortInterval; }

void CloudOrderLookout::showOrdersWaiting()
{
    {
        const QScopedValueRollback open(messageOpen_, true);
        ShowOrderNotice(kOrdersWaiting);
    }
    s_.HaPed = 1;
}

void CloudOrderLookout::ScanCloudOrderFolder()
{
    if (s_.SouPreposto == 1)
        return;
    s_.Achou = CloudOrderFolder::holdsPackage(CloudOrderFolder::path(s_)) ? 1 : 0;
    if (s_.Achou != 1)
        return;
    // Finds 1 and 2 show the notice and the third asks the question. After a Yes the interval is
    // 600000 ms, so later finds are not counted and show only the notice.
    if (interval() == kShortInterval)
        ++QtdVer;
    if (QtdVer > 2) {
        Messages::Answer a;
        {
            const QScopedValueRollback open(messageOpen_, true);
            a = Messages::ask(kLongerInterval, Messages::Buttons::YesNoCancel);
        }
        // No and Cancel both keep the short interval; the count restarts after any answer.
        if (timer_)
            timer_->setInterval(a == Messages::Answer::Yes ? kLongInterval : kShortInterval);
        QtdVer = 0;
    } else {
        showOrdersWaiting();
    }
    if (serverNoticeDue_) {
        // Cleared before the notice opens: an answer that arrives during it sets the flag again,
        // and clearing afterwards would lose that one.
        serverNoticeDue_ = false;
        showOrdersWaiting();
        s_.PedCel = 1;
    }
}

void CloudOrderLookout::CheckServerOrders()
{
    // One check at a time: the running one tells what it finds.
    if (s_.SouPreposto == 1 || s_.NomePasta.isEmpty() || checking_)
        return;
    checking_ = true;
    // The worker gets copies of the folder and the account, so it never reads the session from its
    // own thread.
    const QString folder = s_.NomePasta;
    const Net::FtpAccount account = Net::FtpSettings::phoneServerAccount(Net::FtpSettings::PhoneUse::CheckOrDownload);
    Net::runInBackground(
        this, [folder, account] { return HasServerOrders(folder, account); },
        [this](std::optional<bool> found) { serverAnswered(found); });
}

void CloudOrderLookout::serverAnswered(std::optional<bool> found)
{
    // Cleared before the notice, so a new check may start while it is open; busy() still holds
    // through messageOpen_.
    checking_ = false;
    // A failure is dropped: the user sees nothing and the flags stay.
    if (found.value_or(false)) {
        if (messageOpen_) {
            serverNoticeDue_ = true;
        } else {
            showOrdersWaiting();
            s_.PedCel = 1;
        }
    }
    emit serverCheckFinished();
}

std::optional<bool> CloudOrderLookout::HasServerOrders(const QString& folder, const Net::FtpAccount& account)
{
    Net::FtpClient ftp(account);
    std::optional<bool> found;
    if (ftp.connect().ok() && (folder.isEmpty() || ftp.changeFolder(folder).ok())) {
        QStringList names;
        if (ftp.listNames(&names).ok()) {
            // Set only once the listing has succeeded, which keeps "no orders" apart from "could
            // not look".
            found = false;
            for (const QString& n : names) {
                if (n.toLower().contains(QLatin1String(".xml"))) {
                    found = true;
                    break;
                }
            }
        }
    }
    if (ftp.isConnected())
        ftp.disconnect();
    return found;
}
