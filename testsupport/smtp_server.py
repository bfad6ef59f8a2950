#!/usr/bin/python3
"""SMTP server for the tests, on 127.0.0.1 and an ephemeral port (printed as "PORT n").

Every message received is written to OUT/msg-N.json: the envelope, and the message as Python's
email package decodes it. Every command the client gave is appended to OUT/commands.txt.
"""
import argparse
import asyncio
import hashlib
import json
import os
import ssl
import sys
from email import policy
from email.parser import BytesParser

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

ap = argparse.ArgumentParser()
ap.add_argument("--mode", required=True,
                choices=["implicit", "starttls", "plain", "plain-auth", "silent"])
ap.add_argument("--cert")
ap.add_argument("--key")
ap.add_argument("--out", required=True)
ap.add_argument("--user", default="conta@exemplo.com.br")
ap.add_argument("--password", default="segredo")
args = ap.parse_args()
os.makedirs(args.out, exist_ok=True)
count = 0


def log(cmd):
    with open(os.path.join(args.out, "commands.txt"), "a") as f:
        f.write(cmd + "\n")


def summarise(raw):
    msg = BytesParser(policy=policy.default).parsebytes(raw)
    out = {"headers": {k.lower(): str(v) for k, v in msg.items()},
           "subject": str(msg["subject"] or ""),
           "from_name": msg["from"].addresses[0].display_name if msg["from"] else "",
           "from_addr": msg["from"].addresses[0].addr_spec if msg["from"] else "",
           "content_type": msg.get_content_type(),
           "body": "", "attachments": []}
    for part in msg.walk():
        if part.is_multipart():
            continue
        if part.get_content_disposition() == "attachment":
            data = part.get_payload(decode=True)
            out["attachments"].append({"filename": part.get_filename(),
                                       "content_type": part.get_content_type(),
                                       "sha256": hashlib.sha256(data).hexdigest(),
                                       "size": len(data)})
        elif part.get_content_type() == "text/plain" and not out["body"]:
            out["body"] = part.get_content()
    return out


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if "rejeita" in address:
            return "550 5.1.1 Destinatario desconhecido"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        global count
        count += 1
        raw = envelope.original_content or envelope.content
        rec = {"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
               "size": len(raw)}
        try:
            rec.update(summarise(raw))
        except Exception as e:  # the test reads the failure
            rec["parse_error"] = repr(e)
        with open(os.path.join(args.out, "msg-%d.eml" % count), "wb") as f:
            f.write(raw)
        with open(os.path.join(args.out, "msg-%d.json" % count), "w") as f:
            json.dump(rec, f, ensure_ascii=False)
        return "250 Message accepted"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword)
          and auth_data.login.decode() == args.user
          and auth_data.password.decode() == args.password)
    log("AUTH-OK" if ok else "AUTH-FAIL")
    return AuthResult(success=ok, handled=False)


class LoggingSMTP(SMTP):
    async def smtp_EHLO(self, arg):
        log("EHLO")
        return await super().smtp_EHLO(arg)

    async def smtp_STARTTLS(self, arg):
        log("STARTTLS")
        return await super().smtp_STARTTLS(arg)

    async def smtp_AUTH(self, arg):
        log("AUTH")
        return await super().smtp_AUTH(arg)

    async def smtp_MAIL(self, arg):
        log("MAIL")
        return await super().smtp_MAIL(arg)

    async def smtp_RCPT(self, arg):
        log("RCPT")
        return await super().smtp_RCPT(arg)


def tls_context():
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(args.cert, args.key)
    return ctx


async def silent(reader, writer):
    await asyncio.sleep(3600)


async def main():
    loop = asyncio.get_running_loop()
    if args.mode == "silent":
        server = await asyncio.start_server(silent, "127.0.0.1", 0)
    else:
        def factory():
            kw = dict(authenticator=authenticator, auth_require_tls=True,
                      )
            if args.mode == "implicit":
                kw["auth_require_tls"] = False  # the whole connection is TLS
            elif args.mode == "starttls":
                kw["tls_context"] = tls_context()
                kw["require_starttls"] = True
            elif args.mode == "plain-auth":
                kw["auth_required"] = True
                kw["auth_require_tls"] = False
            return LoggingSMTP(Handler(), **kw)
        ssl_ctx = tls_context() if args.mode == "implicit" else None
        server = await loop.create_server(factory, "127.0.0.1", 0, ssl=ssl_ctx)
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()

asyncio.run(main())
