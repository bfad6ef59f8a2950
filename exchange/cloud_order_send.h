#pragma once
#include "exchange/order_package_sender.h"
#include "ui/mail_handoff.h"

#include <QList>
#include <QString>
#include <functional>

class TDMTab;

// A seller's send of orders to the head office through the cloud-synchronised folder: the one
// package writer in its cloud profile writes the package into the work folder, the archive is
// copied into the cloud folder's "PEDIDOS" under a name no receiver takes and renamed when whole,
// and only then are the orders marked sent, in one transaction. A failed copy says so and marks
// nothing.
class CloudOrderSend {
public:
    using Runner = std::function<void(const std::function<void()>& work)>;

    struct Outcome {
        enum class Status { NoCloudFolder, Failed, Sent };
        Status status = Status::Failed;
        QString message; // what to show: the failure, or the closing message when sent
        OrderPackageSender::Package package;
    };

    // `cloudFolder`: the session's CaminhoDasNuvens. The copy runs through `runner` (the
    // window's: on a worker with the window blocked).
    CloudOrderSend(TDMTab& dm, QString cloudFolder, QString workDir, Runner runner = {});

    // The marked orders (at least one; the window says when there is none).
    Outcome send(const QList<int>& orders);

    // The notice of a package sent: to the agency record's e-mail (USUARIO.EMAIL of `codUs`),
    // the subject naming the seller, the report as body; the window's own attachment and
    // signature rules. Throws DbError.
    MailDraft notice(const OrderPackageSender::Package& package, int codUs) const;

    // The archive copied into `folder` under a partial name, an older package of its name
    // replaced, and renamed when whole; the reason when it could not be.
    static QString copyWhole(const QString& archive, const QString& folder, const QString& name);

    static constexpr const char* kPackageFolder = "PEDIDOS";

private:
    TDMTab& dm_;
    QString cloud_, work_;
    Runner runner_;
};
