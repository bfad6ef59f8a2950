/*
 * Maps an account's server kind, port and secure flag to the security mode, port and login choice
 * of a connection.
 */
#include "platform/net/smtp_plan.h"

namespace Net {

SmtpPlan SmtpPlan::forAccount(int servidor, int porta, int conexaoSegura)
{
    SmtpPlan p;
    switch (servidor) {
    case 0:
    case 2:
        p.security = SmtpSecurity::ImplicitTls;
        // Ports that belong to another mode are moved to 465, while an unusual one is kept: 587
        // becomes 465, but 2465 stays.
        p.port = (porta == 25 || porta == 587) ? 465 : porta;
        p.authenticate = true;
        break;
    case 1:
        // STARTTLS is required: without it the password would cross in the clear.
        p.security = SmtpSecurity::StartTls;
        p.port = (porta == 25 || porta == 465) ? 587 : porta;
        p.authenticate = true;
        break;
    case 3:
        p.port = porta;
        p.testConnectionFirst = true;
        if (conexaoSegura == 1) {
            // With the flag set, 465 means TLS from the start and any other port, such as 587,
            // means STARTTLS.
            p.security = porta == 465 ? SmtpSecurity::ImplicitTls : SmtpSecurity::StartTls;
            p.authenticate = true;
        } else {
            p.security = SmtpSecurity::Plain;
            p.authenticate = false;
        }
        break;
    default:
        p.security = SmtpSecurity::Plain;
        // An unknown kind ignores both porta and conexaoSegura.
        p.port = 25;
        p.authenticate = false;
        break;
    }
    return p;
}

} // namespace Net
