#!/usr/bin/python3
"""FTP server for the tests (pyftpdlib), on 127.0.0.1 and an ephemeral port (printed as "PORT n").

One account over ROOT, active and passive data connections both served. The folder
"SOLEITURA" under ROOT, when present, may be listed and read only. With --no-mlsd the server
does not know MLSD (an older server: the client must read LIST lines). With --stop-after N the
whole server process ends once a download has sent N bytes (a server that goes away
mid-transfer); the same once an upload has brought N bytes. Each --perm FOLDER=PERMS gives a
folder under ROOT pyftpdlib's permissions of its own ("elr": read only; without "f": no rename).
--refused-login-delay S replaces pyftpdlib's wait of 3 s before it answers a refused login.
"""
import argparse
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

ap = argparse.ArgumentParser()
ap.add_argument("--root", required=True)
ap.add_argument("--user", default="agencia")
ap.add_argument("--password", default="s3nh@ftp")
ap.add_argument("--no-mlsd", action="store_true")
ap.add_argument("--stop-after", type=int, default=0)
ap.add_argument("--perm", action="append", default=[])
ap.add_argument("--refused-login-delay", type=float, default=None)
args = ap.parse_args()

authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
readonly = os.path.join(args.root, "SOLEITURA")
if os.path.isdir(readonly):
    authorizer.override_perm(args.user, readonly, perm="elr", recursive=True)
for entry in args.perm:
    folder, perm = entry.split("=", 1)
    path = os.path.join(args.root, folder)
    os.makedirs(path, exist_ok=True)
    authorizer.override_perm(args.user, path, perm=perm, recursive=True)


class StoppingDTP(DTPHandler):
    def send(self, data):
        sent = DTPHandler.send(self, data)
        if args.stop_after and self.tot_bytes_sent >= args.stop_after:
            os._exit(0)
        return sent

    def handle_read(self):
        DTPHandler.handle_read(self)
        if args.stop_after and self.tot_bytes_received >= args.stop_after:
            os._exit(0)

    handle_read_event = handle_read  # the base binds its own under this name


class Handler(FTPHandler):
    pass


Handler.authorizer = authorizer
Handler.use_sendfile = False
Handler.dtp_handler = StoppingDTP
Handler.permit_foreign_addresses = False
if args.refused_login_delay is not None:
    Handler.auth_failed_timeout = args.refused_login_delay
if args.no_mlsd:
    Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}

server = FTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.socket.getsockname()[1], flush=True)
server.serve_forever()
