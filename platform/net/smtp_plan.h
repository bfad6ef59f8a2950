#pragma once

// How a mail account's server kind, port and "secure connection" flag become a connection.
// Credentials travel only inside TLS: a plain connection never authenticates.
namespace Net {

enum class SmtpSecurity {
    ImplicitTls, // TLS from the first byte
    StartTls,    // plain greeting, then STARTTLS, which the server must offer
    Plain,       // no TLS and no AUTH
};

struct SmtpPlan {
    SmtpSecurity security = SmtpSecurity::Plain;
    int port = 25;
    bool authenticate = false;
    // The server kind asks for a test connection before the sending one.
    bool testConnectionFirst = false;

    // servidor: 0 GMAIL, 1 HOTMAIL, 2 YAHOO, 3 PRÓPRIO, anything else none.
    static SmtpPlan forAccount(int servidor, int porta, int conexaoSegura);
};

} // namespace Net
