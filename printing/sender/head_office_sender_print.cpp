/*
 * Copies the products-sold profile and changes only its name, so edits there carry over here.
 */
#include "printing/sender/head_office_sender_print.h"

#include "printing/products_sold/products_sold_print.h"

namespace printkind {

const PrintProfile& headOfficeSenderProfile()
{
    // Built once on the first call; callers share this reference.
    static const PrintProfile p = [] {
        PrintProfile q = productsSoldProfile();
        q.name = QStringLiteral("head-office sender");
        return q;
    }();
    return p;
}

} // namespace printkind
