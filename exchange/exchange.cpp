/*
 * Connects the exchange code to the rest of the program: installs how a package writer and a
 * package importer are made, then enters six windows in the registry under their class names.
 */
#include "exchange/exchange.h"

#include "exchange/order_package_writer.h"
#include "exchange/order_receive_043.h"
#include "exchange/order_receive_048.h"
#include "exchange/package_import.h"
#include "exchange/order_send_042.h"
#include "exchange/order_send_047.h"
#include "exchange/phone_folder_180.h"
#include "exchange/remote_update_046.h"
#include "ui/window_registry.h"

void registerExchangeWindows(WindowRegistry& reg, DocumentOutputs* outputs)
{
    // Each factory receives its TDMTab when called, so nothing is built here.
    OrderPackageSender::install([](TDMTab& dm) { return std::make_unique<OrderPackageWriter>(dm); });
    PackageImporter::install([](TDMTab& dm) { return std::make_unique<PackageImport>(dm); });
    // The two send windows need a factory because setOutputs() must follow construction. The
    // pointer is captured by value, so `outputs` has to outlive the windows' use of it.
    reg.registerFactory(QStringLiteral("TRepForDet042"), [outputs] {
        auto* w = new TRepForDet042;
        w->setOutputs(outputs);
        return w;
    });
    reg.registerFactory(QStringLiteral("TRepForDet047"), [outputs] {
        auto* w = new TRepForDet047;
        w->setOutputs(outputs);
        return w;
    });
    reg.registerWindow<TRepForDet043>(QStringLiteral("TRepForDet043"));
    reg.registerWindow<TRepForDet048>(QStringLiteral("TRepForDet048"));
    reg.registerWindow<TRepForDet046>(QStringLiteral("TRepForDet046"));
    reg.registerWindow<TRepForDet180>(QStringLiteral("TRepForDet180"));
}
