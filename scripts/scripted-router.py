#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A scripted router made for the README's pictures; it is not a router and routes nothing.

It answers I2PControl (JSON-RPC 2.0 over HTTPS) on 127.0.0.1 the way i2pd 2.56.0 does, with made-up figures
that move as a busy router's would: a bandwidth curve with its swells and bursts, a few hundred active peers,
transit tunnels, totals that grow with the traffic and an uptime of a few hours. The pictures then show the
window as a user of a running router sees it, not a router that reaches nothing.

    scripted-router.py PORT

It makes a throwaway self-signed certificate (as i2pd makes its own on first start), takes i2pd's stock
password "itoopie", listens on 127.0.0.1 only and runs until it is stopped. Run it in a network namespace of
its own (tests/support/with-netns.sh), as scripts/screenshots.sh does.
"""
import http.server
import json
import math
import os
import secrets
import ssl
import subprocess
import sys
import tempfile
import time

PASSWORD = "itoopie"
VERSION = "2.56.0"
STARTED = time.monotonic()
# Made-up history before this script started: 3 h 14 min of uptime and what the router moved in that time.
UPTIME_BEFORE_MS = (3 * 3600 + 14 * 60) * 1000
RECEIVED_BEFORE = 1_437_000_000
SENT_BEFORE = 1_262_000_000


def inbound_rate(t):
    """Bytes per second received, t seconds after the start: a slow swell, a faster ripple and a burst now and
    then, as transit traffic comes and goes."""
    base = 182_000 + 58_000 * math.sin(t / 53.0) + 21_000 * math.sin(t / 11.0 + 1.3)
    burst = 95_000 * math.exp(-(((t % 97.0) - 40.0) / 6.0) ** 2)
    jitter = 9_000 * math.sin(t * 1.7) * math.sin(t / 3.1)
    return max(0.0, base + burst + jitter)


def outbound_rate(t):
    """A router forwards most of what it receives: the outbound curve follows the inbound one, a little
    lower and a moment later."""
    return max(0.0, 0.83 * inbound_rate(t - 2.0) - 6_000 + 7_000 * math.sin(t / 7.0))


def transferred(rate, t):
    """Bytes moved by `rate` in the first t seconds, summed a second at a time."""
    return sum(rate(s) for s in range(int(t)))


def router_values(t):
    return {
        "i2p.router.version": VERSION,
        # i2pd answers its status as a number: 1 while its shared local destination is ready.
        "i2p.router.status": "1",
        "i2p.router.uptime": UPTIME_BEFORE_MS + int(t * 1000),
        # 0: OK, reachable.
        "i2p.router.net.status": 0,
        "i2p.router.net.bw.inbound.1s": inbound_rate(t),
        "i2p.router.net.bw.outbound.1s": outbound_rate(t),
        "i2p.router.net.bw.inbound.15s": sum(inbound_rate(t - s) for s in range(15)) / 15,
        "i2p.router.net.bw.outbound.15s": sum(outbound_rate(t - s) for s in range(15)) / 15,
        "i2p.router.net.tunnels.participating": int(412 + 37 * math.sin(t / 71.0)),
        "i2p.router.netdb.activepeers": int(231 + 19 * math.sin(t / 43.0)),
        "i2p.router.netdb.knownpeers": int(4378 + 25 * math.sin(t / 120.0)),
        "i2p.router.net.total.received.bytes": RECEIVED_BEFORE + int(transferred(inbound_rate, t)),
        "i2p.router.net.total.sent.bytes": SENT_BEFORE + int(transferred(outbound_rate, t)),
    }


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    token = secrets.token_hex(16)

    def log_message(self, format, *args):  # quiet: the pictures' log is the program's
        pass

    def answer(self, request_id, result=None, error=None):
        reply = {"id": request_id, "jsonrpc": "2.0"}
        if error:
            reply["error"] = {"code": error[0], "message": error[1]}
        else:
            reply["result"] = result
        body = json.dumps(reply).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        try:
            request = json.loads(self.rfile.read(length))
            method, params = request["method"], request.get("params", {})
        except (ValueError, KeyError, TypeError):
            self.answer(None, error=(-32700, "Parse error"))
            return
        request_id = request.get("id")
        if method == "Authenticate":
            # i2pd answers a wrong password with a result that has no token.
            result = {"API": 1}
            if params.get("Password") == PASSWORD:
                result["Token"] = self.token
            self.answer(request_id, result)
        elif params.get("Token") != self.token:
            self.answer(request_id, error=(-32003, "Non-existent token"))
        elif method == "Echo":
            self.answer(request_id, {"Result": params.get("Echo")})
        elif method == "RouterInfo":
            values = router_values(time.monotonic() - STARTED)
            # Like i2pd, keys it does not know (fast and high-capacity peers) are left out.
            self.answer(request_id, {key: values[key] for key in params if key in values})
        elif method == "RouterManager":
            self.answer(request_id, {key: None for key in params if key != "Token"})
        else:
            self.answer(request_id, error=(-32601, "Method not found"))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: scripted-router.py PORT")
    port = int(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        key, certificate = os.path.join(folder, "key.pem"), os.path.join(folder, "cert.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=i2pd.i2pcontrol", "-keyout", key, "-out", certificate],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(certificate, key)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        print(f"scripted router listening on 127.0.0.1:{port}", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
