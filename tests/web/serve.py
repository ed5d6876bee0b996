#!/usr/bin/env python3
"""Serves the browser's build on 127.0.0.1: serve.py FOLDER PORT.

Every file goes out uncached (a rebuilt game is never mixed with an old one), wasm
with its own type, and with the cross-origin isolation headers a page needs for
shared memory."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    print(f"serving http://127.0.0.1:{server.server_port}/rilo.html", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
