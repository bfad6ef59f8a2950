#pragma once
#include "data/document_handover.h"
#include "platform/net/ftp_client.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

struct Session;

// The main timer's order look-out: says that order packages wait in the cloud folder or phone
// orders on the phone server, and raises the session's flags; it receives nothing. The server
// check runs on a worker, so a slow or silent server never holds the window; its answer comes
// back on this object's thread, where the notice is shown.
class CloudOrderLookout final : public QObject, public OrderLookout {
    Q_OBJECT
public:
    explicit CloudOrderLookout(Session& s, QObject* parent = nullptr);
    ~CloudOrderLookout() override;

    void ScanCloudOrderFolder() override;
    void CheckServerOrders() override;
    void resetCount() override { QtdVer = 0; }
    bool busy() const override { return checking_ || messageOpen_; }
    void setTimer(QTimer* timer) override;
    void stopTimer() override;

    // Finds at the short interval since the count was last reset; the question comes on the
    // third.
    int QtdVer = 0;

    // The listing of `folder` (the start folder when empty) on the server of `account`: true
    // when a bare name holds ".xml" in any case anywhere; nothing when the server could not be
    // reached, refused the account or the folder, or did not answer in time. Blocking.
    static std::optional<bool> HasServerOrders(const QString& folder, const Net::FtpAccount& account);

    static constexpr int kShortInterval = 15000;
    static constexpr int kLongInterval = 600000;

signals:
    // A server check has ended (after its notice, when there was one).
    void serverCheckFinished();

private:
    int interval() const;
    void serverAnswered(std::optional<bool> found);
    // The notice of waiting orders; HaPed once it has closed.
    void showOrdersWaiting();

    Session& s_;
    QPointer<QTimer> timer_;
    bool checking_ = false;
    bool messageOpen_ = false;
    // Phone orders found while a message of the cloud scan was open: told once it closes.
    bool serverNoticeDue_ = false;
};
