#pragma once
// The company look-up (023) as a test double: stands on a company and closes as if chosen.
#include "data/dm_tab.h"
#include "data/shared_query.h"

#include <QDialog>
#include <QShowEvent>

// The company look-up: stands on a company and closes as if chosen.
class CompanyLookup : public QDialog {
public:
    CompanyLookup(TDMTab& dm, int code) : dm_(dm), code_(code) {}

protected:
    void showEvent(QShowEvent* e) override
    {
        dm_.Q(QStringLiteral("QRep")).open(QStringLiteral("select * from REPRES where CODIGO = :C"),
                                           {{QStringLiteral(":C"), code_}});
        QDialog::showEvent(e);
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    }

private:
    TDMTab& dm_;
    int code_;
};
