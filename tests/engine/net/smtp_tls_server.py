#!/usr/bin/python3
"""A mail server on a loopback port for the mail tests: STARTTLS with the given certificate (or
none with --no-tls), AUTH for one account, only after TLS when TLS is offered. Every message it
takes is appended to --out as one JSON line; the port goes to --port-file once it listens.
Exits 3 when aiosmtpd is missing."""

import argparse
import json
import os
import socket
import ssl
import sys
import time

try:
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult, LoginPassword
except ImportError:
    print("aiosmtpd is not installed (Debian package python3-aiosmtpd)", file=sys.stderr)
    sys.exit(3)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--no-tls", action="store_true")
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--port-file", required=True)
    args = parser.parse_args()

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.user
              and auth_data.password.decode() == args.password)
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)

    class Keep:
        async def handle_DATA(self, server, session, envelope):
            with open(args.out, "a", encoding="utf-8") as out:
                out.write(json.dumps({
                    "from": envelope.mail_from,
                    "to": envelope.rcpt_tos,
                    "data": envelope.content.decode("utf-8", "replace"),
                    "tls": session.ssl is not None,
                    "login": (session.auth_data.login.decode()
                              if isinstance(session.auth_data, LoginPassword) else ""),
                }) + "\n")
            return "250 OK"

    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()

    options = dict(authenticator=authenticate, auth_required=True)
    if args.no_tls:
        options.update(auth_require_tls=False)
    else:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        options.update(tls_context=context, require_starttls=True, auth_require_tls=True)
    controller = Controller(Keep(), hostname="127.0.0.1", port=port, **options)
    controller.start()
    with open(args.port_file + ".new", "w") as out:
        out.write(str(port))
    os.rename(args.port_file + ".new", args.port_file)
    try:
        while True:
            time.sleep(3600)
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
