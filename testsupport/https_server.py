#!/usr/bin/python3
"""HTTPS server for the tests, on 127.0.0.1 and an ephemeral port (printed as "PORT n").

ROUTES is a JSON object: path -> {"status": 200, "body": "...", "delay": seconds}. Any other
path answers 404. Every request's path is appended to OUT/requests.txt as it arrives.
"""
import argparse
import json
import os
import ssl
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ap = argparse.ArgumentParser()
ap.add_argument("--cert", required=True)
ap.add_argument("--key", required=True)
ap.add_argument("--routes", required=True)
ap.add_argument("--out", required=True)
args = ap.parse_args()
os.makedirs(args.out, exist_ok=True)
with open(args.routes, encoding="utf-8") as f:
    routes = json.load(f)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        with open(os.path.join(args.out, "requests.txt"), "a", encoding="utf-8") as f:
            f.write(self.path + "\n")
        route = routes.get(self.path, {"status": 404, "body": "{\"message\": \"not found\"}"})
        if route.get("delay"):
            time.sleep(route["delay"])
        body = route.get("body", "").encode("utf-8")
        try:
            self.send_response(route.get("status", 200))
            self.send_header("Content-Type", "application/json; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass

    def log_message(self, fmt, *a):
        pass


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.minimum_version = ssl.TLSVersion.TLSv1_2
ctx.load_cert_chain(args.cert, args.key)
server.socket = ctx.wrap_socket(server.socket, server_side=True)
print("PORT %d" % server.server_address[1], flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    sys.exit(0)
