#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Halvorn contributors
# SPDX-License-Identifier: Apache-2.0
"""The tests' and benchmarks' web server: HTTPS on loopback, one or more ports.

Serves the pages of one directory, "/" being the page named by --start, and
writes one JSON line on standard output for everything the browser does:

  {"event": "listening"}                          all ports are bound
  {"event": "get", "host": ..., "path": ..., "cookie": ...}
  {"event": "signed-in", "credentials": "user:password"}

"/protected" asks for HTTP Basic sign-in and serves the page "hello" once
any credentials come.
  {"event": "report", "host": ..., "data": {...}}  a page's POST to /report
  {"event": "painted", "at_ns": ...}              a page's POST to /painted, at
                                                  time.monotonic_ns(), a clock
                                                  the whole machine shares
  {"event": "tls-error", "port": ..., "reason": ...}

In pages, "@PORT@" and "@OTHER_PORT@" stand for the first and second port.

/slow-image answers after 20 s, with a 1x1 GIF: a page that shows it is
still loading until then.

/cached/NAME serves the page file NAME (a stylesheet, script or SVG image)
for a day's caching, where everything else is never cached.

Standard input takes commands, one a line, until it closes:

  start NAME                                      "/" serves page NAME from now

/download/NAME serves NAME's bytes (see download_body), as an attachment
unless ?inline; ?cut stops half way through and drops the connection;
?slow sends the second half only after 30 s.
"""

import argparse
import base64
import http.server
import json
import pathlib
import ssl
import sys
import threading
import time
import urllib.parse

output_lock = threading.Lock()


def emit(**event):
    with output_lock:
        sys.stdout.write(json.dumps(event) + "\n")
        sys.stdout.flush()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        emit(event="get", host=self.headers.get("Host", ""), path=self.path,
             cookie=self.headers.get("Cookie", ""))
        if path == "/set-cookie":
            # A cookie set by the server, as a sign-in sets one.
            self.send_response(204)
            self.send_header("Set-Cookie", self.path.split("?", 1)[-1]
                             + "; Max-Age=86400; Secure; SameSite=Strict")
            self.end_headers()
            return
        if path == "/slow-image":
            time.sleep(20)
            gif = base64.b64decode("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==")
            self.send_response(200)
            self.send_header("Content-Type", "image/gif")
            self.send_header("Content-Length", str(len(gif)))
            self.end_headers()
            try:
                self.wfile.write(gif)
            except (ConnectionError, ssl.SSLError):
                pass  # the page stopped waiting for it
            return
        if path.startswith("/download/"):
            self.send_download(path[len("/download/"):], self.path.partition("?")[2])
            return
        if path == "/protected":
            authorization = self.headers.get("Authorization", "")
            if not authorization.startswith("Basic "):
                self.send_response(401)
                self.send_header("WWW-Authenticate", 'Basic realm="Halvorn tests"')
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            emit(event="signed-in", credentials=base64.b64decode(authorization[6:]).decode())
            path = "/hello"
        cached = path.startswith("/cached/")
        body, content_type = self.server.site.page(path.removeprefix("/cached/") if cached else path)
        if body is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "max-age=86400" if cached else "no-store")
        self.end_headers()
        self.wfile.write(body)

    def send_download(self, name, query):
        flags = urllib.parse.parse_qs(query, keep_blank_values=True)
        body = download_body(name)
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        if "inline" not in flags:
            self.send_header("Content-Disposition", f'attachment; filename="{name}"')
        self.end_headers()
        if "cut" in flags:
            self.wfile.write(body[:len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if "slow" in flags:
            self.wfile.write(body[:len(body) // 2])
            self.wfile.flush()
            time.sleep(30)
            body = body[len(body) // 2:]
        try:
            self.wfile.write(body)
        except (ConnectionError, ssl.SSLError):
            pass  # the download was cancelled

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        if self.path == "/report":
            try:
                data = json.loads(body)
            except ValueError:
                data = {"unreadable": body.decode("utf-8", "replace")}
            emit(event="report", host=self.headers.get("Host", ""), data=data)
        elif self.path == "/painted":
            emit(event="painted", at_ns=time.monotonic_ns())
        self.send_response(204)
        self.end_headers()


def download_body(name):
    """What /download/NAME serves: 256 KiB that name the file, line by line."""
    line = f"{name}\n".encode()
    return (line * (256 * 1024 // len(line) + 1))[:256 * 1024]


OTHER_TYPES = {".css": "text/css; charset=utf-8", ".svg": "image/svg+xml"}


class Site:
    def __init__(self, pages, start, ports):
        self.pages = pathlib.Path(pages)
        self.start = start
        self.substitutions = {"@PORT@": str(ports[0]), "@OTHER_PORT@": str(ports[-1])}

    def page(self, path):
        name = path.strip("/") or self.start
        other_type = OTHER_TYPES.get(pathlib.PurePath(name).suffix, "text/javascript; charset=utf-8")
        for file, content_type in ((self.pages / (name + ".html"), "text/html; charset=utf-8"),
                                   (self.pages / name, other_type)):
            if "/" not in name and file.is_file():
                text = file.read_text()
                for placeholder, value in self.substitutions.items():
                    text = text.replace(placeholder, value)
                return text.encode(), content_type
        return None, None


class TlsServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, context, site):
        super().__init__(("127.0.0.1", port), Handler)
        self.port = port
        self.context = context
        self.site = site

    def finish_request(self, request, client_address):
        # The handshake runs here, in the connection's own thread, so that a
        # browser that refuses the certificate shows up as an event.
        try:
            connection = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError) as error:
            emit(event="tls-error", port=self.port, reason=str(error))
            return
        super().finish_request(connection, client_address)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True, help="PEM chain: the server's certificate first")
    parser.add_argument("--key", required=True)
    parser.add_argument("--pages", required=True)
    parser.add_argument("--start", required=True, help="the page that / serves")
    parser.add_argument("ports", type=int, nargs="+")
    args = parser.parse_args()

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    site = Site(args.pages, args.start, args.ports)
    servers = [TlsServer(port, context, site) for port in args.ports]
    for server in servers:
        threading.Thread(target=server.serve_forever, daemon=True).start()
    emit(event="listening")
    # Runs until the test closes standard input or ends the process.
    for line in sys.stdin:
        command, _, value = line.strip().partition(" ")
        if command == "start":
            site.start = value


if __name__ == "__main__":
    main()
