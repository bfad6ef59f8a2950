#pragma once

class TDMTab;
struct Session;

// NegaAcesso of the logged-in user, stored into the session: 1 refused (UsuSen.RESACE 1, or
// nobody logged in where users exist, or rights that cannot be read), 2 commission fields
// hidden, 0 otherwise. The caller shows "ACESSO RESTRITO!!" for 1.
int ReadAccessRights(TDMTab& dm, Session& s);
