#include "registries/customers/document_mode.h"

#include "data/parameters.h"

namespace DocumentMode {

QChar next(QChar mode)
{
    switch (mode.unicode()) {
    case u'0':
    case u'3':
        return u'1';
    case u'1':
        return u'2';
    case u'2':
        return u'3';
    default:
        return mode;
    }
}

QChar read(TDMTab& dm) { return ParameterRow::read(dm, 1).par().at(ParPos::CpfCnpjFormat); }

QChar step(TDMTab& dm)
{
    const ParString p = ParameterRow::update(dm, 1, [](ParString& par) {
        par.set(ParPos::CpfCnpjFormat, next(par.at(ParPos::CpfCnpjFormat)));
    });
    return p.at(ParPos::CpfCnpjFormat);
}
}
