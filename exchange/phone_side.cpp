/*
 * Builds the phone master file for three uses, each time on a phone data module that freshModule
 * has just renewed, and tells the user the result while returning an Outcome whose done stays
 * false on every early return. The common build goes on to copy the transfer database to the cloud
 * folder, the seller build closes its file and uploads it, and the postal codes end with the file
 * itself. The progress callback is handed on to the builder, and the runner carries the copy and
 * the upload. The optimisation works on whatever module is current and renews nothing.
 */
#include "exchange/phone_side.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "exchange/dm_servidor.h"
#include "exchange/phone_data_builder.h"
#include "exchange/phone_upload.h"
#include "exchange/remote_update_format.h"
#include "exchange/remote_update_publication.h"
#include "platform/core/app_paths.h"
#include "platform/net/ftp_settings.h"
#include "ui/messages.h"

#include <QSqlQuery>

namespace {

// A new current phone data module with the phone master file open; null after saying why not.
TDMServidor* freshModule(bool withReceivedOrders)
{
    TDMServidor* dm = TDMServidor::renew();
    // The result is not looked at, so a received-orders file that did not open never stops a
    // build.
    if (withReceivedOrders)
        dm->openReceivedOrders(); // the optimisation's file: absent, nothing to optimise
    // The text returned is the error, empty on success. It is shown here, so a caller that gets
    // null only has to return.
    if (const QString e = dm->openPhoneMaster(); !e.isEmpty()) {
        ShowMessageForm(e);
        return nullptr;
    }
    return dm;
}

QString skippedText(const QStringList& skipped)
{
    return QStringLiteral("NÃO FORAM GRAVADOS POR INTEIRO NO BANCO DO CELULAR:\n") + skipped.join(u'\n');
}

} // namespace

PhoneSide::PhoneSide(TDMTab& dm, Session& s, Runner runner) : dm_(dm), s_(s), runner_(std::move(runner)) {}

void PhoneSide::show(const QString& l3, const QString& l4) const
{
    // The callback is optional, and without one the steps run silently.
    if (progress)
        progress(l3, l4);
}

QString PhoneSide::phoneFolderName(bool* readable) const
{
    if (readable)
        *readable = true;
    try {
        QString name;
        // Ordered by ID and read to the end, so each row overwrites the one before: rows "A" then
        // " B " give "B". A blank last row gives an empty name even when earlier rows had one.
        QSqlQuery q = Sql::exec(dm_.KalmetQuib(), QStringLiteral("select NomPasCel from NomPasCel order by ID"));
        while (q.next())
            name = q.value(0).toString().trimmed();
        return name;
    } catch (const DbError&) {
        // An empty name alone cannot tell a table without rows from one that could not be read;
        // the flag keeps the two apart.
        if (readable)
            *readable = false;
        return {};
    }
}

PhoneSide::Outcome PhoneSide::commonData(bool tradeNames)
{
    Outcome out;
    TDMServidor* phone = freshModule(true);
    if (!phone)
        return out;
    PhoneDataBuilder builder(dm_, phone->FDConnectionDP());
    builder.progress = progress;
    PhoneDataBuilder::CommonResult built;
    try {
        built = builder.BuildCommonPhoneData(tradeNames);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return out;
    }
    // Price errors are shown but do not end the build: the copy to the cloud folder still follows.
    if (!built.priceErrors.isEmpty())
        Messages::plain(built.priceErrors.join(u'\n'));

    const QString cloud = AppPaths::toNative(s_.CaminhoDasNuvens);
    // Every reason the copy did not happen ends in this list, so a missing setting, a folder that
    // cannot be made and a failed copy share one closing message.
    QStringList failures;
    if (s_.CaminhoDasNuvens.trimmed().isEmpty())
        failures << QStringLiteral("A PASTA DAS NUVENS NÃO ESTÁ DEFINIDA");
    else if (!AppPaths::ensureDir(cloud))
        failures << QStringLiteral("NÃO FOI POSSÍVEL CRIAR A PASTA ") + s_.CaminhoDasNuvens;
    else
        failures = RemoteUpdatePublication::copyToCloud(dm_, cloud, {DbId::Trans}, runner_);
    // QStringLiteral("") is empty but not null, so both labels are cleared; a null text would
    // leave the last progress on screen.
    show(QStringLiteral(""), QStringLiteral(""));
    QString closing = QString::fromUtf8(kCommonBuilt);
    if (!failures.isEmpty())
        closing += QStringLiteral("\nMAS A CÓPIA DO BANCO DE TRANSFERÊNCIA PARA A PASTA DAS NUVENS FALHOU:\n")
                   + failures.join(u'\n');
    ShowMessageForm(closing);
    // The outcome covers the copy too: with the phone data built but the copy failed, the message
    // says both and done stays false.
    out.done = failures.isEmpty();
    return out;
}

PhoneSide::Outcome PhoneSide::sellerData(const QString& seller, const QString& firstDate, const QString& lastDate,
                                         bool allCustomers)
{
    Outcome out;
    bool readable = true;
    const QString folder = phoneFolderName(&readable);
    if (!readable)
        ShowMessageForm(QString::fromUtf8(kNoFolderName));
    // a seller text without its number would build the file of every customer: nothing is built
    const QString digits = RemoteUpdateFormat::sellerDigits(seller);
    if (digits.isEmpty()) {
        ShowMessageForm(QString::fromUtf8(kNoSeller));
        out.focus = Focus::Seller;
        return out;
    }
    const QDate first = RemoteUpdateFormat::parseDate(firstDate);
    const QDate last = RemoteUpdateFormat::parseDate(lastDate);
    if (!first.isValid() || !last.isValid()) {
        ShowMessageForm(QString::fromUtf8(RemoteUpdatePublication::kInvalidPeriod));
        // The focus goes to the first date that is wrong: with both invalid it is FirstDate, and
        // LastDate only when the first one is valid.
        out.focus = first.isValid() ? Focus::LastDate : Focus::FirstDate;
        return out;
    }
    const int number = digits.toInt();
    TDMServidor* phone = freshModule(false);
    if (!phone)
        return out;
    PhoneDataBuilder::SellerResult built;
    // The error is kept as text and shown only after the release below, so the module is let go on
    // the failed path as well as on the good one.
    QString failure;
    {
        // The inner block ends the builder, which works on the module's connection, before that
        // module is released.
        PhoneDataBuilder builder(dm_, phone->FDConnectionDP());
        builder.progress = progress;
        try {
            built = builder.BuildSellerPhoneData({number, first, last, allCustomers});
        } catch (const DbError& e) {
            failure = e.logged();
        }
    }
    // the file is whole and closed before it is read for sending
    TDMServidor::release();
    if (!failure.isEmpty()) {
        ShowMessageForm(failure);
        return out;
    }
    show(QStringLiteral(""), QStringLiteral(""));

    const Net::FtpAccount account = Net::FtpSettings::phoneServerAccount(Net::FtpSettings::PhoneUse::Upload);
    const QString file = TDMServidor::phoneMasterPath();
    PhoneUpload::Result sent;
    // The lambda writes into sent and reads the locals by reference, so the runner has to return
    // only once the work has ended; the status is read straight after it.
    const auto work = [&] { sent = PhoneUpload::UploadSellerFile(file, folder, number, account); };
    if (runner_)
        runner_(work);
    else
        work();

    switch (sent.status) {
    case PhoneUpload::Result::Status::Sent:
        ShowMessageForm(built.skipped.isEmpty() ? QString::fromUtf8(kSellerSent)
                                                : QString::fromUtf8(kSellerSent) + u'\n' + skippedText(built.skipped));
        // Returns at once because the skipped entries are already in the message above; the other
        // two cases fall to the check after the switch, which shows them separately.
        out.done = true;
        return out;
    case PhoneUpload::Result::Status::NotConnected:
        ShowMessageForm(sent.message);
        break;
    case PhoneUpload::Result::Status::Failed:
        Messages::plain(sent.message);
        Messages::plain(QString::fromUtf8(PhoneUpload::kNotSent));
        break;
    }
    if (!built.skipped.isEmpty())
        ShowMessageForm(skippedText(built.skipped));
    return out;
}

PhoneSide::Outcome PhoneSide::postalCodes()
{
    Outcome out;
    TDMServidor* phone = freshModule(false);
    if (!phone)
        return out;
    PhoneDataBuilder builder(dm_, phone->FDConnectionDP());
    builder.progress = progress;
    try {
        builder.BuildPostalCodes();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return out;
    }
    ShowMessageForm(QString::fromUtf8(kPostalCodesBuilt));
    out.done = true;
    return out;
}

void PhoneSide::optimise()
{
    // Works on the global current module, which may be absent or may never have opened this file,
    // as after a seller build, where freshModule is told not to open it.
    if (!DMServidor)
        return;
    QSqlDatabase lite = DMServidor->FDConnLite();
    if (!lite.isOpen())
        return;
    QSqlQuery q(lite);
    q.exec(QStringLiteral("PRAGMA optimize;")); // a failure is of no consequence
}
